// Window placement: track sizes asked with WM_GETMINMAXINFO and kept by the window, the
// maximised and minimised states with their WM_SIZE types, and the restored rectangle.

#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MDIChildWnd.h"
#include "platform/mfc/MDIFrameWnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

/** A frame with the main program's rule: at least 640 x 550, here also at most 900 x 700. */
class BoundedFrame : public CFrameWnd {
    DECLARE_MESSAGE_MAP()
public:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        // The base class goes first, so that whatever it writes to the two track sizes is replaced
        // by the bounds below.
        CFrameWnd::OnGetMinMaxInfo(info);
        ++asked;
        info->ptMinTrackSize = POINT{640, 550};
        info->ptMaxTrackSize = POINT{900, 700};
    }
    afx_msg void OnSize(UINT type, int cx, int cy)
    {
        CFrameWnd::OnSize(type, cx, cy);
        types.push_back(type);
    }
    int asked = 0;
    // The SIZE_ types in the order they arrived, so back() is the state the window heard of last.
    std::vector<UINT> types;
};
BEGIN_MESSAGE_MAP(BoundedFrame, CFrameWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class BoundedPopup : public CWnd {
    DECLARE_MESSAGE_MAP()
public:
    // The minimum is far above the 40 x 30 the test asks for, so a popup that was asked after all
    // would show it in its size as well as in the count.
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        ++asked;
        info->ptMinTrackSize = POINT{640, 550};
    }
    int asked = 0;
};
BEGIN_MESSAGE_MAP(BoundedPopup, CWnd)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

/** The size SetWindowPos gives: the frame's. */
CSize WindowSize(const CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r.Size();
}

/** Waits for the window system's answer to a change of state. */
template <class Pred>
bool Eventually(Pred pred)
{
    // Up to 100 waits of 10 ms, about a second in all. qWait runs the event loop, without which
    // the answer could not be delivered, and the predicate is read once more at the end so that a
    // change during the last wait still counts.
    for (int i = 0; i < 100 && !pred(); ++i)
        QTest::qWait(10);
    return pred();
}

} // namespace

TEST(PlacementTest, TrackSizesBoundCreationAndLaterSizes)
{
    // Made with new because MFC frame windows delete themselves once their window is destroyed;
    // the pointer must not be used after DestroyWindow.
    auto* frame = new BoundedFrame;
    ASSERT_TRUE(frame->Create(nullptr, u"Bounded", WS_OVERLAPPEDWINDOW, CRect(10, 20, 310, 220)));
    EXPECT_GE(frame->asked, 1); // before the window was made
    // The rectangle asked for is 300 x 200, below the minimum both ways, so creation already
    // raises it to 640 x 550.
    EXPECT_EQ(WindowSize(*frame), CSize(640, 550));

    // programs are held to the bounds as the user is
    frame->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(WindowSize(*frame), CSize(640, 550));
    frame->SetWindowPos(nullptr, 0, 0, 2000, 1500, SWP_NOMOVE | SWP_NOZORDER);
    // 2000 x 1500 is over the maximum both ways and is cut to 900 x 700, while the 700 x 600 that
    // follows lies between the bounds and is taken as it is.
    EXPECT_EQ(WindowSize(*frame), CSize(900, 700));
    frame->SetWindowPos(nullptr, 0, 0, 700, 600, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(WindowSize(*frame), CSize(700, 600));
    frame->DestroyWindow();
}

TEST(PlacementTest, PopupsWithoutSizingFrameAreNotAsked)
{
    BoundedPopup popup;
    ASSERT_TRUE(popup.CreateEx(0, u"Popup", u"", WS_POPUP, CRect(0, 0, 40, 30), nullptr, 0));
    popup.ShowWindow(SW_SHOW);
    EXPECT_EQ(popup.asked, 0);
    EXPECT_EQ(WindowSize(popup), CSize(40, 30));
    popup.DestroyWindow();
}

TEST(PlacementTest, MaximisedAndMinimisedStatesAndTheRestoredRectangle)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"States", WS_OVERLAPPEDWINDOW, CRect(30, 40, 430, 340)));
    frame->ShowWindow(SW_SHOWNORMAL);
    WINDOWPLACEMENT wp{};
    // The Win32 placement calls need length filled in beforehand; the same structure then serves
    // for the reads and the write further down.
    wp.length = sizeof(wp);
    ASSERT_TRUE(frame->GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    // 430 - 30 by 340 - 40, the size given at creation. It is the reference for the checks in the
    // other states.
    EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(400, 300));
    EXPECT_FALSE(frame->IsZoomed());

    frame->ShowWindow(SW_SHOWMAXIMIZED);
    // The window system may answer a change of state later, so the state is polled before anything
    // that depends on it is read.
    ASSERT_TRUE(Eventually([&] { return frame->IsZoomed() != FALSE; }));
    EXPECT_FALSE(frame->IsIconic());
    ASSERT_TRUE(frame->GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // the restored rectangle is kept while the window is maximised
    EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(400, 300));

    frame->ShowWindow(SW_RESTORE);
    ASSERT_TRUE(Eventually([&] { return !frame->IsZoomed(); }));
    EXPECT_EQ(WindowSize(*frame), CSize(400, 300));

    frame->ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(Eventually([&] { return frame->IsIconic() != FALSE; }));
    ASSERT_TRUE(frame->GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));

    // a placement written back restores the rectangle and the state
    wp.showCmd = SW_SHOWNORMAL;
    // 550 - 50 by 460 - 60 gives 500 x 400, unlike the earlier 400 x 300, so the final check
    // cannot pass on the old restored rectangle.
    wp.rcNormalPosition = RECT{50, 60, 550, 460};
    ASSERT_TRUE(frame->SetWindowPlacement(&wp));
    EXPECT_TRUE(Eventually([&] { return !frame->IsIconic(); }));
    EXPECT_EQ(WindowSize(*frame), CSize(500, 400));
    frame->DestroyWindow();
}

