/*
 * Offers the actions a rule can take and writes the chosen ones back into a rule. Server and
 * camera actions come from the recorder's templates, while the video pop-up, mail and message
 * dialog rows work on copies held by the page. OnRowChanged enforces the exclusions: one recording
 * kind per camera, and either the pop-up or the message dialog. ValidatePage saves into a scratch
 * rule and inspects that, so it judges what SaveToRule would really write. While the window exists
 * the page also listens for removed users and groups, to drop them from the mail receivers.
 */
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"

#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CDlgAlarmByMail.h"
#include "Pelion/alarm/wizard/CDlgAlarmPopupConfig.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/common/dialogs/SkinAutoApplyScope.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAccountGroup.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleDialogPopup.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleAlarmRuleVideoPopup.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <cstdlib>

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using wq::wm_BK_MSG_GROUP_REMOVE;
using wq::wm_BK_MSG_USER_REMOVE;

namespace {

// The three kinds that exclude one another on a camera; ApplyRecordingRule locks the others when
// one is ticked.
bool IsRecordingKind(const wq::CEleAlarmRuleItem& item)
{
    return item.xmlTag == u"wq:recording" || item.xmlTag == u"wq:start_recording" ||
           item.xmlTag == u"wq:stop_recording";
}

/** A number as the recorder reads it: an empty or non-numeric text is 0. */
int ReadsAs(const CString& text) { return std::atoi(text.ToUtf8().c_str()); }

/** The rule's first action of that kind, or null. */
template <class Kind>
std::shared_ptr<Kind> FirstOf(const RuleItems& actions)
{
    // The cast gives null for a null entry as well as for another kind, so both are passed over. A
    // second action of the same kind is ignored.
    for (const auto& action : actions)
        if (auto found = std::dynamic_pointer_cast<Kind>(action))
            return found;
    return nullptr;
}

template <class Kind>
std::shared_ptr<Kind> CopyOf(const std::shared_ptr<Kind>& item)
{
    // The item must not be null. The cast is unchecked and relies on Clone returning an object of
    // the same kind.
    return std::static_pointer_cast<Kind>(item->Clone());
}

// Sets the tick only; colours and locks are left to the caller. AddNotificationRows calls
// OnCheckToggled for the dialog row, and OnInitDialog calls UpdateNotificationRows for the pop-up
// and mail rows.
CXTPPropertyGridItemBool* AddCheckRow(CXTPPropertyGridItem* parent, const WCHAR* caption, UINT id, bool checked)
{
    auto* row = static_cast<CXTPPropertyGridItemBool*>(parent->AddChildItem(new CXTPPropertyGridItemBool(Trans(caption))));
    row->SetCheckBoxStyle(TRUE);
    row->SetID(id);
    row->SetBool(checked ? TRUE : FALSE);
    return row;
}

/** A check row with the "..." button that opens its dialog. */
CXTPPropertyGridItemBool* AddDialogRow(CXTPPropertyGridItem* parent, const WCHAR* caption, UINT id, bool checked)
{
    CXTPPropertyGridItemBool* row = AddCheckRow(parent, caption, id, checked);
    row->SetFlags(row->GetFlags() | xtpGridItemHasExpandButton);
    return row;
}

} // namespace

BEGIN_MESSAGE_MAP(CAlarmRuleCreatorReaction, CRuleGridPage)
    ON_WM_DESTROY()
    ON_REGISTERED_MESSAGE(wm_BK_MSG_USER_REMOVE, &CAlarmRuleCreatorReaction::OnUserRemove)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_GROUP_REMOVE, &CAlarmRuleCreatorReaction::OnGroupRemove)
END_MESSAGE_MAP()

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
    // Ticks restored from the rule do not lock the other recording rows by themselves, so the rule
    // is applied once to each camera as the page opens.
    for (CXTPPropertyGridItem* camera :
         AddCameraRows(channels, actions, [](wq::CEleChannel& channel) -> const RuleItems& { return channel.alarm_actions; }))
        ApplyRecordingRule(camera);
    AddNotificationRows(m_selection->AddCategory(Trans(u"@#Notification@@1-5-090219")));
    ExpandAllWithChildren(*m_selection->GetCategories());
    // Needs the three notification rows in place, and comes before the summary so that their
    // colours are settled when it is built.
    UpdateNotificationRows();
    RebuildSummary();
    if (m_controller != nullptr) {
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_USER_REMOVE);
        // The call stands to the left of the || so that it is made even when the first
        // registration worked. One success is enough for OnDestroy to deregister.
        m_registered = m_controller->RegMessage(m_hWnd, wm_BK_MSG_GROUP_REMOVE) || m_registered;
    }
    return TRUE;
}

