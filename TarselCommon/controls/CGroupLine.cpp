/*
 * Paints a static control as a bold heading with a thin line filling the width its text leaves
 * free. OnPaint does the work: it derives a bold font from the control's own, measures the window
 * text with it, and from that size and the style bits places the text and the line, calling
 * DrawLine for each stretch. The font has to be selected before the text is measured, since the
 * positions depend on the bold width.
 */
#include "TarselCommon/controls/CGroupLine.h"

BEGIN_MESSAGE_MAP(CGroupLine, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CGroupLine::DrawLine(CDC& dc, bool, int y, int x1, int x2)
{
    // the same plain line whether themed or not
    CPen pen(PS_SOLID, 1, kLineColour);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y);
    dc.LineTo(x2, y);
    // The pen has to leave the device context before it is destroyed at the end of this function.
    dc.SelectObject(old);
}

void CGroupLine::OnPaint()
{
    CPaintDC dc(this);
    if (m_themeState == 0)
        m_themeState = IsThemed() ? 2 : 1;
    // No visual theme data can be opened here, so a themed line draws like an unthemed one.
    const bool themed = m_themeControl == ThemeAlways || (m_themeControl == ThemeFollowSystem && m_themeState == 2);

    LOGFONTW lf{};
    CFont* own = GetFont();
    if (!own || !own->GetLogFont(&lf))
        ::GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&lf);
    CFont* oldFont = dc.SelectObject(&bold);
    dc.SetBkMode(TRANSPARENT);

    CString text;
    GetWindowText(text);
    CRect client;
    GetClientRect(&client);
    SIZE extent{0, 0};
    ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &extent);
    // Half the text height serves twice: as the line's y when the text sits at the top, and as the
    // gap between text and line.
    const int h = extent.cy / 2;
    const DWORD style = GetStyle();
    const bool centreImage = (style & SS_CENTERIMAGE) != 0;
    const int y = centreImage ? (client.top + client.bottom) / 2 : h;
    const int textTop = centreImage ? client.top : 0;
    const int textBottom = centreImage ? client.bottom : extent.cy;

    CRect textRect;
    if (style & SS_RIGHT) {
        textRect = CRect(client.right - extent.cx, textTop, client.right, textBottom);
        DrawLine(dc, themed, y, client.left, client.right - (extent.cx + h));
    } else if (style & SS_CENTER) {
        // With a client width of 200, text 60 wide and h of 8, d is 62: line from 0 to 62, text
        // from 70 to 130, line from 138 to 200.
        const int d = (client.Width() - 2 * h - extent.cx) / 2;
        textRect = CRect(client.left + d + h, textTop, client.left + d + h + extent.cx, textBottom);
        DrawLine(dc, themed, y, client.left, client.left + d);
        DrawLine(dc, themed, y, client.right - d, client.right);
    } else {
        textRect = CRect(client.left, textTop, client.left + extent.cx, textBottom);
        DrawLine(dc, themed, y, client.left + extent.cx + h, client.right);
    }
    (void)m_disabledStyle;
    dc.SetTextColor(IsWindowEnabled() ? kTextColour : kDisabledTextColour);
    dc.DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SelectObject(oldFont);
}
