// "LISTBOX": single-selection lists of texts with one data value each, on QListWidget. With
// LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE the parent measures the items (WM_MEASUREITEM:
// once, or for each item as it is added) and draws them (WM_DRAWITEM); without LBS_HASSTRINGS
// such a list keeps the value given for each item as its data instead of a text.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/OwnerDrawnItems.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace wq::mfc::detail {

namespace {

// Turns LB_* messages into operations on a Qt list, and the user's selection changes and double
// clicks into LBN_* notifications. MakeListBox builds the widget, gives it the owner-draw settings
// and connects the signals; from then on ControlMessage is the way in for the messages. For an
// owner-drawn list Qt asks OwnerDrawDelegate for sizes and painting, and the delegate passes both
// to the bridge, which lets OwnerDrawnItems deal with the parent. Each item carries its own state:
// the text, the data value under Qt::UserRole and, where heights vary, its height under
// kOwnerHeightRole.
class ListBoxBridge final : public Bridged<QListWidget> {
public:
    using Bridged::Bridged;

    // Read from the style at each call, whereas MakeListBox chooses the delegate once, from the
    // style at creation.
    bool OwnerDrawn() const { return (impl->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool Variable() const { return (impl->style & LBS_OWNERDRAWVARIABLE) != 0; }
    /** An owner-drawn list without LBS_HASSTRINGS: the value added is the item's data. */
    bool DataOnly() const { return OwnerDrawn() && !(impl->style & LBS_HASSTRINGS); }

    int Measure(int index, ULONG_PTR data) const
    {
        return items.Measure(impl, index, viewport()->width(), fontMetrics().height(), data);
    }

    int ItemHeight(int index) const
    {
        // An index outside the list gives an invalid QVariant, meaning no stored height, so
        // LB_GETITEMHEIGHT can pass its wParam on unchecked.
        const QVariant stored = index >= 0 && index < count() ? item(index)->data(kOwnerHeightRole) : QVariant();
        return items.Height(impl, stored, viewport()->width(), fontMetrics().height());
    }

    /** The parent draws the item into a DC over it, in the list's client coordinates. */
    void DrawItem(QPainter* painter, const QStyleOptionViewItem& option, int index) const
    {
        // Qt gives the rectangle in viewport coordinates, the parent expects client coordinates.
        // With the viewport at (1,1) in the widget and a ClientOrigin of (1,1), an item at (0,40)
        // maps to (1,41) and then back to (0,40).
        const QPoint origin = viewport()->mapTo(this, option.rect.topLeft()) - impl->ClientOrigin();
        const QListWidgetItem* it = item(index);
        UINT state = 0;
        if (it && it->isSelected())
            state |= ODS_SELECTED;
        // The current row counts as focused only while the list itself has the keyboard focus.
        if (currentRow() == index && hasFocus())
            state |= ODS_FOCUS;
        items.Draw(impl, painter, option.rect.topLeft(), QRect(origin, option.rect.size()), index, state,
            it ? static_cast<ULONG_PTR>(it->data(Qt::UserRole).toULongLong()) : 0);
    }

    /** A new item at `at`: its text, or its data in a list without strings; measured when the
     *  items' heights vary. */
    void Insert(int at, LPARAM value)
    {
        auto* entry = new QListWidgetItem(DataOnly() ? QString() : TextArg(value));
        if (DataOnly())
            entry->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(value)));
        // From here the list owns the entry. It goes in before the measuring, so the index given
        // to Measure already names this item.
        insertItem(at, entry);
        if (Variable())
            entry->setData(kOwnerHeightRole, Measure(at, DataOnly() ? static_cast<ULONG_PTR>(value) : 0));
    }

