/*
 * Keeps the rows, selection, focus and Qt view of a record list in step. Each record carries its
 * own row object, and the row list is an ordered array of pointers to them, so a row lives as long
 * as its record. Populate rebuilds that array from the visible records in sort order, while the
 * insert and removal paths patch it and tell the view's model. Focus, shift anchor and selection
 * are held as records, which lets them survive a new sort. The view may not exist yet: its uses
 * check for null, and PreSubclassWindow brings a new view up to date.
 */
#include "platform/toolkit/report/CXTPReportControl.h"

#include "platform/mfc/Keyboard.h"
#include "platform/mfc/ProbeItems.h"

#include "platform/toolkit/impl/QtSupport.h"
#include "platform/toolkit/impl/ReportView.h"
#include "platform/toolkit/report/ReportSort.h"
#include "platform/win/WinMessages.h"

#include <QHeaderView>
#include <QPointer>

#include <algorithm>

using wq::toolkit::detail::ReportView;

// The parts get the control's pointer while m_impl is still null, so their constructors may store
// it but must not call into the control. Members are destroyed in reverse order: records, declared
// first, outlive the row and selection lists that point at them.
struct CXTPReportControl::Impl {
    explicit Impl(CXTPReportControl* control)
        : records(control), columns(control), selected(control), paint(control)
    {
    }
    CXTPReportRecords records;
    CXTPReportColumns columns;
    CXTPReportRows rows;
    CXTPReportSelectedRows selected;
    CXTPReportPaintManager paint;
    CXTPReportHeader header;
    CXTPReportRecord* focused = nullptr;
    CXTPReportRecord* anchor = nullptr; //< where a shift-click range starts
    bool multiple = true;
    bool allowEdit = false;
    bool showHeader = true;
    CString dragFormatName;
    UINT dragFormat = 0;
    DWORD dragFlags = 0;
    QPointer<ReportView> view;
    wq::toolkit::detail::PoolVector<CXTPReportRecord*> visible; //< Populate's buffer
    wq::toolkit::detail::SortedBy sortedBy; //< how the last Populate ordered the rows
};

CXTPReportControl::CXTPReportControl() : m_impl(std::make_unique<Impl>(this)) {}

// After the delete the QPointer reads null, so code reached from DestroyWindow finds no view and
// skips it.
CXTPReportControl::~CXTPReportControl()
{
    // The view goes first (its window's widget lives until the next turn of the event loop), so
    // that nothing reads records that are being deleted.
    delete m_impl->view.data();
    if (m_hWnd)
        DestroyWindow();
    m_impl->rows.m_rows.clear();
}

BOOL CXTPReportControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(u"XTPReport", nullptr, style | WS_CHILD, rect, parent, id);
}

// Columns and records may be added before the window exists, when there is no view to tell. Reset
// and LayoutColumns make the new view pick them up, and the stored header flag is applied here for
// the same reason. A second call finds the view and leaves it alone.
void CXTPReportControl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    if (m_impl->view)
        return;
    auto* view = new ReportView(this);
    m_impl->view = view;
    wq::toolkit::detail::HostWidget(m_hWnd, view);
    view->horizontalHeader()->setVisible(m_impl->showHeader);
    view->Model()->Reset();
    view->LayoutColumns();
}

LRESULT CXTPReportControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The arrows and typed keys are the list's, not the dialog's.
    constexpr LRESULT kWantArrows = 0x0001;
    constexpr LRESULT kWantChars = 0x0080;
    if (message == WM_GETDLGCODE)
        return kWantArrows | kWantChars;
    // With a null wParam the message goes on to the base class.
    if (message == wq::mfc::ProbeItemsMessage() && wParam != 0)
        return ListShownRows(*reinterpret_cast<wq::mfc::ProbeItemSink*>(wParam));
    if (message == KeyboardMenuPointMessage())
        return FocusedRowMenuPoint(reinterpret_cast<POINT*>(wParam)) ? TRUE : FALSE;
    return CWnd::WindowProc(message, wParam, lParam);
}

