#pragma once

// The load figures of the information panel: memory, processor and network, as percentages.
// Rates are taken over the time that really passed between two readings (a monotonic clock),
// not over the one second the panel's timer means to wait.

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pelion {

/** The share of physical memory in use, plus one as the panel always showed it, within 0..100
 *  (0 for an unknown total). */
int MemoryPercent(uint64_t totalBytes, uint64_t availableBytes);

/** Processor load from the system's idle, kernel (with idle) and user times. */
class CpuLoadMeter {
public:
    /** 0 at the first sample and when no time passed; else the busy share since the previous
     *  sample, within 0..100. */
    int Sample(uint64_t idle, uint64_t kernel, uint64_t user);

private:
    bool m_started = false;
    uint64_t m_idle = 0;
    uint64_t m_total = 0;
};

/** One network interface as the system counts it. */
struct InterfaceSample {
    int index = 0;              //< the system's interface index: the key of the counters
    std::string name;
    uint64_t receivedBytes = 0;
    uint64_t sentBytes = 0;
    uint64_t speedBitsPerSecond = 0; //< 0: unknown
};

/** The interfaces of this computer (loopback left out), read from the system. */
std::vector<InterfaceSample> ReadInterfaces();

/**
 * Network load of the interface the panel shows (the first adapter's, by name): bits moved since
 * the previous reading over the link speed and the time passed, in percent. Counters are kept per
 * interface index, so interfaces that come, go or change places in the list never mix.
 */
class NetworkLoadMeter {
public:
    using Clock = std::chrono::steady_clock;

    void SetInterfaceName(std::string name) { m_name = std::move(name); }
    /** 0 at the first reading of an interface, for a link of unknown speed and when no time
     *  passed; a counter that went back (a reset interface) counts from its new value. */
    double Sample(const std::vector<InterfaceSample>& interfaces, Clock::time_point now);

    /** The panel's text: "100%" above 100, else one decimal ("12.5%"). */
    static std::string LoadText(double load);

private:
    struct Previous {
        uint64_t bytes = 0;
        Clock::time_point at;
    };
    std::string m_name;
    std::map<int, Previous> m_previous;
};

} // namespace pelion
