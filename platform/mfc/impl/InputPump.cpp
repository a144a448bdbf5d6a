// The one input step of the layer. Every key and mouse event of a window of the layer passes
// here before any widget sees it: it becomes a message, the message goes through the
// pre-translation (PreTranslateMessage of the window and its parents: a dialog runs the dialog
// manager there, a frame its accelerators), then to the window procedure (WM_KEYDOWN, then
// WM_CHAR for a character; or the mouse message), and only what reaches DefWindowProc goes on to
// the widget. Qt would hand an event the widget ignores on to the parent widgets; windows do not,
// so the parents' widgets stop it (TranslateEvent).

#include "platform/mfc/impl/InputPump.h"

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/Keys.h"
#include "platform/win/StallDetector.h"
#include "platform/win/WinKernel.h"
#include "platform/win/WinMessages.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

#include <optional>
#include <utility>

namespace wq::mfc::detail {

namespace {

/** The message being pre-translated, and whether the pre-translation asked to dispatch it. */
struct Pending {
    const MSG* msg = nullptr;
    bool dispatch = false;
};
thread_local Pending* t_pending = nullptr;

/** The event being handed on to the widgets after its messages, and the widget it goes to. Qt
 *  gives an event a widget ignores to the parent widgets as well (mouse events as copies); those
 *  deliveries pass the input step untouched and the parents' widgets stop them. */
struct Releasing {
    const QEvent* event;
    const QObject* target;
    QEvent::Type type;
    QPointF global;
};
thread_local Releasing* t_releasing = nullptr;

/** The key event whose widget handling already ran (HandledInDefault). */
thread_local const QEvent* t_handledInDefault = nullptr;

QPointF GlobalOf(const QEvent* e)
{
    if (const auto* m = dynamic_cast<const QSinglePointEvent*>(e))
        return m->globalPosition();
    return {};
}

/** Part of the delivery of the event being handed on: itself, or Qt's copy of a mouse event
 *  for a parent of its widget. */
bool PartOfRelease(const QObject* receiver, const QEvent* e)
{
    if (!t_releasing)
        return false;
    if (e == t_releasing->event)
        return true;
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    const auto* target = qobject_cast<const QWidget*>(t_releasing->target);
    return widget && target && e->type() == t_releasing->type && GlobalOf(e) == t_releasing->global
        && dynamic_cast<const QMouseEvent*>(e) && widget->isAncestorOf(target);
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM w = 0;
    if (buttons & Qt::LeftButton) w |= MK_LBUTTON;
    if (buttons & Qt::RightButton) w |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) w |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) w |= MK_SHIFT;
    if (mods & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

LPARAM PointParam(QPoint p)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(p.x())), static_cast<WORD>(static_cast<int16_t>(p.y())));
}

/** Where the pointer was at the last mouse or wheel event of this thread (Qt's coordinates). */
thread_local std::optional<QPoint> t_lastPointer;

/** A message of a mouse or wheel event at `pointer`, the event's own position. */
MSG MakeMsg(HWND hwnd, UINT message, WPARAM w, LPARAM l, QPoint pointer)
{
    t_lastPointer = pointer;
    return MSG{hwnd, message, w, l, GetTickCount(), POINT{pointer.x(), pointer.y()}};
}

/** A message of a key event: it carries where the pointer was last seen. Asking the display
 *  server where it is now would be a round trip at every key (and at every mouse event, before
 *  they carried their own position), which a busy server makes the interface thread wait for. */
MSG MakeMsg(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    if (!t_lastPointer)
        t_lastPointer = QCursor::pos(); // once, before any mouse event
    return MSG{hwnd, message, w, l, GetTickCount(), POINT{t_lastPointer->x(), t_lastPointer->y()}};
}

/** Runs the pre-translation; true when it took the message (and did not ask to dispatch it). */
bool PreTranslate(const MSG& msg)
{
    // A stall in the pre-translation (a key handled by a window's PreTranslateMessage) is told
    // as the message and the window it is meant for.
    std::optional<wq::win::DispatchScope> stallScope;
    if (wq::win::IsStallWatchedThread())
        if (const wq::win::MessageTarget* target = wq::win::FindWindowTarget(msg.hwnd))
            stallScope.emplace(msg.message, target->TargetType());
    MSG copy = msg;
    Pending pending{&msg};
    Pending* const saved = std::exchange(t_pending, &pending);
    const bool taken = ThreadPreTranslate(&copy) != FALSE;
    t_pending = saved;
    return taken && !pending.dispatch;
}