// Returns false, with *at untouched, when there is no target, focused row or view, or when column
// 0 of the row has no rectangle.
bool CXTPReportControl::FocusedRowMenuPoint(POINT* at)
{
    // The menu of the focused row opens just below the start of the row, the row in sight.
    CXTPReportRow* row = GetFocusedRow();
    ReportView* view = View();
    if (at == nullptr || row == nullptr || view == nullptr)
        return false;
    // Scrolling comes first, since visualRect depends on the scroll position.
    EnsureVisible(row);
    const QRect cell = view->visualRect(view->model()->index(row->GetIndex(), 0));
    if (!cell.isValid())
        return false;
    // The inset is 16 pixels, or half of a narrow cell: a width of 20 gives 10, a width of 100
    // gives 16.
    const QPoint screen = view->viewport()->mapToGlobal(QPoint(cell.left() + std::min(16, cell.width() / 2), cell.bottom()));
    *at = POINT{screen.x(), screen.y()};
    return true;
}

// Returns 0 without a view and 1 otherwise, even if no row was in sight.
LRESULT CXTPReportControl::ListShownRows(wq::mfc::ProbeItemSink& sink) const
{
    // What the operator sees: the rows in the viewport, each with the texts of its shown columns.
    ReportView* view = View();
    if (view == nullptr)
        return 0;
    const QAbstractItemModel* model = view->model();
    const QRect shown = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QRect cell = view->visualRect(model->index(row, 0));
        // Rows run from top to bottom, so the first one past the lower edge ends the walk. Rows
        // partly in sight count as shown.
        if (cell.top() > shown.bottom())
            break;
        if (!cell.isValid() || cell.bottom() < shown.top())
            continue;
        std::u16string text;
        bool first = true;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column))
                continue;
            // The separator depends on the flag and not on the text being empty, so an empty first
            // cell keeps its place: an empty text and then "B" give a tab followed by B.
            if (!first)
                text += u'\t';
            first = false;
            text += model->index(row, column).data(Qt::DisplayRole).toString().toStdU16String();
        }
        const QPoint topLeft = view->viewport()->mapToGlobal(QPoint(shown.left(), cell.top()));
        const RECT screen{topLeft.x(), topLeft.y(), topLeft.x() + shown.width(), topLeft.y() + cell.height()};
        const CXTPReportRow* shownRow = GetRows()->GetAt(row);
        sink.Add(row, shownRow != nullptr && shownRow->IsSelected(), screen, text);
    }
    return 1;
}

ReportView* CXTPReportControl::View() const
{
    return m_impl->view.data();
}

// ---- content

CXTPReportColumn* CXTPReportControl::AddColumn(CXTPReportColumn* column)
{
    return m_impl->columns.Add(column);
}

CXTPReportRecord* CXTPReportControl::AddRecord(CXTPReportRecord* record)
{
    return m_impl->records.Add(record);
}

// An invisible record is stored without a row and can get one from a later Populate, once it is
// visible.
CXTPReportRecord* CXTPReportControl::AddRecordInOrder(CXTPReportRecord* record)
{
    Impl& d = *m_impl;
    if (!AddRecord(record) || !record->IsVisible())
        return record;
    auto& rows = d.rows.m_rows;
    // A result of 0 or more is an insertion point: with three rows, 0 goes before the first and 3
    // appends. After a negative one, Populate sorts the record in with the rest.
    const std::ptrdiff_t at = wq::toolkit::detail::SortedPosition(rows, record, *d.columns.GetSortOrder(), d.sortedBy);
    if (at < 0) {
        Populate();
        return record;
    }
    // Qt needs the begin call before the row list changes and the end call after it; otherwise the
    // view's idea of the rows no longer matches the list.
    if (d.view)
        d.view->Model()->BeginInsertRow(static_cast<int>(at));
    record->m_ownRow = CXTPReportRow(this, record, static_cast<int>(at));
    record->m_row = &record->m_ownRow;
    rows.insert(rows.begin() + at, record->m_row);
    if (d.view)
        d.view->Model()->EndInsertRow();
    return record;
}

BOOL CXTPReportControl::RemoveRecordEx(CXTPReportRecord* record)
{
    return m_impl->records.RemoveRecord(record);
}

int CXTPReportControl::RemoveRecords(const std::vector<CXTPReportRecord*>& records)
{
    return m_impl->records.RemoveRecords(records);
}

// Records and rows go with either argument; update only adds the repaint.
void CXTPReportControl::ResetContent(BOOL update)
{
    m_impl->records.RemoveAll();
    if (update)
        RedrawControl();
}

