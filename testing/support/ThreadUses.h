#pragma once

// For benchmarks and tests: the threads of this process and what each has used so far, as the
// kernel counts it (/proc/self/task; its tick accounting is about 10 ms a thread).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstddef>
#include <map>
#include <sstream>
#include <string>

namespace wq::test {

/** CPU seconds, voluntary sleeps and minor page faults of one thread, with its name. */
struct ThreadUse {
    std::string name;
    double cpu = 0;
    long wakeups = 0;
    long faults = 0; //< memory the kernel had to hand out (and clear) anew
};

/** Every thread of the process by its id (threads that end and start anew are told apart). */
inline std::map<std::string, ThreadUse> ThreadUses()
{
    std::map<std::string, ThreadUse> uses;
    const double tick = double(::sysconf(_SC_CLK_TCK));
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream statFile(task.path() / "stat");
        const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size())
            continue; // the thread ended while being read
        ThreadUse& use = uses[task.path().filename().string()];
        use.name = stat.substr(open + 1, close - open - 1);
        std::istringstream fields(stat.substr(close + 2));
        std::string field;
        unsigned long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) // field 10: minor faults; 14 and 15: user and system ticks
            if (i == 10)
                use.faults = std::stol(field);
            else if (i == 14)
                utime = std::stoul(field);
            else if (i == 15)
                stime = std::stoul(field);
        use.cpu = double(utime + stime) / tick;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                use.wakeups = std::stol(line.substr(24));
    }
    return uses;
}

/** How many threads the process has. */
inline std::size_t ThreadCount()
{
    return ThreadUses().size();
}

/** How many threads of the process have the name `name`. */
inline std::size_t ThreadsNamed(const std::string& name)
{
    std::size_t count = 0;
    for (const auto& [id, use] : ThreadUses())
        count += use.name == name ? 1 : 0;
    return count;
}

/** CPU seconds of this process's threads, summed by thread name. */
inline std::map<std::string, double> CpuByThreadName()
{
    std::map<std::string, double> out;
    for (const auto& [id, use] : ThreadUses())
        out[use.name] += use.cpu;
    return out;
}

} // namespace wq::test
