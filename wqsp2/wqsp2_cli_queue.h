#pragma once

// The two message queues of a stream-protocol socket handler: a bounded FIFO of shared message
// pointers with a count limit and a byte limit, that can be deactivated to wake every waiter.
//
// Waits are measured against a replaceable clock: a waiting take sleeps in short real slices and
// ends when the clock passes its deadline, so tests move time with a manual clock instead of
// waiting. A put or a take wakes the other side at once.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

#include "xutil/timestamp.h"

namespace wq {

template <typename T>
class WQSP2MessageQueue {
public:
    enum class Take { kOk, kTimedOut, kShutdown };

    WQSP2MessageQueue(size_t maxCount, uint64_t maxBytes) : m_maxCount(maxCount), m_maxBytes(maxBytes) {}
    WQSP2MessageQueue(const WQSP2MessageQueue&) = delete;
    WQSP2MessageQueue& operator=(const WQSP2MessageQueue&) = delete;

    /**
     * Appends `item` weighing `bytes`. A full queue either refuses at once (errno EWOULDBLOCK)
     * or, with `waitForRoom`, waits until a take makes room or the queue is deactivated. A
     * deactivated queue refuses with errno ESHUTDOWN. Returns the count queued, or -1.
     * Without `wakeTaker` a waiting take is not woken: the caller puts more at once and calls
     * wake after the last one (or before it waits for anything).
     */
    int put(T item, uint64_t bytes, bool waitForRoom, bool wakeTaker = true)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (!m_active) {
                errno = ESHUTDOWN;
                return -1;
            }
            if (!fullLocked())
                break;
            if (!waitForRoom) {
                errno = EWOULDBLOCK;
                return -1;
            }
            m_room.wait(lock);
        }
        m_items.emplace_back(std::move(item), bytes);
        m_bytes += bytes;
        const int count = static_cast<int>(m_items.size());
        // Woken after the lock is let go, the taker does not wake only to wait for it.
        lock.unlock();
        if (wakeTaker)
            m_ready.notify_one();
        return count;
    }

    /** Wakes a waiting take for what was put without waking it. */
    void wake() { m_ready.notify_one(); }

    /**
     * Takes the head. `timeout` null: wait without limit; zero or negative: do not wait;
     * positive: wait until `clock` passes now plus the timeout. `left` receives the count still
     * queued.
     */
    /** How long one wait of `take` may sleep. On the system clock, the whole time left: a
     *  stream reader sleeps until its next message, not in slices. A replaced clock's deadline
     *  is honoured in short slices, without a real wait of that length. */
    static std::chrono::microseconds slice(bool limited, const TimeValue& deadline, const Clock& clock)
    {
        if (!limited)
            return std::chrono::milliseconds(200);
        if (&clock != &SystemClock())
            return std::chrono::milliseconds(10);
        const TimeValue left = deadline - clock.Now();
        const int64_t us = int64_t(left.seconds) * 1000000 + left.microseconds;
        return std::chrono::microseconds(std::max<int64_t>(1, us));
    }

    Take take(T& out, size_t& left, const TimeValue* timeout, const Clock& clock)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool limited = timeout != nullptr;
        const TimeValue deadline = limited ? clock.Now() + (*timeout > TimeValue() ? *timeout : TimeValue())
                                           : TimeValue();
        while (m_items.empty()) {
            if (!m_active)
                return Take::kShutdown;
            if (limited && clock.Now() >= deadline) {
                errno = EWOULDBLOCK;
                return Take::kTimedOut;
            }
            m_ready.wait_for(lock, slice(limited, deadline, clock));
        }
        out = std::move(m_items.front().first);
        m_bytes -= m_items.front().second;
        m_items.pop_front();
        left = m_items.size();
        lock.unlock();
        m_room.notify_all();
        return Take::kOk;
    }

    /** Refuses every later put and wakes all waiters; items already queued stay takeable. */
    void deactivate()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_active = false;
        m_ready.notify_all();
        m_room.notify_all();
    }
    /** Releases every queued item and deactivates the queue. */
    void drainAndClose()
    {
        std::deque<std::pair<T, uint64_t>> dropped;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            dropped.swap(m_items);
            m_bytes = 0;
            m_active = false;
            m_ready.notify_all();
            m_room.notify_all();
        }
    }

    bool deactivated() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_active;
    }
    size_t count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }
    bool full() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return fullLocked();
    }

private:
    bool fullLocked() const { return m_items.size() >= m_maxCount || (m_bytes >= m_maxBytes && !m_items.empty()); }

    const size_t m_maxCount;
    const uint64_t m_maxBytes;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<std::pair<T, uint64_t>> m_items;
    uint64_t m_bytes = 0;
    bool m_active = true;
};

} // namespace wq
