// The page kit's cycle on a real page in the page container dialog, against the recorder
// simulator: a refused value keeps the dialog open with nothing stored, Apply stores and sends and
// then is disabled again, Cancel after Apply keeps what Apply stored; and the mail page's own
// rules.

#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/pages/CPageVantorMailSetting.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/tests/KernelFixture.h"
#include "TarselKernel/elements/CEleVantor.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
using wq::CEleVantor;
using wq::CElementBase;

// Open logs on, shows the settings dialog for the recorder's element and runs the test's steps
// while it is modal. The dialog is gone when Open returns; element and result stay for the checks
// that follow.
class MailPageTest : public KernelFixture {
protected:
    void Open(const std::function<void(CProPageContainerDialog&, CPageVantorMailSetting&)>& act)
    {
        wq::CVantorUnit& unit = LogOn();
        element = wq::TarselBackground::RecorderOf(unit);
        ASSERT_NE(element, nullptr);
        CProPageContainerDialog dialog(element, nullptr, nullptr, controller.get());
        result = RunModal(dialog, [&] {
            // The page is looked up by its class name, and the unchecked cast relies on that name
            // and the type agreeing.
            act(dialog, static_cast<CPageVantorMailSetting&>(*dialog.Catalogue().Page(u"CPageVantorMailSetting")));
        });
    }
    static void Type(CPageVantorMailSetting& page, int id, const char16_t* text) { page.SetDlgItemText(id, text); }
    static bool Enabled(CWnd& wnd, int id) { return wnd.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

    CEleVantor* element = nullptr;
    INT_PTR result = 0;
};

TEST_F(MailPageTest, ARefusedValueStoresNothingApplyStoresAndSendsAndCancelKeepsIt)
{
    Open([&](CProPageContainerDialog& dialog, CPageVantorMailSetting& page) {
        EXPECT_EQ(page.GetControlText(IDC_MAIL_SERVER), u"smtp.example.invalid");
        // The buttons are brought up to date by hand, so the check need not wait for the dialog's
        // own tick.
        dialog.UpdateButtons();
        EXPECT_FALSE(Enabled(dialog, IDC_APPLY)) << "nothing changed yet";

        Type(page, IDC_MAIL_SERVER, u"mail.example.invalid");
        Type(page, IDC_MAIL_SENDER, u"nvr@example.org"); //< the recorder's own ends in a long top domain
        // One above the largest accepted number. Server and sender are legal by now, so this field
        // alone causes the refusal.
        Type(page, IDC_MAIL_PER_DAY, u"101");
        dialog.UpdateButtons();
        EXPECT_TRUE(Enabled(dialog, IDC_APPLY));
        EXPECT_FALSE(Enabled(dialog, IDC_COPY_TO)) << "unsaved changes are applied first";
        EXPECT_FALSE(dialog.Apply());
        // Exactly one recorded box also means that logging on and opening the dialog raised none.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Send times per day is illegal!"), -1) << boxes.texts[0].ToUtf8();
        EXPECT_EQ(boxes.styles[0], 16u);

        // Zero is legal for this field, unlike for the interval, and must reach the recorder as
        // the text "0".
        Type(page, IDC_MAIL_PER_DAY, u"0");
        EXPECT_TRUE(dialog.Apply());
        // Apply returns before the recorder has necessarily taken the values, so the test pumps
        // until they show up. The two settings lie in different sections and are awaited
        // separately.
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:sender", "server") == "mail.example.invalid"; }));
        EXPECT_TRUE(PumpUntil([&] { return recorder->admin().setting("wq:protect", "max_num") == "0"; }));
        dialog.UpdateButtons();
        EXPECT_FALSE(Enabled(dialog, IDC_APPLY)) << "the next tick disables Apply again";
        EXPECT_FALSE(page.IsModified());
    });
    // The steps never close the dialog themselves; it ends as cancelled, after the successful
    // Apply.
    EXPECT_EQ(result, IDCANCEL);
    // Lets the controller finish its queries, so that the element checked below holds the
    // recorder's answer.
    Settle();
    EXPECT_EQ(recorder->admin().setting("wq:sender", "server"), "mail.example.invalid");
    EXPECT_EQ(recorder->admin().setting("wq:sender", "mail_addr"), "nvr@example.org");
    EXPECT_EQ(element->server, u"mail.example.invalid") << "read back from the recorder";
}

TEST_F(MailPageTest, TheMailRulesOfThePage)
{
    Open([&](CProPageContainerDialog& dialog, CPageVantorMailSetting& page) {
        // A legal sender comes first, so that each Validate below depends on the field being
        // tried.
        Type(page, IDC_MAIL_SENDER, u"nvr@example.org");
        // Authentication off: account, password and port are not needed.
        page.CheckDlgButton(IDC_MAIL_AUTH, BST_UNCHECKED);
        // CheckDlgButton sets the mark without sending a click notification. The command is sent
        // by hand so that the page enables or disables the dependent fields.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIL_AUTH, BN_CLICKED), 0);
        Type(page, IDC_MAIL_ACCOUNT, u"");
        Type(page, IDC_MAIL_PORT, u"");
        EXPECT_FALSE(Enabled(page, IDC_MAIL_ACCOUNT));
        EXPECT_TRUE(page.Validate());
        // Both edges are tried from both sides: 0 and 101 are refused, 1 and 100 pass, so the
        // legal interval is 1 to 100.
        for (const auto& [interval, good] : std::vector<std::pair<const char16_t*, bool>>{
                 {u"0", false}, {u"1", true}, {u"100", true}, {u"101", false}}) {
            Type(page, IDC_MAIL_INTERVAL, interval);
            EXPECT_EQ(page.Validate(), good) << CString(interval).ToUtf8();
        }
        // The loop ends on the illegal 101; a legal interval is put back so that it cannot cause
        // the next refusal.
        Type(page, IDC_MAIL_INTERVAL, u"3");

        // With authentication the port must be digits.
        page.CheckDlgButton(IDC_MAIL_AUTH, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MAIL_AUTH, BN_CLICKED), 0);
        EXPECT_TRUE(Enabled(page, IDC_MAIL_ACCOUNT));
        Type(page, IDC_MAIL_ACCOUNT, u"relay");
        Type(page, IDC_MAIL_PASSWORD, u"pw");
        // Starts with digits on purpose: a conversion that stops at the first other character
        // would read 25 and let it pass.
        Type(page, IDC_MAIL_PORT, u"25x");
        // The refused intervals have left their messages here; without clearing, the first text
        // would be one of those.
        boxes.texts.clear();
        EXPECT_FALSE(page.Validate());
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_NE(boxes.texts[0].Find(u"Outgoing server(SMTP) is illegal!"), -1) << boxes.texts[0].ToUtf8();

        // The Test button follows a legal sender address and a server.
        Type(page, IDC_MAIL_SENDER, u"not an address");
        page.UpdateTestButton();
        EXPECT_FALSE(Enabled(page, IDC_MAIL_TEST));
        Type(page, IDC_MAIL_SENDER, u"nvr@example.org");
        page.UpdateTestButton();
        EXPECT_TRUE(Enabled(page, IDC_MAIL_TEST));

        // An encryption the page does not know selects the first item.
        std::unique_ptr<CEleVantor> shown = CElementBase::CloneAs(*element);
        shown->authtype = u"STARTTLS";
        page.ShowRecorder(shown.get());
        EXPECT_EQ(page.GetControlText(IDC_MAIL_ENCRYPTION), u"None");
        EXPECT_FALSE(page.IsModified()) << "a load clears the flag";

        // A page without permission keeps everything disabled.
        page.EnableControls(FALSE);
        // Runs after the disabling to show that a later update does not bring the Test button
        // back.
        page.UpdateTestButton();
        for (const int id : {IDC_MAIL_TEST, IDC_MAIL_SENDER, IDC_MAIL_SERVER, IDC_MAIL_AUTH, IDC_MAIL_ACCOUNT,
                             IDC_MAIL_INTERVAL, IDC_MAIL_PER_DAY})
            EXPECT_FALSE(Enabled(page, id)) << id;
        // The copy dies at the end of these steps while the dialog is still open, so the page is
        // given the controller's element again.
        page.ShowRecorder(element);
        (void)dialog;
    });
}

} // namespace
} // namespace pelion::settings::test
