// The mail action of an alarm rule against the simulated recorder: the mail dialog shows the
// stored receivers by name, checks its fields, and writes protocol values only (flags, list
// items, receiver ids); the receiver picker adds and takes out names; and the action step's "..."
// button opens the dialog, whose receivers reach the recorder as account and group ids.

#include "Pelion/alarm/wizard/CAlarmRuleCreatorBasic.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorCondition.h"
#include "Pelion/alarm/wizard/CAlarmRuleCreatorReaction.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/wizard/CDlgAddUserList.h"
#include "Pelion/alarm/wizard/CDlgAlarmByMail.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/RuleGrid.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/common/dialogs/CWqdPropertyGrid.h"
#include "Pelion/alarm/wizard/tests/WizardWalk.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleAlarmRule.h"
#include "TarselKernel/elements/CEleAlarmRuleItem.h"
#include "TarselKernel/elements/CEleAlarmRuleMail.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/grid/CXTPPropertyGridItem.h"

#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using pelion::settings::test::PumpUntil;

// The recorder starts with one account, "guard" with id 2, and one group, "Guards" with id 3, and
// the tests follow how these names and ids are turned into each other. Most tests fill `mail`,
// open the dialog on it and read `mail` again after pressing OK; the picker test uses `picker`
// instead, and the last test runs both dialogs from inside a wizard of its own.
class MailActionTest : public pelion::settings::test::KernelFixture {
protected:
    void SetUp() override
    {
        KernelFixture::SetUp();
        // The account and the group are put on the recorder before the log-on, so that the client
        // finds them when it connects.
        wq::sim::SimAccount guard;
        guard.id = "2";
        guard.name = "guard";
        guard.email = "guard@example.org";
        guard.groupId = "3";
        recorder->admin().setAccount(guard);
        recorder->admin().setGroup({"3", "Guards", "Night shift", {}, {}});
        unit = &LogOn();
        // Set on the client's own element for the recorder, which needs the logged-on unit. The
        // mail dialog shows this address as the sender and refuses OK when it is not usable.
        wq::TarselBackground::RecorderOf(*unit)->mail_addr = u"nvr@example.org";
    }
    void TearDown() override
    {
        // The casts give both list entries the same type, without which the loop's list could not
        // be deduced. A test usually opens one of the two dialogs at most, so null pointers and
        // dialogs without a window are passed over.
        for (CWnd* window : {static_cast<CWnd*>(mailDialog.get()), static_cast<CWnd*>(picker.get())})
            if (window != nullptr && window->GetSafeHwnd() != nullptr)
                window->DestroyWindow();
        // Both dialogs were given the controller, so they go before the base class takes it down.
        mailDialog.reset();
        picker.reset();
        KernelFixture::TearDown();
    }
    void OpenMailDialog()
    {
        // The dialog fills its fields from `mail` and writes back to it on an accepted OK. A
        // second call replaces the dialog object, so the old window has to be destroyed
        // beforehand.
        mailDialog = std::make_unique<CDlgAlarmByMail>(unit, mail, nullptr, controller.get());
        WizardResources resources;
        ASSERT_TRUE(mailDialog->Create(IDD_ALARM_BY_MAIL, nullptr));
    }
    static CString Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    // Returns when the button's handler has finished, so message boxes and written values can be
    // checked at once. If the handler runs another dialog, the call lasts until that one closes.
    static void Press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Compares the first column with the whole name, upper and lower case included; -1 when no row
    // matches.
    static int RowNamed(CDlgAddUserList& list, const WCHAR* name)
    {
        for (int row = 0; row < list.List().GetItemCount(); ++row)
            if (list.List().GetItemText(row, 0) == name)
                return row;
        return -1;
    }

    wq::CVantorUnit* unit = nullptr;
    // googletest makes a new fixture object for each test, so every test starts with an unfilled
    // mail action.
    wq::CEleAlarmRuleMail mail{u"Alarm By Mail", u"wq:send_alarm_mail"};
    std::unique_ptr<CDlgAlarmByMail> mailDialog;
    std::unique_ptr<CDlgAddUserList> picker;
};

