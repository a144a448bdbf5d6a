// "STATIC": text, frames and filled rectangles, etched lines, owner-drawn statics, bitmaps and
// icons. Drawn by the layer; the parent chooses the text colour and background with
// WM_CTLCOLORSTATIC.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Resource.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/GdiImpl.h"

namespace wq::mfc::detail {

namespace {

// Keeps a static's bitmap and icon handles and paints its client area according to the style bits.
// ControlMessage swaps or returns the handles and asks for a repaint; DefaultMessage later answers
// WM_PAINT through Paint, which finishes simple shapes at once and sends images on to PaintImage.
// With SS_NOTIFY, a left button release or double click becomes a notice to the parent.
class StaticBridge final : public Bridged<QWidget> {
public:
    using Bridged::Bridged;
    bool Native() const override { return false; }
    LRESULT DialogCode(WPARAM) const override { return DLGC_STATIC; }
    // without SS_NOTIFY a static is a label or a frame: clicks on it go to what lies beneath,
    // while the windows placed inside it (a page of controls) keep their own input
    bool PassesClicks() const override { return !(impl->style & SS_NOTIFY); }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case STM_SETIMAGE:
        case STM_SETICON: {
            const bool icon = message == STM_SETICON || wParam == IMAGE_ICON;
            // STM_SETICON carries its handle in wParam; STM_SETIMAGE has the image kind there and
            // the handle in lParam.
            const auto handle = static_cast<uintptr_t>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
            // The old handle of the same kind is read before it is overwritten, so the caller gets
            // it back and can free it.
            result = icon ? reinterpret_cast<LRESULT>(m_icon) : reinterpret_cast<LRESULT>(m_bitmap);
            if (icon)
                m_icon = reinterpret_cast<HICON>(handle);
            else
                m_bitmap = reinterpret_cast<HBITMAP>(handle);
            update();
            return true;
        }
        // The kind asked for decides the answer, not the control's style: a bitmap and an icon can
        // both be held, and the style picks which one is painted.
        case STM_GETIMAGE: result = wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_icon) : reinterpret_cast<LRESULT>(m_bitmap); return true;
        case STM_GETICON: result = reinterpret_cast<LRESULT>(m_icon); return true;
        default: return false;
        }
    }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message == WM_PAINT) {
            PaintOwnLook(impl, wParam, [this](HDC dc) { Paint(dc); });
            result = 0;
            return true;
        }
        if (message == WM_LBUTTONUP && (impl->style & SS_NOTIFY)) {
            impl->Notify(STN_CLICKED);
            result = 0;
            return true;
        }
        if (message == WM_LBUTTONDBLCLK && (impl->style & SS_NOTIFY)) {
            impl->Notify(STN_DBLCLK);
            result = 0;
            return true;
        }
        return false;
    }

