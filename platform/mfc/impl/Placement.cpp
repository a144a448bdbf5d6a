// Window placement: the maximised and minimised states, the restored rectangle, and the track
// sizes a top-level window asks its program for.

#include "platform/mfc/Wnd.h"

#include "platform/mfc/impl/MdiClient.h"
#include "platform/mfc/impl/WndImpl.h"

#include <QWidget>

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

} // namespace

namespace wq::mfc::detail {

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
    // in the sizes SetWindowPos gives the window
    const QSize minimum(std::clamp<int>(info.ptMinTrackSize.x, 0, QWIDGETSIZE_MAX),
        std::clamp<int>(info.ptMinTrackSize.y, 0, QWIDGETSIZE_MAX));
    const QSize maximum(std::clamp<int>(info.ptMaxTrackSize.x, minimum.width(), QWIDGETSIZE_MAX),
        std::clamp<int>(info.ptMaxTrackSize.y, minimum.height(), QWIDGETSIZE_MAX));
    if (w->minimumSize() != minimum)
        w->setMinimumSize(minimum);
    if (w->maximumSize() != maximum)
        w->setMaximumSize(maximum);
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
        // Qt keeps the restored geometry of a maximised or minimised window; the rectangle is
        // given as SetWindowPos takes it: the frame's corner and the size within the frame
        const QRect normal = w->isMaximized() || w->isMinimized() ? w->normalGeometry() : w->geometry();
        const QRect restored = normal.isValid() ? normal : w->geometry();
        const QPoint frameOffset = w->geometry().topLeft() - w->frameGeometry().topLeft();
        placement->rcNormalPosition = ToRect(QRect(restored.topLeft() - frameOffset, restored.size()));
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
