// "SysTreeView32": items with a text, a data value and images on QTreeWidget, check boxes as the
// items' check states (or as state images from the program's own list). Item handles are checked
// against the tree, so a deleted item's handle is refused.

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/TreeCtrl.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/DcCanvas.h"
#include "platform/mfc/impl/GdiImpl.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/ItemImages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace wq::mfc::detail {

namespace {

constexpr int kTreeImageRole = Qt::UserRole + 1;         //< the item's image
constexpr int kSelectedImageRole = Qt::UserRole + 2; //< its image while selected
constexpr int kTreeStateRole = Qt::UserRole + 3;         //< its state image index (without Qt's box)
constexpr int kChildrenRole = Qt::UserRole + 4;      //< the children flag the program gave

HTREEITEM TreeHandle(QTreeWidgetItem* item) { return reinterpret_cast<HTREEITEM>(item); }

LPARAM DataOf(const QTreeWidgetItem* item) { return static_cast<LPARAM>(item->data(0, Qt::UserRole).toLongLong()); }

TVITEMW TreeItemInfo(QTreeWidgetItem* item)
{
    TVITEMW info{};
    info.mask = TVIF_PARAM;
    info.hItem = TreeHandle(item);
    if (item)
        info.lParam = DataOf(item);
    return info;
}

/** The order of a sort in progress: the program's comparison, or labels without case. */
thread_local const TVSORTCB* t_sort = nullptr;

/** Every item of the tree: sorting asks the item's order of the program's comparison. */
class LayerTreeItem final : public QTreeWidgetItem {
public:
    bool operator<(const QTreeWidgetItem& other) const override
    {
        if (t_sort && t_sort->lpfnCompare)
            return t_sort->lpfnCompare(DataOf(this), DataOf(&other), t_sort->lParam) < 0;
        return text(0).compare(other.text(0), Qt::CaseInsensitive) < 0;
    }
};

/** The edit over a label: Enter ends it with its text, Escape without, and so does losing the
 *  focus (with its text); it asks for every key, so a dialog's default button does not take
 *  Enter. `end(cancel)` is the tree's. */
class LabelEdit final : public CEdit {
public:
    explicit LabelEdit(std::function<void(bool)> end) : m_end(std::move(end)) {}

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
        case WM_KEYDOWN:
            if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
                m_end(wParam == VK_ESCAPE);
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == u'\r' || wParam == 27)
                return 0; // no beep for the keys that ended the edit
            break;
        case WM_KILLFOCUS: {
            const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
            m_end(false);
            return result;
        }
        default: break;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void(bool)> m_end;
};

class TreeViewBridge final : public Bridged<QTreeWidget> {
public:
    using Bridged::Bridged;

    ~TreeViewBridge() override
    {
        // the edit's window goes with the tree's children; its object goes here
        if (m_edit && m_edit->GetSafeHwnd())
            m_edit->DestroyWindow();
    }

    // ---- in-place label editing

    /** Sends a label-edit notice about `item` with `text` (null: none); the parent's answer. */
    LRESULT NotifyLabel(UINT code, QTreeWidgetItem* item, const QString* text)
    {
        std::u16string buffer = text ? text->toStdU16String() : std::u16string();
        NMTVDISPINFOW n{};
        n.hdr = NMHDR{impl->hwnd, impl->id, code};
        n.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
        n.item.hItem = TreeHandle(item);
        n.item.state = State(item);
        n.item.stateMask = 0xFFFF;
        n.item.pszText = text ? buffer.data() : nullptr;
        n.item.cchTextMax = text ? static_cast<int>(buffer.size()) + 1 : 0;
        n.item.lParam = DataOf(item);
        return SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
    }

