#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"

#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <cstdlib>

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;

namespace {

bool IsRecordingKind(const wq::CEleAlarmRuleItem& item)
{
    return item.xmlTag == u"wq:recording" || item.xmlTag == u"wq:start_recording" ||
           item.xmlTag == u"wq:stop_recording";
}

/** A number as the recorder reads it: an empty or non-numeric text is 0. */
int ReadsAs(const CString& text) { return std::atoi(text.ToUtf8().c_str()); }

} // namespace

CAlarmRuleCreatorReaction::CAlarmRuleCreatorReaction(std::shared_ptr<wq::CEleAlarmRule> rule,
                                                     wq::TarselBackground* controller,
                                                     const CAlarmRuleCreatorCondition* conditions, CWnd* parent)
    : CRuleGridPage(IDD_RULE_REACTION, 2, std::move(rule), controller, parent), m_conditions(conditions)
{
}

BOOL CAlarmRuleCreatorReaction::OnInitDialog()
{
    CWizBasePage::OnInitDialog();
    wq::TarselUtility::SetMT_LAN_DLG(this);
    SetupGrids(IDC_REACTION_GRID_FRAME, IDC_REACTION_SUMMARY_FRAME);
    const RuleItems& actions = m_rule->actions;
    CXTPPropertyGridItem* server = m_selection->AddCategory(Trans(u"@#Alarm Server Action@@1-5-090219"));
    if (wq::CVantorUnit* unit = Unit())
        for (const auto& item : unit->m_alarmActions)
            AddTemplateRow(server, *item, actions, m_pageItems);
    CXTPPropertyGridItem* channels = m_selection->AddCategory(Trans(u"@#Channel Action@@1-5-090219"));
    for (CXTPPropertyGridItem* camera :
         AddCameraRows(channels, actions, [](wq::CEleChannel& channel) -> const RuleItems& { return channel.alarm_actions; }))
        ApplyRecordingRule(camera);
    ExpandAllWithChildren(*m_selection->GetCategories());
    RebuildSummary();
    return TRUE;
}

void CAlarmRuleCreatorReaction::ApplyRecordingRule(CXTPPropertyGridItem* camera)
{
    CXTPPropertyGridItems* rows = camera->GetChilds();
    bool anyTicked = false;
    for (int i = 0; i < rows->GetCount(); ++i) {
        const wq::CEleAlarmRuleItem* item = ItemOf(rows->GetAt(i));
        auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(rows->GetAt(i));
        if (item != nullptr && check != nullptr && IsRecordingKind(*item) && check->GetBool())
            anyTicked = true;
    }
    for (int i = 0; i < rows->GetCount(); ++i) {
        const wq::CEleAlarmRuleItem* item = ItemOf(rows->GetAt(i));
        auto* check = dynamic_cast<CXTPPropertyGridItemBool*>(rows->GetAt(i));
        if (item != nullptr && check != nullptr && IsRecordingKind(*item))
            check->SetReadOnly(anyTicked && !check->GetBool() ? TRUE : FALSE);
    }
}

void CAlarmRuleCreatorReaction::OnRowChanged(CXTPPropertyGridItem* row)
{
    const wq::CEleAlarmRuleItem* item = ItemOf(row);
    if (item != nullptr && IsRecordingKind(*item) && row->GetParentItem() != nullptr)
        ApplyRecordingRule(row->GetParentItem());
}

bool CAlarmRuleCreatorReaction::ValidatePage(bool showMessages)
{
    if (!IsPageComplete())
        return false;
    auto refuse = [&](const WCHAR* key) {
        if (showMessages)
            wq::_MessageBox::Show(this, Trans(key));
        return false;
    };
    wq::CEleAlarmRule scratch(Unit());
    SaveToRule(scratch);
    const int motionOff = m_conditions != nullptr ? m_conditions->MotionOffCount() : 0;
    for (const auto& action : scratch.actions) {
        if (action->xmlTag == u"wq:index_as_user_alarm" && motionOff != 0)
            return refuse(u"@#Motion off(Video back) does not support Index As Alarm@@2-5-090219");
        if (action->xmlTag == u"wq:recording" && ReadsAs(action->SubItemValue(u"duration")) == 0)
            return refuse(u"@#Duration of Recording should >0@@2-5-090219");
        if (action->xmlTag == u"wq:camera_do_pulse" && ReadsAs(action->SubItemValue(u"duration")) == 0)
            return refuse(u"@#Duration of DO should >0@@2-5-090219");
    }
    return true;
}

void CAlarmRuleCreatorReaction::SaveToRule(wq::CEleAlarmRule& rule)
{
    if (GetSafeHwnd() == nullptr)
        return;
    rule.actions.clear();
    CollectHighlighted(rule.actions, *m_selection->GetCategories());
}
