/*
 * Checks the small windows laid over a tile: the live or playback selector and the alarm popup's
 * options. Clicks are sent as WM_COMMAND, and the windows answer by posting registered messages to
 * a Receiver. Posted messages wait in the queue until Receiver::Count pumps it, so the counts are
 * read after the clicks. Button colours show which choice is on.
 */
#include "Nimbra/app/Resource.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Nimbra/tests/NimbraTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace nimbra::res;

// Reads the background a button has while the mouse is not over it. RGB(0, 210, 190) marks a
// button that is on, RGB(220, 220, 220) one that is off.
COLORREF Normal(CButtonST& b)
{
    COLORREF c = 0;
    b.GetColor(CButtonST::BTNST_COLOR_BK_OUT, &c);
    return c;
}

TEST(NimbraOverlayTest, SelectorPostsTheChoiceAndShowsItOnTheButtons)
{
    // Declared before the selector, so it is destroyed after the window that was given its
    // address.
    nimbra::test::Receiver tile;
    CViewerTypeSelectorDlg selector(&tile);
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(selector.Create(IDD_VIEWER_TYPE, &tile));
    }
    EXPECT_FALSE(selector.IsWindowVisible());
    EXPECT_EQ(Normal(selector.LiveButton()), RGB(0, 210, 190));
    EXPECT_EQ(Normal(selector.PlaybackButton()), RGB(220, 220, 220));
    CString text;
    selector.LiveButton().GetWindowText(text);
    EXPECT_EQ(text, u"Live");

    const auto& m = nimbra::ResultMessages();
    selector.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLAYBACK, BN_CLICKED), 0);
    // getMode() is true for live and false for playback.
    EXPECT_FALSE(selector.getMode());
    EXPECT_EQ(Normal(selector.PlaybackButton()), RGB(0, 210, 190));
    selector.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIVE, BN_CLICKED), 0);
    selector.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LIVE, BN_CLICKED), 0); // again while live
    // Count keeps what earlier calls pumped, so the order of these two checks does not matter. The
    // repeated Live click is posted again, which makes two.
    EXPECT_EQ(tile.Count(m.viewInPlayback), 1);
    EXPECT_EQ(tile.Count(m.viewInLiveMode), 2);
}

TEST(NimbraOverlayTest, SelectorCentresItselfOnItsOwner)
{
    nimbra::test::Receiver tile;
    // An odd size brings integer halving into play: a selector 200 wide would leave 201, and its
    // offset would be 100.
    tile.MoveWindow(100, 50, 401, 301);
    tile.ShowWindow(SW_SHOW);
    CViewerTypeSelectorDlg selector(&tile);
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(selector.Create(IDD_VIEWER_TYPE, &tile));
    }
    selector.ShowWindow(SW_SHOW);
    // Sent by hand, so the test need not wait for the timer.
    selector.SendMessage(WM_TIMER, CViewerTypeSelectorDlg::kCentreTimer, 0);
    CRect owner, own;
    tile.GetWindowRect(&owner);
    selector.GetWindowRect(&own);
    EXPECT_EQ(own.left, owner.left + (owner.Width() - own.Width()) / 2);
    EXPECT_EQ(own.top, owner.top + (owner.Height() - own.Height()) / 2);

}

TEST(NimbraOverlayTest, AlarmOptionHoldsAndCloses)
{
    nimbra::test::Receiver pattern;
    CDlgAlarmPopupOption option;
    {
        nimbra::ResourceBracket bracket;
        ASSERT_TRUE(option.Create(IDD_ALARM_POPUP_OPTION, nullptr));
    }
    option.ShowWindow(SW_SHOW);
    const auto& m = nimbra::ResultMessages();
    option.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); // no target yet: nothing posted
    // The button lights up even with no window to tell.
    EXPECT_EQ(Normal(option.HoldButton()), RGB(0, 210, 190));
    option.reset();
    EXPECT_EQ(Normal(option.HoldButton()), RGB(220, 220, 220));
    option.setPatternWnd(&pattern);
    option.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    option.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Holding leaves the window open, and each click posts again; Cancel below hides it.
    EXPECT_TRUE(option.IsWindowVisible());
    option.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_FALSE(option.IsWindowVisible());
    EXPECT_EQ(pattern.Count(m.holdAlarmPopup), 2);
    EXPECT_EQ(pattern.Count(m.closeAlarmPopup), 1);
}

} // namespace