// Expects m_removing to be set already, and the marked records to exist still, as their rows are
// read here.
void CXTPReportControl::MarkedRecordsRemoving()
{
    Impl& d = *m_impl;
    const auto removing = [](const CXTPReportRecord* r) { return r->m_removing; };
    if (d.focused && removing(d.focused))
        d.focused = nullptr;
    if (d.anchor && removing(d.anchor))
        d.anchor = nullptr;
    std::erase_if(d.selected.m_records, removing);
    // The rows of removed records leave the order (they go with their records); every row is
    // read here anyway, so the others are numbered on the way.
    auto& rows = d.rows.m_rows;
    // Compacts in place: kept never passes the read position, so no unread row is overwritten.
    // With rows A, B, C, D and B marked, C moves to slot 1 and D to slot 2, and the list shrinks
    // to 3.
    std::size_t kept = 0;
    for (CXTPReportRow* row : rows)
        if (!removing(row->GetRecord())) {
            row->m_index = static_cast<int>(kept);
            rows[kept++] = row;
        }
    // Equal counts mean that none of the marked records had a row, so the view needs no reset.
    if (kept == rows.size())
        return;
    rows.resize(kept);
    if (d.view)
        d.view->Model()->Reset();
}

void CXTPReportControl::RecordRemoving(CXTPReportRecord* record)
{
    Impl& d = *m_impl;
    if (d.focused == record)
        d.focused = nullptr;
    if (d.anchor == record)
        d.anchor = nullptr;
    // The flag spares a search of the selection list for an unselected record.
    if (record->m_selected)
        std::erase(d.selected.m_records, record);
    // A record that is invisible, or was added after the last Populate, may have no row; then
    // there is nothing to take out of the list or the view.
    CXTPReportRow* row = record->m_row;
    const int at = row ? row->GetIndex() : -1;
    if (at < 0)
        return;
    if (d.view)
        d.view->Model()->BeginRemoveRow(at);
    d.rows.m_rows.erase(d.rows.m_rows.begin() + at);
    record->m_row = nullptr;
    if (d.view) {
        d.view->Model()->EndRemoveRow();
        RedrawControl(); // the rows below it moved up
    }
}

// None of the cleared pointers is followed, so this does not depend on the records still existing.
// sortedBy is reset along with the rows whose order it described.
void CXTPReportControl::RecordsCleared()
{
    Impl& d = *m_impl;
    d.focused = nullptr;
    d.anchor = nullptr;
    d.selected.m_records.clear();
    d.rows.m_rows.clear();
    d.sortedBy = {};
    if (d.view)
        d.view->Model()->Reset();
}

// Rows are assigned into the record's own m_ownRow, so a row pointer kept by a caller stays with
// its record and shows the new index if the record is still visible. Focus lost here is dropped
// without asking OnFocusChanging. The anchor may stay on a record without a row, which FocusByUser
// checks for.
void CXTPReportControl::Populate()
{
    Impl& d = *m_impl;
    auto& rows = d.rows.m_rows;
    // From here on a null m_row means that the record has no row; the selection and focus checks
    // below rely on it.
    for (CXTPReportRow* row : rows)
        row->GetRecord()->m_row = nullptr;
    rows.clear();

    // Kept from one populate to the next (its memory, not its content): a list of 100,000 rows
    // would otherwise take new memory for it, which the kernel clears, on every sort.
    wq::toolkit::detail::PoolVector<CXTPReportRecord*>& visible = d.visible;
    visible.clear();
    visible.reserve(static_cast<size_t>(d.records.GetCount()));
    for (int i = 0; i < d.records.GetCount(); ++i)
        if (CXTPReportRecord* r = d.records.GetAt(i); r->IsVisible())
            visible.push_back(r);
    wq::toolkit::detail::SortRecords(visible, *d.columns.GetSortOrder(), &d.sortedBy);

    rows.reserve(visible.size());
    for (CXTPReportRecord* r : visible) {
        r->m_ownRow = CXTPReportRow(this, r, static_cast<int>(rows.size()));
        r->m_row = &r->m_ownRow;
        rows.push_back(r->m_row);
    }
    // Drops the pointers, which could outlast their records, while the capacity stays for the next
    // call.
    visible.clear();
    // Selected records without a row (made invisible) leave the selection.
    std::erase_if(d.selected.m_records, [](CXTPReportRecord* r) {
        if (r->m_row)
            return false;
        r->m_selected = false;
        return true;
    });
    if (d.focused && !d.focused->m_row)
        d.focused = nullptr;
    if (d.view) {
        d.view->Model()->Reset();
        d.view->LayoutColumns();
    }
}

