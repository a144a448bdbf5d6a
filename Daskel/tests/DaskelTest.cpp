// The pipeline's headers come before the window layer's, whose toolkit macros they would meet.
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Daskel/CDaskelApp.h"
#include "Daskel/CDaskelCommandLine.h"
#include "Daskel/CDaskelDlg.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/model/PatternText.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/tests/VmsStore.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "pictures/Pictures.h"
#include "xutil/xml_routine.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/win/MessagePump.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

TEST(DaskelCommandLine, WordsAreComparedWholeWithoutCase)
{
    struct Case {
        std::vector<const char16_t*> words;
        bool popup, debug, noDecode, noRender;
    } cases[] = {
        {{}, false, false, false, false},
        {{u"alarmpopup"}, true, false, false, false},
        {{u"ND", u"NR"}, false, false, true, true},
        {{u"nodecode", u"NoRender", u"Debug"}, false, true, true, true},
        {{u"alarm", u"popup", u"ndx", u"norenderer"}, false, false, false, false},
    };
    for (const Case& c : cases) {
        CDaskelCommandLine line;
        for (const char16_t* w : c.words)
            line.ParseParam(w, TRUE, FALSE);
        EXPECT_EQ(line.m_bAlarmPopup, c.popup);
        EXPECT_EQ(line.m_bDebug, c.debug);
        EXPECT_EQ(line.m_bNoDecode, c.noDecode);
        EXPECT_EQ(line.m_bNoRender, c.noRender);
    }
    EXPECT_EQ(CDaskelApp::LoggerConfigOf("Unknown"), "");
    EXPECT_NE(CDaskelApp::LoggerConfigOf("Marden"), "");
}

TEST(DaskelCommandLine, TheRecorderWordNamesAnAddressAndAPortOrNothing)
{
    struct Case {
        const char16_t* word;
        const char16_t* address; //< empty: no recorder named
        int32_t port;
    } cases[] = {
        {u"recorder:127.0.0.77:40123", u"127.0.0.77", 40123},
        {u"Recorder:nvr-1.local:32702", u"nvr-1.local", 32702},
        {u"recorder:127.0.0.1", u"", 0},        // no port
        {u"recorder::32702", u"", 0},           // no address
        {u"recorder:127.0.0.1:0", u"", 0},      // no port 0
        {u"recorder:127.0.0.1:65536", u"", 0},  // beyond the ports
        {u"recorder:127.0.0.1:12a", u"", 0},
        {u"recorder:a b:1", u"", 0},            // no blank in an address
        {u"recorder:x'y:1", u"", 0},
        {u"recorder:127.0.0.1:1234567", u"", 0},
    };
    for (const Case& c : cases) {
        CDaskelCommandLine line;
        line.ParseParam(c.word, TRUE, FALSE);
        EXPECT_EQ(line.m_recorderAddress, c.address) << wq::pattern::ToUtf8(c.word);
        EXPECT_EQ(line.m_recorderPort, c.port) << wq::pattern::ToUtf8(c.word);
    }
}

TEST(DaskelCaption, SaysWhyThePopUpShowedNoLiveVideo)
{
    EXPECT_EQ(CDaskelDlg::Caption(true, true, u"127.0.0.1", 32702), u"Daskel");
    EXPECT_EQ(CDaskelDlg::Caption(false, true, u"127.0.0.1", 32702),
              u"Daskel - no live video from 127.0.0.1:32702: the recorder does not answer there or refuses the account");
    EXPECT_NE(CDaskelDlg::Caption(false, false, u"10.0.0.5", 1).find(u"10.0.0.5:1: no account is stored"),
              std::u16string::npos);
}

