/*
 * Answers questions about the desktop's monitors and places rectangles and windows on them. Window
 * overloads fetch the window's rectangle and hand it to the rectangle overloads, which end in the
 * pure arithmetic of wq::monitor. A CMonitors object is a snapshot of the handles taken at
 * construction, while the static methods ask the system again on each call. Most of those first
 * test qGuiApp and give an empty result when there is no GUI application.
 */
#include "TarselCommon/monitor/CMonitors.h"

#include "platform/mfc/Gdi.h"

#include "platform/mfc/Monitors.h"
#include "platform/mfc/Wnd.h"
#include "xutil/exception.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace wq::monitor {

// With an area from 0 to 1920 and a width of 800, left becomes (1920 - 800) / 2 = 560 and right
// 1360. A rectangle wider than the area sticks out on both sides.
void CenterRect(RECT* rect, const RECT& area)
{
    const LONG w = rect->right - rect->left;
    const LONG h = rect->bottom - rect->top;
    rect->left = area.left + ((area.right - area.left) - w) / 2;
    rect->top = area.top + ((area.bottom - area.top) - h) / 2;
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

void ClipRect(RECT* rect, const RECT& area)
{
    const LONG w = rect->right - rect->left;
    const LONG h = rect->bottom - rect->top;
    // The right limit is applied first and the left one last, so left wins when both cannot hold.
    // In an area from 0 to 1920, width 400 at 1800 moves to 1520; width 2000 gives min(-80, left),
    // which max lifts to 0.
    rect->left = std::max(area.left, std::min(area.right - w, rect->left));
    rect->top = std::max(area.top, std::min(area.bottom - h, rect->top));
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

RECT VirtualDesktop(const std::vector<RECT>& screens)
{
    if (screens.empty())
        return RECT{0, 0, 0, 0};
    // Starts from the opposite extremes so that the first screen replaces all four values. Screens
    // {0, 0, 1920, 1080} and {-1280, 0, 0, 1024} give left -1280, top 0, width 3200 and height
    // 1080.
    LONG left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    for (const RECT& r : screens) {
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }
    return RECT{left, top, right - left, bottom - top};
}

} // namespace wq::monitor

namespace {

std::vector<HMONITOR> Monitors()
{
    std::vector<HMONITOR> found;
    // The callback captures nothing, as a plain function pointer requires, so the vector travels
    // through the LPARAM. Returning TRUE keeps the enumeration going.
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR monitor, HDC__*, RECT*, LPARAM data) -> BOOL {
        reinterpret_cast<std::vector<HMONITOR>*>(data)->push_back(monitor); // NOLINT
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found)); // NOLINT
    return found;
}

bool Info(HMONITOR monitor, MONITORINFO& info)
{
    // GetMonitorInfoW requires the structure size to be filled in before the call.
    info = MONITORINFO{sizeof(MONITORINFO), {}, {}, 0};
    return monitor != nullptr && GetMonitorInfoW(monitor, &info);
}

bool WindowRect(const CWnd* wnd, RECT& rect)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && GetWindowRect(wnd->GetSafeHwnd(), &rect);
}

CMonitor Make(HMONITOR monitor)
{
    CMonitor m;
    m.Attach(monitor);
    return m;
}

