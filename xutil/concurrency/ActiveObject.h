#pragma once

// The one shape of a thread in the system: an active object that owns one thread, runs one body
// on it, and stops on request within a bound.
//
//     ActiveObject m_worker{"wq-timers"};
//     m_worker.start([this](const StopToken& stop) {
//         while (stop.waitFor(std::chrono::milliseconds(100)))
//             tick();
//     });
//     ...
//     m_worker.stop(); // asks, wakes the body's waits, joins (at most the bound)
//
// Threads:
// - the body runs on the object's own thread (named after the object, as `top -H` shows it);
// - the stop hook given to start() runs on the thread that asks for the stop (the caller of
//   requestStop, stop or the destructor), once per start, before any waiting; it unblocks a body
//   that waits elsewhere (closes a socket, closes a BoundedQueue, ends a reactor loop);
// - every member may be called from any thread; start, stop and join of one object are
//   serialised. A producer that gives the body work calls wake(), and the body sleeps in
//   waitForWake between its passes instead of polling.
//
// Bounds: stop() and join() return within their bound whatever the body does; a body that has
// not returned by then is still running and still owned by the object (running() says so), and a
// later stop or join may wait again. The body keeps a stop within the bound by checking the token
// or waiting through it (waitFor returns at once on a stop). shutdown() and destruction ask for
// the stop and wait for the body without a limit, logging while they wait, so that nothing the
// body uses is freed under it; destroying the object on its own thread (the body ending its
// owner) only detaches the thread.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace wq::concurrency {

namespace detail {
struct ActiveState;
}

/** What a running body sees of the request to stop. Copies share one state; thread-safe. */
class StopToken {
public:
    /** True once a stop was asked for. */
    bool stopRequested() const noexcept;
    /** Sleeps up to `duration`; false as soon as a stop is asked for (at once if it was already),
     *  true when the time ran out without one. Non-positive durations do not sleep. */
    bool waitFor(std::chrono::milliseconds duration) const;
    /** As waitFor, but also ends early on the object's wake(); a wake that came while the body
     *  was not waiting ends the next wait at once (wakes are not counted: one wait takes all
     *  that came before it). For a body that sleeps until there is work. */
    bool waitForWake(std::chrono::milliseconds duration) const;

private:
    friend class ActiveObject;
    explicit StopToken(std::shared_ptr<detail::ActiveState> state);
    std::shared_ptr<detail::ActiveState> m_state;
};

class ActiveObject {
public:
    using Body = std::function<void(const StopToken&)>;
    using StopHook = std::function<void()>;

    /** The bound of stop() and join() unless the caller gives one. */
    static constexpr std::chrono::milliseconds kDefaultStopBound{5000};

    /** `name` names the thread (the system shows its first 15 bytes). */
    explicit ActiveObject(std::string name);
    /** Asks for the stop and waits for the body to return (see the bounds above). */
    ~ActiveObject();
    ActiveObject(const ActiveObject&) = delete;
    ActiveObject& operator=(const ActiveObject&) = delete;

    /**
     * Starts a thread that runs `body` once. False when the object still has a thread (running,
     * or not yet joined after a stop) or the system gives no thread. An exception leaving the
     * body is logged and ends the thread as a return would.
     */
    bool start(Body body, StopHook onStop = {});

    /** Asks the body to end: the token reports it, its waits end, the stop hook runs. Does not
     *  wait. Harmless when nothing runs or a stop was asked already. */
    void requestStop();

    /** Ends the body's waitForWake (the current one, or else the next): there is work for it.
     *  Cheap; harmless when nothing runs. */
    void wake();

    /** requestStop(), then join(bound). True when the thread is gone (or there was none). */
    bool stop(std::chrono::milliseconds bound = kDefaultStopBound);

    /** Waits up to `bound` for the body to return, then reaps the thread. True when the thread is
     *  gone (or there was none); false on the object's own thread, which cannot wait for itself. */
    bool join(std::chrono::milliseconds bound = kDefaultStopBound);

    /** requestStop(), then waits until the body has returned however long it takes, logging a
     *  warning after each kDefaultStopBound: for an owner that frees what the body uses right
     *  afterwards. On the object's own thread it only asks. */
    void shutdown();

    /** True from a successful start until the body returns. */
    bool running() const;
    /** True on the object's own thread. */
    bool isCurrentThread() const;
    const std::string& name() const { return m_name; }

private:
    struct Impl;

    const std::string m_name;
    std::unique_ptr<Impl> m_impl;
};

} // namespace wq::concurrency
