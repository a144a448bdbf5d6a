#pragma once

// The reading cap of a source operator: on average one record per period (5 ms, at most about
// 200 records a second), but records that are ready together may be read together, up to a
// burst, so that a batch costs the operator's thread one wake-up instead of one per record.

#include <algorithm>
#include <chrono>

namespace wq {

class ReadBudget {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::microseconds;

    /** Full: `burst` records may be read at `start`. */
    ReadBudget(Duration period, int burst, Clock::time_point start)
        : m_period(period), m_full(period * burst), m_credit(m_full), m_last(start)
    {
    }

    /** Takes one record's share when there is one at `now`. */
    bool take(Clock::time_point now)
    {
        refill(now);
        if (m_credit < m_period)
            return false;
        m_credit -= m_period;
        return true;
    }

    /** Whether a record may be read at `now`. */
    bool available(Clock::time_point now)
    {
        refill(now);
        return m_credit >= m_period;
    }

    /** How long from `now` until a whole burst may be read again (0 when it may). */
    Duration untilFull(Clock::time_point now)
    {
        refill(now);
        return m_full - m_credit;
    }

    /** How long from `now` until one record may be read (0 when it may). */
    Duration untilOne(Clock::time_point now)
    {
        refill(now);
        return std::max(Duration::zero(), m_period - m_credit);
    }

private:
    void refill(Clock::time_point now)
    {
        if (now > m_last)
            m_credit = std::min(m_full, m_credit + std::chrono::duration_cast<Duration>(now - m_last));
        m_last = std::max(m_last, now);
    }

    const Duration m_period;
    const Duration m_full;
    Duration m_credit;
    Clock::time_point m_last;
};

} // namespace wq
