#include "platform/mfc/impl/Bridged.h"

#include "platform/mfc/impl/InputPump.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTreeWidget>
#include <QPaintEvent>
#include <QWindowStateChangeEvent>

#include <mutex>
#include <unordered_map>

namespace wq::mfc::detail {

namespace {

/** The window that had the focus last, for WM_SETFOCUS's "previous window". */
thread_local HWND t_lastFocus = nullptr;

/** The handles the windows' widgets carry, by widget. Reading a dynamic property searches the
 *  class's declared properties by name first (a widget declares dozens), and the layer reads the
 *  handle of every child whenever it walks a window's children: a dialog's set-up walked its
 *  hundreds of controls that way a few hundred times. An entry lives exactly as long as the
 *  property: it is set and withdrawn with it, and goes when the object is destroyed (whose
 *  property goes with it), so that a widget on its way out still gives its old handle, as the
 *  property did, and no later object at the same address finds it. */
class PublishedHandles {
public:
    static PublishedHandles& Instance()
    {
        static PublishedHandles* const instance = new PublishedHandles; // used up to the end
        return *instance;
    }
    /** True when `o` had no entry yet. */
    bool Set(const QObject* o, HWND hwnd)
    {
        std::lock_guard lock(m_mutex);
        return m_handles.insert_or_assign(o, hwnd).second;
    }
    void Forget(const QObject* o)
    {
        std::lock_guard lock(m_mutex);
        m_handles.erase(o);
    }
    HWND Find(const QObject* o) const
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_handles.find(o);
        return it == m_handles.end() ? nullptr : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::unordered_map<const QObject*, HWND> m_handles;
};

} // namespace

bool TranslatePaint(Bridge& b, QWidget* self, QEvent* e)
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
    if (impl->hwnd)
        impl->PaintKeptPicture(self, static_cast<QPaintEvent*>(e)->region());
    self->setProperty("wqPainting", false);
    b.painting = false;
    b.current = savedEvent;
    b.currentMessage = savedMessage;
    ScheduleColourKey(impl);
    return true;
}

namespace {

/** A control of a dialog took the focus: the default-button look follows it. */
void FocusInDialog(HWND hwnd)
{
    for (HWND h = GetParent(hwnd); h; h = GetParent(h)) {
        WndImpl* i = ImplOf(h);
        if (!i)
            return;
        if (i->kind == WndKind::Dialog) {
            CheckDefaultButton(h, hwnd);
            return;
        }
        if (!(i->style & WS_CHILD))
            return;
    }
}

/** A control whose focus mark its owner draws, or that marks the focus over its whole area (an
 *  empty list), is drawn again when the focus comes or goes, as the owner hears of every focus
 *  change of its item. */
void RepaintFocusMark(WndImpl* impl, QWidget* self)
{
    if (!impl->hwnd)
        return;
    if (impl->kind == WndKind::OwnerDrawButton)
        self->update();
    else if (impl->kind == WndKind::ListView || impl->kind == WndKind::TreeView)
        if (auto* area = qobject_cast<QAbstractScrollArea*>(self))
            area->viewport()->update();
}

/** WM_SIZE with the client size and the state of the window. */
bool TranslateSize(Bridge& b, QWidget* self, QEvent* e)
{
    const QSize c = b.impl->ClientSize();
    return TranslateInto(b, self, e, WM_SIZE, SizeType(b.impl), MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())), true);
}

} // namespace

HWND HwndProperty(const QObject* o)
{
    return o != nullptr ? PublishedHandles::Instance().Find(o) : nullptr;
}

void PublishHwnd(QWidget* w, HWND hwnd)
{
    w->setProperty("wqHwnd", QVariant::fromValue<qulonglong>(reinterpret_cast<uintptr_t>(hwnd)));
    if (PublishedHandles::Instance().Set(w, hwnd))
        QObject::connect(w, &QObject::destroyed, [](QObject* gone) { PublishedHandles::Instance().Forget(gone); });
}

void WithdrawHwnd(QWidget* w)
{
    w->setProperty("wqHwnd", QVariant());
    PublishedHandles::Instance().Forget(w);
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
    // a hidden window keeps the focus for when it is shown and activated
    if (QWidget* top = w->window(); top && top->isVisible() && !top->isActiveWindow()) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    w->setFocus(Qt::OtherFocusReason);
}

void ShowKeyboardCues(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    QWidget* w = impl ? impl->Widget() : nullptr;
    QWidget* top = w ? w->window() : nullptr;
    if (!top || top->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    top->setAttribute(Qt::WA_KeyboardFocusChange);
    // the control that has the focus draws its mark now
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == top)
        focus->update();
}

