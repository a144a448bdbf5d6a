#pragma once

// The rows of a report control: one per visible record, in sorted order, rebuilt by Populate.
// Row pointers stay valid until the next Populate or until their record is removed. The
// selection and the focus belong to records, so they survive a Populate.

#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"
#include "platform/toolkit/report/ReportPool.h"

#include <cstddef>
#include <memory>
#include <vector>

class CXTPReportControl;
class CXTPReportRecord;

class WQ_TOOLKIT_API CXTPReportRow {
public:
    CXTPReportRow(CXTPReportControl* control, CXTPReportRecord* record, int index)
        : m_control(control), m_record(record), m_index(index)
    {
    }
    CXTPReportRecord* GetRecord() const { return m_record; }
    /** Position among the rows (display order). */
    int GetIndex() const;
    BOOL IsSelected() const;
    /** Adds the row to the selection or takes it out (no notification). */
    void SetSelected(BOOL selected);
    BOOL IsFocused() const;
    CXTPReportControl* GetControl() const { return m_control; }

private:
    friend class CXTPReportControl;
    friend class CXTPReportRows;
    CXTPReportControl* m_control;
    CXTPReportRecord* m_record;
    int m_index; //< up to date once the rows are numbered (see CXTPReportRows)
};

class WQ_TOOLKIT_API CXTPReportRows {
public:
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    /** Null out of range. */
    CXTPReportRow* GetAt(int index) const;

private:
    friend class CXTPReportControl;
    friend class CXTPReportRow;
    /** Numbers the rows from the first that may have moved; nothing when none has. */
    void Number() const;
    /** The rows of the last Populate in display order (each kept in its record). */
    wq::toolkit::detail::PoolVector<CXTPReportRow*> m_rows;
    /** Rows from here on may have moved since they were numbered: a row added or removed in
     *  place leaves them to be numbered when an index is next asked for, so that a burst of new
     *  rows in a long list walks the rows (spread over their records' memory) once. */
    mutable std::size_t m_movedFrom = static_cast<std::size_t>(-1);
};

/** The selected rows, in the order they were selected. */
class WQ_TOOLKIT_API CXTPReportSelectedRows {
public:
    explicit CXTPReportSelectedRows(CXTPReportControl* control) : m_control(control) {}
    int GetCount() const { return static_cast<int>(m_records.size()); }
    /** The i-th selected row, null out of range. */
    CXTPReportRow* GetAt(int index) const;
    BOOL Contains(const CXTPReportRow* row) const;
    /** Makes the row the only selected one. */
    void Select(CXTPReportRow* row);
    void Add(CXTPReportRow* row);
    void Remove(CXTPReportRow* row);
    void Clear();

private:
    friend class CXTPReportControl;
    friend class CXTPReportRow;
    void Changed();
    CXTPReportControl* m_control;
    std::vector<CXTPReportRecord*> m_records;
};
