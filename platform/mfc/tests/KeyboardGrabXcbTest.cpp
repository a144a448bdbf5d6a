// A kiosk's hold on the keyboard on a real X server: while a program holds it, no other client
// can take the keyboard, and a program killed outright leaves it free. Runs where Xvfb is
// installed (a private server on a display of its own, reached over its local socket only);
// skipped elsewhere. The holding program is this test program started again in holder mode.

#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/MessagePump.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kHolderMode = "WQ_KEYBOARD_HOLDER";

/** Holder mode: shows a window, takes the keyboard for it, says "held" and waits to be killed. */
int RunHolder()
{
    int argc = 1;
    char name[] = "holder";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    CWnd kiosk;
    if (!kiosk.CreateEx(0, u"Kiosk", u"Kiosk", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0))
        return 2;
    // The window system takes the grab once the window is mapped.
    const bool held = wq::win::PumpMessagesUntil([&] { return wq::mfc::GrabKeyboard(kiosk.GetSafeHwnd(), TRUE) != FALSE; }, 20000);
    std::printf(held ? "held\n" : "refused\n");
    std::fflush(stdout);
    for (;;)
        ::pause();
}

/** Reads one line from `fd` within `ms`; empty on time-out or end. */
std::string ReadLine(int fd, int ms)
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

/** Starts a program with extra environment, its standard output into a pipe. */
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int& out)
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

void Kill(pid_t pid)
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

/** Whether another client can take the keyboard now (a grab on the root window, given back). */
bool KeyboardFree(xcb_connection_t* connection, xcb_window_t root)
{
    xcb_grab_keyboard_reply_t* reply = xcb_grab_keyboard_reply(
        connection,
        xcb_grab_keyboard(connection, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC), nullptr);
    const bool free = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (free) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
    return free;
}

TEST(KeyboardGrabXcbTest, AHeldKeyboardIsNobodyElsesAndAKilledHolderLeavesItFree)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb here";
    // A private X server on a display it picks itself, without a network listener.
    int serverOut = -1;
    const pid_t server = Spawn({"/usr/bin/Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "640x480x24"}, {}, serverOut);
    ASSERT_GT(server, 0);
    const std::string display = ":" + ReadLine(serverOut, 30000);
    ::close(serverOut);
    if (display == ":") {
        Kill(server);
        GTEST_SKIP() << "Xvfb did not start";
    }

    int holderOut = -1;
    const pid_t holder = Spawn({"/proc/self/exe"},
                               {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", std::string(kHolderMode) + "=1"}, holderOut);
    ASSERT_GT(holder, 0);
    const std::string said = ReadLine(holderOut, 30000);
    ::close(holderOut);

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

    EXPECT_EQ(said, "held");
    EXPECT_FALSE(KeyboardFree(connection, root)) << "the holder's grab is not in force";
    // Killed without a chance to give anything back: the server lets go with the client.
    Kill(holder);
    bool free = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!(free = KeyboardFree(connection, root)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the server notices the end on its own time
    EXPECT_TRUE(free);

    xcb_disconnect(connection);
    Kill(server);
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kHolderMode) != nullptr)
        return RunHolder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