TEST_F(MailActionTest, StoredReceiversShowByNameAndOkWritesProtocolValuesOnly)
{
    // Y stands for the recorder's own limits, so the stored 7 must not appear in the field below.
    mail.defaultContent = u"Y";
    mail.maxNum = u"7";
    mail.subject = u"Door";
    mail.body = u"@DEVNAME@ lost its video";
    // The key is the receiver and the value its kind: G for a group id, A for an account id, M for
    // a plain mail address.
    mail.groupReceivers.SetAt(u"3", u"G");
    mail.userReceivers.SetAt(u"2", u"A");
    mail.userReceivers.SetAt(u"99", u"A"); // an account the recorder no longer has
    mail.userReceivers.SetAt(u"ops@example.org", u"M");
    OpenMailDialog();
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_FROM), u"nvr@example.org");
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_GROUPS), u"Guards");
    const CString users = Text(*mailDialog, IDC_MAIL_USERS);
    for (const WCHAR* shown : {u"guard", u"99", u"ops@example.org"})
        EXPECT_NE(users.Find(shown), -1) << users.ToUtf8();
    // The recorder's own limits: the stored ones are not shown, and cannot be edited.
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_PER_DAY), u"0");
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_INTERVAL), u"3");
    EXPECT_FALSE(Enabled(*mailDialog, IDC_MAIL_PER_DAY));
    EXPECT_FALSE(Enabled(*mailDialog, IDC_MAIL_RESOLUTION));

    // CheckRadioButton moves the mark without notifying the dialog. The click sent next makes the
    // dialog react and enable the fields.
    mailDialog->CheckRadioButton(IDC_MAIL_SYSTEM, IDC_MAIL_INDIVIDUAL, IDC_MAIL_INDIVIDUAL);
    Press(*mailDialog, IDC_MAIL_INDIVIDUAL);
    EXPECT_TRUE(Enabled(*mailDialog, IDC_MAIL_PER_DAY));
    EXPECT_FALSE(Enabled(*mailDialog, IDC_MAIL_RESOLUTION)); // no image attached
    struct Case {
        const WCHAR* perDay;
        const WCHAR* interval;
        const WCHAR* refused; //< the label named, or null when accepted
    };
    // The cases stand on both sides of the limits: 101 mails a day is too many while 0 is allowed,
    // and an interval may be 100 but neither 0 nor 101. "1a" is refused as a whole, not read as 1.
    // The accepted case has to stay last, because it overwrites `mail`, and the refused ones check
    // that it is still untouched.
    for (const Case& c : {Case{u"101", u"3", u"Send times per day is illegal!"},
                          Case{u"1a", u"3", u"Send times per day is illegal!"},
                          Case{u"5", u"0", u"Time between alarm send is illegal!"},
                          Case{u"5", u"101", u"Time between alarm send is illegal!"},
                          Case{u"0", u"100", nullptr}}) {
        boxes.texts.clear();
        mailDialog->SetDlgItemText(IDC_MAIL_PER_DAY, c.perDay);
        mailDialog->SetDlgItemText(IDC_MAIL_INTERVAL, c.interval);
        Press(*mailDialog, IDOK);
        if (c.refused != nullptr) {
            ASSERT_EQ(boxes.texts.size(), 1u) << CString(c.perDay).ToUtf8();
            EXPECT_NE(boxes.texts[0].Find(c.refused), -1) << boxes.texts[0].ToUtf8();
            EXPECT_EQ(mail.defaultContent, u"Y"); // nothing written yet
        } else {
            EXPECT_TRUE(boxes.texts.empty());
        }
    }
    // N records that the rule has limits of its own, so this time the numbers typed are written.
    EXPECT_EQ(mail.defaultContent, u"N");
    EXPECT_EQ(mail.maxNum, u"0");
    EXPECT_EQ(mail.interval, u"100");
    // With no image attached, the image settings are still written, as the protocol's own words
    // and not as texts shown in the dialog.
    EXPECT_EQ(mail.attachImage, u"disable");
    EXPECT_EQ(mail.resolution, u"CIF");
    EXPECT_EQ(mail.format, u"BMP");
    EXPECT_EQ(mail.imageNum, u"1");
    ASSERT_EQ(mail.groupReceivers.GetCount(), 1);
    CString type;
    EXPECT_TRUE(mail.groupReceivers.Lookup(u"3", type) && type == u"G");
    // Names become ids again; a name that is neither an account nor an address is dropped.
    ASSERT_EQ(mail.userReceivers.GetCount(), 2);
    // Three user entries went in and two come out: "guard" is turned back into id 2, the address
    // is kept as it is, and "99" is lost.
    EXPECT_TRUE(mail.userReceivers.Lookup(u"2", type) && type == u"A");
    EXPECT_TRUE(mail.userReceivers.Lookup(u"ops@example.org", type) && type == u"M");
}