    /** Opens the edit over the item's label (ending one already open with its text); the edit's
     *  window, or null when the parent refused or the item is not shown. */
    HWND BeginLabelEdit(QTreeWidgetItem* item)
    {
        EndLabelEdit(false);
        if (!item || !impl->hwnd)
            return nullptr;
        setCurrentItem(item);
        item->setSelected(true);
        scrollToItem(item);
        RECT label{};
        if (!ItemArea(item, true, label))
            return nullptr;
        // the label's width and some room to type, within the client area
        const int clientWidth = impl->ClientSize().width();
        label.right = std::min<LONG>(std::max<LONG>(label.right + fontMetrics().averageCharWidth() * 4, label.left + 60), std::max<LONG>(clientWidth, label.left + 20));
        m_retired.reset();
        auto edit = std::make_unique<LabelEdit>([this](bool cancel) { EndLabelEdit(cancel); });
        const std::u16string text = item->text(0).toStdU16String();
        if (!edit->CreateEx(0, u"EDIT", reinterpret_cast<const WCHAR*>(text.c_str()), WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, label,
                CWnd::FromHandle(impl->hwnd), 1))
            return nullptr;
        edit->SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessageW(impl->hwnd, WM_GETFONT, 0, 0)));
        m_edit = std::move(edit);
        m_editItem = item;
        m_editArea = label;
        WatchEdit();
        if (NotifyLabel(TVN_BEGINLABELEDITW, item, nullptr) != 0 || !m_edit || !m_edit->GetSafeHwnd()) {
            DropEdit();
            return nullptr;
        }
        m_edit->SetSel(0, -1);
        m_edit->ShowWindow(SW_SHOW);
        m_edit->SetFocus();
        return m_edit->GetSafeHwnd();
    }

    /** Ends the open edit: TVN_ENDLABELEDITW with its text, or null (`cancel`); a non-zero answer
     *  makes the text the item's label. False when no edit was open. */
    bool EndLabelEdit(bool cancel)
    {
        if (!m_edit || m_ending)
            return false;
        m_ending = true;
        QTreeWidgetItem* item = TreeItem(TreeHandle(m_editItem));
        CString edited;
        m_edit->GetWindowText(edited);
        const QString text = QString::fromUtf16(edited.GetString());
        const bool hadFocus = m_edit->GetSafeHwnd() == ::GetFocus();
        if (item && NotifyLabel(TVN_ENDLABELEDITW, item, cancel ? nullptr : &text) != 0 && !cancel && TreeItem(TreeHandle(item)))
            item->setText(0, text);
        DropEdit();
        if (hadFocus && impl->hwnd)
            ::SetFocus(impl->hwnd);
        m_ending = false;
        return true;
    }

    /** The edit grows with its text to the right, as far as the client area goes; the tree
     *  scrolling under it ends it with its text, as the label no longer lies where it is. */
    void WatchEdit()
    {
        if (!m_scrollWatched) {
            m_scrollWatched = true;
            for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
                QObject::connect(bar, &QScrollBar::valueChanged, this, [this] {
                    if (m_edit && !m_ending)
                        EndLabelEdit(false);
                });
        }
        WndImpl* editImpl = ImplOf(m_edit->GetSafeHwnd());
        if (auto* line = editImpl ? qobject_cast<QLineEdit*>(editImpl->Widget()) : nullptr)
            QObject::connect(line, &QLineEdit::textChanged, line, [this, line] { FitEdit(*line); });
    }

    void FitEdit(const QLineEdit& line)
    {
        if (!m_edit || !impl->hwnd)
            return;
        const QFontMetrics metrics = line.fontMetrics();
        const QMargins margins = line.textMargins();
        // the text, a character's room to type on and the frame (as wide as the label's gap)
        const int wanted = metrics.horizontalAdvance(line.text()) + metrics.averageCharWidth() + margins.left() + margins.right()
                           + (line.width() - line.contentsRect().width()) + 8;
        const LONG room = std::max<LONG>(impl->ClientSize().width() - m_editArea.left, m_editArea.right - m_editArea.left);
        const LONG width = std::min<LONG>(std::max<LONG>(wanted, m_editArea.right - m_editArea.left), room);
        RECT now{};
        ::GetWindowRect(m_edit->GetSafeHwnd(), &now);
        if (now.right - now.left != width)
            m_edit->SetWindowPos(nullptr, 0, 0, width, m_editArea.bottom - m_editArea.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    /** Closes the edit's window; its object lives on until the next edit (this may run inside
     *  the edit's own key or focus message). */
    void DropEdit()
    {
        std::unique_ptr<LabelEdit> edit = std::move(m_edit);
        m_editItem = nullptr;
        if (edit && edit->GetSafeHwnd())
            edit->DestroyWindow();
        m_retired = std::move(edit);
    }

    /** A deleted item (or its ancestor) under the edit: the edit ends without its text. */
    void CancelEditUnder(QTreeWidgetItem* going)
    {
        for (QTreeWidgetItem* up = m_editItem; m_edit && up; up = up->parent())
            if (!going || up == going) {
                EndLabelEdit(true);
                return;
            }
    }

    bool CheckBoxes() const { return (impl->style & TVS_CHECKBOXES) != 0; }
    /** Qt draws the boxes of a check-box tree unless the program gave its own state images. */
    bool QtBoxes() const { return CheckBoxes() && !m_lists->states; }

    /** The tree's item behind a handle, or null for a handle that is not an item of this tree:
     *  a look-up in the set of live items, so that filling a tree stays linear. */
    QTreeWidgetItem* TreeItem(HTREEITEM handle) const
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
            // a click waiting to edit this item forgets it: a new item may come at its address
            if (next == m_editArmed)
                m_editArmed = nullptr;
            if (TreeHandle(next) == m_editPending) {
                m_editPending = nullptr;
                ++m_editGeneration;
            }
            for (int i = 0; i < next->childCount(); ++i)
                pending.push_back(next->child(i));
        }
    }

    static ItemImages ImagesOf(const QTreeWidgetItem* item)
    {
        return {item->data(0, kTreeImageRole).toInt(), item->data(0, kSelectedImageRole).toInt(), item->data(0, kTreeStateRole).toInt()};
    }

    /** The item's icon from its images and the tree's lists. */
    void ShowImages(QTreeWidgetItem* item) { item->setIcon(0, MakeItemIcon(m_lists, ImagesOf(item), true)); }

    /** The state image index: Qt's box (1 empty, 2 checked, 0 none) or the kept index. */
    UINT StateIndex(const QTreeWidgetItem* item) const
    {
        if (QtBoxes())
            return item->data(0, Qt::CheckStateRole).isValid() ? (item->checkState(0) == Qt::Checked ? 2u : 1u) : 0u;
        return static_cast<UINT>(item->data(0, kTreeStateRole).toInt());
    }

    void SetStateIndex(QTreeWidgetItem* item, UINT index)
    {
        if (QtBoxes()) {
            if (index == 0) {
                item->setData(0, Qt::CheckStateRole, QVariant()); // no box
            } else {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(0, index == 2 ? Qt::Checked : Qt::Unchecked);
            }
            return;
        }
        item->setData(0, kTreeStateRole, static_cast<int>(index));
        ShowImages(item);
    }

    /** The bits of `mask` of an item's state: expanded, selected, the state image. */
    void SetState(QTreeWidgetItem* item, UINT state, UINT mask)
    {
        if (mask & TVIS_EXPANDED)
            item->setExpanded((state & TVIS_EXPANDED) != 0);
        if (mask & TVIS_SELECTED)
            item->setSelected((state & TVIS_SELECTED) != 0);
        if (mask & TVIS_STATEIMAGEMASK)
            SetStateIndex(item, (state & TVIS_STATEIMAGEMASK) >> 12);
    }

    UINT State(QTreeWidgetItem* item) const
    {
        const UINT state = (item->isSelected() ? TVIS_SELECTED : 0u) | (item->isExpanded() ? TVIS_EXPANDED : 0u);
        return state | INDEXTOSTATEIMAGEMASK(StateIndex(item));
    }

    /** A click on the state image or Space in a check-box tree with the program's state images:
     *  the next image, after the last back to the first. */
    void StepStateImage(QTreeWidgetItem* item)
    {
        const UINT next = StateIndex(item) + 1;
        SetStateIndex(item, static_cast<int>(next) < ImageList_GetImageCount(m_lists->states) ? next : 1u);
    }

    /** Switches between Qt's boxes and the program's state images, keeping every item's index. */
    void SetImageList(int which, HIMAGELIST list)
    {
        std::vector<std::pair<QTreeWidgetItem*, UINT>> states;
        for (QTreeWidgetItemIterator it(this); *it; ++it)
            states.emplace_back(*it, StateIndex(*it));
        if (QtBoxes() && which == TVSIL_STATE && list)
            for (auto& [item, index] : states)
                item->setData(0, Qt::CheckStateRole, QVariant());
        auto lists = std::make_shared<ItemImageLists>(*m_lists);
        (which == TVSIL_STATE ? lists->states : lists->images) = list;
        m_lists = std::move(lists);
        setIconSize(m_lists->IconSize());
        for (auto& [item, index] : states) {
            SetStateIndex(item, index);
            ShowImages(item);
        }
        doItemsLayout();
    }

    QStyleOptionViewItem ItemOption(QTreeWidgetItem* item) const
    {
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
        if (!item->icon(0).isNull()) {
            option.features |= QStyleOptionViewItem::HasDecoration;
            option.icon = item->icon(0);
            option.decorationSize = iconSize();
        }
        return option;
    }

    /** The item's label (its text) in viewport coordinates. */
    QRect LabelRect(QTreeWidgetItem* item, const QStyleOptionViewItem& option) const
    {
        const QRect text = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this);
        const int width = fontMetrics().horizontalAdvance(item->text(0)) + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, this) + 1;
        return QRect(text.left(), option.rect.top(), width, option.rect.height());
    }

    /** A viewport rectangle in the tree's client coordinates. */
    RECT ToClient(const QRect& r) const { return ViewportToClient(this, impl, r); }

    /** A row of the viewport as the client area's line: from the client's left to its right. */
    RECT RowRect(const QRect& row) const
    {
        RECT r = ToClient(row);
        r.left = 0;
        r.right = impl->ClientSize().width();
        return r;
    }

    /** Where a client point lies in the viewport. */
    QPoint ViewportPoint(const RECT& r) const { return viewport()->mapFrom(this, QPoint(r.left, r.top) + impl->ClientOrigin()); }

    /** The item's row across the client area, or its label; false when the item is not shown. */
    bool ItemArea(QTreeWidgetItem* item, bool textOnly, RECT& out) const
    {
        const QRect row = visualItemRect(item);
        if (row.isEmpty())
            return false;
        out = textOnly ? ToClient(LabelRect(item, ItemOption(item))) : RowRect(row);
        return true;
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
        const QStyleOptionViewItem option = ItemOption(item);
        const QRect box = option.features & QStyleOptionViewItem::HasCheckIndicator
            ? style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this)
            : QRect();
        const QRect icon = option.features & QStyleOptionViewItem::HasDecoration
            ? style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this)
            : QRect();
        const QRect text = LabelRect(item, option);
        const int textEnd = text.right() + 1;
        if (box.contains(inView))
            info.flags = TVHT_ONITEMSTATEICON;
        else if (icon.contains(inView))
            info.flags = inView.x() < icon.left() + m_lists->StateWidth() ? TVHT_ONITEMSTATEICON : TVHT_ONITEMICON;
        else if (inView.x() < option.rect.left())
            info.flags = item->childCount() > 0 && inView.x() >= option.rect.left() - indentation() ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
        else if (inView.x() < textEnd)
            info.flags = TVHT_ONITEMLABEL;
        else
            info.flags = TVHT_ONITEMRIGHT;
        info.hItem = TreeHandle(item);
        return info.hItem;
    }

    /** The item at a message's point (client coordinates in lParam) and the part hit. */
    QTreeWidgetItem* ItemAtParam(LPARAM lParam, UINT& flags)
    {
        TVHITTESTINFO info{POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))}, 0, nullptr};
        HitTest(info);
        flags = info.flags;
        return TreeItem(info.hItem);
    }

    LRESULT NotifyParent(UINT code)
    {
        NMHDR n{impl->hwnd, impl->id, code};
        return SendMessageW(impl->parent, WM_NOTIFY, impl->id, reinterpret_cast<LPARAM>(&n));
    }

    /** Ends a message here: the widget's own handling does not run. */
    bool Swallow(LRESULT& result)
    {
        defaulted = false;
        result = 0;
        return true;
    }

    bool DefaultMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        const bool input = current != nullptr && currentMessage == message;
        switch (message) {
        case WM_LBUTTONDOWN: {
            m_leftPressed = input;
            UINT flags = 0;
            QTreeWidgetItem* item = ItemAtParam(lParam, flags);
            // a click on the label of the item already selected in a focused tree edits it
            m_editArmed = input && (impl->style & TVS_EDITLABELS) && item && item == currentItem() && flags == TVHT_ONITEMLABEL
                          && hasFocus() ? item : nullptr;
            if (item && flags == TVHT_ONITEMSTATEICON && CheckBoxes() && m_lists->states) {
                StepStateImage(item);
                return Swallow(result);
            }
            return false;
        }
        case WM_LBUTTONUP:
            if (QTreeWidgetItem* armed = std::exchange(m_editArmed, nullptr)) {
                // after the double-click time, unless a double click came first
                const int generation = ++m_editGeneration;
                const HTREEITEM handle = TreeHandle(armed);
                m_editPending = handle;
                QTimer::singleShot(QApplication::doubleClickInterval(), this, [this, generation, handle] {
                    QTreeWidgetItem* item = TreeItem(handle);
                    if (generation != m_editGeneration)
                        return;
                    m_editPending = nullptr;
                    if (item && item == currentItem())
                        BeginLabelEdit(item);
                });
            }
            if (std::exchange(m_leftPressed, false) && IsWindow(impl->hwnd))
                NotifyParent(NM_CLICK);
            return false;
        case WM_LBUTTONDBLCLK:
            m_editArmed = nullptr;
            ++m_editGeneration;
            m_leftPressed = false;
            // a parent that handled the double click keeps the item as it is
            if (NotifyParent(NM_DBLCLK) != 0)
                return Swallow(result);
            return false;
        case WM_STYLECHANGED:
            // buttons at the top level may be asked for after creation
            setRootIsDecorated((impl->style & TVS_LINESATROOT) != 0);
            return false;
        case WM_RBUTTONDOWN:
            // the right button leaves the selection alone
            m_rightPressed = input;
            return Swallow(result);
        case WM_RBUTTONUP:
            if (std::exchange(m_rightPressed, false) && NotifyParent(NM_RCLICK) != 0)
                noContextMenu = true;
            return Swallow(result);
        case WM_KEYDOWN:
            ++m_editGeneration; // a key cancels a label edit waiting for the double-click time
            if (wParam == VK_SPACE && CheckBoxes() && m_lists->states) {
                if (QTreeWidgetItem* caret = currentItem())
                    StepStateImage(caret);
                return Swallow(result);
            }
            // Enter that no dialog took is the parent's (its item's action by the keys)
            if (wParam == VK_RETURN) {
                NotifyParent(NM_RETURN);
                return Swallow(result);
            }
            return false;
        default: return false;
        }
    }

    bool Sort(QTreeWidgetItem* parent, HTREEITEM handle, const TVSORTCB* order)
    {
        if (!parent && handle && handle != TVI_ROOT)
            return false;
        const TVSORTCB* saved = std::exchange(t_sort, order);
        // the model's sort moves the rows in place: handles, expansion and selection stay
        (parent ? parent : invisibleRootItem())->sortChildren(0, Qt::AscendingOrder);
        t_sort = saved;
        return true;
    }

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        auto* tree = static_cast<QTreeWidget*>(static_cast<QWidget*>(this));
        if (message == KeyboardMenuPointMessage()) {
            result = KeyboardMenuPoint(tree, tree->currentItem(), reinterpret_cast<POINT*>(wParam)) ? TRUE : FALSE;
            return true;
        }
        switch (message) {
        case TVM_INSERTITEMW: {
            const auto* is = reinterpret_cast<const TVINSERTSTRUCTW*>(lParam);
            result = 0;
            if (!is)
                return true;
            QTreeWidgetItem* parent = nullptr;
            if (is->hParent && is->hParent != TVI_ROOT && !(parent = TreeItem(is->hParent)))
                return true;
            const int count = parent ? parent->childCount() : tree->topLevelItemCount();
            int at = count;
            if (is->hInsertAfter == TVI_FIRST) {
                at = 0;
            } else if (is->hInsertAfter && is->hInsertAfter != TVI_LAST && is->hInsertAfter != TVI_ROOT) {
                QTreeWidgetItem* after = TreeItem(is->hInsertAfter);
                if (!after || after->parent() != parent)
                    return true;
                at = (parent ? parent->indexOfChild(after) : tree->indexOfTopLevelItem(after)) + 1;
            }
            auto* item = new LayerTreeItem();
            const TVITEMW& given = is->item;
            if ((given.mask & TVIF_TEXT) && given.pszText)
                item->setText(0, QString::fromUtf16(given.pszText));
            item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>((given.mask & TVIF_PARAM) ? given.lParam : 0));
            item->setData(0, kTreeImageRole, (given.mask & TVIF_IMAGE) ? given.iImage : 0);
            item->setData(0, kSelectedImageRole, (given.mask & TVIF_SELECTEDIMAGE) ? given.iSelectedImage : 0);
            if (given.mask & TVIF_CHILDREN)
                SetChildrenFlag(item, given.cChildren);
            // a tree with check boxes gives each new item an empty one
            if (CheckBoxes())
                SetStateIndex(item, 1);
            if (given.mask & TVIF_STATE)
                SetState(item, given.state, given.stateMask & ~(TVIS_EXPANDED | TVIS_SELECTED));
            ShowImages(item);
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
                CancelEditUnder(nullptr);
                tree->clear();
                m_live.clear();
                m_editArmed = nullptr;
                m_editPending = nullptr;
                ++m_editGeneration;
                result = TRUE;
                return true;
            }
            QTreeWidgetItem* item = TreeItem(handle);
            if (item) {
                CancelEditUnder(item);
                Forget(item);
            }
            delete item; // NOLINT: the tree owns its items; children go with it
            result = item ? TRUE : FALSE;
            return true;
        }
        case TVM_GETNEXTITEM: {
            QTreeWidgetItem* item = TreeItem(reinterpret_cast<HTREEITEM>(lParam));
            QTreeWidgetItem* found = nullptr;
            switch (static_cast<UINT>(wParam)) {
            case TVGN_ROOT: found = tree->topLevelItem(0); break;
            case TVGN_CARET:
                // While the parent is asked whether the selection may move, it has not moved.
                found = tree->property("wqTreeAsking").toBool()
                            ? reinterpret_cast<QTreeWidgetItem*>(tree->property("wqTreeAskingFrom").value<quintptr>())
                            : tree->currentItem();
                break;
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
            QTreeWidgetItem* item = TreeItem(handle);
            if (wParam != TVGN_CARET || (handle && !item)) {
                result = FALSE;
                return true;
            }
            tree->setCurrentItem(item);
            const bool moved = tree->currentItem() == item; //< the parent may have refused
            if (item && moved)
                item->setSelected(true);
            result = moved ? TRUE : FALSE;
            return true;
        }
        case TVM_EXPAND: {
            QTreeWidgetItem* item = TreeItem(reinterpret_cast<HTREEITEM>(lParam));
            if (!item) {
                result = FALSE;
                return true;
            }
            const UINT code = static_cast<UINT>(wParam) & 3;
            item->setExpanded(code == TVE_TOGGLE ? !item->isExpanded() : code == TVE_EXPAND);
            result = TRUE;
            return true;
        }
        case TVM_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            QTreeWidgetItem* item = rect ? TreeItem(*reinterpret_cast<HTREEITEM*>(rect)) : nullptr;
            RECT area{};
            result = item && ItemArea(item, wParam != 0, area) ? TRUE : FALSE;
            if (result)
                *rect = area;
            return true;
        }
        case TVM_GETINDENT: result = indentation(); return true;
        case TVM_EDITLABELW: {
            QTreeWidgetItem* item = TreeItem(reinterpret_cast<HTREEITEM>(lParam));
            result = reinterpret_cast<LRESULT>(item ? BeginLabelEdit(item) : nullptr);
            return true;
        }
        case TVM_GETEDITCONTROL: result = reinterpret_cast<LRESULT>(m_edit ? m_edit->GetSafeHwnd() : nullptr); return true;
        case TVM_ENDEDITLABELNOW: result = EndLabelEdit(wParam != 0) ? TRUE : FALSE; return true;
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
        case TVM_SETIMAGELIST:
        case TVM_GETIMAGELIST: {
            const auto which = static_cast<int>(wParam);
            if (which != TVSIL_NORMAL && which != TVSIL_STATE) {
                result = 0;
                return true;
            }
            HIMAGELIST before = which == TVSIL_STATE ? m_lists->states : m_lists->images;
            result = reinterpret_cast<LRESULT>(before);
            if (message == TVM_SETIMAGELIST && reinterpret_cast<HIMAGELIST>(lParam) != before)
                SetImageList(which, reinterpret_cast<HIMAGELIST>(lParam));
            return true;
        }
        case TVM_SETBKCOLOR:
        case TVM_GETBKCOLOR: {
            result = static_cast<LRESULT>(m_background);
            if (message == TVM_SETBKCOLOR) {
                m_background = static_cast<COLORREF>(lParam);
                QPalette p = palette();
                p.setColor(QPalette::Base, m_background == CLR_INVALID ? QApplication::palette(this).color(QPalette::Base) : ToQColor(m_background));
                setPalette(p);
            }
            return true;
        }
        case TVM_SORTCHILDREN: {
            const auto handle = reinterpret_cast<HTREEITEM>(lParam);
            result = Sort(TreeItem(handle), handle, nullptr) ? TRUE : FALSE;
            return true;
        }
        case TVM_SORTCHILDRENCB: {
            const auto* order = reinterpret_cast<const TVSORTCB*>(lParam);
            result = order && order->lpfnCompare && Sort(TreeItem(order->hParent), order->hParent, order) ? TRUE : FALSE;
            return true;
        }
        case TVM_GETITEMW:
        case TVM_SETITEMW: {
            auto* info = reinterpret_cast<TVITEMW*>(lParam);
            QTreeWidgetItem* item = info ? TreeItem(info->hItem) : nullptr;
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
                if (info->mask & TVIF_CHILDREN)
                    SetChildrenFlag(item, info->cChildren);
                if (info->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
                    if (info->mask & TVIF_IMAGE)
                        item->setData(0, kTreeImageRole, info->iImage);
                    if (info->mask & TVIF_SELECTEDIMAGE)
                        item->setData(0, kSelectedImageRole, info->iSelectedImage);
                    ShowImages(item);
                }
            } else {
                if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0)
                    CopyOut(item->text(0), static_cast<WPARAM>(info->cchTextMax), reinterpret_cast<LPARAM>(info->pszText));
                if (info->mask & TVIF_PARAM)
                    info->lParam = DataOf(item);
                if (info->mask & TVIF_STATE)
                    info->state = State(item);
                if (info->mask & TVIF_IMAGE)
                    info->iImage = item->data(0, kTreeImageRole).toInt();
                if (info->mask & TVIF_SELECTEDIMAGE)
                    info->iSelectedImage = item->data(0, kSelectedImageRole).toInt();
                if (info->mask & TVIF_CHILDREN)
                    info->cChildren = item->childCount() > 0 ? 1 : item->data(0, kChildrenRole).toInt();
            }
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    /** An item given the children flag shows its expand button before it has children. */
    static void SetChildrenFlag(QTreeWidgetItem* item, int children)
    {
        item->setData(0, kChildrenRole, children != 0 ? 1 : 0);
        item->setChildIndicatorPolicy(children != 0 ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    }

    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

protected:
    // ---- custom draw

    /** One stage sent to the parent with a DC on the stage's rectangle (client coordinates);
     *  what it drew goes to `canvas`, to be drawn at the rectangle's place in the viewport. */
    LRESULT AskCustomDraw(NMTVCUSTOMDRAW& cd, const RECT& rect, QImage& canvas) const
    {
        return detail::AskCustomDraw(impl, cd.nmcd, rect, cd.clrText, cd.clrTextBk, canvas, nullptr);
    }

    NMTVCUSTOMDRAW Record(DWORD stage, QTreeWidgetItem* item) const
    {
        NMTVCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = stage;
        const bool selected = item && item->isSelected();
        cd.clrText = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
        cd.clrTextBk = selected ? GetSysColor(COLOR_HIGHLIGHT) : m_background != CLR_INVALID ? m_background : GetSysColor(COLOR_WINDOW);
        if (item) {
            cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(TreeHandle(item));
            cd.nmcd.lItemlParam = DataOf(item);
            cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0u) | (currentItem() == item && hasFocus() ? CDIS_FOCUS : 0u)
                                 | (isEnabled() ? 0u : CDIS_DISABLED);
            for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
                ++cd.iLevel;
        }
        return cd;
    }

    void paintEvent(QPaintEvent* e) override
    {
        m_paintAnswer = CDRF_DODEFAULT;
        if (!impl->hwnd) {
            QTreeWidget::paintEvent(e);
            return;
        }
        const RECT area = ToClient(viewport()->rect());
        NMTVCUSTOMDRAW cd = Record(CDDS_PREPAINT, nullptr);
        QImage canvas;
        m_paintAnswer = AskCustomDraw(cd, area, canvas);
        if (!(m_paintAnswer & CDRF_SKIPDEFAULT))
            QTreeWidget::paintEvent(e);
        QPainter painter(viewport());
        painter.drawImage(ViewportPoint(area), canvas);
        if (m_paintAnswer & CDRF_NOTIFYPOSTPAINT) {
            NMTVCUSTOMDRAW post = Record(CDDS_POSTPAINT, nullptr);
            AskCustomDraw(post, area, canvas);
            painter.drawImage(ViewportPoint(area), canvas);
        }
        painter.end();
        PaintFocusWithoutItem(this);
    }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!(m_paintAnswer & CDRF_NOTIFYITEMDRAW)) {
            QTreeWidget::drawRow(painter, option, index);
            return;
        }
        QTreeWidgetItem* item = itemFromIndex(index);
        const RECT row = RowRect(option.rect);
        NMTVCUSTOMDRAW cd = Record(CDDS_ITEMPREPAINT, item);
        QImage canvas;
        const LRESULT answer = AskCustomDraw(cd, row, canvas);
        painter->drawImage(ViewportPoint(row), canvas);
        if (!(answer & CDRF_SKIPDEFAULT))
            QTreeWidget::drawRow(painter, option, index);
        if (answer & CDRF_NOTIFYPOSTPAINT) {
            NMTVCUSTOMDRAW post = Record(CDDS_ITEMPOSTPAINT, item);
            AskCustomDraw(post, row, canvas);
            painter->drawImage(ViewportPoint(row), canvas);
        }
    }

