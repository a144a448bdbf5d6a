#pragma once

#include "xutil/timestamp.h"

#include <mutex>

namespace wq::test {

/** A clock that only moves when the test moves it. */
class FakeClock final : public Clock {
public:
    explicit FakeClock(TimeValue start = TimeValue(1700000000, 0)) : m_now(start) {}
    TimeValue Now() const override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_now;
    }
    void AdvanceMs(int64_t ms)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_now += TimeValue(int32_t(ms / 1000), int32_t((ms % 1000) * 1000));
    }

    void AdvanceUs(int64_t us)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_now += TimeValue(int32_t(us / 1000000), int32_t(us % 1000000));
    }

private:
    mutable std::mutex m_lock;
    TimeValue m_now;
};

} // namespace wq::test
