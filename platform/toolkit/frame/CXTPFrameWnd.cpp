#include "platform/toolkit/frame/CXTPFrameWnd.h"

#include "platform/toolkit/impl/FrameSite.h"

#include <QTimer>

using wq::toolkit::detail::FrameSite;

CXTPFrameWnd::CXTPFrameWnd() = default;

CXTPFrameWnd::~CXTPFrameWnd()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CXTPFrameWnd::InitCommandBars()
{
    if (!m_hWnd || !FrameSite::Of(m_hWnd))
        return FALSE;
    if (!m_commandBars)
        m_commandBars = std::make_unique<CXTPCommandBars>(this);
    return TRUE;
}

CXTPCommandBars* CXTPFrameWnd::GetCommandBars() const
{
    return m_commandBars.get();
}

CRect CXTPFrameWnd::GetViewArea() const
{
    if (FrameSite* site = m_hWnd ? FrameSite::Find(m_hWnd) : nullptr)
        return site->CentralRect();
    CRect client;
    GetClientRect(&client);
    return client;
}

void CXTPFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    if (FrameSite* site = FrameSite::Find(m_hWnd))
        site->Relayout();
    if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        const CRect area = GetViewArea();
        view->MoveWindow(&area);
    }
}

LRESULT CXTPFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE)
        RecalcLayout();
    return result;
}
