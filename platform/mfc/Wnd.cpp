/*
 * Runs MFC-style window objects on top of Qt widgets: a handle leads to a WndImpl, which ties the
 * widget to the object that receives its messages. CreateEx builds the widget, attaches the handle
 * and then sends WM_CREATE. An arriving message goes through WindowProc to OnWndMsg, which tries
 * commands, notifications and the message map before DefWindowProc gets it. Messages about a
 * control can first be reflected to the control's own object, and the parent's handlers follow if
 * it declines. The state functions after these mostly forward m_hWnd to the Win32 call and turn
 * returned handles back into objects with FromHandle.
 */
#include "platform/mfc/Wnd.h"

#include "platform/mfc/Menu.h"

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/WndImpl.h"
#include "platform/win/WinError.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

using namespace wq::mfc::detail;

// ---- CCmdTarget / CWnd ------------------------------------------------------------------------

// the defaults every window has: owner-drawn items go to their menus or controls
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // The window is ended only if this object is still the one attached to it and the caller runs
    // on the window's thread. An object that was replaced by SubclassWindow or released by
    // UnsubclassWindow has no handle left and skips all this.
    if (m_hWnd) {
        WndImpl* impl = ImplOf(m_hWnd);
        if (impl && impl->wnd == this && wq::win::IsWindowOnCurrentThread(m_hWnd)) {
            // the object goes first: the window ends without calling it any more
            impl->wnd = nullptr;
            ::DestroyWindow(m_hWnd);
        } else if (impl && impl->wnd == this) {
            // On another thread the window is left alive and only unlinked, so that it does not
            // keep a pointer to a dead object.
            impl->wnd = nullptr;
        }
        m_hWnd = nullptr;
    }
}

WndImpl* CWnd::Impl() const { return ImplOf(m_hWnd); }

// Gives an object for every handle that has a WndImpl, so callers get null only for a window
// unknown here. An attached object wins; otherwise one is made on first use and kept by the
// WndImpl, which owns it, so callers must not delete it.
CWnd* CWnd::FromHandle(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl)
        return nullptr;
    if (impl->wnd)
        return impl->wnd;
    if (!impl->ownObject) {
        // The object is stored in ownObject while impl->wnd stays null. That difference is how
        // FromHandlePermanent tells it from an object the program attached itself.
        impl->ownObject = wq::mfc::detail::MakeOwnObject(impl->kind);
        impl->ownObject->m_hWnd = hwnd;
    }
    return impl->ownObject.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    // After UnsubclassWindow, wnd can point to ownObject itself, so a non-null wnd is not proof of
    // an attached object and the two are compared.
    return impl && impl->wnd != impl->ownObject.get() ? impl->wnd : nullptr;
}

