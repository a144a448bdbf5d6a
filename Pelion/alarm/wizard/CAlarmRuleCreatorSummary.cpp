#include "Pelion/alarm/wizard/CAlarmRuleCreatorSummary.h"

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

constexpr COLORREF kReadOnlyText = 0x004B4B4B; //< RGB(75, 75, 75)

CXTPPropertyGridItem* AddRow(CXTPPropertyGridItem* parent, const CString& caption, const CString& value)
{
    CXTPPropertyGridItem* row = parent->AddChildItem(new CXTPPropertyGridItem(caption, value));
    row->SetReadOnly(TRUE);
    row->GetMetrics(FALSE)->m_clrFore = kReadOnlyText;
    row->GetMetrics(TRUE)->m_clrFore = kReadOnlyText;
    return row;
}

} // namespace

CAlarmRuleCreatorSummary::CAlarmRuleCreatorSummary(wq::CVantorUnit* unit, CWnd* parent)
    : CAlarmRuleStepPage(IDD_RULE_SUMMARY, 3, parent), m_scratch(std::make_unique<wq::CEleAlarmRule>(unit)),
      m_grid(std::make_unique<CWqdPropertyGrid>())
{
}

CAlarmRuleCreatorSummary::~CAlarmRuleCreatorSummary() = default;

void CAlarmRuleCreatorSummary::SetPages(CAlarmRuleCreatorBasic* basic, CAlarmRuleCreatorCondition* condition,
                                        CAlarmRuleCreatorReaction* reaction)
{
    m_basic = basic;
    m_condition = condition;
    m_reaction = reaction;
}

BOOL CAlarmRuleCreatorSummary::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetupRuleGrid(*m_grid, *GetDlgItem(IDC_SUMMARY_FRAME), IDC_SUMMARY_GRID, this);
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
    ShowRule(*m_scratch);
}

void CAlarmRuleCreatorSummary::ShowRule(const wq::CEleAlarmRule& rule)
{
    m_grid->ResetContent();
    CXTPPropertyGridItem* basic = m_grid->AddCategory(Trans(u"@#Alarm Rule@@1-5-090219"));
    AddRow(basic, Trans(u"@#Name:@@1-5-090219"), rule.name);
    AddRow(basic, Trans(u"@#Enable@@1-5-090219"), Trans(rule.enabled ? u"@#TRUE@@1-49-090219" : u"@#FALSE@@1-49-090219"));
    AddRow(basic, Trans(u"@#Priority:@@1-5-090219"), rule.priority);
    CString schedule = rule.schedule;
    if (const wq::CElementContainer* container = wq::CElementContainer::Of(rule.GetVantorUnit()))
        if (const wq::CEleSchedule* found = container->FindScheduleById(rule.schedule))
            schedule = found->GetName();
    AddRow(basic, Trans(u"@#Shcedule:@@1-5-090219"), schedule);
    AddRow(basic, Trans(u"@#Description:@@1-5-090219"), rule.description);
    AddRow(basic, Trans(u"@#Instruction:@@1-5-090219"), rule.instruction);
    CXTPPropertyGridItem* conditions = m_grid->AddCategory(Trans(u"@#Condition@@1-5-090219"));
    for (const auto& item : rule.conditions)
        AddRow(conditions, item->GetDisplayName(), item->GetDescription(rule.GetVantorUnit()));
    CXTPPropertyGridItem* actions = m_grid->AddCategory(Trans(u"@#Action@@1-5-090219"));
    for (const auto& item : rule.actions)
        AddRow(actions, item->GetDisplayName(), item->GetDescription(rule.GetVantorUnit()));
    ExpandAllWithChildren(*m_grid->GetCategories());
}
