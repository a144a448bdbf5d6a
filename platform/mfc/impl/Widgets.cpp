/*
 * Joins Qt widgets to Win32 window messages, in both directions. MakeWidget builds the widget for
 * a window kind as a Bridged, which owns the window's WndImpl and turns Qt events into messages;
 * Qt's own handling follows when the message was left to the default processing, or regardless of
 * that for events Qt must see. Signals of the controls go out as notifications, and ControlMessage
 * turns messages such as CB_ADDSTRING into calls on the widget. The flag inBase keeps events
 * raised by Qt's own handling from being translated again. Layered windows with a colour key get
 * their mask renewed after painting.
 */
#include "platform/mfc/impl/Widgets.h"

#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/Controls2.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/RichEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <array>
#include <memory>

namespace wq::mfc::detail {

namespace {

// Gives the state word of mouse and wheel messages. On a release Qt's buttons() no longer holds
// the released button, so WM_LBUTTONUP comes without MK_LBUTTON.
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

// Walks up the parents, so that the inner parts of a control count as the control: the line edit
// inside a combo box has no handle of its own and yields that of the combo box. Null when no
// widget up to the top carries one.
HWND HwndOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("wqHwnd");
        if (v.isValid())
            return reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong()));
    }
    return nullptr;
}

/** The widget of a window kind, translating its events into messages. */
template <class Base>
class Bridged : public Base, public Bridge {
public:
    // Base is built from the Qt arguments, then the record is taken over. The widget owns the
    // WndImpl while the record points back through `bridge`, so the two are linked here and parted
    // in the destructor.
    template <typename... A>
    explicit Bridged(std::unique_ptr<WndImpl> owned, A&&... args) : Base(std::forward<A>(args)...), m_impl(std::move(owned))
    {
        impl = m_impl.get();
        impl->bridge = this;
    }
    // The record is still whole in this body: m_impl is destroyed after it, and Base after that.
    ~Bridged() override
    {
        if (impl->hwnd && !impl->destroying) {
            // the widget went away without DestroyWindow (its Qt parent was deleted)
            wq::win::DetachWindow(impl->hwnd);
            // m_hWnd is cleared only if it still holds this handle, so that a CWnd which has taken
            // another window meanwhile keeps it.
            if (impl->wnd && impl->wnd->m_hWnd == impl->hwnd)
                impl->wnd->m_hWnd = nullptr;
        }
        impl->bridge = nullptr;
    }

    QWidget* Widget() override { return this; }

    // While inBase is set, event() hands everything straight to Qt, so events that Qt raises on
    // this widget during its own handling do not go out as messages. The old value is put back,
    // rather than false, because calls may nest and the outer one is still inside Qt's handling.
    void CallBase(QEvent* e) override
    {
        const bool was = inBase;
        inBase = true;
        Base::event(e);
        inBase = was;
    }

protected:
    bool event(QEvent* e) override
    {
        // No translation before the window has its handle, while it is being destroyed, or inside
        // Qt's own handling.
        if (inBase || !impl->hwnd || impl->destroying)
            return Base::event(e);
        switch (e->type()) {
        case QEvent::Paint: return Paint(e);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: return Mouse(static_cast<QMouseEvent*>(e));
        case QEvent::Wheel: return Wheel(static_cast<QWheelEvent*>(e));
        case QEvent::Leave: return Translate(e, WM_MOUSELEAVE, 0, 0);
        case QEvent::KeyPress:
        case QEvent::KeyRelease: return Key(static_cast<QKeyEvent*>(e));
        case QEvent::FocusIn: {
            const HWND previous = s_lastFocus;
            s_lastFocus = impl->hwnd;
            // Qt handles the event before the notification goes out, so a handler of EN_SETFOCUS
            // or CBN_SETFOCUS finds a widget that has already dealt with gaining the focus.
            const bool r = Translate(e, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0, true);
            if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
                impl->Notify(EN_SETFOCUS);
            else if (impl->hwnd && impl->kind == WndKind::ComboBox)
                impl->Notify(CBN_SETFOCUS);
            return r;
        }
        case QEvent::FocusOut: {
            // Qt moves its focus widget before it sends FocusOut, so this is already the window
            // that gains the focus; null when the focus goes to no widget with a handle.
            const HWND next = HwndOfWidget(QApplication::focusWidget());
            const bool r = Translate(e, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0, true);
            if (impl->hwnd && (impl->kind == WndKind::Edit || impl->kind == WndKind::MultiEdit))
                impl->Notify(EN_KILLFOCUS);
            else if (impl->hwnd && impl->kind == WndKind::ComboBox)
                impl->Notify(CBN_KILLFOCUS);
            return r;
        }
        case QEvent::Resize: {
            // WM_SIZE reports the client area, which a border or scroll bars make smaller than the
            // widget.
            const QSize c = impl->ClientSize();
            return Translate(e, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(c.width()), static_cast<WORD>(c.height())), true);
        }
        case QEvent::Move: {
            const QPoint p = this->pos();
            return Translate(e, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y())), true);
        }
        case QEvent::Show: return Translate(e, WM_SHOWWINDOW, TRUE, 0, true);
        case QEvent::Hide: return Translate(e, WM_SHOWWINDOW, FALSE, 0, true);
        case QEvent::Close:
            // The window decides about closing: if the event stayed accepted, Qt would hide the
            // widget by itself. Nothing of the widget is used after WM_CLOSE, whose handler may
            // have destroyed it.
            e->ignore();
            SendMessageW(impl->hwnd, WM_CLOSE, 0, 0);
            return true;
        // Qt sends this after the change, so isEnabled() already reads the new state.
        case QEvent::EnabledChange: return Translate(e, WM_ENABLE, this->isEnabled() ? TRUE : FALSE, 0, true);
        default: return Base::event(e);
        }
    }

