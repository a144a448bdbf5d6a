#pragma once

// A thread-safe first-in-first-out queue of broker messages without a size limit. Closing it
// discards what it holds and wakes every waiter.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace wq {

class WQMBMessage;

class WQMBMessageQueue {
public:
    using Message = std::shared_ptr<WQMBMessage>;

    /** Appends at the tail; false when the queue is closed. */
    bool push(Message message)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed)
                return false;
            m_items.push_back(std::move(message));
        }
        m_ready.notify_one();
        return true;
    }

    /**
     * Takes the head. `wait` empty: wait without limit; otherwise wait at most that long (zero
     * or less: do not wait). Result: (-1, none) when closed, (0, none) when the wait ran out,
     * else (number left after the removal, message).
     */
    std::pair<int, Message> pop(std::optional<std::chrono::microseconds> wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        auto ready = [this] { return m_closed || !m_items.empty(); };
        if (!wait)
            m_ready.wait(lock, ready);
        else if (wait->count() > 0)
            m_ready.wait_for(lock, *wait, ready);
        if (m_closed)
            return {-1, nullptr};
        if (m_items.empty())
            return {0, nullptr};
        Message head = std::move(m_items.front());
        m_items.pop_front();
        return {static_cast<int>(m_items.size()), std::move(head)};
    }

    /** Discards the contents and refuses further pushes; false when it was closed already. */
    bool close()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_closed)
                return false;
            m_closed = true;
            m_items.clear();
        }
        m_ready.notify_all();
        return true;
    }

    bool empty() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.empty();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<Message> m_items;
    bool m_closed = false;
};

} // namespace wq
