#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/timestamp.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace log4cpp {
class Category;
}

namespace wq {

/**
 * A named periodic task of the timer manager. A started timer adds the time of every pass of
 * the manager; when it reaches the interval the task runs on the manager's thread and the count
 * starts again from 0 (the excess is dropped). Interval 0 never fires.
 * Thread: every operation takes the timer's recursive lock, so a task may use its own timer.
 */
class TARSELCOMMON_API Timer {
public:
    using Task = std::function<void()>;

    explicit Timer(const std::string& name, unsigned int interval = 0, Task task = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    /** Elapsed time to 0, running. */
    void start();
    /** Not running; the elapsed time stays until the next start resets it. */
    void stop();
    void setInterval(unsigned int ms);
    unsigned int getInterval();
    void setTask(Task task);
    void removeTask();
    const std::string& name() const { return m_name; }

    /** One pass of the manager: `ms` milliseconds have passed. */
    void update_(unsigned int ms);

private:
    std::recursive_mutex m_lock;
    std::string m_name;
    unsigned int m_interval;
    unsigned int m_elapsed = 0;
    Task m_task;
    bool m_running = false;
};

/**
 * Runs named timers on one worker thread of its own, which wakes every 100 ms and hands every
 * timer (in name order) the whole milliseconds that have passed since the previous pass. The
 * clock and the pause are replaceable for tests. Tasks run under the manager's and the timer's
 * locks; a task must not create or destroy timers, and hands window work to its window by a
 * posted message.
 */
class TARSELCOMMON_API TimerManager {
public:
    using Sleeper = std::function<void(unsigned int ms)>;

    static TimerManager* instance();

    /** A manager on its own clock (the process-wide one uses the system clock). */
    explicit TimerManager(const Clock& clock = SystemClock());
    ~TimerManager();
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    /** Starts the worker thread; SystemCallException when it runs already or cannot start. */
    void initialize();
    /** Stops and joins the worker thread, then destroys every timer. */
    void shutdown();
    bool isInitialized() const;

    /** A stopped timer; InvalidArgumentException when the name is taken. */
    Timer* createTimer(const std::string& name, unsigned int interval, Timer::Task task);
    /** InvalidArgumentException when there is no such timer. */
    Timer* getTimer(const std::string& name);
    void destroyTimer(const std::string& name);
    void destroyAllTimers();

    /** One update pass (the worker thread's step; tests call it with their clock). */
    void updateTimers();
    /** Takes the clock's now as the time of the previous pass. */
    void resetLastUpdate();

private:
    void svc(const concurrency::StopToken& stop);

    log4cpp::Category& m_logger;
    const Clock& m_clock;
    mutable std::recursive_mutex m_lock;
    bool m_initialized = false;
    TimeValue m_lastUpdate;
    std::map<std::string, std::unique_ptr<Timer>> m_timers;

    concurrency::ActiveObject m_worker{"wq-timers"}; //< runs svc
};

} // namespace wq
