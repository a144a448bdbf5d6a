#include "platform/mfc/impl/DcCanvas.h"

#include "platform/mfc/impl/GdiImpl.h"

#include <algorithm>

namespace wq::mfc::detail {

DcCanvas::DcCanvas(const QRect& area, HFONT font)
{
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateBitmap(std::max(1, area.width()), std::max(1, area.height()), 1, 32, nullptr);
    if (!m_dc || !m_bitmap)
        return;
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    if (font)
        m_oldFont = SelectObject(m_dc, font);
    SetViewportOrgEx(m_dc, -area.left(), -area.top(), nullptr);
}

DcCanvas::~DcCanvas()
{
    if (m_dc) {
        if (m_oldFont)
            SelectObject(m_dc, m_oldFont);
        if (m_oldBitmap)
            SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
}

QImage DcCanvas::Picture() const
{
    const GdiObj* b = m_bitmap ? Obj(m_bitmap, GdiObj::Kind::Bitmap) : nullptr;
    return b ? b->image : QImage();
}

std::optional<QFont> DcCanvas::SelectedFont() const
{
    const Dc* d = m_dc ? DcOf(m_dc) : nullptr;
    const GdiObj* f = d ? Obj(d->state.font, GdiObj::Kind::Font) : nullptr;
    return f ? std::optional<QFont>(f->font) : std::nullopt;
}

} // namespace wq::mfc::detail
