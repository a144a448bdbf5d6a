#pragma once

// Step 3 of the alarm-rule wizard: the actions a rule can start, of the recorder itself and of
// each visible camera (recording, PTZ presets, digital outputs), as check rows like the
// conditions', written into the rule as its actions. At most one of Record, Start Recording and
// Stop Recording can be ticked per camera.
// User-interface thread only.

#include "Pelion/alarm/wizard/CRuleGridPage.h"

class CAlarmRuleCreatorCondition;

class CAlarmRuleCreatorReaction : public CRuleGridPage {
public:
    /** `conditions` tells how many ticked conditions rule out indexing as an alarm. */
    CAlarmRuleCreatorReaction(std::shared_ptr<wq::CEleAlarmRule> rule, wq::TarselBackground* controller,
                              const CAlarmRuleCreatorCondition* conditions, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool ValidatePage(bool showMessages) override;
    /** The ticked actions into `rule` (while the page window exists). */
    void SaveToRule(wq::CEleAlarmRule& rule);

protected:
    void OnRowChanged(CXTPPropertyGridItem* row) override;

private:
    /** Among the rows of one camera: one recording kind ticked makes the other two read-only. */
    static void ApplyRecordingRule(CXTPPropertyGridItem* camera);

    const CAlarmRuleCreatorCondition* m_conditions;
};
