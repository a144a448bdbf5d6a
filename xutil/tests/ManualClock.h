#pragma once

#include <mutex>

#include "xutil/timestamp.h"

namespace wq::testing {

/** A clock that stands still until the test moves it; safe to read from other threads. */
class ManualClock : public Clock {
public:
    explicit ManualClock(TimeValue start = TimeValue(1000000000, 0)) : m_now(start) {}

    TimeValue Now() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_now;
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

private:
    mutable std::mutex m_mutex;
    TimeValue m_now;
};

} // namespace wq::testing
