/*
 * Draws through Gdiplus into small in-memory bitmaps and reads single pixels back as 0xAARRGGBB
 * values. Crisp edges are compared exactly, while blends and gradients get a tolerance per
 * channel. The tests share no drawing state, only the library start-up that the fixture wraps
 * round them. Calls expected to fail are checked by the Status they return, or by GetLastStatus
 * where a constructor has no return value.
 */
#include "platform/gdiplus/Gdiplus.h"
#include "platform/gdiplus/GdiplusQt.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Gdiplus;

namespace {

// A failed read is recorded but does not stop the test, because EXPECT works in a function that
// returns a value, whereas ASSERT needs a void one.
ARGB PixelAt(Bitmap& b, int x, int y)
{
    Color c;
    EXPECT_EQ(b.GetPixel(x, y, &c), Ok);
    return c.GetValue();
}

// Compares byte by byte, alpha included, since one subtraction of the whole words would let a
// borrow run from one channel into the next. 0xFFFF8080 and 0xFFFF7F7E are near at tolerance 2 but
// not at 1.
bool Near(ARGB a, ARGB b, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8) {
        const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(x - y) > tolerance)
            return false;
    }
    return true;
}

class GdiplusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GdiplusStartupInput input;
        // A fatal failure here makes gtest skip the test body, yet TearDown still runs, so m_token
        // has a defined start value.
        ASSERT_EQ(GdiplusStartup(&m_token, &input, nullptr), Ok);
    }
    void TearDown() override { GdiplusShutdown(m_token); }
    ULONG_PTR m_token = 0;
};

} // namespace

TEST_F(GdiplusTest, StartupAcceptsOnlyVersionOneAndNamesStatuses)
{
    GdiplusStartupInput v2;
    v2.GdiplusVersion = 2;
    // A token of its own keeps the refused start-up away from the fixture's token, which TearDown
    // still has to hand back.
    ULONG_PTR token = 0;
    EXPECT_EQ(GdiplusStartup(&token, &v2, nullptr), UnsupportedGdiplusVersion);
    EXPECT_STREQ(StatusName(GenericError), "GenericError");
    EXPECT_STREQ(StatusName(PropertyNotSupported), "PropertyNotSupported");
    // Ok has no name, and neither has a value outside the enumeration such as 99, so callers must
    // be ready for a null pointer.
    EXPECT_EQ(StatusName(Ok), nullptr);
    EXPECT_EQ(StatusName(static_cast<Status>(99)), nullptr);
}

