// "SysListView32" in report mode: columns and rows of texts with one data value each on a
// QTreeWidget without roots; cell rectangles, column formats and widths, scrolling a row into view;
// notifies LVN_ITEMCHANGED (losses before gains), NM_CLICK and NM_DBLCLK.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace wq::mfc::detail {

namespace {

class ListViewBridge final : public Bridged<QTreeWidget> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* list = static_cast<QTreeWidget*>(static_cast<QWidget*>(this));
        const auto row = [list](int index) { return index >= 0 && index < list->topLevelItemCount() ? list->topLevelItem(index) : nullptr; };
        switch (message) {
        case LVM_INSERTCOLUMNW: {
            const auto* c = reinterpret_cast<const LVCOLUMNW*>(lParam);
            if (!c) {
                result = -1;
                return true;
            }
            const int at = std::clamp(static_cast<int>(wParam), 0, list->columnCount());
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
            item->pszText[0] = 0;
            result = r && item->iSubItem >= 0 ? CopyOut(r->text(item->iSubItem), static_cast<WPARAM>(item->cchTextMax), reinterpret_cast<LPARAM>(item->pszText)) : 0;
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
                if (item->stateMask & LVIS_SELECTED)
                    list->topLevelItem(i)->setSelected((item->state & LVIS_SELECTED) != 0);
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
            if (r && list->currentItem() == r)
                state |= LVIS_FOCUSED;
            result = static_cast<LRESULT>(state & static_cast<UINT>(lParam));
            return true;
        }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: result = 0; return true;
        case LVM_GETCOLUMNW: {
            auto* c = reinterpret_cast<LVCOLUMNW*>(lParam);
            const int column = static_cast<int>(wParam);
            if (!c || column < 0 || column >= list->columnCount()) {
                result = FALSE;
                return true;
            }
            const int align = list->headerItem()->textAlignment(column) & Qt::AlignHorizontal_Mask;
            if (c->mask & LVCF_FMT)
                c->fmt = align == Qt::AlignRight ? LVCFMT_RIGHT : align == Qt::AlignHCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
            if (c->mask & LVCF_WIDTH)
                c->cx = list->columnWidth(column);
            result = TRUE;
            return true;
        }
        case LVM_GETCOLUMNWIDTH: {
            const int column = static_cast<int>(wParam);
            result = column >= 0 && column < list->columnCount() ? list->columnWidth(column) : 0;
            return true;
        }
        case LVM_GETSUBITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            QTreeWidgetItem* item = row(static_cast<int>(wParam));
            result = r && item && r->top >= 0 && r->top < list->columnCount() ? CellRect(item, r->top, *r) : FALSE;
            return true;
        }
        case LVM_ENSUREVISIBLE: {
            QTreeWidgetItem* item = row(static_cast<int>(wParam));
            if (item && !(lParam && visualItemRect(item).intersects(viewport()->rect())))
                scrollToItem(item);
            result = item ? TRUE : FALSE;
            return true;
        }
        case LVM_HITTEST:
        case LVM_SUBITEMHITTEST: {
            auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
            result = info ? HitTest(*info) : -1;
            return true;
        }
        default: return false;
        }
    }

    /** A cell's rectangle in client coordinates; column 0 stands for the whole row, from the
     *  first column's left edge to the last one's right edge. */
    BOOL CellRect(QTreeWidgetItem* item, int column, RECT& out)
    {
        const QRect line = visualItemRect(item);
        const QHeaderView* heads = header();
        int left = heads->sectionViewportPosition(column);
        int right = left + columnWidth(column);
        if (column == 0)
            for (int i = 0; i < columnCount(); ++i)
                right = std::max(right, heads->sectionViewportPosition(i) + columnWidth(i));
        const QPoint topLeft = viewport()->mapTo(this, QPoint(left, line.top())) - impl->ClientOrigin();
        out = RECT{topLeft.x(), topLeft.y(), topLeft.x() + (right - left), topLeft.y() + line.height()};
        return TRUE;
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

    /** The row and column at a point of the client area and where the point lies. */
    int HitTest(LVHITTESTINFO& info)
    {
        info.iItem = info.iSubItem = -1;
        const QPoint p = viewport()->mapFrom(this, QPoint(info.pt.x, info.pt.y) + impl->ClientOrigin());
        const QRect area = viewport()->rect();
        if (!area.contains(p)) {
            info.flags = p.y() < area.top() ? LVHT_ABOVE : p.y() > area.bottom() ? LVHT_BELOW : p.x() < area.left() ? LVHT_TOLEFT : LVHT_TORIGHT;
            return -1;
        }
        QTreeWidgetItem* item = itemAt(p);
        const int column = columnAt(p.x());
        if (!item || column < 0) {
            info.flags = LVHT_NOWHERE;
            return -1;
        }
        info.flags = LVHT_ONITEMLABEL;
        info.iItem = indexOfTopLevelItem(item);
        info.iSubItem = column;
        return info.iItem;
    }
};

} // namespace

Bridge* MakeListView(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new ListViewBridge(std::move(args.impl), args.parent);
    w->setRootIsDecorated(false);
    w->setUniformRowHeights(true);
    // columns keep the widths given: beside the last one there are no cells
    w->header()->setStretchLastSection(false);
    // a column may be made as narrow as its owner likes, down to none at all
    w->header()->setMinimumSectionSize(0);
    w->setColumnCount(0);
    w->setSelectionMode((args.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    w->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto selected = std::make_shared<std::vector<bool>>();
    auto notify = [rec, w](UINT code, int row, UINT newState, UINT oldState, int column = 0) {
        // the click notifications' record begins as the change notification's does
        NMITEMACTIVATE n{};
        n.hdr = NMHDR{rec->hwnd, rec->id, code};
        n.iItem = row;
        n.iSubItem = column;
        n.uNewState = newState;
        n.uOldState = oldState;
        n.uChanged = code == LVN_ITEMCHANGED ? LVIF_STATE : 0;
        if (row >= 0 && row < w->topLevelItemCount())
            n.lParam = static_cast<LPARAM>(w->topLevelItem(row)->data(0, Qt::UserRole).toLongLong());
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
    };
    QObject::connect(w, &QTreeWidget::itemSelectionChanged, w, [w, selected, notify] {
        std::vector<bool> now(static_cast<size_t>(w->topLevelItemCount()));
        for (int i = 0; i < w->topLevelItemCount(); ++i)
            now[static_cast<size_t>(i)] = w->topLevelItem(i)->isSelected();
        selected->resize(now.size(), false);
        // rows that lose the selection first, then those that gain it
        for (bool gained : {false, true})
            for (size_t i = 0; i < now.size(); ++i)
                if (now[i] != (*selected)[i] && now[i] == gained)
                    notify(LVN_ITEMCHANGED, static_cast<int>(i), gained ? LVIS_SELECTED : 0u, gained ? 0u : LVIS_SELECTED);
        *selected = now;
    });
    QObject::connect(w, &QTreeWidget::itemClicked, w, [w, notify](QTreeWidgetItem* item, int column) {
        notify(NM_CLICK, w->indexOfTopLevelItem(item), 0, 0, column);
    });
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [w, notify](QTreeWidgetItem* item, int column) {
        notify(NM_DBLCLK, w->indexOfTopLevelItem(item), 0, 0, column);
    });
    return w;
}

} // namespace wq::mfc::detail
