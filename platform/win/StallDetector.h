#pragma once

// The stall detector of a program's interface thread. A watchdog thread notes when the watched
// thread has not come back to its event loop for longer than a threshold (100 ms) and, once it
// is back, writes one line saying how long it was away and what it was doing: the window
// messages and events it was dispatching (innermost first, each with the class of the window or
// object it went to) or the named scope it was in. A stall gives one line however long it lasts;
// the count of stalls and the longest are written when the detector ends.
//
// Back in its loop means waiting there for something to do, or answering: while the thread is
// not waiting, the watchdog posts it a question (an event behind whatever it has queued) and the
// thread is back when it gets to it. Events it dispatches meanwhile do not count, so a handler
// that sends hundreds of events inside itself (building windows does) and a flood of posted
// messages worked through in one go are holds as long as they last. A thread that has not yet
// entered its event loop is starting, and is not watched until it does.
//
// The lines, one stable format each (the end-to-end kit and the soak run read them):
//
//     wq-stall ms=<away> cpu_ms=<on a processor> queue_ms=<waiting for one> in=<what>
//     wq-stall-exit stalls=<count> longest_ms=<away>
//
// Watching ends when the program's main window goes (Retire): its end is nobody's wait. A
// program ended by SIGTERM while its thread is stalled writes the stall's line as it stands (the
// default handling of the signal follows), so that a hang does not go untold.
//
// `ms` is measured to within the watchdog's look (25 ms). `cpu_ms` and `queue_ms` come from the
// kernel's scheduler statistics of the thread (-1 where the system keeps none): what is left of
// `ms` after both is time the thread slept, waiting on something (a peer, a disk, a lock, a
// timer); `queue_ms` is what a busy machine added.
//
// What the watched thread pays: a few plain stores at the start and end of each event it
// dispatches and for each window message, and one small event to answer per look while it is
// busy (none while it waits: an idle program is not woken); nothing is read from another
// thread's data, locked or allocated there. The layers call the hooks below; they do nothing on
// other threads.
//
// Threads: a StallDetector is made and destroyed on the thread it watches (one at a time in a
// process); its watchdog ("wq-stall") looks every 25 ms, asks and writes the lines. StallWatch,
// the decisions alone, is driven by its caller with the times it gives (tests use their own).

#include "platform/win/WinApi.h"
#include "platform/win/WinTypes.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace wq::win {

/** The longest a thread may stay away from its event loop without a stall being noted. */
inline constexpr std::chrono::milliseconds kStallThreshold{100};
/** How often the watchdog looks at the thread. */
inline constexpr std::chrono::milliseconds kStallLook{25};

/** A thread's scheduler times so far (milliseconds; -1 when the system does not keep them). */
struct ThreadTimes {
    int64_t cpuMs = -1;   //< on a processor
    int64_t queueMs = -1; //< runnable, waiting for a processor
};

/** One stall, as its line tells it. */
struct Stall {
    std::chrono::milliseconds away{0};
    ThreadTimes times; //< spent during the stall
    std::string what;
};

/** The line of a stall, and the last line (count and longest). */
WQ_WIN_API std::string StallLine(const Stall& stall);
WQ_WIN_API std::string StallExitLine(uint64_t stalls, std::chrono::milliseconds longest);

/**
 * The detector's decisions over a series of looks at the watched thread: how many of the
 * watchdog's questions it has answered and whether it waits in its event loop. The thread is away
 * from its loop while it is not waiting there and answers nothing new; past the threshold that is
 * a stall, which ends at the first look that finds it back. Not thread-safe: one caller drives it.
 */
class WQ_WIN_API StallWatch {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    /** What the watch asks of the thread when a stall is noted and when it ends. */
    struct Probe {
        std::function<std::string()> describe; //< what the thread is doing now
        std::function<ThreadTimes()> times;    //< the thread's scheduler times now
    };

    StallWatch(std::chrono::milliseconds threshold, Probe probe);

    /** One look at `now`. Gives the stall that this look found ended, once. */
    std::optional<Stall> look(TimePoint now, uint64_t answers, bool idle);
    /** The end of watching: a stall still going ends at `now`. */
    std::optional<Stall> finish(TimePoint now);
    /** The stall under way as it stands at `now`, if any (the watch goes on). */
    std::optional<Stall> current(TimePoint now) const;

    /** True while a stall has been noted and has not ended. */
    bool stalled() const { return m_stalled; }
    uint64_t stalls() const { return m_stalls; }
    std::chrono::milliseconds longest() const { return m_longest; }

private:
    Stall end(TimePoint now);

    const std::chrono::milliseconds m_threshold;
    Probe m_probe;
    bool m_started = false;
    uint64_t m_answers = 0;
    TimePoint m_progress{}; //< the last look that found the thread in its loop or answering
    std::optional<ThreadTimes> m_before; //< the thread's times at the first look without progress
    bool m_stalled = false;
    std::string m_what;
    uint64_t m_stalls = 0;
    std::chrono::milliseconds m_longest{0};
};

/**
 * Watches the calling thread (a program's interface thread) from construction to destruction,
 * which writes the exit line. Lines go to `sink`, by default standard error.
 */
class WQ_WIN_API StallDetector {
public:
    using Sink = std::function<void(const std::string& line)>;
    struct Options {
        std::chrono::milliseconds threshold = kStallThreshold;
        std::chrono::milliseconds look = kStallLook;
        Sink sink; //< null: standard error, one write per line
    };

    StallDetector();
    explicit StallDetector(Options options);
    ~StallDetector();
    StallDetector(const StallDetector&) = delete;
    StallDetector& operator=(const StallDetector&) = delete;

    uint64_t stalls() const;
    std::chrono::milliseconds longest() const;
    /** True while the watchdog sees a stall that has not ended. */
    bool stalled() const;

    // ---- the layers' hooks (any thread; only the watched one counts)

    /** The thread's event loop is about to wait (true) or woke up (false); the first call says
     *  the thread has entered its loop. */
    static void SetIdle(bool idle) noexcept;
    /** The program's window is going: what the thread does from now on ends the program and
     *  nobody waits for it on the screen. A stall under way ends at the watchdog's next look;
     *  none is noted after. */
    static void Retire() noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** The watched thread dispatches an event of Qt's `type` to an object of class `className` (a
 *  string of static storage): for a stall's line, and the end of a wait in the loop. */
class WQ_WIN_API EventScope {
public:
    EventScope(int type, const char* className) noexcept;
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    bool m_pushed = false;
};

/** The watched thread runs the window procedure for `message` of a window whose class is
 *  `window` (the C++ type of the window object). */
class WQ_WIN_API DispatchScope {
public:
    DispatchScope(UINT message, const std::type_info& window) noexcept;
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    bool m_pushed = false;
};

/** The watched thread does what `name` (a string of static storage) says, for a stall's line. */
class WQ_WIN_API StallScope {
public:
    explicit StallScope(const char* name) noexcept;
    ~StallScope();
    StallScope(const StallScope&) = delete;
    StallScope& operator=(const StallScope&) = delete;

private:
    bool m_pushed = false;
};

/** True when the calling thread is the one a StallDetector watches (for the layers' hooks that
 *  would do work before calling a scope). */
WQ_WIN_API bool IsStallWatchedThread() noexcept;

/** A window message's name: WM_* for the common ones, the registered name for a registered
 *  message, else WM_USER+n, WM_APP+n or the number. */
WQ_WIN_API std::string MessageName(UINT message);

} // namespace wq::win
