#pragma once

// The process-wide processor meter of the information panel: the system's busy share and this
// process's share of one processor, each averaged over the last five samples. Samples closer
// than 200 ms to the previous one answer the cached averages; the first sample only takes the
// reference figures and answers 0.
//
// Thread safety: any thread; one lock guards the previous sample, the windows and the cached
// results, and the system's figures are read outside it.

#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

class CProcessCpuMeter {
public:
    /** The figures one sample reads; times in 100-ns units. */
    struct Readings {
        uint64_t wallClock = 0;     //< time since the epoch
        uint64_t systemIdle = 0;    //< all zero when the system's times cannot be read
        uint64_t systemKernel = 0;  //< including the idle time
        uint64_t systemUser = 0;
        uint64_t processKernel = 0;
        uint64_t processUser = 0;
    };
    /** Where the meter reads its figures and the millisecond tick; tests replace them. */
    struct Sources {
        std::function<Readings()> read;
        std::function<uint32_t()> tickMs;
    };

    static constexpr uint32_t kMinimumIntervalMs = 200;
    static constexpr size_t kWindow = 5;

    /** The one meter of the process, made at its first use. */
    static CProcessCpuMeter& GetInstance();

    /** A meter on the system's own figures. */
    CProcessCpuMeter();
    explicit CProcessCpuMeter(Sources sources);
    CProcessCpuMeter(const CProcessCpuMeter&) = delete;
    CProcessCpuMeter& operator=(const CProcessCpuMeter&) = delete;

    /**
     * The averaged process percentage (of one processor: it can pass 100 on a computer with
     * several); stores the averaged system percentage and the system's kernel-plus-user time
     * (100-ns units) where the pointers are not null.
     */
    int Sample(int* systemPercent, ULONGLONG* systemBusyTime);

private:
    struct Window {
        std::array<int, kWindow> values{};
        size_t next = 0;
        /** Puts the value in place of the oldest once the window is full; the mean of those held. */
        int Add(int value, size_t held);
    };

    Sources m_sources;
    std::mutex m_lock;
    Readings m_previous; //< wallClock 0: no sample yet
    Window m_system;
    Window m_process;
    size_t m_held = 0;
    int m_systemAverage = 0;
    int m_processAverage = 0;
    uint64_t m_systemBusy = 0;
    uint32_t m_lastTick = 0;
};
