/*
 * Keeps a queue of periods for each channel, in the order they were requested, under one mutex.
 * add enforces the bounds, while overlapping and active look a channel up without creating an
 * entry for it.
 */
#include "testing/recorder-sim/stream/ManualRecordings.h"

#include <algorithm>

namespace wq::sim {

bool ManualRecordings::add(uint32_t channel, const TimeValue& from, int32_t seconds)
{
    if (seconds <= 0)
        return false;
    seconds = std::min(seconds, kMaxSeconds);
    std::lock_guard<std::mutex> lock(m_mutex);
    // A full map still takes periods for channels it knows. The check must precede operator[],
    // which would create the entry.
    if (m_periods.size() >= kMaxChannels && m_periods.find(channel) == m_periods.end())
        return false;
    std::deque<Period>& periods = m_periods[channel];
    if (periods.size() >= kMaxPerChannel)
        periods.pop_front();
    periods.push_back({from, TimeValue(from.seconds + seconds, from.microseconds)});
    return true;
}

std::vector<ManualRecordings::Period> ManualRecordings::overlapping(uint32_t channel, int32_t from, int32_t to,
                                                                    const TimeValue& now) const
{
    std::vector<Period> out;
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_periods.find(channel);
    if (found == m_periods.end())
        return out;
    for (const Period& p : found->second) {
        // At now 130 a period from 100 to 160 is reported as 100 to 130; one that begins after now
        // ends before its begin and is skipped.
        const TimeValue end = std::min(p.end, now);
        if (end < p.begin || p.begin.seconds > to || end.seconds < from)
            continue;
        out.push_back({p.begin, end});
    }
    return out;
}

bool ManualRecordings::active(uint32_t channel, const TimeValue& now) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_periods.find(channel);
    return found != m_periods.end() && std::any_of(found->second.begin(), found->second.end(), [&](const Period& p) {
               // The end is exclusive.
               return p.begin <= now && now < p.end;
           });
}

} // namespace wq::sim
