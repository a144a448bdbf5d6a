// The alarm-rule wizard against the simulated recorder: a rule made in the wizard is stored by
// the recorder and read back unchanged, with protocol values, never the texts the grids show.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorSummary.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "Pelion/shell/tests/SimCameras.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleDIO.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using pelion::settings::test::PumpUntil;

// Runs the wizard against a signed-in simulated recorder. A test sets `unit` from LogOn(), calls
// Open() and then plays the user: Press() for the wizard's buttons, and SetBool() or SetValue() on
// a row followed by Change(), because the page acts on the notification. The base fixture supplies
// the recorder, the controller and `boxes`, which collects the texts of message boxes.
class AlarmRuleWizardTest : public pelion::settings::test::KernelFixture {
protected:
    // Opens the wizard on a new rule when `rule` is null, else on the given one. `unit` has to be
    // set before, as it is dereferenced here. A test that opens a second wizard resets the first
    // beforehand; otherwise the new one would be constructed while the old one still exists. A
    // failed ASSERT leaves only this helper, not the calling test.
    void Open(const wq::CEleAlarmRule* rule)
    {
        wizard = std::make_unique<CCreateAlarmRuleWizard>(unit->m_vantorGuid, rule, nullptr, controller.get());
        // The templates are needed while the window is being created, so their selection ends with
        // this function.
        WizardResources resources;
        ASSERT_TRUE(wizard->Create(IDD_ALARM_RULE_WIZARD, nullptr));
    }
    void TearDown() override
    {
        // The window goes first, then the object, and both before the base fixture takes down the
        // controller, to which the wizard holds a plain pointer. This also runs after a test that
        // stopped at a failed ASSERT, and the check covers a window that is already gone.
        if (wizard && wizard->GetSafeHwnd() != nullptr)
            wizard->DestroyWindow();
        wizard.reset();
        KernelFixture::TearDown();
    }
    // Synchronous: on return the wizard has handled the click and, where it allowed the step,
    // changed the page. The message does not pass through the button, so whether the button is
    // enabled is tested separately with Enabled().
    void Press(int id) { wizard->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool Enabled(int id)
    {
        // The button states are brought up to date by hand before one is read, so the answer
        // reflects the latest change to a page.
        wizard->UpdateButtons();
        return wizard->GetDlgItem(id)->IsWindowEnabled() != FALSE;
    }
    /** The check row of the item with `tag` under `category` of the page's selection grid. */
    static CXTPPropertyGridItemBool* CheckRow(CRuleGridPage& page, int category, const WCHAR* tag)
    {
        // Only the direct children of the category are searched, so the items below a camera row
        // are not found this way. Rows are recognised by the tag of their item and not by their
        // text, which is translated. The result is null when nothing matches, and callers assert
        // on that.
        CXTPPropertyGridItem* parent = page.SelectionGrid().GetCategories()->GetAt(category);
        for (int i = 0; i < parent->GetChilds()->GetCount(); ++i) {
            CXTPPropertyGridItem* row = parent->GetChilds()->GetAt(i);
            if (const wq::CEleAlarmRuleItem* item = ItemOf(row); item != nullptr && item->xmlTag == tag)
                return dynamic_cast<CXTPPropertyGridItemBool*>(row);
        }
        return nullptr;
    }
    /** A change of a row as the grid reports it to its page. */
    static void Change(CRuleGridPage& page, CXTPPropertyGridItem* row)
    {
        // Goes to the page, where the grid's own notifications arrive, with the row as the
        // parameter. Setting a value from code is followed by this call throughout the tests, so
        // that the page shows parameters, moves the highlight and stores the value.
        page.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(row));
    }

    // Refers to the unit that LogOn() returned; the fixture does not own it.
    wq::CVantorUnit* unit = nullptr;
    std::unique_ptr<CCreateAlarmRuleWizard> wizard;
};

