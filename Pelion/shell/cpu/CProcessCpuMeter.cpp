#include "Pelion/shell/cpu/CProcessCpuMeter.h"

#include "platform/ipc/ProcessFigures.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"

#include <numeric>

namespace {

CProcessCpuMeter::Readings ReadSystem()
{
    CProcessCpuMeter::Readings readings;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    readings.wallClock = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    wq::ipc::SystemTimes system;
    if (wq::ipc::GetSystemTimes(system) == ERROR_SUCCESS) {
        readings.systemIdle = system.idle;
        readings.systemKernel = system.kernel;
        readings.systemUser = system.user;
    }
    wq::ipc::ProcessTimes process;
    if (wq::ipc::GetCurrentProcessTimes(process) == ERROR_SUCCESS) {
        readings.processKernel = process.kernel;
        readings.processUser = process.user;
    }
    return readings;
}

/** The later minus the earlier reading; 0 when a counter went back. */
uint64_t Since(uint64_t later, uint64_t earlier) { return later >= earlier ? later - earlier : 0; }

} // namespace

int CProcessCpuMeter::Window::Add(int value, size_t held)
{
    values[next] = value;
    next = (next + 1) % kWindow;
    return static_cast<int>(std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(held), 0LL) /
                            static_cast<long long>(held));
}

CProcessCpuMeter& CProcessCpuMeter::GetInstance()
{
    static CProcessCpuMeter meter;
    return meter;
}

CProcessCpuMeter::CProcessCpuMeter() : CProcessCpuMeter(Sources{&ReadSystem, [] { return GetTickCount(); }}) {}

CProcessCpuMeter::CProcessCpuMeter(Sources sources) : m_sources(std::move(sources)), m_lastTick(m_sources.tickMs()) {}

int CProcessCpuMeter::Sample(int* systemPercent, ULONGLONG* systemBusyTime)
{
    const auto answer = [&](int system, uint64_t busy, int process) {
        if (systemPercent != nullptr)
            *systemPercent = system;
        if (systemBusyTime != nullptr)
            *systemBusyTime = busy;
        return process;
    };
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The tick wraps: the difference is taken within 31 bits.
        if (((m_sources.tickMs() - m_lastTick) & 0x7FFFFFFFu) <= kMinimumIntervalMs)
            return answer(m_systemAverage, m_systemBusy, m_processAverage);
    }
    const Readings now = m_sources.read();
    const uint64_t busyTotal = now.systemKernel + now.systemUser;

    std::lock_guard<std::mutex> lock(m_lock);
    m_lastTick = m_sources.tickMs();
    if (m_previous.wallClock == 0) {
        m_previous = now;
        m_systemAverage = 0;
        m_processAverage = 0;
        m_systemBusy = busyTotal;
        return answer(0, busyTotal, 0);
    }
    // The kernel time holds the idle time: busy is kernel plus user less idle.
    const uint64_t systemTime = Since(now.systemKernel, m_previous.systemKernel) + Since(now.systemUser, m_previous.systemUser);
    const uint64_t idle = Since(now.systemIdle, m_previous.systemIdle);
    const int system = systemTime == 0 ? 0 : static_cast<int>((systemTime - std::min(idle, systemTime)) * 100 / systemTime);
    const uint64_t processTime =
        Since(now.processKernel, m_previous.processKernel) + Since(now.processUser, m_previous.processUser);
    // A clock set back leaves no interval to divide by: the process reads 0 then.
    const uint64_t wall = Since(now.wallClock, m_previous.wallClock);
    const int process = wall == 0 ? 0 : static_cast<int>(processTime * 100 / wall);
    m_previous = now;
    m_held = std::min(m_held + 1, kWindow);
    m_systemAverage = m_system.Add(system, m_held);
    m_processAverage = m_process.Add(process, m_held);
    m_systemBusy = busyTotal;
    return answer(m_systemAverage, m_systemBusy, m_processAverage);
}
