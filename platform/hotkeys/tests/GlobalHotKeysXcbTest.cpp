// Hot keys on a real X server: a key a program has registered is taken from the whole desktop
// (no other client, a desktop's switcher included, can take it), and a program killed outright
// leaves it free. Runs where Xvfb is installed; skipped elsewhere. The registering program is
// this test program started again in holder mode.

#include "platform/hotkeys/GlobalHotKeys.h"
#include "testing/support/PollFor.h"
#include "testing/support/PrivateXServer.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace wq::hotkeys;
using wq::testing::Kill;

constexpr const char* kHolderMode = "WQ_HOTKEY_HOLDER";

/** The keys the kiosk takes, as the holder registers them. */
struct Key {
    UINT modifiers;
    UINT virtualKey;
    uint16_t xModifiers; //< what another client asks for the same key
};
constexpr Key kKeys[] = {
    {MOD_ALT, 0x09, XCB_MOD_MASK_1},                          // Alt-Tab
    {MOD_CONTROL | MOD_SHIFT, 0x1B, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT}, // Ctrl-Shift-Esc
    {0, 0x5B, 0},                                             // the left Windows key
};

/** Holder mode: registers the keys, says "held" (or what failed) and waits to be killed. */
int RunHolder()
{
    int argc = 1;
    char name[] = "holder";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    GlobalHotKeys keys;
    const HWND window = reinterpret_cast<HWND>(0x1234); // presses are not looked at here
    std::string said = "held";
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (!keys.Register(window, static_cast<int>(i + 1), kKeys[i].modifiers, kKeys[i].virtualKey))
            said = "refused " + std::to_string(kKeys[i].virtualKey);
    std::printf("%s\n", said.c_str());
    std::fflush(stdout);
    for (;;)
        ::pause();
}

/** Whether this client can take the key now (taken and given back at once). */
bool KeyFree(xcb_connection_t* connection, xcb_window_t root, const Key& key)
{
    const xcb_keycode_t code = KeycodeOfKeysym(connection, KeysymOfVirtualKey(key.virtualKey));
    if (code == 0)
        return false;
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_grab_key_checked(connection, 1, root, key.xModifiers, code, XCB_GRAB_MODE_ASYNC,
                                         XCB_GRAB_MODE_ASYNC));
    if (error != nullptr) {
        std::free(error);
        return false;
    }
    xcb_ungrab_key(connection, code, root, key.xModifiers);
    xcb_flush(connection);
    return true;
}

TEST(GlobalHotKeysXcbTest, ARegisteredKeyIsTakenFromTheWholeDesktopUntilItsProgramEnds)
{
    wq::testing::PrivateXServer server;
    if (server.display().empty())
        GTEST_SKIP() << "no Xvfb here, or it did not start";
    std::string said;
    const pid_t holder = server.StartSelf(kHolderMode, said);
    ASSERT_GT(holder, 0);

    wq::testing::XClient desktop(server.display());
    ASSERT_TRUE(desktop.connected());
    EXPECT_EQ(said, "held");
    for (const Key& key : kKeys)
        EXPECT_FALSE(KeyFree(desktop.connection(), desktop.root(), key)) << "key " << key.virtualKey << " is not taken";
    // Killed without a chance to give anything back: the server lets go with the client, on its
    // own time.
    Kill(holder);
    EXPECT_TRUE(wq::test::PollFor([&] { return KeyFree(desktop.connection(), desktop.root(), kKeys[0]); }));
    for (const Key& key : kKeys)
        EXPECT_TRUE(KeyFree(desktop.connection(), desktop.root(), key)) << "key " << key.virtualKey;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kHolderMode) != nullptr)
        return RunHolder();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
