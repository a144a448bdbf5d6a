// The overview page: it shows the program's overview file, its two buttons end it with OK and
// Cancel, and its check box turns the link between grey text and a link to the set address.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/tests/CatalogueTestSupport.h"
#include "Pelion/settings/pages/CPageChannelInfo.h"
#include "platform/webview/tests/WebTestSupport.h"
#include "testing/support/ProgramInstallEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using wq::webview::ScriptValue;
using wq::webview::test::WaitFor;

// Counts how often the page is ended, then lets the base class act, so the real hiding can be
// checked as well.
class OverviewPage : public CPageChannelInfo {
public:
    void OnOK() override
    {
        ++oks;
        CPageChannelInfo::OnOK();
    }
    void OnCancel() override
    {
        ++cancels;
        CPageChannelInfo::OnCancel();
    }
    int oks = 0;
    int cancels = 0;
};

// Each test starts with a visible page whose document has finished loading. The page window is a
// child of the frame.
class ChannelInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wq::webview::test::kBrowserFlags);
        // The program's file, where the test's install tree keeps its resources.
        const std::filesystem::path html = wq::test::ProgramInstallEnvironment::Root() / "resource/html";
        // The file has to be in place before CreatePage, which loads it. Every test copies it
        // again, hence the overwrite option.
        std::filesystem::create_directories(html);
        std::filesystem::copy_file(WQ_OVERVIEW_HTML, html / "Overview.html", std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 500), nullptr, 0));
        // Set before the page is created so that the load result cannot be missed.
        page.Browser().SetLoadHandler([this](bool ok) { loaded = ok ? 1 : -1; });
        ASSERT_TRUE(page.CreatePage(&frame));
        page.ShowWindow(SW_SHOW);
        // Waits for either outcome, so a failed load (-1) ends the wait at once and is reported by
        // the next assertion.
        ASSERT_TRUE(WaitFor([&] { return loaded != 0; }));
        ASSERT_EQ(loaded, 1) << "the overview file loads: " << std::filesystem::path(CPageChannelInfo::OverviewFile());
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at an assertion, so the page may have no window
        // yet. The child goes before its parent.
        if (page.GetSafeHwnd() != nullptr)
            page.DestroyWindow();
        frame.DestroyWindow();
    }

    /** What the script gives back, as text. */
    std::u16string Ask(const std::u16string& script)
    {
        bool answered = false;
        std::u16string text;
        // The answer arrives through the callback, so the wait below is what makes the text
        // available. If it times out, the test is marked failed and the text stays empty.
        page.Browser().RunScript(script, [&](const ScriptValue& v) {
            text = v.Text();
            answered = true;
        });
        EXPECT_TRUE(WaitFor([&] { return answered; }));
        return text;
    }
    // Does not wait for the click to take effect; callers follow it with WaitFor or a round trip
    // through Ask.
    void Click(const std::u16string& id) { page.Browser().RunScript(u"document.getElementById('" + id + u"').click()"); }

    CWnd frame;
    OverviewPage page;
    // 0 while loading, 1 after success, -1 after failure.
    int loaded = 0;
};

TEST_F(ChannelInfoPageTest, ShowsTheOverviewFileOfTheProgramFolder)
{
    const std::filesystem::path file(std::u16string(CPageChannelInfo::OverviewFile()));
    EXPECT_EQ(file.filename(), "Overview.html");
    EXPECT_EQ(file.parent_path().filename(), "html");
    // Three steps up from the file, past html and resource, is the install root. Comparing by file
    // identity accepts a differently spelled path to the same folder.
    EXPECT_TRUE(std::filesystem::equivalent(file.parent_path().parent_path().parent_path(),
                                            wq::test::ProgramInstallEnvironment::Root()))
        << file;
    EXPECT_EQ(Ask(u"location.pathname.endsWith('/resource/html/Overview.html')"), u"true");
    EXPECT_EQ(Ask(u"['ButtonOK','ButtonCancel','CheckLink','LinkCP'].every(function (id) {"
                  u" return document.getElementById(id) !== null; })"),
              u"true");
    EXPECT_EQ(Ask(u"document.querySelectorAll('[src],link[href]').length"), u"0") << "nothing from outside";
}

