// Window placement: the maximised and minimised states, the restored rectangle, and the track
// sizes a top-level window asks its program for.

#include "platform/mfc/Wnd.h"

#include "platform/mfc/impl/MdiClient.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/mfc/Monitors.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>

using namespace wq::mfc::detail;

namespace {

/** The largest size the layer asks for: beyond it the window system's own limits apply. */
constexpr int kUnbounded = 32767;

bool TopLevel(const WndImpl* impl) { return impl && impl->Widget() && !(impl->style & WS_CHILD); }

/** The multi-document client that holds `hwnd` as a child frame, or null. */
MdiClient* HoldingClient(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    if (!impl || !(impl->style & WS_CHILD))
        return nullptr;
    MdiClient* client = MdiClient::Of(impl->parent);
    return client && client->Holds(hwnd) ? client : nullptr;
}

RECT ToRect(const QRect& r) { return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

/** The frame of the captioned windows made so far: a window not yet made gets it too. At the
 *  first one it is what the window system gives a window it has not shown yet (a guess that a
 *  window refits when it shows). */
QMargins& SeenFrame()
{
    static QMargins seen = [] {
        QWindow probe;
        probe.create();
        return probe.frameMargins();
    }();
    return seen;
}

bool Framed(const WndImpl* impl)
{
    return TopLevel(impl) && !(impl->Widget()->windowFlags() & Qt::FramelessWindowHint);
}

QSize Shrunk(QSize size, const QMargins& m)
{
    return {std::max(0, size.width() - m.left() - m.right()), std::max(0, size.height() - m.top() - m.bottom())};
}

} // namespace

namespace wq::mfc::detail {

QMargins FrameMargins(const WndImpl* impl)
{
    if (!Framed(impl))
        return {};
    const QWindow* window = impl->Widget()->windowHandle();
    if (window && window->handle()) {
        const QMargins reported = window->frameMargins();
        if (!reported.isNull())
            SeenFrame() = reported;
        if (!reported.isNull() || impl->Widget()->isVisible())
            return reported;
    }
    return SeenFrame();
}

QRect FrameRect(const WndImpl* impl)
{
    const QWidget* w = impl->Widget();
    const QMargins m = FrameMargins(impl);
    // a window's position is its frame's
    return QRect(w->pos(), w->size().grownBy(m));
}

void SetFrameSize(WndImpl* impl, QSize frame)
{
    const QMargins m = FrameMargins(impl);
    impl->wantedFrame = frame;
    impl->sizedWith = m;
    impl->Widget()->resize(Shrunk(frame, m));
}

void SetClientSize(WndImpl* impl, QSize client)
{
    impl->wantedFrame = QSize();
    impl->Widget()->resize(client + QSize(0, impl->MenuBarHeight()));
}

void RefitFrame(WndImpl* impl)
{
    if (!Framed(impl) || !impl->wantedFrame.isValid())
        return;
    QWidget* w = impl->Widget();
    const QMargins m = FrameMargins(impl);
    if (m == impl->sizedWith)
        return;
    // sized since by the user or to a state: that size stands
    if (w->isMaximized() || w->isMinimized() || w->size() != Shrunk(impl->wantedFrame, impl->sizedWith)) {
        impl->wantedFrame = QSize();
        return;
    }
    SetFrameSize(impl, impl->wantedFrame);
}

void ApplyTrackSizes(WndImpl* impl)
{
    if (!TopLevel(impl) || !impl->hwnd || impl->askingTrackSizes || impl->destroying)
        return;
    if (!(impl->style & WS_THICKFRAME) && (impl->style & WS_POPUP))
        return; // a pop-up without a sizing frame takes any size it is given
    const HWND hwnd = impl->hwnd;
    MINMAXINFO info{};
    info.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    info.ptMaxTrackSize = POINT{kUnbounded, kUnbounded};
    impl->askingTrackSizes = true;
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (ImplOf(hwnd) != impl) // the handler destroyed the window
        return;
    impl->askingTrackSizes = false;
    QWidget* w = impl->Widget();
    if (!w)
        return;
    // the track sizes are frame sizes; the widget's bounds are its client area's
    const QMargins m = FrameMargins(impl);
    const QSize minimum = Shrunk(QSize(std::clamp<int>(info.ptMinTrackSize.x, 0, QWIDGETSIZE_MAX),
                                     std::clamp<int>(info.ptMinTrackSize.y, 0, QWIDGETSIZE_MAX)), m);
    const QSize maximumFrame(std::clamp<int>(info.ptMaxTrackSize.x, 0, QWIDGETSIZE_MAX),
        std::clamp<int>(info.ptMaxTrackSize.y, 0, QWIDGETSIZE_MAX));
    const QSize maximum = Shrunk(maximumFrame, m).expandedTo(minimum).boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    if (w->minimumSize() != minimum)
        w->setMinimumSize(minimum);
    if (w->maximumSize() != maximum)
        w->setMaximumSize(maximum);
}

void KeepOnMonitor(WndImpl* impl)
{
    if (!TopLevel(impl) || impl->destroying)
        return;
    // Dialogs and pop-ups; frames are placed by their programs and their operators.
    if (!(impl->style & WS_POPUP) && impl->kind != WndKind::Dialog)
        return;
    QWidget* w = impl->Widget();
    if (w->isMaximized() || w->isMinimized() || w->isFullScreen())
        return;
    // A pop-up that lies over its owner's window (the numbers over a cell, a panel over a
    // picture) belongs where the owner is, on or off the monitor.
    if (const WndImpl* owner = impl->parent ? ImplOf(impl->parent) : nullptr; owner && owner->Widget()) {
        const QWidget* ownerWindow = owner->Widget()->window();
        if (ownerWindow != w && ownerWindow->frameGeometry().contains(FrameRect(impl)))
            return;
    }
    const QPoint origin = wq::mfc::DesktopOrigin(w->screen());
    const QRect frame = FrameRect(impl).translated(origin);
    const QRect fitted = wq::mfc::FitOnMonitor(frame);
    if (fitted.topLeft() != frame.topLeft())
        w->move(fitted.topLeft() - origin); // a window's position is its frame's
}

UINT SizeType(const WndImpl* impl)
{
    if (!TopLevel(impl))
        return SIZE_RESTORED;
    const QWidget* w = impl->Widget();
    return w->isMinimized() ? SIZE_MINIMIZED : w->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

} // namespace wq::mfc::detail

BOOL IsZoomed(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    if (TopLevel(impl))
        return impl->Widget()->isMaximized() && !impl->Widget()->isMinimized();
    const MdiClient* client = HoldingClient(hwnd);
    return client && client->Maximized();
}

BOOL IsIconic(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    return TopLevel(impl) && impl->Widget()->isMinimized();
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    const WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget() || !placement)
        return FALSE;
    const QWidget* w = impl->Widget();
    placement->flags = 0;
    placement->showCmd = IsIconic(hwnd) ? SW_SHOWMINIMIZED : IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    if (TopLevel(impl)) {
        // the restored frame rectangle, as SetWindowPos takes it; Qt keeps the restored client
        // geometry of a maximised or minimised window
        const QRect normal = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : QRect();
        placement->rcNormalPosition = ToRect((normal.isValid() ? normal.marginsAdded(FrameMargins(impl)) : FrameRect(impl))
                                                 .translated(wq::mfc::DesktopOrigin(w->screen())));
        return TRUE;
    }
    if (const MdiClient* client = HoldingClient(hwnd); client && client->RestoredPlace(hwnd)) {
        placement->rcNormalPosition = *client->RestoredPlace(hwnd);
        return TRUE;
    }
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    if (impl->parent) {
        ::ScreenToClient(impl->parent, &corners[0]);
        ::ScreenToClient(impl->parent, &corners[1]);
    }
    placement->rcNormalPosition = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    return TRUE;
}

BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget() || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    if (TopLevel(impl)) {
        QWidget* w = impl->Widget();
        if (w->isMaximized() || w->isMinimized())
            w->showNormal();
    }
    ::SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(hwnd, static_cast<int>(placement->showCmd));
    return TRUE;
}

BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }
