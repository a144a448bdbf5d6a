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

} // namespace
