// "SysTreeView32": items with a text and a data value on QTreeWidget, check boxes as the items'
// check states. Item handles are checked against the tree, so a deleted item's handle is
// refused.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ListCtrl.h" // NM_DBLCLK
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <unordered_set>
#include <vector>

namespace wq::mfc::detail {

namespace {

HTREEITEM TreeHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

TVITEMW TreeItemInfo(QTreeWidgetItem* item)
{
    TVITEMW info{};
    info.mask = TVIF_PARAM;
    info.hItem = TreeHandle(item);
    if (item)
        info.lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
    return info;
}

class TreeViewBridge final : public Bridged<QTreeWidget> {
public:
    using Bridged::Bridged;

    bool CheckBoxes() const { return (impl->style & TVS_CHECKBOXES) != 0; }

    /** The tree's item behind a handle, or null for a handle that is not an item of this tree:
     *  a look-up in the set of live items, so that filling a tree stays linear. */
    QTreeWidgetItem* TreeItem(QTreeWidget*, HTREEITEM handle) const
    {
        if (!handle || handle == TVI_ROOT || handle == TVI_FIRST || handle == TVI_LAST)
            return nullptr;
        return m_live.count(handle) ? reinterpret_cast<QTreeWidgetItem*>(handle) : nullptr;
    }

    /** An item and its descendants are about to go. */
    void Forget(QTreeWidgetItem* item)
    {
        std::vector<QTreeWidgetItem*> pending{item};
        while (!pending.empty()) {
            QTreeWidgetItem* next = pending.back();
            pending.pop_back();
            m_live.erase(TreeHandle(next));
            for (int i = 0; i < next->childCount(); ++i)
                pending.push_back(next->child(i));
        }
    }

    /** The bits of `mask` of an item's state: expanded, selected, the check box's state image
     *  (1 unchecked, 2 checked, 0 none). */
    void SetState(QTreeWidgetItem* item, UINT state, UINT mask)
    {
        if (mask & TVIS_EXPANDED)
            item->setExpanded((state & TVIS_EXPANDED) != 0);
        if (mask & TVIS_SELECTED)
            item->setSelected((state & TVIS_SELECTED) != 0);
        if ((mask & TVIS_STATEIMAGEMASK) && CheckBoxes()) {
            const UINT image = (state & TVIS_STATEIMAGEMASK) >> 12;
            if (image == 0) {
                item->setData(0, Qt::CheckStateRole, QVariant()); // no box
            } else {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, image == 2 ? Qt::Checked : Qt::Unchecked);
            }
        }
    }

    UINT State(QTreeWidgetItem* item) const
    {
        UINT state = (item->isSelected() ? TVIS_SELECTED : 0u) | (item->isExpanded() ? TVIS_EXPANDED : 0u);
        if (CheckBoxes() && item->data(0, Qt::CheckStateRole).isValid())
            state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
        return state;
    }

