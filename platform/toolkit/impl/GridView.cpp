/*
 * Shows a property grid's items as a two-column Qt tree, captions in column 0 and values in column
 * 1. The model keeps no copy of the tree: it reads the grid's items on each call, and its indexes
 * carry raw item pointers, so Rebuild has to follow a change to the set of shown items. The
 * delegate draws values and in-place buttons and creates the editors, whose text returns through
 * the model's setData to the item's OnValueChanged. The view passes selection, expansion and
 * double clicks on to the grid through Notify.
 */
#include "platform/toolkit/impl/GridView.h"

#include "platform/toolkit/impl/QtSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace wq::toolkit::detail {

namespace {

using EditKind = CXTPPropertyGridItem::EditKind;

// Pixel width of the drop-down button, and the least width of an in-place button that sets no
// width of its own.
constexpr int kButtonWidth = 15;

// XTP_GRID_COLOR_DEFAULT marks a colour that is not set; the fallback then returned may itself be
// an invalid QColor, which callers test for.
QColor Colour(COLORREF c, const QColor& fallback)
{
    return c == XTP_GRID_COLOR_DEFAULT ? fallback : ToQColor(c);
}

} // namespace

// ---- model

GridModel::GridModel(CXTPPropertyGrid* grid, QObject* parent) : QAbstractItemModel(parent), m_grid(grid) {}

// An invalid index, Qt's name for the root, gives null, and Shown takes null to mean the list of
// categories.
CXTPPropertyGridItem* GridModel::ItemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<CXTPPropertyGridItem*>(index.internalPointer()) : nullptr;
}

// Row numbers count shown items only: with children A, hidden B and C, item C is row 1. index,
// IndexOf and rowCount all take their rows from here, which keeps them in agreement. The list is
// built anew on each call, so hiding an item shifts the rows after it at once.
std::vector<CXTPPropertyGridItem*> GridModel::Shown(CXTPPropertyGridItem* item) const
{
    const CXTPPropertyGridItems* list = item ? item->GetChilds() : m_grid->GetCategories();
    std::vector<CXTPPropertyGridItem*> shown;
    for (int i = 0; i < list->GetCount(); ++i)
        if (!list->GetAt(i)->GetHidden())
            shown.push_back(list->GetAt(i));
    return shown;
}

QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column 0 has children, the usual convention for Qt tree models; rowCount keeps to the
    // same rule.
    if (column < 0 || column > 1 || (parent.isValid() && parent.column() != 0))
        return {};
    const auto shown = Shown(ItemOf(parent));
    if (row < 0 || row >= static_cast<int>(shown.size()))
        return {};
    return createIndex(row, column, shown[static_cast<size_t>(row)]);
}

// Finds the row by searching the item's shown siblings, so the cost grows with their number. A
// null or hidden item gives the invalid index, and parent() relies on this: when GetParentItem
// returns null, the parent is the root.
QModelIndex GridModel::IndexOf(CXTPPropertyGridItem* item, int column) const
{
    if (!item || item->GetHidden())
        return {};
    const auto siblings = Shown(item->GetParentItem());
    const auto it = std::find(siblings.begin(), siblings.end(), item);
    if (it == siblings.end())
        return {};
    return createIndex(static_cast<int>(it - siblings.begin()), column, item);
}

QModelIndex GridModel::parent(const QModelIndex& child) const
{
    CXTPPropertyGridItem* item = ItemOf(child);
    // The parent index is in column 0 whichever column the child is in, because only column 0
    // carries children.
    return item ? IndexOf(item->GetParentItem(), 0) : QModelIndex();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(Shown(ItemOf(parent)).size());
}

int GridModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    CXTPPropertyGridItem* item = ItemOf(index);
    if (!item)
        return {};
    const bool value = index.column() == 1;
    const bool check = item->GetEditKind() == EditKind::Check;
    auto* view = static_cast<GridView*>(m_grid->View());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (!value)
            return ToQString(item->GetCaption());
        // A check item's value appears through CheckStateRole alone, with no text beside the box.
        if (check)
            return {};
        if (item->GetMultiLinesCount() > 1 && role == Qt::DisplayRole) {
            // A row of several lines shows its CR LF breaks as breaks; a trailing one adds none.
            QString text = ToQString(item->GetValue());
            text.remove(QLatin1Char('\r'));
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            return text;
        }
        return QVariant(ToQString(item->GetValue()));
    // The height is the line count times the line spacing plus 6 pixels: 3 lines at a spacing of
    // 15 give 51. With uniform row heights on, as the view's constructor sets them, no hint is
    // given.
    case Qt::SizeHintRole: {
        if (item->GetMultiLinesCount() <= 1 || !view || view->uniformRowHeights())
            return {};
        const QFontMetrics metrics(view->font());
        return QSize(0, item->GetMultiLinesCount() * metrics.lineSpacing() + 6);
    }
    case Qt::CheckStateRole:
        // An item whose edit kind is Check must be a CXTPPropertyGridItemBool, since the cast is
        // unchecked here and in editorEvent.
        if (value && check)
            return static_cast<CXTPPropertyGridItemBool*>(item)->GetBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::FontRole: {
        QFont font = view ? view->font() : QApplication::font();
        // Bold marks a category's caption and, while highlightChanged is on, a value that has been
        // changed.
        if ((item->IsCategory() && !value) || (value && view && view->highlightChanged && item->IsValueChanged()))
            font.setBold(true);
        return font;
    }
    case Qt::BackgroundRole: {
        // The item's own metrics colour wins, then the button-face colour for a category. If
        // neither applies, the empty variant leaves the background to the view's palette.
        const QColor fallback = item->IsCategory() ? ToQColor(::GetSysColor(COLOR_BTNFACE)) : QColor();
        const CXTPPropertyGridItemMetrics* m = item->GetMetrics(value, FALSE);
        const QColor c = m ? Colour(m->m_clrBack, fallback) : fallback;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ForegroundRole: {
        // A read-only value turns grey unless the item's metrics name a text colour, so a set
        // colour hides that cue.
        const QColor fallback = item->GetReadOnly() && value ? ToQColor(::GetSysColor(COLOR_GRAYTEXT)) : QColor();
        const CXTPPropertyGridItemMetrics* m = item->GetMetrics(value, FALSE);
        const QColor c = m ? Colour(m->m_clrFore, fallback) : fallback;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::ToolTipRole:
        return item->GetDescription().IsEmpty() ? QVariant() : QVariant(ToQString(item->GetDescription()));
    default:
        return {};
    }
}

// Editors and the check box toggle both come through here. The item takes its value as text, so a
// check state is turned into "True" or "False" before it is compared and handed over.
bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    CXTPPropertyGridItem* item = ItemOf(index);
    if (!item || index.column() != 1 || item->GetReadOnly())
        return false;
    CString text;
    if (role == Qt::CheckStateRole)
        text = value.toInt() == Qt::Checked ? u"True" : u"False";
    else if (role == Qt::EditRole)
        text = FromQString(value.toString());
    else
        return false;
    // Only a real change is a change: leaving an editor untouched tells nothing.
    if (text == item->GetValue())
        return false;
    item->OnValueChanged(text);
    return true;
}

// Read-only items stay enabled and selectable and lose only the editor. Check items never get the
// editable flag, because editorEvent toggles them on a click.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    CXTPPropertyGridItem* item = ItemOf(index);
    if (!item)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const EditKind kind = item->GetEditKind();
    if (index.column() == 1 && !item->GetReadOnly() && (kind == EditKind::Text || kind == EditKind::Number || kind == EditKind::Choice))
        f |= Qt::ItemIsEditable;
    return f;
}

// The model has nothing to reload between the two calls. They make the view drop its indexes along
// with its expansion and span state, which Rebuild then puts back.
void GridModel::Reset()
{
    beginResetModel();
    endResetModel();
}

// ---- delegate

GridDelegate::GridDelegate(CXTPPropertyGrid* grid, QObject* parent) : QStyledItemDelegate(parent), m_grid(grid) {}

