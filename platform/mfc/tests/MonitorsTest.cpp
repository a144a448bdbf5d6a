// The desktop's monitors from what the X screens report: screens side by side, each one's
// monitors (RandR monitors or Xinerama heads) within it, the primary one first; and the calls
// that find a monitor by point, rectangle and window on the test's one screen.

#include "platform/mfc/Monitors.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using wq::mfc::LayOutMonitors;
using wq::mfc::MonitorArea;
using wq::mfc::ScreenOutputs;

std::vector<QRect> MonitorRects(const std::vector<MonitorArea>& monitors)
{
    std::vector<QRect> rects;
    for (const MonitorArea& m : monitors)
        rects.push_back(m.monitor);
    return rects;
}

TEST(MonitorsTest, ScreensLieSideBySideWithTheirMonitorsInside)
{
    struct Case {
        const char* what;
        std::vector<ScreenOutputs> screens;
        std::vector<QRect> monitors;
    };
    const Case cases[] = {
        {"one screen, one monitor", {{QRect(0, 0, 1280, 1024), {}, {}, {}, 0}}, {QRect(0, 0, 1280, 1024)}},
        {"two X screens of their own sizes",
         {{QRect(0, 0, 1280, 1024), {}, {}, {}, 0}, {QRect(0, 0, 1024, 768), {}, {}, {}, 0}},
         {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)}},
        {"one wide screen with two RandR monitors",
         {{QRect(0, 0, 3840, 1080), {}, {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, {u"LEFT", u"RIGHT"}, 0}},
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}},
        {"the first screen stays where it is, a monitor left of its primary one included",
         {{QRect(-1024, 0, 2944, 1080), {}, {QRect(-1024, 0, 1024, 768), QRect(0, 0, 1920, 1080)}, {}, 1},
          {QRect(0, 0, 800, 600), {}, {}, {}, 0}},
         {QRect(-1024, 0, 1024, 768), QRect(0, 0, 1920, 1080), QRect(1920, 0, 800, 600)}},
        {"a mirrored output and one outside its screen are left out",
         {{QRect(0, 0, 1920, 1080), {}, {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), QRect(4000, 0, 800, 600)}, {}, 0}},
         {QRect(0, 0, 1920, 1080)}},
        {"an output clipped to its screen, the next screen after the whole of it",
         {{QRect(0, 0, 1600, 900), {}, {QRect(0, 0, 800, 900), QRect(800, 0, 1000, 900)}, {}, 0}, {QRect(0, 0, 640, 480), {}, {}, {}, 0}},
         {QRect(0, 0, 800, 900), QRect(800, 0, 800, 900), QRect(1600, 0, 640, 480)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MonitorRects(LayOutMonitors(c.screens)), c.monitors) << c.what;
}

TEST(MonitorsTest, WorkAreasArePartsOfTheirMonitorsAndOnlyTheFirstScreenHasThePrimary)
{
    const std::vector<MonitorArea> monitors = LayOutMonitors(
        {{QRect(0, 0, 2000, 1000), QRect(0, 0, 2000, 960), {QRect(0, 0, 1000, 1000), QRect(1000, 0, 1000, 1000)}, {u"A", u"B"}, 0},
         {QRect(0, 0, 800, 600), QRect(0, 30, 800, 570), {}, {}, 0}});
    ASSERT_EQ(monitors.size(), 3u);
    EXPECT_EQ(monitors[1].work, QRect(1000, 0, 1000, 960));
    EXPECT_EQ(monitors[1].name, u"B");
    EXPECT_EQ(monitors[2].work, QRect(2000, 30, 800, 570));
    EXPECT_TRUE(monitors[0].primary);
    EXPECT_FALSE(monitors[1].primary);
    EXPECT_FALSE(monitors[2].primary);
}

BOOL CollectMonitor(HMONITOR monitor, HDC__*, RECT* rect, LPARAM data)
{
    auto* seen = reinterpret_cast<std::vector<std::pair<HMONITOR, CRect>>*>(data); // NOLINT
    seen->emplace_back(monitor, CRect(*rect));
    return TRUE;
}

TEST(MonitorsTest, TheTestScreenIsOneMonitorFoundByPointRectangleAndWindow)
{
    std::vector<std::pair<HMONITOR, CRect>> seen;
    ASSERT_TRUE(EnumDisplayMonitors(nullptr, nullptr, &CollectMonitor, reinterpret_cast<LPARAM>(&seen))); // NOLINT
    ASSERT_EQ(seen.size(), 1u);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(seen[0].second, CRect(0, 0, screen.width(), screen.height()));
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    EXPECT_EQ(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL), seen[0].first);
    EXPECT_EQ(MonitorFromPoint(POINT{-500, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{-500, 10}, MONITOR_DEFAULTTONEAREST), seen[0].first);
    const RECT across{-100, -100, 100, 100};
    EXPECT_EQ(MonitorFromRect(&across, MONITOR_DEFAULTTONULL), seen[0].first);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, CRect(10, 10, 50, 50), nullptr, 0));
    EXPECT_EQ(MonitorFromWindow(wnd.m_hWnd, MONITOR_DEFAULTTONULL), seen[0].first);
    wnd.DestroyWindow();
}

