/*
 * Shows a report control in a Qt table and turns mouse and key input into calls on that control.
 * The control holds the rows, focus, selection and sort order; the model reads cells from it on
 * demand and caches just the list of visible columns, whose positions are the section numbers used
 * by the view. Reset refreshes that list, and LayoutColumns then carries widths and the sort mark
 * to the header. User changes in the header go back to the control, and a flag keeps the view's
 * own header changes from being taken for the user's.
 */
#include "platform/toolkit/impl/ReportView.h"

#include "platform/toolkit/impl/QtSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace wq::toolkit::detail {

namespace {

// Centre wins over right when both bits are set. Left is the fallback because DT_LEFT is zero and
// has no bit to test. The vertical alignment bits are ignored: text is centred vertically.
Qt::Alignment ToQtAlignment(int dt)
{
    if (dt & DT_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (dt & DT_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

/** Draws the control's selection and focus instead of Qt's (the view selects nothing). */
class ReportDelegate final : public QStyledItemDelegate {
public:
    ReportDelegate(CXTPReportControl* control, QObject* parent) : QStyledItemDelegate(parent), m_control(control) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        CXTPReportRow* row = m_control->GetRows()->GetAt(index.row());
        // Qt's own flags are cleared after the base call has filled them in; the selected flag is
        // then set again from the control's row, so the highlight follows the control.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (row && row->IsSelected()) {
            option->state |= QStyle::State_Selected;
            const bool active = m_control->View() && m_control->View()->hasFocus();
            option->state |= active ? QStyle::State_Active : QStyle::State_None;
        }
    }

private:
    CXTPReportControl* m_control;
};

} // namespace

// ---- model

ReportModel::ReportModel(CXTPReportControl* control, QObject* parent) : QAbstractTableModel(parent), m_control(control) {}

int ReportModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_control->GetRows()->GetCount();
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_visible.size());
}

