#pragma once

// Global hot keys of the desktop session: keys that reach the program whichever window has the
// focus. Each registered key, pressed, posts WM_HOTKEY (wParam the key's id, lParam the modifiers
// in the low word and the virtual-key code in the high word) to the window given at registration.
//
// Under X11 the keys are passive grabs on the root window, made on a connection of their own and
// read by a thread of their own ("wq-hotkeys"). Where the program's windows do not run on X11
// (offscreen, Wayland) no key can be registered: Register says so and nothing else happens.
//
// Threads: Register, Unregister and destruction on one thread (the user-interface thread); the
// reading thread only posts messages.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <memory>

struct xcb_connection_t;

namespace wq::hotkeys {

inline constexpr UINT WM_HOTKEY = 0x0312;
inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;

/** The X keysym of a virtual-key code: F1 to F24, the digits, the letters, Tab, Escape and the
 *  Windows keys; 0 for others. */
uint32_t KeysymOfVirtualKey(UINT virtualKey);

/** The first key code of the connection's keyboard that produces the keysym in any column; 0
 *  when none does. */
uint8_t KeycodeOfKeysym(xcb_connection_t* connection, uint32_t keysym);

class GlobalHotKeys {
public:
    GlobalHotKeys();
    /** Releases every key still registered. */
    ~GlobalHotKeys();
    GlobalHotKeys(const GlobalHotKeys&) = delete;
    GlobalHotKeys& operator=(const GlobalHotKeys&) = delete;

    /** Grabs the key (MOD_* modifiers, a virtual-key code) for `window` under `id`. False when it
     *  cannot be: no X11 display, a key the keyboard does not have, another program holds it, or
     *  the id is taken for that window. */
    bool Register(HWND window, int id, UINT modifiers, UINT virtualKey);
    /** False when no key is registered under that id for that window. */
    bool Unregister(HWND window, int id);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace wq::hotkeys
