// "LISTBOX": single-selection lists of texts with one data value each, on QListWidget.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QListWidget>

namespace wq::mfc::detail {

namespace {

class ListBoxBridge final : public Bridged<QListWidget> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QListWidget* list = this;
        const QSignalBlocker block(list);
        switch (message) {
        case LB_ADDSTRING: {
            const QString s = TextArg(lParam);
            int at = list->count();
            if (impl->style & LBS_SORT) {
                at = 0;
                while (at < list->count() && CompareNoCase(list->item(at)->text(), s) <= 0)
                    ++at;
            }
            list->insertItem(at, s);
            result = at;
            return true;
        }
        case LB_INSERTSTRING: {
            const int at = static_cast<int>(static_cast<intptr_t>(wParam)) < 0 ? list->count() : static_cast<int>(wParam);
            if (at > list->count()) { result = LB_ERR; return true; }
            list->insertItem(at, TextArg(lParam));
            result = at;
            return true;
        }
        case LB_DELETESTRING: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            delete list->takeItem(i);
            result = list->count();
            return true;
        }
        case LB_RESETCONTENT: list->clear(); result = 0; return true;
        case LB_GETCOUNT: result = list->count(); return true;
        case LB_GETCURSEL: result = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : LB_ERR; return true;
        case LB_SETCURSEL: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            if (i < 0 || i >= list->count()) { list->setCurrentRow(-1); list->clearSelection(); result = LB_ERR; }
            else { list->setCurrentRow(i); result = i; }
            return true;
        }
        case LB_GETTEXT: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            result = CopyWhole(list->item(i)->text(), lParam);
            return true;
        }
        case LB_GETTEXTLEN: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= list->count()) ? LB_ERR : list->item(i)->text().size();
            return true;
        }
        case LB_FINDSTRINGEXACT: {
            const QString s = TextArg(lParam);
            const int n = list->count();
            const int start = static_cast<int>(static_cast<intptr_t>(wParam));
            result = LB_ERR;
            for (int k = 1; k <= n; ++k) {
                const int i = ((start < 0 ? -1 : start) + k) % n;
                if (CompareNoCase(list->item(i)->text(), s) == 0) { result = i; break; }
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
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
};

} // namespace

Bridge* MakeListBox(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new ListBoxBridge(std::move(args.impl), args.parent);
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [rec] { rec->Notify(LBN_SELCHANGE); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [rec] { rec->Notify(LBN_DBLCLK); });
    return w;
}

} // namespace wq::mfc::detail