// Creates the widget and links it to this object. The order matters: PreCreateWindow may change
// the request, the handle is stored on both sides before any hook runs, and WM_CREATE comes before
// the window is shown. It returns FALSE if the object already has a window, if PreCreateWindow
// refuses, if a child has no known parent, or if the window ends during creation.
BOOL CWnd::CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect,
    CWnd* parent, UINT id, void* param)
{
    if (m_hWnd)
        return FALSE;
    // The structure lists height before width and y before x. A rectangle of left 10, top 20,
    // right 110, bottom 50 gives cy 30, cx 100, y 20, x 10.
    CREATESTRUCTW cs{param, nullptr, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), parent ? parent->m_hWnd : nullptr,
        rect.bottom - rect.top, rect.right - rect.left, static_cast<int>(rect.top), static_cast<int>(rect.left),
        static_cast<LONG>(style), windowName, className, exStyle};
    if (!PreCreateWindow(cs))
        return FALSE;
    // PreCreateWindow may have edited the structure, so both styles are read back from it, and the
    // class, parent and position are taken from it below.
    style = static_cast<DWORD>(cs.style);
    exStyle = cs.dwExStyle;
    WndImpl* parentImpl = ImplOf(cs.hwndParent);
    // A child needs a parent with a WndImpl, as its position is worked out from that parent's
    // client origin. A top-level window may go without one.
    if ((style & WS_CHILD) && !parentImpl) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    EnsureInputStep();
    auto owned = std::make_unique<WndImpl>();
    // The plain pointer is taken now because ownership moves into MakeWidget below, which leaves
    // owned empty while impl is still needed.
    WndImpl* impl = owned.get();
    impl->kind = KindOf(cs.lpszClass, style);
    // Visible and disabled are kept out of the stored style; both are applied to the widget later,
    // once the window has been set up.
    impl->style = style & ~(WS_VISIBLE | WS_DISABLED);
    impl->exStyle = exStyle;
    impl->id = (style & WS_CHILD) ? id : 0;
    impl->parent = cs.hwndParent;
    impl->text = windowName;
    impl->wnd = this;

    QWidget* parentWidget = parentImpl ? parentImpl->Widget() : nullptr;
    Qt::WindowFlags flags = Qt::Widget;
    if (!(style & WS_CHILD)) {
        // A tool window style wins over the rest. Otherwise a top-level window with a parent
        // becomes a Qt dialog, and one without becomes a plain window.
        flags = (exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : (parentWidget ? Qt::Dialog : Qt::Window);
        // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the test needs both. A window with
        // WS_BORDER alone has no caption and becomes frameless.
        if ((style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        if (exStyle & WS_EX_TOPMOST)
            flags |= Qt::WindowStaysOnTopHint;
    }
    Bridge* bridge = MakeWidget(impl->kind, ControlArgs{std::move(owned), style, parentWidget, flags});
    QWidget* w = bridge->Widget();
    if (exStyle & WS_EX_LAYERED)
        w->setAttribute(Qt::WA_TranslucentBackground);
    if (style & WS_CHILD) {
        // Child positions count from the parent's client area, while Qt counts from the parent
        // widget's corner. With a client origin of (0, 22), a child at (10, 5) is placed at (10,
        // 27).
        const QPoint origin = parentImpl->ClientOrigin();
        int height = cs.cy;
        if (impl->kind == WndKind::ComboBox) // the list's height is not the control's
            height = std::min(height, w->sizeHint().height());
        w->setGeometry(QRect(origin + QPoint(cs.x, cs.y), QSize(cs.cx, height)));
    } else {
        // the rectangle is the frame's: the client area is inside it
        w->move(cs.x, cs.y);
        // Negative sizes are raised to zero before the frame size is set.
        SetFrameSize(impl, QSize(std::max(0, cs.cx), std::max(0, cs.cy)));
        if (windowName)
            w->setWindowTitle(QString::fromUtf16(windowName));
    }
    // For edit controls and list boxes the border takes room inside the widget, so the contents
    // are moved in by its width on all four sides.
    if (impl->Border() && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit || impl->kind == WndKind::ListBox)) {
        const int b = impl->Border();
        w->setContentsMargins(b, b, b, b);
    }
    // From here the object, the WndImpl and the widget all know the handle. SendMessage and the
    // hooks below work through m_hWnd, so this has to come before them.
    m_hWnd = wq::win::AttachWindow(impl);
    impl->hwnd = m_hWnd;
    wq::mfc::detail::PublishHwnd(w, m_hWnd);
    impl->font = wq::mfc::detail::DefaultGuiFont();
    impl->ApplyFont();
    // a class sees its window before the window's first message, as when it subclasses one
    PreSubclassWindow();
    {
        // The initial text goes straight to the control's bridge and not through SendMessage, so
        // the class's own WindowProc does not see a WM_SETTEXT before WM_CREATE. The reply in r is
        // not needed.
        LRESULT r = 0;
        if (windowName && *windowName)
            bridge->ControlMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(windowName), r);
    }
    if (style & WS_DISABLED)
        w->setEnabled(false);
    // a sizeable top-level window is asked for its track sizes before it is made, as its size
    // is bounded by them from the start
    wq::mfc::detail::ApplyTrackSizes(impl);
    // The hooks and the track size request above can run the class's code, which may have ended
    // the window; WM_CREATE is sent only if it still exists.
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return FALSE;
    // An OnCreate that returns -1 refuses the window, which is then destroyed. The structure lives
    // on this stack frame, so a handler may use its address only during the call.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(m_hWnd);
        return FALSE;
    }
    // a window made without WS_VISIBLE stays hidden when its parent is shown
    if (m_hWnd)
        w->setVisible((style & WS_VISIBLE) != 0);
    // Handlers run by WM_CREATE or by showing may have ended the window, so the result is whether
    // the object still holds a handle.
    return m_hWnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const WCHAR* className, const WCHAR* windowName, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU idOrMenu, void* param)
{
    // Width and height are turned into right and bottom edges, which the other overload turns
    // back: x 10 and width 100 become right 110, then cx 100. The last handle argument carries the
    // control's id, cut to UINT.
    return CreateEx(exStyle, className, windowName, style, RECT{x, y, x + width, y + height}, FromHandle(parent),
        static_cast<UINT>(reinterpret_cast<uintptr_t>(idOrMenu)), param);
}