// Walks a new rule through the four steps, then compares it in three places: as the recorder
// stored it, as the kernel read it back, and as the wizard shows it when it is opened again for
// editing.
TEST_F(AlarmRuleWizardTest, ARuleMadeInTheWizardIsStoredByTheRecorderAndReadBackUnchanged)
{
    unit = &LogOn();
    ASSERT_FALSE(unit->m_userConditions.empty());
    Open(nullptr);
    CAlarmRuleCreatorBasic& basic = wizard->BasicPage();
    basic.SetDlgItemText(IDC_RULE_NAME, u"Door watch");
    basic.SetDlgItemText(IDC_RULE_DESCRIPTION, u"Front door\r\nafter hours");
    basic.SetDlgItemText(IDC_RULE_INSTRUCTION, u"Call the guard");
    // The priorities start at 0 in the list, so position 7 is the priority "7" that is expected
    // back further down.
    basic.PriorityList().SetCurSel(7);
    // A new rule is walked to the summary before it can be finished.
    EXPECT_TRUE(Enabled(ID_WIZNEXT));
    EXPECT_FALSE(Enabled(ID_WIZFINISH));
    Press(ID_WIZNEXT);

    CAlarmRuleCreatorCondition& conditions = wizard->ConditionPage();
    ASSERT_EQ(wizard->GetActivePage(), &conditions);
    EXPECT_FALSE(Enabled(ID_WIZNEXT)); // nothing ticked yet
    CXTPPropertyGridItemBool* key = CheckRow(conditions, 2, u"wq:user_key_trigger");
    ASSERT_NE(key, nullptr);
    key->SetBool(TRUE);
    Change(conditions, key);
    // The highlight is what carries the row into the summary and the rule, so a ticked row without
    // it would be lost.
    EXPECT_TRUE(IsHighlighted(key));
    EXPECT_TRUE(Enabled(ID_WIZNEXT));
    // The key parameter: F7 chosen in its row.
    CXTPPropertyGridItem* keyRow = nullptr;
    // The key row is the parameter with a list of choices, so it is found by that and not by its
    // position.
    for (int i = 0; i < key->GetChilds()->GetCount(); ++i)
        if (key->GetChilds()->GetAt(i)->GetConstraints()->GetCount() > 0)
            keyRow = key->GetChilds()->GetAt(i);
    ASSERT_NE(keyRow, nullptr);
    // Parameter rows are created hidden; ticking the item has to have shown this one.
    EXPECT_FALSE(keyRow->GetHidden());
    keyRow->SetValue(u"F7");
    Change(conditions, keyRow);
    Press(ID_WIZNEXT);

    // The new rule's default action (index as alarm) is ticked.
    CAlarmRuleCreatorReaction& reaction = wizard->ReactionPage();
    ASSERT_EQ(wizard->GetActivePage(), &reaction);
    EXPECT_TRUE(reaction.IsPageComplete());
    Press(ID_WIZNEXT);
    ASSERT_EQ(wizard->GetActivePage(), &wizard->SummaryPage());
    // The summary gathers the steps into a scratch rule of its own, which is why the name is found
    // there while the wizard's rule is still empty.
    EXPECT_EQ(wizard->SummaryPage().ScratchRule().name, u"Door watch");
    EXPECT_TRUE(wizard->Rule().name.IsEmpty()); // the summary does not touch the wizard's rule
    EXPECT_TRUE(Enabled(ID_WIZFINISH));
    Press(ID_WIZFINISH);

    // Finish returns before the recorder has the rule, so the test waits for it. The wait is
    // asserted because the lines below ask for rule 1.
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().ruleCount() == 1; }));
    const std::string stored = recorder->admin().ruleXml(1);
    // "@#" begins an untranslated text key; none may reach the recorder.
    EXPECT_EQ(stored.find("@#"), std::string::npos) << stored;
    EXPECT_NE(stored.find("F7"), std::string::npos) << stored;

    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    ASSERT_NE(container, nullptr);
    // A second wait is needed: the recorder holding the rule does not mean that the kernel's list
    // already shows it. The first rule of an empty recorder has the id "1".
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
    const wq::CEleAlarmRule& read = *container->FindAlarmRuleById(u"1");
    const wq::CEleAlarmRule& sent = wizard->Rule();
    EXPECT_EQ(read.name, sent.name);
    // Compared with the text as it was typed and not with the sent rule, so a line break lost on
    // the way out would show as well.
    EXPECT_EQ(read.description, u"Front door\r\nafter hours");
    EXPECT_EQ(read.instruction, sent.instruction);
    EXPECT_EQ(read.priority, u"7");
    EXPECT_EQ(read.schedule, sent.schedule);
    EXPECT_EQ(read.enabled, sent.enabled);
    // The logic word may come back in another case, so only the word itself is compared.
    EXPECT_EQ(read.logic.CompareNoCase(sent.logic), 0);
    // The sizes are asserted because the loop indexes both lists with the same i; a shorter list
    // would be read past its end.
    ASSERT_EQ(read.conditions.size(), sent.conditions.size());
    for (size_t i = 0; i < read.conditions.size(); ++i) {
        EXPECT_EQ(read.conditions[i]->xmlTag, sent.conditions[i]->xmlTag);
        EXPECT_TRUE(read.conditions[i]->IsSelectedItem(sent.conditions[i].get()));
        // The tag alone would not show a lost parameter. The complete XML contains the chosen
        // values, and both sides are built with the same address, so a difference can only come
        // from the items.
        EXPECT_EQ(read.conditions[i]->GetXmlTag(unit->GetIp()), sent.conditions[i]->GetXmlTag(unit->GetIp()));
    }
    ASSERT_EQ(read.actions.size(), sent.actions.size());
    for (size_t i = 0; i < read.actions.size(); ++i)
        EXPECT_EQ(read.actions[i]->GetXmlTag(unit->GetIp()), sent.actions[i]->GetXmlTag(unit->GetIp()));

    // Edited, the stored rule shows its conditions ticked with their values, and can be finished
    // from the first step because every step is valid.
    wizard.reset();
    // The rule is opened from the kernel's list, so the ticks below come from what was read back
    // and not from what the first wizard kept.
    Open(&read);
    CXTPPropertyGridItemBool* again = CheckRow(wizard->ConditionPage(), 2, u"wq:user_key_trigger");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetBool());
    EXPECT_TRUE(Enabled(ID_WIZFINISH));
    // Its own name is no duplicate; for a new rule of the same recorder it is.
    EXPECT_TRUE(wizard->BasicPage().ValidatePage(false));
    wizard.reset();
    Open(nullptr);
    wizard->BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door watch");
    // Emptied first, so that exactly one text afterwards means that this validation reported
    // exactly one message.
    boxes.texts.clear();
    EXPECT_FALSE(wizard->BasicPage().ValidatePage(true));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Duplicate alarm name"), -1);
}

