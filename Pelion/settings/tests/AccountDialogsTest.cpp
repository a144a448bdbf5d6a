// The user-account and change-password dialogs: which controls each mode and right leaves
// editable, the order of the field checks and the exact password comparisons (tables without a
// window), and against the simulated recorder an account made in a group, its password changed
// with the old one, and a log-on with the new one.

#include "Pelion/settings/dialogs/AccountDialogRules.h"
#include "Pelion/settings/dialogs/CDlgAccountChangePassword.h"
#include "Pelion/settings/dialogs/CDlgAccountGroup.h"
#include "Pelion/settings/dialogs/CDlgAccountUser.h"
#include "Pelion/settings/kit/CScheduleCombo.h"
#include "Pelion/settings/pages/OperatorResource.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/QtBridge.h"
#include "testing/recorder-sim/AdminModel.h"
#include "xutil/wq_init_guard.h"

#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::account;
using namespace pelion::settings::res;
using pelion::test::RunModal;

// The rules are called directly, with no window and no recorder, so a failure here points to the
// rule itself and not to the way a dialog applies it.
TEST(AccountDialogRulesTest, ModeRightAndAccountDecideWhatMayChange)
{
    // The first four members of a row are the input, the seven after them the expected result. The
    // third row, for example, modifies the administrator's account with the right held: the
    // profile and the change-password button stay usable, while schedule, group and the disable
    // switch are locked.
    struct Case {
        AccountMode mode;
        bool right, administrator, self;
        bool passwords, profile, schedule, group, newSchedule, disable, changePassword;
    } const cases[] = {
        {AccountMode::Add, false, false, false, true, true, true, true, true, true, false},
        {AccountMode::Modify, true, false, false, false, true, true, true, true, true, true},
        {AccountMode::Modify, true, true, false, false, true, false, false, false, false, true},
        {AccountMode::Modify, true, false, true, false, true, true, true, true, false, true}, // no self-disabling
        {AccountMode::Modify, false, false, false, false, false, false, false, false, false, true},
        {AccountMode::Modify, false, true, true, false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        const AccountControls got = AccountControlsFor(c.mode, c.right, c.administrator, c.self);
        // The failure text is built from the input, because the rows have no names: the mode's
        // number followed by the flags that are set.
        const std::string at = std::to_string(static_cast<int>(c.mode)) + (c.right ? " right" : "") +
                               (c.administrator ? " admin" : "") + (c.self ? " self" : "");
        EXPECT_EQ(got.passwords, c.passwords) << at;
        EXPECT_EQ(got.profile, c.profile) << at;
        EXPECT_EQ(got.schedule, c.schedule) << at;
        EXPECT_EQ(got.group, c.group) << at;
        // One column stands for two results: where it is true, both the new-schedule control and
        // the schedule buttons must be on.
        EXPECT_EQ(got.newSchedule && got.scheduleButtons, c.newSchedule) << at;
        EXPECT_EQ(got.disableSwitch, c.disable) << at;
        EXPECT_EQ(got.changePassword, c.changePassword) << at;
        // These two expectations follow from the input and so have no column. The user name can be
        // typed just when adding, and masked passwords appear when an existing account is modified
        // by someone with the right.
        EXPECT_EQ(got.userName, c.mode == AccountMode::Add) << at;
        EXPECT_EQ(got.maskedPasswords, c.mode == AccountMode::Modify && c.right) << at;
    }
}

// FirstIllegalAccountField returns the label of the first field that fails, or 0 when none does.
// The dialog tests below meet the same rule as a message naming that label.
TEST(AccountDialogRulesTest, FieldsAreCheckedInOrderAndPasswordsExactly)
{
    // A valid input that the cases spoil one step at a time. The e-mail is not filled in, since an
    // account may go without one.
    AccountInput good;
    good.userName = u"night";
    good.fullName = u"Night Operator";
    good.department = u"Security";
    good.position = u"Desk";
    good.password = good.confirmation = u"Watch-2026";
    good.scheduleSelected = good.groupSelected = true;
    struct Case {
        const char* what;
        std::function<void(AccountInput&)> change;
        // The expected label, 0 for an accepted input. The row that empties both user name and
        // full name expects the user name, which fixes the order of the checks. The rows of 20 and
        // 21 characters fix the longest password at 20; they set password and confirmation alike,
        // so that length is all that can decide.
        int label;
    } const cases[] = {
        {"all good", [](AccountInput&) {}, 0},
        {"an empty e-mail", [](AccountInput& a) { a.email = u""; }, 0},
        {"a mail address", [](AccountInput& a) { a.email = u"night@example.org"; }, 0},
        {"no domain part", [](AccountInput& a) { a.email = u"night@"; }, kMailLabel},
        {"empty full name", [](AccountInput& a) { a.fullName = u""; }, kFullNameLabel},
        {"empty department", [](AccountInput& a) { a.department = u""; }, kDepartmentLabel},
        {"empty position", [](AccountInput& a) { a.position = u""; }, kPositionLabel},
        {"a user name with a blank", [](AccountInput& a) { a.userName = u"night shift"; }, kUserNameLabel},
        {"the name before the rest", [](AccountInput& a) { a.userName = u""; a.fullName = u""; }, kUserNameLabel},
        {"no schedule", [](AccountInput& a) { a.scheduleSelected = false; }, kScheduleLabel},
        {"no group", [](AccountInput& a) { a.groupSelected = false; }, kGroupLabel},
        {"21 characters", [](AccountInput& a) { a.password = a.confirmation = CString(u'x', 21); }, kPasswordLabel},
        {"20 characters", [](AccountInput& a) { a.password = a.confirmation = CString(u'x', 20); }, 0},
        {"another confirmation", [](AccountInput& a) { a.confirmation = u"Watch-2027"; }, kPasswordLabel},
        {"a confirmation in other case", [](AccountInput& a) { a.confirmation = u"watch-2026"; }, kPasswordLabel},
    };
    for (const Case& c : cases) {
        // Work on a copy, so that one case's change does not reach the next and the label can be
        // put down to that change alone.
        AccountInput input = good;
        c.change(input);
        EXPECT_EQ(FirstIllegalAccountField(AccountMode::Add, input), c.label) << c.what;
    }
    // The same mismatch between password and confirmation is refused when adding. In Modify mode
    // both fields are passed over, because a password is changed through its own dialog.
    AccountInput modified = good;
    modified.password = u"";
    modified.confirmation = u"other";
    EXPECT_EQ(FirstIllegalAccountField(AccountMode::Modify, modified), 0) << "no password is set when modifying";

    struct Change {
        bool right;
        CString old, fresh, confirm; //< texts of their own: a pointer into a temporary would dangle
        bool ready;
    } const changes[] = {
        {false, u"old-one", u"new-one", u"new-one", true},
        {false, u"old-one", u"new-one", u"NEW-ONE", false}, // letter case counts
        {false, u"", u"new-one", u"new-one", false},         // the old one is needed
        {true, u"", u"new-one", u"new-one", true},           // not by a manager of the accounts
        {true, u"", CString(u'y', 21), CString(u'y', 21), false},
        {true, u"", u"", u"", false},
    };
    // In the last two rows the right is held, so a missing old password cannot be the reason for
    // the refusal: 21 characters are too many, and an empty new password is refused even though it
    // equals its confirmation.
    for (const Change& c : changes)
        EXPECT_EQ(CanConfirmNewPassword(c.right, c.old, c.fresh, c.confirm), c.ready)
            << c.fresh.ToUtf8() << "/" << c.confirm.ToUtf8();
}

// Runs the dialogs against the simulated recorder. A test first stores the result of LogOn() in
// unit, since Container() reads it.
class AccountDialogsTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        // The tests depend on these ids. Group 2 is the one chosen for the new account and the one
        // a member falls back to when moved out of group 5.
        sim.admin().setGroup(wq::sim::SimGroup{"2", "Operators", "Live video", {"ALARM_SEARCH"}, {}});
        sim.admin().setGroup(wq::sim::SimGroup{"5", "Guards", "Night guards", {"ALARM_SEARCH"}, {}});
        wq::sim::SimAccount ann;
        // Ann is the one member that group 5 starts with, which the member list test counts on.
        ann.id = "7";
        ann.name = "ann";
        ann.fullName = "Ann";
        ann.groupId = "5";
        sim.admin().setAccount(ann);
    }
    // Needs unit to be set, and set again after LogOnAs, which replaces the controller the earlier
    // unit came from.
    wq::CElementContainer& Container() { return *wq::CElementContainer::Of(unit); }
    // Clicks as a user would, through the Qt widget, so a hidden or disabled control fails the
    // test instead of taking the command. A failed ASSERT leaves this function but not its caller,
    // which carries on with its next step.
    static void Click(CWnd& dialog, int id)
    {
        CWnd* control = dialog.GetDlgItem(id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsWindowVisible() && control->IsWindowEnabled()) << id;
        QWidget* widget = wq::mfc::WidgetOf(*control);
        // Near the left edge at half height, yet inside narrow widgets: a width of 75 gives x = 8,
        // a width of 10 gives x = 5.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
    }
    // The id must belong to a control of this dialog, as the looked-up window is used at once.
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static CString Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    /** A new controller, logged on as that user: true when the recorder let it in. */
    bool LogOnAs(const WCHAR* user, const WCHAR* password)
    {
        controller.reset();
        // The rights are held in a singleton that outlives the controller. Left in place, those of
        // the user logged on before would still count for the new one.
        wq::CAuthManager::GetInstance().ResetAll();
        controller = std::make_unique<wq::TarselBackground>();
        controller->LoadDb();
        // Recorders that came with the database are dropped, so that the simulator added below is
        // the one this controller works with.
        controller->DeleteAllNvr();
        controller->SetLogonUser(user, password);
        controller->AddNvr(u"127.0.0.1", recorder->brokerPort(), true, 0, 180);
        wq::CVantorUnit* again = controller->GetVantorUnit(u"127.0.0.1");
        if (again == nullptr)
            return false;
        again->StartService();
        // The log-on completes while messages are pumped, so the result is that of the wait and
        // not of StartService.
        return PumpUntil([&] { return again->m_loggedOn; });
    }
    // Not owned: it points into the current controller and is null until the test has logged on.
    wq::CVantorUnit* unit = nullptr;
};

