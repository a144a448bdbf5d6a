// "msctls_updown32": the up-down arrows on QSpinBox; the position shows in the buddy window
// (UDS_SETBUDDYINT), the parent may refuse a move in UDN_DELTAPOS and then gets WM_VSCROLL
// (WM_HSCROLL with UDS_HORZ).

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QSpinBox>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

// Turns up-down messages into calls on a spin box, and the user's steps back into notices to the
// parent. ControlMessage serves the program's side, the valueChanged handler connected in MakeSpin
// the user's. They share dynamic properties on the widget: wqSpinByProgram silences the handler
// while a message changes the range or value, wqSpinLast holds the position the next delta counts
// from, and wqSpinBuddy holds the buddy's handle.
class SpinBridge final : public Bridged<QSpinBox> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* spin = static_cast<QSpinBox*>(static_cast<QWidget*>(this));
        switch (message) {
        case UDM_SETRANGE32: {
            spin->setProperty("wqSpinByProgram", true);
            const int low = static_cast<int>(wParam), high = static_cast<int>(lParam);
            // QSpinBox wants the lower bound first: given 100 and 0 unsorted, the range would
            // collapse to 100..100.
            spin->setRange(std::min(low, high), std::max(low, high));
            // A new range may have clamped the value, so it is read back; the next delta would
            // otherwise start from a stale position.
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
            result = spin->value();
            spin->setProperty("wqSpinByProgram", true);
            spin->setValue(static_cast<int>(lParam));
            // setValue clamps: with 0..100, a request for 150 leaves 100 here.
            spin->setProperty("wqSpinLast", spin->value());
            spin->setProperty("wqSpinByProgram", false);
            return true;
        }
        case UDM_GETPOS32: result = spin->value(); return true;
        case UDM_SETBUDDY:
            // The answer is the previous buddy; a property never set reads as 0, a null handle.
            result = static_cast<LRESULT>(spin->property("wqSpinBuddy").value<qulonglong>());
            spin->setProperty("wqSpinBuddy", QVariant::fromValue<qulonglong>(static_cast<qulonglong>(wParam)));
            return true;
        case UDM_GETBUDDY: result = static_cast<LRESULT>(spin->property("wqSpinBuddy").value<qulonglong>()); return true;
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeSpin(ControlArgs& args)
{
    // Only the arrows show: the position belongs to the buddy window.
    WndImpl* rec = args.impl.get();
    const DWORD style = args.style;
    auto* w = new SpinBridge(std::move(args.impl), args.parent);
    w->setRange(0, 100);
    w->setWrapping((style & UDS_WRAP) != 0);
    w->setKeyboardTracking(false);
    w->setProperty("wqSpinLast", 0);
    QObject::connect(w, &QSpinBox::valueChanged, w, [rec, w, style](int value) {
        if (w->property("wqSpinByProgram").toBool())
            return;
        const int last = w->property("wqSpinLast").toInt();
        // A step from 5 to 6 reports position 5 and delta 1, although the spin box already holds
        // 6.
        NMUPDOWN n{NMHDR{rec->hwnd, rec->id, UDN_DELTAPOS}, last, value - last};
        if (SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n)) != 0) {
            // Without the blocker this setValue would run the handler again and ask the parent a
            // second time.
            const QSignalBlocker block(w);
            w->setValue(last); // the parent kept the position
            return;
        }
        w->setProperty("wqSpinLast", value);
        const auto buddy = reinterpret_cast<HWND>(w->property("wqSpinBuddy").value<qulonglong>());
        if ((style & UDS_SETBUDDYINT) && buddy && IsWindow(buddy)) {
            const std::u16string text = QString::number(value).toStdU16String();
            SetWindowTextW(buddy, text.c_str());
        }
        // Sent after the buddy's text is set, so the parent's handler can read the new number
        // there. The message has 16 bits for the position: 70000 arrives as 4464, while
        // UDM_GETPOS32 gives it whole.
        SendMessageW(rec->parent, (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(value)),
            reinterpret_cast<LPARAM>(rec->hwnd));
    });
    return w;
}

} // namespace wq::mfc::detail
