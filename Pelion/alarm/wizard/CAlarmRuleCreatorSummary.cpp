/*
 * Embeds a summary page as a child window of the step and refills it each time the step is
 * entered. OnInitDialog creates the child, and OnSetActive gathers the current input of the three
 * pages that SetPages handed over before the child shows the result. The page pointers are
 * borrowed, and a null one is skipped.
 */
#include "Pelion/alarm/wizard/CAlarmRuleCreatorSummary.h"

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/settings/pages/CPageAlarmRuleSummary.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/util/TarselUtility.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

CAlarmRuleCreatorSummary::CAlarmRuleCreatorSummary(wq::CVantorUnit* unit, CWnd* parent)
    : CAlarmRuleStepPage(IDD_RULE_SUMMARY, 3, parent), m_scratch(std::make_unique<wq::CEleAlarmRule>(unit)),
      m_summary(std::make_unique<CPageAlarmRuleSummary>())
{
}

CAlarmRuleCreatorSummary::~CAlarmRuleCreatorSummary()
{
    // The child window has to go while its CPageAlarmRuleSummary object is still whole. m_scratch
    // is declared before m_summary, so it outlives the page that was given a raw pointer to it.
    if (m_summary->GetSafeHwnd() != nullptr)
        m_summary->DestroyWindow();
}

void CAlarmRuleCreatorSummary::SetPages(CAlarmRuleCreatorBasic* basic, CAlarmRuleCreatorCondition* condition,
                                        CAlarmRuleCreatorReaction* reaction)
{
    m_basic = basic;
    m_condition = condition;
    m_reaction = reaction;
}

CWqdPropertyGrid& CAlarmRuleCreatorSummary::Grid() { return m_summary->Grid(); }

BOOL CAlarmRuleCreatorSummary::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    m_summary->Create(pelion::settings::res::IDD_RULE_SUMMARY_PAGE, this);
    if (CWnd* frame = GetDlgItem(IDC_SUMMARY_FRAME)) {
        CRect area;
        // MoveWindow places the child in this page's client coordinates, so the frame's screen
        // rectangle is converted first.
        frame->GetWindowRect(&area);
        ScreenToClient(&area);
        frame->ShowWindow(SW_HIDE);
        m_summary->MoveWindow(&area);
    }
    m_summary->ShowWindow(SW_SHOW);
    return TRUE;
}

void CAlarmRuleCreatorSummary::OnSetActive()
{
    if (m_basic != nullptr)
        m_basic->SaveToRule(*m_scratch);
    if (m_condition != nullptr)
        m_condition->SaveToRule(*m_scratch);
    if (m_reaction != nullptr)
        m_reaction->SaveToRule(*m_scratch);
    m_summary->ShowRule(m_scratch.get());
}
