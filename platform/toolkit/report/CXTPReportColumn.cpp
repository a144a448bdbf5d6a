/*
 * Keeps a report's columns, their display order and the order they are sorted by. The column list
 * owns the columns, while the sort order only points at them, so it must be emptied before they
 * are deleted. Each column points back to its list, through which it finds its own position and
 * sort direction and tells the control that something changed.
 */
#include "platform/toolkit/report/CXTPReportColumn.h"

#include "platform/toolkit/report/CXTPReportControl.h"

#include <algorithm>

CXTPReportColumn::CXTPReportColumn(int itemIndex, const WCHAR* caption, int width, BOOL autoSize, int iconId,
    BOOL sortable, BOOL visible)
    : m_caption(caption ? caption : u""), m_itemIndex(itemIndex), m_width(std::max(0, width)), m_iconId(iconId),
      m_alignment(DT_LEFT), m_autoSize(autoSize != FALSE), m_sortable(sortable != FALSE), m_visible(visible != FALSE)
{
}

CXTPReportColumn::~CXTPReportColumn() = default;

// The position counts hidden columns and shifts when columns are reordered; the item index stays
// the same. A column outside a list gives -1.
int CXTPReportColumn::GetIndex() const
{
    return m_columns ? m_columns->IndexOf(this) : -1;
}

// Does nothing until the column is in a list with a control, so a column can be set up before it
// is added.
void CXTPReportColumn::Changed()
{
    if (m_columns && m_columns->m_control)
        m_columns->m_control->ColumnsChanged();
}

void CXTPReportColumn::SetCaption(const WCHAR* caption)
{
    m_caption = caption ? caption : u"";
    Changed();
}

void CXTPReportColumn::SetWidth(int width)
{
    m_width = std::max(0, width);
    Changed();
}

void CXTPReportColumn::SetVisible(BOOL visible)
{
    m_visible = visible != FALSE;
    Changed();
}

void CXTPReportColumn::SetAlignment(int alignment)
{
    m_alignment = alignment;
    Changed();
}

BOOL CXTPReportColumn::IsSorted() const
{
    return m_columns && m_columns->m_sortOrder.IndexOf(this) >= 0;
}

BOOL CXTPReportColumn::IsSortedIncreasing() const
{
    if (!m_columns)
        return FALSE;
    const int i = m_columns->m_sortOrder.IndexOf(this);
    // The index is tested first because IsIncreasing answers TRUE for one out of range, which
    // would make an unsorted column look sorted.
    return i >= 0 && m_columns->m_sortOrder.IsIncreasing(i);
}

BOOL CXTPReportColumn::IsSortedDecreasing() const
{
    if (!m_columns)
        return FALSE;
    const int i = m_columns->m_sortOrder.IndexOf(this);
    return i >= 0 && !m_columns->m_sortOrder.IsIncreasing(i);
}

// ---- sort order

CXTPReportColumn* CXTPReportColumnOrder::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_entries[static_cast<size_t>(index)].column;
}

BOOL CXTPReportColumnOrder::IsIncreasing(int index) const
{
    if (index < 0 || index >= GetCount())
        return TRUE;
    return m_entries[static_cast<size_t>(index)].increasing;
}

// A column already present keeps its place in the order and only changes direction; null is
// ignored.
void CXTPReportColumnOrder::Add(CXTPReportColumn* column, BOOL increasing)
{
    if (!column)
        return;
    const int i = IndexOf(column);
    if (i >= 0)
        m_entries[static_cast<size_t>(i)].increasing = increasing != FALSE;
    else
        m_entries.push_back({column, increasing != FALSE});
}

void CXTPReportColumnOrder::Remove(CXTPReportColumn* column)
{
    std::erase_if(m_entries, [&](const Entry& e) { return e.column == column; });
}

int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* column) const
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].column == column)
            return static_cast<int>(i);
    return -1;
}

// ---- columns

CXTPReportColumns::CXTPReportColumns(CXTPReportControl* control) : m_control(control) {}
CXTPReportColumns::~CXTPReportColumns() = default;

CXTPReportColumn* CXTPReportColumns::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_columns[static_cast<size_t>(index)].get();
}

// Takes ownership, so a column must come from new and be added once. Its back pointer is set
// before the control is told, so the control can already ask it for its index.
CXTPReportColumn* CXTPReportColumns::Add(CXTPReportColumn* column)
{
    if (!column)
        return nullptr;
    column->m_columns = this;
    m_columns.emplace_back(column);
    if (m_control)
        m_control->ColumnsChanged();
    return column;
}

CXTPReportColumn* CXTPReportColumns::Find(int itemIndex) const
{
    for (const auto& c : m_columns)
        if (c->GetItemIndex() == itemIndex)
            return c.get();
    return nullptr;
}

int CXTPReportColumns::IndexOf(const CXTPReportColumn* column) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].get() == column)
            return static_cast<int>(i);
    return -1;
}

void CXTPReportColumns::RemoveAll()
{
    // The sort entries are raw pointers to the columns deleted on the next line, so they go first.
    m_sortOrder.Clear();
    m_columns.clear();
    if (m_control)
        m_control->ColumnsChanged();
}

int CXTPReportColumns::GetVisibleColumnsCount() const
{
    return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(), [](const auto& c) { return c->IsVisible(); }));
}

// Counts visible columns only: with the second of three hidden, index 1 gives the third. A
// negative or too large index gives null.
CXTPReportColumn* CXTPReportColumns::GetVisibleAt(int index) const
{
    for (const auto& c : m_columns) {
        if (!c->IsVisible())
            continue;
        if (index-- == 0)
            return c.get();
    }
    return nullptr;
}

void CXTPReportColumns::ChangeColumnOrder(int newIndex, int oldIndex)
{
    if (oldIndex < 0 || oldIndex >= GetCount() || newIndex < 0 || newIndex >= GetCount() || newIndex == oldIndex)
        return;
    auto moved = std::move(m_columns[static_cast<size_t>(oldIndex)]);
    // newIndex is the final position, after the removal: moving 0 to 2 in A B C D gives B C A D.
    m_columns.erase(m_columns.begin() + oldIndex);
    m_columns.insert(m_columns.begin() + newIndex, std::move(moved));
    if (m_control)
        m_control->ColumnsChanged();
}

// Replaces the whole sort order with one column. Null leaves it empty, since Add ignores null.
void CXTPReportColumns::SetSortColumn(CXTPReportColumn* column, BOOL increasing)
{
    m_sortOrder.Clear();
    m_sortOrder.Add(column, increasing);
}