private:
    std::unordered_set<HTREEITEM> m_live; //< the handles of the items in the tree
    /** The program's lists (kept by the program); replaced, never changed, when a list is set,
     *  because the items' icons share it. */
    std::shared_ptr<const ItemImageLists> m_lists = std::make_shared<ItemImageLists>();
    COLORREF m_background = CLR_INVALID;
    LRESULT m_paintAnswer = CDRF_DODEFAULT; //< the parent's answer to the paint's first stage
    bool m_leftPressed = false;  //< a left press of the tree's own waits for its release
    bool m_rightPressed = false; //< likewise the right button
    std::unique_ptr<LabelEdit> m_edit;    //< the open label edit
    std::unique_ptr<LabelEdit> m_retired; //< the last one closed (its message may still be running)
    QTreeWidgetItem* m_editItem = nullptr; //< the item under the open edit
    RECT m_editArea{};                     //< where the open edit opened, in client coordinates
    bool m_scrollWatched = false;          //< scrolling ends an open edit
    QTreeWidgetItem* m_editArmed = nullptr; //< a click on this selected label may start an edit
    HTREEITEM m_editPending = nullptr;      //< the item an armed click edits after the double-click time
    int m_editGeneration = 0;              //< a waiting edit starts only if nothing came between
    bool m_ending = false;
};

} // namespace

