// The close key's dialogs: changing the key, and the masked confirmation that guards leaving
// the program, both working on the key's digest only.

#include "Pelion/common/dialogs/CDlgChangeValue.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/dialogs/Resource.h"
#include "Pelion/common/tests/DialogTestSupport.h"

#include <gtest/gtest.h>

using pelion::CloseKey;
using pelion::test::RunModal;

namespace {

// The lowest iteration count keeps the key derivations in these tests short. The result of Create
// is dereferenced directly, so pass only a text it accepts.
CloseKey Key(const WCHAR* text) { return *CloseKey::Create(text, CloseKey::kMinIterations); }

// The tests fill this by position, so the order current, new, confirmation must stay as it is.
struct Typed {
    const WCHAR* current;
    const WCHAR* fresh;
    const WCHAR* again;
};

/** Types into the three fields and presses OK; the dialog's result. */
INT_PTR ChangeWith(CDlgChangeValue& dlg, Typed typed, std::function<void()> after = {})
{
    return RunModal(dlg, [&] {
        dlg.Edit(CDlgChangeValue::Current).SetWindowText(typed.current);
        dlg.Edit(CDlgChangeValue::New).SetWindowText(typed.fresh);
        dlg.Edit(CDlgChangeValue::Confirm).SetWindowText(typed.again);
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        // SendMessage returns only after OK has been handled, so the callback sees the fields and
        // hints as a refusal left them, with the dialog still inside RunModal.
        if (after)
            after();
    });
}

CString TextOf(CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

} // namespace

TEST(ChangeValueTest, AcceptsTheRightCurrentKeyAndMatchingNewKeys)
{
    CDlgChangeValue dlg(u"Close Key", Key(u"old-key"));
    EXPECT_EQ(IDOK, ChangeWith(dlg, {u"old-key", u"New-Key1", u"New-Key1"}));
    // The new key is handed back as a CloseKey, so it can be tested against a text but not
    // compared as one.
    EXPECT_TRUE(dlg.GetNewValue().Matches(u"New-Key1"));
    EXPECT_FALSE(dlg.GetNewValue().Matches(u"old-key"));
}

TEST(ChangeValueTest, AWrongCurrentKeyEmptiesEveryFieldAndSaysSoInLowerCase)
{
    CDlgChangeValue dlg(u"Close Key", Key(u"old-key"));
    // The current key is wrong in case only, and the two new entries agree, so nothing but the
    // case-sensitive check of the current key can cause the refusal.
    const INT_PTR result = ChangeWith(dlg, {u"OLD-KEY", u"n1", u"n1"}, [&] {
        EXPECT_EQ(CString(u"Change Close Key"), TextOf(dlg)); // the title keeps the name
        for (auto field : {CDlgChangeValue::Current, CDlgChangeValue::New, CDlgChangeValue::Confirm})
            EXPECT_EQ(CString(), TextOf(dlg.Edit(field)));
        // The name "Close Key" is put into lower case for hints, while the title above shows it as
        // given.
        EXPECT_EQ(CString(u"Invalid close key"), dlg.Hint(CDlgChangeValue::Current));
        EXPECT_TRUE(dlg.ShowsError(CDlgChangeValue::Current));
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_FALSE(dlg.GetNewValue().HasKey());
}

TEST(ChangeValueTest, ConfirmationsDifferingInCaseOrInEmptinessAreRefused)
{
    // The second pair shows that an empty new key counts as a mismatch when the confirmation is
    // filled; it means "no key" only when both are empty.
    for (Typed typed : {Typed{u"old-key", u"Secret", u"secret"}, Typed{u"old-key", u"", u"secret"}}) {
        CDlgChangeValue dlg(u"Close Key", Key(u"old-key"));
        const INT_PTR result = ChangeWith(dlg, typed, [&] {
            // The current key was right, so it stays in its field and only the new key has to be
            // typed again.
            EXPECT_EQ(CString(u"old-key"), TextOf(dlg.Edit(CDlgChangeValue::Current)));
            EXPECT_EQ(CString(), TextOf(dlg.Edit(CDlgChangeValue::New)));
            EXPECT_EQ(CString(u"New close key is inconsistent"), dlg.Hint(CDlgChangeValue::New));
            EXPECT_TRUE(dlg.ShowsError(CDlgChangeValue::New));
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_FALSE(dlg.GetNewValue().HasKey());
    }
}

TEST(ChangeValueTest, AnEmptyNewKeyIsHandedBackAsNoKeyOnlyWithTheRightCurrentKey)
{
    CDlgChangeValue dlg(u"Close Key", Key(u"old-key"));
    EXPECT_EQ(IDOK, ChangeWith(dlg, {u"old-key", u"", u""}));
    // A refused change also leaves HasKey false, so a caller must look for IDOK before taking this
    // as a wish to remove the key.
    EXPECT_FALSE(dlg.GetNewValue().HasKey());

    // Both new fields are empty again, but a wrong current key still blocks the removal.
    CDlgChangeValue wrong(u"Close Key", Key(u"old-key"));
    EXPECT_EQ(IDCANCEL, ChangeWith(wrong, {u"other", u"", u""}));
}

TEST(ChangeValueTest, WithNoKeyYetTheCurrentFieldIsReadOnly)
{
    CDlgChangeValue dlg(u"Close Key", CloseKey());
    const INT_PTR result = RunModal(dlg, [&] {
        EXPECT_TRUE(dlg.Edit(CDlgChangeValue::Current).GetStyle() & ES_READONLY);
        EXPECT_EQ(CString(u"Enter new close key"), dlg.Hint(CDlgChangeValue::New));
        // The current field is left alone: with no key set there is nothing to check it against,
        // and OK goes through.
        dlg.Edit(CDlgChangeValue::New).SetWindowText(u"first");
        dlg.Edit(CDlgChangeValue::Confirm).SetWindowText(u"first");
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_TRUE(dlg.GetNewValue().Matches(u"first"));
}

TEST(ConfirmStringTest, OkWaitsForTextAndAcceptsOnlyTheKey)
{
    CWqdComfirmStringDialog dlg(nullptr, Key(u"Exit-1"));
    dlg.m_strMainInstruction = u"Enter the close key";
    const INT_PTR result = RunModal(dlg, [&] {
        CWnd* ok = dlg.GetDlgItem(IDOK);
        // A failed ASSERT in a lambda leaves the lambda only, so the lines after RunModal would
        // still run.
        ASSERT_NE(nullptr, ok);
        EXPECT_FALSE(ok->IsWindowEnabled());
        EXPECT_TRUE(dlg.m_edit.GetStyle() & ES_PASSWORD);
        // Wrong in case only: any text enables the button, and the key itself is not checked until
        // OK.
        dlg.m_edit.SetWindowText(u"exit-1");
        EXPECT_TRUE(ok->IsWindowEnabled());
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(CString(), TextOf(dlg.m_edit)); // wrong: emptied, still open
        EXPECT_FALSE(ok->IsWindowEnabled());
        dlg.m_edit.SetWindowText(u"Exit-1");
        // The command is sent straight to the dialog and does not pass through the button, which
        // is why its enabled state is checked separately.
        dlg.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(CString(u"Exit-1"), dlg.GetInputText());
}

TEST(OneEditTest, LayoutFollowsIconLinesAndTexts)
{
    CWqdOneEditDialog plain;
    plain.m_strMainInstruction = u"Acknowledge";
    plain.m_editLines = 5;
    CWqdOneEditDialog wide;
    wide.m_strOkText = u"Acknowledge all alarms now";
    wide.m_icon = CWqdOneEditDialog::kInformationIcon;
    // These outlive the first dialog because the second one is measured against them, so the plain
    // dialog has to run first.
    CRect plainFrame;
    int standardWidth = 0;
    RunModal(plain, [&] {
        plainFrame = plain.EditFrame();
        EXPECT_EQ(86, plainFrame.Height()); // 16 * 5 + 6
        CRect ok;
        plain.Button(IDOK)->GetWindowRect(&ok);
        standardWidth = ok.Width();
        CString title;
        plain.GetWindowText(title);
        EXPECT_FALSE(title.IsEmpty()); // the program's file name
    });
    RunModal(wide, [&] {
        CRect ok, cancel;
        wide.Button(IDOK)->GetWindowRect(&ok);
        wide.Button(IDCANCEL)->GetWindowRect(&cancel);
        // A long text widens its own button only; Cancel keeps the width measured in the plain
        // dialog.
        EXPECT_GT(ok.Width(), standardWidth);
        EXPECT_EQ(standardWidth, cancel.Width());
        // Equality is allowed so that the check also holds where no icon could be loaded.
        EXPECT_GE(wide.EditFrame().left, plainFrame.left); // icon space when the icon loads
    });
}
