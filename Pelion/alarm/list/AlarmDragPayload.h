#pragma once

// The text the alarm lists hand to the spooler when rows are dragged onto it: one element per
// selected row that has video to export, one after another. A search hit names its recorder,
// channel and start; an alarm names its recorder, alarm id and volume id, but only when the
// controller already knows its clips. Disabled rows are never dragged. Values are escaped: a
// recorder's texts cannot change the elements the spooler reads.
//
// User-interface thread only.

#include "platform/afx/CString.h"

#include <functional>
#include <vector>

class CAlarmRecord;

namespace pelion::alarm {

/** The payload of the selected rows, in selection order; empty when no row has anything to
 *  export (then no drag starts). `hasClips(record)` tells whether the controller holds at least
 *  one clip of an alarm (asking it for them otherwise). */
CString AlarmDragPayload(const std::vector<const CAlarmRecord*>& selected,
                         const std::function<bool(const CAlarmRecord&)>& hasClips);

} // namespace pelion::alarm
