#pragma once

// A private X server for tests that need the real window system's answers (grabs of the keyboard
// or of keys): Xvfb on a display it picks itself, without a network listener, and programs
// started beside it with their standard output in a pipe. Skipped where Xvfb is not installed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace wq::testing {

/** Reads one line from `fd` within `ms`; empty on time-out or end. */
inline std::string ReadLine(int fd, int ms)
{
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (line.empty() || line.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return std::string();
        char c = 0;
        if (::read(fd, &c, 1) != 1)
            return std::string();
        line += c;
    }
    line.pop_back();
    return line;
}

/** Starts a program with extra environment, its standard output into a pipe read from `out`. */
inline pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int& out)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnv);
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    out = fds[0];
    return pid;
}

/** Ends a started program outright and waits for it. */
inline void Kill(pid_t pid)
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

/** Xvfb on a display of its own with one screen of `screen` (width x height x depth), or one X
 *  screen for each of `screens`; display() is empty when it is not installed or did not start.
 *  Ended with the object. */
class PrivateXServer {
public:
    explicit PrivateXServer(const std::string& screen = "640x480x24") : PrivateXServer(std::vector<std::string>{screen}) {}
    explicit PrivateXServer(const std::vector<std::string>& screens)
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0)
            return;
        std::vector<std::string> args = {"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp"};
        for (size_t i = 0; i < screens.size(); ++i)
            args.insert(args.end(), {"-screen", std::to_string(i), screens[i]});
        int out = -1;
        m_pid = Spawn(args, {}, out);
        if (m_pid <= 0)
            return;
        const std::string number = ReadLine(out, 30000);
        ::close(out);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~PrivateXServer() { Kill(m_pid); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const std::string& display() const { return m_display; }
    /** The server's process (its CPU time is in /proc/<pid>/stat); -1 when none runs. */
    pid_t pid() const { return m_display.empty() ? -1 : m_pid; }

    /** Starts this test program again on the server's display (Qt on X11) with the environment
     *  variable `mode` set, and reads the first line it prints into `said` (empty: none within
     *  30 s). Its id; end it with Kill. */
    pid_t StartSelf(const std::string& mode, std::string& said) const
    {
        int out = -1;
        const pid_t pid = Spawn({"/proc/self/exe"}, {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb", mode + "=1"}, out);
        said = pid > 0 ? ReadLine(out, 30000) : std::string();
        if (out >= 0)
            ::close(out);
        return pid;
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

/** A client of the server, as another program on the desktop: its connection and root window. */
class XClient {
public:
    explicit XClient(const std::string& display)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(display.c_str(), &screenNumber);
        if (xcb_connection_has_error(m_connection) == 0)
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~XClient() { xcb_disconnect(m_connection); }
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return m_root != 0; }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t root() const { return m_root; }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

} // namespace wq::testing