BOOL CWnd::Create(const WCHAR* className, const WCHAR* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    // WS_CHILD is added whatever the caller passes, so this needs a parent window unless
    // PreCreateWindow takes the style off again.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// Attaches this object to an existing window, taking over its messages. The object must not have a
// window yet.
BOOL CWnd::SubclassWindow(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    if (m_hWnd || !impl)
        return FALSE;
    // An attached object that is replaced loses its handle, so its destructor will not touch the
    // window. The WndImpl's own object keeps its handle, since it may serve the window again.
    if (impl->wnd && impl->wnd != impl->ownObject.get())
        impl->wnd->m_hWnd = nullptr;
    impl->wnd = this;
    m_hWnd = hwnd;
    // Called after both links are set, so an override can already use the window through this
    // object.
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return parent ? SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id))) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    WndImpl* impl = Impl();
    if (!impl || impl->wnd != this)
        return nullptr;
    // The window lives on and falls back to its own object, or to none if FromHandle never made
    // one. The caller gets the handle back, and this object may then be attached to another
    // window.
    impl->wnd = impl->ownObject.get();
    return std::exchange(m_hWnd, nullptr);
}

namespace {
/** The control that scrolled (a slider or spin button), handed to OnHScroll/OnVScroll in the
 *  place of a scroll bar as handlers expect: they compare it with their controls or cast it back
 *  with reinterpret_cast. Not a downcast, so no object is taken for what it is not. */
CScrollBar* ScrollSender(LPARAM lParam)
{
    return reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))); // NOLINT
}
} // namespace

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::SendMessageW(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const { return ::PostMessageW(m_hWnd, message, wParam, lParam); }

// Entry point for a window's messages. FALSE from OnWndMsg means that nothing took the message, so
// the default handling supplies the result; an override can see every message here before the map
// does.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    WndImpl* impl = Impl();
    // A handler may have ended the window, in which case there is no WndImpl left and the answer
    // is 0.
    return impl ? impl->DefaultProc(message, wParam, lParam) : 0;
}

LRESULT CWnd::Default()
{
    // Repeats the message being handled with the parameters it arrived with, so changes a handler
    // made to its own arguments have no effect here. Outside a message there is nothing to repeat
    // and the result is 0.
    const CurrentMessage* c = Current();
    return c ? DefWindowProc(c->message, c->wParam, c->lParam) : 0;
}

