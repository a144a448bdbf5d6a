/*
 * Finds records by alarm id through a multimap keyed by the id's hash. Index and record point at
 * each other: Add makes the link, and Forget or the index's destructor cuts it, so whichever goes
 * first leaves no dangling pointer behind.
 */
#include "Pelion/alarm/records/AlarmIdIndex.h"

#include "Pelion/alarm/records/CAlarmRecord.h"
#include "platform/toolkit/report/CXTPReportRow.h"

#include <functional>
#include <string_view>

namespace pelion::alarm {

namespace {

std::size_t HashOf(std::u16string_view id)
{
    return std::hash<std::u16string_view>()(id);
}

} // namespace

AlarmIdIndex::~AlarmIdIndex()
{
    for (auto& [hash, record] : m_records)
        record->m_idIndex = nullptr;
}

void AlarmIdIndex::Add(CAlarmRecord& record)
{
    // Leaving the former index first also keeps a second Add to this one from holding the record
    // twice.
    if (record.m_idIndex != nullptr)
        record.m_idIndex->Forget(record);
    record.m_idIndex = this;
    record.m_idHash = HashOf(record.Text(CAlarmRecord::AlarmId));
    m_records.emplace(record.m_idHash, &record);
}

void AlarmIdIndex::Forget(CAlarmRecord& record) noexcept
{
    // The key is the hash stored by Add, so the text is not read; the pointer picks the record
    // among equal keys.
    auto [first, last] = m_records.equal_range(record.m_idHash);
    for (auto it = first; it != last; ++it)
        if (it->second == &record) {
            m_records.erase(it);
            break;
        }
    record.m_idIndex = nullptr;
}

CAlarmRecord* AlarmIdIndex::FirstShown(const CString& alarmId) const
{
    // Rows are asked for their place only when two records share the id.
    CAlarmRecord* first = nullptr;
    auto [begin, end] = m_records.equal_range(HashOf(alarmId.str()));
    for (auto it = begin; it != end; ++it) {
        CAlarmRecord* record = it->second;
        const CXTPReportRow* row = record->GetRow();
        if (row == nullptr || !record->HasAlarmId(alarmId))
            continue;
        // The lowest row index wins: rows 7 and 3 give the record at 3.
        if (first == nullptr || row->GetIndex() < first->GetRow()->GetIndex())
            first = record;
    }
    return first;
}

} // namespace pelion::alarm
