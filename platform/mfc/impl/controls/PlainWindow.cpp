// Plain windows (registered and unknown classes) and dialogs: drawn by the layer, the widget
// only carries the window.

#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

namespace wq::mfc::detail {

namespace {

class PlainBridge final : public Bridged<QWidget> {
public:
    using Bridged::Bridged;
    bool Native() const override { return false; }
};

} // namespace

Bridge* MakePlainWindow(ControlArgs& args)
{
    const WndKind kind = args.impl->kind;
    auto* w = new PlainBridge(std::move(args.impl), args.parent, args.topFlags);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::ClickFocus);
    (void)kind;
    return w;
}

} // namespace wq::mfc::detail
