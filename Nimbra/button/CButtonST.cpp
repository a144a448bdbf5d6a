#include "Nimbra/button/CButtonST.h"

#include "Nimbra/controls/CHyperLink.h"
#include "Nimbra/controls/WidgetAccess.h"
#include "TarselCommon/controls/CGuiProfiler.h"

#include <algorithm>

// ---- CButtonToolTip ----------------------------------------------------------------------------

void CButtonToolTip::SetTooltipText(LPCWSTR text, BOOL activate)
{
    if (!text || !wq::CGuiProfiler::GetInstance()->isSupportTooltips())
        return;
    m_hasTool = true;
    m_tipText = text;
    m_tipActive = activate != FALSE;
    if (GetSafeHwnd())
        nimbra::detail::SetToolTip(m_hWnd, m_tipActive ? m_tipText : CString());
}

void CButtonToolTip::ActivateTooltip(BOOL activate)
{
    if (!wq::CGuiProfiler::GetInstance()->isSupportTooltips() || !m_hasTool)
        return;
    m_tipActive = activate != FALSE;
    if (GetSafeHwnd())
        nimbra::detail::SetToolTip(m_hWnd, m_tipActive ? m_tipText : CString());
}

CString CButtonToolTip::GetTooltipText() const
{
    return GetSafeHwnd() ? nimbra::detail::GetToolTip(m_hWnd) : CString();
}

// ---- CButtonST ---------------------------------------------------------------------------------

CButtonST::CButtonST()
{
    SetDefaultColors(FALSE);
}

CButtonST::~CButtonST() = default;

void CButtonST::Repaint(BOOL repaint)
{
    if (repaint && GetSafeHwnd())
        Invalidate();
}