private:
    /** Sends the message; the widget's own handling runs when the message reached the default
     *  processing (or always, for notifications that Qt must see). */
    bool Translate(QEvent* e, UINT message, WPARAM w, LPARAM l, bool alwaysBase = false)
    {
        // A handler may bring another event to the same widget, whose Translate then uses these
        // fields; the saved copies give the outer event back its own.
        QEvent* const savedEvent = current;
        const UINT savedMessage = currentMessage;
        const bool savedDefaulted = defaulted;
        current = e;
        currentMessage = message;
        defaulted = false;
        // The handler may destroy the window and with it this object; then no member may be
        // touched any more, not even to restore the saved fields.
        QPointer<QWidget> alive(this);
        SendMessageW(impl->hwnd, message, w, l);
        if (!alive)
            return true;
        // Read before the saved values return, since that overwrites `defaulted`.
        const bool runBase = alwaysBase || defaulted;
        current = savedEvent;
        currentMessage = savedMessage;
        defaulted = savedDefaulted;
        if (runBase) {
            CallBase(e);
            return true;
        }
        // The window dealt with the message itself. Accepting the event keeps Qt from offering it
        // to the parent widget: a WM_LBUTTONDOWN handled without the default processing neither
        // presses the button nor reaches the dialog behind it.
        e->accept();
        return true;
    }

    // Unlike Translate, this does not call Qt's handling once the messages are done. `current`
    // holds the paint event and `painting` stays set until both the client area and the border
    // have been drawn.
    bool Paint(QEvent* e)
    {
        QEvent* const savedEvent = current;
        const UINT savedMessage = currentMessage;
        current = e;
        currentMessage = WM_PAINT;
        painting = true;
        this->setProperty("wqPainting", true);
        QPointer<QWidget> alive(this);
        SendMessageW(impl->hwnd, WM_PAINT, 0, 0);
        // The handler of WM_PAINT may have destroyed the window, so `alive` is asked before `impl`
        // is read. The border comes after the client area, and only where there is one; wParam 1
        // stands for the whole window rather than an update region.
        if (alive && impl->hwnd && impl->Border() > 0) {
            currentMessage = WM_NCPAINT;
            SendMessageW(impl->hwnd, WM_NCPAINT, 1, 0);
        }
        if (!alive)
            return true;
        this->setProperty("wqPainting", false);
        painting = false;
        current = savedEvent;
        currentMessage = savedMessage;
        // The picture may have changed, and with it the pixels that have the key colour.
        ScheduleColourKey(impl);
        return true;
    }

    bool Mouse(QMouseEvent* e)
    {
        // Messages count from the corner of the client area, Qt events from that of the widget.
        const QPoint p = e->position().toPoint() - impl->ClientOrigin();
        // Positions left of or above the client area are negative, as happens while the mouse is
        // captured; the 16 bits keep the sign, -5 becoming 0xFFFB.
        const LPARAM l = MAKELPARAM(static_cast<WORD>(static_cast<int16_t>(p.x())), static_cast<WORD>(static_cast<int16_t>(p.y())));
        const WPARAM keys = KeyState(e->buttons(), e->modifiers());
        UINT message = WM_MOUSEMOVE;
        const bool left = e->button() == Qt::LeftButton;
        const bool right = e->button() == Qt::RightButton;
        switch (e->type()) {
        // A button that is neither left nor right is sent as the middle one.
        case QEvent::MouseButtonPress: message = left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_MBUTTONDOWN; break;
        case QEvent::MouseButtonRelease: message = left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_MBUTTONUP; break;
        // Qt sends the second press of a double click as this event; for the middle button it goes
        // out as a plain WM_MBUTTONDOWN.
        case QEvent::MouseButtonDblClick: message = left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : WM_MBUTTONDOWN; break;
        default: break;
        }
        // While a widget has grabbed the mouse the cursor is not asked for, as in Win32 during a
        // capture.
        if (impl->hwnd && !QWidget::mouseGrabber()) {
            // the window under the pointer chooses its cursor before each mouse message
            SendMessageW(impl->hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(impl->hwnd), MAKELPARAM(HTCLIENT, static_cast<WORD>(message)));
            if (!impl->hwnd)
                return true;
        }
        const bool r = Translate(e, message, keys, l);
        // The menu message follows the release, whatever the handler did with it, and carries
        // screen coordinates where the release carried client ones.
        if (message == WM_RBUTTONUP && impl->hwnd) {
            const QPoint g = e->globalPosition().toPoint();
            SendMessageW(impl->hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(impl->hwnd),
                MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
        }
        return r;
    }

    bool Wheel(QWheelEvent* e)
    {
        const QPoint g = e->globalPosition().toPoint();
        const int delta = e->angleDelta().y();
        // Both sides count 120 for a notch of the wheel, so the delta passes unchanged; a turn
        // towards the user is negative and keeps its sign in the high word. The position in lParam
        // is in screen coordinates, unlike that of the other mouse messages.
        const WPARAM w = MAKEWPARAM(static_cast<WORD>(KeyState(e->buttons(), e->modifiers())), static_cast<WORD>(static_cast<int16_t>(delta)));
        return Translate(e, WM_MOUSEWHEEL, w, MAKELPARAM(static_cast<WORD>(g.x()), static_cast<WORD>(g.y())));
    }

    bool Key(QKeyEvent* e)
    {
        const UINT vk = VirtualKey(e->key());
        // Repeat count 1, with bit 30 telling that the key was down before; a release also sets
        // bit 31.
        const LPARAM flags = 1 | (e->isAutoRepeat() ? (1 << 30) : 0);
        if (e->type() == QEvent::KeyRelease)
            return Translate(e, WM_KEYUP, vk, flags | (LPARAM(1) << 31));
        // the key, then its character; the widget sees the key only when both were left to it
        QEvent* const savedEvent = current;
        const UINT savedMessage = currentMessage;
        current = e;
        currentMessage = WM_KEYDOWN;
        defaulted = false;
        QPointer<QWidget> alive(this);
        SendMessageW(impl->hwnd, WM_KEYDOWN, vk, flags);
        bool runBase = defaulted;
        const QString text = e->text();
        // WM_CHAR comes only if WM_KEYDOWN was left to the default processing and the key has a
        // character from 0x20 up. Enter and Backspace, whose characters lie below that, send no
        // WM_CHAR, and the answer to WM_KEYDOWN alone decides whether the widget sees them.
        if (alive && impl->hwnd && runBase && !text.isEmpty() && text[0].unicode() >= 0x20) {
            currentMessage = WM_CHAR;
            defaulted = false;
            SendMessageW(impl->hwnd, WM_CHAR, text[0].unicode(), flags);
            // The last answer counts: a window that swallows WM_CHAR for the letter x keeps it out
            // of the edit box, although the WM_KEYDOWN before it went to the default processing.
            runBase = defaulted;
        }
        if (!alive)
            return true;
        current = savedEvent;
        currentMessage = savedMessage;
        if (runBase)
            CallBase(e);
        else
            e->accept();
        return true;
    }

    // The owner of the record; `impl` is the same pointer without ownership.
    std::unique_ptr<WndImpl> m_impl;
    static inline HWND s_lastFocus = nullptr;
};

/** A combo box that tells its window when its list opens and closes. */
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Null until MakeWidget sets it, and no notification goes out while it is.
    WndImpl* owner = nullptr;
    void showPopup() override
    {
        // Sent before the list opens, so that a handler can still fill it.
        if (owner)
            owner->Notify(CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // The list is closed first, so the handler of CBN_CLOSEUP runs when it is gone.
        QComboBox::hidePopup();
        if (owner)
            owner->Notify(CBN_CLOSEUP);
    }
};

/** Auto radio buttons switch off the others of their group: the siblings between WS_GROUP marks. */
void UncheckGroup(WndImpl* impl)
{
    QWidget* w = impl->Widget();
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent)
        return;
    std::vector<WndImpl*> siblings;
    // The children of a Qt widget can include objects that are no windows; those with a wqHwnd
    // property that leads to a WndImpl take part.
    for (QObject* o : parent->children()) {
        const QVariant v = o->property("wqHwnd");
        if (v.isValid())
            if (WndImpl* s = ImplOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(v.toULongLong()))))
                siblings.push_back(s);
    }
    const auto self = std::find(siblings.begin(), siblings.end(), impl);
    if (self == siblings.end())
        return;
    // Goes back to the sibling that opens the group, which is the button itself if it carries
    // WS_GROUP. For A (WS_GROUP), B, C (WS_GROUP), D a click on B starts at A, and the loop below
    // stops before C, so D keeps its state. Without a mark before it the group starts at the first
    // sibling.
    auto first = self;
    while (first != siblings.begin() && !((*first)->style & WS_GROUP))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        if (it != first && ((*it)->style & WS_GROUP))
            break;
        // Other controls in the group, plain BS_RADIOBUTTON ones among them, are left as they are.
        if (*it != impl && (*it)->kind == WndKind::Button && ((*it)->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            if (auto* b = qobject_cast<QAbstractButton*>((*it)->Widget()))
                b->setChecked(false);
    }
}

} // namespace

namespace {

SYSTEMTIME ToSystemTime(const QDateTime& t)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.date().year());
    st.wMonth = static_cast<WORD>(t.date().month());
    // Qt counts Monday 1 to Sunday 7, SYSTEMTIME Sunday 0 to Saturday 6: 7 % 7 gives 0 and the
    // other days keep their number.
    st.wDayOfWeek = static_cast<WORD>(t.date().dayOfWeek() % 7);
    st.wDay = static_cast<WORD>(t.date().day());
    st.wHour = static_cast<WORD>(t.time().hour());
    st.wMinute = static_cast<WORD>(t.time().minute());
    st.wSecond = static_cast<WORD>(t.time().second());
    st.wMilliseconds = static_cast<WORD>(t.time().msec());
    return st;
}

// The handle is the item's address. The way back is a search in TreeItem and not a cast.
HTREEITEM TreeHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

/** The tree's item behind a handle, or null for a handle that is not an item of this tree. */
QTreeWidgetItem* TreeItem(QTreeWidget* tree, HTREEITEM handle)
{
    if (!handle || handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST)
        return nullptr;
    // The handle is only compared with the addresses of the items and not followed, so a caller
    // may pass one whose item is gone. The price is a walk over the tree for each lookup.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TreeHandle(*it) == handle)
            return *it;
    return nullptr;
}

TVITEMW TreeItemInfo(QTreeWidgetItem* item)
{
    // For a null item, as when nothing was current before, handle and parameter both stay 0.
    TVITEMW info{};
    info.mask = TVIF_PARAM;
    info.hItem = TreeHandle(item);
    if (item)
        info.lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
    return info;
}

/** The four fields of an address box, -1 for a blank one; values above 255 read 255. */
std::array<int, 4> IpFields(const QString& text)
{
    std::array<int, 4> fields{-1, -1, -1, -1};
    const QStringList parts = text.split(QLatin1Char('.'));
    // "192.168..300" gives 192, 168, -1, 255, and "..." gives -1 four times. Parts that are
    // missing altogether leave -1 as well.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (!part.isEmpty())
            fields[static_cast<size_t>(i)] = std::min(part.toInt(), 255);
    }
    return fields;
}

/** The picker's format language in Qt's: literal text stays quoted, yyy is the full year, t and
 *  tt the one- and two-letter mark of the half day. */
QString PickerFormat(const QString& format)
{
    // Goes through the format run by run, a run of equal letters being one field. For example
    // dd'/'MM/yyy t becomes dd'/'MM/yyyy A.
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        // A quote does not extend a run, so the branch below meets each opening quote by itself.
        while (i + run < format.size() && format[i + run] == c && c != QLatin1Char('\''))
            ++run;
        if (c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(QLatin1Char('\''), i + 1);
            // The closing quote is copied along; a quote that is not closed takes the rest of the
            // format as literal text.
            const qsizetype stop = end < 0 ? format.size() : end + 1;
            out += format.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('y'))
            out += run == 3 ? QStringLiteral("yyyy") : QString(run, c);
        else if (c == QLatin1Char('t'))
            out += run == 1 ? QStringLiteral("A") : QStringLiteral("AP");
        else
            out += QString(run, c);
        i += run;
    }
    return out;
}

} // namespace

