// Global hot keys: the keysyms of the virtual keys, and a clean refusal where the program's
// windows are not on X11 (the tests run offscreen).

#include "platform/hotkeys/GlobalHotKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace wq::hotkeys;

TEST(GlobalHotKeysTest, VirtualKeysMapToTheirUnshiftedKeysyms)
{
    EXPECT_EQ(KeysymOfVirtualKey(0x70), 0xFFBEu); // F1
    EXPECT_EQ(KeysymOfVirtualKey(0x75), 0xFFC3u); // F6
    EXPECT_EQ(KeysymOfVirtualKey(0x77), 0xFFC5u); // F8
    EXPECT_EQ(KeysymOfVirtualKey(0x87), 0xFFD5u); // F24
    EXPECT_EQ(KeysymOfVirtualKey('7'), static_cast<uint32_t>('7'));
    EXPECT_EQ(KeysymOfVirtualKey('Q'), static_cast<uint32_t>('q'));
    EXPECT_EQ(KeysymOfVirtualKey(0x09), 0xFF09u); // Tab
    EXPECT_EQ(KeysymOfVirtualKey(0x1B), 0xFF1Bu); // Escape
    EXPECT_EQ(KeysymOfVirtualKey(0x5B), 0xFFEBu); // left Windows key
    EXPECT_EQ(KeysymOfVirtualKey(0x5C), 0xFFECu); // right Windows key
    EXPECT_EQ(KeysymOfVirtualKey(0x0D), 0u); // Enter: not a hot key here
}

TEST(GlobalHotKeysTest, WithoutAnX11DisplayRegistrationIsRefusedAndNothingElseHappens)
{
    GlobalHotKeys keys;
    const HWND window = reinterpret_cast<HWND>(0x1234);
    for (int id : {2, 3, 4})
        EXPECT_FALSE(keys.Register(window, id, 0, 0x73 + id)); // F6, F7, F8
    EXPECT_FALSE(keys.Unregister(window, 2));
    EXPECT_FALSE(keys.Register(window, 5, 0, 0x0D)); // no keysym
    EXPECT_FALSE(keys.Register(nullptr, 6, 0, 0x75));
}

} // namespace