// Places the buttons from the cell's right edge leftwards, the drop-down first. Painting, editor
// geometry and click handling all call this, so a button is hit exactly where it is drawn. A null
// button in a place stands for the drop-down. For a cell spanning x 100 to 299, the drop-down
// covers 285 to 299 and a 20-pixel button next to it covers 265 to 284.
std::vector<GridDelegate::ButtonPlace> GridDelegate::Buttons(CXTPPropertyGridItem* item, const QRect& cell) const
{
    std::vector<ButtonPlace> places;
    if (!item || item->IsCategory())
        return places;
    auto* view = m_grid->View();
    // Without buttonsAlways only the selected row has buttons, so the result changes with the
    // selection.
    if (!view->buttonsAlways && !item->IsSelected())
        return places;
    const QFontMetrics metrics(view->font());
    // QRect::right() is the last pixel inside the cell; adding one gives the edge that widths are
    // subtracted from.
    int right = cell.right() + 1;
    if (item->GetEditKind() == EditKind::Choice) {
        places.push_back({nullptr, QRect(right - kButtonWidth, cell.top(), kButtonWidth, cell.height())});
        right -= kButtonWidth;
    }
    CXTPPropertyGridInplaceButtons* buttons = item->GetInplaceButtons();
    // Going from last to first while moving left keeps the buttons in list order when read from
    // left to right.
    for (int i = buttons->GetCount(); i-- > 0;) {
        CXTPPropertyGridInplaceButton* b = buttons->GetAt(i);
        // With no width set, the caption decides: a 30-pixel caption gives 38, while a 5-pixel one
        // gives the minimum of 15.
        const int width = b->GetWidth() > 0 ? b->GetWidth()
                                            : std::max(kButtonWidth, metrics.horizontalAdvance(ToQString(b->GetCaption())) + 8);
        places.push_back({b, QRect(right - width, cell.top(), width, cell.height())});
        right -= width;
    }
    return places;
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    CXTPPropertyGridItem* item = GridModel::ItemOf(index);
    if (!item)
        return nullptr;
    // createEditor is const, but the lambda below emits the delegate's signals, which are not.
    auto* self = const_cast<GridDelegate*>(this);
    switch (item->GetEditKind()) {
    case EditKind::Choice: {
        auto* combo = new QComboBox(parent);
        // Without xtpGridItemHasEdit the user can only pick from the constraints; with it, free
        // text is accepted too.
        combo->setEditable((item->GetFlags() & xtpGridItemHasEdit) != 0);
        CXTPPropertyGridItemConstraints* choices = item->GetConstraints();
        for (int i = 0; i < choices->GetCount(); ++i)
            combo->addItem(ToQString(choices->GetAt(i)));
        // A pick is a commit.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            // The commit has to come before the close: the view answers it by calling
            // setModelData, which reads the combo's text while the editor is still in use.
            Q_EMIT self->commitData(combo);
            Q_EMIT self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        return combo;
    }
    case EditKind::Number: {
        auto* edit = new QLineEdit(parent);
        // The line edit owns the validator, which keeps the text to whole numbers in the range of
        // int.
        edit->setValidator(new QIntValidator(edit));
        edit->setFrame(false);
        return edit;
    }
    case EditKind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    default:
        return nullptr;
    }
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    CXTPPropertyGridItem* item = GridModel::ItemOf(index);
    if (!item)
        return;
    const QString value = ToQString(item->GetValue());
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(value);
        // With everything selected, the first key typed replaces the old value.
        edit->selectAll();
    }
}

// Both editor types hand over plain text, and setData drops it if it equals the item's present
// value.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        model->setData(index, combo->currentText(), Qt::EditRole);
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

// A line edit ends just left of the leftmost button, so the buttons stay visible and clickable: a
// button starting at 265 makes 264 the last pixel of the editor. A combo box takes the whole cell,
// as it has an arrow of its own.
void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QRect r = option.rect;
    CXTPPropertyGridItem* item = GridModel::ItemOf(index);
    if (!qobject_cast<QComboBox*>(editor))
        for (const ButtonPlace& b : Buttons(item, option.rect))
            r.setRight(std::min(r.right(), b.rect.left() - 1));
    editor->setGeometry(r);
}