TEST_F(GdiplusTest, RectanglesAndLinesCoverThePixelsOfTheOriginal)
{
    Bitmap b(20, 20, PixelFormat32bppARGB);
    Graphics g(&b);
    ASSERT_EQ(g.GetLastStatus(), Ok);
    EXPECT_EQ(PixelAt(b, 0, 0), 0x00000000u); // new ARGB bitmaps are transparent

    SolidBrush red(Color(255, 0, 0));
    // Covers x 2 to 6 and y 3 to 6, as 2 + 5 and 3 + 4 are the first column and row left out.
    ASSERT_EQ(g.FillRectangle(&red, 2, 3, 5, 4), Ok);
    EXPECT_EQ(PixelAt(b, 2, 3), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(b, 6, 6), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(b, 7, 6), 0x00000000u); // right edge excluded
    EXPECT_EQ(PixelAt(b, 6, 7), 0x00000000u); // bottom edge excluded

    // an outline of w x h covers w + 1 by h + 1 pixels
    Pen blue(Color(0, 0, 255), 1);
    ASSERT_EQ(g.DrawRectangle(&blue, 10, 10, 5, 5), Ok);
    EXPECT_EQ(PixelAt(b, 10, 10), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(b, 15, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(b, 12, 12), 0x00000000u);

    Pen green(Color(0, 255, 0), 1);
    // Both end points are painted, so the line from 0 to 8 is nine pixels long. Row 19 is the last
    // one of the bitmap.
    ASSERT_EQ(g.DrawLine(&green, 0, 19, 8, 19), Ok);
    EXPECT_EQ(PixelAt(b, 0, 19), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(b, 8, 19), 0xFF00FF00u);

    // translucent fills blend over what is there
    SolidBrush veil(Color(128, 255, 255, 255));
    // White at alpha 128 over opaque red leaves red at 255 and lifts green and blue to 255 * 128 /
    // 255 = 128, or 0x80. The tolerance of 2 allows for rounding.
    g.FillRectangle(&veil, 2, 3, 1, 1);
    EXPECT_TRUE(Near(PixelAt(b, 2, 3), 0xFFFF8080u, 2)) << std::hex << PixelAt(b, 2, 3);

    EXPECT_EQ(g.FillRectangle(nullptr, 0, 0, 1, 1), InvalidParameter);
}

TEST_F(GdiplusTest, LinearGradientRunsFromTheFirstColourToTheSecond)
{
    Bitmap b(101, 10, PixelFormat32bppARGB);
    Graphics g(&b);
    const RectF area(0, 0, 101, 10);
    struct Case {
        LinearGradientMode mode;
        int x0, y0, x1, y1;
    } cases[] = {
        {LinearGradientModeHorizontal, 0, 5, 100, 5},
        {LinearGradientModeVertical, 50, 0, 50, 9},
    };
    for (const Case& c : cases) {
        LinearGradientBrush brush(area, Color(205, 92, 92), Color(0, 128, 0), c.mode);
        ASSERT_EQ(g.FillRectangle(&brush, area), Ok);
        // The vertical case sets the tolerance: with ten rows, the centre of row 0 lies 0.05 along
        // the gradient, so red has already dropped from 205 to about 195. The last row is equally
        // far from its end colour.
        EXPECT_TRUE(Near(PixelAt(b, c.x0, c.y0), 0xFFCD5C5Cu, 14)) << c.mode << " " << std::hex << PixelAt(b, c.x0, c.y0);
        EXPECT_TRUE(Near(PixelAt(b, c.x1, c.y1), 0xFF008000u, 14)) << c.mode << " " << std::hex << PixelAt(b, c.x1, c.y1);
    }
    // horizontal: the middle is half way
    LinearGradientBrush brush(area, Color(0, 0, 0), Color(200, 200, 200), LinearGradientModeHorizontal);
    g.FillRectangle(&brush, area);
    // The centre of column 50 is 50.5 / 101, exactly half way, which gives 100 or 0x64 in each
    // colour channel.
    EXPECT_TRUE(Near(PixelAt(b, 50, 0), 0xFF646464u, 4)) << std::hex << PixelAt(b, 50, 0);

    // a bell blend peaks in the second colour at the focus and keeps the first at the ends
    LinearGradientBrush bell(area, Color(0, 0, 0), Color(200, 200, 200), LinearGradientModeHorizontal);
    // The focus is a fraction of the gradient's length: 0.7 * 101 = 70.7 falls in column 70, which
    // is why the peak is read there. A focus of 1.5 lies beyond the end and is refused.
    ASSERT_EQ(bell.SetBlendBellShape(0.7f, 1.0f), Ok);
    g.FillRectangle(&bell, area);
    EXPECT_TRUE(Near(PixelAt(b, 70, 0), 0xFFC8C8C8u, 6)) << std::hex << PixelAt(b, 70, 0);
    EXPECT_TRUE(Near(PixelAt(b, 0, 0), 0xFF000000u, 6));
    EXPECT_EQ(bell.SetBlendBellShape(1.5f), InvalidParameter);
}

TEST_F(GdiplusTest, StringsAreMeasuredAndDrawnInTheirFont)
{
    Bitmap b(200, 40, PixelFormat32bppARGB);
    Graphics g(&b);
    // The white ground is needed by the ink count below: an untouched pixel is 0, and its low byte
    // would count as dark.
    g.Clear(Color(255, 255, 255));
    Font regular(u"Arial Unicode MS", 8, FontStyleRegular, UnitPoint);
    Font bold(u"Arial Unicode MS", 8, FontStyleBold, UnitPoint);
    Font fallback(u"No Such Face", 8);
    EXPECT_EQ(regular.GetLastStatus(), Ok);
    EXPECT_EQ(fallback.GetLastStatus(), Ok); // falls back to the generic sans-serif family
    // Asking for the family directly reports the missing face, whereas a Font built from the same
    // name substitutes another and stays Ok.
    EXPECT_EQ(FontFamily(u"No Such Face").GetLastStatus(), FontFamilyNotFound);
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels.
    EXPECT_NEAR(regular.PixelSize(), 10.67, 0.01);

    RectF shortBox, longBox, boldBox;
    // A length of -1 means that the string runs to its terminating null.
    ASSERT_EQ(g.MeasureString(u"Weak", -1, &regular, PointF(0, 0), &shortBox), Ok);
    g.MeasureString(u"Weak Weak", -1, &regular, PointF(0, 0), &longBox);
    g.MeasureString(u"Weak", -1, &bold, PointF(0, 0), &boldBox);
    EXPECT_GT(shortBox.Width, 10);
    EXPECT_GT(longBox.Width, shortBox.Width * 1.5);
    EXPECT_GT(boldBox.Width, shortBox.Width);
    EXPECT_GT(shortBox.Height, 8);
    EXPECT_LT(shortBox.Height, 20);

    SolidBrush black(Color(0, 0, 0));
    ASSERT_EQ(g.DrawString(u"Good", -1, &regular, PointF(0, 0), &black), Ok);
    int dark = 0, darkOutside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            // The text is black on white, so the blue byte alone tells ink from ground, and
            // lightly smoothed edge pixels are not counted.
            const bool isDark = (PixelAt(b, x, y) & 0xFF) < 128;
            // Two pixels of slack round the measured box; ink beyond them means that measuring and
            // drawing disagree.
            if (isDark && x < shortBox.Width + 2 && y < shortBox.Height + 2)
                ++dark;
            else if (isDark)
                ++darkOutside;
        }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(darkOutside, 0);

    // centred in a box: the ink sits round the middle
    g.Clear(Color(255, 255, 255));
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    // Two equal upright letters have their ink spread evenly, so the middle of its extent should
    // be near x = 100, half of the box width.
    g.DrawString(u"II", -1, &regular, RectF(0, 0, 200, 40), &centred, &black);
    int minX = 200, maxX = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if ((PixelAt(b, x, y) & 0xFF) < 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    EXPECT_NEAR((minX + maxX) / 2.0, 100, 3);
}

TEST_F(GdiplusTest, GraphicsOnADcDrawsIntoTheSelectedBitmapAtTheViewportOrigin)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bm = CreateCompatibleBitmap(dc, 10, 10);
    HGDIOBJ old = SelectObject(dc, bm);
    // Logical (0, 0) now lands on bitmap pixel (3, 4), so the 2 x 2 fill covers x 3 to 4 and y 4
    // to 5, and (5, 6) is just past its corner.
    SetViewportOrgEx(dc, 3, 4, nullptr);
    {
        Graphics g(dc);
        ASSERT_EQ(g.GetLastStatus(), Ok);
        SolidBrush white(Color(255, 255, 255));
        g.FillRectangle(&white, 0, 0, 2, 2);
    }
    // GDI then sees the pixels
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    // This image is indexed in bitmap coordinates, without the viewport origin that GetPixel
    // applies. The masks drop the alpha byte, leaving only the colour to compare.
    const QImage pixels = wq::mfc::BitmapImage(bm);
    EXPECT_EQ(pixels.pixel(3, 4) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels.pixel(5, 6) & 0xFFFFFF, 0u);
    // The bitmap must leave the DC before it is deleted, as GDI does not allow deleting one that
    // is still selected.
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);

    // The cast picks the HDC constructor, since a bare nullptr would also fit the one taking an
    // image.
    EXPECT_EQ(Graphics(static_cast<HDC>(nullptr)).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiplusTest, BitmapsLockCopyAndConvert)
{
    Bitmap b(4, 3, PixelFormat32bppARGB);
    BitmapData data;
    const Rect area(1, 1, 2, 2);
    ASSERT_EQ(b.LockBits(&area, ImageLockModeWrite, PixelFormat32bppARGB, &data), Ok);
    EXPECT_EQ(data.Width, 2u);
    // Two pixels of four bytes each: the stride belongs to the locked rectangle, not to the
    // 4-pixel bitmap.
    EXPECT_EQ(data.Stride, 8);
    BitmapData second;
    // One lock at a time, even when the second only wants to read.
    EXPECT_EQ(b.LockBits(nullptr, ImageLockModeRead, PixelFormat32bppARGB, &second), WrongState);
    auto* row = static_cast<uint32_t*>(data.Scan0);
    row[0] = 0xFF112233u;
    // The stride counts bytes, so the step to the next row is made on a byte pointer. Index 1 of
    // that row is bitmap pixel (2, 2), because the locked area starts at (1, 1).
    static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(data.Scan0) + data.Stride))[1] = 0x80FFFFFFu;
    ASSERT_EQ(b.UnlockBits(&data), Ok);
    EXPECT_EQ(PixelAt(b, 1, 1), 0xFF112233u);
    EXPECT_EQ(PixelAt(b, 2, 2), 0x80FFFFFFu);
    EXPECT_EQ(PixelAt(b, 0, 0), 0u);
    EXPECT_EQ(b.UnlockBits(&data), WrongState);

    // 24-bit rows are padded to four bytes and hold blue, green, red
    ASSERT_EQ(b.LockBits(nullptr, ImageLockModeRead, PixelFormat24bppRGB, &data), Ok);
    EXPECT_EQ(data.Stride, 12);
    // One row down and one 3-byte pixel along is pixel (1, 1), written above as 0xFF112233, so its
    // bytes are 33, 22, 11.
    const auto* bytes = static_cast<const uint8_t*>(data.Scan0) + data.Stride + 3;
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[2], 0x11);
    b.UnlockBits(&data);

    // Columns 3 and 4 are asked for, but the bitmap ends at column 3; the area is rejected rather
    // than clipped.
    const Rect outside(3, 0, 2, 1);
    EXPECT_EQ(b.LockBits(&outside, ImageLockModeRead, PixelFormat32bppARGB, &data), InvalidParameter);

    // to and from GDI bitmaps
    HBITMAP gdi = nullptr;
    ASSERT_EQ(b.GetHBITMAP(Color(0, 0, 255), &gdi), Ok);
    std::unique_ptr<Bitmap> back = Bitmap::FromHBITMAP(gdi, nullptr);
    ASSERT_EQ(back->GetLastStatus(), Ok);
    EXPECT_EQ(PixelAt(*back, 1, 1), 0xFF112233u);
    EXPECT_EQ(PixelAt(*back, 0, 0), 0xFF0000FFu); // the background shows where it was clear
    // The handle from GetHBITMAP is the caller's to delete, and FromHBITMAP does not take it over.
    DeleteObject(gdi);
    EXPECT_EQ(Bitmap(nullptr, nullptr).GetLastStatus(), InvalidParameter);
}