// The grid shows choices as translated texts, while the recorder understands only protocol values.
// The test picks a choice by its shown text and checks that the stored rule holds the value
// instead.
TEST_F(AlarmRuleWizardTest, ChoicesShownAsTextsReachTheRecorderAsProtocolValues)
{
    // The cameras are put on the recorder before the log-on, so that the unit lists them from the
    // start.
    pelion::shell::test::ListSimCameras(*recorder);
    unit = &LogOn();
    // A camera with one digital input: its event offers the input's state as a shown text.
    wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    ASSERT_NE(container, nullptr);
    wq::CEleChannel* channel = container->FindChannelById(u"1:0");
    ASSERT_NE(channel, nullptr);
    // The input is built by hand on the kernel's side. Its point number stands both in the member
    // and in the attributes, and the two are kept equal.
    auto input = std::make_shared<wq::CEleDIO>(wq::CEleDIO::DIO_INPUT, unit, channel->channel_id);
    input->m_point = u"1";
    input->m_attributes[u"point"] = u"1";
    input->m_attributes[u"enabled"] = u"Y";
    input->SetName(u"Door");
    channel->dio_points.push_back(input);
    // Works out the camera's offered events anew from its inputs. It has to come after the input
    // was added and before the wizard opens, since the page takes its own copies of the offered
    // items.
    wq::CEleAlarmRule::ResetAlarmRuleChannelEvents(channel);

    Open(nullptr);
    wizard->BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door input");
    Press(ID_WIZNEXT);
    CAlarmRuleCreatorCondition& conditions = wizard->ConditionPage();
    CXTPPropertyGridItem* cameras = conditions.SelectionGrid().GetCategories()->GetAt(3);
    ASSERT_GT(cameras->GetChilds()->GetCount(), 0);
    CXTPPropertyGridItemBool* door = nullptr;
    // Camera items lie one level deeper than CheckRow() looks, so the cameras are searched one by
    // one until an item matches.
    for (int c = 0; c < cameras->GetChilds()->GetCount() && door == nullptr; ++c) {
        CXTPPropertyGridItem* camera = cameras->GetChilds()->GetAt(c);
        for (int i = 0; i < camera->GetChilds()->GetCount(); ++i)
            if (const wq::CEleAlarmRuleItem* item = ItemOf(camera->GetChilds()->GetAt(i));
                item != nullptr && item->xmlTag == u"wq:camera_di_")
                door = dynamic_cast<CXTPPropertyGridItemBool*>(camera->GetChilds()->GetAt(i));
    }
    ASSERT_NE(door, nullptr);
    door->SetBool(TRUE);
    Change(conditions, door);
    // The state is the parameter with exactly two choices.
    CXTPPropertyGridItem* state = nullptr;
    for (int i = 0; i < door->GetChilds()->GetCount(); ++i)
        if (door->GetChilds()->GetAt(i)->GetConstraints()->GetCount() == 2)
            state = door->GetChilds()->GetAt(i);
    ASSERT_NE(state, nullptr);
    // The row takes the text as the user sees it, so the key is translated here first, as it is
    // for the grid.
    const CString inactive = Trans(u"@#D-Inactive@@1-49-090219");
    state->SetValue(inactive);
    Change(conditions, state);
    // From the conditions to the actions, from there to the summary, then Finish; the default
    // action makes the action step complete.
    Press(ID_WIZNEXT);
    Press(ID_WIZNEXT);
    Press(ID_WIZFINISH);

    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().ruleCount() == 1; }));
    const std::string stored = recorder->admin().ruleXml(1);
    // The item's tag "wq:camera_di_" is only a beginning; the chosen state completes it, so the
    // inactive state has to arrive as camera_di_inactive. The two checks below make sure that
    // neither the shown text nor its key went along.
    EXPECT_NE(stored.find("camera_di_inactive"), std::string::npos) << stored;
    EXPECT_EQ(stored.find(inactive.ToUtf8()), std::string::npos) << stored;
    EXPECT_EQ(stored.find("@#"), std::string::npos) << stored;
}

