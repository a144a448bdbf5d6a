#include "platform/mfc/impl/Bridged.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace wq::mfc::detail {

namespace {

/** The window that had the focus last, for WM_SETFOCUS's "previous window". */
thread_local HWND t_lastFocus = nullptr;

WPARAM KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    WPARAM w = 0;
    if (buttons & Qt::LeftButton) w |= MK_LBUTTON;
    if (buttons & Qt::RightButton) w |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) w |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) w |= MK_SHIFT;
    if (mods & Qt::ControlModifier) w |= MK_CONTROL;
    return w;
}

bool Paint(Bridge& b, QWidget* self, QEvent* e)
{
    WndImpl* impl = b.impl;
    QEvent* const savedEvent = b.current;
    const UINT savedMessage = b.currentMessage;
    b.current = e;
    b.currentMessage = WM_PAINT;
    b.painting = true;
    self->setProperty("wqPainting", true);
    QPointer<QWidget> alive(self);
    SendMessageW(impl->hwnd, WM_PAINT, 0, 0);
    if (alive && impl->hwnd && impl->Border() > 0) {
        b.currentMessage = WM_NCPAINT;
        SendMessageW(impl->hwnd, WM_NCPAINT, 1, 0);
    }
    if (!alive)
        return true;
    self->setProperty("wqPainting", false);
    b.painting = false;
    b.current = savedEvent;
    b.currentMessage = savedMessage;
    ScheduleColourKey(impl);
    return true;
}

bool Mouse(Bridge& b, QWidget* self, QMouseEvent* e)
{
    WndImpl* impl = b.impl;
    const QPoint p = e->position().toPoint() - impl->ClientOrigin();
    const LPARAM l = MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(p.x())), static_cast<WORD>(static_cast<int16_t>(p.y())));
    const WPARAM keys = KeyState(e->buttons(), e->modifiers());
    UINT message = WM_MOUSEMOVE;
    const bool left = e->button() == Qt::LeftButton;
    const bool right = e->button() == Qt::RightButton;
    switch (e->type()) {
    case QEvent::MouseButtonPress: message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN; break;
    case QEvent::MouseButtonRelease: message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_MBUTTONUP; break;
    case QEvent::MouseButtonDblClick: message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : WM_MBUTTONDOWN; break;
    default: break;
    }
    if (impl->hwnd && !QWidget::mouseGrabber()) {
        // the window under the pointer chooses its cursor before each mouse message
        SendMessageW(impl->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(impl->hwnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
        if (!impl->hwnd)
            return true;
    }
    const bool r = TranslateInto(b, self, e, message, keys, l);
    if (message == WM_RBUTTONUP && impl->hwnd) {
        const QPoint g = e->globalPosition().toPoint();
        SendMessageW(impl->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(impl->hwnd),
            MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
    }
    return r;
}

bool Wheel(Bridge& b, QWidget* self, QWheelEvent* e)
{
    const QPoint g = e->globalPosition().toPoint();
    const int delta = e->angleDelta().y();
    const WPARAM w = MAKEWPARAM(static_cast<WORD>(KeyState(e->buttons(), e->modifiers())), static_cast<WORD>(static_cast<int16_t>(delta)));
    return TranslateInto(b, self, e, WM_MOUSEWHEEL, w, MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
}

bool Key(Bridge& b, QWidget* self, QKeyEvent* e)
{
    WndImpl* impl = b.impl;
    const UINT vk = VirtualKey(e->key());
    const LPARAM flags = 1 | (e->isAutoRepeat() ? (1 << 30) : 0);
    if (e->type() == QEvent::KeyRelease)
        return TranslateInto(b, self, e, WM_KEYUP, vk, flags | (LPARAM(1) << 31));
    // the key, then its character; the widget sees the key only when both were left to it
    QEvent* const savedEvent = b.current;
    const UINT savedMessage = b.currentMessage;
    b.current = e;
    b.currentMessage = WM_KEYDOWN;
    b.defaulted = false;
    QPointer<QWidget> alive(self);
    SendMessageW(impl->hwnd, WM_KEYDOWN, vk, flags);
    bool runBase = b.defaulted;
    const QString text = e->text();
    if (alive && impl->hwnd && runBase && !text.isEmpty() && text[0].unicode() >= 0x20) {
        b.currentMessage = WM_CHAR;
        b.defaulted = false;
        SendMessageW(impl->hwnd, WM_CHAR, text[0].unicode(), flags);
        runBase = b.defaulted;
    }
    if (!alive)
        return true;
    b.current = savedEvent;
    b.currentMessage = savedMessage;
    if (runBase)
        b.CallBase(e);
    else
        e->accept();
    return true;
}

} // namespace

HWND HwndProperty(const QObject* o)
{
    const QVariant v = o ? o->property("wqHwnd") : QVariant();
    return v.isValid() ? reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong())) : nullptr;
}