/** Sends an input message with its event as the one being translated; true when it reached the
 *  default processing and the window still exists. */
bool SendInput(HWND hwnd, QEvent* e, UINT message, WPARAM w, LPARAM l)
{
    WndImpl* impl = ImplOf(hwnd);
    if (!impl || !impl->bridge)
        return false;
    Bridge* b = impl->bridge;
    QEvent* const savedEvent = b->current;
    const UINT savedMessage = b->currentMessage;
    const bool savedDefaulted = b->defaulted;
    b->current = e;
    b->currentMessage = message;
    b->defaulted = false;
    SendMessageW(hwnd, message, w, l);
    impl = ImplOf(hwnd);
    if (!impl || !impl->bridge)
        return false;
    const bool defaulted = impl->bridge->defaulted;
    impl->bridge->current = savedEvent;
    impl->bridge->currentMessage = savedMessage;
    impl->bridge->defaulted = savedDefaulted;
    return defaulted;
}

/** The event goes on to the widgets now (the widget's own handling); true tells Qt that the
 *  event was delivered here. */
bool Release(QEvent* e, QObject* target)
{
    Releasing releasing{e, target, e->type(), GlobalOf(e)};
    Releasing* const saved = std::exchange(t_releasing, &releasing);
    QCoreApplication::sendEvent(target, e);
    t_releasing = saved;
    e->accept();
    return true;
}

/** Alt was pressed and nothing else since. */
thread_local bool t_altAlone = false;

/** The operator's last press was a key's, not a mouse button's. */
thread_local bool t_lastPressKey = false;

/** The operator's event being handled (OperatorInput). */
thread_local const QEvent* t_operatorInput = nullptr;
struct OperatorInputScope {
    explicit OperatorInputScope(const QEvent* e) : saved(std::exchange(t_operatorInput, e)) {}
    ~OperatorInputScope() { t_operatorInput = saved; }
    const QEvent* saved;
};

bool Key(QObject* target, HWND hwnd, QKeyEvent* e)
{
    const OperatorInputScope operatorInput(e);
    t_handledInDefault = nullptr;
    const UINT vk = VirtualKey(*e);
    const bool down = e->type() == QEvent::KeyPress;
    NoteModifiers(e->modifiers());
    NoteKey(vk, down);
    if (down && !e->isAutoRepeat())
        t_altAlone = vk == VK_MENU;
    if (down)
        t_lastPressKey = true;
    if (vk == 0)
        return Release(e, target); // a key the original has no number for: the widget's own
    const bool alt = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
    const bool system = alt || vk == VK_F10 || (vk == VK_MENU && !(e->modifiers() & Qt::ControlModifier));
    LPARAM flags = 1;
    if (IsExtendedKey(*e))
        flags |= LPARAM(1) << 24;
    if (alt)
        flags |= LPARAM(1) << 29;
    if (e->isAutoRepeat() || !down)
        flags |= LPARAM(1) << 30;
    if (!down)
        flags |= LPARAM(1) << 31;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    if (PreTranslate(MakeMsg(hwnd, message, vk, flags)))
        return true;
    if (!SendInput(hwnd, e, message, vk, flags))
        return true;
    if (down) {
        const WCHAR ch = KeyCharacter(*e, vk);
        if (ch) {
            const UINT charMessage = system ? WM_SYSCHAR : WM_CHAR;
            if (PreTranslate(MakeMsg(hwnd, charMessage, ch, flags)))
                return true;
            if (!SendInput(hwnd, e, charMessage, ch, flags))
                return true;
        }
    }
    return Release(e, target);
}

