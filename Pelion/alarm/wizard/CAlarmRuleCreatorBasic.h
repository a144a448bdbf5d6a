#pragma once

// Step 1 of the alarm-rule wizard: the rule's name, description, instruction, enable flag,
// priority and schedule. The name must be given, at most 40 characters, of legal characters and
// not the name of another rule of the same recorder. Edit opens the selected schedule in the
// settings dialog; New makes a schedule there, which the list selects once the recorder lists it.
// User-interface thread only.

#include "Pelion/alarm/wizard/CAlarmRuleStepPage.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "platform/mfc/Controls.h"

#include <memory>
#include <vector>

namespace wq {
class CEleAlarmRule;
class TarselBackground;
} // namespace wq

class CAlarmRuleCreatorBasic : public CAlarmRuleStepPage {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxTextLength = 1024;

    /** The controller is the program's unless a test gives its own. */
    explicit CAlarmRuleCreatorBasic(std::shared_ptr<wq::CEleAlarmRule> rule, CWnd* parent = nullptr,
                                    wq::TarselBackground* controller = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool ValidatePage(bool showMessages) override;
    /** The page's fields into `rule`. */
    void SaveToRule(wq::CEleAlarmRule& rule);

    CComboBox& PriorityList() { return m_priority; }
    CScheduleCombo& ScheduleList() { return m_schedule; }

protected:
    afx_msg void OnEditSchedule();
    afx_msg void OnNewSchedule();

private:
    CString Text(int id) const;

    std::shared_ptr<wq::CEleAlarmRule> m_rule;
    wq::TarselBackground* m_controller;
    CComboBox m_priority;
    CScheduleCombo m_schedule;
    CEdit m_name;
    CEdit m_description;
    CEdit m_instruction;
};
