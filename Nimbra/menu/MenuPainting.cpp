#include "Nimbra/menu/MenuPainting.h"

#include <algorithm>
#include <vector>

namespace nimbra::menu {

namespace {

COLORREF Scale(COLORREF colour, double f, bool lighten)
{
    if (!(f > 0.0 && f <= 1.0))
        return colour;
    auto move = [&](int v) {
        return static_cast<int>(lighten ? f * (255 - v) + v : v - f * v);
    };
    return RGB(move(GetRValue(colour)), move(GetGValue(colour)), move(GetBValue(colour)));
}

} // namespace

COLORREF LightenColor(COLORREF colour, double f) { return Scale(colour, f, true); }
COLORREF DarkenColor(COLORREF colour, double f) { return Scale(colour, f, false); }

void DrawCheckMark(CDC* dc, int x, int y, COLORREF colour)
{
    static constexpr int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    for (int k = 0; k < 7; ++k) {
        dc->MoveTo(x + k, y + kDrop[k]);
        dc->LineTo(x + k, y + kDrop[k] + 3);
    }
    dc->SelectObject(old);
}

void DrawRadioDot(CDC* dc, int x, int y, COLORREF colour)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CPen pen(PS_SOLID, 1, colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Ellipse(x, y, x + 6, y + 6);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

static void FrameIn(CDC* dc, const CRect& rect, COLORREF colour)
{
    CBrush frame;
    frame.CreateSolidBrush(colour);
    ::FrameRect(dc->GetSafeHdc(), &rect, frame);
}

void DrawXPCheckmark(CDC* dc, const CRect& rect, bool radio, COLORREF colour, COLORREF markColour)
{
    dc->FillSolidRect(&rect, LightenColor(colour, 0.85));
    FrameIn(dc, rect, colour);
    if (radio)
        DrawRadioDot(dc, rect.left + 5, rect.top + 4, markColour);
    else
        DrawCheckMark(dc, rect.left + 5, rect.top + 4, markColour);
}

void Draw3DCheckmark(CDC* dc, const CRect& rect, bool selected, bool radio, bool newShell,
    COLORREF menuColour, COLORREF markColour)
{
    dc->FillSolidRect(&rect, selected ? menuColour : LightenColor(menuColour, 0.6));
    if (newShell) {
        CRect edge = rect;
        dc->DrawEdge(&edge, BDR_SUNKENOUTER, BF_RECT);
    }
    if (radio)
        DrawRadioDot(dc, rect.left + 5, rect.top + 4, markColour);
    else
        DrawCheckMark(dc, rect.left + 4, rect.top + 4, markColour);
}

void DitherBlt2(CDC* dc, int x, int y, int width, int height, CBitmap& image, int sx, int sy,
    COLORREF background, const EmbossColours& colours)
{
    if (width <= 0 || height <= 0)
        return;
    std::vector<bool> ink(static_cast<size_t>(width) * static_cast<size_t>(height));
    {
        CDC source;
        source.CreateCompatibleDC(dc);
        CBitmap* old = source.SelectObject(&image);
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                const COLORREF c = source.GetPixel(sx + i, sy + j);
                ink[static_cast<size_t>(j * width + i)] = c != colours.face && c != colours.light;
            }
        }
        source.SelectObject(old);
    }
    auto inkAt = [&](int i, int j) {
        return i >= 0 && j >= 0 && ink[static_cast<size_t>(j * width + i)];
    };
    // The first copy, put one pixel right and down, leaves the light ink along the far edges;
    // the second, put in place, covers the rest.
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            dc->SetPixel(x + 1 + i, y + 1 + j, inkAt(i, j) ? colours.light : background);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            COLORREF c = background;
            if (inkAt(i - 1, j - 1))
                c = colours.light;
            if (inkAt(i, j))
                c = colours.shadow;
            dc->SetPixel(x + i, y + j, c);
        }
    }
}

MenuTextParts SplitMenuText(const std::u16string& text)
{
    MenuTextParts parts;
    const auto first = text.find(u'\t');
    if (first == std::u16string::npos) {
        parts.label = text;
        return parts;
    }
    parts.hasTab = true;
    parts.label = text.substr(0, first);
    parts.shortcut = text.substr(text.rfind(u'\t') + 1);
    return parts;
}

CSize MeasureMenuItem(const MeasureInput& in)
{
    const int gap = in.images3D ? 7 : 4;
    if (in.separator)
        return CSize(0, std::max(in.menuBarHeight / 2, (in.iconHeight + gap) / 2));
    const int width = in.drawMode1 ? in.textExtent.cx + in.iconWidth + gap + 8
                                   : in.textExtent.cx + 2 * in.iconWidth + 1;
    return CSize(width, std::max(in.menuBarHeight, in.iconHeight + gap));
}

int CentredOffset(int outer, int inner)
{
    return std::max(0, static_cast<int>((outer - inner) * 0.5 + 0.5));
}

int ClassicCellOffset(int itemHeight, int iconHeight)
{
    return std::max(0, (itemHeight - iconHeight - 4) / 2);
}

void DrawEtchedLine(CDC* dc, int x1, int x2, int y, COLORREF shadow, COLORREF light)
{
    if (x2 <= x1)
        return;
    dc->FillSolidRect(x1, y, x2 - x1, 1, shadow);
    dc->FillSolidRect(x1, y + 1, x2 - x1, 1, light);
}

void PaintFlatItemBackground(CDC* dc, const CRect& item, int columnWidth, int gap, bool separator,
    bool selected, const FlatColours& colours)
{
    const CRect column(item.left, item.top, item.left + columnWidth, item.bottom);
    if (separator) {
        dc->FillSolidRect(&item, colours.background);
        dc->FillSolidRect(&column, colours.column);
        const int middle = item.top + (item.bottom - item.top) / 2;
        DrawEtchedLine(dc, column.right + gap, item.right, middle, colours.shadow, colours.light);
        return;
    }
    if (selected) {
        dc->FillSolidRect(&item, colours.selectionFill);
        FrameIn(dc, item, colours.highlight);
        return;
    }
    dc->FillSolidRect(&item, colours.background);
    dc->FillSolidRect(&column, colours.column);
}

void PaintClassicItemBackground(CDC* dc, const CRect& item, bool separator, bool selected,
    bool showsImageOrCheck, int iconWidth, COLORREF background, COLORREF highlight, COLORREF shadow,
    COLORREF light)
{
    dc->FillSolidRect(&item, background);
    if (separator) {
        const int middle = item.top + (item.bottom - item.top) / 2;
        DrawEtchedLine(dc, item.left, item.right, middle, shadow, light);
        return;
    }
    if (!selected)
        return;
    CRect fill = item;
    if (showsImageOrCheck)
        fill.left += iconWidth + 5;
    dc->FillSolidRect(&fill, highlight);
}

COLORREF ItemTextColour(bool flat, bool xpAvailable, bool disabled, bool selected, const TextColours& c)
{
    if (flat) {
        if (!disabled)
            return c.text;
        return !xpAvailable && !selected ? LightenColor(c.grey, 0.4) : c.grey;
    }
    if (disabled)
        return selected ? c.background : c.grey;
    return selected ? c.highlightText : c.text;
}

} // namespace nimbra::menu