/** The dialog on a settings database and a program folder of its own. */
class DaskelDialogTest : public wq::testing::VmsStore {
protected:
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    void SetUp() override
    {
        VmsStore::SetUp();
        wq::CMsgVmsUserAccount account;
        account.user_name = "tester";
        account.user_id = 1;
        ASSERT_EQ(m_handler->addUserAccount(account), 1);
        wq::CAuthManager::GetInstance().SetCurrentAccount(u"tester", u"", u"127.0.0.1", u"1");
        std::filesystem::create_directories(m_dir / "bin");
        // the pattern tool bar's pictures, as an install has them
        ASSERT_TRUE(wq::pictures::WritePictures(m_dir / "resource/images"));
        wq::TarselCommonUtility::SetExeFolderForTesting(wq::pattern::FromUtf8((m_dir / "bin").string()) + u"/");
    }
    void TearDown() override
    {
        dialog.reset();
        wq::TarselCommonUtility::SetExeFolderForTesting(u"");
        VmsStore::TearDown();
    }
    void Open(const CDaskelCommandLine* line)
    {
        dialog = std::make_unique<CDaskelDlg>(nullptr, line,
                                              std::shared_ptr<wq::VmsConfigHandler>(m_handler.get(), [](wq::VmsConfigHandler*) {}));
        ASSERT_TRUE(dialog->Create(CDaskelDlg::IDD, nullptr));
        dialog->ShowWindow(SW_SHOW);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        // The pattern's start reads on the settings writer and applies what it read by message.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (dialog->Pattern().IsStarting() && std::chrono::steady_clock::now() < end)
            QCoreApplication::processEvents();
        ASSERT_FALSE(dialog->Pattern().IsStarting());
    }
    std::unique_ptr<CDaskelDlg> dialog;
};

TEST_F(DaskelDialogTest, ThePatternFillsTheWindowUnderItsControlBar)
{
    Open(nullptr);
    EXPECT_FALSE(dialog->AlarmPopupOn());
    CRect window;
    dialog->GetWindowRect(&window);
    // 1280 x 1024 (the window layer may add its sizing frame around).
    EXPECT_NEAR(window.Width(), 1280, 8);
    EXPECT_NEAR(window.Height(), 1024, 8);
    CRect client, bar, pattern;
    dialog->GetClientRect(&client);
    dialog->ControlBar().GetWindowRect(&bar);
    dialog->Pattern().GetWindowRect(&pattern);
    dialog->ScreenToClient(&bar);
    dialog->ScreenToClient(&pattern);
    EXPECT_EQ(bar, CRect(20, 10, client.Width(), 90));
    EXPECT_EQ(pattern, CRect(0, CDaskelDlg::kPatternTop, client.Width(), client.Height()));
    EXPECT_TRUE(dialog->Pattern().IsStateTracked());
    EXPECT_EQ(dialog->Pattern().Display().layout, u"MEGAPIXEL-2");
    // The program's icon, big and small, in the window's frame.
    EXPECT_NE(dialog->GetIcon(TRUE), nullptr);
    EXPECT_EQ(dialog->GetIcon(FALSE), dialog->GetIcon(TRUE));
    EXPECT_FALSE(wq::mfc::WidgetOf(*dialog)->windowIcon().isNull());
    const QImage shot = wq::mfc::GrabWindow(dialog->m_hWnd);
    EXPECT_EQ(shot.pixelColor(5, 50), QColor(97, 122, 150)); // the ground beside the bar
    // The render engine the viewers draw through has started.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(wq::RenderEngine::instance() && wq::RenderEngine::instance()->isActive()) &&
           std::chrono::steady_clock::now() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(wq::RenderEngine::instance(), nullptr);
    EXPECT_TRUE(wq::RenderEngine::instance()->isActive());
}