// Follows one account through its life: made in the add dialog, stored by the recorder, logged on,
// given a new password in a dialog opened from the modify dialog, and logged on again.
TEST_F(AccountDialogsTest, AnAccountMadeInAGroupGetsANewPasswordAndLogsOnWithIt)
{
    unit = &LogOn();
    // Taken before the dialog opens, so the later wait looks for one account more, however many
    // the simulator starts with.
    const size_t before = recorder->admin().accountCount();
    // The dialog works on this object through a pointer, so it has to outlive the dialog.
    wq::CEleAccount fresh(unit);
    CDlgAccountUser add(&fresh, 1, nullptr, controller.get());
    const INT_PTR added = RunModal(add, [&] {
        EXPECT_FALSE(add.GetDlgItem(IDC_ACCOUNT_CHANGE_PASSWORD)->IsWindowVisible());
        // A new account starts on the built-in schedule "0" until the operator picks another.
        auto* schedules = dynamic_cast<CScheduleCombo*>(add.GetDlgItem(IDC_ACCOUNT_SCHEDULE));
        ASSERT_NE(schedules, nullptr);
        EXPECT_EQ(schedules->GetSelectedScheduleId(), u"0");
        add.SetDlgItemText(IDC_ACCOUNT_NAME, u"night");
        add.SetDlgItemText(IDC_ACCOUNT_PASSWORD, u"First-1");
        // Differs from the password in the case of one letter. The first OK must therefore be
        // refused and leave the dialog open for the second.
        add.SetDlgItemText(IDC_ACCOUNT_CONFIRM, u"first-1");
        add.SetDlgItemText(IDC_ACCOUNT_FULL_NAME, u"Night Operator");
        add.SetDlgItemText(IDC_ACCOUNT_DEPARTMENT, u"Security");
        add.SetDlgItemText(IDC_ACCOUNT_POSITION, u"Desk");
        auto* groups = static_cast<CComboBox*>(add.GetDlgItem(IDC_ACCOUNT_GROUP));
        // The group is found by the id in its item data, so its place in the list does not matter.
        // If no item had id 2, the selection would stay as it was and the check of made.groupId
        // would tell.
        for (int i = 0; i < groups->GetCount(); ++i)
            if (groups->GetItemData(i) == 2)
                groups->SetCurSel(i);
        Click(add, IDOK);
        ASSERT_EQ(boxes.texts.size(), 1u) << "a confirmation in other letters is refused";
        EXPECT_EQ(boxes.texts[0], CString(u"Password is illegal!"));
        add.SetDlgItemText(IDC_ACCOUNT_CONFIRM, u"First-1");
        Click(add, IDOK);
    });
    // An ASSERT that fails inside the lambda ends just the lambda. This check stops the test
    // itself when the dialog was not confirmed.
    ASSERT_EQ(added, IDOK);
    // OK closes the dialog, but the account reaches the recorder by a request, so messages are
    // pumped until it has arrived.
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().accountCount() == before + 1; }));
    wq::sim::SimAccount made;
    ASSERT_TRUE(recorder->admin().accountNamed("night", made));
    EXPECT_EQ(made.groupId, "2");
    EXPECT_EQ(made.scheduleTemplateId, "0");
    EXPECT_EQ(made.enabled, "Y");
    EXPECT_EQ(made.passphrase, std::string(wq::Sha1HexDigest("First-1").get())) << "only the digest travels";
    // A second wait, for the client's side: the account must also have come back into the
    // container under the id the recorder gave it.
    ASSERT_TRUE(PumpUntil([&] { return Container().FindUserById(CString(made.id.c_str()).GetString()) != nullptr; }));

    // The new account, on schedule "0", logs on (the recorder's log-on takes it as any other)
    // and changes its own password: without the right to manage accounts it must give the old one.
    ASSERT_TRUE(LogOnAs(u"night", u"First-1"));
    // LogOnAs has built a new controller, so the unit is fetched again before Container() uses it.
    unit = controller->GetVantorUnit(u"127.0.0.1");
    Settle();
    // 0 means the right is not held. The dialog below depends on it: it becomes a view of the
    // account, and the old password is required.
    EXPECT_EQ(wq::CAuthManager::GetInstance().IsFunctionAuth(unit->m_address.GetString(), kManageAccountsRight), 0);
    wq::CEleAccount* night = Container().FindUserById(CString(made.id.c_str()).GetString());
    ASSERT_NE(night, nullptr);
    CDlgAccountUser modify(night, 2, nullptr, controller.get());
    // Set before the dialog runs, this takes over the opening of its child dialog, so the test can
    // drive the password dialog while the account dialog is still open. The cast holds because the
    // button clicked below opens that dialog and no other.
    modify.runModal = [&](CDialog& dialog) {
        return RunModal(static_cast<CDlgAccountChangePassword&>(dialog), [&] {
            auto& change = static_cast<CDlgAccountChangePassword&>(dialog);
            EXPECT_TRUE(change.GetDlgItem(IDC_PASSWORD_OLD)->IsWindowEnabled()) << "no right: the old one is asked";
            change.SetDlgItemText(IDC_PASSWORD_OLD, u"First-1");
            change.SetDlgItemText(IDC_PASSWORD_NEW, u"Second-2");
            change.SetDlgItemText(IDC_PASSWORD_CONFIRM, u"second-2");
            // Brings the OK button in line with the texts just set, before its state is read.
            change.UpdateOkButton();
            EXPECT_FALSE(change.GetDlgItem(IDOK)->IsWindowEnabled()) << "letter case counts";
            change.SetDlgItemText(IDC_PASSWORD_CONFIRM, u"Second-2");
            change.UpdateOkButton();
            // Click asserts that the button is enabled, so this also checks that matching
            // passwords release it.
            Click(change, IDOK);
        });
    };
    RunModal(modify, [&] {
        EXPECT_FALSE(Enabled(modify, IDC_ACCOUNT_NAME));
        EXPECT_EQ(Text(modify, IDC_ACCOUNT_NAME), CString(u"night"));
        EXPECT_EQ(Text(modify, IDC_ACCOUNT_FULL_NAME), CString(u"Night Operator"));
        EXPECT_FALSE(Enabled(modify, IDC_ACCOUNT_FULL_NAME)) << "without the right a view of the account";
        auto* groups = static_cast<CComboBox*>(modify.GetDlgItem(IDC_ACCOUNT_GROUP));
        EXPECT_EQ(groups->GetItemData(groups->GetCurSel()), 2u);
        Click(modify, IDC_ACCOUNT_CHANGE_PASSWORD);
    });
    // Each poll reads the account afresh; a copy taken once would go on showing the old digest.
    ASSERT_TRUE(PumpUntil([&] {
        wq::sim::SimAccount now;
        return recorder->admin().accountNamed("night", now) &&
               now.passphrase == std::string(wq::Sha1HexDigest("Second-2").get());
    })) << "the old password was right";

    EXPECT_TRUE(LogOnAs(u"night", u"Second-2"));
    // Moves the member off the controller that LogOnAs has just discarded.
    unit = controller->GetVantorUnit(u"127.0.0.1");
}