// Each branch builds a Bridged of the Qt class that suits the kind and connects its signals to
// notifications. Those sent as WM_NOTIFY go to the parent with the control's handle and id in the
// header; their structures live on the stack, so a handler may use them only during the call.
Bridge* MakeWidget(WndKind kind, DWORD style, QWidget* parent, Qt::WindowFlags topFlags, std::unique_ptr<WndImpl> impl)
{
    // Taken before `impl` is moved into the widget. The slots below hold this pointer; it stays
    // good as long as the widget, which owns the record and is also the context object of the
    // connections.
    WndImpl* rec = impl.get();
    Bridge* bridge = nullptr;
    const DWORD type = style & BS_TYPEMASK;
    switch (kind) {
    case WndKind::Button: {
        QAbstractButton* b = nullptr;
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
            auto* w = new Bridged<QCheckBox>(std::move(impl), parent);
            w->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
            b = w;
            bridge = w;
        } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
            auto* w = new Bridged<QRadioButton>(std::move(impl), parent);
            // Qt's own exclusion would take in the other radio buttons of the same parent and
            // knows nothing of WS_GROUP; UncheckGroup does it group by group.
            w->setAutoExclusive(false);
            b = w;
            bridge = w;
        } else {
            auto* w = new Bridged<QPushButton>(std::move(impl), parent);
            // Otherwise Qt would let a push button in a dialog become the default one by taking
            // the focus.
            w->setAutoDefault(false);
            w->setDefault(type == BS_DEFPUSHBUTTON);
            b = w;
            bridge = w;
        }
        // `clicked` comes from the user or from BM_CLICK, not from BM_SETCHECK. The rest of the
        // group is switched off before BN_CLICKED goes out, so the handler finds one button
        // checked.
        QObject::connect(b, &QAbstractButton::clicked, b, [rec, type] {
            if (type == BS_AUTORADIOBUTTON)
                UncheckGroup(rec);
            rec->Notify(BN_CLICKED);
        });
        break;
    }
    case WndKind::Edit: {
        auto* w = new Bridged<QLineEdit>(std::move(impl), parent);
        w->setFrame(false);
        if (style & ES_PASSWORD)
            w->setEchoMode(QLineEdit::Password);
        w->setReadOnly(style & ES_READONLY);
        if (style & ES_CENTER)
            w->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        else if (style & ES_RIGHT)
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // textChanged also comes when the program changes the text, so a WM_SETTEXT with new text
        // brings an EN_CHANGE as well.
        QObject::connect(w, &QLineEdit::textChanged, w, [rec] { rec->Notify(EN_CHANGE); });
        bridge = w;
        break;
    }
    case WndKind::MultiEdit: {
        auto* w = new Bridged<QPlainTextEdit>(std::move(impl), parent);
        w->setFrameShape(QFrame::NoFrame);
        w->setReadOnly(style & ES_READONLY);
        QObject::connect(w, &QPlainTextEdit::textChanged, w, [rec] { rec->Notify(EN_CHANGE); });
        bridge = w;
        break;
    }
    case WndKind::ComboBox: {
        auto* w = new Bridged<ComboWidget>(std::move(impl), parent);
        w->owner = rec;
        // The low two bits hold the type of the combo box. CBS_DROPDOWNLIST is the one that gets
        // no edit field.
        const DWORD comboType = style & 3;
        w->setEditable(comboType == CBS_DROPDOWN || comboType == CBS_SIMPLE);
        // Otherwise Enter in the edit field would add the typed text to the list.
        w->setInsertPolicy(QComboBox::NoInsert);
        w->setMaxVisibleItems(20);
        // `activated` stands for a choice by the user, so CB_SETCURSEL brings no CBN_SELCHANGE.
        QObject::connect(w, &QComboBox::activated, w, [rec] { rec->Notify(CBN_SELCHANGE); });
        // A combo box that is not editable has no line edit. textEdited, unlike textChanged,
        // leaves out text set by the program.
        if (w->lineEdit())
            QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w, [rec] { rec->Notify(CBN_EDITCHANGE); });
        bridge = w;
        break;
    }
    case WndKind::ListBox: {
        auto* w = new Bridged<QListWidget>(std::move(impl), parent);
        QObject::connect(w, &QListWidget::itemSelectionChanged, w, [rec] { rec->Notify(LBN_SELCHANGE); });
        QObject::connect(w, &QListWidget::itemDoubleClicked, w, [rec] { rec->Notify(LBN_DBLCLK); });
        bridge = w;
        break;
    }
    case WndKind::Progress: {
        auto* w = new Bridged<QProgressBar>(std::move(impl), parent);
        w->setRange(0, 100);
        w->setValue(0);
        w->setTextVisible(false);
        bridge = w;
        break;
    }
    case WndKind::Slider: {
        auto* w = new Bridged<QSlider>(std::move(impl), parent);
        w->setOrientation((style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
        w->setRange(0, 100);
        // A slider reports to its parent with its own handle in lParam, which tells it from the
        // window's scroll bars, whose messages carry 0 there. Each action goes out as
        // SB_THUMBTRACK with sliderPosition, the place the action leads to; value still holds the
        // old one at this point.
        QObject::connect(w, &QSlider::actionTriggered, w, [rec, w](int) {
            const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
            SendMessageW(rec->parent, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(w->sliderPosition())),
                reinterpret_cast<LPARAM>(rec->hwnd));
        });
        QObject::connect(w, &QSlider::sliderReleased, w, [rec, w] {
            const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
            SendMessageW(rec->parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(rec->hwnd));
        });
        bridge = w;
        break;
    }
    case WndKind::DateTime: {
        auto* w = new Bridged<QDateTimeEdit>(std::move(impl), parent);
        w->setDateTime(QDateTime::currentDateTime());
        QObject::connect(w, &QDateTimeEdit::dateTimeChanged, w, [rec](const QDateTime& t) {
            NMDATETIMECHANGE change{};
            change.nmhdr = NMHDR{rec->hwnd, rec->id, DTN_DATETIMECHANGE};
            change.dwFlags = GDT_VALID;
            change.st = ToSystemTime(t);
            SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&change));
        });
        bridge = w;
        break;
    }
    case WndKind::RichEdit: {
        auto* w = new Bridged<QTextEdit>(std::move(impl), parent);
        w->setReadOnly((style & ES_READONLY) != 0);
        w->setAcceptRichText(false);
        QObject::connect(w, &QTextEdit::textChanged, w, [rec, w] {
            // The mask comes from EM_SETEVENTMASK. Until that is sent it reads 0, so a new rich
            // edit sends no EN_CHANGE.
            if (w->property("wqEventMask").toUInt() & ENM_CHANGE)
                rec->Notify(EN_CHANGE);
        });
        bridge = w;
        break;
    }
    case WndKind::Spin: {
        // Only the arrows show: the position belongs to the buddy window.
        auto* w = new Bridged<QSpinBox>(std::move(impl), parent);
        w->setRange(0, 100);
        w->setWrapping((style & UDS_WRAP) != 0);
        // A typed number counts once it is complete, not digit by digit.
        w->setKeyboardTracking(false);
        // The last position that the parent agreed to or the program set; the delta of
        // UDN_DELTAPOS is counted from it.
        w->setProperty("wqSpinLast", 0);
        QObject::connect(w, &QSpinBox::valueChanged, w, [rec, w, style](int value) {
            // Set by the UDM_ messages around their own changes, which the parent is not asked
            // about.
            if (w->property("wqSpinByProgram").toBool())
                return;
            // The widget has already moved when the parent is asked: going from 5 to 6, it gets
            // position 5 and delta 1, and a nonzero answer puts the 5 back.
            const int last = w->property("wqSpinLast").toInt();
            NMUPDOWN n{NMHDR{rec->hwnd, rec->id, UDN_DELTAPOS}, last, value - last};
            if (SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n)) != 0) {
                // Without it setValue would run this slot again and ask the parent about the way
                // back.
                const QSignalBlocker block(w);
                w->setValue(last); // the parent kept the position
                return;
            }
            // Stored before the buddy and the parent hear of the move, so that a further change
            // made by their handlers is counted from the new position.
            w->setProperty("wqSpinLast", value);
            const auto buddy = reinterpret_cast<HWND>(w->property("wqSpinBuddy").value<qulonglong>());
            if ((style & UDS_SETBUDDYINT) && buddy && IsWindow(buddy)) {
                const std::u16string text = QString::number(value).toStdU16String();
                SetWindowTextW(buddy, text.c_str());
            }
            SendMessageW(rec->parent, (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(value)),
                reinterpret_cast<LPARAM>(rec->hwnd));
        });
        bridge = w;
        break;
    }
    case WndKind::TreeView: {
        auto* w = new Bridged<QTreeWidget>(std::move(impl), parent);
        w->setHeaderHidden(true);
        w->setColumnCount(1);
        w->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
        w->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(w, &QTreeWidget::currentItemChanged, w, [rec, w](QTreeWidgetItem* now, QTreeWidgetItem* before) {
            NMTREEVIEWW n{};
            n.hdr = NMHDR{rec->hwnd, rec->id, TVN_SELCHANGEDW};
            // TVM_SELECTITEM sets the property around its change. Whatever else moves the current
            // item is reported as done by the mouse, the keyboard included.
            n.action = w->property("wqTreeByProgram").toBool() ? TVC_UNKNOWN : TVC_BYMOUSE;
            n.itemOld = TreeItemInfo(before);
            n.itemNew = TreeItemInfo(now);
            SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
        });
        bridge = w;
        break;
    }
    case WndKind::ListView: {
        auto* w = new Bridged<QTreeWidget>(std::move(impl), parent);
        w->setRootIsDecorated(false);
        // Qt may then measure one row for all of them, which keeps long lists quick.
        w->setUniformRowHeights(true);
        // LVM_INSERTITEMW refuses rows until LVM_INSERTCOLUMNW has added a column.
        w->setColumnCount(0);
        w->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
        w->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Qt says only that the selection changed, not where. This keeps the state of the rows at
        // the last report, so that the slot can find those that differ: moving the selection from
        // row 2 to row 5 sends LVN_ITEMCHANGED for 2, then for 5.
        auto selected = std::make_shared<std::vector<bool>>();
        auto notify = [rec, w](UINT code, int row, UINT newState, UINT oldState) {
            NMLISTVIEW n{};
            n.hdr = NMHDR{rec->hwnd, rec->id, code};
            n.iItem = row;
            n.uNewState = newState;
            n.uOldState = oldState;
            n.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
            // A row that is not in the list, such as -1, goes out with lParam 0.
            if (row >= 0 && row < w->topLevelItemCount())
                n.lParam = static_cast<LPARAM>(w->topLevelItem(row)->data(0, Qt::UserRole).toLongLong());
            SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
        };
        QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [w, selected, notify] {
            std::vector<bool> now(static_cast<size_t>(w->topLevelItemCount()));
            for (int i = 0; i < w->topLevelItemCount(); ++i)
                now[static_cast<size_t>(i)] = w->topLevelItem(i)->isSelected();
            // The number of rows may have changed since the last report; added places count as not
            // selected before.
            selected->resize(now.size(), false);
            // rows that lose the selection first, then those that gain it
            for (bool gained : {false, true})
                for (size_t i = 0; i < now.size(); ++i)
                    if (now[i] != (*selected)[i] && now[i] == gained)
                        notify(LVN_ITEMCHANGED, static_cast<int>(i), gained ? LVIS_SELECTED : 0u, gained ? 0u : LVIS_SELECTED);
            *selected = now;
        });
        QObject::connect(w, &QTreeWidget::itemClicked, w, [w, notify](QTreeWidgetItem* item, int) {
            notify(NM_CLICK, w->indexOfTopLevelItem(item), 0, 0);
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [w, notify](QTreeWidgetItem* item, int) {
            notify(NM_DBLCLK, w->indexOfTopLevelItem(item), 0, 0);
        });
        bridge = w;
        break;
    }
    case WndKind::Tab: {
        auto* w = new Bridged<QTabBar>(std::move(impl), parent);
        w->setExpanding(false);
        // The TCM_ messages that insert, select or remove tabs block the signals, so TCN_SELCHANGE
        // is left for changes by the user.
        QObject::connect(w, &QTabBar::currentChanged, w, [rec](int) {
            NMHDR header{rec->hwnd, rec->id, TCN_SELCHANGE};
            SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&header));
        });
        bridge = w;
        break;
    }
    case WndKind::IpAddress: {
        auto* w = new Bridged<QLineEdit>(std::move(impl), parent);
        w->setInputMask(QStringLiteral("009.009.009.009;_"));
        // text() leaves out the blanks of the mask, so an empty box reads "..." and its four
        // fields count as blank from the start.
        w->setText(QStringLiteral("..."));
        auto last = std::make_shared<std::array<int, 4>>(IpFields(w->text()));
        QObject::connect(w, &QLineEdit::textChanged, w, [rec, last](const QString& text) {
            const std::array<int, 4> now = IpFields(text);
            for (int i = 0; i < 4; ++i) {
                if (now[static_cast<size_t>(i)] == (*last)[static_cast<size_t>(i)])
                    continue;
                NMIPADDRESS field{NMHDR{rec->hwnd, rec->id, IPN_FIELDCHANGED}, i, now[static_cast<size_t>(i)]};
                SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&field));
            }
            *last = now;
            rec->Notify(EN_CHANGE);
        });
        bridge = w;
        break;
    }
    default: {
        auto* w = new Bridged<QWidget>(std::move(impl), parent, topFlags);
        // Without tracking Qt sends moves only while a button is held, and a plain hover would
        // bring neither WM_MOUSEMOVE nor WM_SETCURSOR.
        w->setMouseTracking(true);
        // Mouse events pass through a group box to what lies under it, and through a static
        // control too unless SS_NOTIFY asks for clicks.
        if (kind == WndKind::GroupBox || kind == WndKind::Static)
            w->setAttribute(Qt::WA_TransparentForMouseEvents, kind == WndKind::GroupBox || !(style & SS_NOTIFY));
        // A click gives the focus to windows and dialogs, while an owner-drawn button is also
        // reached with Tab. The other kinds made here keep Qt's default for a plain widget and
        // take no focus.
        if (kind == WndKind::Window || kind == WndKind::Dialog || kind == WndKind::OwnerDrawButton)
            w->setFocusPolicy(kind == WndKind::OwnerDrawButton ? Qt::StrongFocus : Qt::ClickFocus);
        bridge = w;
        break;
    }
    }
    QWidget* w = bridge->Widget();
    // The control branches above pass no flags to the constructor, so a control made as a window
    // of its own gets them here. It has to happen before the widget is shown, as setWindowFlags
    // hides it.
    if (topFlags != Qt::Widget && kind != WndKind::Window && kind != WndKind::Dialog)
        w->setWindowFlags(topFlags);
    if (w->isWindow() && (kind == WndKind::Window || kind == WndKind::Dialog))
        w->setMouseTracking(true);
    return bridge;
}

