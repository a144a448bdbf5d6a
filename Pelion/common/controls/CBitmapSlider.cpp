/*
 * Keeps one slider position, paints it from one or two bitmaps and posts changes to the parent.
 * Mouse and key handlers pass a candidate position to SetPos, which clamps, stores and
 * invalidates; OnPaint then works out the split pixel from the stored position. Nothing of the
 * bitmaps is drawn until SetBitmapChannel has succeeded.
 */
#include "Pelion/common/controls/CBitmapSlider.h"

#include "Pelion/common/controls/CMemDC.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/Resource.h"

BEGIN_MESSAGE_MAP(CBitmapSlider, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CBitmapSlider::CBitmapSlider() = default;

CBitmapSlider::~CBitmapSlider() = default;

// The old bitmap goes first, so a failed load leaves the layer empty.
bool CBitmapSlider::LoadLayer(Layer& layer, UINT id, COLORREF colour, int x, int y)
{
    layer.bitmap.DeleteObject();
    const WCHAR* name = MAKEINTRESOURCEW(id);
    HBITMAP loaded = ::LoadBitmapW(AfxFindResourceHandle(name, RT_BITMAP), name);
    if (loaded == nullptr)
        return false;
    layer.bitmap.Attach(loaded);
    layer.transparent = colour;
    if (colour == kColourOfPixel) {
        CDC probe;
        probe.CreateCompatibleDC(nullptr);
        // The pixel is read through a context, so the bitmap is selected into a temporary one and
        // out again: DrawPart later needs it free, as a bitmap can be in only one context at a
        // time.
        CBitmap* old = probe.SelectObject(&layer.bitmap);
        layer.transparent = probe.GetPixel(x, y);
        probe.SelectObject(old);
    }
    return true;
}

void CBitmapSlider::DeleteLayers()
{
    m_channel.bitmap.DeleteObject();
    m_active.bitmap.DeleteObject();
    m_hasActive = false;
}

BOOL CBitmapSlider::SetBitmapChannel(UINT channel, UINT active, BOOL transparent, COLORREF transparentColour, int x,
                                     int y)
{
    if (channel == 0) {
        m_channelLoaded = false;
        DeleteLayers();
        return TRUE;
    }
    // Cleared before loading, so that a failure at either bitmap leaves OnPaint with no layer to
    // draw.
    m_channelLoaded = false;
    if (!LoadLayer(m_channel, channel, transparentColour, x, y))
        return FALSE;
    m_hasActive = false;
    if (active != 0) {
        if (!LoadLayer(m_active, active, transparentColour, x, y)) {
            m_channel.bitmap.DeleteObject();
            return FALSE;
        }
        m_hasActive = true;
    }
    BITMAP info{};
    m_channel.bitmap.GetBitmap(&info);
    // Only the channel is measured; the active bitmap is drawn with the same coordinates and
    // height.
    m_geometry.width = info.bmWidth;
    m_height = info.bmHeight;
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, m_geometry.width, m_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_transparent = transparent != FALSE;
    m_channelLoaded = true;
    return TRUE;
}

void CBitmapSlider::SetRange(int minimum, int maximum, BOOL redraw)
{
    m_geometry.minimum = minimum;
    m_geometry.maximum = maximum;
    if (redraw && GetSafeHwnd() != nullptr)
        Invalidate();
}

void CBitmapSlider::SetPos(int position)
{
    m_position = m_geometry.Clamp(position);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

int CBitmapSlider::SetPageSize(int size)
{
    const int previous = m_pageSize;
    m_pageSize = size;
    return previous;
}

void CBitmapSlider::SetMargin(int left, int right)
{
    m_geometry.marginLeft = left;
    m_geometry.marginRight = right;
}

void CBitmapSlider::Post(UINT message)
{
    // The message carries the position of this moment; by the time the parent handles it, GetPos
    // may give a newer one.
    if (CWnd* parent = GetParent())
        parent->PostMessage(message, static_cast<WPARAM>(GetDlgCtrlID()), static_cast<LPARAM>(m_position));
}

BOOL CBitmapSlider::OnEraseBkgnd(CDC*) { return TRUE; }

// Source and target share the same x, so the two parts join without a shift. With a width of 200
// and the position at pixel 80, the active layer fills 0 to 79 and the channel 80 to 199; at pixel
// 0 the active part is empty and skipped.
void CBitmapSlider::DrawPart(CDC& dc, Layer& layer, int left, int right)
{
    if (right <= left)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(&dc))
        return;
    CBitmap* old = source.SelectObject(&layer.bitmap);
    if (m_transparent)
        dc.TransparentBlt(left, 0, right - left, m_height, &source, left, 0, right - left, m_height, layer.transparent);
    else
        dc.BitBlt(left, 0, right - left, m_height, &source, left, 0, SRCCOPY);
    source.SelectObject(old);
}

void CBitmapSlider::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // With m_transparent set, this starts from a copy of what lies beneath, which shows through
    // the pixels left out. Declared after the paint context, it is destroyed first and copies its
    // bitmap while painting is still open.
    CMemDC dc(&paint, &client, m_transparent);
    // DrawFocusRect inverts pixels, so drawing it again over a copied background removes the
    // rectangle left there by the last paint.
    if (m_focusDrawn && (m_transparent || !m_channelLoaded)) {
        dc.DrawFocusRect(&client);
        m_focusDrawn = false;
    }
    if (m_channelLoaded) {
        if (m_hasActive) {
            const int pixel = PositionPixel();
            DrawPart(dc, m_channel, pixel, m_geometry.width);
            DrawPart(dc, m_active, 0, pixel);
        } else {
            DrawPart(dc, m_channel, 0, m_geometry.width);
        }
    }
    if (m_hasFocus) {
        dc.DrawFocusRect(&client);
        m_focusDrawn = true;
    }
}

