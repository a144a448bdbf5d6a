#pragma once

// A program the kit starts: in a process group of its own (so that what it starts in turn, a
// player, goes with it), its output into a log file, ended with the object whatever happened,
// and killed by the system when the test process itself is killed (a time-out).

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace wq::e2e {

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /** Starts `args` (args[0] a path) with the environment changed by `env` (an empty value
     *  removes a variable), standard output and error appended to `log`, in `folder`. Its
     *  standard input is empty, or with `input` a stream that `writeLine` writes to. */
    bool start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const std::string& log, const std::string& folder, bool input = false);
    /** Writes the text and a line break to its standard input; false when it was started
     *  without one or has ended. */
    bool writeLine(const std::string& text);
    /** Ends its standard input (it reads the end of it). */
    void closeInput();
    pid_t pid() const { return m_pid; }
    /** Still running (reaps it when it has ended). */
    bool running();
    /** Its exit status once ended: the code, or 128 + the signal; -1 while running. */
    int status() const { return m_status; }
    /** Asks it to end (SIGTERM to the group), waits up to `seconds`, then kills the group.
     *  True when it was still running, so that it was asked. */
    bool stop(int seconds = 10);
    /** Kills the group outright and reaps it. */
    void kill();

private:

    pid_t m_pid = -1;
    int m_input = -1; //< our end of its standard input
    int m_status = -1;
};

/** Runs a program to its end within `seconds` (killed past that); its exit status, or -1. */
int RunToEnd(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             const std::string& log, const std::string& folder, int seconds);

} // namespace wq::e2e
