// The Win32 window calls on the windows of the layer, the message box and the window device
// contexts.

#include "platform/mfc/Wnd.h"
#include "platform/mfc/Monitors.h"
#include "platform/mfc/WinApp.h"

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinError.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTimer>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

using namespace wq::mfc::detail;

// ---- Win32 window calls -----------------------------------------------------------------------

namespace {
WndImpl* Need(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return impl && impl->Widget() ? impl : nullptr;
}
HWND HwndOf(const QObject* o) { return HwndProperty(o); }

/** Whether a running modal dialog (or message box) holds the input away from the window `w`
 *  lies in: one that is neither the dialog nor a window of it. */
bool UnderRunningModal(QWidget* w)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false;
    for (const QWidget* p = w->window(); p != nullptr; p = p->parentWidget())
        if (p == modal)
            return false;
    return true;
}
} // namespace

BOOL GetWindowRect(HWND hwnd, RECT* rect)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !rect)
        return FALSE;
    QWidget* w = impl->Widget();
    const QRect r = (w->isWindow() ? FrameRect(impl) : QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))
                        .translated(wq::mfc::DesktopOrigin(w->window()->screen()));
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !rect)
        return FALSE;
    const QSize s = impl->ClientSize();
    *rect = RECT{0, 0, s.width(), s.height()};
    return TRUE;
}

HWND GetParent(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    return impl ? impl->parent : nullptr;
}

HWND GetDlgItem(HWND dialog, int id)
{
    WndImpl* impl = Need(dialog);
    if (!impl)
        return nullptr;
    for (QObject* o : impl->Widget()->children()) {
        const HWND h = HwndOf(o);
        WndImpl* c = ImplOf(h);
        if (c && (c->style & WS_CHILD) && static_cast<int>(c->id) == id)
            return h;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    return impl ? static_cast<int>(impl->id) : 0;
}

namespace {
/** The handle of `o` when it is one of the child windows GetWindow walks, else null. */
HWND ChildWindowOf(const QObject* o)
{
    const HWND h = HwndOf(o);
    const WndImpl* c = ImplOf(h);
    return c && (c->style & WS_CHILD) ? h : nullptr;
}

std::vector<HWND> ChildWindowsOf(QWidget* parent)
{
    std::vector<HWND> list;
    for (const QObject* o : parent->children())
        if (const HWND h = ChildWindowOf(o))
            list.push_back(h);
    return list;
}

/** The first child window in [from, to), stepping forward or back. */
template <class It>
HWND FirstChildWindow(It from, It to)
{
    for (; from != to; ++from)
        if (const HWND h = ChildWindowOf(*from))
            return h;
    return nullptr;
}
} // namespace

std::vector<HWND> wq::mfc::detail::ChildWindows(HWND parent)
{
    WndImpl* impl = Need(parent);
    return impl ? ChildWindowsOf(impl->Widget()) : std::vector<HWND>();
}

HWND GetWindow(HWND hwnd, UINT command)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return nullptr;
    QWidget* w = impl->Widget();
    if (command == GW_CHILD)
        return FirstChildWindow(w->children().cbegin(), w->children().cend());
    if (command == GW_OWNER)
        return (impl->style & WS_CHILD) ? nullptr : impl->parent;
    QWidget* parent = w->parentWidget();
    if (!parent || !(impl->style & WS_CHILD))
        return nullptr;
    // From the window's own place among its siblings: a walk over a parent's children with
    // GW_HWNDNEXT is one pass, not one pass a step.
    const QObjectList& siblings = parent->children();
    const auto at = std::find(siblings.cbegin(), siblings.cend(), static_cast<const QObject*>(w));
    if (at == siblings.cend() || ChildWindowOf(*at) != hwnd)
        return nullptr;
    switch (command) {
    case GW_HWNDFIRST: return FirstChildWindow(siblings.cbegin(), siblings.cend());
    case GW_HWNDLAST: return FirstChildWindow(siblings.crbegin(), siblings.crend());
    case GW_HWNDNEXT: return FirstChildWindow(at + 1, siblings.cend());
    case GW_HWNDPREV: return FirstChildWindow(std::make_reverse_iterator(at), siblings.crend());
    default: return nullptr;
    }
}

