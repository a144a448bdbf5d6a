// The bitmap slider as a window: its channel bitmaps, position, keys and mouse, and what it posts
// to its parent.

#include "Pelion/common/controls/CBitmapSlider.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Resource.h"
#include "platform/win/MessagePump.h"

#include <QImage>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr UINT kChannel = 61001;
constexpr UINT kActive = 61002;
// No test setup registers this id, so any attempt to load it has to fail.
constexpr UINT kMissing = 61003;
// The slider reports this id as the wParam of its notifications, and Host checks it on each one.
constexpr int kSliderId = 1234;

/** A window that keeps the slider's notifications. */
class Host : public CWnd {
public:
    // The two slider messages are recorded in order of arrival as message and position, then
    // passed on to CWnd like the rest.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_BITMAPSLIDER_DRAGGING || message == WM_BITMAPSLIDER_CHANGED) {
            EXPECT_EQ(WPARAM(kSliderId), wParam);
            posted.emplace_back(message, static_cast<int>(lParam));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // The slider posts its notifications, so they sit in the queue until it is pumped; without the
    // pump the list could come back empty. The exchange leaves an empty list behind, so a second
    // call returns only newer entries.
    std::vector<std::pair<UINT, int>> Take()
    {
        wq::win::PumpMessages();
        return std::exchange(posted, {});
    }
    std::vector<std::pair<UINT, int>> posted;
};

class SliderTest : public ::testing::Test {
protected:
    // Runs once for the whole suite. The bitmaps are registered with the program module, so each
    // test's slider can load them by id.
    static void SetUpTestSuite()
    {
        // A 61 x 4 channel in grey and an active channel in green, each with a magenta corner.
        auto bitmap = [](COLORREF colour) {
            std::vector<std::uint32_t> pixels(61 * 4, colour);
            // Pixel 0 is the top left corner, the one the drawing test looks at.
            pixels[0] = RGB(255, 0, 255);
            return wq::mfc::MakeDibResource(61, 4, 24, {}, pixels);
        };
        wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_BITMAP, MAKEINTRESOURCEW(kChannel),
                                  bitmap(RGB(128, 128, 128)));
        wq::mfc::RegisterResource(wq::mfc::ProgramModule(), RT_BITMAP, MAKEINTRESOURCEW(kActive),
                                  bitmap(RGB(0, 200, 0)));
    }
    void SetUp() override
    {
        host.CreateEx(0, nullptr, u"host", WS_POPUP, CRect(0, 0, 200, 50), nullptr, 0);
        // The 10 x 10 size is only a start: loading the channel has to give the window the
        // bitmap's width.
        slider.Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 10, 10), &host, kSliderId);
        ASSERT_TRUE(slider.SetBitmapChannel(kChannel, kActive, TRUE));
        slider.SetRange(0, 100);
        // One pixel at each end leaves 61 - 1 - 1 = 59 pixels of travel for the range 0 to 100.
        slider.SetMargin(1, 1);
        slider.SetPageSize(10);
    }
    // The slider is a child of the host, so its window goes with the host's while both C++ objects
    // still exist.
    void TearDown() override { host.DestroyWindow(); }
    void Key(UINT key) { slider.SendMessage(WM_KEYDOWN, key, 0); }
    // MK_LBUTTON tells the slider that the button is down during a press or a move; at the release
    // it is already up, so the flags are 0. The height 2 lies within the 4-pixel channel.
    void Mouse(UINT message, int x) { slider.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, 2)); }

    Host host;
    CBitmapSlider slider;
};

TEST_F(SliderTest, TakesTheChannelsSizeAndMapsPositionsOntoIt)
{
    CRect client;
    slider.GetClientRect(&client);
    EXPECT_EQ(CSize(61, 4), slider.ChannelSize());
    EXPECT_EQ(61, client.Width());
    slider.SetPos(50);
    EXPECT_EQ(30, slider.PositionPixel()); // 1 + trunc(0.5 x 59)
    // SetPos holds the value within the range: 150 ends at 100, and -5 at 0.
    slider.SetPos(150);
    EXPECT_EQ(100, slider.GetPos());
    slider.SetPos(-5);
    EXPECT_EQ(0, slider.GetPos());
    slider.SetRange(20, 40);
    EXPECT_EQ(0, slider.GetPos()); // not moved until the next key or SetPos

    CBitmapSlider other;
    EXPECT_FALSE(other.SetBitmapChannel(kMissing));
    EXPECT_FALSE(other.IsChannelLoaded());
    // The channel itself exists, but a missing active bitmap fails the whole call and leaves
    // neither in use.
    EXPECT_FALSE(other.SetBitmapChannel(kChannel, kMissing));
    EXPECT_FALSE(other.IsChannelLoaded());
    // An id of 0 takes the channel away and counts as success.
    EXPECT_TRUE(slider.SetBitmapChannel(0));
    EXPECT_FALSE(slider.IsChannelLoaded());
}

