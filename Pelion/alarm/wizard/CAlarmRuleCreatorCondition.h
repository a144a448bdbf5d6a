#pragma once

// Step 2 of the alarm-rule wizard: every event that can trigger a rule on the recorder (system
// events, sensors of its hardware monitor out of bounds, the user's keys, each visible camera's
// events) as check rows, the ticked ones mirrored in a summary, written into the rule as its
// conditions. Sensor bounds are edited in the unit the user sees (°F or °C).
// User-interface thread only.

#include "Pelion/alarm/wizard/CRuleGridPage.h"

class CAlarmRuleCreatorCondition : public CRuleGridPage {
    DECLARE_MESSAGE_MAP()

public:
    CAlarmRuleCreatorCondition(std::shared_ptr<wq::CEleAlarmRule> rule, wq::TarselBackground* controller,
                               CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    bool ValidatePage(bool showMessages) override { return IsPageComplete(); }
    /** The ticked conditions and the logic into `rule` (while the page window exists). */
    void SaveToRule(wq::CEleAlarmRule& rule);
    /** Ticked "Regain Video" and "Motion OFF" conditions: they rule out indexing as an alarm. */
    int MotionOffCount() const { return m_motionOff; }

protected:
    void OnRowChanged(CXTPPropertyGridItem* row) override;
    afx_msg void OnReset();

private:
    /** The recorder's monitored sensors and its hard disks' temperature, when the hardware
     *  monitor knows the recorder. */
    void AddHardwareRows(CXTPPropertyGridItem* category, const RuleItems& conditions);

    int m_motionOff = 0;
};
