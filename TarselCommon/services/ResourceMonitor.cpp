/*
 * Samples the processor load and this process's memory on a worker thread and raises an alarm when
 * either stays too high. init loads the thresholds through a store, and startSVC then runs svc,
 * which calls check_cpu and check_memory about every 100 ms. Both checks keep a start time and an
 * accumulated total and pass alarms to fire, which emits the signal on the calling thread and
 * posts a rate-limited message to a window. The thresholds are read without a lock, so init
 * belongs before startSVC; the alarm window has a lock of its own and may change while the thread
 * runs.
 */
#include "TarselCommon/services/ResourceMonitor.h"

#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/config/VmsConfigHandler.h"
#include "platform/ipc/ProcessFigures.h"
#include "platform/win/WinError.h"
#include "platform/win/WinMessages.h"
#include "xutil/exception.h"
#include "xutil/heap_figures.h"
#include "xutil/logging.h"

#include <log4cpp/Category.hh>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace wq {

namespace {

constexpr double kMemoryBase = 1610612736.0; // 1.5 GiB

bool SystemTimes(CpuUsageMeter::Times& times)
{
    ipc::SystemTimes t;
    if (ipc::GetSystemTimes(t) != ERROR_SUCCESS)
        return false;
    times = {t.idle, t.kernel, t.user};
    return true;
}

bool WorkingSet(uint64_t& bytes)
{
    ipc::ProcessMemoryCounters c;
    if (ipc::GetCurrentProcessMemory(c) != ERROR_SUCCESS)
        return false;
    bytes = c.workingSetSize;
    return true;
}

/** The thresholds row of the workstation settings database. */
class VmsBoundsStore final : public ResourceBoundsStore {
public:
    explicit VmsBoundsStore(std::shared_ptr<VmsConfigHandler> handler) : m_handler(std::move(handler)) {}
    int query(ResourceBounds& b) override
    {
        CMsgVmsDarthSidious row;
        const int found = m_handler->queryDarthSidious(row);
        if (found >= 1) {
            b = ResourceBounds{unsigned(row.viewer_speed_bound), unsigned(row.cpu_upper_bound),
                               unsigned(row.cpu_last_period_upper_bound), unsigned(row.cpu_disconnect_bound),
                               unsigned(row.memory_upper_bound), unsigned(row.memory_last_period_upper_bound),
                               unsigned(row.memory_burst_bound)};
        }
        return found;
    }
    int add(const ResourceBounds& b) override
    {
        CMsgVmsDarthSidious row;
        row.viewer_speed_bound = int(b.viewer_speed_bound);
        row.cpu_upper_bound = int(b.cpu_upper_bound);
        row.cpu_last_period_upper_bound = int(b.cpu_last_period_upper_bound);
        row.cpu_disconnect_bound = int(b.cpu_disconnect_bound);
        row.memory_upper_bound = int(b.memory_upper_bound);
        row.memory_last_period_upper_bound = int(b.memory_last_period_upper_bound);
        row.memory_burst_bound = int(b.memory_burst_bound);
        return m_handler->addDarthSidious(row);
    }

private:
    std::shared_ptr<VmsConfigHandler> m_handler;
};

} // namespace

CpuUsageMeter::CpuUsageMeter(TimesSource source)
    : m_source(source ? std::move(source) : TimesSource(SystemTimes)), m_lastTick(GetTickCount())
{
}

int CpuUsageMeter::GetSystemUsage()
{
    EnterCriticalSection(&m_lock);
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to 0. Calls within 200 ms get
    // the last average, so frequent callers do not shorten the samples. As the constructor also
    // sets m_lastTick, the answer is 0 just after construction.
    if (((now - m_lastTick) & 0x7FFFFFFF) <= 200) {
        const int average = m_average;
        LeaveCriticalSection(&m_lock);
        return average;
    }
    Times times;
    if (!m_source(times))
        times = Times{};
    // The times are running totals, so the first reading has nothing to be compared with; it
    // becomes the baseline and no sample is stored.
    if (!m_baseline) {
        m_baseline = true;
        m_last = times;
        m_average = 0;
        m_lastTick = now;
        LeaveCriticalSection(&m_lock);
        return 0;
    }
    // Kernel time already contains idle time, so kernel plus user is the whole. With 800 kernel,
    // 200 user and 250 idle the sample is (1000 - 250) * 100 / 1000 = 75.
    const uint64_t total = (times.kernel - m_last.kernel) + (times.user - m_last.user);
    const uint64_t idle = times.idle - m_last.idle;
    const int sample = total == 0 || idle > total ? 0 : int((total - idle) * 100 / total);
    // A ring of five. Until it is full the sum is divided by the samples taken so far: 100 and 50
    // give 75. The sixth overwrites the first.
    m_samples[m_next] = sample;
    m_next = (m_next + 1) % 5;
    if (m_count < 5)
        ++m_count;
    int sum = 0;
    for (int i = 0; i < m_count; ++i)
        sum += m_samples[i];
    m_average = sum / m_count;
    m_last = times;
    m_lastTick = now;
    const int average = m_average;
    LeaveCriticalSection(&m_lock);
    return average;
}

