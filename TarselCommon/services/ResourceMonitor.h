#pragma once

#include "TarselCommon/TarselCommonApi.h"
#include "platform/win/WinKernel.h"
#include "platform/win/WinTypes.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/timestamp.h"

#include <sigc++/signal.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace log4cpp {
class Category;
}

namespace wq {

/** The single row of the load thresholds, in its column order, with its defaults. */
struct TARSELCOMMON_API ResourceBounds {
    unsigned viewer_speed_bound = 16;
    unsigned cpu_upper_bound = 97;
    unsigned cpu_last_period_upper_bound = 5;
    unsigned cpu_disconnect_bound = 30;
    unsigned memory_upper_bound = 85;
    unsigned memory_last_period_upper_bound = 5;
    unsigned memory_burst_bound = 90;
};

/** Where the thresholds are kept (the settings database). */
class TARSELCOMMON_API ResourceBoundsStore {
public:
    virtual ~ResourceBoundsStore() = default;
    /** 1 and the row when there is one, less than 1 otherwise. */
    virtual int query(ResourceBounds& bounds) = 0;
    /** The number of rows written. */
    virtual int add(const ResourceBounds& bounds) = 0;
};

/**
 * The system's processor load, averaged over the last five samples; a new sample is taken when
 * more than 200 ms (by the tick count) have passed since the last one. The source of the
 * processor times is replaceable for tests.
 */
class TARSELCOMMON_API CpuUsageMeter {
public:
    struct Times {
        uint64_t idle = 0, kernel = 0, user = 0; //< kernel includes idle
    };
    using TimesSource = std::function<bool(Times&)>;

    explicit CpuUsageMeter(TimesSource source = {});
    /** The average load in whole percent; 0 at the first measurement. */
    int GetSystemUsage();

private:
    CRITICAL_SECTION m_lock;
    TimesSource m_source;
    DWORD m_lastTick;
    bool m_baseline = false;
    Times m_last;
    int m_samples[5] = {};
    int m_count = 0;
    int m_next = 0;
    int m_average = 0;
};

/**
 * Watches the system's processor load and this process's working set against the thresholds
 * and raises an alarm (kind 0 processor, 1 memory; load in percent; accumulated seconds) when a
 * load stays above its bound for longer than its period, or memory jumps above its burst bound.
 * The checks run every 100 ms on a thread of their own; the clock and the meters are
 * replaceable for tests.
 *
 * The alarm signal's slots run on the monitor's thread and must not touch windows. Windows get
 * the alarm as the posted registered message "wm_RESOURCE_MONITOR_ALARM" (see SetAlarmWindow):
 * wParam the kind, lParam the percent in its high 32 bits and the seconds in its low 32 bits;
 * at most one per kind per rate-limit period.
 */
class TARSELCOMMON_API ResourceMonitor {
public:
    /** The working set of this process in bytes; false when it cannot be read. */
    using MemorySource = std::function<bool(uint64_t&)>;

    static ResourceMonitor* instance();

    explicit ResourceMonitor(const Clock& clock = SystemClock(), std::shared_ptr<CpuUsageMeter> meter = {},
                             MemorySource memory = {});
    ~ResourceMonitor();
    ResourceMonitor(const ResourceMonitor&) = delete;
    ResourceMonitor& operator=(const ResourceMonitor&) = delete;

    /** Replaces the store init reads (by default the workstation settings database). */
    void setBoundsStore(std::shared_ptr<ResourceBoundsStore> store);
    /** Loads the thresholds, writing the default row when there is none; false when that
     *  write fails. The settings store's CallingSequenceException while it is not open. */
    bool init();
    /** SystemCallException when the thread runs already or cannot start. */
    bool startSVC();
    /** True when the thread was running (it is joined). */
    bool stopSVC();

    bool isExhaustedCPU() const { return m_cpuExhausted; }
    bool isExhaustedMemory() const { return m_memoryExhausted; }
    unsigned int getCpuDisconnectBound() const { return m_cpuDisconnectBound; }
    unsigned int getMemoryBurstBound() const { return m_memoryBurstBound; }

    /** Posts each alarm to `wnd` (user-interface thread), at most one per kind per
     *  `minIntervalMs`; null stops it. */
    void SetAlarmWindow(HWND wnd, unsigned int minIntervalMs = 1000);
    static UINT AlarmMessage();

    sigc::signal<void, int, int, int> signalFireAlarm;

    /** One check each (the thread's steps; tests call them with their clock). */
    bool check_cpu();
    bool check_memory();

private:
    void svc(const concurrency::StopToken& stop);
    void fire(int kind, int percent, unsigned accumulated);

    log4cpp::Category& m_logger;
    const Clock& m_clock;
    std::shared_ptr<CpuUsageMeter> m_meter;
    MemorySource m_memory;
    std::shared_ptr<ResourceBoundsStore> m_store;

    unsigned m_cpuUpperBound = 97;
    unsigned m_cpuPeriod = 5;
    TimeValue m_cpuStart;
    unsigned m_cpuAccumulated = 0;
    std::atomic<bool> m_cpuExhausted{false};
    unsigned m_memoryUpperBound = 85;
    unsigned m_memoryPeriod = 5;
    TimeValue m_memoryStart;
    unsigned m_memoryAccumulated = 0;
    std::atomic<bool> m_memoryExhausted{false};
    unsigned m_memoryBurstBound = 90;
    unsigned m_cpuDisconnectBound = 30;

    std::mutex m_alarmLock;
    HWND m_alarmWindow = nullptr;
    unsigned m_alarmIntervalMs = 1000;
    std::optional<TimeValue> m_lastPosted[2];

    concurrency::ActiveObject m_worker{"wq-resources"}; //< runs svc
};

} // namespace wq
