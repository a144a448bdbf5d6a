#pragma once

// Step 1 of the alarm-rule wizard: the rule's name, description, instruction, enable flag,
// priority and schedule. The name must be given, at most 40 characters, of legal characters and
// not the name of another rule of the same recorder.
// User-interface thread only.

#include "Pelion/alarm/wizard/CAlarmRuleStepPage.h"
#include "platform/mfc/Controls.h"

#include <memory>
#include <vector>

namespace wq {
class CEleAlarmRule;
}

class CAlarmRuleCreatorBasic : public CAlarmRuleStepPage {
public:
    static constexpr int kMaxNameLength = 40;
    static constexpr int kMaxTextLength = 1024;

    explicit CAlarmRuleCreatorBasic(std::shared_ptr<wq::CEleAlarmRule> rule, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    bool ValidatePage(bool showMessages) override;
    /** The page's fields into `rule`. */
    void SaveToRule(wq::CEleAlarmRule& rule);

    CComboBox& PriorityList() { return m_priority; }
    CComboBox& ScheduleList() { return m_schedule; }

private:
    CString Text(int id) const;

    std::shared_ptr<wq::CEleAlarmRule> m_rule;
    std::vector<CString> m_scheduleIds; //< by the schedule list's items
    CComboBox m_priority;
    CComboBox m_schedule;
    CEdit m_name;
    CEdit m_description;
    CEdit m_instruction;
};
