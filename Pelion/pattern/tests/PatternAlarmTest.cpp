#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/viewer/model/ViewerInfo.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "xutil/wq_unicode.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace pattern_test;

/** An alarm's pattern: one camera in a 1 x 1 layout, shown for `ms`. */
PatternInfo Alarm(int32_t ms)
{
    PatternInfo p(u"STANDARD-1");
    p.duration = ms;
    p.AddViewers(1);
    p.SetViewerCount(1);
    p.viewers[0].SetViewerType(ViewerInfo::kTypeStream);
    p.viewers[0].SetConnection(u"", 0, wq::MakeChannel(2, 0));
    return p;
}

class PatternAlarmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
        wnd = std::make_unique<CPatternWnd>(16, u"STANDARD-2", false);
        ASSERT_TRUE(wnd->CreatePattern(CRect(0, 0, 1000, 700), &host, 1));
        wnd->SetTourListLoader(std::make_unique<MemoryLoader>());
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        wnd.reset();
        host.DestroyWindow();
    }
    bool Key(UINT key)
    {
        MSG msg{wnd->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        return wnd->PreTranslateMessage(&msg);
    }
    bool OptionShown() const { return wnd->AlarmPopupOption() && wnd->AlarmPopupOption()->IsWindowVisible(); }

    CWnd host;
    std::unique_ptr<CPatternWnd> wnd;
};

TEST_F(PatternAlarmTest, APopUpShowsTheAlarmsCameraThenGivesTheViewBackWithItsTour)
{
    wnd->ShowControlBar(true);
    wnd->AddPatternToTour(u"A");
    wnd->AddPatternToTour(u"B");
    wnd->StartTour();
    ASSERT_TRUE(wnd->IsTouring());

    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, Alarm(200)));
    EXPECT_TRUE(wnd->IsAlarmPopupShown());
    EXPECT_FALSE(wnd->IsTouring());
    EXPECT_EQ(wnd->Display().kind, PatternInfo::kKindAlarmPopup);
    EXPECT_EQ(wnd->Display().layout, u"STANDARD-1");
    EXPECT_EQ(wnd->Display().viewers[0].Connection().address, u"10.0.0.7");
    EXPECT_EQ(wnd->Display().viewers[0].Connection().port, 60003);
    EXPECT_EQ(wnd->GetParent(), &wnd->FullScreenWindow());
    EXPECT_FALSE(wnd->IsFullScreen()); // borrowed, not the full-screen mode
    EXPECT_TRUE(OptionShown());
    // A second alarm while one shows is dropped.
    EXPECT_FALSE(wnd->ShowAlarmPopup(u"10.0.0.8", 60003, Alarm(200)));
    EXPECT_EQ(wnd->Display().viewers[0].Connection().address, u"10.0.0.7");
    // Restricted: Enter does nothing even on a focused cell.
    wnd->OnViewerFocus(1);
    EXPECT_TRUE(wnd->IsFocusSet());
    Key(VK_RETURN);
    EXPECT_FALSE(wnd->IsMaximizedNow());

    ASSERT_TRUE(PumpUntil([&] { return !wnd->IsAlarmPopupShown(); }));
    EXPECT_EQ(wnd->GetParent(), &host);
    EXPECT_FALSE(OptionShown());
    EXPECT_EQ(wnd->Display().kind, PatternInfo::kKindPattern);
    EXPECT_EQ(wnd->Display().layout, u"STANDARD-2");
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_TRUE(wnd->IsTouring());
}

// The alarm's video comes to the front over what the operator works in: here the pattern is full
// screen already, behind the window the operator went on to.
TEST_F(PatternAlarmTest, APopUpComesToTheFront)
{
    wnd->ToggleFullScreen(false);
    ASSERT_TRUE(wnd->IsFullScreen());
    host.SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == host.GetSafeHwnd(); }));
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, Alarm(60000)));
    // Not by the focus the full screen hands to the viewer a little later.
    wnd->KillTimer(CPatternWnd::kFullScreenFocusTimer);
    EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == wnd->FullScreenWindow().GetSafeHwnd(); }));
    wnd->CloseAlarmPopup();
    wnd->ToggleFullScreen(false);
}

TEST_F(PatternAlarmTest, AHeldPopUpStaysUntilItIsClosed)
{
    wnd->ToggleMaximize(3);
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, Alarm(100)));
    wnd->SendMessage(RegisterWindowMessageW(u"HOLD_ALARM_POPUP"), 0, 0);
    EXPECT_EQ(wnd->Display().kind, PatternInfo::kKindPattern); // the keys work again
    // Its closing timer is stopped, and a tick already on its way closes nothing.
    EXPECT_FALSE(wnd->KillTimer(CPatternWnd::kAlarmPopupTimer));
    wnd->SendMessage(WM_TIMER, CPatternWnd::kAlarmPopupTimer, 0);
    EXPECT_TRUE(wnd->IsAlarmPopupShown());
    wnd->OnViewerFocus(1);
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_FALSE(wnd->IsAlarmPopupShown());
    EXPECT_TRUE(wnd->IsMaximizedNow());
    EXPECT_EQ(wnd->FocusIndex(), 2);
    EXPECT_EQ(wnd->GetParent(), &host);

    // The option dialog's Close ends it as well.
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, Alarm(10000)));
    wnd->SendMessage(RegisterWindowMessageW(u"CLOSE_ALARM_POPUP"), 0, 0);
    EXPECT_FALSE(wnd->IsAlarmPopupShown());
}

TEST_F(PatternAlarmTest, APopUpInFullScreenStaysFullScreenAndSynchronisedPlaybackComesBack)
{
    wnd->ToggleFullScreen(false);
    wnd->SetSyncPlayback(true);
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"10.0.0.7", 60003, Alarm(10000)));
    EXPECT_FALSE(wnd->IsSynchronised());
    wnd->CloseAlarmPopup();
    EXPECT_TRUE(wnd->IsFullScreen());
    EXPECT_EQ(wnd->GetParent(), &wnd->FullScreenWindow());
    EXPECT_TRUE(PumpUntil([&] { return wnd->IsSynchronised(); }));
    wnd->CloseAlarmPopup(); // none shows: nothing
    EXPECT_TRUE(wnd->IsFullScreen());
}

TEST_F(PatternAlarmTest, AlarmMessagesCarryTheirLevelsTagAndShowTheList)
{
    CDlgAlarmMsg* list = wnd->AlarmMessages();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->IsWindowVisible());
    EXPECT_TRUE(wnd->ShowAlarmMessage(CPatternWnd::kAlarmWarning, u"Recorder 10.0.0.7", u"disconnected"));
    EXPECT_TRUE(list->IsWindowVisible());
    EXPECT_TRUE(wnd->ShowAlarmMessage(32, u"Untagged", u"detail"));
    const std::u16string text = list->MessageList().Text().str();
    EXPECT_EQ(text.rfind(u"[Warning] ", 0), 0u) << wq::Utf16ToUtf8(text);
    EXPECT_NE(text.find(u" - Recorder 10.0.0.7\n\tdisconnected\n"), std::u16string::npos);
    // The untagged heading starts with the space before its time.
    EXPECT_NE(text.find(u"\n\n "), std::u16string::npos) << wq::Utf16ToUtf8(text);
    EXPECT_NE(text.find(u" - Untagged\n\tdetail"), std::u16string::npos);
    EXPECT_EQ(list->GetCount(), 2);
}

} // namespace
