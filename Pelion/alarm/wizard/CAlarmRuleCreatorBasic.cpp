/*
 * Fills the wizard's first page from a shared alarm rule and reads it back on request.
 * OnInitDialog copies the rule into the controls; from then on the controls hold the edits, and
 * ValidatePage reads them without touching the rule. SaveToRule writes them into the rule the
 * caller passes and makes no checks of its own, so ValidatePage has to succeed first. The two
 * schedule buttons open a modal settings dialog, on the selected schedule or on a temporary new
 * one.
 */
#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Controls.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

BEGIN_MESSAGE_MAP(CAlarmRuleCreatorBasic, CAlarmRuleStepPage)
    ON_BN_CLICKED(IDC_RULE_SCHEDULE_EDIT, &CAlarmRuleCreatorBasic::OnEditSchedule)
    ON_BN_CLICKED(IDC_RULE_SCHEDULE_NEW, &CAlarmRuleCreatorBasic::OnNewSchedule)
END_MESSAGE_MAP()

CAlarmRuleCreatorBasic::CAlarmRuleCreatorBasic(std::shared_ptr<wq::CEleAlarmRule> rule, CWnd* parent,
                                               wq::TarselBackground* controller)
    : CAlarmRuleStepPage(IDD_RULE_BASIC, 0, parent), m_rule(std::move(rule)),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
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
    // DDX_Control ties the members to their controls, and until it has run they have no window.
    // OnInitDialog therefore calls its base, where MFC does the first exchange, before it uses
    // them.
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
    // The digits went in as 0 to 9, so index 5 is also priority "5". It stays selected when the
    // rule has no priority or one that is not in the list.
    priority->SetCurSel(5);
    // The recording schedules of the rule's recorder; the rule's own is selected.
    m_schedule.Initialize(m_rule->GetVantorUnit(), GetDlgItem(IDC_RULE_SCHEDULE_EDIT), m_controller);
    m_schedule.SelectScheduleById(m_rule->schedule, true);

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
    // These limits hold for what the user types, not for text set by code, so a longer stored name
    // still appears in full. ValidatePage therefore measures the name again.
    m_name.SetLimitText(kMaxNameLength);
    m_description.SetLimitText(kMaxTextLength);
    m_instruction.SetLimitText(kMaxTextLength);
    return TRUE;
}

// Checks the name, then the description, then the instruction, and stops at the first failure, so
// the user gets one message at a time. With showMessages false the result is the same but no box
// opens.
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
    // The rule's own id goes along so that keeping its name is not taken for a duplicate. Without
    // a container for the recorder this check is skipped.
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
    // With nothing selected GetCurSel gives -1, and the rule keeps the priority it had.
    if (const int selected = m_priority.GetCurSel(); selected >= 0)
        m_priority.GetLBText(selected, rule.priority);
    rule.schedule = m_schedule.GetSelectedScheduleId();
}

void CAlarmRuleCreatorBasic::OnEditSchedule()
{
    wq::CEleSchedule* schedule = m_schedule.GetSelectedSchedule();
    if (schedule == nullptr)
        return;
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    pelion::SkinAutoApplyScope skins;
    CProPageContainerDialog dialog(schedule, nullptr, this, m_controller);
    dialog.DoModal();
}

void CAlarmRuleCreatorBasic::OnNewSchedule()
{
    wq::CVantorUnit* unit = m_rule->GetVantorUnit();
    if (unit == nullptr)
        return;
    // The new schedule lives in this stack frame and the dialog gets only its address, which holds
    // because DoModal returns before the frame ends.
    wq::CEleSchedule schedule(unit, wq::GUI_TYPE_NORMAL);
    pelion::SkinAutoApplyScope skins;
    CProPageContainerDialog dialog(&schedule, nullptr, this, m_controller);
    dialog.DoModal();
    // Whatever the dialog's end: the list selects the schedule it saved once the recorder lists it.
    m_schedule.AssignStringMember(dialog.GetSavedElementName());
}
