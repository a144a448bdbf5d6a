#include "testing/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

extern char** environ;

namespace wq::e2e {

bool ChildProcess::start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                         const std::string& log, const std::string& folder, bool input)
{
    if (m_pid > 0 || args.empty())
        return false;
    closeInput();
    // A socket rather than a pipe: a write to a program that has ended fails (MSG_NOSIGNAL)
    // instead of raising SIGPIPE in the test.
    int ends[2] = {-1, -1};
    if (input && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return false;
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* equals = std::strchr(*e, '=');
        if (!equals || env.count(std::string(*e, static_cast<size_t>(equals - *e))) == 0)
            environment.emplace_back(*e);
    }
    for (const auto& [name, value] : env)
        if (!value.empty())
            environment.push_back(name + "=" + value);
    // A bare program name (a launcher such as a profiler) is looked up on PATH here: after the
    // fork only the exec itself runs.
    std::string program = args.front();
    if (program.find('/') == std::string::npos)
        if (const char* path = std::getenv("PATH")) {
            std::istringstream folders(path);
            for (std::string folder; std::getline(folders, folder, ':');)
                if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) {
                    program = folder + "/" + program;
                    break;
                }
        }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (size_t i = 1; i < args.size(); ++i)
        argv.push_back(const_cast<char*>(args[i].c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    // fork and exec rather than posix_spawn: the child asks to be killed with this process, so
    // that a test killed from outside (a time-out) leaves no program running. Between fork and
    // exec only calls that are safe there.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        if (input) {
            ::close(ends[0]);
            ::close(ends[1]);
        }
        return false;
    }
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        const int in = input ? ends[1] : ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
            ::dup2(out, STDERR_FILENO) < 0 || ::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // The group exists before anything signals it, whichever side runs first.
    ::setpgid(pid, pid);
    m_pid = pid;
    m_status = -1;
    if (input) {
        ::close(ends[1]);
        m_input = ends[0];
    }
    return true;
}

bool ChildProcess::writeLine(const std::string& text)
{
    if (m_input < 0 || !running())
        return false;
    const std::string line = text + "\n";
    size_t sent = 0;
    while (sent < line.size()) {
        const ssize_t n = ::send(m_input, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

void ChildProcess::closeInput()
{
    if (m_input >= 0)
        ::close(m_input);
    m_input = -1;
}

bool ChildProcess::running()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    if (done == m_pid)
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // The group leader is gone; what it started may still run and goes with the group.
    ::kill(-m_pid, SIGKILL);
    m_pid = -1;
    return false;
}

bool ChildProcess::stop(int seconds)
{
    if (!running())
        return false;
    ::kill(-m_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    kill();
    return true;
}

void ChildProcess::kill()
{
    closeInput();
    if (m_pid <= 0)
        return;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    if (::waitpid(m_pid, &status, 0) == m_pid)
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    m_pid = -1;
}

int RunToEnd(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
             const std::string& log, const std::string& folder, int seconds)
{
    ChildProcess child;
    if (!child.start(args, env, log, folder))
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (child.running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            child.kill();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return child.status();
}

} // namespace wq::e2e
