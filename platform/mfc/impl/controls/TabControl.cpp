// "SysTabControl32": tabs with a text and a data value on QTabBar; TCN_SELCHANGE only when the
// user picks a tab.

#include "platform/mfc/Controls2.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QTabBar>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

/** The frame round the display area under the tabs, in pixels. */
constexpr int kFrame = 2;

// Maps the tab control messages onto a tab bar, with each tab's label as its text and its data
// value in the tab data. Messages that insert, select or delete block the bar's signals, because
// Qt reports a changed current tab whoever caused it. The currentChanged handler in MakeTab
// therefore stays quiet for them and tells the parent of other changes.
class TabBridge final : public Bridged<QTabBar> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QTabBar* tabs = this;
        switch (message) {
        case TCM_INSERTITEMW: {
            const auto* item = reinterpret_cast<const TCITEMW*>(lParam);
            if (!item) {
                result = -1;
                return true;
            }
            const QSignalBlocker block(tabs);
            // An index past the end appends and a negative one goes first: with 3 tabs, 99 becomes
            // 3.
            const int at = std::clamp(static_cast<int>(wParam), 0, tabs->count());
            const QString label = (item->mask & TCIF_TEXT) && item->pszText ? QString::fromUtf16(item->pszText) : QString();
            result = tabs->insertTab(at, label);
            // Stored even without TCIF_PARAM, as 0, so TCM_GETITEMW has a defined value to return.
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
            // Only the fields named in the caller's mask are written; the others keep what the
            // caller had in them.
            if (item->mask & TCIF_PARAM)
                item->lParam = static_cast<LPARAM>(tabs->tabData(index).toLongLong());
            if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
                CopyOut(tabs->tabText(index), static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText));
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
            // Read before the change, since the answer is the tab that was selected until now, or
            // -1 for none.
            result = tabs->currentIndex();
            tabs->setCurrentIndex(index);
            return true;
        }
        case TCM_DELETEITEM: {
            const int index = static_cast<int>(wParam);
            // Removing the current tab makes Qt select another one; the blocker keeps that from
            // reaching the parent as the user's choice.
            const QSignalBlocker block(tabs);
            result = index >= 0 && index < tabs->count() ? (tabs->removeTab(index), TRUE) : FALSE;
            return true;
        }
        case TCM_ADJUSTRECT: {
            // the tabs stand along the top; the display area is the rest inside a thin frame
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (rect) {
                // The size hint gives the height of the tab row; the widget's own height would
                // include the page area when the control is stretched over it.
                const int header = tabs->sizeHint().height();
                // Zero in wParam turns the control's rectangle into the display area, non-zero
                // does the reverse. With a 24-pixel header, 0,0,200,100 becomes 2,26,198,98, and
                // the other direction restores it.
                const int sign = wParam ? -1 : 1;
                rect->left += sign * kFrame;
                rect->right -= sign * kFrame;
                rect->top += sign * (header + kFrame);
                rect->bottom -= sign * kFrame;
            }
            result = 0;
            return true;
        }
        case TCM_DELETEALLITEMS: {
            const QSignalBlocker block(tabs);
            while (tabs->count())
                tabs->removeTab(0);
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS; }
};

} // namespace

Bridge* MakeTab(ControlArgs& args)
{
    // Taken before the move below empties args.impl; the handler needs the record for as long as
    // the widget lives.
    WndImpl* rec = args.impl.get();
    auto* w = new TabBridge(std::move(args.impl), args.parent);
    w->setExpanding(false);
    // The bar has already switched when this runs, so a parent that sends TCM_GETCURSEL from its
    // handler gets the new tab.
    QObject::connect(w, &QTabBar::currentChanged, w, [rec](int) {
        NMHDR header{rec->hwnd, rec->id, TCN_SELCHANGE};
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&header));
    });
    return w;
}

} // namespace wq::mfc::detail
