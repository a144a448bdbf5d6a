// A screen scaled by 2 (its own process: the scale is set before the application starts): what a
// program draws in a memory bitmap made for a window reaches the window at the screen's pixels,
// not doubled pixel for pixel, and device contexts report the screen's logical resolution. Run
// with WQ_TEST_FONT_DPI set, the screen is not scaled but has that font resolution, which the
// device contexts report.

#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiAppEnvironment.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// the scale or the font resolution is Qt's to read when the application starts
const bool kRegistered = (::testing::AddGlobalTestEnvironment(new wq::mfc::test::GuiAppEnvironment([] {
    if (const char* dpi = std::getenv("WQ_TEST_FONT_DPI")) {
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        setenv("QT_FONT_DPI", dpi, 1);
    } else {
        setenv("QT_SCALE_FACTOR", "2", 1);
    }
})), true);

/** Draws a line of text through a memory bitmap made for the window, as double-buffered
 *  controls do. */
class Buffered : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    void OnPaint()
    {
        CPaintDC dc(this);
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap picture;
        picture.CreateCompatibleBitmap(&dc, 80, 30);
        CBitmap* old = memory.SelectObject(&picture);
        memory.FillSolidRect(0, 0, 80, 30, RGB(255, 255, 255));
        memory.SetBkMode(TRANSPARENT);
        memory.TextOut(4, 4, CString(u"Wave"));
        BITMAP size{};
        picture.GetBitmap(&size);
        logicalWidth = size.bmWidth;
        dc.BitBlt(0, 0, 80, 30, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(old);
    }
    int logicalWidth = 0;
};
BEGIN_MESSAGE_MAP(Buffered, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(ScaleTest, DevicesReportTheScreensLogicalResolution)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 60), nullptr, 0));
    CClientDC dc(&wnd);
    EXPECT_EQ(qRound(screen->logicalDotsPerInchX()), dc.GetDeviceCaps(LOGPIXELSX));
    EXPECT_EQ(qRound(screen->logicalDotsPerInchY()), dc.GetDeviceCaps(LOGPIXELSY));
    if (const char* dpi = std::getenv("WQ_TEST_FONT_DPI")) {
        EXPECT_EQ(std::atoi(dpi), dc.GetDeviceCaps(LOGPIXELSY)); // the screen's, not a fixed 96
    }
}

TEST(ScaleTest, AMemoryBitmapForAWindowHoldsTheScreensPixels)
{
    if (std::getenv("WQ_TEST_FONT_DPI"))
        GTEST_SKIP() << "the screen is not scaled";
    Buffered wnd;
    ASSERT_TRUE(wnd.CreateEx(0, u"TestWindow", u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 30), nullptr, 0));
    const QImage shot = wq::mfc::WidgetOf(wnd)->grab().toImage();
    ASSERT_EQ(shot.devicePixelRatio(), 2.0);
    EXPECT_EQ(80, wnd.logicalWidth); // the program still sees the size it asked for
    // Doubled pixels come in uniform 2 x 2 blocks; the text drawn at the screen's pixels does not.
    int mixed = 0;
    for (int y = 0; y + 1 < shot.height(); y += 2)
        for (int x = 0; x + 1 < shot.width(); x += 2) {
            const QRgb p = shot.pixel(x, y);
            if (shot.pixel(x + 1, y) != p || shot.pixel(x, y + 1) != p || shot.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    EXPECT_GT(mixed, 0);
}

} // namespace
