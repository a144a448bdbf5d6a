/*
 * Drives an X server over one xcb connection, injecting pointer and keyboard events through XTEST
 * and reading back windows, properties and pixels. The constructor fills the tables of roots,
 * screen sizes and keysyms that later calls index, so ready() has to be true before input is sent.
 * Gestures are built from the small calls: they end in fake(), which queues one event, and sync(),
 * which waits for the server. An Input guard at the head of a gesture makes the hook set by
 * setBeforeInput run once, before the first event. The window queries walk the tree from the
 * stored roots and leave out windows that vanish during the walk.
 */
#include "testing/e2e/XDesktop.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace wq::e2e {

namespace {


// xcb allocates replies with malloc and leaves them to the caller, hence free and not delete. A
// null reply is fine, as unique_ptr does not call its deleter for null.
template <typename T>
struct FreeDeleter {
    void operator()(T* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter<T>>;

/** A pause between the steps of one gesture, so that the program sees them as separate events
 *  (a double click's two clicks, a drag's moves); never a wait for the program. */
void Beat() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

} // namespace

// Each early return leaves m_ready false, which is how a failed connection, a missing XTEST or an
// unread keyboard mapping is reported. m_ready is therefore set last, after every table is filled.
XDesktop::XDesktop(const std::string& display)
{
    int screenNumber = 0;
    m_connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(m_connection) != 0)
        return;
    // The iterator starts at screen 0, so m_root and m_screen describe that one whichever screen
    // the display string names.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_root = screen->root;
    m_screen = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); it.rem; xcb_screen_next(&it)) {
        m_roots.push_back(it.data->root);
        // Each X screen has its own coordinate space, so every rectangle starts at (0, 0). m_roots
        // and m_screens grow together and share one index.
        m_screens.emplace_back(0, 0, it.data->width_in_pixels, it.data->height_in_pixels);
    }
    Reply<xcb_test_get_version_reply_t> version(
        xcb_test_get_version_reply(m_connection, xcb_test_get_version(m_connection, 2, 2), nullptr));
    if (!version)
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    m_minKeycode = setup->min_keycode;
    // The range is inclusive, hence the + 1: keycodes 8 to 255 make 248.
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        m_connection,
        xcb_get_keyboard_mapping(m_connection, setup->min_keycode, static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
        nullptr));
    if (!mapping)
        return;
    m_keysymsPerKeycode = mapping->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    // The keysyms lie inside the reply, which is freed on return, so they are copied. The table is
    // flat: one row of m_keysymsPerKeycode entries for each keycode, from m_minKeycode on.
    m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    m_ready = true;
}

// xcb_connect returns an object even when connecting fails, and that one too has to go through
// xcb_disconnect.
XDesktop::~XDesktop() { xcb_disconnect(m_connection); }

// Only queues the request; nothing is certain to reach the server until a caller runs sync(). This
// lets chord() queue a whole key sequence and wait once.
void XDesktop::fake(uint8_t type, uint8_t detail, QPoint at, xcb_window_t onRoot)
{
    // Only motion needs a root, to say which screen the coordinates belong to; button and key
    // events take effect where the pointer and focus are.
    const xcb_window_t root = type == XCB_MOTION_NOTIFY ? (onRoot != XCB_NONE ? onRoot : m_root) : xcb_window_t(XCB_NONE);
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, root,
                        static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()), 0);
}