private:
    // Frames, rectangles, etched lines and owner-drawn statics return from the switch, so they
    // never send WM_CTLCOLORSTATIC and get no SS_SUNKEN edge. The other types go on to background,
    // content and edge, in that order.
    void Paint(HDC dc)
    {
        const QSize size = impl->ClientSize();
        RECT rc{0, 0, size.width(), size.height()};
        // The type is a number, not a set of flags, and must be compared whole: SS_ICON (3)
        // contains the bits of SS_CENTER (1) and SS_RIGHT (2).
        const DWORD type = impl->style & SS_TYPEMASK;
        switch (type) {
        case SS_BLACKRECT: FillRect(dc, &rc, GetStockObject(BLACK_BRUSH)); return;
        case SS_GRAYRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); return;
        case SS_WHITERECT: FillRect(dc, &rc, GetStockObject(WHITE_BRUSH)); return;
        case SS_BLACKFRAME: FrameRect(dc, &rc, GetStockObject(BLACK_BRUSH)); return;
        case SS_GRAYFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); return;
        case SS_WHITEFRAME: FrameRect(dc, &rc, GetStockObject(WHITE_BRUSH)); return;
        case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); return;
        case SS_ETCHEDHORZ: DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP); return;
        case SS_ETCHEDVERT: DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT); return;
        case SS_OWNERDRAW: {
            // The structure lives on the stack, which is enough because SendMessageW returns only
            // after the parent has handled it.
            DRAWITEMSTRUCT dis{ODT_STATIC, impl->id, 0, ODA_DRAWENTIRE, 0, impl->hwnd, dc, rc, 0};
            SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
            return;
        }
        default: break;
        }
        SelectObject(dc, impl->font ? impl->font : DefaultGuiFont());
        SetBkMode(dc, TRANSPARENT);
        // Font, background mode and colour are set before the parent is asked, so that whatever it
        // changes in the DC wins over these defaults.
        SetTextColor(dc, IsWindowEnabled(impl->hwnd) ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_GRAYTEXT));
        // the parent may change the text colour through the DC and give a background brush
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(impl->parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(impl->hwnd)));
        // An answer of 0, or one that Obj does not accept as a brush, leaves the background
        // unfilled.
        if (brush && Obj(brush, GdiObj::Kind::Brush))
            FillRect(dc, &rc, brush);
        if (type == SS_BITMAP || type == SS_ICON) {
            PaintImage(dc, rc, type == SS_ICON);
        } else {
            UINT format = (type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE) ? DT_SINGLELINE : DT_WORDBREAK;
            if (type == SS_CENTER)
                format |= DT_CENTER;
            else if (type == SS_RIGHT)
                format |= DT_RIGHT;
            // DT_VCENTER works only on single-line text, so word breaking has to go: SS_CENTER
            // with SS_CENTERIMAGE ends as DT_CENTER, DT_SINGLELINE and DT_VCENTER.
            if (impl->style & SS_CENTERIMAGE)
                format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
            if (impl->style & SS_NOPREFIX)
                format |= DT_NOPREFIX;
            // The ellipsis style is a two-bit field: SS_WORDELLIPSIS (0xC000) includes the bit of
            // SS_ENDELLIPSIS (0x4000), so a plain bit test would take one for the other.
            if ((impl->style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS)
                format |= DT_END_ELLIPSIS;
            else if ((impl->style & SS_ELLIPSISMASK) == SS_WORDELLIPSIS)
                format |= DT_WORD_ELLIPSIS;
            DrawTextW(dc, impl->text, impl->text.GetLength(), &rc, format);
        }
        // Drawn last, so the text, image or background cannot cover the edge.
        if (impl->style & SS_SUNKEN)
            DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    }

    // Draws the stored image at its own size, without scaling, at the top left or centred; a
    // handle that resolves to no image draws nothing.
    void PaintImage(HDC dc, const RECT& rc, bool icon)
    {
        int width = 0, height = 0;
        if (icon) {
            Icon* i = IconOf(m_icon);
            if (!i)
                return;
            width = i->image.width();
            height = i->image.height();
        } else {
            GdiObj* b = Obj(m_bitmap, GdiObj::Kind::Bitmap);
            if (!b)
                return;
            // The size in layout units, not pixels: a 64-pixel bitmap with a device pixel ratio of
            // 2 counts as 32.
            width = qRound(b->image.deviceIndependentSize().width());
            height = qRound(b->image.deviceIndependentSize().height());
        }
        int x = 0, y = 0;
        if (impl->style & SS_CENTERIMAGE) {
            // rc starts at 0, so right and bottom are the client size. A 32-wide image in 100
            // starts at 34; a 120-wide one starts at -10 and loses 10 on each side.
            x = (rc.right - width) / 2;
            y = (rc.bottom - height) / 2;
        }
        if (icon) {
            DrawIconEx(dc, x, y, m_icon, width, height, 0, nullptr, DI_NORMAL);
            return;
        }
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, m_bitmap);
        BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
        // The bitmap must leave the memory DC before the DC is deleted, as GDI does not let a
        // bitmap be selected into two DCs at once.
        SelectObject(memory, old);
        DeleteDC(memory);
    }

    HBITMAP m_bitmap = nullptr; //< not owned, as STM_SETIMAGE leaves it to the caller
    // Not owned either: a replaced icon goes back to the caller, and nothing here destroys it.
    HICON m_icon = nullptr;
};

} // namespace

Bridge* MakeStatic(ControlArgs& args)
{
    auto* w = new StaticBridge(std::move(args.impl), args.parent, args.topFlags);
    w->setMouseTracking(true);
    return w;
}

} // namespace wq::mfc::detail
