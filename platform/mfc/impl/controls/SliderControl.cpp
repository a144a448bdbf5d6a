// "msctls_trackbar32": the slider on QSlider; moves reach the parent as WM_HSCROLL (WM_VSCROLL
// with TBS_VERT): SB_THUMBTRACK while it is dragged and SB_ENDSCROLL when the user lets go; a key
// or a click on the track sends its step's code (SB_LINEDOWN, SB_PAGEUP...) and SB_ENDSCROLL.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ScrollBars.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QSlider>

namespace wq::mfc::detail {

namespace {

class SliderBridge final : public Bridged<QSlider> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const QSignalBlocker block(this);
        switch (message) {
        case TBM_GETPOS: result = value(); return true;
        case TBM_SETPOS: setValue(static_cast<int>(lParam)); result = 0; return true;
        case TBM_GETRANGEMIN: result = minimum(); return true;
        case TBM_GETRANGEMAX: result = maximum(); return true;
        case TBM_SETRANGEMIN: setMinimum(static_cast<int>(lParam)); result = 0; return true;
        case TBM_SETRANGEMAX: setMaximum(static_cast<int>(lParam)); result = 0; return true;
        case TBM_SETTICFREQ:
            // A tick every n positions below the track (none for 0).
            setTickInterval(static_cast<int>(wParam));
            setTickPosition(wParam > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
            result = 0;
            return true;
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeSlider(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new SliderBridge(std::move(args.impl), args.parent);
    w->setOrientation((args.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal);
    w->setRange(0, 100);
    QObject::connect(w, &QSlider::actionTriggered, w, [rec, w](int action) {
        const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        if (action == QAbstractSlider::SliderMove) {
            SendMessageW(rec->parent, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(w->sliderPosition())),
                reinterpret_cast<LPARAM>(rec->hwnd));
            return;
        }
        // A key or a click on the track moves the slider by a step and ends there, as a
        // trackbar reports it: the step's code, then the end. Both leave once the new value is
        // set (the action is reported before the slider takes it).
        UINT code = SB_ENDSCROLL;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        default: break;
        }
        QMetaObject::invokeMethod(
            w,
            [rec, message, code] {
                if (code != SB_ENDSCROLL)
                    SendMessageW(rec->parent, message, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(rec->hwnd));
                SendMessageW(rec->parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(rec->hwnd));
            },
            Qt::QueuedConnection);
    });
    QObject::connect(w, &QSlider::sliderReleased, w, [rec, w] {
        const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessageW(rec->parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(rec->hwnd));
    });
    return w;
}

} // namespace wq::mfc::detail