    OwnerDrawnItems items{ODT_LISTBOX, false}; //< set up by the maker from the style

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QListWidget* list = this;
        // Blocks the list's own signals until the message is done, so a selection changed by the
        // program sends no LBN_SELCHANGE; only the user's changes do.
        const QSignalBlocker block(list);
        switch (message) {
        case LB_ADDSTRING: {
            int at = list->count();
            if ((impl->style & LBS_SORT) && !DataOnly()) {
                const QString s = TextArg(lParam);
                at = 0;
                // Goes past equal texts too, so a new item lands behind its equals: adding "bee"
                // to "ant", "bee", "cat" stops at index 2.
                while (at < list->count() && CompareNoCase(list->item(at)->text(), s) <= 0)
                    ++at;
            }
            Insert(at, lParam);
            result = at;
            return true;
        }
        case LB_INSERTSTRING: {
            // A negative index, usually -1, appends; an index equal to the count does so too, and
            // a larger one fails.
            const int at = static_cast<int>(static_cast<intptr_t>(wParam)) < 0 ? list->count() : static_cast<int>(wParam);
            if (at > list->count()) { result = LB_ERR; return true; }
            Insert(at, lParam);
            result = at;
            return true;
        }
        case LB_SETITEMHEIGHT: {
            const int height = LOWORD(static_cast<uintptr_t>(lParam));
            const int i = static_cast<int>(wParam);
            // LOWORD is unsigned, so a height of -1 arrives as 65535 and is refused here along
            // with 0.
            if (height <= 0 || height > 255) { result = LB_ERR; return true; }
            if (Variable() && i >= 0 && i < list->count())
                list->item(i)->setData(kOwnerHeightRole, height);
            else
                items.SetFixedHeight(height);
            // SetFixedHeight changes nothing the view can notice, so the layout has to be redone
            // for the delegate's size hints to be asked again.
            doItemsLayout();
            result = 0;
            return true;
        }
        // Without owner drawing the first row stands for all rows, and an empty list answers with
        // the font's height.
        case LB_GETITEMHEIGHT: result = OwnerDrawn() ? ItemHeight(static_cast<int>(wParam)) : sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height(); return true;
        case LB_DELETESTRING: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= list->count()) { result = LB_ERR; return true; }
            // takeItem hands ownership back to the caller, so the item must be deleted here.
            delete list->takeItem(i);
            result = list->count();
            return true;
        }
        case LB_RESETCONTENT: list->clear(); result = 0; return true;
        case LB_GETCOUNT: result = list->count(); return true;
        // Qt can keep a current item that is not selected; that counts as no selection.
        case LB_GETCURSEL: result = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : LB_ERR; return true;
        case LB_SETCURSEL: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            // Index -1 is the usual way to clear the selection; it returns LB_ERR although the
            // clearing is done.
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
                // The search begins after start, wraps round and tries start itself last: with 5
                // items and start 3 the order is 4, 0, 1, 2, 3. A negative start begins at 0. In
                // an empty list the loop never runs, so there is no division by zero.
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
            // An item whose data was never set gives 0. A stored value of -1 reads the same as
            // LB_ERR.
            result = (i < 0 || i >= list->count()) ? LB_ERR : static_cast<LRESULT>(list->item(i)->data(Qt::UserRole).toULongLong());
            return true;
        }
        default: return false;
        }
    }

    // In a dialog the list keeps the arrow keys and typed characters for itself.
    LRESULT DialogCode(WPARAM) const override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
};

/** The items of an owner-drawn list: measured and drawn by the parent. */
class OwnerDrawDelegate final : public QStyledItemDelegate {
public:
    // The list is the delegate's parent and deletes it; setItemDelegate takes no ownership.
    explicit OwnerDrawDelegate(ListBoxBridge* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list->DrawItem(painter, option, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {option.rect.width(), m_list->ItemHeight(index.row())};
    }

private:
    ListBoxBridge* m_list;
};

} // namespace

Bridge* MakeListBox(ControlArgs& args)
{
    // Taken before args.impl is moved from below, for the notification lambdas.
    WndImpl* rec = args.impl.get();
    const bool ownerDrawn = (args.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    auto* w = new ListBoxBridge(std::move(args.impl), args.parent);
    w->items = OwnerDrawnItems(ODT_LISTBOX, (args.style & LBS_OWNERDRAWVARIABLE) != 0);
    if (ownerDrawn)
        w->setItemDelegate(new OwnerDrawDelegate(w));
    // The list is also the context object, so both connections end when it is destroyed.
    QObject::connect(w, &QListWidget::itemSelectionChanged, w, [rec] { rec->Notify(LBN_SELCHANGE); });
    QObject::connect(w, &QListWidget::itemDoubleClicked, w, [rec] { rec->Notify(LBN_DBLCLK); });
    return w;
}

} // namespace wq::mfc::detail