TEST_F(AccountDialogsTest, TheAdministratorKeepsItsGroupScheduleAndUseAndNoPasswordIsShown)
{
    unit = &LogOn();
    // The right is granted by hand, so the controls found locked below are locked because this is
    // the administrator's account and not for want of the right.
    wq::CAuthManager::GetInstance().AddUserAuth(unit->m_address.GetString(), kManageAccountsRight, 1);
    wq::CEleAccount* admin = Container().FindUserById(u"1");
    ASSERT_NE(admin, nullptr);
    CDlgAccountUser dialog(admin, 2, nullptr, controller.get());
    RunModal(dialog, [&] {
        for (const int id : {IDC_ACCOUNT_DISABLE, IDC_ACCOUNT_SCHEDULE, IDC_ACCOUNT_GROUP, IDC_ACCOUNT_SCHEDULE_NEW,
                             IDC_ACCOUNT_PASSWORD, IDC_ACCOUNT_CONFIRM, IDC_ACCOUNT_NAME})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_TRUE(Enabled(dialog, IDC_ACCOUNT_FULL_NAME));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_ACCOUNT_CHANGE_PASSWORD)->IsWindowVisible());
        // A fixed mask stands in the field, not the password or its length.
        EXPECT_EQ(Text(dialog, IDC_ACCOUNT_PASSWORD), CString(u"********"));
        // With the other fields left as they were, the department is the first one that fails, and
        // the message must name it.
        dialog.SetDlgItemText(IDC_ACCOUNT_DEPARTMENT, u"");
        Click(dialog, IDOK);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], CString(u"Department is illegal!")) << "the label, its colon removed";
    });

    // An account whose group is gone opens with the first group.
    std::unique_ptr<wq::CEleAccount> orphan = wq::CElementBase::CloneAs(*admin);
    // Another id makes the copy an ordinary account, so the administrator's locks no longer apply.
    // No group has the id 77.
    orphan->id = u"9";
    orphan->group_id = u"77";
    CDlgAccountUser other(orphan.get(), 2, nullptr, controller.get());
    RunModal(other, [&] {
        auto* groups = static_cast<CComboBox*>(other.GetDlgItem(IDC_ACCOUNT_GROUP));
        EXPECT_EQ(groups->GetCurSel(), 0);
        EXPECT_TRUE(Enabled(other, IDC_ACCOUNT_DISABLE)) << "another account may be disabled";
    });
}

