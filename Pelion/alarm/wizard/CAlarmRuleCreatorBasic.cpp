#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

CAlarmRuleCreatorBasic::CAlarmRuleCreatorBasic(std::shared_ptr<wq::CEleAlarmRule> rule, CWnd* parent)
    : CAlarmRuleStepPage(IDD_RULE_BASIC, 0, parent), m_rule(std::move(rule))
{
}

CString CAlarmRuleCreatorBasic::Text(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CAlarmRuleCreatorBasic::DoDataExchange(CDataExchange* dx)
{
    CAlarmRuleStepPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_RULE_PRIORITY, m_priority);
    DDX_Control(dx, IDC_RULE_SCHEDULE, m_schedule);
    DDX_Control(dx, IDC_RULE_NAME, m_name);
    DDX_Control(dx, IDC_RULE_DESCRIPTION, m_description);
    DDX_Control(dx, IDC_RULE_INSTRUCTION, m_instruction);
}

BOOL CAlarmRuleCreatorBasic::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    CComboBox* priority = &m_priority;
    for (int i = 0; i <= 9; ++i) {
        CString digit;
        digit.Format(u"%d", i);
        priority->AddString(digit);
    }
    priority->SetCurSel(5);
    // The schedules of the rule's recorder, by name; the rule's own is selected.
    CComboBox* schedules = &m_schedule;
    std::vector<std::shared_ptr<wq::CEleSchedule>> all;
    if (const wq::CElementContainer* container = wq::CElementContainer::Of(m_rule->GetVantorUnit()))
        container->GetAllClonedSchedule(all);
    for (const auto& schedule : all) { // the list is not sorted: its items keep this order
        schedules->AddString(schedule->GetName());
        m_scheduleIds.push_back(schedule->id);
    }
    for (size_t i = 0; i < m_scheduleIds.size(); ++i)
        if (m_scheduleIds[i] == m_rule->schedule)
            schedules->SetCurSel(static_cast<int>(i));
    // Editing schedules belongs to the schedule pages, which open from the system tree.
    GetDlgItem(IDC_RULE_SCHEDULE_EDIT)->EnableWindow(FALSE);
    GetDlgItem(IDC_RULE_SCHEDULE_NEW)->EnableWindow(FALSE);

    SetDlgItemText(IDC_RULE_NAME, m_rule->name);
    SetDlgItemText(IDC_RULE_DESCRIPTION, m_rule->description);
    SetDlgItemText(IDC_RULE_INSTRUCTION, m_rule->instruction);
    if (!m_rule->priority.IsEmpty()) {
        // The search starts after item "0" and wraps, so "0" is found last.
        const int found = priority->FindString(0, m_rule->priority);
        if (found >= 0)
            priority->SetCurSel(found);
    }
    CheckDlgButton(IDC_RULE_ENABLE, m_rule->enabled ? 1 : 0);
    m_name.SetLimitText(kMaxNameLength);
    m_description.SetLimitText(kMaxTextLength);
    m_instruction.SetLimitText(kMaxTextLength);
    return TRUE;
}

bool CAlarmRuleCreatorBasic::ValidatePage(bool showMessages)
{
    auto refuse = [&](const WCHAR* key) {
        if (showMessages)
            wq::_MessageBox::Show(this, Trans(key));
        return false;
    };
    CString name = Text(IDC_RULE_NAME);
    if (name.IsEmpty())
        return refuse(u"@#Please text alarm name@@2-5-090219");
    if (name.GetLength() > kMaxNameLength)
        return refuse(u"@#Alarm name is invalid@@2-5-090219");
    if (!wq::TarselUtility::IsLegalString(name, true))
        return refuse(u"@#Alarm name contains illegal character@@2-5-090219");
    const wq::CElementContainer* container = wq::CElementContainer::Of(m_rule->GetVantorUnit());
    if (container != nullptr && container->IsDuplicateAlarmRuleName(name, m_rule->id))
        return refuse(u"@#Duplicate alarm name@@2-5-090219");
    CString description = Text(IDC_RULE_DESCRIPTION);
    if (!wq::TarselUtility::IsLegalString(description, false))
        return refuse(u"@#Alarm description contains illegal character@@2-5-090219");
    CString instruction = Text(IDC_RULE_INSTRUCTION);
    if (!wq::TarselUtility::IsLegalString(instruction, false))
        return refuse(u"@#Alarm instruction contains illegal character@@2-5-090219");
    return true;
}

void CAlarmRuleCreatorBasic::SaveToRule(wq::CEleAlarmRule& rule)
{
    rule.enabled = IsDlgButtonChecked(IDC_RULE_ENABLE) != 0;
    rule.name = Text(IDC_RULE_NAME);
    rule.description = Text(IDC_RULE_DESCRIPTION);
    rule.instruction = Text(IDC_RULE_INSTRUCTION);
    if (const int selected = m_priority.GetCurSel(); selected >= 0)
        m_priority.GetLBText(selected, rule.priority);
    const int schedule = m_schedule.GetCurSel();
    rule.schedule = schedule >= 0 && static_cast<size_t>(schedule) < m_scheduleIds.size()
                        ? m_scheduleIds[static_cast<size_t>(schedule)]
                        : CString();
}
