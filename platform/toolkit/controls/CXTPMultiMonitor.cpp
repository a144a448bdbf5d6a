#include "platform/toolkit/controls/CXTPMultiMonitor.h"

#include "platform/toolkit/impl/QtSupport.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using wq::toolkit::detail::FromQRect;

QScreen* ScreenAt(QPoint point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

QScreen* ScreenOf(const CWnd* wnd)
{
    if (!wnd || !wnd->m_hWnd)
        return QGuiApplication::primaryScreen();
    CRect r;
    wnd->GetWindowRect(&r);
    return ScreenAt(QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

CRect Work(QScreen* screen)
{
    return screen ? FromQRect(screen->availableGeometry()) : CRect(0, 0, 0, 0);
}

CRect Whole(QScreen* screen)
{
    return screen ? FromQRect(screen->geometry()) : CRect(0, 0, 0, 0);
}

} // namespace

CRect CXTPMultiMonitor::GetWorkArea() const { return Work(QGuiApplication::primaryScreen()); }
CRect CXTPMultiMonitor::GetWorkArea(const CWnd* wnd) const { return Work(ScreenOf(wnd)); }
CRect CXTPMultiMonitor::GetWorkArea(POINT point) const { return Work(ScreenAt(QPoint(point.x, point.y))); }
CRect CXTPMultiMonitor::GetScreenArea(const CWnd* wnd) const { return Whole(ScreenOf(wnd)); }
CRect CXTPMultiMonitor::GetScreenArea(POINT point) const { return Whole(ScreenAt(QPoint(point.x, point.y))); }

CXTPMultiMonitor* XTPMultiMonitor()
{
    static CXTPMultiMonitor monitor;
    return &monitor;
}
