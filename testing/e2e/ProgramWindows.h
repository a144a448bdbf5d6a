#pragma once

// The windows inside a running program, as its window probe lists them (a local socket the
// program opens only when WQ_WINDOW_PROBE names it): every window with its class, object type,
// control id, text, place on the screen, visibility, enabled state and focus, and the shown
// items of its tree and list views.

#include <QRect>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace wq::e2e {

struct ProbeItem {
    int level = 0; //< tree level, or list row
    bool selected = false;
    QRect rect;    //< on the screen
    std::string text; //< a list row's columns joined by tabs
    int check = -1;   //< its check box: 1 ticked, 0 not; -1 without one
    bool hasChildren = false; //< a tree item that can be opened
    bool expanded = false;    //< a tree item that shows its children
};

struct ProbeWindow {
    int depth = 0;
    unsigned long long handle = 0;
    unsigned long long parent = 0;
    std::string className; //< "-" for a window of a registered class
    std::string type;      //< the object's C++ type ("-" for a plain window)
    int id = 0;
    bool visible = false;
    bool enabled = false;
    bool focus = false;
    QRect rect; //< on the screen
    QRect client; //< its client area on the screen (inside its border and scroll bars); empty when not told
    std::string text;
    int check = -1; //< a button's check state (0, 1, 2), a combo box's list open (1) or not (0), else -1
    int labelCut = -1; //< a button's or text static's label drawn cut (1) or whole (0); -1 for others
    std::string surface; //< a top-level's: "raster" or "opengl" (each repaint a GL swap); "-" for a child
    std::vector<ProbeItem> items;
};

/** A window found in a list read into a temporary (`kit.windows().find(...)`): a copy of it that
 *  reads as the list's own finders' pointer does (`->`, `*`, null when none matched), and stays
 *  valid when the list is gone at the end of the line. It gives no pointer into that list. */
class FoundWindow {
public:
    FoundWindow() = default;
    FoundWindow(std::nullptr_t) {}
    explicit FoundWindow(const ProbeWindow* window)
    {
        if (window != nullptr)
            m_window = *window;
    }

    explicit operator bool() const { return m_window.has_value(); }
    bool operator==(std::nullptr_t) const { return !m_window.has_value(); }
    /** The window; an exception (a failed test, not a crash) when none was found. */
    const ProbeWindow* operator->() const { return &m_window.value(); }
    const ProbeWindow& operator*() const& { return m_window.value(); }
    /** Of a temporary, a copy: `const ProbeWindow& w = *kit.windows().find(...)` keeps it. */
    ProbeWindow operator*() const&& { return m_window.value(); }

private:
    std::optional<ProbeWindow> m_window;
};

/** The windows of one reading of the probe.
 *
 *  The finders give pointers into the list, valid as long as the list is: of a list read into a
 *  variable (`const ProgramWindows w = kit.windows();`), for the variable's life. Of a temporary
 *  (`kit.windows().focused()`), which is gone by the next line, they give copies instead
 *  (FoundWindow, values), so that `const ProbeWindow* f = kit.windows().focused();` does not
 *  compile, and what `auto f = kit.windows().focused();` keeps stays valid. */
class ProgramWindows {
public:
    using Match = std::function<bool(const ProbeWindow&)>;

    ProgramWindows() = default;
    explicit ProgramWindows(std::vector<ProbeWindow> windows);

    /** Asks the probe at `socketPath`; false when it does not answer in full within a few
     *  seconds (not started yet, or the program is gone). */
    static bool Read(const std::string& socketPath, ProgramWindows& out);
    /** Asks the probe whether a window of the C++ type shows, without reading the rest of the
     *  answer; nothing when the probe does not answer. */
    static std::optional<bool> Shows(const std::string& socketPath, const std::string& type);
    /** Whether a probe's whole answer shows a window of the C++ type. */
    static bool ShowsIn(const std::string& answer, const std::string& type);
    /** The windows of a probe's whole answer ("window" and "item" lines, up to "end"). */
    static ProgramWindows Parse(const std::string& answer);

    const std::vector<ProbeWindow>& all() const& { return m_windows; }
    std::vector<ProbeWindow> all() const&& { return m_windows; }
    /** The first window that matches, else null. */
    const ProbeWindow* find(const Match& match) const&;
    FoundWindow find(const Match& match) const&& { return FoundWindow(find(match)); }
    std::vector<const ProbeWindow*> findAll(const Match& match) const&;
    std::vector<FoundWindow> findAll(const Match& match) const&& { return Copies(findAll(match)); }
    /** The first shown window of the type (its C++ class name). */
    const ProbeWindow* shownOfType(const std::string& type) const&;
    FoundWindow shownOfType(const std::string& type) const&& { return FoundWindow(shownOfType(type)); }
    /** The shown top-level windows (depth 0). */
    std::vector<const ProbeWindow*> shownTopLevel() const&;
    std::vector<FoundWindow> shownTopLevel() const&& { return Copies(shownTopLevel()); }
    /** The window under a top-level window whose control id is `id`. */
    const ProbeWindow* control(const ProbeWindow& top, int id) const&;
    FoundWindow control(const ProbeWindow& top, int id) const&& { return FoundWindow(control(top, id)); }
    /** The window that has the keyboard focus. */
    const ProbeWindow* focused() const&;
    FoundWindow focused() const&& { return FoundWindow(focused()); }
    const ProbeWindow* byHandle(unsigned long long handle) const&;
    FoundWindow byHandle(unsigned long long handle) const&& { return FoundWindow(byHandle(handle)); }
    /** Whether `inner` lies inside `outer` (by the parent links). */
    bool isInside(const ProbeWindow& inner, const ProbeWindow& outer) const;
    /** Every window, one line each, for a failure's message. */
    std::string describe() const;

private:
    static std::vector<FoundWindow> Copies(const std::vector<const ProbeWindow*>& found);

    std::vector<ProbeWindow> m_windows;
    /** Each handle's first window in the list: the finders that walk the parent links
     *  (`isInside`, run for every window of a reading) look each link up at once instead of
     *  searching a list of a few thousand windows for it. */
    std::unordered_map<unsigned long long, size_t> m_byHandle;
};

} // namespace wq::e2e