BOOL SetWindowTextW(HWND hwnd, const WCHAR* text)
{
    if (!Need(hwnd))
        return FALSE;
    return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int GetWindowTextW(HWND hwnd, WCHAR* buffer, int maxCount)
{
    if (!Need(hwnd) || !buffer || maxCount <= 0)
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd)
{
    if (!Need(hwnd))
        return 0;
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

BOOL ShowWindow(HWND hwnd, int command)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    const BOOL wasVisible = !w->isHidden();
    const bool top = w->isWindow();
    switch (command) {
    case SW_HIDE: {
        const bool hadKeys = top && w->isActiveWindow();
        w->hide();
        SyncCapture(); // Qt lets a hidden window's grab go
        // The keys go back to the owner (a modeless dialog's, a message's), with its focus where
        // it was left, as a hidden active window hands them on; an owner that does not show (a
        // hidden full-screen window) leaves them to the program's main window. Else no window
        // would have them.
        if (hadKeys) {
            const auto takes = [](HWND window) { return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); };
            HWND next = !(impl->style & WS_CHILD) ? impl->parent : nullptr;
            if (!takes(next)) {
                CWnd* main = AfxGetMainWnd();
                next = main != nullptr ? main->GetSafeHwnd() : nullptr;
            }
            QWidget* active = QApplication::activeWindow();
            if (next != hwnd && takes(next) && (!active || !active->isVisible()))
                SetForegroundWindow(next);
        }
        return wasVisible;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); return wasVisible;
    case SW_SHOWMAXIMIZED:
        // a child window has no maximised state of its own (a multi-document client keeps it)
        if (top)
            w->showMaximized();
        else
            w->show();
        return wasVisible;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
        // back from maximised or minimised to the restored rectangle
        if (top && (w->isMaximized() || w->isMinimized()))
            w->showNormal();
        break;
    default:
        // SW_SHOW, SW_SHOWNA: the size the window has, a minimised one restored
        if (top && w->isMinimized())
            w->showNormal();
        break;
    }
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
    // per showing: a window once shown without activation is activated by a later SW_SHOW
    w->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    w->show();
    if (top && activate) {
        // shown top-level windows are active at once, with the focus where it was left
        w->raise();
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    return wasVisible;
}

namespace {
/** The window whose focus Qt takes away while it is being disabled: during its WM_ENABLE it
 *  still has the focus, as a disabled window keeps it, so that it can hand it on. */
thread_local HWND t_losingFocus = nullptr;
} // namespace

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    const BOOL wasDisabled = w->testAttribute(Qt::WA_ForceDisabled) ? TRUE : FALSE;
    const HWND focus = GetFocus();
    const bool losing = !enable && focus && (focus == hwnd || IsChild(hwnd, focus));
    if (!enable)
        LoseCaptureWithin(hwnd); // a disabled window takes no mouse input
    // where the keys go on: a disabled window takes none (chosen while its tab order still
    // counts it in)
    const HWND next = losing ? NextFocusAfter(focus) : nullptr;
    const HWND saved = std::exchange(t_losingFocus, losing ? focus : t_losingFocus);
    w->setEnabled(enable != FALSE);
    t_losingFocus = saved;
    if (losing && IsWindow(hwnd)) {
        // Its handler may have handed the keys on itself; otherwise they go to the next tab stop
        // of its dialog (Apply disabling itself after it ran), never to nowhere or to a part of a
        // window the keys cannot reach the dialog from (a scroll bar).
        QWidget* keys = QApplication::focusWidget();
        const HWND now = keys && !keys->property("wqNonClient").toBool() ? HwndOfWidget(keys) : nullptr;
        const bool handedOn = now && now != hwnd && !IsChild(hwnd, now) && IsWindowEnabled(now) && IsWindowVisible(now);
        if (!handedOn && next && IsWindow(next) && IsWindowEnabled(next))
            ::SetFocus(next);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl && impl->Widget() && !impl->Widget()->testAttribute(Qt::WA_ForceDisabled);
}

BOOL IsWindowVisible(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        return FALSE;
    // visible when it and all its parents have the visible style, shown on screen or not
    for (HWND h = hwnd; h; h = GetParent(h)) {
        WndImpl* i = ImplOf(h);
        if (!i || !i->Widget() || i->Widget()->isHidden())
            return FALSE;
        if (!(i->style & WS_CHILD))
            break;
    }
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    bool reshow = false; //< moved to another X screen while shown
    if (!(flags & SWP_NOMOVE)) {
        QPoint p(x, y);
        if (!w->isWindow()) {
            p += ImplOf(impl->parent) ? ImplOf(impl->parent)->ClientOrigin() : QPoint();
        } else {
            // A top-level window goes to the X screen of the monitor it is placed on, where its
            // position is that screen's own.
            const QSize size = (flags & SWP_NOSIZE) ? FrameRect(impl).size() : QSize(std::max(0, cx), std::max(0, cy));
            QScreen* target = wq::mfc::ScreenForDesktopRect(QRect(p, size));
            if (target != nullptr && !w->screen()->virtualSiblings().contains(target)) {
                // Qt makes the window anew on the other screen, unmapped: a shown window is shown
                // there again once it has its place and size.
                reshow = w->isVisible();
                if (reshow)
                    w->hide();
                w->setScreen(target);
            }
            p -= wq::mfc::DesktopOrigin(target != nullptr ? target : w->screen());
        }
        w->move(p); // a window's position is its frame's
    }
    if (!(flags & SWP_NOSIZE)) {
        const QSize before = w->size();
        if (w->isWindow())
            SetFrameSize(impl, QSize(std::max(0, cx), std::max(0, cy)));
        else
            w->resize(std::max(0, cx), std::max(0, cy));
        // Qt keeps a hidden widget's resize event until it is shown; the window hears of its new
        // size now, as a shown one does, so that frames lay out their panes before showing
        if (w->size() != before && w->testAttribute(Qt::WA_PendingResizeEvent))
            impl->SendSize();
    }
    if (reshow)
        w->show();
    // a shown dialog or pop-up moved or sized partly off its monitor comes back onto it (a
    // hidden one when it shows)
    if (w->isWindow() && w->isVisible() && (flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        KeepOnMonitor(impl);
    if (!(flags & SWP_NOZORDER) && (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST)) {
        // a top-level window stays above the windows that are not topmost, or no longer does
        const bool topmost = insertAfter == HWND_TOPMOST;
        if (w->isWindow() && ((impl->exStyle & WS_EX_TOPMOST) != 0) != topmost) {
            impl->exStyle = topmost ? impl->exStyle | WS_EX_TOPMOST : impl->exStyle & ~WS_EX_TOPMOST;
            const bool shown = w->isVisible();
            w->setWindowFlag(Qt::WindowStaysOnTopHint, topmost); // Qt hides the window for it
            if (shown)
                w->show();
        }
        w->raise();
    } else if (!(flags & SWP_NOZORDER) && insertAfter == HWND_BOTTOM) {
        w->lower();
    } else if (!(flags & SWP_NOZORDER) && insertAfter == nullptr) {
        w->raise();
    } else if (!(flags & SWP_NOZORDER) && insertAfter != hwnd && IsWindow(insertAfter) && GetParent(insertAfter) == GetParent(hwnd)) {
        // right after `insertAfter` among the siblings (the order GetWindow walks and Tab follows)
        const HWND next = ::GetWindow(insertAfter, GW_HWNDNEXT);
        if (QWidget* before = next && next != hwnd ? WidgetOf(next) : nullptr)
            w->stackUnder(before);
        else if (!next)
            w->raise();
    }
    if (flags & SWP_SHOWWINDOW)
        w->show();
    if (flags & SWP_HIDEWINDOW)
        w->hide();
    if (flags & SWP_FRAMECHANGED)
        w->update();
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    if (rect) {
        const QRect area = QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top).translated(impl->ClientOrigin());
        impl->DropKeptPicture(area);
        impl->Widget()->update(area);
    } else {
        impl->DropKeptPicture();
        impl->Widget()->update();
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    if (impl->Widget()->isVisible() && !impl->Widget()->property("wqPainting").toBool() && !(impl->bridge && impl->bridge->painting))
        impl->Widget()->repaint();
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags)
{
    if (!InvalidateRect(hwnd, rect, flags & RDW_ERASE))
        return FALSE;
    if (flags & RDW_UPDATENOW)
        UpdateWindow(hwnd);
    return TRUE;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return 0;
    switch (index) {
    case GWL_STYLE: {
        DWORD s = impl->style;
        if (!impl->Widget()->isHidden())
            s |= WS_VISIBLE;
        if (impl->Widget()->testAttribute(Qt::WA_ForceDisabled))
            s |= WS_DISABLED;
        return static_cast<LONG_PTR>(s);
    }
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(impl->exStyle);
    case GWL_ID: return static_cast<LONG_PTR>(impl->id);
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

namespace {
/** Tells the window manager of a top-level window's changed flag (its decorations, whether it
 *  stays above), in place: the window keeps its native window, its place and whether it shows. */
void SetWindowManagerFlag(QWidget* w, Qt::WindowType flag, bool on)
{
    // Only a window manager of X11 draws decorations and stacks windows; elsewhere (the offscreen
    // platform of the tests) the window keeps the flags it was made with.
    if (w->windowFlags().testFlag(flag) == on || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const Qt::WindowFlags flags = on ? (w->windowFlags() | flag) : (w->windowFlags() & ~Qt::WindowFlags(flag));
    if (QWindow* window = w->windowHandle()) {
        w->overrideWindowFlags(flags);
        window->setFlags(flags);
    } else {
        w->setWindowFlags(flags); // made with them when it is first shown
    }
}
} // namespace

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return 0;
    const LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
    const auto v = static_cast<DWORD>(value);
    switch (index) {
    case GWL_STYLE: {
        impl->style = v & ~(WS_VISIBLE | WS_DISABLED);
        // A top-level window with its caption taken away loses the window manager's decorations
        // too (its title bar and buttons), and gets them back with it.
        if (impl->Widget()->isWindow())
            SetWindowManagerFlag(impl->Widget(), Qt::FramelessWindowHint, (v & WS_CAPTION) != WS_CAPTION);
        impl->Widget()->setVisible(v & WS_VISIBLE);
        impl->Widget()->setEnabled(!(v & WS_DISABLED));
        // the control follows its new style (a static that now notifies takes clicks)
        STYLESTRUCT change{static_cast<DWORD>(previous), v};
        if (change.styleOld != change.styleNew)
            SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(GWL_STYLE), reinterpret_cast<LPARAM>(&change));
        break;
    }
    case GWL_EXSTYLE:
        if ((v & WS_EX_LAYERED) && !(impl->exStyle & WS_EX_LAYERED) && impl->Widget()->isWindow())
            impl->Widget()->setAttribute(Qt::WA_TranslucentBackground);
        // Above every window that is not topmost, as the window manager is told.
        if (impl->Widget()->isWindow())
            SetWindowManagerFlag(impl->Widget(), Qt::WindowStaysOnTopHint, (v & WS_EX_TOPMOST) != 0);
        impl->exStyle = v;
        break;
    case GWL_ID: impl->id = v; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
    return previous;
}

// a control made of several widgets (the address box) has the focus when one of them has it
HWND GetFocus()
{
    if (t_losingFocus && IsWindow(t_losingFocus))
        return t_losingFocus;
    return HwndOfWidget(QApplication::focusWidget());
}

HWND GetActiveWindow()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? HwndOf(focus->window()) : HwndOf(QApplication::activeWindow());
}

namespace {
/** The top-level window that holds `hwnd` (itself for a top-level window). */
QWidget* TopLevelOf(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    return impl ? impl->Widget()->window() : nullptr;
}
} // namespace

BOOL SetForegroundWindow(HWND hwnd)
{
    QWidget* top = TopLevelOf(hwnd);
    if (!top)
        return FALSE;
    top->raise();
    top->activateWindow();
    // the window system may keep another program in front; the request is what can be done
    return TRUE;
}

HWND GetForegroundWindow() { return HwndOf(QApplication::activeWindow()); }

BOOL BringWindowToTop(HWND hwnd)
{
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return FALSE;
    QWidget* w = impl->Widget();
    w->raise();
    if (w->isWindow())
        w->activateWindow();
    return TRUE;
}

void SwitchToThisWindow(HWND hwnd, BOOL)
{
    QWidget* top = TopLevelOf(hwnd);
    if (!top)
        return;
    if (top->isMinimized())
        top->showNormal();
    SetForegroundWindow(hwnd);
}

BOOL AttachThreadInput(DWORD, DWORD, BOOL) { return TRUE; }

HWND WindowFromPoint(POINT point)
{
    // a static or group box is passed over for what lies beneath it, as clicks are; a part of a
    // control (a list's viewport) answers with the control's window
    return HwndOfWidget(MouseTargetAt(QApplication::widgetAt(point.x, point.y), QPoint(point.x, point.y)));
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // Handles first: a callback may destroy windows (or make new ones) while the walk goes on.
    std::vector<HWND> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (const HWND hwnd = HwndOf(w); hwnd && ImplOf(hwnd) && ImplOf(hwnd)->Widget() == w)
            windows.push_back(hwnd);
    // handles count up and are never reused: their order is the order the windows were made
    std::sort(windows.begin(), windows.end(),
              [](HWND a, HWND b) { return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b); });
    for (const HWND hwnd : windows)
        if (IsWindow(hwnd) && !proc(hwnd, lParam))
            return FALSE;
    return TRUE;
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* request) { return request && IsWindow(request->hwndTrack) ? TRUE : FALSE; }

namespace {
CWnd*& MainWindow()
{
    static CWnd* main = nullptr;
    return main;
}
} // namespace

CWnd* AfxGetMainWnd()
{
    // the application's main window first (a document template names it when it makes it)
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd && app->m_pMainWnd->GetSafeHwnd())
        return app->m_pMainWnd;
    return MainWindow() && MainWindow()->GetSafeHwnd() ? MainWindow() : nullptr;
}
void wq::mfc::SetMainWindow(CWnd* wnd) { MainWindow() = wnd; }

HWND GetDesktopWindow() { return CWnd::GetDesktopWindow()->GetSafeHwnd(); }

CWnd* CWnd::GetDesktopWindow()
{
    static CWnd* desktop = [] {
        auto* wnd = new CWnd; // NOLINT: lives as long as the program
        wnd->CreateEx(0, u"Static", u"", WS_POPUP, 0, 0, std::max(1, ::GetSystemMetrics(SM_CXSCREEN)),
            std::max(1, ::GetSystemMetrics(SM_CYSCREEN)), nullptr, nullptr);
        return wnd;
    }();
    return desktop;
}

HWND SetFocus(HWND hwnd)
{
    const HWND previous = GetFocus();
    t_losingFocus = nullptr; // handed on
    WndImpl* impl = Need(hwnd);
    if (!impl)
        return nullptr;
    QWidget* w = impl->Widget();
    // The owner of a running modal dialog is disabled while it runs, and a window of a disabled
    // owner takes no keys: the dialog keeps them (a timer of the owner that gives them to one of
    // its controls would otherwise take them from under the dialog the operator types into).
    if (UnderRunningModal(w))
        return nullptr;
    if (w->focusPolicy() == Qt::NoFocus)
        w->setFocusPolicy(Qt::ClickFocus);
    GiveFocus(w);
    return previous;
}

BOOL ScreenToClient(HWND hwnd, POINT* point)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !point)
        return FALSE;
    const QPoint p = impl->Widget()->mapFromGlobal(QPoint(point->x, point->y) -
                                                   wq::mfc::DesktopOrigin(impl->Widget()->window()->screen())) -
                     impl->ClientOrigin();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* point)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !point)
        return FALSE;
    const QPoint p = impl->Widget()->mapToGlobal(QPoint(point->x, point->y) + impl->ClientOrigin()) +
                     wq::mfc::DesktopOrigin(impl->Widget()->window()->screen());
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !(impl->exStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    impl->colourKey = key;
    impl->alpha = alpha;
    impl->layeredFlags = flags;
    QWidget* w = impl->Widget();
    if (w->isWindow())
        w->setWindowOpacity((flags & LWA_ALPHA) ? alpha / 255.0 : 1.0);
    w->update();
    if (flags & LWA_COLORKEY)
        ScheduleColourKey(impl);
    else
        ApplyColourKey(impl); // drops an earlier key's shape
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags)
{
    WndImpl* impl = Need(hwnd);
    if (!impl || !(impl->exStyle & WS_EX_LAYERED))
        return FALSE;
    if (key) *key = impl->colourKey;
    if (alpha) *alpha = impl->alpha;
    if (flags) *flags = impl->layeredFlags;
    return TRUE;
}

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    WndImpl* impl = ImplOf(hwnd);
    return impl ? impl->DefaultProc(message, wParam, lParam) : 0;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    // Qt tells where on its screen the pointer is, not which X screen that is. Qt is asked only
    // when the display cannot be: each answer is a round trip to the server.
    const std::optional<QPoint> onDesktop = wq::mfc::PointerOnDesktop();
    const QPoint p = onDesktop ? *onDesktop : QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    for (HWND h = GetParent(hwnd); h; h = GetParent(h)) {
        if (h == parent)
            return TRUE;
        WndImpl* i = ImplOf(h);
        if (!i || !(i->style & WS_CHILD))
            break;
    }
    return FALSE;
}

