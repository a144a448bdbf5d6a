#include "platform/toolkit/controls/CXTResize.h"

#include "platform/win/WinMessages.h"

#include <algorithm>
#include <cmath>

CSize CXTResize::ClientSize() const
{
    CRect r;
    if (m_window && m_window->m_hWnd)
        m_window->GetClientRect(&r);
    return CSize(r.Width(), r.Height());
}

void CXTResize::InitResize()
{
    m_start = ClientSize();
    m_started = true;
}

BOOL CXTResize::SetResize(int id, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight)
{
    CWnd* child = m_window ? m_window->GetDlgItem(id) : nullptr;
    return child ? SetResize(child->m_hWnd, topLeft, bottomRight) : FALSE;
}

BOOL CXTResize::SetResize(HWND child, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight)
{
    CWnd* wnd = CWnd::FromHandle(child);
    if (!m_window || !m_window->m_hWnd || !wnd || wnd->GetParent() != CWnd::FromHandle(m_window->m_hWnd))
        return FALSE;
    if (!m_started)
        InitResize();
    // The place it has now belongs to the client size it has now: taken back to the
    // remembered size, so that anchoring after a change of size keeps the child where it is.
    CRect r;
    wnd->GetWindowRect(&r);
    m_window->ScreenToClient(&r);
    const CSize now = ClientSize();
    const float dx = static_cast<float>(now.cx - m_start.cx);
    const float dy = static_cast<float>(now.cy - m_start.cy);
    const CRect start(static_cast<int>(std::lround(r.left - topLeft.x * dx)), static_cast<int>(std::lround(r.top - topLeft.y * dy)),
        static_cast<int>(std::lround(r.right - bottomRight.x * dx)), static_cast<int>(std::lround(r.bottom - bottomRight.y * dy)));
    const auto it = std::find_if(m_children.begin(), m_children.end(), [child](const Anchored& a) { return a.child == child; });
    if (it != m_children.end())
        *it = Anchored{child, start, topLeft, bottomRight};
    else
        m_children.push_back(Anchored{child, start, topLeft, bottomRight});
    return TRUE;
}

BOOL CXTResize::RemoveResize(int id)
{
    CWnd* child = m_window ? m_window->GetDlgItem(id) : nullptr;
    const auto it = std::find_if(m_children.begin(), m_children.end(),
        [child](const Anchored& a) { return child && a.child == child->m_hWnd; });
    if (it == m_children.end())
        return FALSE;
    m_children.erase(it);
    return TRUE;
}

void CXTResize::RemoveAllControls()
{
    m_children.clear();
}

void CXTResize::Resize()
{
    if (!m_started || !m_window || !m_window->m_hWnd)
        return;
    CSize size = ClientSize();
    if (m_min.cx > 0)
        size.cx = std::max(size.cx, m_min.cx);
    if (m_min.cy > 0)
        size.cy = std::max(size.cy, m_min.cy);
    if (m_max.cx > 0)
        size.cx = std::min(size.cx, m_max.cx);
    if (m_max.cy > 0)
        size.cy = std::min(size.cy, m_max.cy);
    const float dx = static_cast<float>(size.cx - m_start.cx);
    const float dy = static_cast<float>(size.cy - m_start.cy);
    // Children gone since they were anchored are forgotten.
    std::erase_if(m_children, [](const Anchored& a) { return !::IsWindow(a.child); });
    for (const Anchored& a : m_children) {
        const int left = static_cast<int>(std::lround(a.start.left + a.topLeft.x * dx));
        const int top = static_cast<int>(std::lround(a.start.top + a.topLeft.y * dy));
        const int right = static_cast<int>(std::lround(a.start.right + a.bottomRight.x * dx));
        const int bottom = static_cast<int>(std::lround(a.start.bottom + a.bottomRight.y * dy));
        ::MoveWindow(a.child, left, top, std::max(0, right - left), std::max(0, bottom - top), TRUE);
    }
}
