#pragma once

// A child process that a benchmark talks to through two pipes: it runs `body` with the read end
// of the commands and the write end of its reports, and never returns into the parent's code
// (body ends the child). The parent keeps the other two ends. For work whose CPU must not count
// as the measured side's (simulated recorders).

#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace wq::test {

struct PipedChild {
    pid_t pid = -1;
    int commands = -1; //< written by the parent
    int reports = -1;  //< read by the parent
};

/** Forks the child; nothing when a pipe or the fork failed. */
inline std::optional<PipedChild> ForkPiped(const std::function<void(int commands, int reports)>& body)
{
    int commandPipe[2];
    int reportPipe[2];
    if (::pipe(commandPipe) != 0 || ::pipe(reportPipe) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(commandPipe[1]);
        ::close(reportPipe[0]);
        body(commandPipe[0], reportPipe[1]);
        ::_exit(0);
    }
    ::close(commandPipe[0]);
    ::close(reportPipe[1]);
    return PipedChild{child, commandPipe[1], reportPipe[0]};
}

} // namespace wq::test