void CAlarmRuleCreatorReaction::OnDestroy()
{
    // Done before the base class handles the message, while m_hWnd still names the window that was
    // registered.
    if (m_registered && m_controller != nullptr) {
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_USER_REMOVE);
        m_controller->RemoveReg(m_hWnd, wm_BK_MSG_GROUP_REMOVE);
    }
    m_registered = false;
    CRuleGridPage::OnDestroy();
}

LRESULT CAlarmRuleCreatorReaction::OnUserRemove(WPARAM, LPARAM lParam)
{
    // The receiver is removed from the page's copy, not from the rule. If it was the last one and
    // the mail row is ticked, ValidatePage will refuse the page until someone is added.
    if (const auto* account = wq::NoticeObject<wq::CEleAccount>(lParam); account != nullptr && m_mail)
        m_mail->userReceivers.RemoveKey(account->id);
    return 0;
}

LRESULT CAlarmRuleCreatorReaction::OnGroupRemove(WPARAM, LPARAM lParam)
{
    if (const auto* group = wq::NoticeObject<wq::CEleAccountGroup>(lParam); group != nullptr && m_mail)
        m_mail->groupReceivers.RemoveKey(group->id);
    return 0;
}

// True means the click was dealt with here, even if the user cancelled or the row was locked.
// Other buttons and rows give false.
bool CAlarmRuleCreatorReaction::OnRowButton(CXTPPropertyGridItem* row, UINT buttonId)
{
    if (buttonId != XTP_ID_PROPERTYGRID_EXPANDBUTTON || row == nullptr)
        return false;
    if (row == m_popupRow) {
        // A message dialog rules the pop-up out: its row is read-only, and so is its layout.
        if (m_popupRow->GetReadOnly())
            return true;
        pelion::SkinAutoApplyScope skin;
        CDlgAlarmPopupConfig dialog(Unit(), this, m_controller);
        dialog.SetLayout(m_videoPopup->elementXml);
        // The dialog lives on this stack frame, so the member may point to it only while DoModal
        // runs and is cleared straight after.
        m_popupDialog = &dialog;
        const INT_PTR result = dialog.DoModal();
        m_popupDialog = nullptr;
        // The layout is taken over only on OK, which also ticks the row: setting up a pop-up
        // switches it on. Cancel changes neither the layout nor the tick.
        if (result == IDOK) {
            m_videoPopup->elementXml = dialog.Layout();
            m_popupRow->SetBool(TRUE);
            UpdateNotificationRows();
            RebuildSummary();
        }
        return true;
    }
    if (row == m_mailRow) {
        pelion::SkinAutoApplyScope skin;
        CDlgAlarmByMail dialog(Unit(), *m_mail, this, m_controller);
        m_mailDialog = &dialog;
        const INT_PTR result = dialog.DoModal();
        m_mailDialog = nullptr;
        // OK ticks the mail row, so choosing receivers also switches the mail on; Cancel leaves
        // the tick alone.
        if (result == IDOK) {
            m_mailRow->SetBool(TRUE);
            UpdateNotificationRows();
            RebuildSummary();
        }
        return true;
    }
    return false;
}