TEST_F(ChannelInfoPageTest, TheButtonsEndThePageWithOkAndCancel)
{
    struct Case {
        const char16_t* button;
        int oks, cancels;
    };
    // The counts are cumulative because both clicks go to the same page: after Cancel 0 and 1,
    // after OK 1 and 1.
    for (const Case c : {Case{u"ButtonCancel", 0, 1}, Case{u"ButtonOK", 1, 1}}) {
        // The previous round hid the page, so it must be shown again for the visibility check to
        // mean anything.
        page.ShowWindow(SW_SHOW);
        Click(c.button);
        ASSERT_TRUE(WaitFor([&] { return page.oks == c.oks && page.cancels == c.cancels; })) << std::string(c.button, c.button + 6);
        EXPECT_FALSE(page.IsWindowVisible()) << "the page ends (it is hidden as a modeless dialog)";
    }
    Click(u"LinkCP");
    // A round trip to the script gives a wrongly handled click the chance to arrive before the
    // counts are read.
    Ask(u"0");
    EXPECT_EQ(page.oks + page.cancels, 2) << "other elements end nothing";
}

TEST_F(ChannelInfoPageTest, CheckLinkTurnsTheLinkOnAndOff)
{
    // Yields tag, href, color, text and number of matching elements, joined by "|"; absent
    // attributes become empty. The final 1 shows that switching replaces the element instead of
    // adding a second one.
    const std::u16string link = u"(function () { var e = document.getElementById('LinkCP');"
                                u" return [e.tagName, e.getAttribute('href') || '', e.getAttribute('color') || '',"
                                u" e.textContent, document.querySelectorAll('#LinkCP').length].join('|'); })()";
    // No address is set by default: the link stays grey text.
    EXPECT_EQ(page.LinkAddress(), u"");
    Click(u"CheckLink");
    Ask(u"0");
    EXPECT_FALSE(page.IsLinkShown());
    EXPECT_EQ(Ask(link), u"FONT||#COCOCO|here|1");

    // An address that would break out of the attribute if it were not escaped.
    page.SetLinkAddress(u"https://example.test/a'b\"c");
    // Setting an address alone leaves the document unchanged; the next click on the box brings the
    // link.
    EXPECT_EQ(Ask(link), u"FONT||#COCOCO|here|1");
    Click(u"CheckLink");
    // Both the page's own state and the document are awaited, as the script's change may show
    // later than the flag.
    ASSERT_TRUE(WaitFor([&] { return page.IsLinkShown() && Ask(link).starts_with(u"A|"); }));
    EXPECT_EQ(Ask(link), u"A|https://example.test/a'b\"c||here|1");
    EXPECT_EQ(Ask(u"document.getElementById('LinkCP').getAttribute('target')"), u"_blank");
    Click(u"CheckLink");
    ASSERT_TRUE(WaitFor([&] { return !page.IsLinkShown() && Ask(link).starts_with(u"FONT|"); }));
    EXPECT_EQ(Ask(link), u"FONT||#COCOCO|here|1");
}

TEST(ChannelInfoPageSettingTest, ThePageTakesTheLinkAddressFromTheWorkstationsSetting)
{
    EXPECT_EQ(CPageChannelInfo().LinkAddress(), u"") << "empty unless set";
    // The setting is shared by all pages, and each check builds a new page, which picks up the
    // current value.
    ASSERT_TRUE(CPageChannelInfo::SetConfiguredLinkAddress(u"https://support.example.test/"));
    EXPECT_EQ(CPageChannelInfo().LinkAddress(), u"https://support.example.test/");
    // Put back to empty, since other tests here expect a page to start without an address.
    ASSERT_TRUE(CPageChannelInfo::SetConfiguredLinkAddress(u""));
    EXPECT_EQ(CPageChannelInfo::ConfiguredLinkAddress(), u"");
}

TEST(ChannelInfoPageCatalogueTest, NothingToShowGivesTheOverviewAsTheOnlyTab)
{
    using namespace pelion::settings::test;
    // Declared first because the kernel and the table keep references to it; the catalogue comes
    // last and is therefore destroyed before everything it uses.
    Log log;
    RecordingKernel kernel{log};
    TestCatalogue rows{log};
    TabHost host;
    CSettingPageCatalog catalogue(kernel, rows.table);
    catalogue.CreateSharedPages(&host.Tabs(), true);
    catalogue.ShowChannelInformationPage();
    EXPECT_EQ(host.Captions(), (std::vector<std::string>{"Information"}));
    // TestCatalogue leaves this slot alone, so the program's real page is created here, not a
    // recording one.
    auto* overview = dynamic_cast<CPageChannelInfo*>(catalogue.Page(u"CPageChannelInfo"));
    ASSERT_NE(overview, nullptr);
    EXPECT_NE(overview->GetSafeHwnd(), nullptr);
    EXPECT_TRUE(catalogue.ValidatePages());
    EXPECT_FALSE(catalogue.IsAnyPageModified());
}

} // namespace