bool Mouse(QObject* target, HWND hwnd, QMouseEvent* e)
{
    const OperatorInputScope operatorInput(e);
    if (e->type() != QEvent::MouseMove) {
        t_altAlone = false;
        t_lastPressKey = false;
    }
    SyncCapture(); // a grab Qt let go of (a pop-up of its own) is a capture lost
    if (!IsWindow(hwnd))
        return true;
    WndImpl* impl = ImplOf(hwnd);
    auto* from = qobject_cast<QWidget*>(target);
    QWidget* layer = impl ? impl->Widget() : nullptr;
    if (!from || !layer)
        return false;
    const QPoint p = layer->mapFromGlobal(from->mapToGlobal(e->position().toPoint())) - impl->ClientOrigin();
    const WPARAM keys = MouseKeys(e->buttons(), e->modifiers());
    const bool left = e->button() == Qt::LeftButton;
    const bool right = e->button() == Qt::RightButton;
    UINT message = WM_MOUSEMOVE;
    switch (e->type()) {
    case QEvent::MouseButtonPress: message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN; break;
    case QEvent::MouseButtonRelease: message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_MBUTTONUP; break;
    case QEvent::MouseButtonDblClick: message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : WM_MBUTTONDOWN; break;
    default: break;
    }
    if (!QWidget::mouseGrabber()) {
        // the window under the pointer chooses its cursor before each mouse message
        SendMessageW(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
        if (!IsWindow(hwnd))
            return true;
    }
    if (PreTranslate(MakeMsg(hwnd, message, keys, PointParam(p), e->globalPosition().toPoint())))
        return true;
    const bool defaulted = SendInput(hwnd, e, message, keys, PointParam(p));
    // a control whose parent handled its right click (NM_RCLICK) asks for no context menu
    WndImpl* after = message == WM_RBUTTONUP ? ImplOf(hwnd) : nullptr;
    const bool noMenu = after && after->bridge && std::exchange(after->bridge->noContextMenu, false);
    if (message == WM_RBUTTONUP && !noMenu && IsWindow(hwnd)) {
        const QPoint g = e->globalPosition().toPoint();
        SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
    }
    return defaulted ? Release(e, target) : true;
}

/** Hands the wheel to a control's own widget (not on to Qt's parents of it); true when the
 *  widget used it. */
bool ReleaseWheel(QWheelEvent* e, QObject* target)
{
    Releasing releasing{e, target, e->type(), GlobalOf(e)};
    Releasing* const saved = std::exchange(t_releasing, &releasing);
    e->setAccepted(true); // a widget that does not use it ignores it
    const bool delivered = QCoreApplication::sendEvent(target, e); // handed on, so not passed up by Qt
    t_releasing = saved;
    return delivered && e->isAccepted();
}

/** A scrolling control keeps every wheel, also one it cannot scroll any further with. */
bool ScrollingControl(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    return impl && qobject_cast<QAbstractScrollArea*>(impl->Widget());
}

/** A wheel that an editable combo box's edit did not use is the combo box's own next (it moves
 *  its selection with it); true when the combo box used it. */
bool WheelIntoWholeControl(const QObject* part, HWND hwnd, WPARAM w, LPARAM l)
{
    const WndImpl* impl = ImplOf(hwnd);
    return impl && impl->bridge && impl->bridge->Native() && part != impl->Widget()
           && qobject_cast<QComboBox*>(impl->Widget()) && WheelIntoControl(hwnd, w, l);
}

/** A control whose value the wheel changes (a list's choice, a slider, a number or a date)
 *  takes it only while it has the keys: a wheel that scrolls a page past it leaves it as it is. */
bool KeepsValueFromWheel(HWND hwnd)
{
    const WndImpl* impl = ImplOf(hwnd);
    QWidget* w = impl ? impl->Widget() : nullptr;
    if (!w || ScrollingControl(hwnd) || qobject_cast<QScrollBar*>(w))
        return false;
    const bool changes = qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSlider*>(w);
    QWidget* focus = QApplication::focusWidget();
    return changes && focus != w && !w->isAncestorOf(focus);
}

/** A wheel a child window did not use goes to its parent window, as the window system does. */
void WheelToParent(HWND hwnd, WPARAM w, LPARAM l)
{
    const WndImpl* impl = ImplOf(hwnd);
    if (impl && impl->parent && (impl->style & WS_CHILD) && !ScrollingControl(hwnd))
        SendMessageW(impl->parent, WM_MOUSEWHEEL, w, l);
}

bool Wheel(QObject* target, HWND hwnd, QWheelEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    const WPARAM w = MAKEWPARAM(static_cast<WORD>(MouseKeys(e->buttons(), e->modifiers())), static_cast<WORD>(static_cast<int16_t>(e->angleDelta().y())));
    const LPARAM l = MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y()));
    if (PreTranslate(MakeMsg(hwnd, WM_MOUSEWHEEL, w, l, g)))
        return true;
    // left to the default processing: the control's widget scrolls with it, and what it does
    // not use goes up the window chain, never to Qt's parent widgets (another window's)
    if (SendInput(hwnd, e, WM_MOUSEWHEEL, w, l) &&
        (KeepsValueFromWheel(hwnd) || (!ReleaseWheel(e, target) && !WheelIntoWholeControl(target, hwnd, w, l))))
        WheelToParent(hwnd, w, l);
    e->accept();
    return true;
}

