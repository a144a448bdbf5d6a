#pragma once

// What the kernel controller keeps per recorder unit beside the unit itself: the partitions the
// recorder offers for volumes, the active alarms with their text, and the alarm-search results.
// Emptied when the unit disconnects. User-interface thread only.

#include <cstdint>
#include <vector>

#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEventLogObj.h"
#include "TarselKernel/elements/KernelTags.h"
#include "platform/afx/CString.h"

namespace wq {

struct ControllerUnitState {
    std::vector<AttachablePartition> partitions;
    CAlarmObjContainer activeAlarms;
    CString activeAlarmText;
    CSearchAlarmObjContainer searchAlarms;
    CSearchEventLogObjContainer searchEvents;
    /** Template lists in a row that asked for missing remote-command templates. */
    int rpcTemplateCreations = 0;
    /** One bit per camera vendor the recorder supports (its supported-device list). */
    uint32_t supportedVendorMask = 0;
    /** Active alarms that left the list for its bound since the unit connected (logged at the
     *  first and then every 10,000th). */
    uint64_t activeAlarmsDropped = 0;

    /** What a disconnection empties. */
    void ResetAlarms()
    {
        activeAlarms.Reset();
        activeAlarmText.Empty();
        searchAlarms.Reset();
        searchEvents.Reset();
        rpcTemplateCreations = 0;
        activeAlarmsDropped = 0;
    }
};

} // namespace wq