namespace {
/** Every monitor of the desktop together. */
QRect VirtualDesktop()
{
    QRect all;
    for (const wq::mfc::MonitorArea& area : wq::mfc::CurrentMonitors())
        all |= area.monitor;
    return all;
}
} // namespace

int GetSystemMetrics(int index)
{
    const QScreen* s = QGuiApplication::primaryScreen();
    switch (index) {
    case SM_CXSCREEN: return s ? s->geometry().width() : 1920;
    case SM_CYSCREEN: return s ? s->geometry().height() : 1080;
    case SM_CXMAXIMIZED: return s ? s->availableGeometry().width() : 1920;
    case SM_CYMAXIMIZED: return s ? s->availableGeometry().height() : 1080;
    case SM_XVIRTUALSCREEN: return s ? VirtualDesktop().left() : 0;
    case SM_YVIRTUALSCREEN: return s ? VirtualDesktop().top() : 0;
    case SM_CXVIRTUALSCREEN: return s ? VirtualDesktop().width() : 1920;
    case SM_CYVIRTUALSCREEN: return s ? VirtualDesktop().height() : 1080;
    case SM_CMONITORS: return std::max<int>(1, static_cast<int>(wq::mfc::CurrentMonitors().size()));
    case SM_CXVSCROLL: return 17;
    case SM_CYMENU: return 19;
    case SM_CXEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
    }
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT rect{0, 0, 0, 0};
    if (!ImplOf(hwnd) || !GetWindowRect(hwnd, &rect))
        return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    return MonitorFromRect(&rect, flags);
}