TEST_F(DaskelDialogTest, TheSimulatedAlarmShowsFiveLiveViewersOfTheLocalRecorder)
{
    CDaskelCommandLine line;
    line.ParseParam(u"alarmpopup", TRUE, TRUE);
    Open(&line);
    ASSERT_TRUE(dialog->AlarmPopupOn());
    dialog->SendMessage(WM_TIMER, CDaskelDlg::kAlarmTimer);
    CPatternWnd& pattern = dialog->Pattern();
    ASSERT_TRUE(pattern.IsAlarmPopupShown());
    EXPECT_EQ(pattern.Display().layout, u"MEGAPIXEL-2");
    // Long enough to be seen (the alarm's text names no duration, which would close it at once),
    // and gone before the next alarm.
    EXPECT_GE(pattern.Display().duration, 1000);
    EXPECT_LT(pattern.Display().duration, int32_t(CDaskelDlg::kAlarmPeriod));
    wq::win::PumpMessages();
    EXPECT_TRUE(pattern.IsAlarmPopupShown());
    size_t streams = 0;
    for (const ViewerInfo& viewer : pattern.Display().viewers)
        if (viewer.GetViewerType() == ViewerInfo::kTypeStream) {
            ++streams;
            EXPECT_EQ(viewer.Connection().address, u"127.0.0.1");
            EXPECT_EQ(viewer.Connection().port, 32702);
        }
    EXPECT_EQ(streams, 5u);
    dialog->SendMessage(WM_TIMER, CDaskelDlg::kAlarmTimer); // refused while one shows
    EXPECT_TRUE(pattern.IsAlarmPopupShown());
    pattern.CloseAlarmPopup();
    // Closed without a picture (no recorder here): the caption says so.
    dialog->SendMessage(WM_TIMER, CDaskelDlg::kWatchTimer);
    CString caption;
    dialog->GetWindowText(caption);
    EXPECT_EQ(caption.str(), CDaskelDlg::Caption(false, true, u"127.0.0.1", 32702));
}

TEST_F(DaskelDialogTest, ThePopUpShowsTheRecorderTheCommandLineNames)
{
    CDaskelCommandLine line;
    line.ParseParam(u"alarmpopup", TRUE, FALSE);
    line.ParseParam(u"recorder:127.0.0.77:40123", TRUE, TRUE);
    Open(&line);
    dialog->SendMessage(WM_TIMER, CDaskelDlg::kAlarmTimer);
    CPatternWnd& pattern = dialog->Pattern();
    ASSERT_TRUE(pattern.IsAlarmPopupShown());
    size_t streams = 0;
    for (const ViewerInfo& viewer : pattern.Display().viewers)
        if (viewer.GetViewerType() == ViewerInfo::kTypeStream) {
            ++streams;
            EXPECT_EQ(viewer.Connection().address, u"127.0.0.77");
            EXPECT_EQ(viewer.Connection().port, 40123);
        }
    EXPECT_EQ(streams, 5u);
    pattern.CloseAlarmPopup();
}

TEST_F(DaskelDialogTest, NoDecodeAndNoRenderReachEveryViewerOfThePattern)
{
    std::vector<std::shared_ptr<wq::test::FakeViewerOperator>> operators;
    CViewerWnd::SetOperatorFactory([&] {
        operators.push_back(std::make_shared<wq::test::FakeViewerOperator>());
        return operators.back();
    });
    const auto switches = [&] {
        std::vector<std::string> seen;
        for (const auto& op : operators)
            for (const std::string& call : op->calls())
                if (call.rfind("enableDecodeRender", 0) == 0)
                    seen.push_back(call);
        return seen;
    };
    struct Case {
        std::vector<const char16_t*> words;
        const char* call; //< what every viewer is told, or nothing
    } cases[] = {
        {{u"nd", u"nr"}, "enableDecodeRender(0,0)"},
        {{u"NORENDER"}, "enableDecodeRender(1,0)"},
        {{u"alarmpopup"}, "enableDecodeRender(1,1)"},
    };
    for (const Case& c : cases) {
        CDaskelCommandLine line;
        for (const char16_t* word : c.words)
            line.ParseParam(word, TRUE, FALSE);
        operators.clear();
        Open(&line);
        const std::vector<std::string> seen = switches();
        EXPECT_EQ(seen.size(), 64u) << c.call;
        for (const std::string& call : seen)
            EXPECT_EQ(call, c.call);
        dialog.reset();
    }
    // Without a command line the viewers are not told anything.
    operators.clear();
    Open(nullptr);
    EXPECT_TRUE(switches().empty());
    dialog.reset();
    CViewerWnd::SetOperatorFactory({});
}

} // namespace