ResourceMonitor* ResourceMonitor::instance()
{
    static ResourceMonitor monitor;
    return &monitor;
}

ResourceMonitor::ResourceMonitor(const Clock& clock, std::shared_ptr<CpuUsageMeter> meter, MemorySource memory)
    : m_logger(log4cpp::Category::getInstance("wq.vms.resource_monitor")),
      m_clock(clock),
      m_meter(meter ? std::move(meter) : std::make_shared<CpuUsageMeter>()),
      m_memory(memory ? std::move(memory) : MemorySource(WorkingSet))
{
}

ResourceMonitor::~ResourceMonitor()
{
    // The thread uses the members, so it has to be joined before they and the signal go.
    stopSVC();
    signalFireAlarm.clear();
}

UINT ResourceMonitor::AlarmMessage()
{
    static const UINT id = RegisterWindowMessageW(u"wm_RESOURCE_MONITOR_ALARM");
    return id;
}

void ResourceMonitor::setBoundsStore(std::shared_ptr<ResourceBoundsStore> store)
{
    m_store = std::move(store);
}

bool ResourceMonitor::init()
{
    // Without a store of its own the monitor reads the settings database (which throws
    // CallingSequenceException while the settings store is not open).
    std::shared_ptr<ResourceBoundsStore> store = m_store;
    if (!store)
        store = std::make_shared<VmsBoundsStore>(ConfigManager::instance()->getVmsConfigHandler());
    ResourceBounds bounds;
    if (store->query(bounds) < 1) {
        bounds = ResourceBounds{};
        if (store->add(bounds) < 1) {
            WQ_LOG(m_logger, 400, 0x020C00A0, "add darth sidious failed");
            return false;
        }
    }
    m_cpuUpperBound = bounds.cpu_upper_bound;
    m_cpuPeriod = bounds.cpu_last_period_upper_bound;
    m_cpuDisconnectBound = bounds.cpu_disconnect_bound;
    m_memoryUpperBound = bounds.memory_upper_bound;
    m_memoryPeriod = bounds.memory_last_period_upper_bound;
    m_memoryBurstBound = bounds.memory_burst_bound;
    return true;
}

bool ResourceMonitor::startSVC()
{
    if (!m_worker.start([this](const concurrency::StopToken& stop) { svc(stop); })) {
        WQ_LOG(m_logger, 300, 0x020C00FF, "startSVC failed");
        WQ_THROW(SystemCallException);
    }
    WQ_LOG(m_logger, 600, 0x020C00B0, "startSVC successfully");
    return true;
}

bool ResourceMonitor::stopSVC()
{
    const bool wasRunning = m_worker.running(); // false also for a thread that ended by itself
    m_worker.shutdown();
    if (!wasRunning)
        return false;
    WQ_LOG(m_logger, 600, 0x020C00B0, "stopSVC successfully");
    return true;
}

void ResourceMonitor::svc(const concurrency::StopToken& stop)
{
    // Small blocks freed in the middle of an arena stay resident until the allocator is told to
    // give their pages back: over days of tiles, dialogs and exports coming and going, that free
    // memory only grows. Once a minute they go back.
    constexpr auto kGiveBackEvery = std::chrono::seconds(60);
    auto lastGiveBack = std::chrono::steady_clock::now();
    do {
        try {
            check_cpu();
            check_memory();
            if (const auto now = std::chrono::steady_clock::now(); now - lastGiveBack >= kGiveBackEvery) {
                lastGiveBack = now;
                GiveBackFreeHeapPages();
            }
            // The heap's figures asked for from outside (a signal, which only sets the flag).
            if (TakeHeapReportRequest())
                ReportHeapFigures();
        } catch (BaseException& e) {
            e.Report(__FILE__, __LINE__, nullptr); // to standard output
            return;
        }
    } while (stop.waitFor(std::chrono::milliseconds(100)));
}

