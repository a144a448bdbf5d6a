#include "Nimbra/menu/MenuPainting.h"

#include <algorithm>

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

void DrawXPCheckmark(CDC* dc, const CRect& rect, bool radio, COLORREF colour, COLORREF markColour)
{
    dc->FillSolidRect(&rect, LightenColor(colour, 0.85));
    CBrush frame;
    frame.CreateSolidBrush(colour);
    ::FrameRect(dc->GetSafeHdc(), &rect, frame);
    if (radio)
        DrawRadioDot(dc, rect.left + 5, rect.top + 4, markColour);
    else
        DrawCheckMark(dc, rect.left + 5, rect.top + 4, markColour);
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

} // namespace nimbra::menu
