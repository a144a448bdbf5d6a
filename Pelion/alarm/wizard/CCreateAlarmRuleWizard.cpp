/*
 * Runs the wizard's pages over one rule object and sends it when Finish is pressed. The
 * constructor prepares the rule, as a clone or with default values, and shares it with the first
 * three pages; while the dialog is open, a timer polls the pages to set the buttons. OnFinish
 * collects the pages' input into the rule before the controller gets it. The registration for
 * connection notices lasts from OnInitDialog to OnDestroy, and a matching notice cancels the
 * wizard.
 */
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorSummary.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::alarm::wizard::res;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

BEGIN_MESSAGE_MAP(CCreateAlarmRuleWizard, CWizBaseDialog)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(ID_WIZFINISH, &CCreateAlarmRuleWizard::OnFinish)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CCreateAlarmRuleWizard::OnConnectionInfo)
END_MESSAGE_MAP()

CCreateAlarmRuleWizard::CCreateAlarmRuleWizard(GUID recorder, const wq::CEleAlarmRule* rule, CWnd* parent,
                                               wq::TarselBackground* controller)
    : CWizBaseDialog(IDD_ALARM_RULE_WIZARD, parent),
      m_controller(controller != nullptr ? controller : wq::TarselBackground::GetInstance())
{
    if (rule != nullptr) {
        if (const wq::CVantorUnit* unit = rule->GetVantorUnit())
            m_recorderAddress = unit->GetIp();
        // release passes the ownership on to m_rule; the cast relies on the clone of a rule being
        // a CEleAlarmRule too.
        m_rule.reset(static_cast<wq::CEleAlarmRule*>(rule->Clone().release()));
        m_rule->ResearchPresetName();
    } else {
        wq::CVantorUnit* unit = m_controller != nullptr ? m_controller->GetVantorUnit(recorder) : nullptr;
        if (unit != nullptr)
            m_recorderAddress = unit->GetIp();
        m_rule = std::make_shared<wq::CEleAlarmRule>(unit);
        m_rule->SetToDefualtValue();
    }
    m_basic = std::make_shared<CAlarmRuleCreatorBasic>(m_rule, nullptr, m_controller);
    m_condition = std::make_shared<CAlarmRuleCreatorCondition>(m_rule, m_controller);
    // The reaction page takes a plain pointer to the condition page, so that page has to be
    // created first.
    m_reaction = std::make_shared<CAlarmRuleCreatorReaction>(m_rule, m_controller, m_condition.get());
    m_summary = std::make_shared<CAlarmRuleCreatorSummary>(m_rule->GetVantorUnit());
    // The pages are added in the order of the banner's steps; UpdateButtons relies on the summary
    // being the last one.
    AddPage(m_basic.get(), IDD_RULE_BASIC);
    AddPage(m_condition.get(), IDD_RULE_CONDITION);
    AddPage(m_reaction.get(), IDD_RULE_REACTION);
    AddPage(m_summary.get(), IDD_RULE_SUMMARY);
    m_summary->SetPages(m_basic.get(), m_condition.get(), m_reaction.get());
    SetPlaceholder(IDC_WIZARD_FRAME);
}

CCreateAlarmRuleWizard::~CCreateAlarmRuleWizard()
{
    // OnDestroy clears m_registered, so this applies only when the object goes while its window
    // still exists.
    if (m_registered && m_controller != nullptr && GetSafeHwnd() != nullptr)
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
}

INT_PTR CCreateAlarmRuleWizard::Run(GUID recorder, const wq::CEleAlarmRule* rule, CWnd* parent,
                                    wq::TarselBackground* controller)
{
    // Declared before the wizard, so the scope stays open until the wizard has been destroyed.
    pelion::SkinAutoApplyScope skins;
    CCreateAlarmRuleWizard wizard(recorder, rule, parent, controller);
    return wizard.DoModal();
}

INT_PTR CCreateAlarmRuleWizard::DoModal()
{
    pelion::alarm::wizard::WizardResources resources;
    return CWizBaseDialog::DoModal();
}

BOOL CCreateAlarmRuleWizard::OnInitDialog()
{
    pelion::alarm::wizard::WizardResources resources; // the pages' templates
    if (!CWizBaseDialog::OnInitDialog())
        return FALSE;
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetTimer(kButtonTimer, kButtonMs, nullptr);
    // Registration needs the window handle, so it cannot be done in the constructor.
    if (m_controller != nullptr)
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
    return TRUE;
}

void CCreateAlarmRuleWizard::UpdateButtons()
{
    CWizBasePage* shown = GetActivePage();
    if (shown == nullptr)
        return;
    if (shown == GetLastPage()) {
        EnableFinish(true);
        return;
    }
    if (!shown->IsPageComplete()) {
        EnableNext(false);
        EnableFinish(false);
        return;
    }
    EnableNext(true);
    // An edited rule can be finished from any step once every step is valid; a new rule must be
    // walked to the summary.
    if (!m_rule->id.IsEmpty()) {
        bool valid = true;
        // This runs on every timer tick, five times a second, hence the false that keeps
        // ValidatePage from showing messages. The loop ends at the first invalid page: if page 1
        // fails, pages 2 and 3 are not asked.
        for (int i = 0; i < GetPageCount() && valid; ++i)
            valid = GetPageAt(i)->ValidatePage(false);
        EnableFinish(valid);
    }
}

void CCreateAlarmRuleWizard::OnTimer(UINT_PTR id)
{
    if (id == kButtonTimer)
        UpdateButtons();
    CWizBaseDialog::OnTimer(id);
}

void CCreateAlarmRuleWizard::OnFinish()
{
    // The pages are read before EndDialog, while their windows still exist. The summary is left
    // out, since it only fills a scratch rule of its own.
    m_basic->SaveToRule(*m_rule);
    m_condition->SaveToRule(*m_rule);
    m_reaction->SaveToRule(*m_rule);
    if (m_controller != nullptr) {
        // An empty id means a new rule, as in UpdateButtons; it is created under the recorder's
        // GUID, while a rule with an id is sent as a change.
        if (m_rule->id.IsEmpty()) {
            if (const wq::CVantorUnit* unit = m_rule->GetVantorUnit())
                m_controller->UpdateVantorAlarmCreateRule(unit->m_vantorGuid, m_rule.get());
        } else {
            m_controller->UpdateVantorAlarmModifyRule(m_rule.get());
        }
    }
    UpdateData(TRUE);
    EndDialog(ID_WIZFINISH);
}

void CCreateAlarmRuleWizard::OnDestroy()
{
    KillTimer(kButtonTimer);
    // The registration is tied to m_hWnd and is removed while the handle is still valid; clearing
    // the flag keeps the destructor from removing it again.
    if (m_registered && m_controller != nullptr)
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_Vantor_CONNECTION_INFO);
    m_registered = false;
    CWizBaseDialog::OnDestroy();
}

LRESULT CCreateAlarmRuleWizard::OnConnectionInfo(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 2)
        return 0;
    const auto* recorder = wq::NoticeObject<wq::CEleVantor>(lParam);
    // A notice can concern another recorder, so its address is compared, ignoring case, with the
    // one noted in the constructor. OnCancel leaves the dialog without the sending done in
    // OnFinish.
    if (recorder != nullptr && recorder->address.CompareNoCase(m_recorderAddress) == 0)
        OnCancel();
    return 0;
}
