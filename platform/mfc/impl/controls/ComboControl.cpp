// "COMBOBOX": drop-down lists (CBS_DROPDOWNLIST) and editable boxes (CBS_DROPDOWN, CBS_SIMPLE) on
// QComboBox; the box never completes by itself (dialogs that complete do it through the edit
// selection messages), and tells its parent when its list opens and closes. With
// CBS_OWNERDRAWFIXED the parent measures the items once (WM_MEASUREITEM), with
// CBS_OWNERDRAWVARIABLE each item as it is added, and draws them, in the list and in the box's
// field (WM_DRAWITEM, the field's item with ODS_COMBOBOXEDIT). An owner-drawn box without
// CBS_HASSTRINGS keeps the value added as the item's data instead of a text, and finds items
// by it. A click opens the list and leaves it open however late the busy program takes the
// click's release: Qt tells a click from a press held and let go over an item by the time it
// takes to handle them, this box by the times the events carry.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/impl/Bridged.h"
#include "platform/mfc/impl/ControlKinds.h"
#include "platform/mfc/impl/OwnerDrawnItems.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>
#include <optional>

namespace wq::mfc::detail {

namespace {

/** A combo box that tells its window when its list opens and closes. */
class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    WndImpl* owner = nullptr;
    OwnerDrawnItems items{ODT_COMBOBOX, false}; //< set up by the maker from the style
    void showPopup() override
    {
        if (owner)
            owner->Notify(CBN_DROPDOWN);
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        m_opening.reset();
        QComboBox::hidePopup();
        if (owner)
            owner->Notify(CBN_CLOSEUP);
    }

    /** The drop-down list once it is made, else null. QComboBox makes it the first time it is
     *  asked for it (view()): made for nothing but a question, or to be told of a new font or
     *  style, it would be built for every box of a dialog as the dialog gets its font and look. */
    QAbstractItemView* MadeList() const
    {
        if (!m_listMade) {
            const QObjectList& parts = children();
            m_listMade = std::any_of(parts.cbegin(), parts.cend(),
                                     [](const QObject* part) { return part->inherits("QComboBoxPrivateContainer"); });
        }
        return m_listMade ? view() : nullptr;
    }

    bool OwnerDrawn() const { return owner && (owner->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)); }
    bool Variable() const { return owner && (owner->style & CBS_OWNERDRAWVARIABLE); }
    /** An owner-drawn box without CBS_HASSTRINGS: the value added is the item's data. */
    bool DataOnly() const { return OwnerDrawn() && !(owner->style & CBS_HASSTRINGS); }

    /** The parent's answer to WM_MEASUREITEM for an item (-1: the selection field). */
    int Measure(int index, ULONG_PTR data) const { return items.Measure(owner, index, width(), fontMetrics().height(), data); }

    /** An item's height: its own in a variable box, else the one asked of the parent once. */
    int ItemHeight(int index) const
    {
        if (!owner)
            return 1;
        const QVariant stored = index >= 0 && index < count() ? itemData(index, kOwnerHeightRole) : QVariant();
        return items.Height(owner, stored, width(), fontMetrics().height());
    }

    /** Sets an item's height (the fixed height for all items of a fixed box). */
    void SetItemHeight(int index, int height)
    {
        if (Variable())
            setItemData(index, height, kOwnerHeightRole);
        else
            items.SetFixedHeight(height);
        if (QAbstractItemView* list = MadeList())
            list->doItemsLayout();
    }

    /** A new item at `at`: its text, or its data in a box without strings; measured when the
     *  items' heights vary. */
    void Insert(int at, LPARAM value)
    {
        const QSignalBlocker block(this);
        const int keep = currentIndex();
        const QString edit = isEditable() ? currentText() : QString();
        if (DataOnly())
            insertItem(at, QString(), QVariant::fromValue<qulonglong>(static_cast<qulonglong>(value)));
        else
            insertItem(at, TextArg(value));
        setCurrentIndex(keep < 0 ? -1 : (keep >= at ? keep + 1 : keep));
        if (keep < 0 && isEditable())
            setEditText(edit);
        if (Variable())
            setItemData(at, Measure(at, DataOnly() ? static_cast<ULONG_PTR>(value) : 0), kOwnerHeightRole);
    }