// The check also stops a negative count, which would turn into a huge size_t. For 100,000 records
// of 200 bytes the request is 20,000,000 bytes.
void CXTPReportControl::PrepareForRecords(int records, std::size_t bytesPerRecord)
{
    if (records > 0)
        wq::toolkit::detail::PoolPrepareLater(static_cast<std::size_t>(records) * bytesPerRecord);
}

// const covers only the m_impl pointer here: the parts come back modifiable, owned by the control
// and valid as long as it lives.
CXTPReportRecords* CXTPReportControl::GetRecords() const { return &m_impl->records; }
CXTPReportColumns* CXTPReportControl::GetColumns() const { return &m_impl->columns; }
CXTPReportRows* CXTPReportControl::GetRows() const { return &m_impl->rows; }
CXTPReportSelectedRows* CXTPReportControl::GetSelectedRows() const { return &m_impl->selected; }
CXTPReportPaintManager* CXTPReportControl::GetPaintManager() const { return &m_impl->paint; }
CXTPReportHeader* CXTPReportControl::GetReportHeader() const { return &m_impl->header; }

// ---- focus and selection

CXTPReportRow* CXTPReportControl::GetFocusedRow() const
{
    return m_impl->focused ? m_impl->focused->m_row : nullptr;
}

// Rows are compared by record, so moving to the focused row succeeds without asking
// OnFocusChanging and without scrolling. A null row clears the focus, and an override may refuse
// that too.
bool CXTPReportControl::MoveFocus(CXTPReportRow* row)
{
    CXTPReportRecord* record = row ? row->GetRecord() : nullptr;
    if (record == m_impl->focused)
        return true;
    if (!OnFocusChanging(row, nullptr))
        return false;
    m_impl->focused = record;
    if (row)
        EnsureVisible(row);
    return true;
}

// A refused move leaves the selection alone as well. Clearing the focus with null keeps selection
// and anchor.
void CXTPReportControl::SetFocusedRow(CXTPReportRow* row, BOOL controlKey)
{
    if (row && row->GetControl() != this)
        return;
    if (!MoveFocus(row))
        return;
    if (row && !controlKey) {
        m_impl->selected.Select(row);
        m_impl->anchor = row->GetRecord();
    }
    RedrawControl();
}

// Without modifiers the row becomes the selection and the anchor; Control toggles it, Shift
// selects from the anchor, and both together add that range. With the anchor at row 2, Shift on
// row 5 selects 2 to 5, and Shift on row 1 then selects 1 and 2, since Shift leaves the anchor in
// place.
void CXTPReportControl::FocusByUser(CXTPReportRow* row, bool shift, bool control)
{
    Impl& d = *m_impl;
    if (!row || !MoveFocus(row))
        return;
    std::vector<CXTPReportRecord*> before = d.selected.m_records;
    if (!d.multiple || (!shift && !control)) {
        d.selected.Select(row);
        d.anchor = row->GetRecord();
    } else if (shift) {
        // Without an anchor row the range shrinks to the row itself.
        const int from = d.anchor && d.anchor->m_row ? d.anchor->m_row->GetIndex() : row->GetIndex();
        const int to = row->GetIndex();
        if (!control)
            d.selected.Clear();
        for (int i = std::min(from, to); i <= std::max(from, to); ++i)
            d.selected.Add(d.rows.GetAt(i));
    } else {
        if (row->IsSelected())
            d.selected.Remove(row);
        else
            d.selected.Add(row);
        d.anchor = row->GetRecord();
    }
    RedrawControl();
    // Sent last, because the parent's handler runs inside this call and may change the rows or the
    // selection.
    if (before != d.selected.m_records)
        SendNotify(XTP_NM_REPORT_SELCHANGED, row, nullptr, POINT{0, 0});
}

void CXTPReportControl::SelectAllByUser()
{
    Impl& d = *m_impl;
    // Rows are only added below, so comparing counts is enough to see whether the selection
    // changed.
    const int before = d.selected.GetCount();
    for (int i = 0; i < d.rows.GetCount(); ++i)
        d.selected.Add(d.rows.GetAt(i));
    RedrawControl();
    if (before != d.selected.GetCount())
        SendNotify(XTP_NM_REPORT_SELCHANGED, GetFocusedRow(), nullptr, POINT{0, 0});
}