TEST_F(MailActionTest, EachMissingFieldIsNamedAndNothingIsWritten)
{
    // Everything needed is filled in, so each case below fails for the one field it empties. There
    // is no group receiver, so emptying the users leaves no receiver at all.
    mail.subject = u"Door";
    mail.body = u"Open";
    mail.userReceivers.SetAt(u"2", u"A");
    OpenMailDialog();
    struct Case {
        int field;
        const WCHAR* value;
        const WCHAR* message;
    };
    for (const Case& c : {Case{IDC_MAIL_SUBJECT, u"", u"Subject is illegal!"},
                          Case{IDC_MAIL_BODY, u"", u"Content is illegal!"},
                          Case{IDC_MAIL_USERS, u"", u"No Receiver is illegal!"}}) {
        // Kept and put back at the end of the pass; otherwise the next case would meet two empty
        // fields.
        const CString kept = Text(*mailDialog, c.field);
        mailDialog->SetDlgItemText(c.field, c.value);
        boxes.texts.clear();
        Press(*mailDialog, IDOK);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(c.message), -1) << boxes.texts[0].ToUtf8();
        mailDialog->SetDlgItemText(c.field, kept);
    }
    // An accepted OK writes Y or N here, so an empty value shows that none of the three attempts
    // wrote anything.
    EXPECT_TRUE(mail.defaultContent.IsEmpty());
    // A recorder without a usable sender address cannot send mails.
    wq::TarselBackground::RecorderOf(*unit)->mail_addr = u"recorder@example.invalid";
    // Opened anew so that the dialog takes up the changed sender. The other fields are filled from
    // `mail` again and are valid, which leaves the sender as the reason for the refusal.
    mailDialog->DestroyWindow();
    OpenMailDialog();
    boxes.texts.clear();
    Press(*mailDialog, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Mail From is illegal!"), -1) << boxes.texts[0].ToUtf8();
}

TEST_F(MailActionTest, EnterInTheBodyMakesANewLineAndTokensGoInAtTheCaret)
{
    mail.body = u"ab";
    OpenMailDialog();
    mailDialog->ShowWindow(SW_SHOW);
    // The caret stands at the start of the body: each token goes in there and the caret follows it.
    Press(*mailDialog, IDC_TOKEN_DATE);
    // "@DATE@" moves the caret from 0 to 6, so "@PRI@" goes in behind it and still before "ab".
    // With a caret left at 0 the two would come out the other way round.
    Press(*mailDialog, IDC_TOKEN_PRI);
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).ToUtf8(), "@DATE@@PRI@ab");

    // Keys go to the focused control. The caret is still behind the tokens, so the line break
    // lands between them and "ab".
    mailDialog->GetDlgItem(IDC_MAIL_BODY)->SetFocus();
    wq::mfc::test::Press(Qt::Key_Return);
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).ToUtf8(), "@DATE@@PRI@\r\nab");
    // In a dialog Enter normally presses the default button, which is why the window is checked
    // too.
    EXPECT_TRUE(mailDialog->IsWindowVisible()); // the dialog did not close
}

TEST_F(MailActionTest, TheBodyTakesNoMoreThan1024CharactersTypedPastedOrFromTokens)
{
    // The line break counts as two characters, so the text is 1018 + 2 = 1020 long and has room
    // for four more. Of the six letters typed below, "abcd" goes in and "ef" does not.
    mail.body = CString(u'x', CDlgAlarmByMail::kBodyLimit - 6) + u"\r\n";
    OpenMailDialog();
    mailDialog->ShowWindow(SW_SHOW);
    auto* body = mailDialog->GetDlgControl<CEdit>(IDC_MAIL_BODY);
    ASSERT_NE(body, nullptr);
    body->SetFocus();
    // Selecting everything first puts the end of the selection at the end of the text, where the
    // caret stays once the next call removes the selection.
    body->SetSel(0, -1);
    body->SetSel(-1, 0); // the caret at the end
    wq::mfc::test::Type("abcdef");
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).GetLength(), CDlgAlarmByMail::kBodyLimit);
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).Right(6).ToUtf8(), "\r\nabcd");

    // pasted over the last two characters: only two go in
    body->SetSel(CDlgAlarmByMail::kBodyLimit - 2, CDlgAlarmByMail::kBodyLimit);
    // Replacing the selected "cd" frees two places, so "01" is taken from the ten digits and the
    // text ends in "ab01".
    QApplication::clipboard()->setText(QStringLiteral("0123456789"));
    wq::mfc::test::Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).Right(4).ToUtf8(), "ab01");

    // The paste left the text at its limit with nothing selected, so there is no place for the
    // token.
    Press(*mailDialog, IDC_TOKEN_DATE); // a token finds no room either
    EXPECT_EQ(Text(*mailDialog, IDC_MAIL_BODY).GetLength(), CDlgAlarmByMail::kBodyLimit);
}

