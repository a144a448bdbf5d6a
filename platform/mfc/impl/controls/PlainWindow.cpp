// Plain windows (registered and unknown classes) and dialogs ("#32770"): drawn by the layer, the
// widget only carries the window. A dialog answers the dialog manager's messages: its default
// button (DM_GETDEFID, DM_SETDEFID) and focus moves (WM_NEXTDLGCTL).

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/InputPump.h"

namespace wq::mfc::detail {

namespace {

class PlainBridge final : public Bridged<QWidget> {
public:
    using Bridged::Bridged;
    bool Native() const override { return false; }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (impl->kind != WndKind::Dialog)
            return false;
        switch (message) {
        case DM_GETDEFID: result = MAKELONG(static_cast<WORD>(impl->defId), DC_HASDEFID); return true;
        case DM_SETDEFID:
            impl->defId = static_cast<int>(wParam);
            CheckDefaultButton(impl->hwnd, GetFocus());
            result = TRUE;
            return true;
        case WM_NEXTDLGCTL: {
            // lParam's low word set: wParam is the control; else the next (0) or previous tab stop
            const HWND target = LOWORD(static_cast<uintptr_t>(lParam)) ? reinterpret_cast<HWND>(wParam)
                                                                       : GetNextDlgTabItem(impl->hwnd, GetFocus(), wParam != 0);
            DialogFocus(impl->hwnd, target, true);
            result = 0;
            return true;
        }
        default: return false;
        }
    }
};

} // namespace

Bridge* MakePlainWindow(ControlArgs& args)
{
    auto* w = new PlainBridge(std::move(args.impl), args.parent, args.topFlags);
    w->setMouseTracking(true);
    w->setFocusPolicy(Qt::ClickFocus);
    return w;
}

} // namespace wq::mfc::detail
