#pragma once

// What the alarm-rule summary shows, as rows: the rule's basic fields, its logic and conditions,
// its actions, each with its caption, value and height in lines. Kept apart from the page so
// that the rules (schedule names, the hardware sensor's caption and its warning) are tested
// without a window.
//
// Thread: the user-interface thread (it reads the element model and the hardware monitor).

#include "platform/afx/CString.h"

#include <vector>

namespace wq {
class CEleAlarmRule;
class CEleAlarmRuleHWM;
namespace vms::apl {
class HardwareMonitor;
} // namespace vms::apl
} // namespace wq

namespace pelion::settings {

struct SummaryRow {
    enum class Kind { Category = 1, Text, Check };
    Kind kind = Kind::Text;
    CString caption;
    CString value;
    int lines = 1;        //< text lines of the row
    bool checked = false; //< a check row's state
    bool warning = false; //< the value is drawn in red
};

/** The sensor caption of a hardware condition, or false when the condition gets no row: the
 *  monitor is missing or the addressed device has no sensor group of the condition's function.
 *  A sensor position beyond the group (or a device position beyond the monitor's devices) gives
 *  the stored sensor name and the warning. */
bool HardwareSummaryCaption(const wq::CEleAlarmRuleHWM& condition, const wq::vms::apl::HardwareMonitor* monitor,
                            CString& caption, bool& warning);

/** Every row of the summary in display order; `monitor` is the hardware monitor of the rule's
 *  recorder (null when the hardware tree does not know it). */
std::vector<SummaryRow> AlarmRuleSummaryRows(const wq::CEleAlarmRule& rule,
                                             const wq::vms::apl::HardwareMonitor* monitor);

/** The hardware monitor of the recorder at that address in the process's hardware tree, or null. */
const wq::vms::apl::HardwareMonitor* HardwareMonitorOfAddress(const CString& address);

} // namespace pelion::settings