// Takes effect at the next click or key; an existing selection of several rows is not cut down
// here.
void CXTPReportControl::SetMultipleSelection(BOOL multiple)
{
    m_impl->multiple = multiple != FALSE;
}

BOOL CXTPReportControl::IsMultipleSelection() const
{
    return m_impl->multiple;
}

void CXTPReportControl::EnsureVisible(CXTPReportRow* row)
{
    if (row && m_impl->view)
        m_impl->view->ScrollTo(row->GetIndex());
}

CXTPReportRow* CXTPReportControl::HitTest(CPoint point) const
{
    ReportView* view = m_impl->view;
    if (!view)
        return nullptr;
    // The point counts from the view's parent widget; mapping it to the viewport takes off the
    // space of the header.
    const QPoint local = view->viewport()->mapFrom(view->parentWidget(), QPoint(point.x, point.y));
    const QModelIndex index = view->indexAt(local);
    return index.isValid() ? m_impl->rows.GetAt(index.row()) : nullptr;
}

// ---- look and behaviour

void CXTPReportControl::ShowHeader(BOOL show)
{
    m_impl->showHeader = show != FALSE;
    if (m_impl->view)
        m_impl->view->horizontalHeader()->setVisible(m_impl->showHeader);
}

void CXTPReportControl::AllowEdit(BOOL allow)
{
    m_impl->allowEdit = allow != FALSE;
}

BOOL CXTPReportControl::IsAllowEdit() const
{
    return m_impl->allowEdit;
}

// A null or empty name sets the format to 0 and registers nothing, though the flags are still
// stored.
UINT CXTPReportControl::EnableDragDrop(const WCHAR* format, DWORD flags)
{
    m_impl->dragFormatName = format ? format : u"";
    m_impl->dragFlags = flags;
    // Clipboard formats share the registered-name range with registered messages.
    m_impl->dragFormat = m_impl->dragFormatName.IsEmpty() ? 0 : ::RegisterWindowMessageW(m_impl->dragFormatName);
    return m_impl->dragFormat;
}

UINT CXTPReportControl::GetDragFormat() const
{
    return m_impl->dragFormat;
}

DWORD CXTPReportControl::GetDragFlags() const
{
    return m_impl->dragFlags;
}

// update() only queues the repaint, so several calls in a row can end in a single one.
void CXTPReportControl::RedrawControl()
{
    // The model holds no cells: a repaint reads every caption and state again.
    if (m_impl->view)
        m_impl->view->viewport()->update();
}

void CXTPReportControl::ColumnsChanged()
{
    if (m_impl->view) {
        // A reset makes the header set up its sections again, so the columns are laid out after
        // it.
        m_impl->view->Model()->Reset();
        m_impl->view->LayoutColumns();
    }
}

void CXTPReportControl::FontsChanged()
{
    if (m_impl->view)
        m_impl->view->ApplyFonts();
}

// ---- overridables

void CXTPReportControl::DrawNoItems(CDC*, const CRect&) {}

// MoveFocus asks before it changes anything, so an override still gets the old row from
// GetFocusedRow.
BOOL CXTPReportControl::OnFocusChanging(CXTPReportRow*, CXTPReportColumn*)
{
    return TRUE;
}

void CXTPReportControl::OnBeginDrag(CPoint point)
{
    SendNotify(XTP_NM_REPORT_BEGINDRAG, GetFocusedRow(), nullptr, POINT{point.x, point.y});
}

// nm lives on the stack and SendMessage returns after the parent has handled it, so a handler must
// not keep its address. pItem is filled only when both row and column are given. Without a parent
// the result is 0.
LRESULT CXTPReportControl::SendNotify(UINT code, CXTPReportRow* row, CXTPReportColumn* column, POINT pt)
{
    CWnd* parent = GetParent();
    if (!parent)
        return 0;
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = code;
    nm.pRow = row;
    nm.pColumn = column;
    nm.pItem = row && column ? row->GetRecord()->GetItem(column) : nullptr;
    nm.nHyperlink = -1;
    nm.pt = pt;
    return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&nm));
}