// Answers a control's message from its widget. True means that it was handled and `result` holds
// the reply; false leaves it to the caller. The order of the parts matters: kinds that share a Qt
// class are told apart by `kind` first, an address box being a QLineEdit and tree and list view
// both a QTreeWidget, and the class of the widget decides after that.
bool Bridge::ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    QWidget* widget = Widget();
    // A null pointer reads as an empty string.
    auto text = [](LPARAM l) {
        const auto* s = reinterpret_cast<const WCHAR*>(l);
        return s ? QString::fromUtf16(s) : QString();
    };
    // `size` counts the terminator: "hello" into 4 characters gives "hel" and returns 3. A null or
    // zero-sized buffer is left alone and gives 0.
    auto copyOut = [](const QString& s, WPARAM size, LPARAM out) -> LRESULT {
        auto* buffer = reinterpret_cast<WCHAR*>(out);
        if (!buffer || size == 0)
            return 0;
        const qsizetype n = std::min<qsizetype>(s.size(), static_cast<qsizetype>(size) - 1);
        std::char_traits<char16_t>::copy(buffer, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(n));
        buffer[n] = 0;
        return n;
    };
    const auto noCase = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };

    // Messages not listed here go on to the QLineEdit part further down, so WM_GETTEXT and
    // EM_SETREADONLY work for an address box as well.
    if (impl && impl->kind == WndKind::IpAddress) {
        auto* edit = static_cast<QLineEdit*>(widget);
        switch (message) {
        case IPM_GETADDRESS: {
            const std::array<int, 4> f = IpFields(edit->text());
            DWORD address = 0;
            int filled = 0;
            for (int v : f) {
                address = (address << 8) | static_cast<DWORD>(v < 0 ? 0 : v);
                filled += v >= 0 ? 1 : 0;
            }
            if (auto* out = reinterpret_cast<DWORD*>(lParam))
                *out = address;
            result = filled;
            return true;
        }
        case IPM_SETADDRESS: {
            const auto a = static_cast<DWORD>(lParam);
            edit->setText(QStringLiteral("%1.%2.%3.%4").arg(FIRST_IPADDRESS(a)).arg(SECOND_IPADDRESS(a)).arg(THIRD_IPADDRESS(a)).arg(FOURTH_IPADDRESS(a)));
            result = 0;
            return true;
        }
        case IPM_CLEARADDRESS: edit->setText(QStringLiteral("...")); result = 0; return true;
        case IPM_ISBLANK: {
            const std::array<int, 4> f = IpFields(edit->text());
            result = std::all_of(f.begin(), f.end(), [](int v) { return v < 0; }) ? TRUE : FALSE;
            return true;
        }
        default: break;
        }
    }
    if (impl && impl->kind == WndKind::RichEdit) {
        auto* edit = static_cast<QTextEdit*>(widget);
        switch (message) {
        case WM_SETTEXT: edit->setPlainText(text(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = copyOut(edit->toPlainText(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = edit->toPlainText().size(); return true;
        case EM_SETSEL: {
            QTextCursor cursor(edit->document());
            const int last = static_cast<int>(edit->toPlainText().size());
            int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
            // With 10 characters, (0, -1) selects 0 to 10, a negative start puts the cursor at 10
            // without a selection, and (4, 50) selects 4 to 10.
            if (start < 0) {
                start = end = last; // no selection, at the end
            } else if (end < 0 || end > last) {
                end = last;
            }
            cursor.setPosition(std::min(start, last));
            // KeepAnchor leaves the first position as the anchor, so that the text between the two
            // becomes the selection.
            cursor.setPosition(std::min(end, last), QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
            result = 0;
            return true;
        }
        case EM_REPLACESEL: edit->textCursor().insertText(text(lParam)); result = 0; return true;
        case EM_SETREADONLY: edit->setReadOnly(wParam != 0); result = TRUE; return true;
        case EM_SETEVENTMASK:
            // The reply is the mask in force before this message.
            result = edit->property("wqEventMask").toUInt();
            edit->setProperty("wqEventMask", static_cast<uint>(lParam));
            return true;
        case EM_SETBKGNDCOLOR: {
            QPalette p = edit->palette();
            result = FromQColor(p.color(QPalette::Base));
            // A nonzero wParam asks for the system's window colour, and lParam is then ignored.
            p.setColor(QPalette::Base, wParam ? ToQColor(GetSysColor(COLOR_WINDOW)) : ToQColor(static_cast<COLORREF>(lParam)));
            edit->setPalette(p);
            return true;
        }
        case EM_SETCHARFORMAT: {
            const auto* cf = reinterpret_cast<const CHARFORMAT2W*>(lParam);
            if (!cf) {
                result = FALSE;
                return true;
            }
            // `format` gets only the attributes named in dwMask, and merging leaves the others of
            // the text as they are: with CFM_BOLD alone an italic word stays italic.
            QTextCharFormat format;
            if (cf->dwMask & CFM_BOLD)
                format.setFontWeight((cf->dwEffects & CFE_BOLD) ? QFont::Bold : QFont::Normal);
            if (cf->dwMask & CFM_ITALIC)
                format.setFontItalic((cf->dwEffects & CFE_ITALIC) != 0);
            if (cf->dwMask & CFM_UNDERLINE)
                format.setFontUnderline((cf->dwEffects & CFE_UNDERLINE) != 0);
            if (cf->dwMask & CFM_COLOR)
                format.setForeground(ToQColor(cf->crTextColor));
            // yHeight is in twentieths of a point: 240 gives 12 points. A height of zero or less
            // leaves the size as it is.
            if ((cf->dwMask & CFM_SIZE) && cf->yHeight > 0)
                format.setFontPointSize(cf->yHeight / 20.0);
            if (cf->dwMask & CFM_FACE) {
                // The face name goes through ToQFont, which names the family, rather than straight
                // to Qt. All 32 characters are copied and the last one is then forced to 0, so the
                // name ends even if the caller filled the array.
                LOGFONTW lf{};
                std::copy_n(cf->szFaceName, 32, lf.lfFaceName);
                lf.lfFaceName[31] = 0;
                format.setFontFamilies({ToQFont(lf).family()});
            }
            if (wParam & SCF_ALL) {
                QTextCursor all(edit->document());
                all.select(QTextCursor::Document);
                all.mergeCharFormat(format);
                // Merged into the current format too, so that text typed next takes it.
                edit->mergeCurrentCharFormat(format);
            } else {
                QTextCursor cursor = edit->textCursor();
                cursor.mergeCharFormat(format);
                edit->mergeCurrentCharFormat(format);
            }
            result = TRUE;
            return true;
        }
        default: break;
        }
    }
    if (impl && impl->kind == WndKind::Spin) {
        auto* spin = static_cast<QSpinBox*>(widget);
        switch (message) {
        case UDM_SETRANGE32: {
            // A narrower range can move the value, and the valueChanged slot must not report that
            // to the parent as a move by the user. wqSpinLast follows, so that the next delta
            // counts from where the value now is: at 80, a new range of 0 to 50 leaves both at 50.
            spin->setProperty("wqSpinByProgram", true);
            const int low = static_cast<int>(wParam), high = static_cast<int>(lParam);
            // QSpinBox wants the lower limit first, so limits given the other way round are
            // swapped.
            spin->setRange(std::min(low, high), std::max(low, high));
            spin->setProperty("wqSpinLast", spin->value());
            spin->setProperty("wqSpinByProgram", false);
            result = 0;
            return true;
        }
        case UDM_GETRANGE32:
            if (auto* low = reinterpret_cast<int*>(wParam))
                *low = spin->minimum();
            if (auto* high = reinterpret_cast<int*>(lParam))
                *high = spin->maximum();
            result = 0;
            return true;
        case UDM_SETPOS32: {
            // The reply is the position before the change. setValue clamps the new one to the
            // range, hence wqSpinLast is read back from the widget rather than taken from lParam.
            result = spin->value();
            spin->setProperty("wqSpinByProgram", true);
            spin->setValue(static_cast<int>(lParam));
            spin->setProperty("wqSpinLast", spin->value());
            spin->setProperty("wqSpinByProgram", false);
            return true;
        }
        case UDM_GETPOS32: result = spin->value(); return true;
        case UDM_SETBUDDY:
            result = static_cast<LRESULT>(spin->property("wqSpinBuddy").value<qulonglong>());
            // The buddy is kept as a bare number; the valueChanged slot asks IsWindow before it
            // writes to it, as that window may be gone by then.
            spin->setProperty("wqSpinBuddy", QVariant::fromValue<qulonglong>(static_cast<qulonglong>(wParam)));
            return true;
        case UDM_GETBUDDY: result = static_cast<LRESULT>(spin->property("wqSpinBuddy").value<qulonglong>()); return true;
        default: break;
        }
    }
    if (impl && impl->kind == WndKind::TreeView) {
        auto* tree = static_cast<QTreeWidget*>(widget);
        switch (message) {
        case TVM_INSERTITEMW: {
            const auto* is = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
            result = 0;
            if (!is)
                return true;
            QTreeWidgetItem* parent = nullptr;
            // TVI_ROOT and null stand for the top level. Any other handle must be found in the
            // tree, otherwise nothing is inserted and the 0 set above goes back.
            if (is->hParent && is->hParent != TVI_ROOT && !(parent = TreeItem(tree, is->hParent)))
                return true;
            const int count = parent ? parent->childCount() : tree->topLevelItemCount();
            int at = count;
            if (is->hInsertAfter == TVI_FIRST) {
                at = 0;
            } else if (is->hInsertAfter && is->hInsertAfter != TVI_LAST && is->hInsertAfter != TVI_ROOT) {
                QTreeWidgetItem* after = TreeItem(tree, is->hInsertAfter);
                // The item to insert after must have the same parent, since `at` is an index among
                // that parent's children.
                if (!after || after->parent() != parent)
                    return true;
                at = (parent ? parent->indexOfChild(after) : tree->indexOfTopLevelItem(after)) + 1;
            }
            auto* item = new QTreeWidgetItem();
            if ((is->item.mask & TVIF_TEXT) && is->item.pszText)
                item->setText(0, QString::fromUtf16(is->item.pszText));
            // The application's value for an item lives in the UserRole data of column 0;
            // TreeItemInfo, TVM_GETITEMW and TVM_SETITEMW use the same place.
            item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((is->item.mask & TVIF_PARAM) ? is->item.lParam : 0));
            if (parent)
                parent->insertChild(at, item);
            else
                tree->insertTopLevelItem(at, item);
            result = reinterpret_cast<LRESULT>(TreeHandle(item));
            return true;
        }
        case TVM_DELETEITEM: {
            const auto handle = reinterpret_cast<HTREEITEM>(lParam);
            // A null handle counts as TVI_ROOT and empties the whole tree.
            if (handle == TVI_ROOT || !handle) {
                tree->clear();
                result = TRUE;
                return true;
            }
            QTreeWidgetItem* item = TreeItem(tree, handle);
            delete item; // NOLINT: the tree owns its items; children go with it
            result = item ? TRUE : FALSE;
            return true;
        }
        case TVM_GETNEXTITEM: {
            QTreeWidgetItem* item = TreeItem(tree, reinterpret_cast<HTREEITEM>(lParam));
            QTreeWidgetItem* found = nullptr;
            switch (static_cast<UINT>(wParam)) {
            case TVGN_ROOT: found = tree->topLevelItem(0); break;
            case TVGN_CARET: found = tree->currentItem(); break;
            case TVGN_CHILD:
                // Null and TVI_ROOT ask for the first top-level item; a handle that is not found
                // gives null rather than that item, so a caller does not start again at the root
                // by mistake.
                found = item ? item->child(0) : (lParam == 0 || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT ? tree->topLevelItem(0) : nullptr);
                break;
            case TVGN_PARENT: found = item ? item->parent() : nullptr; break;
            case TVGN_NEXT:
            case TVGN_PREVIOUS:
                if (item) {
                    QTreeWidgetItem* p = item->parent();
                    // The place of the neighbour among the siblings. Past the last one child() and
                    // topLevelItem() answer null, which ends a walk by TVGN_NEXT.
                    const int index = (p ? p->indexOfChild(item) : tree->indexOfTopLevelItem(item)) + (wParam == TVGN_NEXT ? 1 : -1);
                    found = index < 0 ? nullptr : (p ? p->child(index) : tree->topLevelItem(index));
                }
                break;
            default: break;
            }
            result = reinterpret_cast<LRESULT>(TreeHandle(found));
            return true;
        }
        case TVM_SELECTITEM: {
            const auto handle = reinterpret_cast<HTREEITEM>(lParam);
            QTreeWidgetItem* item = TreeItem(tree, handle);
            // A null handle is valid and clears the current item, while one that is not found is
            // refused before anything changes. Actions other than TVGN_CARET are refused as well.
            if (wParam != TVGN_CARET || (handle && !item)) {
                result = FALSE;
                return true;
            }
            // Marks the change for the currentItemChanged slot, which runs inside setCurrentItem;
            // so the mark is set before that call and taken off after it.
            tree->setProperty("wqTreeByProgram", true);
            tree->setCurrentItem(item);
            if (item)
                item->setSelected(true);
            tree->setProperty("wqTreeByProgram", false);
            result = TRUE;
            return true;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* item = TreeItem(tree, reinterpret_cast<HTREEITEM>(lParam));
            if (!item) {
                result = FALSE;
                return true;
            }
            // The low two bits hold the action and the further TVE_ flags are dropped. Whatever is
            // neither toggle nor expand collapses the item.
            const UINT code = static_cast<UINT>(wParam) & 3;
            item->setExpanded(code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND);
            result = TRUE;
            return true;
        }
        case TVM_GETCOUNT: {
            int n = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                ++n;
            result = n;
            return true;
        }
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
            auto* info = reinterpret_cast<TVITEMW*>(lParam);
            QTreeWidgetItem* item = info ? TreeItem(tree, info->hItem) : nullptr;
            if (!item) {
                result = FALSE;
                return true;
            }
            if (message == TVM_SETITEMW) {
                if ((info->mask & TVIF_TEXT) && info->pszText)
                    item->setText(0, QString::fromUtf16(info->pszText));
                if (info->mask & TVIF_PARAM)
                    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(info->lParam));
            } else {
                // The text is cut to cchTextMax characters, terminator included.
                if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0)
                    copyOut(item->text(0), static_cast<WPARAM>(info->cchTextMax), reinterpret_cast<LPARAM>(info->pszText));
                if (info->mask & TVIF_PARAM)
                    info->lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
                if (info->mask & TVIF_STATE)
                    info->state = (item->isSelected() ? TVIS_SELECTED : 0u) | (item->isExpanded() ? TVIS_EXPANDED : 0u);
            }
            result = TRUE;
            return true;
        }
        default: break;
        }
    }
    if (impl && impl->kind == WndKind::ListView) {
        auto* list = static_cast<QTreeWidget*>(widget);
        // Null for an index outside the list, which the messages below answer with FALSE, 0 or an
        // empty state.
        const auto row = [list](int index) { return index >= 0 && index < list->topLevelItemCount() ? list->topLevelItem(index) : nullptr; };
        switch (message) {
        case LVM_INSERTCOLUMNW: {
            const auto* c = reinterpret_cast<const LVCOLUMNW*>(lParam);
            if (!c) {
                result = -1;
                return true;
            }
            // A position outside the present columns is moved to the nearest end; the reply tells
            // the one used.
            const int at = std::clamp(static_cast<int>(wParam), 0, list->columnCount());
            // QTreeWidget can change the number of columns but not insert a heading, so the
            // headings are gathered, the new one is put in its place and all are set again: Name,
            // Date with Size at 1 become Name, Size, Date.
            QStringList headings;
            for (int i = 0; i < list->columnCount(); ++i)
                headings << list->headerItem()->text(i);
            headings.insert(at, (c->mask & LVCF_TEXT) && c->pszText ? QString::fromUtf16(c->pszText) : QString());
            list->setColumnCount(static_cast<int>(headings.size()));
            list->setHeaderLabels(headings);
            const Qt::Alignment align = c->fmt == LVCFMT_RIGHT ? Qt::AlignRight : c->fmt == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
            list->headerItem()->setTextAlignment(at, align | Qt::AlignVCenter);
            if ((c->mask & LVCF_WIDTH) && c->cx >= 0)
                list->setColumnWidth(at, c->cx);
            result = at;
            return true;
        }
        case LVM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            if (!item || list->columnCount() == 0) {
                result = -1;
                return true;
            }
            const QSignalBlocker block(list);
            // The row used may differ from iItem: 1000 in a list of 3 rows gives row 3. A caller
            // that goes on to fill the other columns needs the returned index.
            const int at = std::clamp(item->iItem, 0, list->topLevelItemCount());
            auto* r = new QTreeWidgetItem();
            if ((item->mask & LVIF_TEXT) && item->pszText)
                r->setText(0, QString::fromUtf16(item->pszText));
            r->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((item->mask & LVIF_PARAM) ? item->lParam : 0));
            list->insertTopLevelItem(at, r);
            result = at;
            return true;
        }
        case LVM_SETITEMTEXTW: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            // The row comes in wParam for this message and for LVM_GETITEMTEXTW, not in iItem as
            // for LVM_SETITEMW.
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            if (!item || !r || item->iSubItem < 0 || item->iSubItem >= list->columnCount()) {
                result = FALSE;
                return true;
            }
            r->setText(item->iSubItem, item->pszText ? QString::fromUtf16(item->pszText) : QString());
            result = TRUE;
            return true;
        }
        case LVM_GETITEMTEXTW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            if (!item || !item->pszText || item->cchTextMax <= 0) {
                result = 0;
                return true;
            }
            // Emptied first, so that a row that does not exist leaves a terminated buffer.
            item->pszText[0] = 0;
            result = r && item->iSubItem >= 0 ? copyOut(r->text(item->iSubItem), static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText)) : 0;
            return true;
        }
        case LVM_SETITEMW:
        case LVM_GETITEMW: {
            auto* item = reinterpret_cast<LVITEMW*>(lParam);
            QTreeWidgetItem* r = item ? row(item->iItem) : nullptr;
            if (!r) {
                result = FALSE;
                return true;
            }
            if (item->mask & LVIF_PARAM) {
                if (message == LVM_SETITEMW)
                    r->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(item->lParam));
                else
                    item->lParam = static_cast<LPARAM>(r->data(0, Qt::UserRole).toLongLong());
            }
            result = TRUE;
            return true;
        }
        case LVM_GETITEMCOUNT: result = list->topLevelItemCount(); return true;
        case LVM_DELETEITEM: {
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            delete r; // NOLINT: the list owns its rows
            result = r ? TRUE : FALSE;
            return true;
        }
        case LVM_DELETEALLITEMS: list->clear(); result = TRUE; return true;
        case LVM_GETNEXTITEM: {
            result = -1;
            // Starts after wParam, so -1 looks from the first row and each reply leads on to the
            // next: with rows 1 and 4 selected, -1 gives 1, 1 gives 4 and 4 gives -1.
            for (int i = static_cast<int>(wParam) + 1; i < list->topLevelItemCount(); ++i)
                if (!(lParam & LVNI_SELECTED) || list->topLevelItem(i)->isSelected()) {
                    result = i;
                    break;
                }
            return true;
        }
        case LVM_SETITEMSTATE: {
            const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
            const int index = static_cast<int>(wParam);
            if (!item || (index != -1 && !row(index))) {
                result = FALSE;
                return true;
            }
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (index != -1 && i != index)
                    continue;
                // Bits outside stateMask are left alone, and index -1 reaches here for all rows.
                // Signals are not blocked, so the selection slot of MakeWidget reports the changes
                // as LVN_ITEMCHANGED.
                if (item->stateMask & LVIS_SELECTED)
                    list->topLevelItem(i)->setSelected((item->state & LVIS_SELECTED) != 0);
                // NoUpdate moves the focus alone; setCurrentItem without it would change the
                // selection too.
                if ((item->stateMask & LVIS_FOCUSED) && (item->state & LVIS_FOCUSED))
                    list->setCurrentItem(list->topLevelItem(i), 0, QItemSelectionModel::NoUpdate);
            }
            result = TRUE;
            return true;
        }
        case LVM_GETITEMSTATE: {
            QTreeWidgetItem* r = row(static_cast<int>(wParam));
            UINT state = 0;
            if (r && r->isSelected())
                state |= LVIS_SELECTED;
            // The focused row is Qt's current item, which need not be selected.
            if (r && list->currentItem() == r)
                state |= LVIS_FOCUSED;
            // lParam names the bits asked for; others are left out even when they are set.
            result = static_cast<LRESULT>(state & static_cast<UINT>(lParam));
            return true;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: result = 0; return true;
        default: break;
        }
    }
    if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
        switch (message) {
        case TCM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item) {
                result = -1;
                return true;
            }
            // The first tab becomes current as soon as it is inserted, which without the blocker
            // would send TCN_SELCHANGE.
            const QSignalBlocker block(tabs);
            const int at = std::clamp(static_cast<int>(wParam), 0, tabs->count());
            const QString label = (item->mask & TCIF_TEXT) && item->pszText ? QString::fromUtf16(item->pszText) : QString();
            result = tabs->insertTab(at, label);
            // After insertTab, whose reply is the index that the tab really has.
            tabs->setTabData(static_cast<int>(result), QVariant::fromValue<qlonglong>((item->mask & TCIF_PARAM) ? item->lParam : 0));
            return true;
        }
        case TCM_GETITEMW: {
            auto* item = reinterpret_cast<TCITEMW*>(lParam);
            const int index = static_cast<int>(wParam);
            if (!item || index < 0 || index >= tabs->count()) {
                result = FALSE;
                return true;
            }
            if (item->mask & TCIF_PARAM)
                item->lParam = static_cast<LPARAM>(tabs->tabData(index).toLongLong());
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
                copyOut(tabs->tabText(index), static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
            result = TRUE;
            return true;
        }
        case TCM_GETITEMCOUNT: result = tabs->count(); return true;
        case TCM_GETCURSEL: result = tabs->currentIndex(); return true;
        case TCM_SETCURSEL: {
            const int index = static_cast<int>(wParam);
            if (index < 0 || index >= tabs->count()) {
                result = -1;
                return true;
            }
            const QSignalBlocker block(tabs);
            // The reply is the tab that was current before, so it is read ahead of the switch.
            result = tabs->currentIndex();
            tabs->setCurrentIndex(index);
            return true;
        }
        case TCM_DELETEALLITEMS: {
            const QSignalBlocker block(tabs);
            while (tabs->count())
                tabs->removeTab(0);
            result = TRUE;
            return true;
        }
        default: break;
        }
    }
    if (auto* picker = qobject_cast<QDateTimeEdit*>(widget)) {
        switch (message) {
        case DTM_GETSYSTEMTIME:
            if (auto* out = reinterpret_cast<SYSTEMTIME*>(lParam))
                *out = ToSystemTime(picker->dateTime());
            result = GDT_VALID;
            return true;
        case DTM_SETSYSTEMTIME: {
            const auto* in = reinterpret_cast<const SYSTEMTIME*>(lParam);
            if (!in) {
                result = FALSE;
                return true;
            }
            const QDate date(in->wYear, in->wMonth, in->wDay);
            const QTime time(in->wHour, in->wMinute, in->wSecond, in->wMilliseconds);
            // A date such as 30 February is refused and the picker keeps its value.
            if (!date.isValid() || !time.isValid()) {
                result = FALSE;
                return true;
            }
            picker->setDateTime(QDateTime(date, time));
            result = TRUE;
            return true;
        }
        case DTM_SETFORMATW: {
            const auto* f = reinterpret_cast<const WCHAR*>(lParam);
            // The caller's format is in the picker's own language and passes through PickerFormat;
            // a null pointer sets the day-first form, which is already in Qt's.
            picker->setDisplayFormat(f ? PickerFormat(QString::fromUtf16(f)) : QStringLiteral("dd/MM/yyyy"));
            result = TRUE;
            return true;
        }
        default: break;
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const bool sorted = impl->style & CBS_SORT;
        switch (message) {
        case WM_SETTEXT:
            if (combo->isEditable())
                combo->setEditText(text(lParam));
            result = TRUE;
            return true;
        case WM_GETTEXT: result = copyOut(combo->currentText(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = combo->currentText().size(); return true;
        case CB_ADDSTRING: {
            const QString s = text(lParam);
            int at = combo->count();
            // The new item goes behind those that compare equal regardless of case, so equal
            // strings keep the order in which they were added: with Apple and banana in the list,
            // Banana goes to 2.
            if (sorted) {
                at = 0;
                while (at < combo->count() && noCase(combo->itemText(at), s) <= 0)
                    ++at;
            }
            // Adding a string must not change the selection, though Qt makes the first item of an
            // empty box current by itself. `keep` is therefore put back, one higher if the new
            // item stands at or before it: with item 2 selected, an insertion at 1 makes it 3.
            const QSignalBlocker block(combo);
            const int keep = combo->currentIndex();
            const QString edit = combo->isEditable() ? combo->currentText() : QString();
            combo->insertItem(at, s);
            combo->setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
            // Setting the index to -1 clears the edit field, so what stood there is written back.
            if (keep < 0 && combo->isEditable())
                combo->setEditText(edit);
            result = at;
            return true;
        }
        case CB_INSERTSTRING: {
            // A negative index appends, without regard to CBS_SORT. An index equal to the count
            // appends too, and a larger one is an error.
            const int at = static_cast<int>(static_cast<intptr_t>(wParam)) < 0 ? combo->count() : static_cast<int>(wParam);
            if (at > combo->count()) { result = CB_ERR; return true; }
            const QSignalBlocker block(combo);
            const int keep = combo->currentIndex();
            combo->insertItem(at, text(lParam));
            combo->setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
            result = at;
            return true;
        }
        case CB_DELETESTRING: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            const QSignalBlocker block(combo);
            combo->removeItem(i);
            // The reply is the number of items left, not an index.
            result = combo->count();
            return true;
        }
        case CB_RESETCONTENT: {
            const QSignalBlocker block(combo);
            combo->clear();
            result = 0;
            return true;
        }
        case CB_GETCOUNT: result = combo->count(); return true;
        case CB_GETCURSEL: result = combo->currentIndex(); return true;
        case CB_SETCURSEL: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            const QSignalBlocker block(combo);
            // An index outside the list clears the selection and answers CB_ERR, also for -1,
            // which asks for just that.
            if (i < 0 || i >= combo->count()) {
                combo->setCurrentIndex(-1);
                result = CB_ERR;
            } else {
                combo->setCurrentIndex(i);
                result = i;
            }
            return true;
        }
        case CB_GETLBTEXT: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            const QString s = combo->itemText(i);
            auto* out = reinterpret_cast<WCHAR*>(lParam);
            // The message carries no buffer size: `out` must have room for the text and a
            // terminator, that is CB_GETLBTEXTLEN plus 1 characters.
            if (out) {
                std::char_traits<char16_t>::copy(out, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
                out[s.size()] = 0;
            }
            result = s.size();
            return true;
        }
        case CB_GETLBTEXTLEN: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= combo->count()) ? CB_ERR : combo->itemText(i).size();
            return true;
        }
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            // the search starts after `start` and wraps round to the items before it
            const QString s = text(lParam);
            const int n = combo->count();
            const int start = static_cast<int>(static_cast<intptr_t>(wParam));
            result = CB_ERR;
            for (int k = 1; k <= n; ++k) {
                // With 4 items and start 2 the order is 3, 0, 1, 2; with start -1 it is 0, 1, 2,
                // 3. An empty box does not enter the loop, so n is not 0 in the division.
                const int i = ((start < 0 ? -1 : start) + k) % n;
                const QString item = combo->itemText(i);
                // The exact form compares whole strings; CB_FINDSTRING and CB_SELECTSTRING are
                // content with the beginning, so "ba" finds Banana.
                const bool match = message == CB_FINDSTRINGEXACT ? noCase(item, s) == 0 : item.startsWith(s, Qt::CaseInsensitive);
                if (match) {
                    result = i;
                    break;
                }
            }
            if (message == CB_SELECTSTRING && result != CB_ERR) {
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(static_cast<int>(result));
            }
            return true;
        }
        case CB_SETITEMDATA: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            combo->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
            result = TRUE;
            return true;
        }
        case CB_GETITEMDATA: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= combo->count()) ? CB_ERR : static_cast<LRESULT>(combo->itemData(i).toULongLong());
            return true;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) combo->showPopup(); else combo->hidePopup();
            result = TRUE;
            return true;
        case CB_GETDROPPEDSTATE: result = combo->view() && combo->view()->isVisible(); return true;
        case CB_LIMITTEXT:
            // 0 asks for the largest limit, here 32767, which is also the default of QLineEdit.
            if (combo->lineEdit()) combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
            result = TRUE;
            return true;
        default: break;
        }
        // The parts below are for other widget classes, so the search for a handler ends here.
        return false;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        switch (message) {
        case WM_SETTEXT: edit->setText(text(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = copyOut(edit->text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = edit->text().size(); return true;
        case EM_SETSEL: {
            const int from = static_cast<int>(static_cast<intptr_t>(wParam));
            const int to = static_cast<int>(lParam);
            // setSelection takes a length, not an end: (2, 5) becomes 3 characters from 2, and (0,
            // -1) the whole text.
            if (from < 0) edit->deselect();
            else edit->setSelection(from, (to < 0 ? edit->text().size() : to) - from);
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            // Without a selection both ends are the cursor's position.
            const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const int end = edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            // The reply has 16 bits for each end; the pointers, either of which may be null, give
            // them whole.
            result = MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
            return true;
        }
        case EM_REPLACESEL: edit->insert(text(lParam)); result = 0; return true;
        case EM_LIMITTEXT: edit->setMaxLength(wParam ? static_cast<int>(wParam) : 32767); result = 0; return true;
        case EM_SETREADONLY:
            edit->setReadOnly(wParam != 0);
            // The style is kept in step with the widget, so that reading the window's style later
            // gives the present state.
            impl->style = wParam ? (impl->style | ES_READONLY) : (impl->style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_SETPASSWORDCHAR:
            edit->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
            impl->style = wParam ? (impl->style | ES_PASSWORD) : (impl->style & ~ES_PASSWORD);
            result = 0;
            return true;
        default: break;
        }
        return false;
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        switch (message) {
        // Qt's document breaks lines with \n alone, the window's text with \r\n; this and the two
        // messages below convert between them.
        case WM_SETTEXT: edit->setPlainText(text(lParam).replace(u"\r\n"_qs, u"\n"_qs)); result = TRUE; return true;
        case WM_GETTEXT: result = copyOut(edit->toPlainText().replace(u'\n', u"\r\n"_qs), wParam, lParam); return true;
        // The length must count the added \r as well: two letters on two lines give 4. Counted
        // without it, a buffer made from this length would cut the text of WM_GETTEXT.
        case WM_GETTEXTLENGTH: result = edit->toPlainText().replace(u'\n', u"\r\n"_qs).size(); return true;
        case EM_SETREADONLY:
            edit->setReadOnly(wParam != 0);
            impl->style = wParam ? (impl->style | ES_READONLY) : (impl->style & ~ES_READONLY);
            result = TRUE;
            return true;
        case EM_REPLACESEL: edit->insertPlainText(text(lParam)); result = 0; return true;
        default: break;
        }
        return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        switch (message) {
        case WM_SETTEXT: button->setText(text(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = copyOut(button->text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = button->text().size(); return true;
        case BM_GETCHECK: {
            // A check box may have a third state, which isChecked() does not tell apart; the other
            // buttons know two.
            if (auto* c = qobject_cast<QCheckBox*>(button))
                result = c->checkState() == Qt::Checked ? BST_CHECKED : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
            else
                result = button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
            return true;
        }
        case BM_SETCHECK:
            // Neither call raises `clicked`, so setting a check sends no BN_CLICKED. For a button
            // that cannot be checked the message does nothing.
            if (auto* c = qobject_cast<QCheckBox*>(button))
                c->setCheckState(wParam == BST_CHECKED ? Qt::Checked : wParam == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
            else if (button->isCheckable())
                button->setChecked(wParam == BST_CHECKED);
            result = 0;
            return true;
        // click() acts like a click by the user: it toggles a checkable button and sends
        // BN_CLICKED through the slot of MakeWidget. On a disabled button it does nothing.
        case BM_CLICK: button->click(); result = 0; return true;
        default: break;
        }
        return false;
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // No signal leaves the list while a message is handled, so neither LB_SETCURSEL nor the
        // removal of a selected item sends LBN_SELCHANGE.
        const QSignalBlocker block(list);
        switch (message) {
        case LB_ADDSTRING: {
            const QString s = text(lParam);
            int at = list->count();
            // Sorted as in a combo box: without regard to case and behind equal strings.
            if (impl->style & LBS_SORT) {
                at = 0;
                while (at < list->count() && noCase(list->item(at)->text(), s) <= 0)
                    ++at;
            }
            list->insertItem(at, s);
            result = at;
            return true;
        }
        case LB_INSERTSTRING: {
            const int at = static_cast<int>(static_cast<intptr_t>(wParam)) < 0 ? list->count() : static_cast<int>(wParam);
            if (at > list->count()) { result = LB_ERR; return true; }
            list->insertItem(at, text(lParam));
            result = at;
            return true;
        }
        case LB_DELETESTRING: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            // takeItem releases the item from the list's ownership, so it has to be deleted here.
            delete list->takeItem(i);
            result = list->count();
            return true;
        }
        case LB_RESETCONTENT: list->clear(); result = 0; return true;
        case LB_GETCOUNT: result = list->count(); return true;
        // Qt's current item can be unselected; it counts as the selection only if it is selected
        // too.
        case LB_GETCURSEL: result = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : LB_ERR; return true;
        case LB_SETCURSEL: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            // Current row and selection are separate things in Qt, so both are cleared.
            if (i < 0 || i >= list->count()) { list->setCurrentRow(-1); list->clearSelection(); result = LB_ERR; }
            else { list->setCurrentRow(i); result = i; }
            return true;
        }
        case LB_GETTEXT: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            const QString s = list->item(i)->text();
            auto* out = reinterpret_cast<WCHAR*>(lParam);
            // As with CB_GETLBTEXT, the caller's buffer needs room for LB_GETTEXTLEN plus 1
            // characters.
            if (out) {
                std::char_traits<char16_t>::copy(out, reinterpret_cast<const char16_t*>(s.utf16()), static_cast<size_t>(s.size()));
                out[s.size()] = 0;
            }
            result = s.size();
            return true;
        }
        case LB_GETTEXTLEN: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= list->count()) ? LB_ERR : list->item(i)->text().size();
            return true;
        }
        case LB_FINDSTRINGEXACT: {
            const QString s = text(lParam);
            const int n = list->count();
            const int start = static_cast<int>(static_cast<intptr_t>(wParam));
            result = LB_ERR;
            for (int k = 1; k <= n; ++k) {
                // Begins after `start` and wraps round, looking at `start` itself last, as the
                // combo box does.
                const int i = ((start < 0 ? -1 : start) + k) % n;
                if (noCase(list->item(i)->text(), s) == 0) { result = i; break; }
            }
            return true;
        }
        case LB_SETITEMDATA: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            list->item(i)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
            result = TRUE;
            return true;
        }
        case LB_GETITEMDATA: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= list->count()) ? LB_ERR : static_cast<LRESULT>(list->item(i)->data(Qt::UserRole).toULongLong());
            return true;
        }
        default: break;
        }
        return false;
    }
    if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        switch (message) {
        // The reply packs the old range, minimum in the low word, and is put together before
        // setRange replaces it.
        case PBM_SETRANGE32: result = MAKELONG(static_cast<WORD>(bar->minimum()), static_cast<WORD>(bar->maximum())); bar->setRange(static_cast<int>(wParam), static_cast<int>(lParam)); return true;
        case PBM_SETPOS: result = bar->value(); bar->setValue(static_cast<int>(wParam)); return true;
        case PBM_GETPOS: result = bar->value(); return true;
        default: break;
        }
        return false;
    }
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        const QSignalBlocker block(slider);
        switch (message) {
        case TBM_GETPOS: result = slider->value(); return true;
        // The new position is in lParam, whereas PBM_SETPOS above has it in wParam; setValue
        // clamps it to the range.
        case TBM_SETPOS: slider->setValue(static_cast<int>(lParam)); result = 0; return true;
        case TBM_GETRANGEMIN: result = slider->minimum(); return true;
        case TBM_GETRANGEMAX: result = slider->maximum(); return true;
        case TBM_SETRANGEMIN: slider->setMinimum(static_cast<int>(lParam)); result = 0; return true;
        case TBM_SETRANGEMAX: slider->setMaximum(static_cast<int>(lParam)); result = 0; return true;
        default: break;
        }
        return false;
    }
    return false;
}