bool PassesClicks(const QWidget* w)
{
    const WndImpl* impl = ImplOf(HwndProperty(w));
    return impl && impl->bridge && impl->Widget() == w && impl->bridge->PassesClicks();
}

/** Qt's search for the widget at `local` in `w` (children on top first), except that a window
 *  passing clicks is never the answer for its own area; null when only such areas are there. */
QWidget* InputWidgetAt(QWidget* w, QPoint local)
{
    const QObjectList& children = w->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        const QPoint inside = local - child->pos();
        if (!child->rect().contains(inside) || (!child->mask().isEmpty() && !child->mask().contains(inside)))
            continue;
        if (QWidget* found = InputWidgetAt(child, inside))
            return found;
    }
    return PassesClicks(w) ? nullptr : w;
}

/** The mouse event again, for the widget beneath the window that passed it on; that widget's
 *  input step makes its messages. */
bool PassBeneath(QEvent* e, QWidget* to)
{
    if (auto* wheel = dynamic_cast<QWheelEvent*>(e)) {
        const QPointF global = wheel->globalPosition();
        QWheelEvent copy(to->mapFromGlobal(global), global, wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                         wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(), wheel->pointingDevice());
        copy.setTimestamp(wheel->timestamp());
        QCoreApplication::sendEvent(to, &copy);
        e->setAccepted(copy.isAccepted());
        return true;
    }
    auto* mouse = static_cast<QMouseEvent*>(e);
    const QPointF global = mouse->globalPosition();
    QMouseEvent copy(mouse->type(), to->mapFromGlobal(global), mouse->scenePosition(), global, mouse->button(),
                     mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    copy.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(to, &copy);
    e->setAccepted(copy.isAccepted());
    return true;
}

class InputFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            // keys of the layer's windows are theirs: Qt's own shortcuts (the mnemonics Qt
            // gives buttons) never take one before the dialog manager sees it
            auto* widget = qobject_cast<QWidget*>(target);
            if (widget && ImplOf(HwndOfWidget(widget))) {
                e->accept();
                return true;
            }
            return false;
        }
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel: break;
        default: return false;
        }
        if (PartOfRelease(target, e))
            return false; // being handed on: Qt is giving it to the widget or its parents
        auto* widget = qobject_cast<QWidget*>(target);
        // a window's scroll bars are outside its client area: they work on their own
        if (widget && widget->property("wqNonClient").toBool())
            return false;
        // a click on a window that passes clicks on its own area goes to what lies beneath it;
        // a window holding the capture takes everything
        if (widget && e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && widget != QWidget::mouseGrabber()) {
            if (QWidget* beneath = MouseTargetAt(widget, GlobalOf(e).toPoint()); beneath != widget)
                return PassBeneath(e, beneath);
        }
        const HWND hwnd = widget ? HwndOfWidget(widget) : nullptr;
        WndImpl* impl = ImplOf(hwnd);
        if (!impl || !impl->bridge || impl->destroying)
            return false;
        // once the input is handled and the queue empty, the command items catch up
        if (e->type() != QEvent::MouseMove)
            wq::mfc::ScheduleIdle();
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return Key(target, hwnd, static_cast<QKeyEvent*>(e));
        case QEvent::Wheel: return Wheel(target, hwnd, static_cast<QWheelEvent*>(e));
        default: return Mouse(target, hwnd, static_cast<QMouseEvent*>(e));
        }
    }
};

} // namespace

