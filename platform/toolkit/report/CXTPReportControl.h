#pragma once

// The report control: a multi-column list of records. Records and columns are added, Populate
// builds the rows (visible records, sorted by the sort order) and the view asks a virtual model
// for the cells it shows, so a list of 100,000 rows costs only what is on the screen.
//
// Notifications go to the parent as WM_NOTIFY with an XTP_NM_REPORTRECORDITEM: NM_CLICK and
// NM_DBLCLK (with the row under the pointer or null), XTP_NM_REPORT_SELCHANGED after the user
// changed the selection, XTP_NM_REPORT_CHECKED when a check box was toggled,
// XTP_NM_REPORT_SORTORDERCHANGED after a header click sorted the rows. Calls made by the program
// (SetFocusedRow, Select...) notify nothing.
//
// Thread: the GUI thread only.

#include "platform/mfc/ListCtrl.h" // NM_CLICK, NM_DBLCLK
#include "platform/mfc/Wnd.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportPaintManager.h"
#include "platform/toolkit/report/CXTPReportRecord.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <memory>

struct XTP_NM_REPORTRECORDITEM {
    NMHDR hdr;
    CXTPReportRow* pRow;
    CXTPReportRecordItem* pItem;
    CXTPReportColumn* pColumn;
    int nHyperlink;
    POINT pt;
};

/** Drag flags of EnableDragDrop. */
constexpr DWORD xtpReportAllowDragCopy = 0x01;
constexpr DWORD xtpReportAllowDragMove = 0x02;
constexpr DWORD xtpReportAllowDrop = 0x04;

namespace wq::toolkit::detail {
class ReportView;
}
namespace wq::mfc {
class ProbeItemSink;
}

class WQ_TOOLKIT_API CXTPReportControl : public CWnd {
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    /** A child window of `parent` (WS_CHILD, WS_VISIBLE, WS_BORDER... as given). */
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // ---- content
    CXTPReportColumn* AddColumn(CXTPReportColumn* column);
    CXTPReportRecord* AddRecord(CXTPReportRecord* record);
    /** Adds the record and gives it its row at once where Populate would put it, without sorting
     *  the other rows again (one search over them: a record a second into a list of 100,000
     *  rows). Populates instead when the rows' order cannot tell (the sort order changed since
     *  the last Populate, or the record's item would change how a column sorts). */
    CXTPReportRecord* AddRecordInOrder(CXTPReportRecord* record);
    /** Deletes the record and its row at once (no Populate needed). */
    BOOL RemoveRecordEx(CXTPReportRecord* record);
    /** Deletes the control's records among `records` and their rows at once, in one pass and
     *  one view update whatever their number; returns how many were deleted. */
    int RemoveRecords(const std::vector<CXTPReportRecord*>& records);
    /** Deletes every record and row; the columns stay. */
    void ResetContent(BOOL update = TRUE);
    /** Rebuilds the rows from the visible records in sort order; selection and focus stay with
     *  their records. */
    virtual void Populate();
    /** Makes memory for `records` records of about `bytesPerRecord` bytes each (with their
     *  items) ready on a worker thread, and returns at once: called when a long list's data is
     *  asked for, it spares the thread that later fills the list the kernel's clearing of new
     *  memory. What waits unused is bounded; freed records' memory is used first anyway. */
    static void PrepareForRecords(int records, std::size_t bytesPerRecord);

    CXTPReportRecords* GetRecords() const;
    CXTPReportColumns* GetColumns() const;
    CXTPReportRows* GetRows() const;
    CXTPReportSelectedRows* GetSelectedRows() const;
    CXTPReportPaintManager* GetPaintManager() const;
    CXTPReportHeader* GetReportHeader() const;

    // ---- focus and selection
    CXTPReportRow* GetFocusedRow() const;
    /** Focuses the row (null clears the focus), makes it the only selected row unless
     *  `controlKey`, and scrolls it into view. */
    void SetFocusedRow(CXTPReportRow* row, BOOL controlKey = FALSE);
    void SetMultipleSelection(BOOL multiple);
    BOOL IsMultipleSelection() const;
    void EnsureVisible(CXTPReportRow* row);
    /** The row at a point of the client area, null when none. */
    CXTPReportRow* HitTest(CPoint point) const;

    // ---- look and behaviour
    void ShowHeader(BOOL show = TRUE);
    void AllowEdit(BOOL allow);
    BOOL IsAllowEdit() const;
    /** Registers a clipboard format for rows dragged out of (and into) the control; returns it. */
    UINT EnableDragDrop(const WCHAR* format, DWORD flags);
    UINT GetDragFormat() const;
    DWORD GetDragFlags() const;
    /** Repaints after changes of items that Populate does not need to see (captions, colours). */
    void RedrawControl();
    void AdjustScrollBars() {}

    // ---- overridables
    /** Draws the text of an empty report; the base draws nothing. */
    virtual void DrawNoItems(CDC* dc, const CRect& rect);
    /** The focus is about to move to a row; FALSE keeps it where it is. */
    virtual BOOL OnFocusChanging(CXTPReportRow* newRow, CXTPReportColumn* newColumn);
    /** The user started dragging the selected rows (drag formats enabled); the point is in
     *  client coordinates. The base sends XTP_NM_REPORT_BEGINDRAG. */
    virtual void OnBeginDrag(CPoint point);

    /** The Qt view behind the control (tests, screenshots, layers above). */
    wq::toolkit::detail::ReportView* View() const;

private:
    /** The rows shown now, for the window probe of end-to-end tests (platform/mfc/ProbeItems.h). */
    LRESULT ListShownRows(wq::mfc::ProbeItemSink& sink) const;
    /** Where the keys open the context menu: at the focused row (KeyboardMenuPointMessage). */
    bool FocusedRowMenuPoint(POINT* at);
    friend class CXTPReportRecords;
    friend class CXTPReportRow;
    friend class CXTPReportSelectedRows;
    friend class CXTPReportColumns;
    friend class CXTPReportColumn;
    friend class CXTPReportPaintManager;
    friend class wq::toolkit::detail::ReportView;
    struct Impl;
    /** Records marked for removal are about to be deleted: their rows, focus and selection go. */
    void MarkedRecordsRemoving();
    /** One record is about to be deleted: its row, focus and selection go, without a walk over
     *  the other records. */
    void RecordRemoving(CXTPReportRecord* record);
    /** A click or key moved the focus: the selection follows the keys held; notifies. */
    void FocusByUser(CXTPReportRow* row, bool shift, bool control);
    void SelectAllByUser();
    /** Moves the focus; false when OnFocusChanging refused. */
    bool MoveFocus(CXTPReportRow* row);
    void RecordsCleared();
    void ColumnsChanged();
    void FontsChanged();
    LRESULT SendNotify(UINT code, CXTPReportRow* row, CXTPReportColumn* column, POINT pt);
    std::unique_ptr<Impl> m_impl;
};
