/*
 * Takes the tab strip's height off the top of the pane area and keeps the strip in step with
 * layout and child changes.
 */
#include "platform/toolkit/frame/CXTPMDIFrameWnd.h"

#include "platform/toolkit/frame/CXTPTabClientWnd.h"

CXTPMDIFrameWnd::CXTPMDIFrameWnd() = default;

CXTPMDIFrameWnd::~CXTPMDIFrameWnd()
{
    if (m_tabClient)
        m_tabClient->Detach();
}

CRect CXTPMDIFrameWnd::GetPaneArea() const
{
    CRect area = CXTPFrameWndBase<CMDIFrameWnd>::GetPaneArea();
    // With top 30, bottom 400 and a strip of 24 the pane starts at 54; at bottom 40 it stops at
    // 40, empty but not inverted.
    if (m_tabClient)
        area.top = std::min(area.bottom, area.top + m_tabClient->GetStripHeight());
    return area;
}

void CXTPMDIFrameWnd::RecalcLayout(BOOL notify)
{
    CXTPFrameWndBase<CMDIFrameWnd>::RecalcLayout(notify);
    // The strip gets the base class's area, since this class's own already excludes it.
    if (m_tabClient && m_hWnd)
        m_tabClient->PlaceStrip(CXTPFrameWndBase<CMDIFrameWnd>::GetPaneArea());
}

void CXTPMDIFrameWnd::OnMDIChildrenChanged()
{
    CXTPFrameWndBase<CMDIFrameWnd>::OnMDIChildrenChanged();
    if (m_tabClient)
        m_tabClient->Refresh();
}