TEST_F(AlarmRuleWizardTest, TheNotificationsExcludeEachOtherAndAreCheckedBeforeTheyGo)
{
    unit = &LogOn();
    Open(nullptr);
    // The action page can be used before it is the active step, so the rows are tried here first
    // and the wizard is walked from the start afterwards.
    CAlarmRuleCreatorReaction& actions = wizard->ReactionPage();
    // An alarm pop-up shows its duration (5 seconds) and rules out the message dialog.
    actions.AlarmPopupRow()->SetBool(TRUE);
    Change(actions, actions.AlarmPopupRow());
    // The duration row belongs to the pop-up: ticking shows it with its default, and unticking
    // further down hides it again.
    EXPECT_FALSE(actions.DurationRow()->GetHidden());
    EXPECT_EQ(actions.DurationRow()->GetValue(), u"5");
    // The exclusion works through read-only: while one notification is ticked, the other's row
    // cannot be changed.
    EXPECT_TRUE(actions.DialogPopupRow()->GetReadOnly());
    boxes.texts.clear();
    EXPECT_FALSE(actions.ValidatePage(true)); // no layout chosen
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"No pattern in Alarm Popoup"), -1);
    // Unticking has to undo both effects, or the message dialog could not be chosen any more.
    actions.AlarmPopupRow()->SetBool(FALSE);
    Change(actions, actions.AlarmPopupRow());
    EXPECT_TRUE(actions.DurationRow()->GetHidden());
    EXPECT_FALSE(actions.DialogPopupRow()->GetReadOnly());

    // A message dialog needs a title and a message that are more than blanks.
    CXTPPropertyGridItemBool* dialog = actions.DialogPopupRow();
    dialog->SetBool(TRUE);
    Change(actions, dialog);
    EXPECT_TRUE(actions.AlarmPopupRow()->GetReadOnly());
    // The title is the first parameter row of the dialog and the message the third.
    CXTPPropertyGridItem* title = dialog->GetChilds()->GetAt(0);
    CXTPPropertyGridItem* message = dialog->GetChilds()->GetAt(2);
    // Three blanks are not an empty string, so this checks that blanks alone do not count as a
    // title.
    title->SetValue(u"   ");
    Change(actions, title);
    boxes.texts.clear();
    EXPECT_FALSE(actions.ValidatePage(true));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Please Text Message Dialog Title"), -1);
    title->SetValue(u"Front door");
    Change(actions, title);
    message->SetValue(u"Someone is at the door");
    Change(actions, message);
    EXPECT_TRUE(actions.ValidatePage(true));

    // A mail without receivers is refused.
    actions.MailRow()->SetBool(TRUE);
    Change(actions, actions.MailRow());
    boxes.texts.clear();
    EXPECT_FALSE(actions.ValidatePage(true));
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Mail List is empty!"), -1);
    // The receiver goes straight into the page's mail item, where the mail dialog is not involved.
    // No Change() follows because no row was altered, and the next validation reads the item as it
    // is now.
    actions.Mail().userReceivers.SetAt(u"guard@example.org", u"M");
    EXPECT_TRUE(actions.ValidatePage(false));

    // Sent and read back: the dialog's texts and the mail's receiver come back as sent.
    wizard->BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door bell");
    // The actions are already set; now the steps are walked in order, with one ticked condition so
    // that the condition step lets the wizard on.
    Press(ID_WIZNEXT);
    CXTPPropertyGridItemBool* key = CheckRow(wizard->ConditionPage(), 2, u"wq:user_key_trigger");
    ASSERT_NE(key, nullptr);
    key->SetBool(TRUE);
    Change(wizard->ConditionPage(), key);
    Press(ID_WIZNEXT);
    Press(ID_WIZNEXT);
    Press(ID_WIZFINISH);
    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
    const wq::CEleAlarmRule& read = *container->FindAlarmRuleById(u"1");
    // Compared with the sent rule and not with a fixed number, because the default action is in
    // the list besides those ticked here.
    ASSERT_EQ(read.actions.size(), wizard->Rule().actions.size());
    for (size_t i = 0; i < read.actions.size(); ++i)
        EXPECT_EQ(read.actions[i]->GetXmlTag(unit->GetIp()), wizard->Rule().actions[i]->GetXmlTag(unit->GetIp()));
    const std::string stored = recorder->admin().ruleXml(1);
    EXPECT_NE(stored.find("Someone is at the door"), std::string::npos) << stored;
    EXPECT_NE(stored.find("guard@example.org"), std::string::npos) << stored;
}