// Captions and category rows are left to Qt. For a value, the item may draw itself into a scratch
// image, which is used only if OnDrawItemValue returns nonzero; otherwise Qt draws the cell. The
// buttons come last, in the strip kept free for them.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CXTPPropertyGridItem* item = GridModel::ItemOf(index);
    if (index.column() != 1 || !item || item->IsCategory()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const auto buttons = Buttons(item, option.rect);
    QRect value = option.rect;
    for (const ButtonPlace& b : buttons)
        value.setRight(std::min(value.right(), b.rect.left() - 1));

    // The item's own drawing first, through a device context in the grid's client coordinates.
    bool drawn = false;
    auto* view = m_grid->View();
    const QColor back = index.data(Qt::BackgroundRole).isValid() ? index.data(Qt::BackgroundRole).value<QColor>() : option.palette.base().color();
    QPainter* target = painter;
    const QPoint client = view->ToClient(value.topLeft());
    // The size is raised to at least 1 by 1 because a painter cannot work on an empty image, and
    // buttons can use up a narrow cell entirely.
    QImage scratch(value.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    {
        QPainter p(&scratch);
        PaintThroughDc(p, QRect(QPoint(0, 0), value.size()), back, [&](CDC* dc, const CRect&) {
            // The item draws in the grid's client coordinates while the image starts at 0,0. For a
            // value at client 120,40 the origin becomes -120,-40, so drawing at 120,40 lands on
            // the image's first pixel.
            dc->SetViewportOrg(-client.x(), -client.y());
            const CRect r(client.x(), client.y(), client.x() + value.width(), client.y() + value.height());
            drawn = item->OnDrawItemValue(*dc, r) != FALSE;
        });
    }
    if (drawn) {
        target->drawImage(value.topLeft(), scratch);
    } else {
        QStyleOptionViewItem cell = option;
        // The narrowed rectangle keeps Qt's text from running under the buttons.
        cell.rect = value;
        QStyledItemDelegate::paint(painter, cell, index);
    }

    // The in-place buttons.
    QStyle* style = view->style();
    for (const ButtonPlace& b : buttons) {
        QStyleOptionButton opt;
        opt.rect = b.rect;
        opt.state = QStyle::State_Raised;
        // The same conditions decide in editorEvent whether a click acts, so a button drawn as
        // disabled does nothing.
        const bool enabled = !item->GetReadOnly() && (!b.button || b.button->GetEnabled());
        if (enabled)
            opt.state |= QStyle::State_Enabled;
        opt.palette = option.palette;
        opt.text = b.button ? ToQString(b.button->GetCaption()) : QString();
        opt.fontMetrics = QFontMetrics(view->font());
        style->drawControl(QStyle::CE_PushButton, &opt, painter, view);
        if (!b.button) {
            QStyleOption arrow;
            // A 3-pixel inset on each side leaves a 9-pixel-wide arrow in the 15-pixel drop-down.
            arrow.rect = b.rect.adjusted(3, 3, -3, -3);
            arrow.state = opt.state;
            arrow.palette = option.palette;
            style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, view);
        }
    }
}

// Handles a left press on a value in a fixed order: select the row, try the buttons, stop if
// read-only, offer the press to the item, then toggle a check. True marks the press as used up,
// while false lets the view carry on with its normal handling.
bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    CXTPPropertyGridItem* item = GridModel::ItemOf(index);
    if (event->type() != QEvent::MouseButtonPress || !item || index.column() != 1 || item->IsCategory())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    auto* view = m_grid->View();
    const QPoint pos = mouse->position().toPoint();
    // This has to come before the call to Buttons. setCurrentIndex runs currentChanged, which
    // calls the item's OnSelect, so a single click can both select a row and press its button.
    if (!item->IsSelected())
        view->setCurrentIndex(index); // the buttons of an unselected row appear with the selection
    for (const ButtonPlace& b : Buttons(item, option.rect)) {
        if (!b.rect.contains(pos))
            continue;
        // A disabled button still swallows the press, so that it does not reach the item beneath.
        if (item->GetReadOnly() || (b.button && !b.button->GetEnabled()))
            return true;
        if (b.button) {
            item->OnInplaceButtonDown(b.button);
        } else {
            view->edit(index);
            // The popup waits for the next pass of the event loop, after the editor has been
            // opened. With the combo as the timer's context, the call is dropped if the combo is
            // destroyed first.
            if (auto* combo = view->findChild<QComboBox*>())
                QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
        }
        return true;
    }
    if (item->GetReadOnly())
        return true;
    const QPoint client = view->ToClient(pos);
    // The item gets the first say on the press; a nonzero result also prevents the check toggle
    // below.
    if (item->OnLButtonDown(0, CPoint(client.x(), client.y())))
        return true;
    if (item->GetEditKind() == EditKind::Check) {
        auto* b = static_cast<CXTPPropertyGridItemBool*>(item);
        model->setData(index, b->GetBool() ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return false;
}

// ---- view

GridView::GridView(CXTPPropertyGrid* grid) : m_grid(grid), m_model(new GridModel(grid, this))
{
    setModel(m_model);
    setItemDelegate(new GridDelegate(grid, this));
    header()->hide();
    header()->setStretchLastSection(true);
    setRootIsDecorated(true);
    setIndentation(14);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // CurrentChanged opens the editor as soon as an editable value becomes current, which works
    // together with currentChanged moving from the caption to the value column.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
        QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    setUniformRowHeights(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Copies the view's state to the item and notifies the grid only on a real difference. The
    // rebuilding test keeps Restore's own setExpanded calls from being reported as changes.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (CXTPPropertyGridItem* item = GridModel::ItemOf(index); item && !rebuilding && !item->m_expanded) {
            item->m_expanded = true;
            m_grid->Notify(XTP_PGN_ITEMEXPANDCHANGED, reinterpret_cast<LPARAM>(item));
        }
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (CXTPPropertyGridItem* item = GridModel::ItemOf(index); item && !rebuilding && item->m_expanded) {
            item->m_expanded = false;
            m_grid->Notify(XTP_PGN_ITEMEXPANDCHANGED, reinterpret_cast<LPARAM>(item));
        }
    });
}