// Each of the three rows starts from a copy of the rule's first action of its kind, or from a new
// one if the rule has none, and is ticked only in the first case. The page can therefore edit an
// action before it is switched on, and unticking a row does not lose its settings while the page
// is open.
void CAlarmRuleCreatorReaction::AddNotificationRows(CXTPPropertyGridItem* category)
{
    m_notifications = category;
    const RuleItems& actions = m_rule->actions;

    const auto storedPopup = FirstOf<wq::CEleAlarmRuleVideoPopup>(actions);
    m_videoPopup = storedPopup ? CopyOf(storedPopup)
                               : std::make_shared<wq::CEleAlarmRuleVideoPopup>(Trans(u"@#Alarm Popup@@1-5-090219"),
                                                                               u"wq:video_pattern_popup");
    // The stored duration is in milliseconds and the row shows whole seconds: "30000" gives 30.
    // "500" gives 0, which is out of range, so the default is shown instead.
    int seconds = storedPopup ? ReadsAs(storedPopup->duration) / 1000 : kDefaultPopupSeconds;
    if (seconds < 1 || seconds > kMaxPopupSeconds)
        seconds = kDefaultPopupSeconds;
    m_popupRow = AddDialogRow(category, u"@#Alarm Popup@@1-5-090219", kAlarmPopupRow, storedPopup != nullptr);
    // This row is bound to no variable. Its value is read as text by ValidatePage and SaveToRule,
    // and it stays hidden until UpdateNotificationRows finds the pop-up ticked.
    m_durationRow = m_popupRow->AddChildItem(
        new CXTPPropertyGridItemNumber(Trans(u"@#Duration(seconds)@@1-5-090219"), seconds));
    m_durationRow->SetHidden(TRUE);

    const auto storedMail = FirstOf<wq::CEleAlarmRuleMail>(actions);
    m_mail = storedMail ? CopyOf(storedMail)
                        : std::make_shared<wq::CEleAlarmRuleMail>(Trans(u"@#Alarm By Mail@@1-5-090325"),
                                                                  u"wq:send_alarm_mail");
    m_mailRow = AddDialogRow(category, u"@#Alarm By Mail@@1-5-090325", kMailRow, storedMail != nullptr);
    // The mail and dialog rows carry their action as item data, but the pop-up row does not, which
    // is why SaveToRule adds the pop-up itself. The pointer is bare; m_mail keeps the object
    // alive.
    m_mailRow->SetItemData(reinterpret_cast<DWORD_PTR>(m_mail.get()));

    const auto storedDialog = FirstOf<wq::CEleAlarmRuleDialogPopup>(actions);
    m_dialogPopup = storedDialog ? CopyOf(storedDialog)
                                 : std::make_shared<wq::CEleAlarmRuleDialogPopup>(
                                       Trans(u"@#Dialog Popup@@1-5-090219"), u"wq:dialog_popup");
    m_dialogRow = AddCheckRow(category, u"@#Dialog Popup@@1-5-090219", 0, storedDialog != nullptr);
    m_dialogRow->SetItemData(reinterpret_cast<DWORD_PTR>(m_dialogPopup.get()));
    AddParameterRows(*m_dialogPopup, m_dialogRow, actions);
    OnCheckToggled(m_dialogRow);
}

// Brings colours, locks and the duration row into line with the three ticks. It works out
// everything from the present state, so it can be called again at any time.
void CAlarmRuleCreatorReaction::UpdateNotificationRows()
{
    if (m_popupRow == nullptr)
        return;
    const bool popup = m_popupRow->GetBool() != FALSE;
    // The pop-up and the message dialog exclude each other: the ticked one makes the other
    // read-only, and unticking it frees the other.
    if (popup) {
        SetRowColour(m_popupRow, kHighlightColour);
        SetRowColour(m_notifications, kHighlightColour);
        m_dialogRow->SetReadOnly(TRUE);
    } else {
        SetRowColour(m_popupRow, kNormalColour);
        const bool dialog = m_dialogRow->GetBool() != FALSE;
        m_popupRow->SetReadOnly(dialog ? TRUE : FALSE);
        m_dialogRow->SetReadOnly(FALSE);
        SetRowColour(m_notifications, dialog ? kHighlightColour : kNormalColour);
    }
    const bool wasHidden = m_durationRow->GetHidden() != FALSE;
    m_durationRow->SetHidden(popup ? FALSE : TRUE);
    // The duration row is selected only when it has just appeared. Without the wasHidden test,
    // ticking the mail row later would pull the selection back to it.
    if (popup && wasHidden)
        m_durationRow->Select();
    // The heading may be highlighted here but is not reset, since the branch above has already
    // coloured it for the pop-up and dialog. With only mail ticked it goes to normal first and is
    // then highlighted.
    if (m_mailRow->GetBool()) {
        SetRowColour(m_mailRow, kHighlightColour);
        SetRowColour(m_notifications, kHighlightColour);
    } else {
        SetRowColour(m_mailRow, kNormalColour);
    }
}

// Takes two passes, because a row can be locked only once it is known whether any recording row of
// this camera is ticked. Other actions of the camera are left alone.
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
        // The ticked row stays editable so that it can be unticked. With "wq:start_recording"
        // ticked, the other two are read-only; once it is unticked, all three are free again.
        if (item != nullptr && check != nullptr && IsRecordingKind(*item))
            check->SetReadOnly(anyTicked && !check->GetBool() ? TRUE : FALSE);
    }
}