// Returns TRUE when something took the message and then writes the reply. WM_COMMAND and WM_NOTIFY
// have their own routes, as they are matched by id and code as well as by message; the rest are
// looked up by message number alone.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using wq::mfc::EntryKind;
    LRESULT r = 0;
    switch (message) {
    case WM_COMMAND:
        if (!OnCommand(wParam, lParam))
            return FALSE;
        // A handled command answers 1, whatever the handler itself computed.
        r = 1;
        break;
    case WM_NOTIFY:
        if (!OnNotify(wParam, lParam, &r))
            return FALSE;
        break;
    default: {
        const wq::mfc::MessageEntry* entry = FindEntry(EntryKind::Message, message, 0, 0);
        if (!entry)
            return FALSE;
        bool handled = true;
        r = entry->call(this, wParam, lParam, handled);
        break;
    }
    }
    if (result)
        *result = r;
    return TRUE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep, BOOL permanentOnly)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child;) {
        // The next sibling is read before sending, because the child's handler may destroy the
        // child and end the chain.
        const HWND next = ::GetWindow(child, GW_HWNDNEXT);
        // permanentOnly skips only the send. The children of a window without an attached object
        // are still visited below, as they may have attached objects themselves.
        if (!permanentOnly || FromHandlePermanent(child))
            ::SendMessageW(child, message, wParam, lParam);
        // The child may have gone while handling the message, so it is checked again before going
        // deeper.
        if (deep && ::IsWindow(child))
            if (CWnd* w = FromHandle(child))
                w->SendMessageToDescendants(message, wParam, lParam, TRUE, permanentOnly);
        child = next;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    if (!msg)
        return FALSE;
    // Goes from the message's window up through its parents, and the first object that returns
    // TRUE consumes the message. The stop window gets its turn too, as it is compared after the
    // call; if it is not on the path, the walk goes to the top.
    for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
        if (CWnd* w = FromHandlePermanent(h); w && w->PreTranslateMessage(msg))
            return TRUE;
        if (h == stop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateInput(MSG* msg)
{
    // Only keyboard and mouse messages can move the focus or press a button in a dialog, so others
    // skip the dialog handling.
    const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    const bool mouse = msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST;
    return (key || mouse) ? IsDialogMessage(msg) : FALSE;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

// Offers a message sent to the parent to the control it concerns. TRUE means that the control took
// it and the parent should stop.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    HWND child = nullptr;
    // Where the control is found depends on the message: lParam is its handle for commands,
    // colours and scrolling, but points to a structure holding the handle for notifications and
    // drawing.
    if (message == WM_COMMAND || message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT || message == WM_HSCROLL || message == WM_VSCROLL)
        child = reinterpret_cast<HWND>(lParam);
    else if (message == WM_NOTIFY)
        child = lParam ? reinterpret_cast<NMHDR*>(lParam)->hwndFrom : nullptr;
    else if (message == WM_DRAWITEM)
        child = lParam ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    else if (message == WM_MEASUREITEM)
        child = ::GetDlgItem(m_hWnd, static_cast<int>(wParam));
    // Without a control, as for a menu command or a window's own scroll bar, there is nothing to
    // reflect. A window is not its own child either.
    if (!child || child == m_hWnd)
        return FALSE;
    // Only an attached object can answer; no object is made just to be asked.
    CWnd* object = FromHandlePermanent(child);
    return object && object->OnChildNotify(message, wParam, lParam, result);
}

// The control's side of reflection. Map entries decide through handled whether the parent still
// sees the message; drawing and measuring always count as taken. Colour and scroll messages end in
// FALSE here, so a class that wants them overrides this.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    using wq::mfc::EntryKind;
    const wq::mfc::MessageEntry* entry = nullptr;
    if (message == WM_COMMAND && (entry = FindEntry(EntryKind::ReflectControl, message, HIWORD(wParam), 0))) {
        bool handled = true;
        entry->call(this, wParam, lParam, handled);
        return handled;
    }
    if (message == WM_NOTIFY && lParam
        && (entry = FindEntry(EntryKind::ReflectNotify, message, reinterpret_cast<NMHDR*>(lParam)->code, 0))) {
        bool handled = true;
        const LRESULT r = entry->call(this, wParam, lParam, handled);
        // The reply is written even if the entry clears handled. OnNotify then goes on to the
        // parent's entry, whose reply replaces this one.
        if (result) *result = r;
        return handled;
    }
    if (message == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return TRUE;
    }
    if (message == WM_MEASUREITEM) {
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return TRUE;
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The control gets the first chance, and its reply is dropped because OnWndMsg answers 1 for
    // any handled command.
    LRESULT r = 0;
    if (lParam && ReflectChildNotify(WM_COMMAND, wParam, lParam, &r))
        return TRUE;
    // menus and accelerators (no control) and controls' notifications go along the command route
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<void*>(lParam), nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (ReflectChildNotify(WM_NOTIFY, wParam, lParam, result))
        return TRUE;
    // The entry must match both the notification code and the control's id, after the control
    // itself has declined.
    if (const wq::mfc::MessageEntry* entry = FindEntry(wq::mfc::EntryKind::Notify, WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom))) {
        bool handled = true;
        const LRESULT r = entry->call(this, wParam, lParam, handled);
        if (result) *result = r;
        return TRUE;
    }
    return FALSE;
}

// These handlers are what a class reaches when it calls its base. Each passes on the current
// message through Default, not the arguments it was given, and casts the reply where the handler
// returns one, so a -1 from creation survives.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT dis)
{
    // a menu item goes to its menu's object (the request names the menu)
    if (dis && dis->CtlType == ODT_MENU) {
        if (CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(dis->hwndItem)))
            menu->DrawItem(dis);
        // A menu item stops here even if no menu object is found, as hwndItem is then a menu
        // handle and must not be looked up as a control.
        return;
    }
    // The handler's arguments do not include the raw wParam, so it is taken from the current
    // message for the reflection. If the control declines, Default handles the item.
    const CurrentMessage* c = Current();
    LRESULT r = 0;
    if (!(c && ReflectChildNotify(WM_DRAWITEM, c->wParam, reinterpret_cast<LPARAM>(dis), &r)))
        Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT mis)
{
    // a menu item goes to the object of the menu being measured
    if (mis && mis->CtlType == ODT_MENU) {
        // MEASUREITEMSTRUCT does not name its menu, so the menu comes from MeasuringMenu, unlike
        // in drawing, where the structure carries it.
        if (CMenu* menu = CMenu::FromHandle(wq::mfc::MeasuringMenu()))
            menu->MeasureItem(mis);
        return;
    }
    // Here wParam matters for more than passing on: it is the id by which ReflectChildNotify finds
    // the control.
    const CurrentMessage* c = Current();
    LRESULT r = 0;
    if (!(c && ReflectChildNotify(WM_MEASUREITEM, c->wParam, reinterpret_cast<LPARAM>(mis), &r)))
        Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnInitMenu(CMenu*) { Default(); }
void CWnd::OnMenuSelect(UINT, UINT, HMENU) { Default(); }
void CWnd::OnEnterMenuLoop(BOOL) { Default(); }
void CWnd::OnExitMenuLoop(BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysColorChange() { Default(); }

// ---- what the map entries' crackers hand to handlers
namespace wq::mfc::crack {
// Two overloads, since some messages carry the window in wParam and others in lParam. FromHandle
// may make the object, so handlers should not keep the pointer beyond the window's life.
CWnd* Window(WPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
CWnd* Window(LPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
CDC* Dc(WPARAM handle) { return CDC::FromHandle(reinterpret_cast<HDC>(handle)); }
CMenu* Menu(WPARAM handle) { return CMenu::FromHandle(reinterpret_cast<HMENU>(handle)); }
CScrollBar* ScrollBar(LPARAM handle) { return ScrollSender(handle); }
// The words are read as signed, as coordinates can be negative on a monitor left of or above the
// primary one: 0x0014FFF6 gives x -10, y 20.
POINT Point(LPARAM l) { return POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}; }
} // namespace wq::mfc::crack

// ---- window state -----------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
void CWnd::SetWindowText(const WCHAR* text) { ::SetWindowTextW(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const
{
    const int n = GetWindowTextLength();
    // One more character than the length leaves room for the terminating zero.
    WCHAR* buffer = text.GetBufferSetLength(n + 1);
    ::GetWindowTextW(m_hWnd, buffer, n + 1);
    // Sets the string's length from the terminator, which drops the extra character and any part
    // of the buffer that was not filled.
    text.ReleaseBuffer();
}
int CWnd::GetWindowText(WCHAR* buffer, int maxCount) const { return ::GetWindowTextW(m_hWnd, buffer, maxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}
CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT)
{
    const DWORD before = GetStyle();
    // Bits are removed first and added after, so a bit in both stays set: 0x5 with remove 0x1 and
    // add 0x2 becomes 0x6.
    const DWORD after = (before & ~remove) | add;
    // FALSE means that nothing had to change, not that the call failed.
    if (before == after)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>(after));
    return TRUE;
}
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT)
{
    const DWORD before = GetExStyle();
    const DWORD after = (before & ~remove) | add;
    if (before == after)
        return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(after));
    return TRUE;
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWL_ID, id)); }
// Returns the window that had the focus before, not this one.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
CMenu* CWnd::GetSystemMenu(BOOL revert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert)); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }

