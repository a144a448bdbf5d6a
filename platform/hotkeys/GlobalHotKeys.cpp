#include "platform/hotkeys/GlobalHotKeys.h"

#include "platform/win/WinMessages.h"
#include "xutil/concurrency/ActiveObject.h"

#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace wq::hotkeys {

namespace {

constexpr uint16_t kMeaningfulMods =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
/** Num Lock and Caps Lock do not change a hot key: each grab is made with and without them. */
constexpr uint16_t kLockVariants[] = {0, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2 | XCB_MOD_MASK_LOCK};

uint16_t XModifiers(UINT modifiers)
{
    uint16_t mods = 0;
    if (modifiers & MOD_ALT)
        mods |= XCB_MOD_MASK_1;
    if (modifiers & MOD_CONTROL)
        mods |= XCB_MOD_MASK_CONTROL;
    if (modifiers & MOD_SHIFT)
        mods |= XCB_MOD_MASK_SHIFT;
    if (modifiers & MOD_WIN)
        mods |= XCB_MOD_MASK_4;
    return mods;
}

struct Grab {
    HWND window;
    int id;
    UINT modifiers;
    UINT virtualKey;
    xcb_keycode_t keycode;
    uint16_t mods;
};

} // namespace

uint32_t KeysymOfVirtualKey(UINT virtualKey)
{
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1 to F24
        return 0xFFBE + (virtualKey - 0x70);
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey;
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey + ('a' - 'A'); // the unshifted keysym
    // The keys a kiosk takes from the desktop's switchers.
    switch (virtualKey) {
    case 0x09: return 0xFF09; // Tab
    case 0x1B: return 0xFF1B; // Escape
    case 0x5B: return 0xFFEB; // left Windows key: Super_L
    case 0x5C: return 0xFFEC; // right Windows key: Super_R
    default: return 0;
    }
}

uint8_t KeycodeOfKeysym(xcb_connection_t* connection, uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    if (mapping == nullptr)
        return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && found == 0; ++code)
        for (int column = 0; column < perCode; ++column)
            if (syms[code * perCode + column] == keysym) {
                found = static_cast<xcb_keycode_t>(setup->min_keycode + code);
                break;
            }
    std::free(mapping);
    return found;
}

struct GlobalHotKeys::Impl {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    bool tried = false;
    std::mutex lock; //< guards grabs (the reader looks keys up)
    std::vector<Grab> grabs;
    concurrency::ActiveObject reader{"wq-hotkeys"};

    ~Impl()
    {
        reader.stop();
        if (connection != nullptr) {
            for (const Grab& grab : grabs)
                Ungrab(grab);
            xcb_flush(connection);
            xcb_disconnect(connection);
        }
    }

    /** The connection, made once; false where the program's windows are not on X11. */
    bool Connect()
    {
        if (tried)
            return connection != nullptr;
        tried = true;
        if (QGuiApplication::instance() == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
            return false;
        int screenNumber = 0;
        xcb_connection_t* made = xcb_connect(nullptr, &screenNumber);
        if (made == nullptr || xcb_connection_has_error(made) != 0) {
            if (made != nullptr)
                xcb_disconnect(made);
            return false;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(made));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem == 0) {
            xcb_disconnect(made);
            return false;
        }
        connection = made;
        root = screens.data->root;
        reader.start([this](const concurrency::StopToken& stop) { Read(stop); });
        return true;
    }

    bool GrabKey(xcb_keycode_t keycode, uint16_t mods)
    {
        size_t made = 0;
        for (uint16_t variant : kLockVariants) {
            xcb_generic_error_t* error = xcb_request_check(
                connection, xcb_grab_key_checked(connection, 1, root, static_cast<uint16_t>(mods | variant), keycode,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            if (error != nullptr) {
                // Another program holds the key: what was grabbed is given back.
                std::free(error);
                for (size_t i = 0; i < made; ++i)
                    xcb_ungrab_key(connection, keycode, root, static_cast<uint16_t>(mods | kLockVariants[i]));
                xcb_flush(connection);
                return false;
            }
            ++made;
        }
        return true;
    }

    void Ungrab(const Grab& grab)
    {
        for (uint16_t variant : kLockVariants)
            xcb_ungrab_key(connection, grab.keycode, root, static_cast<uint16_t>(grab.mods | variant));
    }

    void Read(const concurrency::StopToken& stop)
    {
        pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
        while (!stop.stopRequested()) {
            if (xcb_connection_has_error(connection) != 0)
                return; // the display went away: no more keys
            // Bounded so that a stop is seen within 100 ms.
            if (::poll(&descriptor, 1, 100) <= 0)
                continue;
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7F) == XCB_KEY_PRESS)
                    Pressed(*reinterpret_cast<const xcb_key_press_event_t*>(event));
                std::free(event);
            }
        }
    }

    void Pressed(const xcb_key_press_event_t& press)
    {
        const uint16_t mods = press.state & kMeaningfulMods;
        std::lock_guard<std::mutex> guard(lock);
        for (const Grab& grab : grabs)
            if (grab.keycode == press.detail && grab.mods == mods)
                ::PostMessageW(grab.window, WM_HOTKEY, static_cast<WPARAM>(grab.id),
                               static_cast<LPARAM>((grab.virtualKey << 16) | (grab.modifiers & 0xFFFF)));
    }
};

GlobalHotKeys::GlobalHotKeys() : m_impl(std::make_unique<Impl>()) {}

GlobalHotKeys::~GlobalHotKeys() = default;

bool GlobalHotKeys::Register(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const uint32_t keysym = KeysymOfVirtualKey(virtualKey);
    if (window == nullptr || keysym == 0 || !m_impl->Connect())
        return false;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        for (const Grab& grab : m_impl->grabs)
            if (grab.window == window && grab.id == id)
                return false;
    }
    const xcb_keycode_t keycode = KeycodeOfKeysym(m_impl->connection, keysym);
    const uint16_t mods = XModifiers(modifiers);
    if (keycode == 0 || !m_impl->GrabKey(keycode, mods))
        return false;
    xcb_flush(m_impl->connection);
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->grabs.push_back(Grab{window, id, modifiers, virtualKey, keycode, mods});
    return true;
}

bool GlobalHotKeys::Unregister(HWND window, int id)
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    for (auto it = m_impl->grabs.begin(); it != m_impl->grabs.end(); ++it)
        if (it->window == window && it->id == id) {
            m_impl->Ungrab(*it);
            xcb_flush(m_impl->connection);
            m_impl->grabs.erase(it);
            return true;
        }
    return false;
}

} // namespace wq::hotkeys
