/*
 * Computes memory, processor and network load as percentages. The processor and network meters
 * work on differences, so each keeps the previous reading and needs a second one before it can
 * report a load. ReadInterfaces supplies the counters that NetworkLoadMeter::Sample compares, and
 * LoadText formats the result.
 */
#include "Pelion/app/services/SystemMeters.h"

#include <net/if.h>
#include <ifaddrs.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>

namespace pelion {

int MemoryPercent(uint64_t totalBytes, uint64_t availableBytes)
{
    if (totalBytes == 0)
        return 0;
    const uint64_t used = availableBytes >= totalBytes ? 0 : totalBytes - availableBytes;
    // With 8 units in total and 6 available, 2 are used: 25 + 1 gives 26. Full memory would give
    // 101, which the clamp brings back to 100.
    const int percent = static_cast<int>(static_cast<double>(used) * 100.0 / static_cast<double>(totalBytes) + 1.0);
    return std::clamp(percent, 0, 100);
}

int CpuLoadMeter::Sample(uint64_t idle, uint64_t kernel, uint64_t user)
{
    const uint64_t total = kernel + user; // the kernel time holds the idle time
    const bool first = !m_started;
    // A counter that went back gives a difference of 0, where the unsigned subtraction would wrap
    // to a huge number.
    const uint64_t idleDelta = idle >= m_idle ? idle - m_idle : 0;
    const uint64_t totalDelta = total >= m_total ? total - m_total : 0;
    m_started = true;
    m_idle = idle;
    m_total = total;
    if (first || totalDelta == 0)
        return 0;
    // If idle grows by 60, kernel by 80 and user by 20, the total grows by 100, busy is 40 and the
    // load is 40.
    const uint64_t busy = idleDelta >= totalDelta ? 0 : totalDelta - idleDelta;
    return std::clamp(static_cast<int>(busy * 100 / totalDelta), 0, 100);
}

namespace {

// A missing, unreadable or negative number becomes 0, which for a link speed means unknown.
uint64_t ReadNumber(const std::string& path)
{
    std::ifstream in(path);
    long long value = 0;
    if (!(in >> value) || value < 0)
        return 0;
    return static_cast<uint64_t>(value);
}

} // namespace

std::vector<InterfaceSample> ReadInterfaces()
{
    std::vector<InterfaceSample> out;
    struct ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return out;
    // getifaddrs returns an entry per address, so an interface can appear several times; the set
    // keeps the first, or its bytes would be counted twice.
    std::set<std::string> seen;
    for (struct ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_name == nullptr || (entry->ifa_flags & IFF_LOOPBACK) != 0)
            continue;
        const std::string name = entry->ifa_name;
        // The name comes from the kernel; still, never let it leave the statistics folder.
        if (name.find('/') != std::string::npos || name == "." || name == ".." || !seen.insert(name).second)
            continue;
        InterfaceSample sample;
        sample.index = static_cast<int>(::if_nametoindex(name.c_str()));
        sample.name = name;
        const std::string base = "/sys/class/net/" + name;
        sample.receivedBytes = ReadNumber(base + "/statistics/rx_bytes");
        sample.sentBytes = ReadNumber(base + "/statistics/tx_bytes");
        sample.speedBitsPerSecond = ReadNumber(base + "/speed") * 1000000ull; // Mbit/s
        out.push_back(sample);
    }
    ::freeifaddrs(list);
    return out;
}

double NetworkLoadMeter::Sample(const std::vector<InterfaceSample>& interfaces, Clock::time_point now)
{
    double load = 0;
    // Built afresh at each call, so an interface that has disappeared loses its old counters.
    std::map<int, Previous> next;
    for (const InterfaceSample& sample : interfaces) {
        const uint64_t bytes = sample.receivedBytes + sample.sentBytes;
        // Stored before the checks below, so interfaces not being shown also have a starting
        // point, and a counter that went back is measured from its new value next time.
        next[sample.index] = Previous{bytes, now};
        if (sample.name != m_name || sample.speedBitsPerSecond == 0)
            continue;
        const auto previous = m_previous.find(sample.index);
        if (previous == m_previous.end() || bytes < previous->second.bytes)
            continue;
        const double seconds = std::chrono::duration<double>(now - previous->second.at).count();
        if (seconds <= 0)
            continue;
        const double bits = static_cast<double>(bytes - previous->second.bytes) * 8.0;
        // 1250000 bytes in one second are 10000000 bits; on a link of 100000000 bits per second
        // that is 10 percent.
        load += bits / seconds / static_cast<double>(sample.speedBitsPerSecond) * 100.0;
    }
    m_previous = std::move(next);
    return load;
}

std::string NetworkLoadMeter::LoadText(double load)
{
    // Exactly 100 is not caught here and prints as "100.0%".
    if (load > 100)
        return "100%";
    char text[32];
    std::snprintf(text, sizeof(text), "%.01f%%", load < 0 ? 0.0 : load);
    return text;
}

} // namespace pelion
