#pragma once

// A report record (one row's data: its items by index) and the control's record collection.

#include "platform/toolkit/report/CXTPReportRecordItem.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <memory>
#include <vector>

class CXTPReportControl;
class CXTPReportRecords;

class WQ_TOOLKIT_API CXTPReportRecord {
public:
    CXTPReportRecord();
    virtual ~CXTPReportRecord();
    CXTPReportRecord(const CXTPReportRecord&) = delete;
    CXTPReportRecord& operator=(const CXTPReportRecord&) = delete;
    static void* operator new(std::size_t size) { return wq::toolkit::detail::PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { wq::toolkit::detail::PoolFree(block, size); }

    /** Appends an item and takes it; returns it (null stays null and adds nothing). */
    CXTPReportRecordItem* AddItem(CXTPReportRecordItem* item);
    /** The item at an index, null out of range. */
    CXTPReportRecordItem* GetItem(int index) const;
    /** The item the column shows (its item index), null when the record has none there. */
    CXTPReportRecordItem* GetItem(const CXTPReportColumn* column) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    /** Room for `count` items, for a record that knows how many it will get. */
    void ReserveItems(int count) { m_items.reserve(static_cast<size_t>(count > 0 ? count : 0)); }
    void RemoveAll();

    /** An invisible record keeps its place in the records but gets no row. */
    void SetVisible(BOOL visible) { m_visible = visible != FALSE; }
    BOOL IsVisible() const { return m_visible; }
    void SetEditable(BOOL editable) { m_editable = editable != FALSE; }
    BOOL IsEditable() const { return m_editable; }

    /** The record's row after the last Populate; null when it has none (not shown, or not
     *  populated yet). */
    CXTPReportRow* GetRow() const { return m_row; }

    /** Position in the control's records (-1 when not in a control). */
    int GetIndex() const;
    CXTPReportRecords* GetRecords() const { return m_records; }

private:
    friend class CXTPReportRecords;
    friend class CXTPReportControl;
    friend class CXTPReportRow;
    friend class CXTPReportSelectedRows;
    using Item = std::unique_ptr<CXTPReportRecordItem>;
    std::vector<Item, wq::toolkit::detail::PoolAllocator<Item>> m_items;
    CXTPReportRecords* m_records = nullptr;
    /** Where the record was last seen in the collection: removals before it since leave it
     *  behind, and GetIndex finds it again from there. */
    mutable int m_index = -1;
    CXTPReportRow* m_row = nullptr; //< the record's row after the last populate (m_ownRow)
    /** The record's row, kept in the record: a long list's rows then need no block of their
     *  own (fresh memory on every populate). Valid while the record lives. */
    CXTPReportRow m_ownRow{nullptr, nullptr, -1};
    bool m_selected = false;
    bool m_removing = false; //< marked by a removal that is under way
    bool m_visible = true;
    bool m_editable = true;
};

/** The records of a report control, in the order they were added; owns them. */
class WQ_TOOLKIT_API CXTPReportRecords {
public:
    explicit CXTPReportRecords(CXTPReportControl* control = nullptr);
    ~CXTPReportRecords();
    CXTPReportRecords(const CXTPReportRecords&) = delete;
    CXTPReportRecords& operator=(const CXTPReportRecords&) = delete;

    int GetCount() const { return static_cast<int>(m_records.size()); }
    CXTPReportRecord* GetAt(int index) const;
    /** Appends and takes the record; returns it. */
    CXTPReportRecord* Add(CXTPReportRecord* record);
    /** Deletes the record at an index; its row leaves the control at once. */
    void RemoveAt(int index);
    /** Deletes a record of this collection; false when it is not one. Neither this nor RemoveAt
     *  reads any other record (a long list's records lie all over memory). */
    BOOL RemoveRecord(CXTPReportRecord* record);
    /** Deletes the records of this collection among `records` (others and repeats are passed
     *  over) with their rows, in one pass over the records and rows: removing half of a long
     *  list costs what removing one record does. Returns how many were deleted. */
    int RemoveRecords(const std::vector<CXTPReportRecord*>& records);
    void RemoveAll();
    void Reserve(int count) { m_records.reserve(static_cast<size_t>(count)); }

private:
    friend class CXTPReportRecord;
    /** Deletes the records marked for removal, numbering the others. */
    void RemoveMarked();
    CXTPReportControl* m_control;
    wq::toolkit::detail::PoolVector<std::unique_ptr<CXTPReportRecord>> m_records;
};
