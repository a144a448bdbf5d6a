// The recorder's SMTP settings dialog against the simulated recorder: the stored password is
// never shown back, OK sends the settings (the kept password unless a new one is typed), and the
// checks name the field at fault.

#include "Pelion/alarm/wizard/CDlgSMTPSetting.h"
#include "Pelion/alarm/wizard/Resource.h"
#include "Pelion/alarm/wizard/WizardResources.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "platform/mfc/Controls.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm::wizard;
using namespace pelion::alarm::wizard::res;
using pelion::settings::test::PumpUntil;

// Each test calls Open, which logs on, plants known SMTP values in the recorder's element and
// builds the dialog on that same element. The test then fills in controls by id and sends button
// commands through Press. Results are read in three places: the message texts gathered in boxes,
// the element, which OK updates before Press returns, and the simulated recorder, which is polled
// with PumpUntil because the settings reach it later.
class SmtpSettingTest : public pelion::settings::test::KernelFixture {
protected:
    void Open()
    {
        wq::CVantorUnit& unit = LogOn();
        element = wq::TarselBackground::RecorderOf(unit);
        ASSERT_NE(element, nullptr);
        // Set before the dialog is built, so that its controls start from these values. They go
        // into the local element only; nothing here sends them to the recorder.
        element->passwd = u"kept-Secret1";
        element->with_auth = u"enable";
        element->authtype = u"Starttls"; // not one the list offers
        dialog = std::make_unique<CDlgSMTPSetting>(*element, nullptr, controller.get());
        WizardResources resources;
        ASSERT_TRUE(dialog->Create(IDD_SMTP_SETTING, nullptr));
    }
    void TearDown() override
    {
        // The window goes first, then the dialog object, and the base fixture last, because the
        // dialog was built on the element and the controller.
        if (dialog && dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        dialog.reset();
        KernelFixture::TearDown();
    }
    CString Text(int id)
    {
        CString text;
        dialog->GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    // SendMessage returns only after the handler has run, so a test can check boxes and the
    // element on the next line.
    void Press(int id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    wq::CEleVantor* element = nullptr;
    std::unique_ptr<CDlgSMTPSetting> dialog;
};

TEST_F(SmtpSettingTest, TheStoredPasswordIsNeverShownAndStaysUnlessANewOneIsTyped)
{
    Open();
    EXPECT_EQ(Text(IDC_SMTP_PASSWORD).Find(u"kept-Secret1"), -1);
    EXPECT_FALSE(Text(IDC_SMTP_PASSWORD).IsEmpty()); // a stand-in says that one is kept
    // The planted "Starttls" matches no entry, so the list shows None.
    EXPECT_EQ(Text(IDC_SMTP_ENCRYPTION), u"None");

    dialog->SetDlgItemText(IDC_SMTP_SENDER, u"nvr@example.org");
    dialog->SetDlgItemText(IDC_SMTP_SERVER, u"smtp.example.org");
    dialog->SetDlgItemText(IDC_SMTP_ACCOUNT, u"nvr");
    dialog->SetDlgItemText(IDC_SMTP_PORT, u"587");
    Press(IDOK);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(element->passwd, u"kept-Secret1");
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "server") == "smtp.example.org"; }));
    EXPECT_EQ(recorder->admin().setting("wq:sender", "passwd"), "kept-Secret1");
}

TEST_F(SmtpSettingTest, ANewPasswordIsSentAndAnEmptyOneIsRefusedWithAuthentication)
{
    Open();
    dialog->SetDlgItemText(IDC_SMTP_SENDER, u"nvr@example.org");
    dialog->SetDlgItemText(IDC_SMTP_SERVER, u"smtp.example.org");
    dialog->SetDlgItemText(IDC_SMTP_ACCOUNT, u"nvr");
    dialog->SetDlgItemText(IDC_SMTP_PORT, u"587");
    dialog->SetDlgItemText(IDC_SMTP_PASSWORD, u"");
    Press(IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Password is illegal!"), -1) << boxes.texts[0].ToUtf8();
    EXPECT_EQ(element->passwd, u"kept-Secret1");

    dialog->SetDlgItemText(IDC_SMTP_PASSWORD, u"n3w-Secret");
    Press(IDOK);
    EXPECT_EQ(element->passwd, u"n3w-Secret");
    ASSERT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "passwd") == "n3w-Secret"; }));
}

TEST_F(SmtpSettingTest, WithoutAuthenticationOnlySenderAndServerAreChecked)
{
    Open();
    dialog->CheckDlgButton(IDC_SMTP_AUTH, 0);
    // CheckDlgButton changes the mark without notifying the dialog; this command makes it react
    // and disable the password field.
    Press(IDC_SMTP_AUTH);
    EXPECT_FALSE(dialog->GetDlgItem(IDC_SMTP_PASSWORD)->IsWindowEnabled());
    // One sender lacks the @, the other has nothing after it; the server is valid, so the sender
    // alone keeps the test button disabled.
    for (const WCHAR* sender : {u"nvr", u"nvr@"}) {
        dialog->SetDlgItemText(IDC_SMTP_SENDER, sender);
        dialog->SetDlgItemText(IDC_SMTP_SERVER, u"smtp.example.org");
        dialog->UpdateTestButton();
        EXPECT_FALSE(dialog->GetDlgItem(IDC_SMTP_TEST)->IsWindowEnabled()) << CString(sender).ToUtf8();
    }
    dialog->SetDlgItemText(IDC_SMTP_SENDER, u"nvr@example.org");
    dialog->SetDlgItemText(IDC_SMTP_SERVER, u"");
    dialog->UpdateTestButton();
    EXPECT_FALSE(dialog->GetDlgItem(IDC_SMTP_TEST)->IsWindowEnabled());
    Press(IDOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"SMTP Server is illegal!"), -1) << boxes.texts[0].ToUtf8();

    dialog->SetDlgItemText(IDC_SMTP_SERVER, u"smtp.example.org");
    dialog->SetDlgItemText(IDC_SMTP_ACCOUNT, u"");
    dialog->SetDlgItemText(IDC_SMTP_PORT, u"");
    dialog->UpdateTestButton();
    EXPECT_TRUE(dialog->GetDlgItem(IDC_SMTP_TEST)->IsWindowEnabled());
    Press(IDOK);
    // The list was not cleared, so the one text is still the earlier server message and this OK
    // added none.
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(element->with_auth, u"disable");
}

} // namespace