void ResourceMonitor::SetAlarmWindow(HWND wnd, unsigned int minIntervalMs)
{
    std::lock_guard<std::mutex> lock(m_alarmLock);
    m_alarmWindow = wnd;
    m_alarmIntervalMs = minIntervalMs;
    // Forgetting the last posts lets the first alarm after this call go to the new window at once.
    m_lastPosted[0].reset();
    m_lastPosted[1].reset();
}

void ResourceMonitor::fire(int kind, int percent, unsigned accumulated)
{
    // Emitted before the lock is taken: std::mutex is not recursive, so a slot that calls
    // SetAlarmWindow would otherwise deadlock. The rate limit below does not apply to the signal.
    signalFireAlarm.emit(kind, percent, int(accumulated));
    std::lock_guard<std::mutex> lock(m_alarmLock);
    if (m_alarmWindow == nullptr)
        return;
    const TimeValue now = m_clock.Now();
    std::optional<TimeValue>& last = m_lastPosted[kind];
    if (last) {
        const TimeValue gap = now - *last;
        const int64_t ms = int64_t(gap.seconds) * 1000 + gap.microseconds / 1000;
        // With an interval of 1000 a gap of 999 ms is dropped and one of 1000 ms is posted. A
        // negative gap, from a clock set back, is posted too, so alarms do not stay silent until
        // the clock catches up.
        if (ms >= 0 && ms < int64_t(m_alarmIntervalMs))
            return;
    }
    last = now;
    // The casts to uint32_t keep a sign from spreading into the other half. 98 percent and 5
    // seconds give 98 * 2^32 + 5.
    const LPARAM lParam = LPARAM((uint64_t(uint32_t(percent)) << 32) | uint32_t(accumulated));
    ::PostMessageW(m_alarmWindow, AlarmMessage(), WPARAM(kind), lParam);
}

bool ResourceMonitor::check_cpu()
{
    const int load = m_meter->GetSystemUsage();
    if (load <= int(m_cpuUpperBound)) {
        m_cpuAccumulated = 0;
        m_cpuExhausted = false;
        return true;
    }
    const TimeValue now = m_clock.Now();
    if (!m_cpuExhausted) {
        m_cpuExhausted = true;
        m_cpuStart = now;
    }
    // Whole seconds are compared and the difference must exceed the period: with 5, a start in
    // second 10 fires in second 16. Through the absolute value a clock set back by more than the
    // period also fires.
    if (std::llabs(int64_t(now.seconds) - int64_t(m_cpuStart.seconds)) <= int64_t(m_cpuPeriod))
        return true;
    m_cpuAccumulated += m_cpuPeriod;
    fire(0, load, m_cpuAccumulated);
    WQ_LOG(m_logger, 400, 0x020C00A0, "cpu is exhausted percentage [%d] for [%d] seconds, accumulated [%d]", load,
           int(m_cpuPeriod), int(m_cpuAccumulated));
    // The next check above the bound starts a new period while the total is kept, so a lasting
    // overload reports 5, 10, 15 seconds.
    m_cpuExhausted = false;
    return true;
}

bool ResourceMonitor::check_memory()
{
    uint64_t bytes = 0;
    if (!m_memory(bytes)) {
        WQ_LOG(m_logger, 300, 0x020C00FF, "Cannot get memory info of current process !!");
        return true;
    }
    const float load = float(double(bytes) / kMemoryBase * 100.0);
    if (!(load > float(m_memoryUpperBound))) {
        m_memoryExhausted = false;
        m_memoryAccumulated = 0;
        return true;
    }
    const TimeValue now = m_clock.Now();
    if (!m_memoryExhausted) {
        m_memoryExhausted = true;
        m_memoryStart = now;
    }
    // From the burst bound on, the period is not waited for. With the defaults 1.3 GiB (86.7
    // percent) has to last, while 1.4 GiB (93.3 percent) fires at the first check.
    if (std::llabs(int64_t(now.seconds) - int64_t(m_memoryStart.seconds)) <= int64_t(m_memoryPeriod) &&
        load < float(m_memoryBurstBound))
        return true;
    m_memoryAccumulated += m_memoryPeriod;
    const int percent = int(load);
    fire(1, percent, m_memoryAccumulated);
    WQ_LOG(m_logger, 400, 0x020C00A0,
           "memory is exhausted percentage [%d] for [%d] seconds, accumulated [%d] seconds", percent,
           int(m_memoryPeriod), int(m_memoryAccumulated));
    m_memoryExhausted = false;
    return true;
}

} // namespace wq