Bridge* MakeTreeView(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new TreeViewBridge(std::move(args.impl), args.parent);
    w->setHeaderHidden(true);
    w->setColumnCount(1);
    w->setRootIsDecorated((args.style & TVS_LINESATROOT) != 0);
    if (args.style & TVS_NOHSCROLL)
        w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setIconSize(QSize(0, 0));
    QObject::connect(w, &QTreeWidget::currentItemChanged, w, [rec, w](QTreeWidgetItem* now, QTreeWidgetItem* before) {
        if (w->property("wqTreeRefused").toBool())
            return;
        const HWND hwnd = rec->hwnd;
        const HWND parent = rec->parent;
        const UINT id = rec->id;
        NMTREEVIEWW n{};
        n.hdr = NMHDR{hwnd, id, TVN_SELCHANGINGW};
        // The operator's click or key moved it (the tree's own handling, or its program's answer
        // to them), or the program did on its own (an item deleted or inserted as the program
        // fills the tree, a reply that arrived): its parent may tell them apart.
        const QEvent* input = OperatorInput();
        const bool key = input && (input->type() == QEvent::KeyPress || input->type() == QEvent::KeyRelease);
        const bool mouse = input && dynamic_cast<const QMouseEvent*>(input) != nullptr;
        n.action = key ? TVC_BYKEYBOARD : mouse ? TVC_BYMOUSE : TVC_UNKNOWN;
        n.itemOld = TreeItemInfo(before);
        n.itemNew = TreeItemInfo(now);
        // The parent may ask the user first (a modal box): the tree may be gone when it answers.
        QPointer<QTreeWidget> alive(w);
        w->setProperty("wqTreeAsking", true);
        w->setProperty("wqTreeAskingFrom", QVariant::fromValue(reinterpret_cast<quintptr>(before)));
        const LRESULT refused = SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&n));
        if (alive == nullptr || !IsWindow(hwnd))
            return;
        w->setProperty("wqTreeAsking", false);
        if (refused != 0) {
            // Qt has moved already: the old item comes back without a word to the parent.
            w->setProperty("wqTreeRefused", true);
            w->setCurrentItem(before);
            if (before == nullptr)
                w->clearSelection();
            w->setProperty("wqTreeRefused", false);
            return;
        }
        n.hdr.code = TVN_SELCHANGEDW;
        SendMessageW(parent, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&n));
    });
    return w;
}

} // namespace wq::mfc::detail
