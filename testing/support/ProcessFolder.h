#pragma once

// A folder of the running test program's own, in the build tree beside the program:
// <program folder>/test-data/<prefix>-<pid>. A program that is killed cannot remove its folder,
// so making one first removes the folders with the same prefix whose processes have ended: what
// a killed run left goes at the next run, and `make clean` takes the rest.

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace wq::testing {

/** Creates and returns <parent>/<prefix>-<pid>, after removing the folders <prefix>-<pid> there
 *  of processes that no longer run. The caller removes its folder when it is done. */
inline std::filesystem::path MakeProcessFolder(const std::string& prefix, const std::filesystem::path& parent)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_directories(parent);

    std::vector<fs::path> ended;
    for (fs::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() + 1 || name.compare(0, prefix.size() + 1, prefix + "-") != 0)
            continue;
        const std::string digits = name.substr(prefix.size() + 1);
        if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(digits));
        // A process that runs (or that we may not signal) keeps its folder.
        if (pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH)
            ended.push_back(it->path());
    }
    for (const fs::path& folder : ended)
        fs::remove_all(folder, error); // another program may be removing it too

    const fs::path own = parent / (prefix + "-" + std::to_string(::getpid()));
    fs::remove_all(own, error); // left by an earlier process with this id
    fs::create_directories(own);
    return own;
}

/** The test-data folder beside the running program (under the system's temporary folder when
 *  the program's own path cannot be read). */
inline std::filesystem::path TestDataFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (error ? std::filesystem::temp_directory_path() : program.parent_path()) / "test-data";
}

/** Creates and returns <program folder>/test-data/<prefix>-<pid> as above. */
inline std::filesystem::path MakeProcessFolder(const std::string& prefix)
{
    return MakeProcessFolder(prefix, TestDataFolder());
}

} // namespace wq::testing
