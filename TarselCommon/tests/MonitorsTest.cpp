// Display monitors from screens configured for the offscreen platform: a 1920x1080 primary
// screen at 0,0 and a 1280x1024 screen to its right (the platform takes the screen that comes
// first from the left as the primary one, so a screen left of it is tested as arithmetic).

#include "TarselCommon/monitor/CMonitorDC.h"
#include "TarselCommon/monitor/CMonitors.h"

#include "platform/mfc/Geometry.h"
#include "platform/mfc/Wnd.h"
#include "testing/support/ProcessFolder.h"
#include "xutil/exception.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(MonitorGeometryTest, CenterAndClip)
{
    struct Case {
        RECT rect;
        RECT area;
        RECT centred;
        RECT clipped;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {0, 0, 1920, 1080}, {910, 515, 1010, 565}, {0, 0, 100, 50}},
        // 30 over the right edge: moved 30 to the left.
        {{1850, 10, 1950, 60}, {0, 0, 1920, 1080}, {910, 515, 1010, 565}, {1820, 10, 1920, 60}},
        // Wider than the area: its left on the area's left edge; centring goes before the area.
        {{-50, 0, 2050, 100}, {0, 0, 1920, 1080}, {-90, 490, 2010, 590}, {0, 0, 2100, 100}},
        // An area at negative coordinates; truncation toward zero.
        {{0, 0, 101, 51}, {-1280, 0, 0, 1024}, {-691, 486, -590, 537}, {-101, 0, 0, 51}},
    };
    for (const Case& c : cases) {
        RECT r = c.rect;
        wq::monitor::CenterRect(&r, c.area);
        EXPECT_TRUE(r == c.centred) << r.left << "," << r.top;
        r = c.rect;
        wq::monitor::ClipRect(&r, c.area);
        EXPECT_TRUE(r == c.clipped) << r.left << "," << r.top;
    }
}

TEST(MonitorGeometryTest, VirtualDesktopWithAMonitorLeftOfThePrimary)
{
    const RECT desktop = wq::monitor::VirtualDesktop({{0, 0, 1920, 1080}, {-1280, 0, 0, 1024}});
    EXPECT_TRUE(desktop == (RECT{-1280, 0, 3200, 1080}));
    EXPECT_TRUE(wq::monitor::VirtualDesktop({}) == (RECT{0, 0, 0, 0}));
}

TEST(MonitorsTest, ConfiguredScreens)
{
    CMonitors monitors;
    ASSERT_EQ(monitors.GetCount(), 2);
    EXPECT_EQ(CMonitors::GetMonitorCount(), 2);
    CMonitor primary = CMonitors::GetPrimaryMonitor();
    EXPECT_TRUE(primary.IsPrimaryMonitor());
    EXPECT_TRUE(primary.IsMonitor());
    RECT r{};
    primary.GetMonitorRect(&r);
    EXPECT_TRUE(r == (RECT{0, 0, 1920, 1080}));
    std::u16string name;
    primary.GetName(name);
    EXPECT_EQ(name, u"main");

    RECT desktop{};
    CMonitors::GetVirtualDesktopRect(&desktop);
    EXPECT_TRUE(desktop == (RECT{0, 0, 3200, 1080})); // right and bottom: width and height

    CMonitor side = CMonitors::GetNearestMonitor(POINT{5000, 10});
    side.GetMonitorRect(&r);
    EXPECT_TRUE(r == (RECT{1920, 0, 3200, 1024}));
    EXPECT_FALSE(side.IsPrimaryMonitor());
    EXPECT_TRUE(side.IsOnMonitor(POINT{1920, 0}));
    EXPECT_FALSE(side.IsOnMonitor(POINT{1919, 0}));
    RECT across{1910, 0, 1930, 10};
    EXPECT_TRUE(side.IsOnMonitor(&across));
    EXPECT_TRUE(CMonitors::IsOnScreen(POINT{2000, 1000}));
    EXPECT_FALSE(CMonitors::IsOnScreen(POINT{2000, 1030}));
    EXPECT_FALSE(CMonitors::IsOnScreen(POINT{-1, 0}));
    RECT box{0, 0, 100, 50};
    side.CenterRectToMonitor(&box, FALSE);
    EXPECT_TRUE(box == (RECT{2510, 487, 2610, 537}));

    EXPECT_THROW(monitors.GetMonitor(-1), wq::InvalidArgumentException);
    EXPECT_THROW(monitors.GetMonitor(2), wq::InvalidArgumentException);
    CMonitor copy = monitors.GetMonitor(0);
    EXPECT_TRUE(copy == monitors.GetMonitor(0));
    HMONITOR h = copy.Detach();
    EXPECT_FALSE(copy.IsMonitor());
    EXPECT_TRUE(CMonitors::IsMonitor(h));
    EXPECT_FALSE(CMonitors::IsMonitor(nullptr));
}