TEST_F(SliderTest, KeysMoveWithinTheRangeAndAlwaysPostTheChange)
{
    using Posts = std::vector<std::pair<UINT, int>>;
    // SetPos posts nothing, so the expected list starts with the Home key.
    slider.SetPos(0);
    Key(VK_HOME); // already there: posted all the same
    Key(VK_NEXT);
    Key(VK_RIGHT);
    Key(VK_UP);
    Key(VK_END);
    Key(VK_DOWN);
    Key(VK_PRIOR);
    Key('A'); // not a position key
    // Traced from 0: Home 0, a page of 10 gives 10, Right 11, Up 10, End 100, Down is held at 100,
    // and a page back gives 90. The letter adds no eighth entry.
    EXPECT_EQ((Posts{{WM_BITMAPSLIDER_CHANGED, 0}, {WM_BITMAPSLIDER_CHANGED, 10}, {WM_BITMAPSLIDER_CHANGED, 11},
                     {WM_BITMAPSLIDER_CHANGED, 10}, {WM_BITMAPSLIDER_CHANGED, 100}, {WM_BITMAPSLIDER_CHANGED, 100},
                     {WM_BITMAPSLIDER_CHANGED, 90}}),
              host.Take());
    // This answer makes a dialog leave the arrow keys to the slider instead of moving the focus
    // with them.
    EXPECT_EQ(DLGC_WANTARROWS, static_cast<LRESULT>(slider.SendMessage(WM_GETDLGCODE)));
}

TEST_F(SliderTest, APressJumpsToThePointerDragsAndTheReleasePostsTheChange)
{
    using Posts = std::vector<std::pair<UINT, int>>;
    slider.SetPos(0);
    // Pixel 30 lies 29 pixels past the left margin: 29 x 100 / 59 = 49.15, cut to 49. Position 50
    // is also drawn at pixel 30, so pixel and position do not convert back exactly.
    Mouse(WM_LBUTTONDOWN, 30);
    EXPECT_TRUE(slider.IsDragging());
    Mouse(WM_MOUSEMOVE, 30); // the same position: nothing more
    Mouse(WM_MOUSEMOVE, 500); // beyond the end: the right margin
    Mouse(WM_LBUTTONUP, 500);
    EXPECT_FALSE(slider.IsDragging());
    Mouse(WM_MOUSEMOVE, 10); // no longer dragging
    // The press already posts a DRAGGING message; CHANGED comes only with the release.
    EXPECT_EQ((Posts{{WM_BITMAPSLIDER_DRAGGING, 49}, {WM_BITMAPSLIDER_DRAGGING, 100}, {WM_BITMAPSLIDER_CHANGED, 100}}),
              host.Take());
}

TEST_F(SliderTest, TheActiveChannelCoversTheChannelUpToThePosition)
{
    slider.SetPos(50);
    const QImage shot = wq::mfc::GrabWindow(slider.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    // The mask drops the alpha byte, so only the colours are compared.
    const QRgb green = qRgb(0, 200, 0) & 0xFFFFFF;
    const QRgb grey = qRgb(128, 128, 128) & 0xFFFFFF;
    // Position 50 stands at pixel 30, so 29 is the last green column and 30 the first grey one.
    EXPECT_EQ(green, shot.pixel(29, 2) & 0xFFFFFF);
    EXPECT_EQ(grey, shot.pixel(30, 2) & 0xFFFFFF);
    EXPECT_EQ(grey, shot.pixel(60, 2) & 0xFFFFFF);
    EXPECT_EQ(green, shot.pixel(1, 0) & 0xFFFFFF);
    // The magenta corner is the transparent colour: what lies beneath shows there.
    EXPECT_NE(qRgb(255, 0, 255) & 0xFFFFFF, shot.pixel(0, 0) & 0xFFFFFF);
}

} // namespace