void CBitmapSlider::OnLButtonDown(UINT flags, CPoint point)
{
    SetCapture();
    SetFocus();
    // Set before the call below, which returns at once when no drag is on; a plain click thus
    // moves the position too.
    m_dragging = true;
    OnMouseMove(flags, point);
    Invalidate();
    CStatic::OnLButtonDown(flags, point);
}

void CBitmapSlider::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging)
        return;
    const int x = m_geometry.ClampPixel(point.x);
    // A pixel and a position do not map back onto each other exactly: the parent hears only
    // of a position that really changed.
    if (x != PositionPixel()) {
        const int before = m_position;
        SetPos(m_geometry.PositionOfPixel(x));
        if (m_position != before)
            Post(WM_BITMAPSLIDER_DRAGGING);
    }
    CStatic::OnMouseMove(flags, point);
}

void CBitmapSlider::OnLButtonUp(UINT flags, CPoint point)
{
    ::ReleaseCapture();
    m_dragging = false;
    Invalidate();
    Post(WM_BITMAPSLIDER_CHANGED);
    CStatic::OnLButtonUp(flags, point);
}

UINT CBitmapSlider::OnGetDlgCode()
{
    // While Tab is down the base class answers, so that the dialog can move the focus on;
    // otherwise the arrow keys come here.
    if (::GetKeyState(VK_TAB) < 0)
        return CStatic::OnGetDlgCode();
    return DLGC_WANTARROWS;
}

void CBitmapSlider::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    bool handled = false;
    // A key the geometry does not handle changes no position and posts nothing.
    const int position = m_geometry.PositionAfterKey(key, m_position, m_pageSize, handled);
    if (handled) {
        SetPos(position);
        Post(WM_BITMAPSLIDER_CHANGED);
    }
    CStatic::OnKeyDown(key, repeat, flags);
}

void CBitmapSlider::OnSetFocus(CWnd*)
{
    m_hasFocus = true;
    Invalidate();
}

void CBitmapSlider::OnKillFocus(CWnd* next)
{
    CStatic::OnKillFocus(next);
    m_hasFocus = false;
    Invalidate();
}

void CBitmapSlider::OnDestroy()
{
    CStatic::OnDestroy();
    DeleteLayers();
}
