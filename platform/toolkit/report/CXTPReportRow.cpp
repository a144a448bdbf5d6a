/*
 * Answers a row's position, selection and focus, and keeps the control's list of selected records.
 * Selection is stored twice, as a flag in each record and as an ordered list, and the two must
 * change together: the flag answers queries without a search, the list gives order and count.
 * Changes made through a row go to the control's selection object, which then asks for a redraw.
 */
#include "platform/toolkit/report/CXTPReportRow.h"

#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/ReportNear.h"

#include <algorithm>

int CXTPReportRow::GetIndex() const
{
    // A row without a control has no list to search, so a record's fresh built-in row answers -1.
    if (!m_control)
        return m_index;
    return static_cast<int>(wq::toolkit::detail::FindAgain(m_control->GetRows()->m_rows, this, m_index,
                                                           [](CXTPReportRow& row) -> int& { return row.m_index; }));
}

BOOL CXTPReportRow::IsSelected() const
{
    return m_record->m_selected;
}

void CXTPReportRow::SetSelected(BOOL selected)
{
    CXTPReportSelectedRows* rows = m_control->GetSelectedRows();
    if (selected)
        rows->Add(this);
    else
        rows->Remove(this);
}

BOOL CXTPReportRow::IsFocused() const
{
    return m_control->GetFocusedRow() == this;
}

CXTPReportRow* CXTPReportRows::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_rows[static_cast<size_t>(index)];
}

// ---- selection

CXTPReportRow* CXTPReportSelectedRows::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The list holds records, so an index in range still gives null while that record has no row.
    return m_records[static_cast<size_t>(index)]->m_row;
}

BOOL CXTPReportSelectedRows::Contains(const CXTPReportRow* row) const
{
    return row && row->GetRecord()->m_selected;
}

void CXTPReportSelectedRows::Select(CXTPReportRow* row)
{
    // Flags are cleared before Add, which would otherwise ignore a row that was already selected.
    for (CXTPReportRecord* r : m_records)
        r->m_selected = false;
    m_records.clear();
    Add(row);
}

void CXTPReportSelectedRows::Add(CXTPReportRow* row)
{
    if (!row || row->GetControl() != m_control || row->GetRecord()->m_selected)
        return;
    // With single selection the new row replaces the old: A selected, then Add(B), leaves only B.
    if (!m_control->IsMultipleSelection()) {
        for (CXTPReportRecord* r : m_records)
            r->m_selected = false;
        m_records.clear();
    }
    row->GetRecord()->m_selected = true;
    m_records.push_back(row->GetRecord());
    Changed();
}

void CXTPReportSelectedRows::Remove(CXTPReportRow* row)
{
    if (!row || !row->GetRecord()->m_selected)
        return;
    row->GetRecord()->m_selected = false;
    std::erase(m_records, row->GetRecord());
    Changed();
}

void CXTPReportSelectedRows::Clear()
{
    for (CXTPReportRecord* r : m_records)
        r->m_selected = false;
    m_records.clear();
    Changed();
}

void CXTPReportSelectedRows::Changed()
{
    m_control->RedrawControl();
}