void CWnd::GetWindowRect(RECT* rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(const RECT* rect, BOOL repaint)
{
    if (rect)
        ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}
BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // A null insertAfter is HWND_TOP, so the window moves to the top of the order unless flags
    // contains SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}
void CWnd::ScreenToClient(POINT* point) const { ::ScreenToClient(m_hWnd, point); }
// Left and top lie next to each other in RECT, as do right and bottom, so each pair is converted
// in place as a point.
void CWnd::ScreenToClient(RECT* rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}
void CWnd::ClientToScreen(POINT* point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ClientToScreen(RECT* rect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}
void CWnd::CenterWindow(CWnd* alternateOwner)
{
    QWidget* w = WidgetOf(m_hWnd);
    if (!w)
        return;
    QRect area;
    // Centres over the given window, else over the parent or owner; without a widget for either,
    // the primary screen's free area is used.
    HWND over = alternateOwner ? alternateOwner->m_hWnd : (Impl() ? Impl()->parent : nullptr);
    if (QWidget* o = WidgetOf(over))
        area = QRect(o->mapToGlobal(QPoint(0, 0)), o->size());
    else if (QScreen* s = QGuiApplication::primaryScreen())
        area = s->availableGeometry();
    // All in global coordinates. For an 800 by 600 area at (100, 100) QRect::center() is (499,
    // 399), so a 200 by 100 window goes to (399, 349).
    const QPoint topLeft = area.center() - QPoint(w->width() / 2, w->height() / 2);
    if (w->isWindow()) {
        w->move(topLeft);
        if (w->isVisible())
            wq::mfc::detail::KeepOnMonitor(Impl()); // a hidden window comes onto it as it shows
    } else
        w->move(w->parentWidget()->mapFromGlobal(topLeft));
}

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(const RECT* rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
BOOL CWnd::RedrawWindow(const RECT* rect, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region ? region->m_hObject : nullptr, flags);
}
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
BOOL CWnd::SetLayeredWindowAttributes(COLORREF key, BYTE alpha, DWORD flags) { return ::SetLayeredWindowAttributes(m_hWnd, key, alpha, flags); }
// The window takes over the region: it is stored here and deleted when the next one is set, so the
// caller must not delete it. A null region removes the mask and gives back the full rectangle.
int CWnd::SetWindowRgn(HRGN region, BOOL redraw)
{
    WndImpl* impl = Impl();
    QWidget* w = WidgetOf(m_hWnd);
    if (!impl || !w)
        return 0;
    if (impl->region)
        DeleteObject(impl->region);
    impl->region = region;
    GdiObj* r = Obj(region, GdiObj::Kind::Region);
    if (r)
        w->setMask(r->region);
    else
        w->clearMask();
    if (redraw)
        w->update();
    return 1;
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent)
{
    WndImpl* impl = Impl();
    QWidget* w = WidgetOf(m_hWnd);
    WndImpl* p = parent ? parent->Impl() : nullptr;
    if (!impl || !w)
        return nullptr;
    // Read before impl->parent is overwritten below, as it is the return value.
    CWnd* previous = FromHandle(impl->parent);
    const QRect geometry = w->geometry();
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false under
    // a hidden parent, and the widget would then stay hidden for good.
    const bool visible = !w->isHidden();
    // Qt hides a widget and moves it to (0, 0) when its parent changes, so the geometry and
    // visibility saved above are put back. Passing the flags keeps the widget's window type.
    w->setParent(p ? p->Widget() : nullptr, w->windowFlags());
    w->setGeometry(geometry);
    w->setVisible(visible);
    impl->parent = p ? p->hwnd : nullptr;
    return previous;
}
CWnd* CWnd::GetOwner() const
{
    // Reads the parent stored in the WndImpl, which CreateEx also sets for top-level windows, so
    // this works for owned windows as well as children.
    WndImpl* impl = Impl();
    return impl ? FromHandle(impl->parent) : nullptr;
}
CWnd* CWnd::GetTopLevelParent() const
{
    HWND h = m_hWnd;
    for (HWND p = ::GetParent(h); p; p = ::GetParent(h))
        h = p;
    return FromHandle(h);
}
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
CWnd* CWnd::GetWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
CWnd* CWnd::GetNextWindow(UINT command) const { return FromHandle(::GetWindow(m_hWnd, command)); }
BOOL CWnd::IsChild(const CWnd* wnd) const { return wnd && ::IsChild(m_hWnd, wnd->m_hWnd); }

void CWnd::SetDlgItemText(int id, const WCHAR* text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }
int CWnd::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control gives an empty text and length 0, not the caller's old
    // text.
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}
void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    CString s;
    // The same bits read two ways: 0xFFFFFFFF is written as -1 when signed and as 4294967295 when
    // not.
    if (isSigned)
        s.Format(u"%d", static_cast<int>(value));
    else
        s.Format(u"%u", value);
    SetDlgItemText(id, s);
}
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    CString s;
    GetDlgItemText(id, s);
    s.Trim();
    // Set to FALSE first, so each early return below reports failure. The returned 0 alone cannot
    // tell an error from a typed 0.
    if (translated)
        *translated = FALSE;
    if (s.IsEmpty())
        return 0;
    const QString q = QString::fromUtf16(s.GetString(), s.GetLength());
    bool ok = false;
    const qlonglong v = q.toLongLong(&ok);
    // Parsing in 64 bits lets values outside 32 bits be seen and refused: 5000000000 fails, and -1
    // is accepted only when signed, returned as 0xFFFFFFFF.
    if (!ok || (!isSigned && v < 0) || v > 0xFFFFFFFFll || v < INT32_MIN)
        return 0;
    if (translated)
        *translated = TRUE;
    return static_cast<UINT>(v);
}
void CWnd::CheckDlgButton(int id, UINT check) { ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, check, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const { return static_cast<UINT>(::SendMessageW(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0)); }
int CWnd::GetCheckedRadioButton(int first, int last) const
{
    // Both ends are included and the lowest checked id wins; 0 means that none is checked.
    for (int id = first; id <= last; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

void CWnd::CheckRadioButton(int first, int last, int check)
{
    // Every button in the range is set, so the others are cleared as one is checked. A check
    // outside the range clears them all.
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? BST_CHECKED : BST_UNCHECKED);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
int CWnd::MessageBox(const WCHAR* text, const WCHAR* caption, UINT type) { return ::MessageBoxW(m_hWnd, text, caption, type); }