TEST(PlacementTest, WindowHearsItsStateInSizeMessages)
{
    auto* frame = new BoundedFrame;
    ASSERT_TRUE(frame->Create(nullptr, u"Sizes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 600)));
    frame->ShowWindow(SW_SHOWNORMAL);
    // Types heard during creation and the first showing are dropped, so that what is found below
    // comes from the maximising and restoring.
    frame->types.clear();
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    // back() on an empty vector is undefined, hence the test for empty first. The wait after
    // SW_RESTORE can leave it out, as this assertion has proved that there is an entry.
    ASSERT_TRUE(Eventually([&] { return !frame->types.empty() && frame->types.back() == SIZE_MAXIMIZED; }));
    frame->ShowWindow(SW_RESTORE);
    EXPECT_TRUE(Eventually([&] { return frame->types.back() == SIZE_RESTORED; }));
    frame->DestroyWindow();
}

TEST(PlacementTest, MaximisedChildFramesAreZoomedAndKeepTheirRestoredPlace)
{
    auto* frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Mdi", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400)));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, u"Child", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(10, 10, 210, 160), frame));
    EXPECT_FALSE(child->IsZoomed());
    child->MDIMaximize();
    // Read straight after the call, without the polling that the top-level frames get.
    EXPECT_TRUE(child->IsZoomed());
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ASSERT_TRUE(child->GetWindowPlacement(&wp));
    EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // 210 - 10 by 160 - 10: the child's rectangle from before it was maximised.
    EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(200, 150));
    frame->DestroyWindow();
}

TEST(PlacementTest, FrameRectanglesRoundTripWithoutGrowing)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"Saved", WS_OVERLAPPEDWINDOW, CRect(100, 120, 500, 420)));
    frame->ShowWindow(SW_SHOWNORMAL);
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    EXPECT_EQ(window, CRect(100, 120, 500, 420));
    // the client area is what the frame leaves
    const CSize frameThickness = window.Size() - client.Size();
    // Zero is accepted, since a window shown without decorations has a client area as large as
    // itself.
    EXPECT_GE(frameThickness.cx, 0);
    EXPECT_GE(frameThickness.cy, 0);

    // saved and restored again and again, by placement and by rectangle: the same window
    for (int round = 0; round < 3; ++round) {
        // If one of these calls took a client rectangle for a frame rectangle, the window would
        // shift or grow by the frame's thickness; repeating the round trip makes such an error add
        // up.
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        ASSERT_TRUE(frame->GetWindowPlacement(&wp));
        EXPECT_EQ(CRect(wp.rcNormalPosition), CRect(100, 120, 500, 420));
        ASSERT_TRUE(frame->SetWindowPlacement(&wp));
        CRect saved;
        frame->GetWindowRect(&saved);
        frame->MoveWindow(&saved);
        frame->GetWindowRect(&window);
        EXPECT_EQ(window, CRect(100, 120, 500, 420)) << round;
        frame->GetClientRect(&client);
        // The outer rectangle could stay right while the client area drifts, so the difference
        // between the two is compared as well.
        EXPECT_EQ(window.Size() - client.Size(), frameThickness) << round;
    }

    // a maximised window's restored rectangle is the same frame rectangle
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(Eventually([&] { return frame->IsZoomed() != FALSE; }));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ASSERT_TRUE(frame->GetWindowPlacement(&wp));
    // Only the size is compared here: 500 - 100 by 420 - 120.
    EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(400, 300));
    frame->DestroyWindow();
}