// The focus is of no interest: waiting for any reply flushes the queue and proves that earlier
// requests were processed. It says nothing about whether the program under test has handled the
// resulting events.
void XDesktop::sync()
{
    // A round trip: every request before it has been carried out by the server.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

// Takes no Input guard, so a bare move does not run the hook.
void XDesktop::moveTo(QPoint at)
{
    fake(XCB_MOTION_NOTIFY, 0, at);
    sync();
}

void XDesktop::moveTo(QPoint at, int screen)
{
    // A screen number out of range falls back to screen 0's root.
    fake(XCB_MOTION_NOTIFY, 0, at, screen >= 0 && size_t(screen) < m_roots.size() ? m_roots[size_t(screen)] : m_root);
    sync();
}

void XDesktop::press(int button)
{
    const Input input(*this);
    fake(XCB_BUTTON_PRESS, static_cast<uint8_t>(button));
    sync();
}

void XDesktop::release(int button)
{
    const Input input(*this);
    fake(XCB_BUTTON_RELEASE, static_cast<uint8_t>(button));
    sync();
}

void XDesktop::click(QPoint at, int button)
{
    // Taken before the move, so the hook has finished before the pointer travels. This guard
    // raises m_inputDepth from 0 to 1; press() and release() then find it above 0 and skip the
    // hook.
    const Input input(*this);
    moveTo(at);
    Beat();
    press(button);
    release(button);
}

void XDesktop::doubleClick(QPoint at)
{
    // Without this outer guard the hook would run before each press and release, and a wait there
    // could stretch the gap between the clicks beyond a double click's interval.
    const Input input(*this);
    moveTo(at);
    Beat();
    press();
    release();
    Beat();
    press();
    release();
}

void XDesktop::drag(QPoint from, QPoint to)
{
    const Input input(*this);
    moveTo(from);
    Beat();
    press();
    Beat();
    constexpr int kSteps = 12;
    for (int i = 1; i <= kSteps; ++i) {
        // Multiplying before dividing matters, as i / kSteps alone is 0 in integers until the last
        // step. From (10, 10) to (130, 10) the first move goes to (20, 10) and the twelfth lands
        // exactly on `to`.
        moveTo(from + (to - from) * i / kSteps);
        Beat();
    }
    release();
}

uint8_t XDesktop::keycodeOf(uint32_t keysym, bool& shifted) const
{
    // Without a mapping the row width is 0, and the modulo below would divide by zero.
    if (m_keysymsPerKeycode == 0)
        return 0;
    for (size_t i = 0; i < m_keysyms.size(); ++i) {
        const size_t level = i % m_keysymsPerKeycode;
        // Levels from 2 up need modifiers other than Shift, so they are passed over. With a
        // minimum keycode of 8 and 4 keysyms a row, index 121 is level 1 (shifted) of row 30,
        // keycode 38. The first match wins.
        if (m_keysyms[i] == keysym && level < 2) {
            shifted = level == 1;
            return static_cast<uint8_t>(m_minKeycode + i / m_keysymsPerKeycode);
        }
    }
    return 0;
}

void XDesktop::chord(const std::vector<uint32_t>& modifiers, uint32_t keysym)
{
    const Input input(*this);
    bool shifted = false;
    const uint8_t code = keycodeOf(keysym, shifted);
    // A keysym the keyboard lacks sends nothing, though the hook has already run. 0 can stand for
    // "none" because X keycodes start at 8.
    if (code == 0)
        return;
    // Shift goes last, so Control with 'A' presses Control, Shift, then the key, and lets go in
    // the opposite order.
    std::vector<uint32_t> held = modifiers;
    if (shifted)
        held.push_back(keys::kShiftLeft);
    std::vector<uint8_t> heldCodes;
    for (uint32_t modifier : held) {
        bool ignored = false;
        // A modifier without a keycode is left out and the rest of the chord is still sent. Only
        // codes really pressed are recorded, so releases match presses.
        if (const uint8_t c = keycodeOf(modifier, ignored)) {
            fake(XCB_KEY_PRESS, c);
            heldCodes.push_back(c);
        }
    }
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
    for (auto it = heldCodes.rbegin(); it != heldCodes.rend(); ++it)
        fake(XCB_KEY_RELEASE, *it);
    sync();
}

void XDesktop::key(uint32_t keysym) { chord({}, keysym); }

void XDesktop::type(const std::string& text)
{
    // Holds the depth above 0 for the whole text, so the hook runs once and not for each
    // character.
    const Input input(*this);
    // Printable ASCII keysyms have the characters' own values.
    for (const char c : text)
        key(static_cast<uint8_t>(c));
}

void XDesktop::closeByTitleBar(const XWindow& window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window.id;
    message.type = atom("WM_PROTOCOLS");
    message.data.data32[0] = atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the one that must answer the protocol.
    xcb_send_event(m_connection, 0, window.id, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    sync();
}

xcb_atom_t XDesktop::atom(const char* name)
{
    // The 0 is only_if_exists: a name not yet known is interned, so XCB_ATOM_NONE comes back only
    // when the request fails.
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string XDesktop::property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    // The length is counted in 32-bit units, so 1024 reads at most 4096 bytes and a longer value
    // is cut there.
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1024), nullptr));
    if (!reply || reply->format != 8)
        return std::string();
    const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    // The value is not null-terminated, so its length is passed. Embedded nulls survive, which
    // WM_CLASS relies on.
    return std::string(value, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
}

