#include "platform/toolkit/controls/CXTPMultiMonitor.h"

#include "platform/mfc/Monitors.h"

// The window layer's monitors (every X screen and its RandR monitors, in desktop coordinates),
// so that what the toolkit centres or fits lands on the monitor the layer places windows on.

namespace {

enum class Area { Work, Whole };

CRect AreaOf(HMONITOR monitor, Area area)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return CRect(0, 0, 0, 0);
    return CRect(area == Area::Work ? info.rcWork : info.rcMonitor);
}

CRect PrimaryArea(Area area)
{
    for (const wq::mfc::MonitorArea& monitor : wq::mfc::CurrentMonitors())
        if (monitor.primary) {
            const QRect r = area == Area::Work ? monitor.work : monitor.monitor;
            return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        }
    return CRect(0, 0, 0, 0);
}

CRect AreaOf(const CWnd* wnd, Area area)
{
    if (!wnd || !wnd->m_hWnd)
        return PrimaryArea(area);
    return AreaOf(MonitorFromWindow(wnd->m_hWnd, MONITOR_DEFAULTTONEAREST), area);
}

} // namespace

CRect CXTPMultiMonitor::GetWorkArea() const { return PrimaryArea(Area::Work); }
CRect CXTPMultiMonitor::GetWorkArea(const CWnd* wnd) const { return AreaOf(wnd, Area::Work); }
CRect CXTPMultiMonitor::GetWorkArea(POINT point) const { return AreaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), Area::Work); }
CRect CXTPMultiMonitor::GetScreenArea(const CWnd* wnd) const { return AreaOf(wnd, Area::Whole); }
CRect CXTPMultiMonitor::GetScreenArea(POINT point) const { return AreaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), Area::Whole); }

CXTPMultiMonitor* XTPMultiMonitor()
{
    static CXTPMultiMonitor monitor;
    return &monitor;
}
