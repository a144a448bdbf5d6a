#include "Pelion/app/windows/CTourListBar.h"

BEGIN_MESSAGE_MAP(CTourListBar, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CTourListBar::CreateBar(CWnd* parent)
{
    // The pattern's tool bar inside it is one of the frame's panes for the keys.
    return CreateEx(WS_EX_CONTROLPARENT, nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(634, 0, 1434, 80), parent, kId);
}

BOOL CTourListBar::OnEraseBkgnd(CDC*)
{
    return TRUE; // the panel's background shows through
}

void CTourListBar::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (m_child != nullptr && m_child->m_hWnd != nullptr)
        m_child->ShowWindow(show ? SW_SHOW : SW_HIDE);
}