DWORD CButtonST::SetFlat(BOOL flat, BOOL repaint)
{
    m_Flat = flat;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetAlign(BYTE align, BOOL repaint)
{
    if (align > 2)
        return BTNST_INVALIDALIGN;
    m_Align = align;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetCheck(int check, BOOL repaint)
{
    if (m_IsCheckBox) {
        m_Checked = check != 0;
        Repaint(repaint);
    }
    return BTNST_OK;
}

DWORD CButtonST::SetDefaultColors(BOOL repaint)
{
    m_Colors[BTNST_COLOR_BK_IN] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_IN] = ::GetSysColor(COLOR_BTNTEXT);
    m_Colors[BTNST_COLOR_BK_OUT] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_OUT] = ::GetSysColor(COLOR_BTNTEXT);
    m_Colors[BTNST_COLOR_BK_FOCUS] = ::GetSysColor(COLOR_BTNFACE);
    m_Colors[BTNST_COLOR_FG_FOCUS] = ::GetSysColor(COLOR_BTNTEXT);
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetColor(BYTE index, COLORREF colour, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    m_CustomColors = TRUE;
    m_Colors[index] = colour;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::GetColor(BYTE index, COLORREF* colour) const
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (colour)
        *colour = m_Colors[index];
    return BTNST_OK;
}

DWORD CButtonST::OffsetColor(BYTE index, short offset, BOOL repaint)
{
    if (index >= BTNST_MAX_COLORS)
        return BTNST_INVALIDINDEX;
    if (offset < -255 || offset > 255)
        return BTNST_BADPARAM;
    const COLORREF c = m_Colors[index];
    const int parts[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    int shift = offset;
    for (int v : parts) {
        if (offset > 0 && v + offset > 255)
            shift = std::min(shift, 255 - v);
        else if (offset <= 0 && v + offset < 0)
            shift = std::max(shift, -v);
    }
    m_Colors[index] = RGB(parts[0] + shift, parts[1] + shift, parts[2] + shift);
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetAlwaysTrack(BOOL always)
{
    m_AlwaysTrack = always;
    return BTNST_OK;
}

DWORD CButtonST::DrawBorder(BOOL enable, BOOL repaint)
{
    m_DrawBorder = enable;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::DrawFlatFocus(BOOL enable, BOOL repaint)
{
    m_DrawFlatFocus = enable;
    Repaint(repaint);
    return BTNST_OK;
}

DWORD CButtonST::SetURL(LPCWSTR url)
{
    m_Url.Empty();
    if (url)
        m_Url = CString(url).Left(259);
    return BTNST_OK;
}

void CButtonST::PreSubclassWindow()
{
    const DWORD style = GetStyle();
    const DWORD type = style & 0xFF;
    m_IsCheckBox = type == BS_CHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
    if ((style & 0x1F) == BS_DEFPUSHBUTTON)
        m_IsDefault = TRUE;
    ModifyStyle(0x1F, BS_OWNERDRAW);
    if (m_hasTool)
        nimbra::detail::SetToolTip(m_hWnd, m_tipActive ? m_tipText : CString());
    CButtonToolTip::PreSubclassWindow();
}

DWORD CButtonST::OnDrawBackground(CDC* dc, const RECT* rect)
{
    const COLORREF colour = (m_MouseOver || m_Pressed) ? m_Colors[BTNST_COLOR_BK_IN]
        : m_Focused                                      ? m_Colors[BTNST_COLOR_BK_FOCUS]
                                                         : m_Colors[BTNST_COLOR_BK_OUT];
    dc->FillSolidRect(rect, colour);
    return BTNST_OK;
}

DWORD CButtonST::OnDrawBorder(CDC* dc, const RECT* rect)
{
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    if (m_Pressed)
        dc->Draw3dRect(rect, shadow, light);
    else
        dc->Draw3dRect(rect, light, shadow);
    return BTNST_OK;
}

void CButtonST::DrawItem(LPDRAWITEMSTRUCT dis)
{
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    m_Pressed = m_IsCheckBox ? (selected || m_Checked) : selected;
    m_Focused = (dis->itemState & ODS_FOCUS) != 0;
    m_Disabled = (dis->itemState & ODS_DISABLED) != 0;

    CRect item = dis->rcItem;
    dc->SetBkMode(TRANSPARENT);
    if (!m_Flat && (m_Focused || m_IsDefault)) {
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        dc->FrameRect(&item, &black);
        item.DeflateRect(1, 1);
    }
    if (m_CustomColors) {
        OnDrawBackground(dc, &item);
        CBrush black;
        black.CreateSolidBrush(RGB(0, 0, 0));
        dc->FrameRect(&item, &black);
    }
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    CRect whole = dis->rcItem;
    CRect extent = whole;
    dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    extent.OffsetRect((whole.Width() - extent.Width()) / 2, (whole.Height() - extent.Height()) / 2);
    if (m_Disabled) {
        extent.OffsetRect(1, 1);
        dc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
        extent.OffsetRect(-1, -1);
        dc->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
    } else {
        dc->SetTextColor((m_MouseOver || m_Pressed) ? m_Colors[BTNST_COLOR_FG_IN] : m_Colors[BTNST_COLOR_FG_OUT]);
        dc->DrawText(text, &extent, DT_WORDBREAK | DT_CENTER);
    }
}

BOOL CButtonST::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        SetFocus();
        if (m_IsCheckBox) {
            m_Checked = !m_Checked;
            Invalidate();
        } else if (!m_Url.IsEmpty()) {
            CHyperLink link;
            link.SetURL(m_Url);
            link.OpenLink();
        }
        return FALSE; // the parent still receives the click
    }
    return CButtonToolTip::OnChildNotify(message, wParam, lParam, result);
}

void CButtonST::OnMouseMove(UINT flags, CPoint point)
{
    CButtonToolTip::OnMouseMove(flags, point);
    if (!m_Flat)
        return;
    if ((flags & MK_LBUTTON) && !m_MouseOver)
        return;
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point)) {
        if (!m_MouseOver) {
            m_MouseOver = TRUE;
            Invalidate();
        }
    } else if (m_MouseOver) {
        m_MouseOver = FALSE;
        Invalidate();
    }
}

void CButtonST::OnMouseLeave() { CancelHover(); }

void CButtonST::OnKillFocus(CWnd* newWnd)
{
    CButtonToolTip::OnKillFocus(newWnd);
    CancelHover();
}

void CButtonST::OnEnable(BOOL enable)
{
    CButtonToolTip::OnEnable(enable);
    if (!enable)
        CancelHover();
}

void CButtonST::CancelHover()
{
    if (m_Flat && m_MouseOver) {
        m_MouseOver = FALSE;
        Invalidate();
    }
}

namespace nimbra {

void SetToggleColours(CButtonST& button, bool selected, BOOL repaint)
{
    button.SetColor(CButtonST::BTNST_COLOR_BK_IN, selected ? RGB(30, 240, 220) : RGB(250, 250, 250), FALSE);
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, selected ? RGB(0, 210, 190) : RGB(220, 220, 220), FALSE);
    button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, selected ? RGB(35, 245, 225) : RGB(255, 250, 250), repaint);
}

} // namespace nimbra