// Right and bottom edges are outside, so x = 1920 belongs to the right-hand one of two monitors
// that meet there, not to both.
bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Intersects(const RECT& a, const RECT& b)
{
    // The strict comparison means that rectangles which merely touch do not meet, and that an
    // empty rectangle meets nothing.
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

HMONITOR CMonitor::Detach()
{
    HMONITOR m = m_monitor;
    m_monitor = nullptr;
    return m;
}

BOOL CMonitor::IsMonitor() const
{
    return CMonitors::IsMonitor(m_monitor);
}

BOOL CMonitor::IsPrimaryMonitor() const
{
    MONITORINFO info;
    return Info(m_monitor, info) && info.dwFlags == MONITORINFOF_PRIMARY;
}

// Leaves *rect untouched when the monitor cannot be queried; callers here therefore start from a
// zero rectangle.
void CMonitor::GetMonitorRect(RECT* rect) const
{
    if (MONITORINFO info; Info(m_monitor, info))
        *rect = info.rcMonitor;
}

void CMonitor::GetWorkAreaRect(RECT* rect) const
{
    if (MONITORINFO info; Info(m_monitor, info))
        *rect = info.rcWork;
}

void CMonitor::GetName(std::u16string& name) const
{
    std::u16string device;
    wq::mfc::MonitorNames(m_monitor, name, device);
}

HDC CMonitor::CreateDCW() const
{
    std::u16string name, device;
    // The device name, not the readable one returned by GetName, selects the monitor for the DC.
    if (!wq::mfc::MonitorNames(m_monitor, name, device))
        return nullptr;
    return ::CreateDCW(u"DISPLAY", device.c_str(), nullptr, nullptr);
}

int CMonitor::GetBitsPerPixel() const
{
    HDC dc = CreateDCW();
    if (dc == nullptr)
        return 0;
    // One plane of 32 bits gives 32. The DC exists just for this query and has to be deleted here.
    const int bits = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
    DeleteDC(dc);
    return bits;
}

BOOL CMonitor::IsOnMonitor(POINT point) const
{
    // Stays empty if the query fails, and Contains is then false for every point.
    RECT r{0, 0, 0, 0};
    GetMonitorRect(&r);
    return Contains(r, point);
}

BOOL CMonitor::IsOnMonitor(const RECT* rect) const
{
    RECT r{0, 0, 0, 0};
    GetMonitorRect(&r);
    return rect != nullptr && Intersects(r, *rect);
}

void CMonitor::CenterRectToMonitor(RECT* rect, BOOL useWorkArea) const
{
    RECT m{0, 0, 0, 0};
    useWorkArea ? GetWorkAreaRect(&m) : GetMonitorRect(&m);
    wq::monitor::CenterRect(rect, m);
}

void CMonitor::ClipRectToMonitor(RECT* rect, BOOL useWorkArea) const
{
    RECT m{0, 0, 0, 0};
    useWorkArea ? GetWorkAreaRect(&m) : GetMonitorRect(&m);
    wq::monitor::ClipRect(rect, m);
}

BOOL CMonitor::IsOnMonitor(const CWnd* wnd) const
{
    RECT r{0, 0, 0, 0};
    return WindowRect(wnd, r) && IsOnMonitor(&r);
}

void CMonitor::CenterWindowToMonitor(CWnd* wnd, BOOL useWorkArea) const
{
    RECT r{0, 0, 0, 0};
    if (!WindowRect(wnd, r))
        return;
    CenterRectToMonitor(&r, useWorkArea);
    // SWP_NOSIZE makes the call ignore the two zero sizes; the other flags keep the stacking order
    // and the active window.
    SetWindowPos(wnd->GetSafeHwnd(), nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMonitor CMonitors::GetNearestMonitor(const CWnd* wnd)
{
    RECT r{0, 0, 0, 0};
    // A null CWnd or one without a window falls back to the primary monitor.
    return WindowRect(wnd, r) ? GetNearestMonitor(&r) : GetPrimaryMonitor();
}

BOOL CMonitors::IsOnScreen(const CWnd* wnd)
{
    RECT r{0, 0, 0, 0};
    return WindowRect(wnd, r) && IsOnScreen(&r);
}

CMonitors::CMonitors()
{
    for (HMONITOR monitor : Monitors())
        m_monitors.push_back(Make(monitor));
}

CMonitor CMonitors::GetMonitor(int index) const
{
    if (index < 0 || index >= GetCount())
        WQ_THROW(wq::InvalidArgumentException);
    return m_monitors[static_cast<size_t>(index)];
}

CMonitor CMonitors::GetPrimaryMonitor()
{
    // The point is only a formality: should no monitor contain it, the flag still selects the
    // primary one.
    return qGuiApp ? Make(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY)) : CMonitor();
}

CMonitor CMonitors::GetNearestMonitor(POINT point)
{
    return qGuiApp ? Make(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)) : CMonitor();
}

CMonitor CMonitors::GetNearestMonitor(const RECT* rect)
{
    if (rect == nullptr)
        return GetPrimaryMonitor();
    return qGuiApp ? Make(MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST)) : CMonitor();
}

BOOL CMonitors::IsOnScreen(POINT point)
{
    // MONITOR_DEFAULTTONULL turns the lookup into a test, since no nearest monitor is substituted.
    return qGuiApp && MonitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL CMonitors::IsOnScreen(const RECT* rect)
{
    return rect != nullptr && qGuiApp && MonitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr;
}

BOOL CMonitors::IsMonitor(HMONITOR monitor)
{
    if (monitor == nullptr || !qGuiApp)
        return FALSE;
    // The handle is only compared with a fresh enumeration, so a stale one can be passed in.
    const std::vector<HMONITOR> all = Monitors();
    return std::find(all.begin(), all.end(), monitor) != all.end();
}

int CMonitors::GetMonitorCount()
{
    return qGuiApp ? static_cast<int>(Monitors().size()) : 0;
}

BOOL CMonitors::AllMonitorsShareDisplayFormat()
{
    // Every depth is compared with the first screen's. With no screens the loop body does not run,
    // so front() is not reached and the answer is TRUE.
    const auto screens = qGuiApp ? QGuiApplication::screens() : QList<QScreen*>{};
    for (QScreen* s : screens)
        if (s->depth() != screens.front()->depth())
            return FALSE;
    return TRUE;
}

void CMonitors::GetVirtualDesktopRect(RECT* rect)
{
    std::vector<RECT> rects;
    // Monitors whose information cannot be read are left out; if none remains, the result is all
    // zeros.
    for (HMONITOR monitor : qGuiApp ? Monitors() : std::vector<HMONITOR>{})
        if (MONITORINFO info; Info(monitor, info))
            rects.push_back(info.rcMonitor);
    *rect = wq::monitor::VirtualDesktop(rects);
}