namespace {

/** A box over a hidden owner (a frame before its sign-in shows it) goes to the middle of the
 *  owner's monitor: left to the window system, it opens on the screen under the pointer, which
 *  may be another program's (a second workstation's message over the first one's frame). */
void PlaceOnHiddenOwnersMonitor(QMessageBox& box, HWND owner)
{
    RECT frame{};
    if (owner == nullptr || IsWindowVisible(owner) || !GetWindowRect(owner, &frame))
        return;
    const std::vector<wq::mfc::MonitorArea> monitors = wq::mfc::CurrentMonitors();
    if (monitors.empty())
        return;
    const QRect ownerRect(QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1));
    const wq::mfc::MonitorArea* on = &monitors.front();
    int most = -1;
    for (const wq::mfc::MonitorArea& m : monitors) {
        const QRect common = m.monitor.intersected(ownerRect);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > most) {
            most = area;
            on = &m;
        }
    }
    box.adjustSize();
    QRect place(QPoint(0, 0), box.sizeHint().expandedTo(box.size()));
    place.moveCenter(on->work.center());
    QScreen* target = wq::mfc::ScreenForDesktopRect(place);
    if (target != nullptr)
        box.setScreen(target);
    box.move(place.topLeft() - wq::mfc::DesktopOrigin(target != nullptr ? target : box.screen()));
}

} // namespace

