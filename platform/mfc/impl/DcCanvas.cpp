/*
 * Runs one custom-draw stage off screen: AskCustomDraw builds a DcCanvas on its stack, the parent
 * draws into it during a synchronous WM_NOTIFY, and picture and font are taken out before the
 * destructor frees the handles.
 */
#include "platform/mfc/impl/DcCanvas.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/WndImpl.h"

#include <algorithm>

namespace wq::mfc::detail {

DcCanvas::DcCanvas(const QRect& area, HFONT font)
{
    m_dc = CreateCompatibleDC(nullptr);
    // An empty area still gets a 1 by 1 bitmap.
    m_bitmap = CreateBitmap(std::max(1, area.width()), std::max(1, area.height()), 1, 32, nullptr);
    if (!m_dc || !m_bitmap)
        return;
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    if (font)
        m_oldFont = SelectObject(m_dc, font);
    // With area.left() at 40, drawing at client x = 45 lands in bitmap column 5.
    SetViewportOrgEx(m_dc, -area.left(), -area.top(), nullptr);
}

DcCanvas::~DcCanvas()
{
    if (m_dc) {
        if (m_oldFont)
            SelectObject(m_dc, m_oldFont);
        // The bitmap must leave the DC before it is deleted below.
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

LRESULT AskCustomDraw(const WndImpl* impl, NMCUSTOMDRAW& record, const RECT& rect, COLORREF text, COLORREF back,
                      QImage& canvas, std::optional<QFont>* font)
{
    record.hdr = NMHDR{impl->hwnd, impl->id, NM_CUSTOMDRAW};
    record.rc = rect;
    const DcCanvas dc(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top), impl->font);
    SetTextColor(dc.Handle(), text);
    SetBkColor(dc.Handle(), back);
    record.hdc = dc.Handle();
    const LRESULT r = SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&record));
    // Without CDRF_NEWFONT the caller's `font` stays unchanged, even if the parent selected
    // another.
    if (font && (r & CDRF_NEWFONT))
        if (const std::optional<QFont> chosen = dc.SelectedFont())
            *font = chosen;
    canvas = dc.Picture();
    // The DC dies with `dc` on return, so the record must not keep its handle.
    record.hdc = nullptr;
    return r;
}

} // namespace wq::mfc::detail
