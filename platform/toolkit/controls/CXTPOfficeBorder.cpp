/*
 * Paints a flat frame in a window's non-client area, working from the outer line inwards with the
 * client area clipped out.
 */
#include "platform/toolkit/controls/CXTPOfficeBorder.h"

#include "platform/mfc/Gdi.h"

#include <algorithm>

COLORREF XTPOfficeBorderColor()
{
    return RGB(127, 157, 185);
}

void XTPDrawOfficeBorder(HWND hwnd)
{
    CWnd* wnd = CWnd::FromHandle(hwnd);
    if (!wnd)
        return;
    CRect window;
    wnd->GetWindowRect(&window);
    CRect client;
    wnd->GetClientRect(&client);
    // The border is what the window has around its client area, the same on every side.
    const int border = std::max(0, (window.Width() - client.Width()) / 2);
    // Leaves before a device context is taken, so there is nothing to release.
    if (border == 0)
        return;
    CDC* dc = wnd->GetWindowDC();
    if (!dc)
        return;
    CRect r(0, 0, window.Width(), window.Height());
    dc->ExcludeClipRect(border, border, r.right - border, r.bottom - border);
    dc->Draw3dRect(&r, XTPOfficeBorderColor(), XTPOfficeBorderColor());
    // Fills the remaining width line by line: a border of 2 gets one inner line, a border of 1
    // none.
    for (int i = 1; i < border; ++i) {
        r.DeflateRect(1, 1);
        const COLORREF inner = ::GetSysColor(wnd->IsWindowEnabled() ? COLOR_WINDOW : COLOR_BTNFACE);
        dc->Draw3dRect(&r, inner, inner);
    }
    wnd->ReleaseDC(dc);
}
