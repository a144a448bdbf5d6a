/*
 * Checks the GDI layer by drawing on small in-memory bitmaps and reading single pixels back,
 * through both the CDC classes and the plain handle functions. Most drawing tests start from a
 * Surface, which gives them a white bitmap selected into a memory DC, so a pixel that is still
 * white was not touched. Other tests cover refused handles, font substitution, system metrics and
 * monitors, and the last two compare the answers with what Qt reports for the primary screen. The
 * display depth is state shared by the whole process, so the test that changes it has to put it
 * back.
 */
#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/Wnd.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

/** A memory DC with a bitmap selected: the surface GDI tests draw on. */
struct Surface {
    // The order matters: the bitmap is made from the DC, and the fill reaches the bitmap only once
    // it is selected.
    explicit Surface(int w, int h)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
    }
    // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap has to be
    // out of the DC by then.
    ~Surface() { dc.SelectObject(old); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST(GdiTest, RectanglesLinesAndFramesHitTheirPixels)
{
    Surface s(40, 30);
    CBrush red(RGB(255, 0, 0));
    const CRect frame(2, 2, 12, 10);
    s.dc.FrameRect(&frame, &red);
    EXPECT_EQ(s.dc.GetPixel(2, 2), RGB(255, 0, 0));
    // The rectangle runs from 2 to 12 across and 2 to 10 down with both ends exclusive, so its
    // last pixel is (11, 9).
    EXPECT_EQ(s.dc.GetPixel(11, 9), RGB(255, 0, 0));
    EXPECT_EQ(s.dc.GetPixel(12, 9), RGB(255, 255, 255)); // right edge exclusive
    EXPECT_EQ(s.dc.GetPixel(5, 5), RGB(255, 255, 255));

    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    s.dc.SelectObject(&blue);
    s.dc.MoveTo(20, 20);
    s.dc.LineTo(30, 20); // the end point is not drawn
    EXPECT_EQ(s.dc.GetPixel(20, 20), RGB(0, 0, 255));
    EXPECT_EQ(s.dc.GetPixel(29, 20), RGB(0, 0, 255));
    EXPECT_EQ(s.dc.GetPixel(30, 20), RGB(255, 255, 255));

    CBrush green(RGB(0, 128, 0));
    s.dc.SelectObject(&green);
    // The blue pen is still selected from the line above, which is why the outline comes out blue.
    s.dc.Rectangle(14, 2, 24, 12); // blue outline, green inside
    EXPECT_EQ(s.dc.GetPixel(14, 2), RGB(0, 0, 255));
    EXPECT_EQ(s.dc.GetPixel(18, 6), RGB(0, 128, 0));
    s.dc.SelectStockObject(BLACK_PEN);
}

TEST(GdiTest, ClippingAndOriginApplyToDrawing)
{
    Surface s(20, 20);
    // The origin shifts reading as well as drawing: logical (0, 0) is now device (5, 5). The same
    // pixel is therefore found at (0, 0) here and at (5, 5) once the origin is back at zero.
    s.dc.SetViewportOrg(5, 5);
    s.dc.FillSolidRect(0, 0, 2, 2, RGB(1, 2, 3));
    EXPECT_EQ(s.dc.GetPixel(0, 0), RGB(1, 2, 3));
    s.dc.SetViewportOrg(0, 0);
    EXPECT_EQ(s.dc.GetPixel(5, 5), RGB(1, 2, 3));

    // Takes columns 0 to 9 out of the clip region, so the fill of the whole surface lands on
    // columns 10 to 19 only.
    s.dc.ExcludeClipRect(0, 0, 10, 20);
    s.dc.FillSolidRect(0, 0, 20, 20, RGB(9, 9, 9));
    EXPECT_EQ(s.dc.GetPixel(9, 0), RGB(255, 255, 255));
    EXPECT_EQ(s.dc.GetPixel(10, 0), RGB(9, 9, 9));
    CRect box;
    s.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(10, 0, 20, 20));
    // A null region lifts the clipping; without this the next fill at (0, 0) would leave no mark.
    s.dc.SelectClipRgn(nullptr);
    s.dc.FillSolidRect(0, 0, 1, 1, RGB(7, 7, 7));
    EXPECT_EQ(s.dc.GetPixel(0, 0), RGB(7, 7, 7));
}