std::vector<XWindow> XDesktop::topLevelWindows()
{
    std::vector<XWindow> windows;
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t motifHints = atom("_MOTIF_WM_HINTS");
    const xcb_atom_t netState = atom("_NET_WM_STATE");
    const xcb_atom_t above = atom("_NET_WM_STATE_ABOVE");
    for (size_t screen = 0; screen < m_roots.size(); ++screen) {
        Reply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_roots[screen]), nullptr));
        if (!tree)
            continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            XWindow w;
            w.id = children[i];
            w.screen = int(screen);
            Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, w.id), nullptr));
            Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, w.id), nullptr));
            if (!attributes || !geometry)
                continue; // gone meanwhile
            w.overrideRedirect = attributes->override_redirect != 0;
            w.mapped = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            w.geometry = QRect(geometry->x, geometry->y, geometry->width, geometry->height);
            w.title = property(w.id, netName, utf8);
            if (w.title.empty())
                w.title = property(w.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            // The Motif hints: flags, functions, decorations...; decorations count when flag 2 is set.
            const std::vector<uint32_t> hints = words(w.id, motifHints);
            // Hints of {2, 0, 0} mean undecorated; {2, 0, 1} ask for some decoration, and {0, 0,
            // 0} say nothing about it.
            w.undecorated = hints.size() >= 3 && (hints[0] & 2) != 0 && hints[2] == 0;
            for (uint32_t state : words(w.id, netState))
                w.above = w.above || state == above;
            windows.push_back(std::move(w));
        }
    }
    return windows;
}

size_t XDesktop::windowCount()
{
    // Through the trees under the screens' roots: every window of every client.
    size_t count = 0;
    // The roots only seed the walk and are not counted themselves; each window is counted as a
    // child of its parent.
    std::vector<xcb_window_t> pending = m_roots;
    while (!pending.empty()) {
        const xcb_window_t parent = pending.back();
        pending.pop_back();
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent), nullptr));
        if (!tree)
            continue; // gone meanwhile
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int n = xcb_query_tree_children_length(tree.get());
        count += static_cast<size_t>(n);
        pending.insert(pending.end(), children, children + n);
    }
    return count;
}

