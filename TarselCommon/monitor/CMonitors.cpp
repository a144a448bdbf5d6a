#include "TarselCommon/monitor/CMonitors.h"

#include "platform/mfc/Gdi.h"

#include "platform/mfc/Wnd.h"
#include "xutil/exception.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace wq::monitor {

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
    rect->left = std::max(area.left, std::min(area.right - w, rect->left));
    rect->top = std::max(area.top, std::min(area.bottom - h, rect->top));
    rect->right = rect->left + w;
    rect->bottom = rect->top + h;
}

RECT VirtualDesktop(const std::vector<RECT>& screens)
{
    if (screens.empty())
        return RECT{0, 0, 0, 0};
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

QList<QScreen*> Screens()
{
    return qGuiApp ? QGuiApplication::screens() : QList<QScreen*>{};
}

QScreen* ScreenOf(HMONITOR monitor)
{
    if (monitor == nullptr)
        return nullptr;
    for (QScreen* s : Screens())
        if (reinterpret_cast<HMONITOR>(s) == monitor)
            return s;
    return nullptr; // gone
}

bool WindowRect(const CWnd* wnd, RECT& rect)
{
    return wnd != nullptr && wnd->GetSafeHwnd() != nullptr && GetWindowRect(wnd->GetSafeHwnd(), &rect);
}

RECT ToRect(const QRect& r)
{
    return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

CMonitor Make(QScreen* screen)
{
    CMonitor m;
    m.Attach(reinterpret_cast<HMONITOR>(screen));
    return m;
}

bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool Intersects(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

/** Distance of a point to a rectangle, squared (0 inside). */
long long Distance(const RECT& r, POINT p)
{
    const long long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
    const long long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
    return dx * dx + dy * dy;
}

long long Overlap(const RECT& a, const RECT& b)
{
    const long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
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
    QScreen* s = ScreenOf(m_monitor);
    return s != nullptr && s == QGuiApplication::primaryScreen();
}

void CMonitor::GetMonitorRect(RECT* rect) const
{
    if (QScreen* s = ScreenOf(m_monitor))
        *rect = ToRect(s->geometry());
}

void CMonitor::GetWorkAreaRect(RECT* rect) const
{
    if (QScreen* s = ScreenOf(m_monitor))
        *rect = ToRect(s->availableGeometry());
}

void CMonitor::GetName(std::u16string& name) const
{
    if (QScreen* s = ScreenOf(m_monitor))
        name = s->name().toStdU16String();
}

HDC CMonitor::CreateDCW() const
{
    QScreen* s = ScreenOf(m_monitor);
    return s ? ::CreateDCW(u"DISPLAY", reinterpret_cast<const WCHAR*>(s->name().utf16()), nullptr, nullptr) : nullptr;
}

int CMonitor::GetBitsPerPixel() const
{
    HDC dc = CreateDCW();
    if (dc == nullptr)
        return 0;
    const int bits = GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL);
    DeleteDC(dc);
    return bits;
}

BOOL CMonitor::IsOnMonitor(POINT point) const
{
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
    SetWindowPos(wnd->GetSafeHwnd(), nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMonitor CMonitors::GetNearestMonitor(const CWnd* wnd)
{
    RECT r{0, 0, 0, 0};
    return WindowRect(wnd, r) ? GetNearestMonitor(&r) : GetPrimaryMonitor();
}

BOOL CMonitors::IsOnScreen(const CWnd* wnd)
{
    RECT r{0, 0, 0, 0};
    return WindowRect(wnd, r) && IsOnScreen(&r);
}

CMonitors::CMonitors()
{
    for (QScreen* s : Screens())
        m_monitors.push_back(Make(s));
}

CMonitor CMonitors::GetMonitor(int index) const
{
    if (index < 0 || index >= GetCount())
        WQ_THROW(wq::InvalidArgumentException);
    return m_monitors[static_cast<size_t>(index)];
}

CMonitor CMonitors::GetPrimaryMonitor()
{
    return qGuiApp ? Make(QGuiApplication::primaryScreen()) : CMonitor();
}

CMonitor CMonitors::GetNearestMonitor(POINT point)
{
    QScreen* best = nullptr;
    long long bestDistance = LLONG_MAX;
    for (QScreen* s : Screens()) {
        const long long d = Distance(ToRect(s->geometry()), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = s;
        }
    }
    return best ? Make(best) : GetPrimaryMonitor();
}

CMonitor CMonitors::GetNearestMonitor(const RECT* rect)
{
    if (rect == nullptr)
        return GetPrimaryMonitor();
    QScreen* best = nullptr;
    long long bestOverlap = 0;
    for (QScreen* s : Screens()) {
        const long long o = Overlap(ToRect(s->geometry()), *rect);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = s;
        }
    }
    if (best)
        return Make(best);
    return GetNearestMonitor(POINT{rect->left + (rect->right - rect->left) / 2, rect->top + (rect->bottom - rect->top) / 2});
}

BOOL CMonitors::IsOnScreen(POINT point)
{
    for (QScreen* s : Screens())
        if (Contains(ToRect(s->geometry()), point))
            return TRUE;
    return FALSE;
}

BOOL CMonitors::IsOnScreen(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    for (QScreen* s : Screens())
        if (Intersects(ToRect(s->geometry()), *rect))
            return TRUE;
    return FALSE;
}

BOOL CMonitors::IsMonitor(HMONITOR monitor)
{
    return ScreenOf(monitor) != nullptr;
}

int CMonitors::GetMonitorCount()
{
    return static_cast<int>(Screens().size());
}

BOOL CMonitors::AllMonitorsShareDisplayFormat()
{
    const auto screens = Screens();
    for (QScreen* s : screens)
        if (s->depth() != screens.front()->depth())
            return FALSE;
    return TRUE;
}

void CMonitors::GetVirtualDesktopRect(RECT* rect)
{
    std::vector<RECT> rects;
    for (QScreen* s : Screens())
        rects.push_back(ToRect(s->geometry()));
    *rect = wq::monitor::VirtualDesktop(rects);
}
