#pragma once

#include <cstdint>
#include <mutex>

#include "xutil/timestamp.h"

namespace wq::testing {

/** A clock that stands still until the test moves it, or that moves by a fixed step each time
 *  it is read (SetStepPerRead), so that work which reads the clock uses up a time budget
 *  without any real waiting. Safe to read from other threads. */
class ManualClock : public Clock {
public:
    explicit ManualClock(TimeValue start = TimeValue(1000000000, 0)) : m_now(start) {}

    TimeValue Now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const TimeValue now = m_now;
        m_now += m_step;
        return now;
    }
    void SetStepPerRead(TimeValue step)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step;
    }
    void Set(TimeValue now)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now = now;
    }
    void Advance(TimeValue step)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_now += step;
    }
    void AdvanceMs(int64_t ms) { Advance(TimeValue(static_cast<int32_t>(ms / 1000), static_cast<int32_t>(ms % 1000 * 1000))); }
    void AdvanceUs(int64_t us) { Advance(TimeValue(static_cast<int32_t>(us / 1000000), static_cast<int32_t>(us % 1000000))); }

private:
    mutable std::mutex m_mutex;
    mutable TimeValue m_now;
    TimeValue m_step;
};

} // namespace wq::testing
