/*
 * Starts programs with fork and execve and follows the child through a pidfd, which keeps naming
 * that one process even when its id is reused. Start puts the pid, the pidfd and the exit code in
 * a State shared by the Process object, the handles opened on it, the job and the reaper thread,
 * so the record outlives whichever of them goes first. Whoever notices the end first reaps the
 * child in State::Poll; the mutex and the ended flag let this happen once, and later callers read
 * the stored code. A JobObject keeps the states and process group ids of its members, so that
 * Close can kill and await them together.
 */
#include "platform/ipc/Process.h"

#include "platform/ipc/UnixSocket.h"
#include "platform/win/WinError.h"
#include "platform/win/WinKernel.h"
#include "xutil/concurrency/ActiveObject.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. Start hands it to execve, which gives the child
// the caller's environment.
extern char** environ;

namespace wq::ipc {

/** Shared by the Process object and the handles opened on it. */
struct Process::State {
    std::mutex mutex;
    // Set once in Start before the state is shared and not changed afterwards, which is why Id
    // reads it without the mutex.
    pid_t pid = 0;
    FileDescriptor pidfd; //< readable once the process has ended
    bool ended = false;
    DWORD exitCode = STILL_ACTIVE;
    bool terminated = false;
    DWORD terminateCode = 0;

    /** Reaps the process if it has ended; call with the mutex held. */
    void Poll()
    {
        // A reaped child cannot be waited for again: waitid would fail, so the stored result has
        // to answer from here on.
        if (ended || pid <= 0)
            return;
        // With WNOHANG, waitid also returns 0 when the child is still running. Only si_pid tells
        // the cases apart, so info must start zeroed.
        siginfo_t info{};
        if (::waitid(P_PIDFD, static_cast<id_t>(pidfd.Get()), &info, WEXITED | WNOHANG) != 0 ||
            info.si_pid == 0)
            return;
        // A code given to Terminate wins over the signal that carried it out. Otherwise exit
        // status 3 gives 3, and death by SIGSEGV (11) gives 128 + 11 = 139.
        ended = true;
        if (terminated)
            exitCode = terminateCode;
        else if (info.si_code == CLD_EXITED)
            exitCode = static_cast<DWORD>(info.si_status);
        else
            exitCode = 128u + static_cast<DWORD>(info.si_status);
    }

    // Looks once under the mutex, then sleeps without it, so that another thread can still ask for
    // the exit code or terminate the process during a long wait.
    DWORD Wait(DWORD milliseconds)
    {
        {
            std::lock_guard lock(mutex);
            if (pid <= 0)
                return WAIT_FAILED;
            Poll();
            if (ended)
                return WAIT_OBJECT_0;
        }
        // INFINITE becomes -1, poll's "no limit". Other values are capped at INT_MAX, since a
        // DWORD such as 3000000000 would turn negative as an int.
        int timeout = milliseconds == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(milliseconds, INT_MAX));
        if (WaitReady(pidfd.Get(), false, timeout) <= 0)
            return WAIT_TIMEOUT;
        std::lock_guard lock(mutex);
        // Another thread may have reaped the child between the wake-up and this lock. Poll then
        // returns at once and ended is already true.
        Poll();
        return ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    }
};

namespace {

// Lets the generic handle functions wait on a child. It owns a share of the state, so a handle
// stays usable after its Process object is gone.
class ProcessObject final : public wq::win::KernelObject {
public:
    explicit ProcessObject(std::shared_ptr<Process::State> state) : m_state(std::move(state)) {}
    DWORD Wait(DWORD milliseconds) override { return m_state->Wait(milliseconds); }

private:
    std::shared_ptr<Process::State> m_state;
};

int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

/**
 * Reaps every started child as soon as it ends, whether its owner still holds it or not: a
 * player closed from its own window, or a process whose object went while it ran, would
 * otherwise stay a zombie of this program until somebody asked for its exit code. The exit code
 * is kept in the process's state, so that later questions still get it.
 * One thread ("wq-reaper"), started with the first child, waiting on the children's pidfds.
 */
class Reaper {
public:
    static Reaper& Instance()
    {
        static Reaper reaper;
        return reaper;
    }

    void Watch(std::shared_ptr<Process::State> state)
    {
        {
            // The lock also covers the running check and the start, so two first children started
            // at once cannot start two threads.
            std::lock_guard lock(m_mutex);
            m_watched.push_back(std::move(state));
            if (!m_thread.running() && m_wake.Valid())
                m_thread.start([this](const concurrency::StopToken& stop) { Run(stop); }, [this] { Wake(); });
        }
        // The thread may be asleep in poll with the old list; the wake makes it take a new
        // snapshot that includes this child.
        Wake();
    }

private:
    Reaper() : m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Reaper() { m_thread.stop(); }