// Sections count visible columns only: with A, a hidden B and C, section 1 is C. Out-of-range
// sections give null, including the -1 of an invalid index, so callers can pass
// indexAt(pos).column() unchecked and test the result.
CXTPReportColumn* ReportModel::ColumnAt(int section) const
{
    if (section < 0 || section >= static_cast<int>(m_visible.size()))
        return nullptr;
    return m_visible[static_cast<size_t>(section)];
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    CXTPReportRow* row = m_control->GetRows()->GetAt(index.row());
    CXTPReportColumn* column = ColumnAt(index.column());
    if (!row || !column)
        return {};
    CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(item->GetCaption(column));
    case Qt::CheckStateRole:
        if (item->GetHasCheckbox())
            return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::ForegroundRole:
        // The default colour means the item sets none. The empty value then leaves the choice to
        // the view's palette, which ApplyFonts fills.
        if (item->GetTextColor() != XTP_REPORT_COLOR_DEFAULT)
            return ToQColor(item->GetTextColor());
        return {};
    case Qt::BackgroundRole:
        if (item->GetBackgroundColor() != XTP_REPORT_COLOR_DEFAULT)
            return ToQColor(item->GetBackgroundColor());
        return {};
    case Qt::FontRole:
        if (item->IsBold()) {
            // Starts from the view's font so that a bold cell keeps its face and size.
            QFont font = m_control->View()->font();
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // A negative item alignment means the item has none of its own and takes the column's.
        return QVariant::fromValue(ToQtAlignment(item->GetAlignment() >= 0 ? item->GetAlignment() : column->GetAlignment()));
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    CXTPReportColumn* column = orientation == Qt::Horizontal ? ColumnAt(section) : nullptr;
    if (!column)
        return {};
    if (role == Qt::DisplayRole)
        return ToQString(column->GetCaption());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(ToQtAlignment(column->GetAlignment()));
    return {};
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const
{
    // Cells are never marked selectable, as selection belongs to the control. The checkable flag
    // makes the box appear; clicks on it are handled by ToggleCheckAt.
    Qt::ItemFlags f = Qt::ItemIsEnabled;
    CXTPReportRow* row = m_control->GetRows()->GetAt(index.row());
    CXTPReportColumn* column = ColumnAt(index.column());
    if (row && column)
        if (CXTPReportRecordItem* item = row->GetRecord()->GetItem(column); item && item->GetHasCheckbox())
            f |= Qt::ItemIsUserCheckable;
    return f;
}

void ReportModel::Reset()
{
    // The cached list holds plain column pointers, so it must be rebuilt when columns are added,
    // removed, shown or hidden. Doing so between the begin and end calls keeps the view from using
    // old sections.
    beginResetModel();
    m_visible.clear();
    CXTPReportColumns* columns = m_control->GetColumns();
    for (int i = 0; i < columns->GetCount(); ++i)
        if (columns->GetAt(i)->IsVisible())
            m_visible.push_back(columns->GetAt(i));
    endResetModel();
}

void ReportModel::Repaint()
{
    // Announces changed contents for the whole table, without the loss of view state that a model
    // reset brings. With no rows or columns there is no valid corner index to send.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// ---- view

ReportView::ReportView(CXTPReportControl* control) : m_control(control), m_model(new ReportModel(control, this))
{
    setModel(m_model);
    setItemDelegate(new ReportDelegate(control, this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    setGridStyle(Qt::SolidLine);
    verticalHeader()->hide();
    // Fixed row heights keep scrolling and painting independent of the row count.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) { HeaderClicked(section); });
    // The header flips its indicator on any click; the control's sort order decides what it shows.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        // LayoutColumns sets the indicator itself, which raises this signal again; the flag stops
        // the loop.
        if (!m_layingOut)
            LayoutColumns();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths set by LayoutColumns also arrive here. Storing them would turn each auto-sized
        // column into a fixed one.
        if (m_layingOut)
            return;
        // A width dragged by the user is kept: the column leaves auto-sizing and stays at that
        // size.
        if (CXTPReportColumn* column = m_model->ColumnAt(section))
            column->SetAutoSize(FALSE), column->SetWidth(size);
    });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        // The control keeps the display order; the header goes back to logical order.
        CXTPReportColumn* moved = m_model->ColumnAt(from);
        CXTPReportColumn* target = m_model->ColumnAt(to);
        QSignalBlocker block(horizontalHeader());
        horizontalHeader()->moveSection(to, from);
        // The columns' own indexes are passed because section numbers leave out hidden columns.
        if (moved && target)
            m_control->GetColumns()->ChangeColumnOrder(target->GetIndex(), moved->GetIndex());
    });
    ApplyFonts();
}

void ReportView::ApplyFonts()
{
    CXTPReportPaintManager* paint = m_control->GetPaintManager();
    const QFont text = ToQFont(*paint->GetTextFont(), QApplication::font());
    setFont(text);
    horizontalHeader()->setFont(ToQFont(*paint->GetCaptionFont(), text));
    // Rows are the text height plus 6 pixels, so a 16 pixel font gives rows of 22.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(text).height() + 6);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ToQColor(paint->m_clrControlBack));
    pal.setColor(QPalette::Text, ToQColor(paint->m_clrWindowText));
    pal.setColor(QPalette::Highlight, ToQColor(paint->m_clrHighlight));
    pal.setColor(QPalette::HighlightedText, ToQColor(paint->m_clrHighlightText));
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(ToQColor(paint->m_clrGridLine).name()));
}

