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
    /** Position among the rows (display order); -1 when the row is not among them. */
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
    /** Where the row was last seen; rows added or removed before it since leave it behind,
     *  and GetIndex finds it again from there. */
    mutable int m_index;
};

class WQ_TOOLKIT_API CXTPReportRows {
public:
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    /** Null out of range. */
    CXTPReportRow* GetAt(int index) const;

private:
    friend class CXTPReportControl;
    friend class CXTPReportRow;
    /** The rows of the last Populate in display order (each kept in its record), with rows
     *  added and removed in place since. A row added or removed in place does not renumber the
     *  rows after it (a walk over their records' memory): each finds its place when asked. */
    wq::toolkit::detail::PoolVector<CXTPReportRow*> m_rows;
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