int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type)
{
    if (!QApplication::instance() || !qobject_cast<QApplication*>(QApplication::instance()))
        return 0;
    QWidget* parent = WidgetOf(owner);
    QMessageBox box(parent);
    box.setText(text ? QString::fromUtf16(text) : QString());
    box.setWindowTitle(caption ? QString::fromUtf16(caption) : QStringLiteral("Error"));
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int id;
    };
    std::vector<Choice> choices;
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: choices = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: choices = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}}; break;
    case MB_YESNOCANCEL: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_YESNO: choices = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: choices = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons buttons;
    for (const Choice& c : choices)
        buttons |= c.button;
    box.setStandardButtons(buttons);
    const size_t defaultIndex = (type & MB_DEFBUTTON2) && choices.size() > 1 ? 1 : 0;
    box.setDefaultButton(choices[defaultIndex].button);
    box.setEscapeButton(choices.back().button);
    if (type & MB_TOPMOST)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    // The box has the keys while it shows (Return answers its default button, Escape its last),
    // and its owner has them back afterwards, as with a modal dialog; the window system gives
    // a new window none by itself.
    const HWND before = GetForegroundWindow();
    PlaceOnHiddenOwnersMonitor(box, owner);
    box.show();
    box.raise();
    box.activateWindow();
    // The window system may give the keys back to the window the box opened over after the box
    // showed, or not give them to the box at all (a drop-down list that closed as its entry was
    // taken, and opened the box on the way): while the box is the topmost modal window and
    // another window of the program has the keys, the box takes them back, or Return would press
    // that dialog's default button instead of answering. Another program's window keeps them.
    const auto takeKeys = [&box] {
        QWidget* active = QApplication::activeWindow();
        if (box.isVisible() && active != nullptr && active != &box && QApplication::activeModalWidget() == &box) {
            box.raise();
            box.activateWindow();
        }
    };
    const QMetaObject::Connection keepKeys = QObject::connect(
        qApp, &QApplication::focusChanged, &box, [&box, takeKeys](QWidget*, QWidget* now) {
            if (now != nullptr && now->window() != &box)
                QTimer::singleShot(0, &box, takeKeys);
        });
    QTimer lookAgain;
    lookAgain.setInterval(50);
    QObject::connect(&lookAgain, &QTimer::timeout, &box, takeKeys);
    lookAgain.start();
    box.exec();
    lookAgain.stop();
    QObject::disconnect(keepKeys);
    // Back to the owner when it shows (a hidden owner, a manager's message window, leaves them
    // to the window that had them before, or to the main window).
    const auto takes = [](HWND window) { return window && IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window); };
    CWnd* main = AfxGetMainWnd();
    HWND back = takes(owner) ? owner : takes(before) ? before : main != nullptr ? main->GetSafeHwnd() : nullptr;
    if (takes(back)) {
        QWidget* active = QApplication::activeWindow();
        if (!active || active == &box || !active->isVisible())
            SetForegroundWindow(back);
    }
    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (clicked && box.standardButton(clicked) == c.button)
            return c.id;
    // closed without a button: the cancel-like answer when there is one, else the only button
    for (const Choice& c : choices)
        if (c.id == IDCANCEL || c.id == IDNO)
            return c.id == IDNO && choices.size() == 2 ? IDNO : c.id;
    return choices.front().id;
}

