#pragma once

// The date-time pickers of the search dialogs, the times they hold, and the regions the object
// searches place on their viewers.
//
// Thread: the user-interface thread.

#include "Pelion/viewer/model/ViewerRoi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

class CDateTimeCtrl;

namespace pelion::event {

/** Moments a search picker takes: 1000000000 and 2147483647 seconds after 1970. */
inline constexpr long long kPickerFirst = 1000000000;
inline constexpr long long kPickerLast = 2147483647;

/** The display format "yyy'-'MM'-'dd HH':'mm':'ss" and the range of the moments above. */
void SetupSearchPicker(CDateTimeCtrl& picker);

/** Sets `from` to today's local midnight and `to` to the local time now. */
void ResetSearchPickers(CDateTimeCtrl& from, CDateTimeCtrl& to);

/** Seconds since 1970 UTC of a local calendar time; 0 for one that cannot be converted. */
double LocalSecondsOf(const SYSTEMTIME& local);

/** A search region placed by the program: `rect` is left, top, right, bottom as fractions of the
 *  picture; `first` its colour while selected, `second` otherwise (window-system colours); it
 *  cannot be deleted, and moved or resized with the mouse only when `adjustable`. */
ViewerRoi SearchRegion(const std::u16string& name, const float* rect, uint32_t first, uint32_t second, bool adjustable);

} // namespace pelion::event
