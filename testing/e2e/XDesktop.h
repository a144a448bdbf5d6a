#pragma once

// The desktop of a private X server as the operator has it: real pointer and keyboard input
// through XTEST (the server cannot tell it from a person's), the top-level windows it shows and
// the pixels of the screen.

#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace wq::e2e {

/** The keysyms the workflows press (X11's XK_ names without their header). */
namespace keys {
inline constexpr uint32_t kBackSpace = 0xff08;
inline constexpr uint32_t kTab = 0xff09;
inline constexpr uint32_t kReturn = 0xff0d;
inline constexpr uint32_t kEscape = 0xff1b;
inline constexpr uint32_t kSpace = 0x20;
inline constexpr uint32_t kHome = 0xff50;
inline constexpr uint32_t kLeft = 0xff51;
inline constexpr uint32_t kUp = 0xff52;
inline constexpr uint32_t kRight = 0xff53;
inline constexpr uint32_t kDown = 0xff54;
inline constexpr uint32_t kPageUp = 0xff55;
inline constexpr uint32_t kPageDown = 0xff56;
inline constexpr uint32_t kEnd = 0xff57;
inline constexpr uint32_t kMenu = 0xff67;
inline constexpr uint32_t kF4 = 0xffc1;
inline constexpr uint32_t kF6 = 0xffc3;
inline constexpr uint32_t kF10 = 0xffc7;
inline constexpr uint32_t kShiftLeft = 0xffe1;
inline constexpr uint32_t kControlLeft = 0xffe3;
inline constexpr uint32_t kAltLeft = 0xffe9;
} // namespace keys

/** A top-level window of the server (a child of the root window). */
struct XWindow {
    xcb_window_t id = 0;
    std::string title; //< _NET_WM_NAME, else WM_NAME
    QRect geometry;    //< on the screen
    bool mapped = false;
    bool overrideRedirect = false; //< a menu, tool tip or drag picture
    int screen = 0;                //< the X screen it is on
    bool undecorated = false;      //< asks the window manager for no decorations (_MOTIF_WM_HINTS)
    bool above = false;            //< asks to stay above other windows (_NET_WM_STATE_ABOVE)
};

class XDesktop {
public:
    explicit XDesktop(const std::string& display);
    ~XDesktop();
    XDesktop(const XDesktop&) = delete;
    XDesktop& operator=(const XDesktop&) = delete;

    /** Connected, with the XTEST extension. */
    bool ready() const { return m_ready; }
    QRect screen() const { return m_screen; }
    /** The server's X screens (`-screen 0 ... -screen 1 ...`): their sizes, from screen 0. */
    std::vector<QRect> screens() const { return m_screens; }

    // ---- input: each call is flushed and waits until the server has taken it
    /** Runs ahead of each press, release, click, drag and key (once for a call that makes
     *  several): the kit waits there until the program takes input. */
    void setBeforeInput(std::function<void()> before) { m_beforeInput = std::move(before); }
    void moveTo(QPoint at);
    /** The pointer onto another X screen. */
    void moveTo(QPoint at, int screen);
    void press(int button = 1);
    void release(int button = 1);
    void click(QPoint at, int button = 1);
    void doubleClick(QPoint at);
    /** Press at `from`, move there in steps (past the drag threshold), release at `to`. */
    void drag(QPoint from, QPoint to);
    /** A key by its keysym (XK_Return, 'a'...), with Shift when the keysym needs it. */
    void key(uint32_t keysym);
    /** A key while modifiers (keysyms: XK_Control_L, XK_Alt_L, XK_Shift_L) are held down. */
    void chord(const std::vector<uint32_t>& modifiers, uint32_t keysym);
    /** Printable ASCII typed key by key. */
    void type(const std::string& text);

    // ---- what is shown
    /** Every X screen's top-level windows. */
    std::vector<XWindow> topLevelWindows();
    /** Every window of the server, of every client, at any depth below the root. */
    size_t windowCount();
    /** The same windows, each told by what stays the same while it lives (no id, no place):
     *  its client's process (_NET_WM_PID of one of the client's windows, else "?") and client
     *  number, WM_CLASS, title, size, whether it is mapped (or override-redirect) and the
     *  WM_CLASS of the top-level window it lies in. Two readings' lists, compared as multisets,
     *  name the windows one holds beyond the other. */
    std::vector<std::string> windowDescriptions();
    /** What a window manager sends when the close button of the window's title bar is pressed
     *  (the WM_DELETE_WINDOW protocol of the window's client): the server has no window
     *  manager of its own. */
    void closeByTitleBar(const XWindow& window);
    /** The screen as it is now (RGB32). */
    QImage grab(int screen = 0);

private:
    void fake(uint8_t type, uint8_t detail, QPoint at = QPoint(0, 0), xcb_window_t root = XCB_NONE);
    void sync();
    /** The keycode carrying `keysym` and whether it sits on the shifted level; 0 when none. */
    uint8_t keycodeOf(uint32_t keysym, bool& shifted) const;
    std::string property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type);
    /** A property of 32-bit words (atoms, cardinals); empty when there is none. */
    std::vector<uint32_t> words(xcb_window_t window, xcb_atom_t name);
    xcb_atom_t atom(const char* name);

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    QRect m_screen;
    std::vector<xcb_window_t> m_roots; //< by X screen
    std::vector<QRect> m_screens;
    bool m_ready = false;
    uint8_t m_minKeycode = 0;
    uint8_t m_keysymsPerKeycode = 0;
    std::vector<uint32_t> m_keysyms; //< the keyboard mapping, from m_minKeycode on
    std::function<void()> m_beforeInput;
    int m_inputDepth = 0; //< calls of the input under way, the outermost one runs m_beforeInput

    /** One call of the input: the outermost runs m_beforeInput. */
    class Input {
    public:
        explicit Input(XDesktop& desktop) : m_desktop(desktop)
        {
            if (m_desktop.m_inputDepth++ == 0 && m_desktop.m_beforeInput)
                m_desktop.m_beforeInput();
        }
        ~Input() { --m_desktop.m_inputDepth; }
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;

    private:
        XDesktop& m_desktop;
    };
};

} // namespace wq::e2e
