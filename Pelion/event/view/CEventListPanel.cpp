/*
 * Lays out the event report above a fixed-height tool bar and passes the tool bar's commands to
 * another window. A size change, or a new pair of children, leads to Layout, which places
 * whichever children have windows.
 */
#include "Pelion/event/view/CEventListPanel.h"

#include "Pelion/event/records/CEventLogStatic.h"
#include "platform/mfc/Gdi.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CEventListToolBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CEventListToolBar::Create(CWnd* parent, CWnd* commands)
{
    m_commands = commands;
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, kHeight), parent, 0);
}

BOOL CEventListToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // With no living target the command gets the default handling instead of being lost.
    if (m_commands == nullptr || !::IsWindow(m_commands->GetSafeHwnd()))
        return CWnd::OnCommand(wParam, lParam);
    m_commands->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CEventListToolBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kEventToolBarColour);
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CEventListToolBar::OnEraseBkgnd(CDC*) { return TRUE; }

BEGIN_MESSAGE_MAP(CEventListPanel, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CEventListPanel::Create(CWnd* parent)
{
    return CWnd::Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 10, 10), parent, 0);
}

void CEventListPanel::SetChildren(CWnd* report, CWnd* toolBar)
{
    m_report = report;
    m_toolBar = toolBar;
    Layout();
}

void CEventListPanel::Layout()
{
    // SetChildren may come before the panel has a window.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    if (m_toolBar != nullptr && m_toolBar->GetSafeHwnd() != nullptr)
        m_toolBar->MoveWindow(0, height - CEventListToolBar::kHeight, client.Width(), CEventListToolBar::kHeight);
    // A panel 20 pixels high would leave the report -10; it gets 0 instead.
    if (m_report != nullptr && m_report->GetSafeHwnd() != nullptr)
        m_report->MoveWindow(0, 0, client.Width(), std::max(0, height - CEventListToolBar::kHeight));
}

void CEventListPanel::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Layout();
}
