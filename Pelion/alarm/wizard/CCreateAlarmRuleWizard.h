#pragma once

// The alarm-rule wizard: creates a rule on one recorder, or changes one of its rules, in four
// steps (basic settings, conditions, actions, summary), and on Finish hands the rule to the
// controller, which sends it as a create or a modify request. The rule passed in is never
// changed: the wizard works on a clone. The wizard closes without sending anything when the
// recorder's connection goes down.
//
//     CCreateAlarmRuleWizard wizard(recorderGuid, existingRuleOrNull, parent);
//     wizard.DoModal(); // ID_WIZFINISH (32796) after Finish
//
// The program hands `Run` to the system tree (`pelion::shell::SetAlarmRuleWizardOpener`).
//
// User-interface thread only.

#include "Pelion/alarm/wizard/CWizBaseDialog.h"
#include "platform/win/Guid.h"

#include <memory>
#include <vector>

class CAlarmRuleCreatorBasic;
class CAlarmRuleCreatorCondition;
class CAlarmRuleCreatorReaction;
class CAlarmRuleCreatorSummary;

namespace wq {
class CEleAlarmRule;
class TarselBackground;
} // namespace wq

class CCreateAlarmRuleWizard : public CWizBaseDialog {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kButtonTimer = 1;
    static constexpr UINT kButtonMs = 200;

    /** `rule` null: a new rule of the recorder `recorder`; otherwise that rule is edited. The
     *  controller is the program's unless a test gives its own. */
    CCreateAlarmRuleWizard(GUID recorder, const wq::CEleAlarmRule* rule, CWnd* parent = nullptr,
                           wq::TarselBackground* controller = nullptr);
    ~CCreateAlarmRuleWizard() override;

    /** Runs the wizard modally inside the shell's skin scope: what the system tree opens. */
    static INT_PTR Run(GUID recorder, const wq::CEleAlarmRule* rule, CWnd* parent, wq::TarselBackground* controller);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    const wq::CEleAlarmRule& Rule() const { return *m_rule; }
    CAlarmRuleCreatorBasic& BasicPage() { return *m_basic; }
    CAlarmRuleCreatorCondition& ConditionPage() { return *m_condition; }
    CAlarmRuleCreatorReaction& ReactionPage() { return *m_reaction; }
    CAlarmRuleCreatorSummary& SummaryPage() { return *m_summary; }
    /** The button states of the timer, at once (tests). */
    void UpdateButtons();

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnFinish();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);

private:
    wq::TarselBackground* m_controller;
    std::shared_ptr<wq::CEleAlarmRule> m_rule;
    CString m_recorderAddress;
    std::shared_ptr<CAlarmRuleCreatorBasic> m_basic;
    std::shared_ptr<CAlarmRuleCreatorCondition> m_condition;
    std::shared_ptr<CAlarmRuleCreatorReaction> m_reaction;
    std::shared_ptr<CAlarmRuleCreatorSummary> m_summary;
    bool m_registered = false;
};