TEST(GdiTest, BlitCopiesBetweenMemoryContexts)
{
    Surface a(10, 10), b(10, 10);
    a.dc.FillSolidRect(2, 2, 3, 3, RGB(200, 10, 10));
    // Source (0, 0) goes to (5, 5), so the patch on pixels 2 to 4 arrives on 7 to 9. Pixel (6, 6)
    // comes from source (1, 1), which is white.
    b.dc.BitBlt(5, 5, 5, 5, &a.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(b.dc.GetPixel(7, 7), RGB(200, 10, 10));
    EXPECT_EQ(b.dc.GetPixel(6, 6), RGB(255, 255, 255));
    // BLACKNESS reads no source, so the source DC may be null.
    b.dc.BitBlt(0, 0, 10, 10, nullptr, 0, 0, BLACKNESS);
    EXPECT_EQ(b.dc.GetPixel(0, 0), RGB(0, 0, 0));
}

TEST(GdiTest, TextIsMeasuredAndDrawnInTheSelectedFont)
{
    Surface s(200, 40);
    CFont small, big;
    LOGFONTW lf{};
    // A negative height asks for the height of the characters, a positive one for that of the
    // whole line cell.
    lf.lfHeight = -10;
    // Copies the six letters without a terminator; the zeroed record supplies it.
    std::char_traits<char16_t>::copy(lf.lfFaceName, u"Tahoma", 6);
    small.CreateFontIndirect(&lf);
    lf.lfHeight = -20;
    big.CreateFontIndirect(&lf);
    s.dc.SelectObject(&small);
    const CSize a = s.dc.GetTextExtent(CString(u"Strength"));
    s.dc.SelectObject(&big);
    const CSize b = s.dc.GetTextExtent(CString(u"Strength"));
    EXPECT_GT(b.cx, a.cx);
    EXPECT_GT(b.cy, a.cy);
    LOGFONTW back{};
    EXPECT_EQ(big.GetLogFont(&back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, -20);

    s.dc.SetTextColor(RGB(0, 0, 0));
    s.dc.SetBkMode(TRANSPARENT);
    CRect r(0, 0, 200, 40);
    s.dc.DrawText(CString(u"&Wide"), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const QImage img = wq::mfc::BitmapImage(s.bitmap);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    // A loose lower bound proves that text was drawn without depending on the exact shapes of the
    // glyphs.
    EXPECT_GT(dark, 20);
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT draws nothing and writes the measured size into the rectangle. DrawText turns
    // "&&" into one ampersand, while GetTextExtent takes its text literally, so "a&&b" here must
    // be as wide as "a&b" there.
    s.dc.DrawText(CString(u"a&&b"), &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), s.dc.GetTextExtent(CString(u"a&b")).cx);
    // The fonts are destroyed before the surface, so the selected one is taken out of the DC
    // first.
    s.dc.SelectStockObject(SYSTEM_FONT);
}

// A handle's value outlives its object. Each call given such a value must report failure in its
// own way: FALSE, 0, a null handle or CLR_INVALID.
TEST(GdiTest, DeletedHandlesAreRefused)
{
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH))); // stock objects stay
    const HDC dc = CreateCompatibleDC(nullptr);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    EXPECT_EQ(SelectObject(dc, brush), nullptr);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    // A bitmap of zero width is refused as well.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 10), nullptr);
}

TEST(GdiTest, FontFacesMapToInstalledFaces)
{
    // faces with the same widths where Debian has them, the dialog faces the nearest to theirs,
    // else DejaVu
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Arial", u"Liberation Sans"},
        {u"Arial Unicode MS", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"courier new", u"Liberation Mono"},
        {u"Tahoma", u"Liberation Sans"},
        {u"ms shell dlg", u"Liberation Sans"},
        {u"Segoe UI", u"DejaVu Sans"},
        {u"Some Face", u"Some Face"},
    };
    // Names match whatever their case, as "courier new" shows. A face without a substitute comes
    // back unchanged and need not be installed, so the last case skips the font database.
    for (const auto& [face, substitute] : cases) {
        EXPECT_EQ(wq::mfc::MapFontFace(face), substitute) << CString(face).ToUtf8();
        // the substitute is installed: Qt draws with it, not with a fallback
        if (std::u16string_view(face) != u"Some Face") {
            EXPECT_TRUE(QFontDatabase::hasFamily(QString::fromUtf16(substitute))) << CString(face).ToUtf8();
        }
    }
}

TEST(GdiTest, EdgesAreDrawnOnTheSidesAskedForOnly)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    struct Case {
        UINT sides;
        // The colour expected on each side; 0 marks a side that is not drawn and must still show
        // the ground.
        COLORREF top, left, bottom, right;
    };
    // Points in the middle of each side of the rectangle (2, 2)-(12, 10); the highlight of a
    // sunken edge is white, so it is checked against a grey ground.
    const Case cases[] = {
        {BF_RECT, shadow, shadow, light, light},
        {BF_LEFT | BF_TOP, shadow, shadow, 0, 0},
        {BF_RIGHT | BF_BOTTOM, 0, 0, light, light},
        {BF_TOP, shadow, 0, 0, 0},
        {0, 0, 0, 0, 0},
    };
    const COLORREF ground = RGB(10, 20, 30);
    for (const auto& c : cases) {
        // A new surface for each case, so that no edge is left over from the one before.
        Surface s(20, 20);
        s.dc.FillSolidRect(0, 0, 20, 20, ground);
        CRect r(2, 2, 12, 10);
        EXPECT_TRUE(s.dc.DrawEdge(&r, BDR_SUNKENOUTER, c.sides));
        EXPECT_EQ(r, CRect(2, 2, 12, 10)); // not adjusted
        EXPECT_EQ(s.dc.GetPixel(6, 2), c.top ? c.top : ground) << c.sides;
        EXPECT_EQ(s.dc.GetPixel(2, 6), c.left ? c.left : ground) << c.sides;
        // Right and bottom are exclusive, so the edges of (2, 2)-(12, 10) lie on row 9 and column
        // 11.
        EXPECT_EQ(s.dc.GetPixel(6, 9), c.bottom ? c.bottom : ground) << c.sides;
        EXPECT_EQ(s.dc.GetPixel(11, 6), c.right ? c.right : ground) << c.sides;
        EXPECT_EQ(s.dc.GetPixel(6, 6), ground) << c.sides;
    }
}

