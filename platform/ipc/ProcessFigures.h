#pragma once

// The figures the resource monitor and the CPU meter read: processor times of the system and of
// this process, this process's memory counters and the physical memory, from /proc.

#include "platform/ipc/IpcApi.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

namespace wq::ipc {

/** Processor times in 100-ns units, counted as the original platform counts them: the kernel
 *  time of the system includes its idle time. */
struct SystemTimes {
    uint64_t idle = 0;
    uint64_t kernel = 0;
    uint64_t user = 0;
};

struct ProcessTimes {
    uint64_t kernel = 0; //< 100-ns units
    uint64_t user = 0;   //< 100-ns units
};

/** Memory of this process in bytes. */
struct ProcessMemoryCounters {
    uint64_t pageFaultCount = 0;     //< major and minor faults
    uint64_t workingSetSize = 0;     //< resident set
    uint64_t peakWorkingSetSize = 0; //< highest resident set
    uint64_t pagefileUsage = 0;      //< private memory committed (data and stack)
    uint64_t peakPagefileUsage = 0;  //< highest virtual size
};

struct PhysicalMemory {
    uint64_t total = 0;     //< bytes
    uint64_t available = 0; //< bytes the system could give without swapping
};

/** Each call returns ERROR_SUCCESS, or ERROR_GEN_FAILURE when /proc cannot be read. Any thread. */
WQ_IPC_API DWORD GetSystemTimes(SystemTimes& times);
WQ_IPC_API DWORD GetCurrentProcessTimes(ProcessTimes& times);
WQ_IPC_API DWORD GetCurrentProcessMemory(ProcessMemoryCounters& counters);
WQ_IPC_API DWORD GetPhysicalMemory(PhysicalMemory& memory);

} // namespace wq::ipc
