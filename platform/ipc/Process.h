#pragma once

// Starting programs of the suite, waiting for them and ending them; job objects as process
// groups that end with their owner.

#include "platform/ipc/IpcApi.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wq::ipc {

class JobObject;

/** The folder of the running program, with a trailing '/'. */
WQ_IPC_API std::string GetProgramFolder();

/** Splits a command line into arguments at blanks and tabs. Double quotes group (and are
 *  dropped); a backslash before a double quote makes it literal. No other character is special:
 *  nothing is expanded and no shell runs. */
WQ_IPC_API std::vector<std::string> SplitCommandLine(std::string_view commandLine);

/**
 * One started child process. The program is run directly (no shell, no search of PATH) with the
 * caller's environment and current folder; only standard input, output and error are inherited.
 * The layer reaps it as soon as it ends (it never stays a zombie, whether this object still
 * exists or not) and keeps its exit code for the questions below.
 * Thread: any, one call at a time per object.
 */
class WQ_IPC_API Process {
public:
    Process();
    ~Process(); //< does not end the process
    Process(Process&&) noexcept;
    Process& operator=(Process&&) noexcept;

    /** Starts `program` (absolute, or relative to the program folder) with the arguments (not
     *  counting the program itself); in `job` when given. ERROR_FILE_NOT_FOUND when it cannot be
     *  run, ERROR_ACCESS_DENIED when it is not executable. */
    DWORD Start(const std::string& program, const std::vector<std::string>& arguments,
                JobObject* job = nullptr);

    /** The process id; 0 before a successful Start. */
    DWORD Id() const;
    /** STILL_ACTIVE while it runs; its exit status; 128 + signal number when a signal ended it,
     *  or the code given to Terminate. ERROR_INVALID_HANDLE before Start. */
    DWORD GetExitCode(DWORD& exitCode);
    bool IsRunning();
    /** WAIT_OBJECT_0 once it has ended, WAIT_TIMEOUT, or WAIT_FAILED before Start. */
    DWORD Wait(DWORD milliseconds);
    /** Ends it at once (SIGKILL) and waits for it; exitCode becomes its exit code. Nothing
     *  happens to a process that has ended already. */
    DWORD Terminate(DWORD exitCode);

    /** A handle for WaitForSingleObject; close it with CloseHandle. Null before Start. */
    HANDLE OpenHandle() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

/**
 * A group of started processes that ends as a whole: Close (and the destructor) kill every
 * process of the group, children of children included. When the owning process dies, the
 * members are killed by the system too (parent-death signal) — that signal follows the thread
 * that started them, so start members from a thread that lives as long as the job (the
 * user-interface thread). Thread: one at a time.
 */
class WQ_IPC_API JobObject {
public:
    JobObject();
    ~JobObject();
    JobObject(const JobObject&) = delete;
    JobObject& operator=(const JobObject&) = delete;

    void Close();

private:
    friend class Process;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace wq::ipc