TEST(MonitorsTest, ADialogOrPopUpIsFittedWhollyOntoItsMonitor)
{
    // Two monitors side by side, the left one with a panel along its top and its bottom.
    const std::vector<MonitorArea> monitors = LayOutMonitors(
        {{QRect(0, 0, 3840, 1080), QRect(0, 0, 3840, 1080), {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)}, {u"L", u"R"}, 0}});
    std::vector<MonitorArea> paneled = monitors;
    paneled[0].work = QRect(0, 30, 1920, 1010);
    struct Case {
        const char* what;
        QRect frame;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside the work area: where it is", QRect(100, 100, 400, 120), QRect(100, 100, 400, 120)},
        {"below the bottom (over an owner at the screen's edge): up", QRect(800, 1023, 480, 130), QRect(800, 910, 480, 130)},
        {"above the top: down", QRect(300, -40, 360, 110), QRect(300, 30, 360, 110)},
        {"left of the left edge: right", QRect(-50, 500, 200, 100), QRect(0, 500, 200, 100)},
        {"mostly on the right monitor: wholly on it", QRect(1800, 200, 400, 100), QRect(1920, 200, 400, 100)},
        {"mostly on the left monitor: wholly on it", QRect(1600, 200, 400, 100), QRect(1520, 200, 400, 100)},
        {"under a panel: out from under it", QRect(500, 10, 300, 100), QRect(500, 30, 300, 100)},
        {"off every monitor: onto the nearest", QRect(4000, 1200, 300, 100), QRect(3540, 980, 300, 100)},
        {"taller than the work area: from its top", QRect(200, 50, 600, 1200), QRect(200, 30, 600, 1200)},
        {"a full-screen pop-up over the panels: where it is", QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wq::mfc::FitOnMonitor(c.frame, paneled), c.fitted) << c.what;
    EXPECT_EQ(wq::mfc::FitOnMonitor(QRect(-300, -300, 200, 100), {}), QRect(-300, -300, 200, 100)) << "no monitors";
}

TEST(MonitorsTest, DialogsAndPopUpsShowAndMoveWhollyOnTheScreenFramesDoNot)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const CRect below(100, screen.bottom() - 20, 300, screen.bottom() + 60); // over an owner at the bottom
    const auto rectOf = [](const CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return r;
    };
    // A pop-up made partly below the screen shows on it, at the same size.
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, u"popup", WS_POPUP, below, nullptr, 0));
    popup.ShowWindow(SW_SHOWNA);
    CRect r = rectOf(popup);
    EXPECT_EQ(r.bottom, screen.bottom() + 1);
    EXPECT_EQ(r.Size(), below.Size());
    EXPECT_EQ(r.left, below.left);
    // Moved partly above the top while shown: down onto the screen.
    popup.SetWindowPos(nullptr, 50, -30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(rectOf(popup).TopLeft(), CPoint(50, screen.top()));
    popup.DestroyWindow();
    // A pop-up over its owner's window, where the owner reaches off the screen, stays over it;
    // one reaching out of the owner and off the screen comes onto it.
    CWnd owner;
    const CRect wide(screen.right() - 300, 100, screen.right() + 300, 400);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_OVERLAPPEDWINDOW, wide, nullptr, 0));
    owner.ShowWindow(SW_SHOWNA);
    ASSERT_TRUE(CRect(rectOf(owner)).PtInRect(CPoint(screen.right() + 250, 350))) << "the frame reaches off the screen";
    CWnd over;
    const CRect cell(screen.right() - 100, 150, screen.right() + 200, 300);
    ASSERT_TRUE(over.CreateEx(0, nullptr, u"over", WS_POPUP, cell, &owner, 0));
    over.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(rectOf(over), cell);
    over.SetWindowPos(nullptr, screen.right() - 100, 350, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(rectOf(over).right, screen.right() + 1) << "out of its owner: onto the screen";
    over.DestroyWindow();
    owner.DestroyWindow();
    // A frame (neither pop-up nor dialog) stays where its program puts it.
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"frame", WS_OVERLAPPEDWINDOW, below, nullptr, 0));
    frame.ShowWindow(SW_SHOWNA);
    EXPECT_EQ(rectOf(frame).TopLeft(), below.TopLeft());
    frame.DestroyWindow();
}

} // namespace