// Draws the control's own look into `target`. With inBase set, the paint event that render() sends
// goes to Qt's handling rather than out as a new WM_PAINT. Children are left out, since
// DrawChildren is not among the flags.
void Bridge::RenderDefault(QPaintDevice* target, QPoint offset)
{
    QWidget* w = Widget();
    const bool was = inBase;
    inBase = true;
    w->render(target, offset, QRegion(), QWidget::DrawWindowBackground);
    inBase = was;
}

// Cuts the pixels of the key colour out of the window by giving the widget a mask of all the
// others. For a window that is not, or no longer, layered with a colour key it takes an existing
// mask off instead.
void ApplyColourKey(WndImpl* impl)
{
    QWidget* w = impl ? impl->Widget() : nullptr;
    if (!w || !impl->bridge || impl->bridge->keying)
        return;
    // Cleared on both ways out below, or ScheduleColourKey would take a run as still waiting and
    // queue no other.
    impl->bridge->keyPending = false;
    if (!(impl->exStyle & WS_EX_LAYERED) || !(impl->layeredFlags & LWA_COLORKEY)) {
        if (!w->mask().isEmpty())
            w->clearMask();
        return;
    }
    // grab() paints the widget and so passes through Paint, which calls ScheduleColourKey;
    // `keying` makes that call, and a nested one of this function, return at once.
    impl->bridge->keying = true;
    const QImage picture = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    impl->bridge->keying = false;
    const QRgb key = qRgb(GetRValue(impl->colourKey), GetGValue(impl->colourKey), GetBValue(impl->colourKey));
    // the shown part: every pixel but those of the key colour, as runs of each row
    QRegion shown;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            // The top byte of the pixels is left out of the comparison, as only the colour counts.
            if ((row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < picture.width() && (row[x] & 0xFFFFFFu) != (key & 0xFFFFFFu))
                ++x;
            // For a row K A A K B, K being the key colour, this adds x 1 with width 2 and x 4 with
            // width 1.
            shown += QRect(start, y, x - start, 1);
        }
    }
    // A new mask can bring a repaint, whose Paint schedules this function again; setting it only
    // when it differs lets that come to rest.
    if (shown != w->mask())
        w->setMask(shown);
}

