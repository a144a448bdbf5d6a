// A kiosk's hold on the keyboard on a real X server: while a program holds it, no other client
// can take the keyboard, and a program killed outright leaves it free. Runs where Xvfb is
// installed (a private server on a display of its own, reached over its local socket only);
// skipped elsewhere. The holding program is this test program started again in holder mode.

#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/tests/SelfModes.h"
#include "platform/mfc/Wnd.h"
#include "platform/win/MessagePump.h"
#include "testing/support/PollFor.h"
#include "testing/support/PrivateXServer.h"

#include <QApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using wq::testing::Kill;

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
    // A private X server on a display it picks itself, without a network listener.
    wq::testing::PrivateXServer server;
    if (server.display().empty())
        GTEST_SKIP() << "no Xvfb here, or it did not start";

    std::string said;
    const pid_t holder = server.StartSelf(kHolderMode, said);
    ASSERT_GT(holder, 0);

    wq::testing::XClient desktop(server.display());
    ASSERT_TRUE(desktop.connected());
    EXPECT_EQ(said, "held");
    EXPECT_FALSE(KeyboardFree(desktop.connection(), desktop.root())) << "the holder's grab is not in force";
    // Killed without a chance to give anything back: the server lets go with the client, on its
    // own time.
    Kill(holder);
    EXPECT_TRUE(wq::test::PollFor([&] { return KeyboardFree(desktop.connection(), desktop.root()); }));
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kHolderMode) != nullptr)
        return RunHolder();
    if (std::getenv(wq::mfc::test::kDesktopLookMode) != nullptr)
        return wq::mfc::test::RunDesktopLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
