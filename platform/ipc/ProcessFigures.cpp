/*
 * Reads processor times and memory figures from text files under /proc and converts them to 100-ns
 * units and bytes. Each call opens its files afresh and keeps no earlier sample, so a load
 * percentage needs two calls and the difference between them. Results reach the caller's structure
 * only once the required fields have been read, so a failed call leaves it unchanged.
 */
#include "platform/ipc/ProcessFigures.h"

#include "platform/win/WinError.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace wq::ipc {
namespace {

// The tick rate is asked for once and kept. At 100 ticks per second, 250 ticks give 250 * 10000000
// / 100 = 25000000, which is 2.5 seconds.
uint64_t TicksTo100ns(uint64_t ticks)
{
    static const uint64_t perSecond = static_cast<uint64_t>(::sysconf(_SC_CLK_TCK));
    return perSecond ? ticks * 10000000ULL / perSecond : 0;
}

/** A "Name:   value kB" line of /proc/self/status or /proc/meminfo, in bytes. */
bool ReadKbField(const char* file, const char* name, uint64_t& bytes)
{
    std::ifstream in(file);
    std::string line;
    const size_t nameLength = std::strlen(name);
    while (std::getline(in, line)) {
        // The colon check stops a name from matching a longer one that begins with it. "MemTotal:
        // 2048 kB" gives 2048 * 1024 = 2097152.
        if (line.compare(0, nameLength, name) == 0 && line.size() > nameLength &&
            line[nameLength] == ':') {
            unsigned long long kb = 0;
            if (std::sscanf(line.c_str() + nameLength + 1, "%llu", &kb) != 1)
                return false;
            bytes = kb * 1024ULL;
            return true;
        }
    }
    return false;
}

} // namespace

DWORD GetSystemTimes(SystemTimes& times)
{
    std::ifstream in("/proc/stat");
    std::string label;
    uint64_t user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0, steal = 0;
    // The first line, labelled just "cpu", sums all processors; the lines for single ones ("cpu0"
    // and so on) come after it.
    if (!(in >> label >> user >> nice >> system >> idle >> iowait >> irq >> softirq) || label != "cpu")
        return ERROR_GEN_FAILURE;
    in >> steal; // absent on old kernels
    // Waiting for a disk counts as idle. With user 100, system 50, idle 800 and iowait 50, idle is
    // 850 and kernel 900; busy time is kernel + user - idle = 150 of 1000 ticks.
    const uint64_t idleTicks = idle + iowait;
    times.idle = TicksTo100ns(idleTicks);
    times.kernel = TicksTo100ns(system + irq + softirq + steal + idleTicks);
    times.user = TicksTo100ns(user + nice);
    return ERROR_SUCCESS;
}

DWORD GetCurrentProcessTimes(ProcessTimes& times)
{
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold blanks and parentheses: fields follow the last ')'.
    size_t close = text.rfind(')');
    if (close == std::string::npos)
        return ERROR_GEN_FAILURE;
    // The first field after the name is the state, number 3 in the file, so the loop below drops
    // eleven fields to reach utime.
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    uint64_t utime = 0, stime = 0;
    // Fields 3..13 come before utime (14) and stime (15).
    for (int i = 3; i <= 13; ++i)
        fields >> field;
    if (!(fields >> utime >> stime))
        return ERROR_GEN_FAILURE;
    times.user = TicksTo100ns(utime);
    times.kernel = TicksTo100ns(stime);
    return ERROR_SUCCESS;
}

DWORD GetCurrentProcessMemory(ProcessMemoryCounters& counters)
{
    // Filled field by field and copied at the end. Each value comes from its own reading of the
    // file, so they may be moments apart.
    ProcessMemoryCounters result;
    if (!ReadKbField("/proc/self/status", "VmRSS", result.workingSetSize) ||
        !ReadKbField("/proc/self/status", "VmHWM", result.peakWorkingSetSize) ||
        !ReadKbField("/proc/self/status", "VmData", result.pagefileUsage) ||
        !ReadKbField("/proc/self/status", "VmPeak", result.peakPagefileUsage))
        return ERROR_GEN_FAILURE;
    std::ifstream in("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');
    if (close != std::string::npos) {
        std::istringstream fields(text.substr(close + 1));
        std::string field;
        uint64_t minor = 0, major = 0, ignored = 0;
        // state(3) ppid pgrp session tty tpgid flags(9) minflt(10) cminflt majflt(12)
        for (int i = 3; i <= 9; ++i)
            fields >> field;
        // The faults of waited-for children (cminflt) are read only to step over them. If this
        // part fails, the count stays 0 and the call still succeeds.
        if (fields >> minor >> ignored >> major)
            result.pageFaultCount = minor + major;
    }
    counters = result;
    return ERROR_SUCCESS;
}

DWORD GetPhysicalMemory(PhysicalMemory& memory)
{
    PhysicalMemory result;
    if (!ReadKbField("/proc/meminfo", "MemTotal", result.total))
        return ERROR_GEN_FAILURE;
    // MemFree stands in where the kernel gives no MemAvailable. It leaves out cache that could be
    // reclaimed, so it usually reads lower.
    if (!ReadKbField("/proc/meminfo", "MemAvailable", result.available))
        ReadKbField("/proc/meminfo", "MemFree", result.available);
    memory = result;
    return ERROR_SUCCESS;
}

} // namespace wq::ipc
