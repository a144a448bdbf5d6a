#pragma once

// Step 4 of the alarm-rule wizard: the rule as the other steps describe it now, read-only, in the
// alarm-rule summary page that the settings dialog shows too (embedded on the step's frame). On
// entry the three steps write into a scratch rule of the page's own; the wizard's rule is not
// touched.
// User-interface thread only.

#include "Pelion/alarm/wizard/CAlarmRuleStepPage.h"

#include <memory>

class CAlarmRuleCreatorBasic;
class CAlarmRuleCreatorCondition;
class CAlarmRuleCreatorReaction;
class CPageAlarmRuleSummary;
class CWqdPropertyGrid;

namespace wq {
class CEleAlarmRule;
class CVantorUnit;
} // namespace wq

class CAlarmRuleCreatorSummary : public CAlarmRuleStepPage {
public:
    CAlarmRuleCreatorSummary(wq::CVantorUnit* unit, CWnd* parent = nullptr);
    ~CAlarmRuleCreatorSummary() override;

    void SetPages(CAlarmRuleCreatorBasic* basic, CAlarmRuleCreatorCondition* condition,
                  CAlarmRuleCreatorReaction* reaction);
    BOOL OnInitDialog() override;
    void OnSetActive() override;

    const wq::CEleAlarmRule& ScratchRule() const { return *m_scratch; }
    CPageAlarmRuleSummary& Summary() { return *m_summary; }
    CWqdPropertyGrid& Grid();

private:
    std::unique_ptr<wq::CEleAlarmRule> m_scratch;
    std::unique_ptr<CPageAlarmRuleSummary> m_summary;
    CAlarmRuleCreatorBasic* m_basic = nullptr;
    CAlarmRuleCreatorCondition* m_condition = nullptr;
    CAlarmRuleCreatorReaction* m_reaction = nullptr;
};
