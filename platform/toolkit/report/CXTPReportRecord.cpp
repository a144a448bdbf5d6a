#include "platform/toolkit/report/CXTPReportRecord.h"

#include "platform/toolkit/report/CXTPReportColumn.h"
#include "platform/toolkit/report/CXTPReportControl.h"
#include "platform/toolkit/report/ReportNear.h"

CXTPReportRecord::CXTPReportRecord() = default;
CXTPReportRecord::~CXTPReportRecord() = default;

CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* item)
{
    if (!item)
        return nullptr;
    if (m_items.empty())
        m_items.reserve(8); // one allocation for the usual handful of items
    item->m_record = this;
    item->m_index = static_cast<int>(m_items.size());
    m_items.emplace_back(item);
    return item;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(const CXTPReportColumn* column) const
{
    return column ? GetItem(column->GetItemIndex()) : nullptr;
}

void CXTPReportRecord::RemoveAll()
{
    m_items.clear();
}

int CXTPReportRecord::GetIndex() const
{
    if (!m_records)
        return -1;
    wq::toolkit::detail::FindAgain(m_records->m_records, this, m_index,
                                   [](CXTPReportRecord& record) -> int& { return record.m_index; });
    return m_index;
}

// ---- the collection

CXTPReportRecords::CXTPReportRecords(CXTPReportControl* control) : m_control(control) {}
CXTPReportRecords::~CXTPReportRecords() = default;

CXTPReportRecord* CXTPReportRecords::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[static_cast<size_t>(index)].get();
}

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* record)
{
    if (!record)
        return nullptr;
    record->m_records = this;
    record->m_index = GetCount();
    m_records.emplace_back(record);
    return record;
}

void CXTPReportRecords::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // The control lets go of the row, focus and selection first, while the record still lives.
    CXTPReportRecord* record = m_records[static_cast<size_t>(index)].get();
    if (m_control)
        m_control->RecordRemoving(record);
    m_records.erase(m_records.begin() + index);
}

int CXTPReportRecords::RemoveRecords(const std::vector<CXTPReportRecord*>& records)
{
    int marked = 0;
    for (CXTPReportRecord* record : records)
        if (record != nullptr && record->m_records == this && !record->m_removing) {
            record->m_removing = true;
            ++marked;
        }
    if (marked > 0)
        RemoveMarked();
    return marked;
}

void CXTPReportRecords::RemoveMarked()
{
    // The control lets go of the rows, focus and selection first, while the records still live.
    if (m_control)
        m_control->MarkedRecordsRemoving();
    // Every record is read here anyway: those that stay are numbered on the way.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->m_removing)
            continue;
        m_records[i]->m_index = static_cast<int>(kept);
        if (kept != i)
            m_records[kept] = std::move(m_records[i]); // deletes a removed record
        ++kept;
    }
    m_records.resize(kept); // deletes the removed records left at the end
}

BOOL CXTPReportRecords::RemoveRecord(CXTPReportRecord* record)
{
    if (!record || record->m_records != this)
        return FALSE;
    RemoveAt(record->GetIndex());
    return TRUE;
}

void CXTPReportRecords::RemoveAll()
{
    if (m_control)
        m_control->RecordsCleared();
    m_records.clear();
}
