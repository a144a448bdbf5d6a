/*
 * Creates player panels in a real host window and checks their layout, key handling, notices and
 * named regions. A factory set on CViewerWnd replaces the viewer's operator with one shared fake
 * that records calls, so a test acts on the panel and then asks the fake what arrived. The factory
 * is set before the panel is created and cleared after the panel is gone. Notices are counted by
 * the host window once Qt's events have been processed by hand.
 */
#include "Pelion/pattern/player/CKestrelPanel.h"
#include "Pelion/pattern/player/CSmartSearchPlayer.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Keyboard.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/tests/GuiTestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// Registered messages get a number at run time, outside the ranges of system and private window
// messages, so nothing else the host receives is counted by mistake.
const UINT kNotice = RegisterWindowMessageW(u"PLAYER_PANEL_TEST_NOTICE");

/** Counts the notices a host window receives. */
class CountingWindow : public CWnd {
public:
    int received = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kNotice)
            ++received;
        // Every message is passed on, counted or not, since CWnd still has to handle the window's
        // ordinary ones.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class PlayerPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] { return wq::test::FakeViewerOperator::settled(fake); });
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
        panel = std::make_unique<CKestrelPanel>();
        ASSERT_TRUE(panel->CreatePanel(CRect(0, 0, 640, 480), &host, 1));
    }
    // The panel is a child of the host and goes first, while its parent still exists. The factory
    // captures this fixture, so it must not stay set beyond the test.
    void TearDown() override
    {
        panel.reset();
        host.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
    }
    // Hands the message straight to PreTranslateMessage without a message loop. The result tells
    // whether the panel consumed the key.
    bool Key(UINT key, UINT message = WM_KEYDOWN)
    {
        MSG msg{panel->Viewer()->GetSafeHwnd(), message, key, 0, 0, {}};
        return panel->PreTranslateMessage(&msg);
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    CountingWindow host;
    std::unique_ptr<CKestrelPanel> panel;
};

TEST_F(PlayerPanelTest, TheStripTakesItsHeightUnderTheViewer)
{
    CRect viewer, strip;
    panel->Viewer()->GetWindowRect(&viewer);
    panel->ControlPanel()->GetWindowRect(&strip);
    EXPECT_EQ(viewer.Height(), 480 - CKestrelPanel::kStripHeight);
    EXPECT_EQ(strip.Height(), CKestrelPanel::kStripHeight);
    EXPECT_EQ(strip.top, viewer.bottom);
    panel->MoveWindow(0, 0, 500, 400);
    panel->Viewer()->GetWindowRect(&viewer);
    EXPECT_EQ(viewer.Height(), 400 - CKestrelPanel::kStripHeight);
    EXPECT_EQ(viewer.Width(), 500);
}

TEST_F(PlayerPanelTest, PlayerKeysDriveTheViewer)
{
    panel->OpenStream(u"127.0.0.1", 4000, 2, 0, true);
    ASSERT_TRUE(fake->called("openStream"));
    fake->clearCalls();
    struct Case {
        UINT key;
        UINT message;
        // Texts such as "step(0" stop after the first argument, so any further arguments are left
        // unchecked.
        const char* call;
    };
    const Case cases[] = {
        {'A', WM_KEYDOWN, "step(0"},   {'D', WM_KEYDOWN, "step(1"}, {'Q', WM_KEYDOWN, "switchToLive"},
        {VK_F12, WM_KEYDOWN, "switchToLive"}, {'W', WM_KEYDOWN, "changePlayback(1"},
    };
    for (const Case& c : cases) {
        // Q and F12 expect the same call, so without clearing, the second would pass on the record
        // of the first.
        fake->clearCalls();
        EXPECT_TRUE(Key(c.key, c.message)) << c.call;
        EXPECT_TRUE(fake->called(c.call)) << c.call;
    }
    EXPECT_FALSE(Key('Z')); // not a player key: the viewer's own handling
    EXPECT_FALSE(Key(VK_F11, WM_SYSKEYDOWN)); // only F10 arrives as a system key
    EXPECT_TRUE(Key(VK_F9));
    EXPECT_TRUE(panel->IndicatorsOn());
    EXPECT_TRUE(Key(VK_F9));
    EXPECT_FALSE(panel->IndicatorsOn());
}

TEST_F(PlayerPanelTest, NoticesGoToEachListenerWindowOnce)
{
    panel->AddListenerWindow(&host, true);
    panel->AddListenerWindow(&host, true);
    panel->AddListenerWindow(nullptr, true);
    panel->OnPlaybackMessage(kNotice);
    // Gives a queued notice time to arrive. After the removal below, the same rounds give an
    // unwanted one the chance to show up.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(host.received, 1);
    // One removal is enough although the window was added twice.
    panel->AddListenerWindow(&host, false);
    panel->OnPlaybackMessage(kNotice);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(host.received, 1);
}

TEST_F(PlayerPanelTest, RegionsAreAddedByNameAndTheSearchPlayerHasABareTimeBar)
{
    const ViewerRoi roi = panel->AddRoi(u"door", 0.25f, 0.5f, 0.5f, 0.25f);
    EXPECT_EQ(roi.name, u"door");
    // The third number is a width, not an edge: 0.25 + 0.5 = 0.75.
    EXPECT_FLOAT_EQ(roi.right, 0.75f);
    ASSERT_EQ(panel->Info().Rois().size(), 1u);

    CSmartSearchPlayer search;
    ASSERT_TRUE(search.CreatePanel(CRect(0, 0, 640, 480), &host, 2));
    CRect viewer;
    search.Viewer()->GetWindowRect(&viewer);
    EXPECT_EQ(viewer.Height(), 480 - CSmartSearchPlayer::kStripHeight);
    const ViewerRoi opened = search.OpenWithRoi(u"127.0.0.1", 4000, 1, 0, u"area", 0, 0, 1, 1);
    EXPECT_EQ(opened.name, u"area");
    // The fixture's panel opens no stream in this test, so the record can only come from the
    // search player.
    EXPECT_TRUE(fake->called("openStream"));
}

} // namespace