// Covers the schedule list of the first step: its starting choice, the dialogs behind New and
// Edit, and how the selection follows schedules that are added to or removed from the recorder.
TEST_F(AlarmRuleWizardTest, TheScheduleButtonsOpenTheSettingsDialogAndTheListSelectsANewSchedule)
{
    unit = &LogOn();
    Open(nullptr);
    wizard->ShowWindow(SW_SHOW);
    CAlarmRuleCreatorBasic& basic = wizard->BasicPage();
    CScheduleCombo& schedules = basic.ScheduleList();
    CWnd* edit = basic.GetDlgItem(IDC_RULE_SCHEDULE_EDIT);
    // A new rule starts on the all-week template; power schedules are not offered.
    EXPECT_EQ(schedules.GetSelectedScheduleId(), u"1");
    EXPECT_FALSE(edit->IsWindowEnabled()) << "the built-in templates are not edited";
    // The whole list is read, so a power schedule would be noticed wherever it stood.
    for (int item = 0; item < schedules.GetCount(); ++item) {
        CString name;
        schedules.GetLBText(item, name);
        EXPECT_EQ(name.Find(u"reboot_orvalis"), -1) << name.ToUtf8();
    }
    schedules.SelectSchedule0();
    EXPECT_FALSE(edit->IsWindowEnabled());

    // Each button opens the settings dialog modally on a schedule of the rule's recorder.
    auto pressAndSee = [&](int button) {
        // Stays empty when no dialog appeared, which differs from a dialog with an empty id, the
        // sign of a new schedule.
        std::optional<std::pair<CString, CString>> seen; // class and id of the dialog's element
        QTimer watcher;
        // The press below does not return while the modal dialog is open. The timer fires inside
        // the dialog's own message loop, notes what the dialog was opened on and closes it;
        // without it the test would hang there.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            // Before the dialog is up, the active window is another one or none; the cast then
            // gives null and the next tick tries again. Once something is noted, later ticks do
            // nothing.
            auto* dialog = dynamic_cast<CProPageContainerDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            if (dialog == nullptr || seen)
                return;
            // An element that is no schedule gives the id "?", so it cannot pass for a new
            // schedule, whose id is empty.
            const auto* schedule = dynamic_cast<const wq::CEleSchedule*>(dialog->Element());
            seen.emplace(dialog->Element() != nullptr ? dialog->Element()->GetClassNameW() : CString(),
                         schedule != nullptr ? schedule->id : CString(u"?"));
            // Posted and not sent, so the dialog is closed after this callback has returned.
            dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
        watcher.start(10);
        // Returns when the dialog is closed, or at once if none was opened.
        basic.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        watcher.stop();
        return seen;
    };
    const auto made = pressAndSee(IDC_RULE_SCHEDULE_NEW);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->first, wq::CEleSchedule::ClassName());
    EXPECT_TRUE(made->second.IsEmpty()) << "a new schedule";

    // The schedule the dialog saved is selected once the recorder lists it, over the selection.
    schedules.AssignStringMember(u"Weekdays");
    // The dialog above was cancelled and saved nothing, so the schedule it would have saved is
    // created through the controller. Its name is the one handed to the list just before, which is
    // how the list knows which entry to select when it arrives.
    wq::CEleSchedule weekdays(unit, wq::GUI_TYPE_NORMAL);
    weekdays.SetName(u"Weekdays");
    weekdays.tag = u"wq:timeframe_sched";
    weekdays.begin = u"2026-01-01 08:00:00";
    weekdays.end = u"2026-01-01 18:00:00";
    controller->UpdateVantorScheduleCreateTemplateItem(*unit, &weekdays);
    // The null check is needed because the list may have no selected schedule while it is being
    // refilled.
    ASSERT_TRUE(PumpUntil([&] {
        return schedules.GetSelectedSchedule() != nullptr && schedules.GetSelectedSchedule()->GetName() == u"Weekdays";
    }));
    // The recorder assigns the id, so it is read from the list and then expected from both the
    // Edit dialog and the saved rule.
    const CString id = schedules.GetSelectedScheduleId();
    EXPECT_TRUE(edit->IsWindowEnabled());
    const auto edited = pressAndSee(IDC_RULE_SCHEDULE_EDIT);
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->second, id);
    wq::CEleAlarmRule saved(unit);
    basic.SaveToRule(saved);
    // The rule stores the schedule's id and not its name.
    EXPECT_EQ(saved.schedule, id);

    // Removed on the recorder: the list falls back to the all-week template.
    controller->UpdateVantorScheduleRemoveTemplateItem(*unit, id);
    // The removed schedule was the selected one, so the list has to find another by itself; the
    // wait ends when that is the template with the id "1".
    ASSERT_TRUE(PumpUntil([&] { return schedules.GetSelectedScheduleId() == u"1"; }));
}

