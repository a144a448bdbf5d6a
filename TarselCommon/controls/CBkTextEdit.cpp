#include "TarselCommon/controls/CBkTextEdit.h"

#include "TarselCommon/controls/CGuiProfiler.h"
#include "TarselCommon/controls/CWqdBufferDC.h"
#include "platform/mfc/ProbeItems.h"

namespace {
constexpr UINT kShowBalloonTip = 0x1503;
}

BEGIN_MESSAGE_MAP(CBkTextEdit, CEdit)
    ON_WM_PAINT()
    ON_WM_LBUTTONUP()
    ON_CONTROL_REFLECT(EN_CHANGE, &CBkTextEdit::OnChangeReflect)
END_MESSAGE_MAP()

void CBkTextEdit::setBkgndText(const WCHAR* text, COLORREF colour)
{
    m_hint = text ? text : u"";
    m_hintColour = colour;
    if (m_hWnd)
        Invalidate();
}

LRESULT CBkTextEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == wq::mfc::ProbeItemsMessage() && wParam != 0) {
        // What the field draws of its own while it is empty: its hint.
        if (m_hint.IsEmpty() || GetWindowTextLength() > 0)
            return 0;
        CRect place;
        GetClientRect(&place);
        ClientToScreen(&place);
        reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam)->Add(0, false, place, m_hint.str());
        return 1;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CBkTextEdit::SetConstantBkgndText(const WCHAR* text, COLORREF colour, DWORD format)
{
    m_constantShown = true;
    m_constantText = text ? text : u"";
    m_constantColour = colour;
    m_constantFormat = format;
    if (!m_constantFont.GetSafeHandle()) {
        LOGFONTW lf{};
        lf.lfHeight = 15;
        lf.lfItalic = TRUE;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfPitchAndFamily = FF_ROMAN;
        const CString face = wq::CGuiProfiler::GetInstance()->GetFontName();
        const int n = std::min(face.GetLength(), LF_FACESIZE - 1);
        std::copy_n(face.GetString(), n, lf.lfFaceName);
        m_constantFont.CreateFontIndirect(&lf);
    }
    if (m_hWnd)
        Invalidate();
}

void CBkTextEdit::DrawHint(CDC& dc, CRect area)
{
    CFont* old = dc.SelectObject(GetFont());
    dc.SetTextColor(m_hintColour);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_hint, &area, (GetStyle() & ES_MULTILINE) ? DT_WORD_ELLIPSIS : (DT_SINGLELINE | DT_VCENTER));
    if (old)
        dc.SelectObject(old);
}

void CBkTextEdit::OnPaint()
{
    const bool enabled = IsWindowEnabled() != FALSE;
    const bool readOnly = (GetStyle() & ES_READONLY) != 0;
    const bool hint = GetWindowTextLength() == 0 && !m_hint.IsEmpty() && enabled && !readOnly;
    // With the keys the empty field shows its caret under the hint: the edit paints itself (the
    // caret with it) and the hint goes over that.
    const bool ownPicture = !hint || ::GetFocus() == m_hWnd;
    if (ownPicture) {
        // The edit paints itself straight onto the window (whose painting is double-buffered
        // already); a control cannot render itself into a buffer while it paints.
        Default();
    }
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CRect textArea = client;
    textArea.left += 3;
    textArea.right -= 1;
    textArea.bottom -= 3;
    const bool constant = m_constantShown && !m_constantText.IsEmpty();
    if (!constant) {
        if (hint && ownPicture)
            DrawHint(paint, textArea);
        if (!hint || ownPicture)
            return;
    }
    CWqdBufferDC buffer(paint.GetSafeHdc(), client);
    if (!buffer.GetSafeHdc())
        return;
    if (ownPicture)
        buffer.BitBlt(0, 0, client.Width(), client.Height(), &paint, 0, 0, SRCCOPY);
    else
        buffer.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    if (hint)
        DrawHint(buffer, textArea);
    if (constant) {
        CFont* old = buffer.SelectObject(&m_constantFont);
        buffer.SetTextColor(m_constantColour);
        buffer.SetBkMode(TRANSPARENT);
        buffer.DrawText(m_constantText, &textArea, m_constantFormat);
        if (old)
            buffer.SelectObject(old);
    }
}

void CBkTextEdit::OnLButtonUp(UINT flags, CPoint point)
{
    Invalidate();
    CEdit::OnLButtonUp(flags, point);
}

void CBkTextEdit::OnChangeReflect()
{
    Invalidate();
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_CHANGE),
            reinterpret_cast<LPARAM>(parent->GetSafeHwnd()));
}

BEGIN_MESSAGE_MAP(CWqdEdit, CBkTextEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_NCPAINT()
    ON_MESSAGE(kShowBalloonTip, &CWqdEdit::OnShowBalloonTip)
END_MESSAGE_MAP()

void CWqdEdit::RedrawBorder()
{
    // Through a paint of the whole window: a border drawn from outside a paint would be kept
    // over the window, the field's own later pictures (its caret, selection and grey) under it.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
}

void CWqdEdit::setFocusBorderColor(COLORREF outer, COLORREF inner)
{
    m_focusOuter = outer;
    m_focusInner = inner;
    if (m_hWnd)
        RedrawBorder();
}

void CWqdEdit::expressAsErrorEdit(bool error)
{
    if (error)
        setFocusBorderColor(kErrorOuter, kErrorInner);
    else
        setFocusBorderColor(kFocusOuter, kFocusInner);
}

void CWqdEdit::OnSetFocus(CWnd* oldWnd)
{
    CBkTextEdit::OnSetFocus(oldWnd);
    m_focused = true;
    RedrawBorder();
}

void CWqdEdit::OnKillFocus(CWnd* newWnd)
{
    Default();
    (void)newWnd;
    m_focused = false;
    RedrawBorder();
}

void CWqdEdit::OnNcPaint()
{
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);
    dc.ExcludeClipRect(&client);
    dc.FillSolidRect(&window, ::GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));

    CWqdBufferDC buffer(dc.GetSafeHdc(), window);
    if (!buffer.GetSafeHdc())
        return;
    const COLORREF outer = m_focused ? m_focusOuter : kIdleOuter;
    const COLORREF inner = m_focused ? m_focusInner : kIdleInner;
    CBrush outerBrush(outer);
    CBrush innerBrush(inner);
    buffer.FrameRect(&window, &outerBrush);
    CRect in = window;
    in.DeflateRect(1, 1);
    buffer.FrameRect(&in, &innerBrush);
}

LRESULT CWqdEdit::OnShowBalloonTip(WPARAM, LPARAM) { return 0; }