    void Wake()
    {
        // Writes add to the eventfd's counter, so several wakes before the thread looks merge into
        // one.
        const uint64_t one = 1;
        (void)!::write(m_wake.Get(), &one, sizeof one);
    }

    void Run(const concurrency::StopToken& stop)
    {
        std::vector<std::shared_ptr<Process::State>> watched;
        std::vector<pollfd> fds;
        while (!stop.stopRequested()) {
            {
                // Works on a copy, because holding m_mutex through poll would block Watch, and
                // with it Start, for up to a second.
                std::lock_guard lock(m_mutex);
                watched = m_watched;
            }
            // Slot 0 is the wake descriptor, so watched[i] belongs to fds[i + 1]. The loop below
            // relies on this shift.
            fds.assign(1, pollfd{m_wake.Get(), POLLIN, 0});
            for (const auto& state : watched)
                fds.push_back(pollfd{state->pidfd.Get(), POLLIN, 0});
            // Bounded, so that a lost wake costs a second at most.
            if (::poll(fds.data(), fds.size(), 1000) < 0 && errno != EINTR)
                stop.waitFor(std::chrono::milliseconds(100));
            if (fds[0].revents & POLLIN) {
                // Reading resets the counter to 0; left unread, it would make every following poll
                // return at once.
                uint64_t count = 0;
                (void)!::read(m_wake.Get(), &count, sizeof count);
            }
            std::vector<const Process::State*> ended;
            for (size_t i = 0; i < watched.size(); ++i) {
                Process::State& state = *watched[i];
                std::lock_guard lock(state.mutex);
                if (fds[i + 1].revents != 0)
                    state.Poll();
                // Asked even without an event of its own: a caller of Wait or GetExitCode may have
                // reaped the child already, and it must leave the list too.
                if (state.ended)
                    ended.push_back(&state);
            }
            // The addresses in ended stay valid after this, as m_watched still owns those states.
            // The state's mutex was released in the loop, so it is never held together with
            // m_mutex.
            watched.clear();
            std::lock_guard lock(m_mutex);
            std::erase_if(m_watched, [&](const std::shared_ptr<Process::State>& s) {
                return std::find(ended.begin(), ended.end(), s.get()) != ended.end();
            });
        }
    }

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Process::State>> m_watched; //< children not reaped yet
    FileDescriptor m_wake;
    concurrency::ActiveObject m_thread{"wq-reaper"};
};

} // namespace

struct JobObject::Impl {
    // Usually one id. Another is added when a member could not join the first group and became the
    // leader of its own.
    std::set<pid_t> groups;
    std::vector<std::shared_ptr<Process::State>> members;
};

