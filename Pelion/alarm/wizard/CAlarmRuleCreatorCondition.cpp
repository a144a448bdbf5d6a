#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"

#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

bool CountsAsMotionOff(const wq::CEleAlarmRuleItem& item)
{
    return item.xmlTag == u"wq:motion_off" || item.xmlTag == u"wq:video_back";
}

void ClearHighlight(const CXTPPropertyGridItems& rows)
{
    for (int i = 0; i < rows.GetCount(); ++i) {
        CXTPPropertyGridItem* row = rows.GetAt(i);
        if (IsHighlighted(row)) {
            SetRowColour(row, kNormalColour);
            if (auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(row); check != nullptr && ItemOf(row) != nullptr) {
                check->SetBool(FALSE);
                OnCheckToggled(check);
            }
        }
        ClearHighlight(*row->GetChilds());
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CAlarmRuleCreatorCondition, CRuleGridPage)
    ON_BN_CLICKED(IDC_CONDITION_RESET, &CAlarmRuleCreatorCondition::OnReset)
END_MESSAGE_MAP()

CAlarmRuleCreatorCondition::CAlarmRuleCreatorCondition(std::shared_ptr<wq::CEleAlarmRule> rule,
                                                       wq::TarselBackground* controller, CWnd* parent)
    : CRuleGridPage(IDD_RULE_CONDITION, 1, std::move(rule), controller, parent)
{
}

BOOL CAlarmRuleCreatorCondition::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetupGrids(IDC_CONDITION_GRID_FRAME, IDC_CONDITION_SUMMARY_FRAME);
    const RuleItems& conditions = m_rule->conditions;
    wq::CVantorUnit* unit = Unit();
    CXTPPropertyGridItem* system = m_selection->AddCategory(Trans(u"@#System Event@@1-5-090219"));
    if (unit != nullptr)
        for (const auto& item : unit->m_systemConditions)
            AddTemplateRow(system, *item, conditions, m_pageItems);
    // Sensors of the recorder's hardware monitor are not offered yet: the category stays empty.
    m_selection->AddCategory(Trans(u"@#Hardware Detected@@1-5-100120"));
    CXTPPropertyGridItem* user = m_selection->AddCategory(Trans(u"@#User Event@@1-5-090219"));
    if (unit != nullptr)
        for (const auto& item : unit->m_userConditions)
            AddTemplateRow(user, *item, conditions, m_pageItems);
    CXTPPropertyGridItem* channels = m_selection->AddCategory(Trans(u"@#Channel Event@@1-5-090219"));
    AddCameraRows(channels, conditions, [](wq::CEleChannel& channel) -> const RuleItems& { return channel.alarm_events; });
    ExpandAllWithChildren(*m_selection->GetCategories());
    RebuildSummary();
    for (const auto& condition : conditions)
        if (condition && CountsAsMotionOff(*condition))
            ++m_motionOff;
    const bool isAnd = m_rule->logic.CompareNoCase(u"AND") == 0;
    CheckRadioButton(IDC_LOGIC_AND, IDC_LOGIC_OR, isAnd ? IDC_LOGIC_AND : IDC_LOGIC_OR);
    return TRUE;
}

void CAlarmRuleCreatorCondition::OnRowChanged(CXTPPropertyGridItem* row)
{
    const wq::CEleAlarmRuleItem* item = ItemOf(row);
    auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(row);
    if (item != nullptr && check != nullptr && CountsAsMotionOff(*item))
        m_motionOff += check->GetBool() ? 1 : -1;
}

void CAlarmRuleCreatorCondition::OnReset()
{
    ClearHighlight(*m_selection->GetCategories());
    m_motionOff = 0;
    RebuildSummary();
}

void CAlarmRuleCreatorCondition::SaveToRule(wq::CEleAlarmRule& rule)
{
    if (GetSafeHwnd() == nullptr || GetDlgItem(IDC_LOGIC_AND) == nullptr)
        return;
    rule.conditions.clear();
    CollectHighlighted(rule.conditions, *m_selection->GetCategories());
    rule.logic = IsDlgButtonChecked(IDC_LOGIC_AND) ? u"AND" : u"OR";
}
