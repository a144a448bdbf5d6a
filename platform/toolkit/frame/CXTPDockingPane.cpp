/*
 * Keeps an attached window lying over a Qt dock's area. Each pane holds a PaneDock for the dock
 * and a plain HWND for the window; attaching, closing, showing or a dock change ends in Follow,
 * which reads the dock's area and moves or hides the window to match. Calls that need the dock
 * test for it first, so without one a pane has an empty title and counts as closed.
 */
#include "platform/toolkit/frame/CXTPDockingPane.h"

#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "platform/toolkit/impl/FrameSite.h"
#include "platform/toolkit/impl/PaneDock.h"
#include "platform/toolkit/impl/QtSupport.h"

#include <QDockWidget>

using wq::toolkit::detail::PaneDock;

CXTPDockingPane::CXTPDockingPane(CXTPDockingPaneManager* manager, UINT id)
    : m_manager(manager), m_id(id), m_dock(std::make_unique<PaneDock>())
{
}

CXTPDockingPane::~CXTPDockingPane()
{
    if (m_dock->dock)
        delete m_dock->dock.data();
}

CString CXTPDockingPane::GetTitle() const
{
    return m_dock->dock ? wq::toolkit::detail::FromQString(m_dock->dock->windowTitle()) : CString();
}

void CXTPDockingPane::SetTitle(const WCHAR* title)
{
    if (m_dock->dock)
        m_dock->dock->setWindowTitle(wq::toolkit::detail::ToQString(title));
}

void CXTPDockingPane::Attach(CWnd* wnd)
{
    Attach(wnd ? wnd->m_hWnd : nullptr);
}

// Null detaches: the former window is hidden, not destroyed, and IsValid turns false. Attaching
// the same window again skips the hiding and just places it afresh.
void CXTPDockingPane::Attach(HWND hwnd)
{
    // The window stays the frame's child (the frame destroys it); it only follows the pane.
    if (m_child && m_child != hwnd && ::IsWindow(m_child))
        ::ShowWindow(m_child, SW_HIDE);
    m_child = hwnd;
    Follow();
}

// The handle is kept after its window is destroyed, so IsWindow is what turns this false and lets
// the manager ask the frame for a window again.
BOOL CXTPDockingPane::IsValid() const
{
    return m_child && ::IsWindow(m_child);
}

void CXTPDockingPane::SetOptions(DWORD options)
{
    m_options = options;
    m_dock->ApplyOptions(options);
}

void CXTPDockingPane::SetMinTrackSize(CSize size)
{
    m_min = size;
    m_dock->ApplyLimits(m_min, m_max);
}

void CXTPDockingPane::SetMaxTrackSize(CSize size)
{
    m_max = size;
    m_dock->ApplyLimits(m_min, m_max);
}

XTPDockingPaneDirection CXTPDockingPane::GetDirection() const
{
    return m_dock->Direction();
}

CRect CXTPDockingPane::GetPaneRect() const
{
    return m_dock->ClientRect();
}

BOOL CXTPDockingPane::IsClosed() const
{
    return !m_dock->dock || m_dock->dock->isHidden();
}

void CXTPDockingPane::Select()
{
    // Showing comes first because raise, which brings a tabbed dock to the front, does not show a
    // hidden one.
    m_manager->ShowPane(this);
    if (m_dock->dock)
        m_dock->dock->raise();
}

void CXTPDockingPane::Close()
{
    if (m_dock->dock)
        m_dock->dock->hide();
    Follow();
}

void CXTPDockingPane::Follow()
{
    if (!m_child || !::IsWindow(m_child))
        return;
    const CRect r = m_dock->ClientRect();
    // A zero width or height counts as empty too, so the window is hidden rather than given a
    // degenerate size.
    if (r.IsRectEmpty()) {
        ::ShowWindow(m_child, SW_HIDE);
        return;
    }
    ::MoveWindow(m_child, r.left, r.top, r.Width(), r.Height(), TRUE);
    ::ShowWindow(m_child, SW_SHOW);
}