void ReportView::LayoutColumns()
{
    // Stays set until the sort indicator is done, as both resizing sections and setting the
    // indicator raise signals handled in the constructor.
    m_layingOut = true;
    const int count = m_model->columnCount();
    int fixed = 0;
    int autoNominal = 0;
    for (int i = 0; i < count; ++i) {
        CXTPReportColumn* c = m_model->ColumnAt(i);
        (c->IsAutoSize() ? autoNominal : fixed) += c->GetWidth();
    }
    // The width left after the fixed columns, or zero when they already fill the viewport.
    const int free = std::max(0, viewport()->width() - fixed);
    int given = 0;
    // The last auto-sized column takes what integer division leaves over. Three columns of 30
    // sharing 100 get 33, 33 and 34, so no gap remains at the right edge.
    int lastAuto = -1;
    for (int i = 0; i < count; ++i)
        if (m_model->ColumnAt(i)->IsAutoSize())
            lastAuto = i;
    for (int i = 0; i < count; ++i) {
        CXTPReportColumn* c = m_model->ColumnAt(i);
        int width = c->GetWidth();
        // Columns are stretched but never squeezed: without spare room they keep their own widths
        // and the view scrolls sideways.
        if (c->IsAutoSize() && autoNominal > 0 && free > autoNominal) {
            // Auto-sized columns share the free width in proportion to their own widths.
            width = i == lastAuto ? free - given : c->GetWidth() * free / autoNominal;
            given += width;
        }
        horizontalHeader()->resizeSection(i, width);
    }
    const CXTPReportHeader* header = m_control->GetReportHeader();
    horizontalHeader()->setSectionsMovable(header->IsAllowColumnReorder());
    horizontalHeader()->setSectionResizeMode(header->IsAllowColumnResize() ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The sort indicator shows the first sort column.
    const CXTPReportColumnOrder* order = m_control->GetColumns()->GetSortOrder();
    // Stays -1 when nothing is sorted or the first sort column is hidden, and then no indicator is
    // shown.
    int sortSection = -1;
    for (int i = 0; i < count; ++i)
        if (order->GetCount() > 0 && m_model->ColumnAt(i) == order->GetAt(0))
            sortSection = i;
    horizontalHeader()->setSortIndicatorShown(sortSection >= 0);
    if (sortSection >= 0)
        horizontalHeader()->setSortIndicator(sortSection, order->IsIncreasing(0) ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_layingOut = false;
}

void ReportView::ScrollTo(int row)
{
    if (row >= 0 && row < m_model->rowCount() && m_model->columnCount() > 0)
        scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

CXTPReportRow* ReportView::RowAt(QPoint pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? m_control->GetRows()->GetAt(index.row()) : nullptr;
}

POINT ReportView::ClientPoint(QPoint viewportPos) const
{
    // Goes from the viewport to the view, which adds the header's height, and then to the view's
    // parent. With the viewport at (0, 24) in a view at (2, 2), the point (10, 5) becomes (12,
    // 31).
    const QPoint p = viewport()->mapTo(this, viewportPos) + pos();
    return POINT{p.x(), p.y()};
}

void ReportView::HeaderClicked(int section)
{
    CXTPReportColumn* column = m_model->ColumnAt(section);
    if (!column || !column->IsSortable() || !m_control->GetReportHeader()->IsAllowColumnSort())
        return;
    CXTPReportColumnOrder* order = m_control->GetColumns()->GetSortOrder();
    // A click on the column already sorted first reverses its direction; another column starts
    // ascending.
    const bool increasing = order->GetCount() > 0 && order->GetAt(0) == column ? !order->IsIncreasing(0) : true;
    m_control->GetColumns()->SetSortColumn(column, increasing);
    // Populate runs before the notification, so the parent hears of the new order once the control
    // has applied it.
    m_control->Populate();
    m_control->SendNotify(XTP_NM_REPORT_SORTORDERCHANGED, nullptr, column, POINT{0, 0});
}

// The row must not be null and must be the one at this position. True means the box was toggled
// and the press is used up, so the caller leaves focus and selection alone.
bool ReportView::ToggleCheckAt(QPoint pos, CXTPReportRow* row)
{
    const QModelIndex index = indexAt(pos);
    CXTPReportColumn* column = m_model->ColumnAt(index.column());
    CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
    if (!item || !item->GetHasCheckbox() || !item->IsEditable() || !m_control->IsWindowEnabled())
        return false;
    // The box sits at the start of the cell, as Qt's item style draws it.
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.rect = visualRect(index);
    // Without this feature flag the style reserves no room for a box and gives no usable
    // rectangle.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
    // Two extra pixels on each side make the box easier to hit: one spanning x 3 to 15 accepts 1
    // to 17.
    if (!box.adjusted(-2, -2, 2, 2).contains(pos))
        return false;
    item->SetChecked(!item->IsChecked());
    m_model->Repaint();
    m_control->SendNotify(XTP_NM_REPORT_CHECKED, row, column, ClientPoint(pos));
    return true;
}

void ReportView::FocusBy(CXTPReportRow* row, Qt::KeyboardModifiers modifiers)
{
    m_control->FocusByUser(row, (modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0);
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so taking the focus is done here.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    CXTPReportRow* row = RowAt(pos);
    // The press state is stored before any early return, because the move, release and
    // double-click handlers read it whatever was hit.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = pos;
    m_dragging = false;
    m_pressFocused = false;
    if (!row)
        return;
    if (event->button() == Qt::LeftButton && ToggleCheckAt(pos, row))
        return;
    // A right press on a selected row keeps a selection of several rows intact; on an unselected
    // row it goes on and moves the focus there.
    if (event->button() == Qt::RightButton && row->IsSelected())
        return;
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Shift and Ctrl count for the left button only.
    if (event->button() != Qt::LeftButton)
        modifiers = Qt::NoModifier;
    FocusBy(row, modifiers);
    // Stays false after a press on a checkbox or on empty space, which tells the double click not
    // to rely on the focused row.
    m_pressFocused = event->button() == Qt::LeftButton && m_control->GetFocusedRow() != nullptr;
}

void ReportView::mouseReleaseEvent(QMouseEvent* event)
{
    // Copied before the flags are cleared: a release that ends a drag is not a click.
    const bool wasDragging = m_dragging;
    m_pressed = false;
    m_dragging = false;
    if (event->button() != Qt::LeftButton || wasDragging)
        return;
    const QPoint pos = event->position().toPoint();
    // The row is null over empty space. A press that toggled a checkbox is followed by this
    // notification too.
    m_control->SendNotify(NM_CLICK, RowAt(pos), m_model->ColumnAt(indexAt(pos).column()), ClientPoint(pos));
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // The double click acts on the row its first click chose: rows that came in since (new
    // alarms at the top) move that row away from under the pointer, and the row now there is
    // not the one the operator aimed at. The focus follows the record, not the place.
    const bool firstClickHere = m_pressFocused && (pos - m_pressPos).manhattanLength() <= QApplication::startDragDistance();
    // The row under the pointer is used when the first click toggled a box, hit no row or was too
    // far away. The column always comes from the pointer.
    CXTPReportRow* row = firstClickHere && m_control->GetFocusedRow() != nullptr ? m_control->GetFocusedRow() : RowAt(pos);
    m_control->SendNotify(NM_DBLCLK, row, m_model->ColumnAt(indexAt(pos).column()), ClientPoint(pos));
}

void ReportView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag flag is still unset here, so when there is nothing to drag the release counts as a
    // click.
    if (m_control->GetDragFormat() == 0 || m_control->GetSelectedRows()->GetCount() == 0)
        return;
    // Set before the call, so further moves during this press cannot begin a second drag. The drag
    // starts from the press point, not from where the pointer is now.
    m_dragging = true;
    const POINT p = ClientPoint(m_pressPos);
    m_control->OnBeginDrag(CPoint(p.x, p.y));
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    CXTPReportRows* rows = m_control->GetRows();
    const int count = rows->GetCount();
    CXTPReportRow* focused = m_control->GetFocusedRow();
    // With no focused row this is -1, so Down leads to row 0.
    const int current = focused ? focused->GetIndex() : -1;
    // A page is one row less than fits, which keeps a row of context: 200 pixels with rows of 22
    // give 9 - 1 = 8. It is at least 1, and the inner limit avoids dividing by zero.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) - 1);
    // -2 marks a key that does not navigate; -1 would not do, since End gives -1 in an empty list.
    int target = -2;
    switch (event->key()) {
    case Qt::Key_Up: target = std::max(0, current - 1); break;
    case Qt::Key_Down: target = std::min(count - 1, current + 1); break;
    case Qt::Key_PageUp: target = std::max(0, current - page); break;
    case Qt::Key_PageDown: target = std::min(count - 1, current + page); break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count - 1; break;
    case Qt::Key_A:
        if ((event->modifiers() & Qt::ControlModifier) && m_control->IsMultipleSelection()) {
            m_control->SelectAllByUser();
            return;
        }
        break;
    case Qt::Key_Space:
        if (focused && (event->modifiers() & Qt::ControlModifier)) {
            // Acts like a Ctrl click on the focused row.
            FocusBy(focused, Qt::ControlModifier);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter on a row tells the parent, as a common control does (the keys' double click)
        if (focused) {
            m_control->SendNotify(NM_RETURN, focused, nullptr, POINT{0, 0});
            return;
        }
        break;
    default: break;
    }
    if (target == -2) {
        QTableView::keyPressEvent(event);
        return;
    }
    if (count == 0)
        return;
    // Shift and Ctrl are passed on, so the keys choose rows by the same rules as the mouse.
    FocusBy(rows->GetAt(std::max(0, target)), event->modifiers());
}

void ReportView::paintEvent(QPaintEvent* event)
{
    if (m_model->rowCount() > 0) {
        QTableView::paintEvent(event);
        PaintFocusMark();
        return;
    }
    {
        // This scope ends the painter before PaintFocusMark opens its own on the same viewport;
        // two cannot be active on one widget.
        QPainter painter(viewport());
        const QColor back = ToQColor(m_control->GetPaintManager()->m_clrControlBack);
        painter.fillRect(viewport()->rect(), back);
        PaintThroughDc(painter, viewport()->rect(), back, [this](CDC* dc, const CRect& rect) { m_control->DrawNoItems(dc, rect); });
    }
    PaintFocusMark();
}

void ReportView::PaintFocusMark()
{
    // The mark appears only once the keyboard has been used to move the focus in this window, not
    // after plain mouse use.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QStyleOptionFocusRect mark;
    mark.initFrom(this);
    mark.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    // With no focused row the mark frames the whole viewport, so keyboard users still see where
    // the focus is.
    mark.rect = viewport()->rect().adjusted(1, 1, -1, -1);
    CXTPReportRow* focused = m_control->GetFocusedRow();
    if (focused && m_model->columnCount() > 0) {
        // The frame runs from the row's first cell to its last and is cut to the viewport, since
        // the row may be partly scrolled out.
        const QRect first = visualRect(m_model->index(focused->GetIndex(), 0));
        const QRect last = visualRect(m_model->index(focused->GetIndex(), m_model->columnCount() - 1));
        if (first.isValid())
            mark.rect = first.united(last).intersected(viewport()->rect());
        if (focused->IsSelected())
            mark.state |= QStyle::State_Selected; // drawn in the highlighted text's colour
    }
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
}

void ReportView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Selection colours and the focus mark depend on the focus, so the whole viewport is redrawn
    // here and when the focus leaves.
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // The shares of auto-sized columns depend on the viewport's width.
    LayoutColumns();
}

void ReportView::wheelEvent(QWheelEvent* event)
{
    // A list keeps the wheel also at its ends: the window around it does not start scrolling
    // when the rows stop.
    QTableView::wheelEvent(event);
    event->accept();
}

} // namespace wq::toolkit::detail