// ---- window device contexts -------------------------------------------------------------------

namespace {
HDC WindowDc(HWND hwnd, bool whole)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->Widget())
        return nullptr;
    QWidget* w = impl->bridge ? impl->bridge->PaintSurface() : impl->Widget();
    const bool painting = impl->bridge && impl->bridge->painting;
    if (whole)
        return NewWindowDc(w, hwnd, QPoint(0, 0), w->size(), painting);
    return NewWindowDc(w, hwnd, impl->ClientOrigin(), impl->ClientSize(), painting);
}
} // namespace

HDC GetDC(HWND hwnd) { return WindowDc(hwnd, false); }
HDC GetWindowDC(HWND hwnd) { return WindowDc(hwnd, true); }

CPaintDC::CPaintDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, false);
    m_ps.hdc = m_hDC;
    WndImpl* impl = ImplOf(m_hWnd);
    if (!m_hDC || !impl)
        return;
    const QSize s = impl->ClientSize();
    m_ps.rcPaint = RECT{0, 0, s.width(), s.height()};
    if (impl->bridge && impl->bridge->painting && impl->bridge->current && impl->bridge->current->type() == QEvent::Paint) {
        const QRect r = static_cast<QPaintEvent*>(impl->bridge->current)->rect().translated(-impl->ClientOrigin()).intersected(QRect(QPoint(0, 0), s));
        m_ps.rcPaint = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    m_ps.fErase = static_cast<BOOL>(::SendMessageW(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_hDC), 0) == 0);
}

CPaintDC::~CPaintDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}

CClientDC::CClientDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, false);
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}

CWindowDC::CWindowDC(CWnd* wnd)
{
    m_hWnd = wnd ? wnd->m_hWnd : nullptr;
    m_hDC = WindowDc(m_hWnd, true);
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        FreeDc(std::exchange(m_hDC, nullptr));
}

