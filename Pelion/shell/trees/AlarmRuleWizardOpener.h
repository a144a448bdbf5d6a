#pragma once

// How the system tree opens the alarm-rule wizard. The wizard lives in a library that is built
// on this one, so the program hands the tree one opener before the side tabs are made. Until it
// does, adding or modifying an alarm rule opens nothing.
//
// Thread: the user-interface thread only.

#include "platform/win/WinTypes.h"

#include <functional>

class CWnd;

namespace wq {
class CEleAlarmRule;
class TarselBackground;
} // namespace wq

namespace pelion::shell {

/**
 * Runs the alarm-rule wizard modally for the recorder `recorder` of `controller`: a new rule when
 * `rule` is null, otherwise a copy of `rule` to change (the element itself is left alone).
 */
using AlarmRuleWizardOpener =
    std::function<void(GUID recorder, const wq::CEleAlarmRule* rule, CWnd* parent, wq::TarselBackground* controller)>;

/** The opener of every system tree; an empty one opens nothing. */
void SetAlarmRuleWizardOpener(AlarmRuleWizardOpener opener);
const AlarmRuleWizardOpener& GetAlarmRuleWizardOpener();

} // namespace pelion::shell