bool KeyboardCuesShown(HWND hwnd)
{
    WndImpl* impl = ImplOf(hwnd);
    QWidget* w = impl ? impl->Widget() : nullptr;
    return w && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void PaintFocusWithoutItem(QTreeWidget* view)
{
    if (!view || !view->hasFocus() || view->currentItem() != nullptr || !view->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(view->viewport());
    QStyleOptionFocusRect mark;
    mark.initFrom(view);
    mark.rect = view->viewport()->rect().adjusted(1, 1, -1, -1);
    mark.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, view);
}

bool KeyboardMenuPoint(QTreeWidget* view, QTreeWidgetItem* item, POINT* at)
{
    if (!view || !item || !at)
        return false;
    view->scrollToItem(item);
    const QRect row = view->visualItemRect(item);
    if (!row.isValid())
        return false;
    const QPoint screen = view->viewport()->mapToGlobal(QPoint(row.left() + std::min(16, row.width() / 2), row.bottom()));
    *at = POINT{screen.x(), screen.y()};
    return true;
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
    const bool wasRendering = renderingDefault;
    inBase = true;
    renderingDefault = true;
    w->render(target, offset, QRegion(), QWidget::DrawWindowBackground);
    renderingDefault = wasRendering;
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
    case QEvent::Paint: return TranslatePaint(b, self, e);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // the input step sent the messages already (InputPump.cpp)
        switch (ReleasedInput(e, self)) {
        case InputDelivery::ToWidget:
            if (!TakeHandledInDefault(e))
                b.CallBase(e);
            if (e->type() == QEvent::Wheel)
                return true; // a wheel the widget did not use goes on to the parent window
            break;
        case InputDelivery::Propagated: break;
        case InputDelivery::Unknown: return b.CallBase(e);
        }
        e->accept();
        return true;
    case QEvent::Leave: return TranslateInto(b, self, e, WM_MOUSELEAVE, 0, 0);
    case QEvent::FocusIn: {
        const HWND previous = t_lastFocus;
        t_lastFocus = impl->hwnd;
        const bool r = TranslateInto(b, self, e, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, true);
        if (impl->hwnd)
            FocusInDialog(impl->hwnd);
        if (impl->hwnd)
            ScrollFocusIntoView(impl->hwnd);
        RepaintFocusMark(impl, self);
        if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
            impl->Notify(EN_SETFOCUS);
        else if (impl->hwnd && impl->kind == WndKind::ComboBox)
            impl->Notify(CBN_SETFOCUS);
        return r;
    }
    case QEvent::FocusOut: {
        const HWND next = HwndOfWidget(QApplication::focusWidget());
        const bool r = TranslateInto(b, self, e, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0, true);
        RepaintFocusMark(impl, self);
        if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
            impl->Notify(EN_KILLFOCUS);
        else if (impl->hwnd && impl->kind == WndKind::ComboBox)
            impl->Notify(CBN_KILLFOCUS);
        return r;
    }
    case QEvent::Resize: {
        impl->DropKeptPicture();
        PlaceMenuBar(impl);
        PlaceScrollBars(impl);
        ApplyTrackSizes(impl);
        return impl->hwnd ? TranslateSize(b, self, e) : true;
    }
    case QEvent::WindowStateChange: {
        // maximised, minimised or restored: the window hears its new state even when its
        // size stays the same
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        const Qt::WindowStates kinds = Qt::WindowMaximized | Qt::WindowMinimized;
        if (!self->isWindow() || (change->oldState() & kinds) == (self->windowState() & kinds))
            return b.PassOn(e);
        return TranslateSize(b, self, e);
    }
    case QEvent::Move: {
        const QPoint p = self->pos();
        return TranslateInto(b, self, e, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())), true);
    }
    // A window hears WM_SHOWWINDOW when it is itself shown or hidden, not when its parent is, nor
    // when the window system minimises or restores it: Qt's show and hide events reach every
    // child of a parent that shows or hides, and a window minimised under a full-screen pattern
    // would otherwise make each of its cells believe it was closed.
    case QEvent::Show:
        RefitFrame(impl);
        ApplyTrackSizes(impl);
        // before the window system maps it: a dialog or pop-up placed partly off its monitor
        // (centred over an owner at the screen's edge) shows wholly on it
        if (!e->spontaneous())
            KeepOnMonitor(impl);
        if (!impl->hwnd)
            return true;
        if (e->spontaneous() || impl->shownTold)
            return b.PassOn(e);
        impl->shownTold = true;
        return TranslateInto(b, self, e, WM_SHOWWINDOW, TRUE, 0, true);
    case QEvent::Hide:
        impl->DropKeptPicture();
        if (e->spontaneous() || !impl->shownTold || !self->isHidden())
            return b.PassOn(e);
        impl->shownTold = false;
        return TranslateInto(b, self, e, WM_SHOWWINDOW, FALSE, 0, true);
    case QEvent::Close:
        e->ignore();
        SendMessageW(impl->hwnd, WM_CLOSE, 0, 0);
        return true;
    case QEvent::EnabledChange: return TranslateInto(b, self, e, WM_ENABLE, self->isEnabled() ? TRUE : FALSE, 0, true);
    default: return b.PassOn(e); // not a message: the widget handles it as it is
    }
}

} // namespace wq::mfc::detail
