#pragma once

// The return-to-live timer of a pattern window: after the operator last touched the playback
// controls, the window's tiles go back to live video once the timer's interval has passed.

#include <functional>

namespace wq {

class Timer;
class TimerManager;

/**
 * Holds one timer of the timer manager, named "auto to live" and the holder's address so that
 * every holder has its own. The callback runs on the timer manager's thread (it should post to
 * its window). Thread: created, configured and released on the pattern window's thread; start
 * may be called from the playback controls' thread.
 */
class AutoToLiveTimer {
public:
    static constexpr unsigned int kDefaultIntervalMs = 15000;

    /** Creates the timer (stopped, 15 s) with `manager`, or the process-wide one when null; when
     *  the manager refuses, the holder has no timer and its operations answer false. */
    explicit AutoToLiveTimer(std::function<void()> callback, TimerManager* manager = nullptr);
    ~AutoToLiveTimer();
    AutoToLiveTimer(const AutoToLiveTimer&) = delete;
    AutoToLiveTimer& operator=(const AutoToLiveTimer&) = delete;

    /** (Re)starts the timer; false unless enabled and a timer exists. */
    bool start();
    /** False without a timer. */
    bool stop();
    /** Interval = seconds x 1000 ms; false without a timer. */
    bool setInterval(int seconds);
    /** Stops the timer and removes it while the manager still runs; the holder forgets the
     *  timer in any case. */
    void release();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }
    bool hasTimer() const { return m_timer != nullptr; }

private:
    TimerManager* m_manager;
    Timer* m_timer = nullptr;
    bool m_enabled = false;
};

} // namespace wq