std::string GetProgramFolder()
{
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "./";
    // readlink writes no terminating null, so the length has to come from its result.
    // "/opt/suite/bin/app" then gives "/opt/suite/bin/".
    std::string full(path, static_cast<size_t>(n));
    return full.substr(0, full.rfind('/') + 1);
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    // Tells an empty argument from no argument: a pair of quotes with nothing between them sets it
    // and yields an empty string, while a run of blanks yields nothing.
    bool inArgument = false;
    bool quoted = false;
    for (size_t i = 0; i < commandLine.size(); ++i) {
        char c = commandLine[i];
        // Must come before the plain quote case, or the escaped quote would toggle grouping. A
        // backslash before another character is kept as it stands.
        if (c == '\\' && i + 1 < commandLine.size() && commandLine[i + 1] == '"') {
            current += '"';
            inArgument = true;
            ++i;
        } else if (c == '"') {
            // Quotes may open in mid-argument: x"y z"w becomes the single argument xy zw. Without
            // a closing quote the rest of the line, blanks included, joins the last argument.
            quoted = !quoted;
            inArgument = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

Process::Process() = default;
Process::~Process() = default;
Process::Process(Process&&) noexcept = default;
Process& Process::operator=(Process&&) noexcept = default;

// Forks, lets the child report a failed execve through a pipe, and only then records the process.
// On an error m_state keeps its former value; on success it is replaced, and a process started
// earlier through this object runs on.
DWORD Process::Start(const std::string& program, const std::vector<std::string>& arguments,
                     JobObject* job)
{
    if (program.empty())
        return ERROR_FILE_NOT_FOUND;
    const std::string path = program.front() == '/' ? program : GetProgramFolder() + program;
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<std::string> argvStrings{path};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into argvStrings, so that vector must not change from here until execve.
    for (auto& argument : argvStrings)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    // Group 0 makes the child leader of a new group; later members join the lowest group id
    // recorded so far.
    const pid_t group = job && !job->m_impl->groups.empty() ? *job->m_impl->groups.begin() : 0;

    int errorPipe[2];
    // Close-on-exec makes the pipe report success: a working execve closes the child's write end,
    // and the parent reads end of file.
    if (::pipe2(errorPipe, O_CLOEXEC) != 0)
        return ErrorFromErrno(errno);
    FileDescriptor errorRead(errorPipe[0]);
    FileDescriptor errorWrite(errorPipe[1]);

    pid_t pid = ::fork();
    if (pid < 0)
        return ErrorFromErrno(errno);
    if (pid == 0) {
        if (job) {
            // Done in the child before execve, so the program and its own children begin life
            // inside the group.
            if (::setpgid(0, group) != 0)
                ::setpgid(0, 0); // the group ended meanwhile: start a new one
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // A parent that died before prctl took effect sends no death signal; the changed
            // parent id reveals that case.
            if (::getppid() != parent)
                ::_exit(127);
        }
        ::syscall(SYS_close_range, 3u, ~0u, CLOSE_RANGE_CLOEXEC); // inherit nothing but 0-2
        ::execve(path.c_str(), argv.data(), environ);
        int error = errno;
        (void)!::write(errorWrite.Get(), &error, sizeof error);
        ::_exit(127);
    }
    // While the parent held its own write end, the read below would never see end of file.
    errorWrite.Reset();
    int childError = 0;
    ssize_t got;
    do {
        got = ::read(errorRead.Get(), &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    if (got == sizeof childError) {
        ::waitpid(pid, nullptr, 0);
        return childError == EACCES ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
    }
    auto state = std::make_shared<State>();
    state->pid = pid;
    state->pidfd.Reset(PidfdOpen(pid));
    if (!state->pidfd.Valid()) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return ErrorFromErrno(errno);
    }
    if (job) {
        pid_t actual = ::getpgid(pid);
        // The pipe read returned after the child's setpgid calls, so this is the group it really
        // got, including after the fallback.
        if (actual > 0)
            job->m_impl->groups.insert(actual);
        job->m_impl->members.push_back(state);
    }
    Reaper::Instance().Watch(state);
    m_state = std::move(state);
    return ERROR_SUCCESS;
}

DWORD Process::Id() const { return m_state ? static_cast<DWORD>(m_state->pid) : 0; }

DWORD Process::GetExitCode(DWORD& exitCode)
{
    if (!m_state)
        return ERROR_INVALID_HANDLE;
    std::lock_guard lock(m_state->mutex);
    m_state->Poll();
    exitCode = m_state->exitCode;
    return ERROR_SUCCESS;
}

bool Process::IsRunning()
{
    DWORD code = 0;
    // Exit statuses (0 to 255) and 128 + signal number stay below STILL_ACTIVE, which is 259, so a
    // normal end is not mistaken for running.
    return GetExitCode(code) == ERROR_SUCCESS && code == STILL_ACTIVE;
}

DWORD Process::Wait(DWORD milliseconds) { return m_state ? m_state->Wait(milliseconds) : WAIT_FAILED; }

DWORD Process::Terminate(DWORD exitCode)
{
    if (!m_state)
        return ERROR_INVALID_HANDLE;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->Poll();
        if (m_state->ended)
            return ERROR_SUCCESS;
        // Signalled through the pidfd: never another process that took the id.
        if (::syscall(SYS_pidfd_send_signal, m_state->pidfd.Get(), SIGKILL, nullptr, 0) != 0)
            return ErrorFromErrno(errno);
        m_state->terminated = true;
        m_state->terminateCode = exitCode;
    }
    // Outside the block above because Wait locks the same mutex, which is not recursive.
    m_state->Wait(INFINITE);
    return ERROR_SUCCESS;
}

HANDLE Process::OpenHandle() const
{
    return m_state ? wq::win::RegisterKernelObject(std::make_shared<ProcessObject>(m_state)) : nullptr;
}

JobObject::JobObject() : m_impl(std::make_unique<Impl>()) {}

JobObject::~JobObject() { Close(); }

// Signals all members before waiting for one, so that they end side by side. Both lists are empty
// afterwards: a second call, such as the destructor's, does nothing, and the job can take new
// members.
void JobObject::Close()
{
    for (auto& member : m_impl->members) {
        std::lock_guard lock(member->mutex);
        member->Poll();
        if (!member->ended)
            ::syscall(SYS_pidfd_send_signal, member->pidfd.Get(), SIGKILL, nullptr, 0);
    }
    // Children of the members stay in the groups after their parents are gone.
    for (pid_t group : m_impl->groups)
        ::kill(-group, SIGKILL);
    for (auto& member : m_impl->members)
        member->Wait(INFINITE);
    m_impl->members.clear();
    m_impl->groups.clear();
}

} // namespace wq::ipc
