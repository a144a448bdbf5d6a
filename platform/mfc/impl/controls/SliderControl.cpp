// "msctls_trackbar32": the slider on QSlider; moves reach the parent as WM_HSCROLL (WM_VSCROLL
// with TBS_VERT): SB_THUMBTRACK while it moves, SB_ENDSCROLL when the user lets go.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QSlider>

namespace wq::mfc::detail {

namespace {

class SliderBridge final : public Bridged<QSlider> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override
    {
        const QSignalBlocker block(this);
        switch (message) {
        case TBM_GETPOS: result = value(); return true;
        case TBM_SETPOS: setValue(static_cast<int>(lParam)); result = 0; return true;
        case TBM_GETRANGEMIN: result = minimum(); return true;
        case TBM_GETRANGEMAX: result = maximum(); return true;
        case TBM_SETRANGEMIN: setMinimum(static_cast<int>(lParam)); result = 0; return true;
        case TBM_SETRANGEMAX: setMaximum(static_cast<int>(lParam)); result = 0; return true;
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
    QObject::connect(w, &QSlider::actionTriggered, w, [rec, w](int) {
        const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessageW(rec->parent, message, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(w->sliderPosition())),
            reinterpret_cast<LPARAM>(rec->hwnd));
    });
    QObject::connect(w, &QSlider::sliderReleased, w, [rec, w] {
        const UINT message = w->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessageW(rec->parent, message, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(rec->hwnd));
    });
    return w;
}

} // namespace wq::mfc::detail