TEST_F(GdiplusTest, ImagesComeFromFilesAndStreamsWithClearErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.png");
    Bitmap source(3, 2, PixelFormat32bppARGB);
    source.SetPixel(2, 1, Color(255, 10, 20, 30));
    const std::u16string file = path.toStdU16String();
    ASSERT_EQ(source.Save(file.c_str()), Ok);

    Bitmap fromFile(file.c_str());
    ASSERT_EQ(fromFile.GetLastStatus(), Ok);
    EXPECT_EQ(fromFile.GetWidth(), 3u);
    EXPECT_EQ(PixelAt(fromFile, 2, 1), 0xFF0A141Eu);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    Bitmap fromStream(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
    EXPECT_EQ(fromStream.GetLastStatus(), Ok);
    EXPECT_EQ(fromStream.GetHeight(), 2u);

    const BYTE garbage[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(Bitmap(garbage, sizeof garbage).GetLastStatus(), UnknownImageFormat);
    // The temporary string lives until the end of the full expression, so its pointer stays valid
    // while the constructor runs.
    EXPECT_EQ(Bitmap(dir.filePath("missing.png").toStdU16String().c_str()).GetLastStatus(), FileNotFound);

    // drawing a part of one image into another, scaled
    Bitmap canvas(6, 4, PixelFormat32bppARGB);
    Graphics g(&canvas);
    // Without smoothing, the single source pixel keeps its exact colour when enlarged.
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    // The 1 x 1 part at (2, 1) fills a 2 x 2 target, so (1, 1) has its colour and (2, 2) stays
    // clear.
    ASSERT_EQ(g.DrawImage(&fromFile, Rect(0, 0, 2, 2), 2, 1, 1, 1, UnitPixel), Ok);
    EXPECT_EQ(PixelAt(canvas, 1, 1), 0xFF0A141Eu);
    EXPECT_EQ(PixelAt(canvas, 2, 2), 0u);
}

TEST_F(GdiplusTest, PathsAndPolygonsFillTheirInside)
{
    Bitmap b(20, 20, PixelFormat32bppARGB);
    Graphics g(&b);
    SolidBrush brush(Color(255, 0, 0));
    // The slanted side is x + y = 10, which puts (2, 2) inside and (8, 8) well outside.
    const Point triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    ASSERT_EQ(g.FillPolygon(&brush, triangle, 3), Ok);
    EXPECT_EQ(PixelAt(b, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(b, 8, 8), 0u);

    GraphicsPath path;
    // Centre (15, 15) and radius 5: the corner pixel (10, 10) of the bounding box is about 6.4
    // from the centre, so it stays clear.
    path.AddEllipse(10, 10, 10, 10);
    SolidBrush blue(Color(0, 0, 255));
    ASSERT_EQ(g.FillPath(&blue, &path), Ok);
    EXPECT_EQ(PixelAt(b, 15, 15), 0xFF0000FFu);
    EXPECT_EQ(PixelAt(b, 10, 10), 0u);
    // Two points enclose no area, and the call refuses them instead of drawing nothing.
    EXPECT_EQ(g.FillPolygon(&brush, triangle, 2), InvalidParameter);
}