// Items draw and take clicks in the view's own coordinates, whereas Qt gives the delegate viewport
// coordinates.
QPoint GridView::ToClient(QPoint viewportPoint) const
{
    return viewport()->mapTo(this, viewportPoint);
}

// Fixes the caption column at the divider width; the last column stretches over the rest. It is
// applied again after each resize and rebuild, so the split stays where it was set.
void GridView::ApplyDivider()
{
    header()->resizeSection(0, divider);
}

void GridView::Rebuild()
{
    // While this is set, the expansion handlers stay silent and currentChanged skips the items'
    // OnSelect and OnDeselect as well as the notification. It has to cover both the reset and
    // Restore.
    rebuilding = true;
    CXTPPropertyGridItem* selected = GridModel::ItemOf(currentIndex());
    (void)selected; // the pointer may be gone: it is only compared below
    m_model->Reset();
    Restore(QModelIndex());
    ApplyDivider();
    rebuilding = false;
}

// Goes down the whole tree, including collapsed branches, so a nested item's state is already
// right when its parent is opened later. Categories span both columns, and that setting too has to
// be renewed after a reset.
void GridView::Restore(const QModelIndex& parent)
{
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        CXTPPropertyGridItem* item = GridModel::ItemOf(index);
        if (item->IsCategory())
            setFirstColumnSpanned(row, parent, true);
        setExpanded(index, item->IsExpanded());
        Restore(index);
    }
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (rebuilding)
        return;
    CXTPPropertyGridItem* before = GridModel::ItemOf(previous);
    CXTPPropertyGridItem* now = GridModel::ItemOf(current);
    // Items are compared, not indexes: moving from caption to value in one row keeps the same item
    // and must not deselect and select it again.
    if (before == now)
        return;
    if (before)
        before->OnDeselect();
    if (now)
        now->OnSelect();
    // The old item has been deselected and the new one selected before the grid hears of it; the
    // parameter is null when no item is current.
    m_grid->Notify(XTP_PGN_SELECTION_CHANGED, reinterpret_cast<LPARAM>(now));
    // Buttons come and go with the selection, so both the old and the new row need repainting.
    viewport()->update();
    // The value column takes the keyboard, so that typing edits the value.
    if (current.isValid() && current.column() == 0 && now && !now->IsCategory())
        QTimer::singleShot(0, this, [this, idx = QPersistentModelIndex(current.siblingAtColumn(1))] {
            // By now the selection may have moved or the model been reset, which makes the
            // persistent index invalid. The step to column 1 is taken only if the same row is
            // still current, and the resulting currentChanged returns early because the item is
            // the same.
            if (idx.isValid() && currentIndex().row() == idx.row() && currentIndex().parent() == idx.parent())
                setCurrentIndex(idx);
        });
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    ApplyDivider();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // The item is looked up after Qt's own handling; a double click on empty space finds none and
    // sends nothing.
    if (CXTPPropertyGridItem* item = GridModel::ItemOf(indexAt(event->position().toPoint())))
        m_grid->Notify(XTP_PGN_DBLCLICK, reinterpret_cast<LPARAM>(item));
}

} // namespace wq::toolkit::detail
