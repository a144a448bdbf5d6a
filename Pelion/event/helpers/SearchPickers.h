#pragma once

// The date-time pickers of the search dialogs and the times they hold.
//
// Thread: the user-interface thread.

#include "platform/win/WinTypes.h"

class CDateTimeCtrl;

namespace pelion::event {

/** Moments a search picker takes: 1000000000 and 2147483647 seconds after 1970. */
inline constexpr long long kPickerFirst = 1000000000;
inline constexpr long long kPickerLast = 2147483647;

/** The display format "yyy'-'MM'-'dd HH':'mm':'ss" and the range of the moments above. */
void SetupSearchPicker(CDateTimeCtrl& picker);

/** Seconds since 1970 UTC of a local calendar time; 0 for one that cannot be converted. */
double LocalSecondsOf(const SYSTEMTIME& local);

} // namespace pelion::event
