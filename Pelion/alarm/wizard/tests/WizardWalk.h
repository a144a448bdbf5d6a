#pragma once

// What the wizard tests share: walking a new rule from its first step to Finish with the first
// user key as its only condition, and a kind of action picked out of a rule.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <memory>

namespace pelion::alarm::wizard::test {

/** Next to the conditions, the first user key ticked, on to the summary and Finish; false when
 *  the condition step offers no key. */
inline bool FinishWithAUserKey(CCreateAlarmRuleWizard& wizard)
{
    auto press = [&](int id) { wizard.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
    wizard.ShowWindow(SW_SHOW);
    press(res::ID_WIZNEXT);
    CAlarmRuleCreatorCondition& conditions = wizard.ConditionPage();
    CXTPPropertyGridItem* user = conditions.SelectionGrid().GetCategories()->GetAt(2);
    auto* key = user->GetChilds()->GetCount() > 0 ? dynamic_cast<CXTPPropertyGridItemBool*>(user->GetChilds()->GetAt(0))
                                                  : nullptr;
    if (key == nullptr)
        return false;
    key->SetBool(TRUE);
    conditions.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(key));
    press(res::ID_WIZNEXT);
    press(res::ID_WIZNEXT);
    press(res::ID_WIZFINISH);
    return true;
}

/** The rule's last action of that kind, or null. */
template <class Kind>
std::shared_ptr<Kind> ActionOf(const wq::CEleAlarmRule& rule)
{
    std::shared_ptr<Kind> found;
    for (const auto& action : rule.actions)
        if (auto kind = std::dynamic_pointer_cast<Kind>(action))
            found = kind;
    return found;
}

} // namespace pelion::alarm::wizard::test