TEST_F(MailActionTest, ThePickerTogglesWholeNamesAndRefusesUnknownGroups)
{
    // Names are separated by semicolons. A missing name is added at the end and one already there
    // is taken out with its separator, so "ann;bob" and "bob;ann" both become plain "bob".
    struct Case {
        const WCHAR* text;
        const WCHAR* name;
        const WCHAR* result;
    };
    // Names are matched whole: a name inside another one is not taken out of it.
    for (const Case& c : {Case{u"", u"ann", u"ann"}, Case{u"ann;bob", u"ann", u"bob"},
                          Case{u"bob;ann", u"ann", u"bob"}, Case{u"joanne", u"ann", u"joanne;ann"},
                          Case{u"joanne;ann;bob", u"ann", u"joanne;bob"}})
        EXPECT_EQ(CDlgAddUserList::Toggled(c.text, c.name), c.result) << CString(c.text).ToUtf8();

    picker = std::make_unique<CDlgAddUserList>(unit, u"", u"", nullptr, controller.get());
    WizardResources resources;
    ASSERT_TRUE(picker->Create(IDD_ADD_USER_LIST, nullptr));
    EXPECT_FALSE(Enabled(*picker, IDOK)); // nothing picked yet
    const int guard = RowNamed(*picker, u"guard");
    const int guards = RowNamed(*picker, u"Guards");
    ASSERT_GE(guard, 0);
    ASSERT_GE(guards, 0);
    // The second column shows the mail address for an account and the description for a group.
    EXPECT_EQ(picker->List().GetItemText(guard, 1), u"guard@example.org");
    EXPECT_EQ(picker->List().GetItemText(guards, 1), u"Night shift");
    // Accounts and groups share one list, but a toggled name goes to the field of its own kind.
    picker->ToggleRow(guard);
    picker->ToggleRow(guards);
    EXPECT_EQ(Text(*picker, IDC_PICKER_USERS), u"guard");
    EXPECT_EQ(Text(*picker, IDC_PICKER_GROUPS), u"Guards");
    EXPECT_TRUE(Enabled(*picker, IDOK));
    picker->ToggleRow(guard);
    picker->ToggleRow(guard); // twice: as it was
    EXPECT_EQ(Text(*picker, IDC_PICKER_USERS), u"guard");

    // Typed in, not toggled, so the field can hold a name that is not in the list. OK has to check
    // it and name the unknown group, not the valid one beside it.
    picker->SetDlgItemText(IDC_PICKER_GROUPS, u"Guards;Nobody");
    boxes.texts.clear();
    Press(*picker, IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Nobody is not valid group."), -1) << boxes.texts[0].ToUtf8();
    EXPECT_TRUE(picker->IsWindowVisible() || picker->GetSafeHwnd() != nullptr);
}

TEST_F(MailActionTest, TheStepsMailButtonPicksReceiversThatReachTheRecorderAsIds)
{
    // A local wizard, outside the fixture's tear-down, so the test destroys its window itself at
    // the end.
    CCreateAlarmRuleWizard wizard(unit->m_vantorGuid, nullptr, nullptr, controller.get());
    {
        WizardResources resources;
        ASSERT_TRUE(wizard.Create(IDD_ALARM_RULE_WIZARD, nullptr));
    }
    wizard.BasicPage().SetDlgItemText(IDC_RULE_NAME, u"Door mail");
    CAlarmRuleCreatorReaction& actions = wizard.ReactionPage();
    // The "..." button of the mail row, found by the grid's fixed id for it.
    CXTPPropertyGridInplaceButton* more = actions.MailRow()->GetInplaceButtons()->Find(XTP_ID_PROPERTYGRID_EXPANDBUTTON);
    ASSERT_NE(more, nullptr);

    // Every dialog still open after the steps below is cancelled, so that a failure ends the test.
    bool picked = false;
    // The notification sent further down does not return while the mail dialog is open. The steps
    // are therefore queued beforehand and run from the event loop of that dialog.
    QTimer::singleShot(0, [&] {
        CDlgAlarmByMail* dialog = actions.OpenMailDialog();
        if (dialog == nullptr)
            return;
        // The same again one level deeper: pressing Add blocks until the picker closes, so the
        // picker's steps have to be queued before it.
        QTimer::singleShot(0, [&] {
            CDlgAddUserList* list = dialog->OpenPicker();
            if (list == nullptr)
                return;
            list->ToggleRow(RowNamed(*list, u"guard"));
            list->ToggleRow(RowNamed(*list, u"Guards"));
            // Set once both names have been toggled. If either dialog could not be found, it stays
            // false and the assertion after the notification ends the test.
            picked = true;
            Press(*list, IDOK);
        });
        Press(*dialog, IDC_MAIL_ADD); // runs the picker until its OK
        dialog->SetDlgItemText(IDC_MAIL_SUBJECT, u"Door");
        dialog->SetDlgItemText(IDC_MAIL_BODY, u"@RULENAME@ at @TIME@");
        Press(*dialog, IDOK);
        // A refused OK leaves the dialog open. Without this cancel the notification below would
        // not return and the test would hang.
        if (dialog->GetSafeHwnd() != nullptr && dialog->IsWindowVisible())
            Press(*dialog, IDCANCEL);
    });
    // Acts as a press on the "..." button. By the time the call returns, both dialogs have been
    // opened, filled in and closed by the queued steps.
    actions.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_INPLACEBUTTONDOWN, reinterpret_cast<LPARAM>(more));
    ASSERT_TRUE(picked);
    // Accepting the dialog ticks the mail row by itself, with no separate edit of the row.
    EXPECT_TRUE(actions.MailRow()->GetBool());
    EXPECT_TRUE(IsHighlighted(actions.MailRow()));
    CString type;
    // The names picked are already held as ids at this point, before anything is sent.
    EXPECT_TRUE(actions.Mail().userReceivers.Lookup(u"2", type) && type == u"A");
    EXPECT_TRUE(actions.Mail().groupReceivers.Lookup(u"3", type) && type == u"G");

    // An account removed on the recorder meanwhile is no receiver any more.
    wq::CEleAccount gone(unit);
    gone.id = u"2";
    wq::KernelNotice notice = wq::MakeNotice(&gone);
    // The notice and the account are locals. That is enough, because SendMessage returns after the
    // page has handled them.
    actions.SendMessage(wq::wm_BK_MSG_USER_REMOVE, 0, reinterpret_cast<LPARAM>(&notice));
    EXPECT_FALSE(actions.Mail().userReceivers.Lookup(u"2", type));
    // Put back so that the rule sent below carries the account as well as the group.
    actions.Mail().userReceivers.SetAt(u"2", u"A");

    ASSERT_TRUE(pelion::alarm::wizard::test::FinishWithAUserKey(wizard));
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().ruleCount() == 1; }));
    const std::string stored = recorder->admin().ruleXml(1);
    EXPECT_EQ(stored.find("@#"), std::string::npos) << stored;
    // Read back from the recorder: the receivers as ids, the placeholders as typed.
    const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
    // The recorder having the rule does not mean that the client has read it back, so that is
    // waited for too.
    ASSERT_TRUE(PumpUntil([&] { return container->FindAlarmRuleById(u"1") != nullptr; }));
    const auto read = pelion::alarm::wizard::test::ActionOf<wq::CEleAlarmRuleMail>(*container->FindAlarmRuleById(u"1"));
    ASSERT_NE(read, nullptr) << stored;
    EXPECT_TRUE(read->userReceivers.Lookup(u"2", type) && type == u"A") << stored;
    EXPECT_TRUE(read->groupReceivers.Lookup(u"3", type) && type == u"G") << stored;
    EXPECT_EQ(read->body, u"@RULENAME@ at @TIME@");
    // The test changed none of the limits, so the rule keeps to the recorder's own.
    EXPECT_EQ(read->defaultContent, u"Y");
    // Finishing may already have closed the window; what is left of it has to go before the
    // fixture is taken down.
    if (wizard.GetSafeHwnd() != nullptr)
        wizard.DestroyWindow();
}

} // namespace