// A notice that the recorder has gone down closes the wizard, but only if it concerns the wizard's
// own recorder.
TEST_F(AlarmRuleWizardTest, TheWizardClosesWithoutSendingWhenItsRecorderGoesDown)
{
    unit = &LogOn();
    Open(nullptr);
    wizard->ShowWindow(SW_SHOW);
    wq::CEleVantor other(nullptr);
    other.address = u"10.0.0.9";
    wq::CEleVantor same(nullptr);
    same.address = unit->GetIp();
    same.address.MakeUpper(); // an address compared without regard to case
    // Code 1 for the same recorder and code 2 for another one leave the wizard open; only code 2
    // for its own closes it. The closing case has to come last, because the others need a wizard
    // that is still open.
    for (const auto& [code, element, stays] :
         {std::tuple{1u, &same, true}, std::tuple{2u, &other, true}, std::tuple{2u, &same, false}}) {
        // The notice lives on the stack. That is enough because SendMessage returns only after the
        // handler has run.
        wq::KernelNotice notice = wq::MakeNotice(element);
        wizard->SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, code, reinterpret_cast<LPARAM>(&notice));
        // A window that is gone and one that is merely hidden both count as closed.
        EXPECT_EQ(wizard->GetSafeHwnd() != nullptr && wizard->IsWindowVisible(), stays) << code;
    }
    // Waits out the full time on purpose: a rule sent late would reach the recorder during this
    // wait and be counted below.
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(recorder->admin().ruleCount(), 0u);
}

