/*
 * Turns each canvas call into one GDI+ drawing call on the borrowed graphics object. Brushes, pens
 * and fonts are made per call and released on return, so no call depends on the one before, except
 * that later drawing covers earlier.
 */
#include "Pelion/viewer/timebar/GdiplusTimeBarCanvas.h"

#include "platform/gdiplus/Gdiplus.h"

using namespace Gdiplus;

// The graphics object is held by reference and must outlive the canvas; the font name is copied.
GdiplusTimeBarCanvas::GdiplusTimeBarCanvas(Graphics& graphics, const std::u16string& fontFace)
    : m_graphics(graphics), m_fontFace(fontFace)
{
}

void GdiplusTimeBarCanvas::FillRect(int x, int y, int width, int height, uint32_t argb)
{
    if (width <= 0 || height <= 0)
        return;
    SolidBrush brush{Color(argb)};
    m_graphics.FillRectangle(&brush, x, y, width, height);
}

void GdiplusTimeBarCanvas::FillVerticalGradient(int x, int y, int width, int height, uint32_t top, uint32_t bottom, bool bell)
{
    if (width == 0 || height <= 0)
        return;
    // A negative width means the span runs left from x: x 50 with width -10 becomes x 40 with
    // width 10. Zero was turned away above, as a gradient brush can't be built on an empty
    // rectangle.
    if (width < 0) {
        x += width;
        width = -width;
    }
    LinearGradientBrush brush(Rect(x, y, width, height), Color(top), Color(bottom), LinearGradientModeVertical);
    if (bell)
        brush.SetBlendBellShape(0.7f, 1.0f);
    m_graphics.FillRectangle(&brush, x, y, width, height);
}

void GdiplusTimeBarCanvas::DrawLine(int x1, int y1, int x2, int y2, uint32_t argb, float width)
{
    Pen pen(Color(argb), width);
    m_graphics.DrawLine(&pen, x1, y1, x2, y2);
}

void GdiplusTimeBarCanvas::DrawRect(int x, int y, int width, int height, uint32_t argb, bool dashed)
{
    Pen pen(Color(argb), 1.0f);
    if (dashed) {
        pen.SetDashStyle(DashStyleDash);
        pen.SetDashOffset(40);
    }
    // GDI+ includes the far edges, so width 10 at x 0 marks columns 0 to 10.
    m_graphics.DrawRectangle(&pen, x, y, width, height);
}

void GdiplusTimeBarCanvas::FillTriangle(POINT a, POINT b, POINT c, uint32_t argb)
{
    SolidBrush brush{Color(argb)};
    const Point points[3] = {Point{INT(a.x), INT(a.y)}, Point{INT(b.x), INT(b.y)}, Point{INT(c.x), INT(c.y)}};
    m_graphics.FillPolygon(&brush, points, 3);
}

void GdiplusTimeBarCanvas::DrawText(const std::u16string& text, int x, int y, uint32_t argb, float points)
{
    // GDI+ takes the size in points by default, so the pixel height follows the resolution of the
    // graphics object.
    Font font(m_fontFace.c_str(), points);
    SolidBrush brush{Color(argb)};
    m_graphics.DrawString(text.c_str(), INT(text.size()), &font, PointF(REAL(x), REAL(y)), &brush);
}

void GdiplusTimeBarCanvas::DrawTextCentred(const std::u16string& text, const RECT& box, uint32_t argb)
{
    Font font(m_fontFace.c_str(), 8.0f);
    SolidBrush brush{Color(argb)};
    StringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    m_graphics.DrawString(text.c_str(), INT(text.size()), &font,
                          RectF(REAL(box.left), REAL(box.top), REAL(box.right - box.left), REAL(box.bottom - box.top)),
                          &format, &brush);
}