    /** The parent draws item `index` (-1: none) over `area` of the widget being painted (the box,
     *  or its list). */
    void DrawItem(QPainter* painter, const QRect& area, int index, UINT state) const
    {
        const ULONG_PTR data = index >= 0 ? static_cast<ULONG_PTR>(itemData(index).toULongLong()) : 0;
        items.Draw(owner, painter, area.topLeft(), area, index, state, data);
    }

protected:
    /** A new font or style reaches a list that is not made yet when it is made: QComboBox builds
     *  it with the box's font, style and palette of that time. An editable box has its list
     *  from the start (QComboBox makes it with the edit), and follows as QComboBox has it. */
    void changeEvent(QEvent* e) override
    {
        if ((e->type() != QEvent::FontChange && e->type() != QEvent::StyleChange) || lineEdit() != nullptr ||
            MadeList() != nullptr) {
            QComboBox::changeEvent(e);
            return;
        }
        updateGeometry(); // the size wanted changes with the font and the style
        QWidget::changeEvent(e);
    }

private:
    mutable bool m_listMade = false;
    /** The press that opened the list, until its release (or a move away) is seen. */
    struct Opening {
        quint64 pressedMs = 0; //< the event's time
        QPoint at;             //< on the screen
    };
    std::optional<Opening> m_opening;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        const bool wasOpen = MadeList() != nullptr && MadeList()->isVisible();
        QComboBox::mousePressEvent(e);
        QAbstractItemView* list = view();
        if (wasOpen || list == nullptr || !list->isVisible())
            return;
        // The list opened under this press; its release is judged by the events' own times. The
        // list's window, the list and its viewport get the release, whichever lies under it.
        m_opening = Opening{e->timestamp(), e->globalPosition().toPoint()};
        for (QObject* part : {static_cast<QObject*>(list->window()), static_cast<QObject*>(list),
                              static_cast<QObject*>(list->viewport())})
            part->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (m_opening && (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonRelease)) {
            const auto* mouse = static_cast<const QMouseEvent*>(e);
            if (e->type() == QEvent::MouseMove) {
                // Moved off the press (as Qt measures it): a press dragged over the items, which
                // Qt judges as it does.
                if ((mouse->globalPosition().toPoint() - m_opening->at).manhattanLength() > 9)
                    m_opening.reset();
            } else {
                const Opening opening = *m_opening;
                m_opening.reset();
                // Let go within a double click's time of the press: the click that opened the
                // list, however long the program took to get to it.
                if (mouse->timestamp() - opening.pressedMs < static_cast<quint64>(QApplication::doubleClickInterval()))
                    return true;
            }
        }
        return QComboBox::eventFilter(watched, e);
    }

    void paintEvent(QPaintEvent* e) override
    {
        if (!OwnerDrawn() || !owner->hwnd) {
            QComboBox::paintEvent(e);
            return;
        }
        // the box's frame and arrow, then the selected item drawn by the parent in the field
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const UINT state = ODS_COMBOBOXEDIT | (hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0u);
        DrawItem(&painter, field, currentIndex(), state);
    }
};

/** The items of an owner-drawn box's list. */
class ComboItemDelegate final : public QStyledItemDelegate {
public:
    ComboItemDelegate(ComboWidget* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0u;
        m_combo->DrawItem(painter, option.rect, index.row(), state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {option.rect.width(), m_combo->ItemHeight(index.row())};
    }

private:
    ComboWidget* m_combo;
};

class ComboBridge final : public Bridged<ComboWidget> {
public:
    using Bridged::Bridged;

