/*
 * Runs named periodic tasks on one worker thread. initialize starts svc, which about every 100 ms
 * calls updateTimers to measure the time passed and hand it to each Timer through update_, where
 * due tasks run. Tasks run while the manager's and the timer's recursive locks are held: the same
 * thread can take them again without deadlock, while other threads wait until the pass is over.
 * The manager owns the timers, and the plain pointers it gives out end with destroyTimer,
 * destroyAllTimers or shutdown.
 */
#include "TarselCommon/services/TimerManager.h"

#include "xutil/exception.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <chrono>

namespace wq {

Timer::Timer(const std::string& name, unsigned int interval, Task task)
    : m_name(name), m_interval(interval), m_task(std::move(task))
{
}

Timer::~Timer()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_task = nullptr;
}

void Timer::start()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Calling it on a running timer restarts the interval from zero.
    m_elapsed = 0;
    m_running = true;
}

void Timer::stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_running = false;
}

void Timer::setInterval(unsigned int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // The elapsed time is kept: a running timer 400 ms along that is set to 300 fires at the next
    // update.
    m_interval = ms;
}

unsigned int Timer::getInterval()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_interval;
}

void Timer::setTask(Task task)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_task = std::move(task);
}

void Timer::removeTask()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_task = nullptr;
}

void Timer::update_(unsigned int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_running || m_interval == 0)
        return;
    m_elapsed += ms;
    // The interval is a minimum, since time arrives in steps: 250 ms with passes of 100 ms fires
    // at 300, and counting starts again from 0.
    if (m_elapsed >= m_interval) {
        if (m_task)
            m_task();
        m_elapsed = 0;
    }
}

TimerManager* TimerManager::instance()
{
    static TimerManager manager;
    return &manager;
}

TimerManager::TimerManager(const Clock& clock)
    : m_logger(log4cpp::Category::getInstance("wq.vms.tarselcommon")), m_clock(clock)
{
}

TimerManager::~TimerManager()
{
    shutdown();
}

void TimerManager::initialize()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_worker.start([this](const concurrency::StopToken& stop) { svc(stop); })) {
            WQ_LOG(m_logger, 300, 0x020C00FF, "TimerManager initialize failed");
            WQ_THROW(SystemCallException);
        }
        // The thread's first step needs this same lock, so it cannot go on before the flag is set.
        m_initialized = true;
    }
    WQ_LOG(m_logger, 600, 0x020C00B0, "TimerManager initialized");
}

void TimerManager::shutdown()
{
    const bool wasRunning = m_worker.running();
    // Stopped without the manager's lock: the thread takes it at every pass. The timers go only
    // once the thread is gone.
    m_worker.shutdown();
    if (wasRunning)
        WQ_LOG(m_logger, 600, 0x020C00B0, "TimerManager shutdown");
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_initialized = false;
    m_timers.clear();
}

bool TimerManager::isInitialized() const
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_initialized;
}

Timer* TimerManager::createTimer(const std::string& name, unsigned int interval, Timer::Task task)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_timers.count(name)) {
        WQ_LOG(m_logger, 300, 0x020C00FF, "Timer %s alreay created!", name.c_str());
        WQ_THROW(InvalidArgumentException);
    }
    auto timer = std::make_unique<Timer>(name, interval, std::move(task));
    Timer* result = timer.get();
    m_timers.emplace(name, std::move(timer));
    return result;
}

Timer* TimerManager::getTimer(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto it = m_timers.find(name);
    if (it == m_timers.end()) {
        WQ_LOG(m_logger, 300, 0x020C00FF, "Timer %s does not exist!", name.c_str());
        WQ_THROW(InvalidArgumentException);
    }
    return it->second.get();
}

void TimerManager::destroyTimer(const std::string& name)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    auto it = m_timers.find(name);
    if (it == m_timers.end()) {
        WQ_LOG(m_logger, 300, 0x020C00FF, "Timer %s does not exist!", name.c_str());
        WQ_THROW(InvalidArgumentException);
    }
    m_timers.erase(it);
}

void TimerManager::destroyAllTimers()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Unlike shutdown, this leaves the thread running, and new timers can be added.
    m_timers.clear();
}

void TimerManager::resetLastUpdate()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_lastUpdate = m_clock.Now();
}

void TimerManager::updateTimers()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    const TimeValue now = m_clock.Now();
    const TimeValue diff = now - m_lastUpdate;
    // 1 s and 250000 us give 1250 ms; a rest below one millisecond is dropped.
    const int64_t ms = int64_t(diff.seconds) * 1000 + diff.microseconds / 1000;
    // A clock set back gives no time at all rather than a huge one.
    const unsigned int passed = ms > 0 ? static_cast<unsigned int>(std::min<int64_t>(ms, UINT32_MAX)) : 0;
    for (auto& [name, timer] : m_timers)
        timer->update_(passed);
    m_lastUpdate = now;
}

void TimerManager::svc(const concurrency::StopToken& stop)
{
    // Without this the first pass would count the time since the last update before a shutdown, or
    // since the initial m_lastUpdate, and timers could fire early.
    resetLastUpdate();
    do {
        try {
            updateTimers();
        } catch (BaseException& e) {
            // A BaseException from a task ends this pass but not the thread; the next pass
            // follows.
            e.Report(__FILE__, __LINE__, &m_logger);
        }
    } while (stop.waitFor(std::chrono::milliseconds(100)));
}

} // namespace wq