TEST(GdiTest, DisplayReportsItsDepthAndPaletteAndTheMenuMetrics)
{
    Surface s(2, 2);
    EXPECT_EQ(s.dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(s.dc.GetDeviceCaps(BITSPIXEL), 32);
    // The DC made before this call reports the new depth too, so the depth is looked up when asked
    // for, not stored at creation.
    wq::mfc::SetDisplayBitsPerPixel(8);
    EXPECT_NE(s.dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(s.dc.GetDeviceCaps(BITSPIXEL), 8);
    // Back to the depth checked at the start, as later tests in the same process would otherwise
    // see a palette display.
    wq::mfc::SetDisplayBitsPerPixel(32);

    EXPECT_NE(GetSysColor(COLOR_MENUTEXT), GetSysColor(COLOR_MENU));

    NONCLIENTMETRICSW m{};
    m.cbSize = 500;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &m, 0));
    EXPECT_EQ(m.cbSize, 500u);
    EXPECT_LT(m.lfMenuFont.lfHeight, 0);
    EXPECT_EQ(m.lfMenuFont.lfWeight, FW_NORMAL);
    CFont menuFont;
    EXPECT_TRUE(menuFont.CreateFontIndirect(&m.lfMenuFont));
    // A record too small for the metrics, or another request, is refused untouched.
    NONCLIENTMETRICSW small{};
    small.cbSize = 100;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 100, &small, 0));
    // Still the zero it was initialised with: the refused call wrote nothing.
    EXPECT_EQ(small.lfMenuFont.lfHeight, 0);
    // The parameter now claims 500 bytes but the record's own cbSize still says 100, and that is
    // enough for a refusal.
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 500, &small, 0));
    EXPECT_FALSE(SystemParametersInfoW(0x1234, 500, &m, 0));
}

} // namespace

TEST(GdiTest, ScreenSizesAreTheScreensOwn)
{
    // the primary screen's size, not a fixed one: a memory DC, the desktop's display DC and a
    // window's DC all report the screen they show
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    Surface s(2, 2);
    EXPECT_EQ(s.dc.GetDeviceCaps(HORZRES), screen.width());
    EXPECT_EQ(s.dc.GetDeviceCaps(VERTRES), screen.height());
    const HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    // The display DC spans the virtual screen, which covers all monitors, while the memory DC
    // above reports the primary one. With a single screen the two agree.
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(GetDeviceCaps(display, VERTRES), GetSystemMetrics(SM_CYVIRTUALSCREEN));
    DeleteDC(display);
}

TEST(GdiTest, AWindowsMonitorIsItsScreen)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_POPUP, CRect(10, 10, 50, 50), nullptr, 0));
    // With this flag a window on no monitor gives null, so a handle here means that the screen was
    // really found.
    const HMONITOR monitor = MonitorFromWindow(wnd.m_hWnd, MONITOR_DEFAULTTONULL);
    ASSERT_NE(monitor, nullptr);
    // The record's size has to be filled in before the call, which checks it.
    MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(monitor, &info));
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_EQ(CRect(info.rcMonitor), CRect(0, 0, screen->geometry().width(), screen->geometry().height()));
    const QRect work = screen->availableGeometry();
    // Windows rectangles have an exclusive right and bottom, while QRect::right() is the last
    // column inside. Left plus width gives the matching value.
    EXPECT_EQ(CRect(info.rcWork), CRect(work.left(), work.top(), work.left() + work.width(), work.top() + work.height()));
    EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
    // No window: nothing, or the primary screen when asked; a stale handle or a short record fails.
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY), monitor);
    // The address of a local record serves as a value that was never a monitor handle.
    EXPECT_FALSE(GetMonitorInfoW(reinterpret_cast<HMONITOR>(&info), &info)); // NOLINT
    info.cbSize = 4;
    EXPECT_FALSE(GetMonitorInfoW(monitor, &info));
    wnd.DestroyWindow();
}
