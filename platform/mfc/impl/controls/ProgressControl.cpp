// "msctls_progress32": the progress bar on QProgressBar, 0 to 100 until a range is set.

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QProgressBar>

namespace wq::mfc::detail {

namespace {

// Answers the progress bar messages from the QProgressBar's own range and value, so no second copy
// of the state has to be kept in step, and messages it doesn't know return false.
class ProgressBridge final : public Bridged<QProgressBar> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        case PBM_SETRANGE32:
            // The old range is packed before setRange replaces it: a fresh bar answers 0 in the
            // low word, 100 in the high word.
            result = MAKELONG(static_cast<WORD>(minimum()), static_cast<WORD>(maximum()));
            setRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return true;
        case PBM_SETPOS: result = value(); setValue(static_cast<int>(wParam)); return true;
        case PBM_GETPOS: result = value(); return true;
        default: return false;
        }
    }
};

} // namespace

Bridge* MakeProgress(ControlArgs& args)
{
    auto* w = new ProgressBridge(std::move(args.impl), args.parent);
    w->setRange(0, 100);
    // A new QProgressBar starts at -1, its reset state, so PBM_GETPOS would not answer 0 without
    // this.
    w->setValue(0);
    w->setTextVisible(false);
    return w;
}

} // namespace wq::mfc::detail
