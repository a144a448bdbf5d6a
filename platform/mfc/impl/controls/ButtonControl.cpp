// "BUTTON": push buttons, check boxes and radio buttons (Qt's), group boxes and owner-drawn
// buttons (drawn by the layer and by the parent through WM_DRAWITEM).

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/GdiImpl.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

namespace wq::mfc::detail {

namespace {

/** Auto radio buttons switch off the others of their group: the siblings between WS_GROUP marks. */
void UncheckGroup(WndImpl* impl)
{
    QWidget* w = impl->Widget();
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (!parent)
        return;
    // The children come in the order Qt holds them, and those with no window record are left out,
    // so group marks are looked for among the layer's own windows only.
    std::vector<WndImpl*> siblings;
    for (QObject* o : parent->children())
        if (WndImpl* s = ImplOf(HwndProperty(o)))
            siblings.push_back(s);
    const auto self = std::find(siblings.begin(), siblings.end(), impl);
    if (self == siblings.end())
        return;
    auto first = self;
    // The walk back ends at the nearest sibling with WS_GROUP, which may be the clicked button
    // itself, or at the first sibling when none has it. With A (WS_GROUP), B, C, D (WS_GROUP) and
    // C clicked, it ends at A; the loop below then clears A and B and stops at D.
    while (first != siblings.begin() && !((*first)->style & WS_GROUP))
        --first;
    for (auto it = first; it != siblings.end(); ++it) {
        // The first button usually carries the mark that opens its own group, so only a later mark
        // ends the run.
        if (it != first && ((*it)->style & WS_GROUP))
            break;
        // Other kinds of control inside the group are passed over, and so are plain BS_RADIOBUTTON
        // ones. setChecked() emits no clicked signal, so the buttons switched off send no
        // BN_CLICKED.
        if (*it != impl && (*it)->kind == WndKind::Button && ((*it)->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            if (auto* b = qobject_cast<QAbstractButton*>((*it)->Widget()))
                b->setChecked(false);
    }
}

LRESULT ButtonDialogCode(DWORD style)
{
    switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
    }
}

/** An owner-drawn button's picture: the parent draws it (WM_DRAWITEM) into `dc`. */
void DrawByParent(WndImpl* impl, HDC dc, bool pressed)
{
    const QSize size = impl->ClientSize();
    UINT state = 0;
    if (pressed)
        state |= ODS_SELECTED;
    if (!IsWindowEnabled(impl->hwnd))
        state |= ODS_DISABLED;
    if (GetFocus() == impl->hwnd)
        state |= ODS_FOCUS;
    if (!KeyboardCuesShown(impl->hwnd))
        state |= ODS_NOFOCUSRECT | ODS_NOACCEL;
    // The fields are filled by position, so their order must stay that of DRAWITEMSTRUCT. The
    // action is ODA_DRAWENTIRE even when only the focus or the pressed state changed: the parent
    // gets the whole client area to draw at each paint.
    DRAWITEMSTRUCT dis{ODT_BUTTON, impl->id, 0, ODA_DRAWENTIRE, state, impl->hwnd, dc, RECT{0, 0, size.width(), size.height()}, 0};
    // SendMessageW returns only once the parent has handled the message, so the structure may live
    // on the stack.
    SendMessageW(impl->parent, WM_DRAWITEM, impl->id, reinterpret_cast<LPARAM>(&dis));
}

template <class Base>
class ButtonBridge final : public Bridged<Base> {
public:
    using Bridged<Base>::Bridged;

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        // a class that makes its button owner-drawn once the window is there (the style changed
        // in PreSubclassWindow, or later) draws it from then on; the button keeps its behaviour
        WndImpl* impl = this->impl;
        // The style is already the new one here. The message is not claimed: the test below
        // returns false for it.
        if (message == WM_STYLECHANGED) {
            this->setMouseTracking((impl->style & BS_TYPEMASK) == BS_OWNERDRAW); // its class follows the pointer
            this->update();
        }
        if (message != WM_PAINT || (impl->style & BS_TYPEMASK) != BS_OWNERDRAW)
            return false;
        // The pressed look comes from Qt's own isDown(), since this button still handles its mouse
        // and keys as a Qt button; OwnerDrawBridge has to keep that state in its record.
        PaintOwnLook(impl, wParam, [this, impl](HDC dc) { DrawByParent(impl, dc, this->isDown()); });
        result = 0;
        return true;
    }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QAbstractButton* button = this;
        switch (message) {
        case WM_SETTEXT: button->setText(TextArg(lParam)); result = TRUE; return true;
        case WM_GETTEXT: result = CopyOut(button->text(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = button->text().size(); return true;
        case BM_GETCHECK: {
            // Only a check box can answer with the third state; radio and push buttons give
            // checked or unchecked.
            if (auto* c = qobject_cast<QCheckBox*>(button))
                result = c->checkState() == Qt::Checked ? BST_CHECKED : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
            else
                result = button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
            return true;
        }
        case BM_SETCHECK:
            if (auto* c = qobject_cast<QCheckBox*>(button))
                c->setCheckState(wParam == BST_CHECKED ? Qt::Checked : wParam == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
            else if (button->isCheckable())
                button->setChecked(wParam == BST_CHECKED);
            result = 0;
            return true;
        // click() does nothing on a disabled button; otherwise it emits clicked, and the handler
        // connected in MakeButton sends BN_CLICKED.
        case BM_CLICK: button->click(); result = 0; return true;
        case BM_SETSTYLE: {
            // the dialog manager moves the default look between push buttons
            WndImpl* impl = this->impl;
            const DWORD type = static_cast<DWORD>(wParam) & BS_TYPEMASK;
            if (auto* push = qobject_cast<QPushButton*>(button); push && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
                // The type is also kept in the style because DialogCode() reads it from there:
                // after a change to BS_DEFPUSHBUTTON it answers DLGC_DEFPUSHBUTTON. The other
                // style bits stay as they were.
                impl->style = (impl->style & ~BS_TYPEMASK) | type;
                push->setDefault(type == BS_DEFPUSHBUTTON);
            }
            result = 0;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return ButtonDialogCode(this->impl->style); }

protected:
    /** Drawn by its class, the whole button takes clicks (not only a check box's box and text). */
    bool hitButton(const QPoint& pos) const override
    {
        if ((this->impl->style & BS_TYPEMASK) == BS_OWNERDRAW)
            return this->rect().contains(pos);
        return Base::hitButton(pos);
    }
};

// A plain widget painted by the layer, with the caption taken from the record's text; all messages
// but WM_PAINT are left unclaimed here.
class GroupBoxBridge final : public Bridged<QWidget> {
public:
    using Bridged::Bridged;
    bool Native() const override { return false; }

    LRESULT DialogCode(WPARAM) const override { return DLGC_STATIC; }
    bool PassesClicks() const override { return true; } // the controls framed by it take theirs

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message != WM_PAINT)
            return false;
        PaintOwnLook(impl, wParam, [this](HDC dc) { Paint(dc); });
        result = 0;
        return true;
    }

private:
    void Paint(HDC dc)
    {
        const QSize size = impl->ClientSize();
        // The font must be selected before the text is measured, as the frame's top and the
        // caption's box both follow from its size.
        SelectObject(dc, impl->font ? impl->font : DefaultGuiFont());
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        const int half = tm.tmHeight / 2;
        // The top edge runs through the middle of the caption's line: with a text height of 16 the
        // frame starts at 8 and the caption takes 0 to 16.
        RECT frame{0, half, size.width(), size.height()};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (impl->text.IsEmpty())
            return;
        SIZE extent{};
        const CString shown = impl->text;
        GetTextExtentPoint32W(dc, shown, shown.GetLength(), &extent);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(IsWindowEnabled(impl->hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        // A caption 50 wide in a box 200 wide gets 8 to 62, its text starting at 10 after the
        // shift below, which leaves 2 free on either side. In a box only 40 wide the right end is
        // held at 38, inside the frame, and the text is cut there.
        RECT text{8, 0, std::min<int>(8 + extent.cx + 4, size.width() - 2), tm.tmHeight};
        // Filled after the frame is drawn, this wipes the piece of the top edge behind the
        // caption.
        FillRect(dc, &text, GetSysColorBrush(COLOR_BTNFACE));
        text.left += 2;
        DrawTextW(dc, shown, shown.GetLength(), &text, DT_SINGLELINE | DT_LEFT | DT_TOP);
    }
};

/** BS_OWNERDRAW: the layer keeps the pressed state and the parent draws every state. */
class OwnerDrawBridge final : public Bridged<QWidget> {
public:
    using Bridged::Bridged;
    bool Native() const override { return false; }
    LRESULT DialogCode(WPARAM) const override { return ButtonDialogCode(impl->style); }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        switch (message) {
        case WM_PAINT:
            PaintOwnLook(impl, wParam, [this](HDC dc) { Paint(dc); });
            return true;
        case WM_LBUTTONDOWN:
        // The second press of a double click comes as its own message; taken as a normal press, it
        // lets two quick clicks give two BN_CLICKED.
        case WM_LBUTTONDBLCLK:
            if (IsWindowEnabled(impl->hwnd)) {
                impl->pressed = true;
                SetFocus(impl->hwnd);
                update();
            }
            return true;
        case WM_LBUTTONUP:
            if (impl->pressed) {
                // The state is cleared before the parent is told, so a handler that runs long or
                // repaints finds the button up. A release with no press before it does nothing.
                impl->pressed = false;
                update();
                const QPoint p(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                // A release outside the button cancels the click. The coordinates are signed, so a
                // drag past the left or top edge gives negative values and fails the test.
                if (QRect(QPoint(0, 0), impl->ClientSize()).contains(p))
                    impl->Notify(BN_CLICKED);
            }
            return true;
        case WM_KEYDOWN:
            // Space clicks as the key goes down and leaves the pressed state alone; other keys are
            // claimed without effect.
            if (wParam == VK_SPACE)
                impl->Notify(BN_CLICKED);
            return true;
        case BM_CLICK:
            if (IsWindowEnabled(impl->hwnd))
                impl->Notify(BN_CLICKED);
            return true;
        default: return false;
        }
    }

private:
    void Paint(HDC dc) { DrawByParent(impl, dc, impl->pressed); }
};

} // namespace

Bridge* MakeButton(ControlArgs& args)
{
    // Taken before the record is moved into the bridge, since args.impl is empty afterwards; the
    // click handler below needs it.
    WndImpl* rec = args.impl.get();
    const DWORD type = args.style & BS_TYPEMASK;
    QAbstractButton* b = nullptr;
    Bridge* bridge = nullptr;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE) {
        auto* w = new ButtonBridge<QCheckBox>(std::move(args.impl), args.parent);
        w->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        b = w;
        bridge = w;
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        auto* w = new ButtonBridge<QRadioButton>(std::move(args.impl), args.parent);
        // Qt would treat all radio buttons of one parent as a single group and knows nothing of
        // WS_GROUP; UncheckGroup() does this work instead. It also lets BM_SETCHECK clear a
        // checked button, which Qt refuses in an exclusive group.
        w->setAutoExclusive(false);
        b = w;
        bridge = w;
    } else {
        auto* w = new ButtonBridge<QPushButton>(std::move(args.impl), args.parent);
        // Otherwise Qt could make a button the default as it gets the focus; here the default
        // moves through BM_SETSTYLE.
        w->setAutoDefault(false);
        w->setDefault(type == BS_DEFPUSHBUTTON);
        b = w;
        bridge = w;
    }
    // The button is the connection's context, so the handler goes away with it. The type is the
    // one at creation; later style changes do not reach it.
    QObject::connect(b, &QAbstractButton::clicked, b, [rec, type] {
        // Qt has already checked the clicked button, so clearing the others first lets the
        // parent's BN_CLICKED handler read a group with one choice.
        if (type == BS_AUTORADIOBUTTON)
            UncheckGroup(rec);
        rec->Notify(BN_CLICKED);
    });
    return bridge;
}

Bridge* MakeGroupBox(ControlArgs& args)
{
    return new GroupBoxBridge(std::move(args.impl), args.parent, args.topFlags);
}

Bridge* MakeOwnerDrawButton(ControlArgs& args)
{
    auto* w = new OwnerDrawBridge(std::move(args.impl), args.parent, args.topFlags);
    w->setMouseTracking(true);
    // A plain QWidget takes no focus by default; this lets both Tab and a click give it.
    w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

} // namespace wq::mfc::detail