    bool ControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        QComboBox* combo = this;
        const bool sorted = impl->style & CBS_SORT;
        switch (message) {
        case WM_SETTEXT:
            if (combo->isEditable())
                combo->setEditText(TextArg(lParam));
            result = TRUE;
            return true;
        case WM_GETTEXT: result = CopyOut(combo->currentText(), wParam, lParam); return true;
        case WM_GETTEXTLENGTH: result = combo->currentText().size(); return true;
        case CB_ADDSTRING: {
            int at = combo->count();
            if (sorted && !DataOnly()) {
                const QString s = TextArg(lParam);
                at = 0;
                while (at < combo->count() && CompareNoCase(combo->itemText(at), s) <= 0)
                    ++at;
            }
            Insert(at, lParam);
            result = at;
            return true;
        }
        case CB_INSERTSTRING: {
            const int at = static_cast<int>(static_cast<intptr_t>(wParam)) < 0 ? combo->count() : static_cast<int>(wParam);
            if (at > combo->count()) { result = CB_ERR; return true; }
            Insert(at, lParam);
            result = at;
            return true;
        }
        case CB_GETITEMHEIGHT:
        case CB_SETITEMHEIGHT: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            if (i < -1 || i >= combo->count()) { result = CB_ERR; return true; }
            if (message == CB_SETITEMHEIGHT) {
                const int height = static_cast<int>(LOWORD(static_cast<uintptr_t>(lParam)));
                if (height <= 0 || height > 255) { result = CB_ERR; return true; }
                if (i < 0)
                    m_fieldHeight = height;
                else
                    SetItemHeight(i, height);
                result = 0;
                return true;
            }
            result = i < 0 ? (m_fieldHeight > 0 ? m_fieldHeight : fontMetrics().height()) : OwnerDrawn() ? ItemHeight(i) : fontMetrics().height();
            return true;
        }
        case CB_DELETESTRING: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            const QSignalBlocker block(combo);
            combo->removeItem(i);
            result = combo->count();
            return true;
        }
        case CB_RESETCONTENT: {
            const QSignalBlocker block(combo);
            combo->clear();
            result = 0;
            return true;
        }
        case CB_GETCOUNT: result = combo->count(); return true;
        case CB_GETCURSEL: result = combo->currentIndex(); return true;
        case CB_SETCURSEL: {
            const int i = static_cast<int>(static_cast<intptr_t>(wParam));
            const QSignalBlocker block(combo);
            if (i < 0 || i >= combo->count()) {
                combo->setCurrentIndex(-1);
                result = CB_ERR;
            } else {
                combo->setCurrentIndex(i);
                result = i;
            }
            return true;
        }
        case CB_GETLBTEXT: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            result = CopyWhole(combo->itemText(i), lParam);
            return true;
        }
        case CB_GETLBTEXTLEN: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= combo->count()) ? CB_ERR : combo->itemText(i).size();
            return true;
        }
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING: {
            // the search starts after `start` and wraps round to the items before it
            const QString s = DataOnly() ? QString() : TextArg(lParam);
            const int n = combo->count();
            const int start = static_cast<int>(static_cast<intptr_t>(wParam));
            result = CB_ERR;
            for (int k = 1; k <= n; ++k) {
                const int i = ((start < 0 ? -1 : start) + k) % n;
                const QString item = combo->itemText(i);
                // a box without strings compares the items' data with the value
                const bool match = DataOnly() ? static_cast<LPARAM>(combo->itemData(i).toULongLong()) == lParam
                    : message == CB_FINDSTRINGEXACT ? CompareNoCase(item, s) == 0
                                                    : item.startsWith(s, Qt::CaseInsensitive);
                if (match) {
                    result = i;
                    break;
                }
            }
            if (message == CB_SELECTSTRING && result != CB_ERR) {
                const QSignalBlocker block(combo);
                combo->setCurrentIndex(static_cast<int>(result));
            }
            return true;
        }
        case CB_SETITEMDATA: {
            const int i = static_cast<int>(wParam);
            if (i < 0 || i >= combo->count()) { result = CB_ERR; return true; }
            combo->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
            result = TRUE;
            return true;
        }
        case CB_GETITEMDATA: {
            const int i = static_cast<int>(wParam);
            result = (i < 0 || i >= combo->count()) ? CB_ERR : static_cast<LRESULT>(combo->itemData(i).toULongLong());
            return true;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) combo->showPopup(); else combo->hidePopup();
            result = TRUE;
            return true;
        case CB_GETDROPPEDSTATE: result = MadeList() != nullptr && MadeList()->isVisible(); return true;
        case CB_SETDROPPEDWIDTH: {
            const int width = static_cast<int>(static_cast<intptr_t>(wParam));
            if (width < 0) { result = CB_ERR; return true; }
            // The popup takes the view's least width when that is wider than the box.
            m_droppedWidth = width;
            if (combo->view())
                combo->view()->setMinimumWidth(width);
            result = std::max(width, combo->width());
            return true;
        }
        case CB_GETDROPPEDWIDTH: result = std::max(m_droppedWidth, combo->width()); return true;
        case CB_LIMITTEXT:
            if (combo->lineEdit()) combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
            result = TRUE;
            return true;
        case CB_GETEDITSEL: {
            QLineEdit* edit = combo->lineEdit();
            const int start = !edit ? 0 : edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            const int end = !edit ? 0 : edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition();
            if (wParam)
                *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
            result = edit ? MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)) : CB_ERR;
            return true;
        }
        case CB_SETEDITSEL: {
            // LOWORD start, HIWORD end; -1 start removes the selection, -1 end selects to the end
            QLineEdit* edit = combo->lineEdit();
            if (!edit) {
                result = CB_ERR;
                return true;
            }
            const int start = static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lParam)));
            const int end = static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lParam)));
            if (start < 0)
                edit->deselect();
            else
                edit->setSelection(start, (end < 0 ? static_cast<int>(edit->text().size()) : end) - start);
            result = TRUE;
            return true;
        }
        default: return false;
        }
    }

    // an open list takes Enter and Escape itself
    LRESULT DialogCode(WPARAM) const override
    {
        const QAbstractItemView* list = MadeList();
        return DLGC_WANTCHARS | DLGC_WANTARROWS | (list && list->isVisible() ? DLGC_WANTALLKEYS : 0);
    }

private:
    int m_fieldHeight = -1; //< the selection field's height as the program set it
    int m_droppedWidth = 0; //< the drop-down list's least width as the program set it
};

} // namespace

Bridge* MakeComboBox(ControlArgs& args)
{
    WndImpl* rec = args.impl.get();
    auto* w = new ComboBridge(std::move(args.impl), args.parent);
    w->owner = rec;
    w->items = OwnerDrawnItems(ODT_COMBOBOX, (args.style & CBS_OWNERDRAWVARIABLE) != 0);
    if (args.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))
        w->setItemDelegate(new ComboItemDelegate(w));
    const DWORD comboType = args.style & 3;
    w->setEditable(comboType == CBS_DROPDOWN || comboType == CBS_SIMPLE);
    w->setInsertPolicy(QComboBox::NoInsert);
    w->setMaxVisibleItems(20);
    if (w->lineEdit())
        w->setCompleter(nullptr);
    QObject::connect(w, &QComboBox::activated, w, [rec] { rec->Notify(CBN_SELCHANGE); });
    if (w->lineEdit())
        QObject::connect(w->lineEdit(), &QLineEdit::textEdited, w, [rec] { rec->Notify(CBN_EDITCHANGE); });
    return w;
}

} // namespace wq::mfc::detail