TEST(MonitorsTest, WindowsAreCentredAndFound)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 100, 50), nullptr, 0));
    CMonitor primary = CMonitors::GetPrimaryMonitor();
    primary.CenterWindowToMonitor(&wnd, FALSE);
    RECT r{};
    GetWindowRect(wnd.GetSafeHwnd(), &r);
    EXPECT_TRUE(r == (RECT{910, 515, 1010, 565}));
    EXPECT_TRUE(primary.IsOnMonitor(&wnd));
    EXPECT_TRUE(CMonitors::IsOnScreen(&wnd));
    EXPECT_TRUE(CMonitors::GetNearestMonitor(&wnd) == primary);
    wnd.DestroyWindow();
    EXPECT_FALSE(CMonitors::IsOnScreen(&wnd));
}

TEST(MonitorsTest, MonitorDcDrawsAtVirtualDesktopCoordinates)
{
    CMonitor side = CMonitors::GetNearestMonitor(POINT{5000, 10});
    CMonitorDC dc(&side);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    POINT origin{};
    ASSERT_TRUE(GetViewportOrgEx(dc, &origin));
    EXPECT_EQ(origin.x, -1920);
    EXPECT_EQ(origin.y, 0);

    // The DC covers exactly the side monitor's rectangle, 1920,0 to 3200,1024. It starts from
    // what the screen shows, which the test does not decide.
    EXPECT_NE(GetPixel(dc, 1920, 0), CLR_INVALID);
    EXPECT_NE(GetPixel(dc, 3199, 1023), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1919, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 3200, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 1920, 1024), CLR_INVALID);

    // What is drawn at desktop coordinates is copied from the same coordinates.
    SetPixel(dc, 1925, 7, RGB(200, 10, 30));
    EXPECT_EQ(GetPixel(dc, 1925, 7), RGB(200, 10, 30));
    HDC copy = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ old = SelectObject(copy, bitmap);
    const COLORREF beside = GetPixel(dc, 1924, 6);
    ASSERT_TRUE(BitBlt(copy, 0, 0, 4, 4, dc, 1924, 6, SRCCOPY));
    EXPECT_EQ(GetPixel(copy, 1, 1), RGB(200, 10, 30));
    EXPECT_EQ(GetPixel(copy, 0, 0), beside);
    SelectObject(copy, old);
    DeleteObject(bitmap);
    DeleteDC(copy);

    // A DC made directly is the caller's to delete; each one has its own picture.
    HDC raw = side.CreateDCW();
    ASSERT_NE(raw, nullptr);
    EXPECT_NE(raw, dc.GetSafeHdc());
    EXPECT_NE(GetPixel(raw, 1925, 7), RGB(200, 10, 30));
    EXPECT_TRUE(DeleteDC(raw));
}

TEST(MonitorsTest, BitsPerPixelAndEmptyMonitors)
{
    CMonitor primary = CMonitors::GetPrimaryMonitor();
    EXPECT_EQ(primary.GetBitsPerPixel(), 32);

    CMonitor empty;
    EXPECT_EQ(empty.CreateDCW(), nullptr);
    EXPECT_EQ(empty.GetBitsPerPixel(), 0);
    CMonitorDC none(&empty);
    EXPECT_EQ(none.GetSafeHdc(), nullptr);
    CMonitorDC nothing(nullptr);
    EXPECT_EQ(nothing.GetSafeHdc(), nullptr);

    CMonitor stale;
    stale.Attach(reinterpret_cast<HMONITOR>(&stale));
    EXPECT_EQ(stale.CreateDCW(), nullptr);
    EXPECT_EQ(stale.GetBitsPerPixel(), 0);
}

TEST(MonitorsTest, MonitorDcStartsWithWhatTheMonitorShows)
{
    QWidget shown;
    shown.setWindowFlags(Qt::FramelessWindowHint);
    shown.setAutoFillBackground(true);
    QPalette palette = shown.palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 40));
    shown.setPalette(palette);
    // On the primary monitor: the offscreen platform's screen pictures place windows at their
    // desktop position whatever the screen, which only the monitor at 0,0 shows truthfully.
    shown.setGeometry(100, 100, 60, 40);
    shown.show();
    QApplication::processEvents();

    CMonitor primary = CMonitors::GetPrimaryMonitor();
    CMonitorDC dc(&primary);
    EXPECT_EQ(GetPixel(dc, 130, 120), RGB(10, 200, 40));
    EXPECT_EQ(GetPixel(dc, 90, 120), RGB(0, 0, 0));
    shown.hide();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The offscreen platform reads its screens from a configuration file named on the platform.
    const std::filesystem::path folder = wq::testing::MakeProcessFolder("wq-monitors");
    const std::string path = (folder / "screens.json").string();
    std::ofstream(path) << R"({"screens": [
        {"name": "main", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "side", "x": 1920, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})";
    const std::string platform = std::string("offscreen:configfile=") + path;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    int qtArgc = 1;
    char name[] = "monitor_tests";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
