#pragma once

// Report columns: each shows the record item of its item index. The columns collection keeps
// the display order and the sort order.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"
#include "platform/toolkit/ToolkitApi.h"

#include <memory>
#include <vector>

class CXTPReportColumns;

constexpr int XTP_REPORT_NOICON = -1;

class WQ_TOOLKIT_API CXTPReportColumn {
public:
    CXTPReportColumn(int itemIndex, const WCHAR* caption, int width, BOOL autoSize = TRUE,
        int iconId = XTP_REPORT_NOICON, BOOL sortable = TRUE, BOOL visible = TRUE);
    virtual ~CXTPReportColumn();

    int GetItemIndex() const { return m_itemIndex; }
    /** Position among all columns of the control, in display order. */
    int GetIndex() const;
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const WCHAR* caption);
    int GetWidth() const { return m_width; }
    void SetWidth(int width);
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible = TRUE);
    BOOL IsSortable() const { return m_sortable; }
    void SetSortable(BOOL sortable) { m_sortable = sortable != FALSE; }
    BOOL IsAutoSize() const { return m_autoSize; }
    void SetAutoSize(BOOL autoSize) { m_autoSize = autoSize != FALSE; }
    BOOL IsAllowDragging() const { return m_allowDrag; }
    void SetAllowDrag(BOOL allow) { m_allowDrag = allow != FALSE; }
    int GetIconID() const { return m_iconId; }
    /** DT_LEFT, DT_CENTER or DT_RIGHT for the cells and the header. */
    void SetAlignment(int alignment);
    int GetAlignment() const { return m_alignment; }
    void SetEditable(BOOL editable) { m_editable = editable != FALSE; }
    BOOL IsEditable() const { return m_editable; }
    /** Whether the column is in the sort order, and in which direction. */
    BOOL IsSorted() const;
    BOOL IsSortedIncreasing() const;
    BOOL IsSortedDecreasing() const;
    CXTPReportColumns* GetColumns() const { return m_columns; }

private:
    friend class CXTPReportColumns;
    void Changed();
    CXTPReportColumns* m_columns = nullptr;
    CString m_caption;
    int m_itemIndex;
    int m_width;
    int m_iconId;
    int m_alignment;
    bool m_autoSize;
    bool m_sortable;
    bool m_visible;
    bool m_allowDrag = true;
    bool m_editable = true;
};

/** The sort order: columns with their directions, the first one deciding first. */
class WQ_TOOLKIT_API CXTPReportColumnOrder {
public:
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CXTPReportColumn* GetAt(int index) const;
    BOOL IsIncreasing(int index) const;
    /** Appends a column (a column already in the order only changes its direction). */
    void Add(CXTPReportColumn* column, BOOL increasing = TRUE);
    void Remove(CXTPReportColumn* column);
    void Clear() { m_entries.clear(); }
    int IndexOf(const CXTPReportColumn* column) const;

private:
    struct Entry {
        CXTPReportColumn* column;
        bool increasing;
    };
    std::vector<Entry> m_entries;
};

class CXTPReportControl;

/** The columns of a report control, in display order; owns them. */
class WQ_TOOLKIT_API CXTPReportColumns {
public:
    explicit CXTPReportColumns(CXTPReportControl* control = nullptr);
    ~CXTPReportColumns();
    CXTPReportColumns(const CXTPReportColumns&) = delete;
    CXTPReportColumns& operator=(const CXTPReportColumns&) = delete;

    int GetCount() const { return static_cast<int>(m_columns.size()); }
    CXTPReportColumn* GetAt(int index) const;
    CXTPReportColumn* Add(CXTPReportColumn* column);
    /** The first column showing an item index, null when none. */
    CXTPReportColumn* Find(int itemIndex) const;
    int IndexOf(const CXTPReportColumn* column) const;
    void RemoveAll();
    int GetVisibleColumnsCount() const;
    CXTPReportColumn* GetVisibleAt(int index) const;
    /** Moves a column to a display position. */
    void ChangeColumnOrder(int newIndex, int oldIndex);

    CXTPReportColumnOrder* GetSortOrder() { return &m_sortOrder; }
    const CXTPReportColumnOrder* GetSortOrder() const { return &m_sortOrder; }
    /** Sorts by this column alone. */
    void SetSortColumn(CXTPReportColumn* column, BOOL increasing);
    CXTPReportControl* GetReportControl() const { return m_control; }

private:
    friend class CXTPReportColumn;
    std::vector<std::unique_ptr<CXTPReportColumn>> m_columns;
    CXTPReportColumnOrder m_sortOrder;
    CXTPReportControl* m_control;
};