void CAlarmRuleCreatorReaction::OnRowChanged(CXTPPropertyGridItem* row)
{
    const wq::CEleAlarmRuleItem* item = ItemOf(row);
    // Recording rows are siblings under their camera, so the parent is the right scope: a tick on
    // one camera does not lock another's rows.
    if (item != nullptr && IsRecordingKind(*item) && row->GetParentItem() != nullptr)
        ApplyRecordingRule(row->GetParentItem());
    if (row == m_popupRow || row == m_mailRow || row == m_dialogRow)
        UpdateNotificationRows();
}

// Stops at the first problem and gives the same result with or without messages. The rule being
// edited is left alone, but the save into the scratch rule does update the duration held in
// m_videoPopup.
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
    // The count is asked for on each call, so going back and changing the conditions is taken into
    // account. Without a condition page it is 0 and the index check does not apply.
    const int motionOff = m_conditions != nullptr ? m_conditions->MotionOffCount() : 0;
    for (const auto& action : scratch.actions) {
        if (action->xmlTag == u"wq:index_as_user_alarm" && motionOff != 0)
            return refuse(u"@#Motion off(Video back) does not support Index As Alarm@@2-5-090219");
        // An empty or non-numeric duration also reads as 0 and is refused here.
        if (action->xmlTag == u"wq:recording" && ReadsAs(action->SubItemValue(u"duration")) == 0)
            return refuse(u"@#Duration of Recording should >0@@2-5-090219");
        if (action->xmlTag == u"wq:camera_do_pulse" && ReadsAs(action->SubItemValue(u"duration")) == 0)
            return refuse(u"@#Duration of DO should >0@@2-5-090219");
        if (action->xmlTag == u"wq:dialog_popup") {
            CString title = action->SubItemValue(u"title");
            CString message = action->SubItemValue(u"message");
            // Trimming the local copies makes a title or message of nothing but spaces count as
            // empty; the saved text keeps its spaces.
            title.Trim();
            message.Trim();
            if (title.IsEmpty())
                return refuse(u"@#Please Text Message Dialog Title@@2-5-090219");
            if (message.IsEmpty())
                return refuse(u"@#Please Text Message Dialog Message@@2-5-090219");
        }
    }
    // Checked on the row and not in the scratch rule, because SaveToRule leaves out a ticked
    // pop-up that has no layout and the loop above would not see it.
    if (m_popupRow != nullptr && m_popupRow->GetBool()) {
        const CString& layout = m_videoPopup->elementXml;
        if (layout.IsEmpty())
            return refuse(u"@#No pattern in Alarm Popoup@@2-5-090219");
        // A plain text search: the layout passes if either word occurs anywhere in its XML.
        if (layout.Find(u"channel") < 0 && layout.Find(u"map") < 0)
            return refuse(u"@#No Channel/Map in Alarm Popup@@2-5-090219");
        const int seconds = ReadsAs(m_durationRow->GetValue());
        if (seconds < 1 || seconds > kMaxPopupSeconds)
            return refuse(u"@#Duration of Alarm Popup should set between 1 and 300@@2-5-100514");
    }
    // One receiver of either sort, user or group, is enough.
    if (m_mailRow != nullptr && m_mailRow->GetBool() && m_mail->groupReceivers.IsEmpty() &&
        m_mail->userReceivers.IsEmpty())
        return refuse(u"@#Mail List is empty!@@2-5-090325");
    return true;
}

void CAlarmRuleCreatorReaction::SaveToRule(wq::CEleAlarmRule& rule)
{
    // Without a window there are no rows to read, so the rule keeps its actions instead of having
    // them cleared.
    if (GetSafeHwnd() == nullptr)
        return;
    rule.actions.clear();
    CollectHighlighted(rule.actions, *m_selection->GetCategories());
    // The pop-up row carries no action for CollectHighlighted to pick up, so its action is added
    // by hand, after the others. One without a layout is left out without a message, as
    // ValidatePage reports that case.
    if (m_popupRow != nullptr && m_popupRow->GetBool() && !m_videoPopup->elementXml.IsEmpty()) {
        // Seconds go back to milliseconds, the reverse of AddNotificationRows: 30 is stored as
        // "30000".
        m_videoPopup->duration.Format(u"%d", ReadsAs(m_durationRow->GetValue()) * 1000);
        // The rule gets a clone, so later edits on this page do not reach a rule that has already
        // been saved.
        rule.actions.push_back(m_videoPopup->Clone());
    }
}