QWidget* MouseTargetAt(QWidget* hit, QPoint global)
{
    if (!hit || !PassesClicks(hit))
        return hit;
    QWidget* top = hit->window();
    QWidget* found = InputWidgetAt(top, top->mapFromGlobal(global));
    return found ? found : top;
}

void EnsureInputStep()
{
    static QPointer<InputFilter> filter;
    if (filter || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    filter = new InputFilter(QCoreApplication::instance()); // lives as long as the application
    QCoreApplication::instance()->installEventFilter(filter);
    // the controls show their focus as the platform's do, once the keys are used
    QApplication::setStyle(NewLayerStyle());
}

bool WheelIntoControl(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    WndImpl* impl = ImplOf(hwnd);
    QWidget* widget = impl ? impl->Widget() : nullptr;
    if (!widget)
        return false;
    // a scrolling control takes the wheel in its viewport, as under the pointer
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        widget = area->viewport();
    const QPoint global(static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
    const auto keys = static_cast<UINT>(LOWORD(wParam));
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT) modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL) modifiers |= Qt::ControlModifier;
    Qt::MouseButtons buttons;
    if (keys & MK_LBUTTON) buttons |= Qt::LeftButton;
    if (keys & MK_RBUTTON) buttons |= Qt::RightButton;
    if (keys & MK_MBUTTON) buttons |= Qt::MiddleButton;
    const QPoint delta(0, static_cast<int16_t>(HIWORD(wParam)));
    QWheelEvent wheel(widget->mapFromGlobal(global), global, QPoint(), delta, buttons, modifiers, Qt::NoScrollPhase, false);
    return ReleaseWheel(&wheel, widget) || ScrollingControl(hwnd);
}

void HandledInDefault(const QEvent* e) { t_handledInDefault = e; }

const QEvent* OperatorInput() { return t_operatorInput; }

bool TakeAltAlone() { return std::exchange(t_altAlone, false); }

bool LastPressWasKey() { return t_lastPressKey; }

bool TakeHandledInDefault(const QEvent* e)
{
    if (!e || e != t_handledInDefault)
        return false;
    t_handledInDefault = nullptr;
    return true;
}

InputDelivery ReleasedInput(const QEvent* e, const QObject* widget)
{
    if (!PartOfRelease(widget, e))
        return InputDelivery::Unknown;
    return e == t_releasing->event && widget == t_releasing->target ? InputDelivery::ToWidget : InputDelivery::Propagated;
}

BOOL ThreadPreTranslate(MSG* msg)
{
    if (CWinApp* app = AfxGetApp())
        return app->PreTranslateMessage(msg);
    return PreTranslateWalk(msg);
}

BOOL PreTranslateWalk(MSG* msg)
{
    CWnd* main = AfxGetMainWnd();
    const HWND mainHwnd = main ? main->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(mainHwnd, msg))
        return TRUE;
    // a window of another top level: the main window (its accelerators) has the last word
    if (mainHwnd) {
        HWND top = msg->hwnd;
        while (const HWND up = GetParent(top))
            top = up;
        if (top != mainHwnd)
            return main->PreTranslateMessage(msg);
    }
    return FALSE;
}

bool DispatchPending(const MSG* msg)
{
    if (!t_pending || !msg || msg->hwnd != t_pending->msg->hwnd || msg->message != t_pending->msg->message
        || msg->wParam != t_pending->msg->wParam)
        return false;
    t_pending->dispatch = true;
    return true;
}

} // namespace wq::mfc::detail

BOOL TranslateMessage(const MSG* msg)
{
    return msg && ((msg->message >= WM_KEYDOWN && msg->message <= WM_KEYUP) || msg->message == WM_SYSKEYDOWN
               || msg->message == WM_SYSKEYUP)
        ? TRUE
        : FALSE;
}

LRESULT DispatchMessageW(const MSG* msg)
{
    if (!msg || wq::mfc::detail::DispatchPending(msg))
        return 0;
    return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
