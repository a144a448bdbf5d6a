#pragma once

// The run flag of a worker thread with a sleep that ends as soon as the flag is cleared, so that
// stopping a thread never waits for a polling interval to run out.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace wq {

class RunFlag {
public:
    void Set()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_run = true;
    }
    void Clear()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_run = false;
        }
        m_wake.notify_all();
    }
    bool IsSet() const { return m_run.load(); }
    /** Sleeps up to `milliseconds`; returns whether the flag is still set. */
    bool Sleep(int milliseconds)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return !m_run.load(); });
        return m_run.load();
    }

private:
    std::atomic<bool> m_run{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

} // namespace wq