// Works in three passes: collect all windows, learn each client's process, then describe. The
// process id may sit on a window found late, so no description can be written before the second
// pass ends.
std::vector<std::string> XDesktop::windowDescriptions()
{
    struct Found {
        xcb_window_t id;
        std::string topClass; //< of its top-level window; empty for a top-level one
    };
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t netPid = atom("_NET_WM_PID");
    const auto classOf = [&](xcb_window_t window) {
        std::string text = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING); // "instance\0class\0"
        // Trailing nulls go first, so that "a\0b\0" becomes "a/b" and not "a/b/".
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::replace(text.begin(), text.end(), '\0', '/');
        return text;
    };
    std::vector<Found> found;
    std::vector<Found> pending;
    for (xcb_window_t root : m_roots)
        pending.push_back({root, std::string()});
    while (!pending.empty()) {
        const Found parent = pending.back();
        pending.pop_back();
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, parent.id), nullptr));
        if (!tree)
            continue; // gone meanwhile
        const bool root = std::find(m_roots.begin(), m_roots.end(), parent.id) != m_roots.end();
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const Found child{children[i], root ? std::string() : parent.topClass.empty() ? classOf(parent.id) : parent.topClass};
            found.push_back(child);
            // A top-level window is queued with its own class, though its entry in `found` has
            // none, so that its descendants inherit the class.
            pending.push_back(root ? Found{children[i], classOf(children[i])} : Found{children[i], child.topClass});
        }
    }
    // Each client's process, from the windows that tell it.
    const uint32_t mask = xcb_get_setup(m_connection)->resource_id_mask;
    std::map<uint32_t, uint32_t> pids;
    for (const Found& f : found)
        if (const std::vector<uint32_t> pid = words(f.id, netPid); !pid.empty())
            pids[f.id & ~mask] = pid.front();
    std::vector<std::string> descriptions;
    for (const Found& f : found) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(m_connection, xcb_get_window_attributes(m_connection, f.id), nullptr));
        Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, f.id), nullptr));
        if (!attributes || !geometry)
            continue;
        std::string title = property(f.id, netName, utf8);
        if (title.empty())
            title = property(f.id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        // An X id holds its client's base in the bits outside the mask: with mask 0x1fffff, window
        // 0x2400007 belongs to client 0x2400000.
        const uint32_t client = f.id & ~mask;
        const auto pid = pids.find(client);
        char head[96];
        std::snprintf(head, sizeof head, "[pid %s client 0x%x %ux%u %s%s]",
                      pid == pids.end() ? "?" : std::to_string(pid->second).c_str(), client, unsigned(geometry->width),
                      unsigned(geometry->height), attributes->map_state == XCB_MAP_STATE_VIEWABLE ? "mapped" : "unmapped",
                      attributes->override_redirect ? " override" : "");
        // Class and title can be of any length, so they are appended here and kept out of the
        // fixed buffer.
        descriptions.push_back(std::string(head) + " class \"" + classOf(f.id) + "\" title \"" + title + "\"" +
                               (f.topClass.empty() ? std::string(" top-level") : " in \"" + f.topClass + "\""));
    }
    return descriptions;
}

std::vector<uint32_t> XDesktop::words(xcb_window_t window, xcb_atom_t name)
{
    // Any type is accepted because the callers' properties differ in type: hints, atoms and
    // cardinals. At most 64 words are read.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* value = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes: 20 bytes make 5 words.
    return std::vector<uint32_t>(value, value + xcb_get_property_value_length(reply.get()) / 4);
}

QImage XDesktop::grab(int screen)
{
    if (screen < 0 || size_t(screen) >= m_roots.size())
        return QImage();
    const QRect s = m_screens[size_t(screen)];
    const xcb_window_t root = m_roots[size_t(screen)];
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        m_connection,
        xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, static_cast<uint16_t>(s.width()),
                      static_cast<uint16_t>(s.height()), ~0u),
        nullptr));
    // A depth-24 screen gives 32 bits a pixel, blue first: Qt's RGB32 on this machine.
    if (!reply || reply->depth != 24 || xcb_get_image_data_length(reply.get()) < s.width() * s.height() * 4)
        return QImage();
    QImage image(s.width(), s.height(), QImage::Format_RGB32);
    const uint8_t* data = xcb_get_image_data(reply.get());
    // Copies the pixels out, as the reply is freed on return. Going through scanLine() leaves the
    // row layout of the target to QImage.
    for (int y = 0; y < s.height(); ++y)
        std::memcpy(image.scanLine(y), data + static_cast<size_t>(y) * s.width() * 4, static_cast<size_t>(s.width()) * 4);
    return image;
}

} // namespace wq::e2e