// The change is made in the dialog of group 5, but its effect is looked for in the account on the
// recorder.
TEST_F(AccountDialogsTest, AMemberMovedOutOfAGroupJoinsTheDefaultGroupOnTheRecorder)
{
    unit = &LogOn();
    wq::CEleAccountGroup* guards = Container().FindGroupById(u"5");
    ASSERT_NE(guards, nullptr);
    CDlgAccountGroup dialog(guards, 2, nullptr, controller.get());
    const INT_PTR result = RunModal(dialog, [&] {
        auto* members = static_cast<CListBox*>(dialog.GetDlgItem(IDC_GROUP_MEMBERS));
        ASSERT_EQ(members->GetCount(), 1);
        members->SetCurSel(0);
        Click(dialog, IDC_GROUP_MOVE_OUT);
        EXPECT_EQ(members->GetCount(), 0);
        // Stops the lambda before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(dialog.Members().accounts.empty());
        EXPECT_EQ(dialog.Members().accounts.back().groupName, CString(u"Operators"));
        EXPECT_TRUE(dialog.GetDlgItem(IDC_GROUP_NAME)->IsWindowEnabled()) << "not a built-in group";
        Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(PumpUntil([&] {
        wq::sim::SimAccount ann;
        return recorder->admin().account("7", ann) && ann.groupId == "2";
    })) << "the default group's request took the account in";
}

// A dialog waiting for a recorder that has gone must close by itself, and must do so just for its
// own recorder.
TEST_F(AccountDialogsTest, AChangeOfPasswordEndsWhenItsRecorderGoesAway)
{
    unit = &LogOn();
    CDlgAccountChangePassword dialog(unit->m_address, nullptr, controller.get());
    const INT_PTR result = RunModal(dialog, [&] {
        // Plays the kernel's notice of a connection change. The recorder and the notice are
        // locals, which works because SendMessage returns after the dialog has handled them; a
        // posted message would find them gone.
        const auto lost = [&](const WCHAR* address) {
            wq::CEleVantor recorder(nullptr);
            recorder.address = address;
            const wq::KernelNotice notice = wq::MakeNotice(&recorder);
            dialog.SendMessage(wq::wm_BK_MSG_Vantor_CONNECTION_INFO, 2, reinterpret_cast<LPARAM>(&notice));
        };
        lost(u"10.1.1.1");
        EXPECT_TRUE(dialog.IsWindowVisible()) << "another recorder";
        lost(u"127.0.0.1");
        EXPECT_FALSE(dialog.IsWindowVisible());
    });
    // The dialog ends as if cancelled and hands no password to its caller.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.NewPassword().IsEmpty());
}

} // namespace
} // namespace pelion::settings::test