    /** The item at a point of the client area and the part of it the point is on. */
    HTREEITEM HitTest(TVHITTESTINFO& info)
    {
        info.flags = TVHT_NOWHERE;
        info.hItem = nullptr;
        const QPoint inView = viewport()->mapFrom(this, QPoint(info.pt.x, info.pt.y) + impl->ClientOrigin());
        QTreeWidgetItem* item = viewport()->rect().contains(inView) ? itemAt(inView) : nullptr;
        if (!item)
            return nullptr;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualItemRect(item);
        option.index = indexFromItem(item);
        option.text = item->text(0);
        option.features |= QStyleOptionViewItem::HasDisplay;
        if (item->data(0, Qt::CheckStateRole).isValid()) {
            option.features |= QStyleOptionViewItem::HasCheckIndicator;
            option.checkState = item->checkState(0);
        }
        const QRect box = option.features & QStyleOptionViewItem::HasCheckIndicator
            ? style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
            : QRect();
        const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        const int textEnd = text.left() + fontMetrics().horizontalAdvance(option.text) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
        if (box.contains(inView))
            info.flags = TVHT_ONITEMSTATEICON;
        else if (inView.x() < option.rect.left())
            info.flags = item->childCount() > 0 && inView.x() >= option.rect.left() - indentation() ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        else if (inView.x() < textEnd)
            info.flags = TVHT_ONITEMLABEL;
        else
            info.flags = TVHT_ONITEMRIGHT;
        info.hItem = TreeHandle(item);
        return info.hItem;
    }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* tree = static_cast<QTreeWidget*>(static_cast<QWidget*>(this));
        switch (message) {
        case TVM_INSERTITEMW: {
            const auto* is = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
            result = 0;
            if (!is)
                return true;
            QTreeWidgetItem* parent = nullptr;
            if (is->hParent && is->hParent != TVI_ROOT && !(parent = TreeItem(tree, is->hParent)))
                return true;
            const int count = parent ? parent->childCount() : tree->topLevelItemCount();
            int at = count;
            if (is->hInsertAfter == TVI_FIRST) {
                at = 0;
            } else if (is->hInsertAfter && is->hInsertAfter != TVI_LAST && is->hInsertAfter != TVI_ROOT) {
                QTreeWidgetItem* after = TreeItem(tree, is->hInsertAfter);
                if (!after || after->parent() != parent)
                    return true;
                at = (parent ? parent->indexOfChild(after) : tree->indexOfTopLevelItem(after)) + 1;
            }
            auto* item = new QTreeWidgetItem();
            if ((is->item.mask & TVIF_TEXT) && is->item.pszText)
                item->setText(0, QString::fromUtf16(is->item.pszText));
            item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((is->item.mask & TVIF_PARAM) ? is->item.lParam : 0));
            // a tree with check boxes gives each new item an empty one
            if (CheckBoxes())
                SetState(item, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
            if (is->item.mask & TVIF_STATE)
                SetState(item, is->item.state, is->item.stateMask & ~(TVIS_EXPANDED | TVIS_SELECTED));
            if (parent)
                parent->insertChild(at, item);
            else
                tree->insertTopLevelItem(at, item);
            m_live.insert(TreeHandle(item));
            result = reinterpret_cast<LRESULT>(TreeHandle(item));
            return true;
        }
        case TVM_DELETEITEM: {
            const auto handle = reinterpret_cast<HTREEITEM>(lParam);
            if (handle == TVI_ROOT || !handle) {
                tree->clear();
                m_live.clear();
                result = TRUE;
                return true;
            }
            QTreeWidgetItem* item = TreeItem(tree, handle);
            if (item)
                Forget(item);
            delete item; // NOLINT: the tree owns its items; children go with it
            result = item ? TRUE : FALSE;
            return true;
        }
        case TVM_GETNEXTITEM: {
            QTreeWidgetItem* item = TreeItem(tree, reinterpret_cast<HTREEITEM>(lParam));
            QTreeWidgetItem* found = nullptr;
            switch (static_cast<UINT>(wParam)) {
            case TVGN_ROOT: found = tree->topLevelItem(0); break;
            case TVGN_CARET: found = tree->currentItem(); break;
            case TVGN_CHILD:
                found = item ? item->child(0) : (lParam == 0 || reinterpret_cast<HTREEITEM>(lParam) == TVI_ROOT ? tree->topLevelItem(0) : nullptr);
                break;
            case TVGN_PARENT: found = item ? item->parent() : nullptr; break;
            case TVGN_NEXT:
            case TVGN_PREVIOUS:
                if (item) {
                    QTreeWidgetItem* p = item->parent();
                    const int index = (p ? p->indexOfChild(item) : tree->indexOfTopLevelItem(item)) + (wParam == TVGN_NEXT ? 1 : -1);
                    found = index < 0 ? nullptr : (p ? p->child(index) : tree->topLevelItem(index));
                }
                break;
            default: break;
            }
            result = reinterpret_cast<LRESULT>(TreeHandle(found));
            return true;
        }
        case TVM_SELECTITEM: {
            const auto handle = reinterpret_cast<HTREEITEM>(lParam);
            QTreeWidgetItem* item = TreeItem(tree, handle);
            if (wParam != TVGN_CARET || (handle && !item)) {
                result = FALSE;
                return true;
            }
            tree->setProperty("wqTreeByProgram", true);
            tree->setCurrentItem(item);
            if (item)
                item->setSelected(true);
            tree->setProperty("wqTreeByProgram", false);
            result = TRUE;
            return true;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* item = TreeItem(tree, reinterpret_cast<HTREEITEM>(lParam));
            if (!item) {
                result = FALSE;
                return true;
            }
            const UINT code = static_cast<UINT>(wParam) & 3;
            item->setExpanded(code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND);
            result = TRUE;
            return true;
        }
        case TVM_HITTEST: {
            auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
            result = info ? reinterpret_cast<LRESULT>(HitTest(*info)) : 0;
            return true;
        }
        case TVM_GETCOUNT: {
            int n = 0;
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                ++n;
            result = n;
            return true;
        }
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
            auto* info = reinterpret_cast<TVITEMW*>(lParam);
            QTreeWidgetItem* item = info ? TreeItem(tree, info->hItem) : nullptr;
            if (!item) {
                result = FALSE;
                return true;
            }
            if (message == TVM_SETITEMW) {
                if ((info->mask & TVIF_TEXT) && info->pszText)
                    item->setText(0, QString::fromUtf16(info->pszText));
                if (info->mask & TVIF_PARAM)
                    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(info->lParam));
                if (info->mask & TVIF_STATE)
                    SetState(item, info->state, info->stateMask);
            } else {
                if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0)
                    CopyOut(item->text(0), static_cast<WPARAM>(info->cchTextMax), reinterpret_cast<LPARAM>(info->pszText));
                if (info->mask & TVIF_PARAM)
                    info->lParam = static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong());
                if (info->mask & TVIF_STATE)
                    info->state = State(item);
            }
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

private:
    std::unordered_set<HTREEITEM> m_live; //< the handles of the items in the tree

};

} // namespace

Bridge* MakeTreeView(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new TreeViewBridge(std::move(args.impl), args.parent);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    w->setRootIsDecorated((args.style & TVS_LINESATROOT) != 0);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [rec, w](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        NMTREEVIEWW n{};
        n.hdr = NMHDR{rec->hwnd, rec->id, TVN_SELCHANGEDW};
        n.action = w->property("wqTreeByProgram").toBool() ? TVC_UNKNOWN : TVC_BYMOUSE;
        n.itemOld = TreeItemInfo(before);
        n.itemNew = TreeItemInfo(now);
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
    });
    // A double click tells the parent (NM_DBLCLK) after the press has selected the item; the
    // parent reads which item from the selection.
    QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [rec] {
        NMHDR n{rec->hwnd, rec->id, NM_DBLCLK};
        SendMessageW(rec->parent, WM_NOTIFY, rec->id, reinterpret_cast<LPARAM>(&n));
    });
    return w;
}

} // namespace wq::mfc::detail