// Leaves the work to the event loop, because ApplyColourKey paints the widget through grab() and
// this is called at the end of a paint event. keyPending folds the paints that come before the
// queued run into one.
void ScheduleColourKey(WndImpl* impl)
{
    if (!impl || !impl->bridge || impl->bridge->keying || impl->bridge->keyPending)
        return;
    // Windows without a colour key stop here, so a mask left from an earlier key is not taken off
    // by painting; that needs a direct call of ApplyColourKey.
    if (!(impl->exStyle & WS_EX_LAYERED) || !(impl->layeredFlags & LWA_COLORKEY))
        return;
    impl->bridge->keyPending = true;
    QPointer<QWidget> w(impl->Widget());
    // The handle is kept and not the record, as the window may be destroyed before the queued call
    // runs. ImplOf looks the record up afresh then, and the QPointer tells whether the widget is
    // still there.
    const HWND hwnd = impl->hwnd;
    QMetaObject::invokeMethod(
        w, [w, hwnd] {
            if (w)
                ApplyColourKey(ImplOf(hwnd));
        },
        Qt::QueuedConnection);
}

UINT VirtualKey(int key)
{
    // Qt numbers letters and digits by their ASCII codes, as the virtual keys do: Key_A is 0x41 on
    // both sides.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);
    // Both sides number the function keys without gaps, so Key_F5 gives VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default: return static_cast<UINT>(key & 0xFF);
    }
}

} // namespace wq::mfc::detail
