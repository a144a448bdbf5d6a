#pragma once

// Inside the layer only: the widget side of every window. Bridged<Base> is the Qt widget of a
// window kind; it turns the widget's events into window messages for its window and runs the
// widget's own handling when a message reaches the default processing.

#include "platform/mfc/impl/WndImpl.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QWheelEvent;

namespace wq::mfc::detail {

/** The window of a widget or of the nearest widget above it that has one; stops at a top-level
 *  widget that is not a window of the layer (a menu or a drop-down list). */
HWND HwndOfWidget(QWidget* w);
/** The window handle a widget carries (its "wqHwnd" property), else null. */
HWND HwndProperty(const QObject* o);
/** Gives the widget of a window its handle (the property, and the layer's quick look-up of it),
 *  and takes it back when the window is destroyed; the look-up forgets the widget when it is
 *  destroyed in any case. */
void PublishHwnd(QWidget* w, HWND hwnd);
void WithdrawHwnd(QWidget* w);
/** The child windows of a live window in their order (GW_CHILD, then GW_HWNDNEXT), as a list. */
std::vector<HWND> ChildWindows(HWND parent);

/** Gives `w` the keyboard focus, making its top-level window the active one first. */
void GiveFocus(QWidget* w);

/** The keys moved the focus inside the top-level window of `hwnd`: from now on the window's
 *  controls show where the focus is (Qt's keyboard-focus state, which its styles draw, and the
 *  focus rectangles of owner-drawn controls), as windows show their focus marks once the
 *  keyboard is used. */
void ShowKeyboardCues(HWND hwnd);
/** Whether the top-level window of `hwnd` shows its focus marks. */
bool KeyboardCuesShown(HWND hwnd);

/** A list or tree with the keys but no current item (an empty one) shows them with a focus
 *  rectangle round its rows' area, once the window shows its focus marks; drawn on its viewport
 *  after the rows. */
void PaintFocusWithoutItem(QTreeWidget* view);

/** Where a list's or tree's context menu opens from the keys: just below the start of `item`'s
 *  row, the row scrolled into sight first (screen coordinates); false without an item. */
bool KeyboardMenuPoint(QTreeWidget* view, QTreeWidgetItem* item, POINT* at);

/** The window took the focus: each scrolling view it lies in scrolls it into sight, unless a
 *  mouse button is down (ScrollView.cpp). */
void ScrollFocusIntoView(HWND focused);

/** Event translation shared by every Bridged<Base>; `self` is the widget. */
bool TranslateEvent(Bridge& bridge, QWidget* self, QEvent* e);
/** A paint of `surface` (the widget, or its viewport that paints for it): WM_PAINT, then
 *  WM_NCPAINT for a framed window, then what was drawn outside paints over it. */
bool TranslatePaint(Bridge& bridge, QWidget* surface, QEvent* e);
/** Sends the message with `e` as the event being translated; the widget's own handling runs when
 *  the message reached the default processing (or always, with `alwaysBase`). */
bool TranslateInto(Bridge& bridge, QWidget* self, QEvent* e, UINT message, WPARAM w, LPARAM l, bool alwaysBase = false);

/** WM_PAINT of a kind the layer draws: `draw(hdc)` into the DC given in wParam, else into the
 *  window's paint DC. */
template <class Draw>
void PaintOwnLook(WndImpl* impl, WPARAM wParam, Draw draw)
{
    if (wParam) {
        draw(reinterpret_cast<HDC>(wParam));
        return;
    }
    CPaintDC dc(impl->wnd ? impl->wnd : impl->ownObject.get());
    draw(dc.m_hDC);
}

template <class Base>
class Bridged : public Base, public Bridge {
public:
    template <typename... A>
    explicit Bridged(std::unique_ptr<WndImpl> owned, A&&... args) : Base(std::forward<A>(args)...), m_impl(std::move(owned))
    {
        impl = m_impl.get();
        impl->bridge = this;
    }
    ~Bridged() override { ReleaseRecord(); }

    QWidget* Widget() override { return this; }

    bool CallBase(QEvent* e) override
    {
        const bool was = inBase;
        inBase = true;
        const bool r = Base::event(e);
        inBase = was;
        return r;
    }

    bool PassOn(QEvent* e) override { return Base::event(e); }

protected:
    bool event(QEvent* e) override
    {
        // A paint that comes while the widget's own handling runs is still the window's WM_PAINT:
        // a button's handling of a click repaints it at once, and a dialog opened from the click
        // runs its loop in there. Only the layer's own picture of the default look is Qt's.
        const bool ownPaint = e->type() == QEvent::Paint && !renderingDefault;
        if ((inBase && !ownPaint) || !impl->hwnd || impl->destroying)
            return Base::event(e);
        return TranslateEvent(*this, this, e);
    }

private:
    std::unique_ptr<WndImpl> m_impl;
};

} // namespace wq::mfc::detail