HWND HwndOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (const HWND h = HwndProperty(w))
            return h;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

void GiveFocus(QWidget* w)
{
    if (QWidget* top = w->window(); top && !top->isActiveWindow()) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    w->setFocus(Qt::OtherFocusReason);
}

void Bridge::ReleaseRecord()
{
    if (impl->hwnd && !impl->destroying) {
        wq::win::DetachWindow(impl->hwnd);
        if (impl->wnd && impl->wnd->m_hWnd == impl->hwnd)
            impl->wnd->m_hWnd = nullptr;
    }
    impl->bridge = nullptr;
}

bool Bridge::ControlMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
bool Bridge::DefaultMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
LRESULT Bridge::DialogCode(WPARAM) const { return 0; }

void Bridge::RenderDefault(QPaintDevice* target, QPoint offset)
{
    QWidget* w = Widget();
    const bool was = inBase;
    inBase = true;
    w->render(target, offset, QRegion(), QWidget::DrawWindowBackground);
    inBase = was;
}

bool TranslateInto(Bridge& b, QWidget* self, QEvent* e, UINT message, WPARAM w, LPARAM l, bool alwaysBase)
{
    QEvent* const savedEvent = b.current;
    const UINT savedMessage = b.currentMessage;
    const bool savedDefaulted = b.defaulted;
    b.current = e;
    b.currentMessage = message;
    b.defaulted = false;
    QPointer<QWidget> alive(self);
    SendMessageW(b.impl->hwnd, message, w, l);
    if (!alive)
        return true;
    const bool runBase = alwaysBase || b.defaulted;
    b.current = savedEvent;
    b.currentMessage = savedMessage;
    b.defaulted = savedDefaulted;
    if (runBase) {
        b.CallBase(e);
        return true;
    }
    e->accept();
    return true;
}

bool TranslateEvent(Bridge& b, QWidget* self, QEvent* e)
{
    WndImpl* impl = b.impl;
    switch (e->type()) {
    case QEvent::Paint: return Paint(b, self, e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: return Mouse(b, self, static_cast<QMouseEvent*>(e));
    case QEvent::Wheel: return Wheel(b, self, static_cast<QWheelEvent*>(e));
    case QEvent::Leave: return TranslateInto(b, self, e, WM_MOUSELEAVE, 0, 0);
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return Key(b, self, static_cast<QKeyEvent*>(e));
    case QEvent::FocusIn: {
        const HWND previous = t_lastFocus;
        t_lastFocus = impl->hwnd;
        const bool r = TranslateInto(b, self, e, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, true);
        if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
            impl->Notify(EN_SETFOCUS);
        else if (impl->hwnd && impl->kind == WndKind::ComboBox)
            impl->Notify(CBN_SETFOCUS);
        return r;
    }
    case QEvent::FocusOut: {
        const HWND next = HwndOfWidget(QApplication::focusWidget());
        const bool r = TranslateInto(b, self, e, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0, true);
        if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
            impl->Notify(EN_KILLFOCUS);
        else if (impl->hwnd && impl->kind == WndKind::ComboBox)
            impl->Notify(CBN_KILLFOCUS);
        return r;
    }
    case QEvent::Resize: {
        const QSize c = impl->ClientSize();
        return TranslateInto(b, self, e, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())), true);
    }
    case QEvent::Move: {
        const QPoint p = self->pos();
        return TranslateInto(b, self, e, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())), true);
    }
    case QEvent::Show: return TranslateInto(b, self, e, WM_SHOWWINDOW, TRUE, 0, true);
    case QEvent::Hide: return TranslateInto(b, self, e, WM_SHOWWINDOW, FALSE, 0, true);
    case QEvent::Close:
        e->ignore();
        SendMessageW(impl->hwnd, WM_CLOSE, 0, 0);
        return true;
    case QEvent::EnabledChange: return TranslateInto(b, self, e, WM_ENABLE, self->isEnabled() ? TRUE : FALSE, 0, true);
    default: return b.PassOn(e); // not a message: the widget handles it as it is
    }
}

} // namespace wq::mfc::detail