TEST_F(AlarmRuleWizardTest, TheBasicStepRefusesMissingLongIllegalAndDuplicateNames)
{
    unit = &LogOn();
    Open(nullptr);
    CAlarmRuleCreatorBasic& basic = wizard->BasicPage();
    // Forty times the letter a, the longest name that is accepted.
    const CString forty(u'a', 40);
    // Pairs of a name and the message expected for it; an empty message means that the name is
    // valid. The forty letters come last and stay in the edit for the typing test below.
    for (const auto& [name, message] : std::vector<std::pair<CString, CString>>{
             {u"", u"Please text alarm name"}, {u"bad<name>", u"illegal character"}, {forty, u""}}) {
        boxes.texts.clear();
        basic.SetDlgItemText(IDC_RULE_NAME, name);
        // For "bad<name>" a message is expected, so the validation has to return false; for the
        // forty letters none is, so it has to return true.
        EXPECT_EQ(basic.ValidatePage(true), message.IsEmpty()) << name.ToUtf8();
        if (!message.IsEmpty()) {
            ASSERT_EQ(boxes.texts.size(), 1u);
            EXPECT_NE(boxes.texts[0].Find(message), -1) << boxes.texts[0].ToUtf8();
        }
    }
    // The edit takes no 41st character.
    basic.GetDlgItem(IDC_RULE_NAME)->SendMessage(WM_CHAR, u'b', 0);
    CString typed;
    basic.GetDlgItem(IDC_RULE_NAME)->GetWindowText(typed);
    // The character was sent as typing because an edit's length limit applies to typed input and
    // not to text set from code. The edit held 40 characters, so the b must not have made it 41.
    EXPECT_LE(typed.GetLength(), 40);
}

} // namespace
