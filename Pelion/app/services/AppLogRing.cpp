/*
 * Keeps the newest log records in a deque under one mutex, so threads can add while another reads.
 * Add drops records from the front once the capacity is passed, and Snapshot hands out copies, so
 * a reader holds no lock while it shows them.
 */
#include "Pelion/app/services/AppLogRing.h"

namespace pelion {

void AppLogRing::Add(unsigned short level, const CString& time, const CString& text)
{
    AppLogRecord record{time, level, text.GetLength() > kMaxTextChars ? text.Left(kMaxTextChars) : text};
    std::lock_guard<std::mutex> guard(m_lock);
    m_records.push_back(std::move(record));
    while (m_records.size() > m_capacity)
        m_records.pop_front();
    // Never lowered, so a reader can notice new records even when the size stays at capacity.
    ++m_added;
}

std::vector<AppLogRecord> AppLogRing::Snapshot(uint32_t levels) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<AppLogRecord> out;
    out.reserve(m_records.size());
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    for (const AppLogRecord& record : m_records)
        if (record.level < 32 && (levels & (1u << record.level)) != 0)
            out.push_back(record);
    return out;
}

uint64_t AppLogRing::AddedCount() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_added;
}

size_t AppLogRing::Size() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_records.size();
}

CString AppLogRing::TimeText(int hour, int minute, int second)
{
    CString text;
    text.Format(u"%2d:%2d:%2d", hour, minute, second);
    return text;
}

} // namespace pelion
