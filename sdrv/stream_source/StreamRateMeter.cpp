/*
 * Sums sizes and arrival gaps of video records and turns them into figures once a window has run
 * out. No timer runs: a window closes only inside a measure call, so it can last longer than
 * asked.
 */
#include "sdrv/stream_source/StreamRateMeter.h"

#include "sdrv/stream_source/StreamData.h"

#include <algorithm>
#include <chrono>

namespace wq {

StreamRateMeter::Ticks StreamRateMeter::MonotonicMilliseconds()
{
    return [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    };
}

StreamRateMeter::StreamRateMeter(Ticks ticks) : m_ticks(std::move(ticks)) { reset(); }

void StreamRateMeter::reset()
{
    m_bits = 0;
    m_records = 0;
    m_gaps = 0;
    m_gapSumMs = 0;
    m_lastRecord = m_windowStart = m_ticks();
}

bool StreamRateMeter::measure(const VideoData* record, uint32_t windowMs, Figures& figures)
{
    const uint32_t now = m_ticks();
    // Differences of the wrapping counter, read as signed: a window spans at most 24 days.
    const int32_t elapsed = static_cast<int32_t>(now - m_windowStart);
    // The minimum of 1 keeps a windowMs of 0 from dividing by zero below.
    const bool ended = elapsed >= static_cast<int32_t>(std::max<uint32_t>(windowMs, 1));

    figures = {-1, -1, -1};
    if (ended) {
        // Divides by the time really elapsed, so a late call does not inflate the rate: 250000
        // bytes over 2000 ms give 2000000 * 1000 / 2000 = 1000000.
        figures.bitRate = static_cast<int32_t>(std::min<uint64_t>(m_bits * 1000 / static_cast<uint64_t>(elapsed), INT32_MAX));
        figures.records = m_records;
        figures.meanIntervalMs = m_gaps > 0 ? m_gapSumMs / m_gaps : 0;
        m_bits = 0;
        m_records = 0;
        m_gaps = 0;
        m_gapSumMs = 0;
        // m_lastRecord is kept, so the next gap still reaches back into the finished window.
        m_windowStart = now;
    }
    if (record) {
        for (const auto& picture : record->frames)
            if (picture)
                m_bits += 8 * static_cast<uint64_t>(picture->GetDataSize());
        ++m_records;
        m_gapSumMs += static_cast<int32_t>(now - m_lastRecord);
        m_lastRecord = now;
        ++m_gaps;
    }
    return ended;
}

} // namespace wq
