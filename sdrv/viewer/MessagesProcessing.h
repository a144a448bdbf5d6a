#pragma once

// The operator base of the stream pipeline: one worker thread that runs posted calls in order
// and, once per cycle, the operator's own work step.

#include "xutil/concurrency/ActiveObject.h"
#include "xutil/concurrency/BoundedQueue.h"

#include <sigc++/trackable.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

namespace wq {

/**
 * Other threads never call an operator's working code directly: they post calls, and the worker
 * thread runs them strictly one at a time in the order they were accepted, then runs `process`,
 * then sleeps until the next cycle (the period, 30 ms unless set) or until something is posted.
 * Commands of a derived operator are public members that only post a bound call of a private
 * member named with the suffix `_i`; they return at once.
 *
 * Threads:
 * - `process`, every posted call and everything they call run on the worker thread;
 * - `post`, `start`, `stop` and `setPeriod` may be called from any thread, `stop` and the
 *   destructor not from the worker thread itself (they wait for it);
 * - the task lock (`taskLock`) is held by the worker while it takes a posted call; a derived
 *   operator may hold it around its own work to keep posted calls from starting meanwhile.
 *
 * Stop and restart: only `start` clears the stopped state, so a stop asked for right after a
 * start is never lost; `stop` wakes a sleeping worker and returns within its bound whatever the
 * worker does (false when the worker has not ended by then). Posts while stopped are dropped
 * (and answered true); calls already queued stay queued and run after the next start. When
 * `process` returns false the thread ends but the operator is not stopped: posts are queued and
 * run once `start` is called again. The destructor stops the worker and destroys what is still
 * queued without running it.
 *
 * Bounds: the queue of posted calls holds at most the limits given at construction (a count,
 * and bytes as the posters weigh their calls); a post beyond them is refused: `post` answers
 * false and the call is destroyed unrun.
 */
class MessagesProcessing : public sigc::trackable {
public:
    using Call = std::function<void()>;

    static constexpr std::chrono::milliseconds kDefaultPeriod{30};
    static constexpr concurrency::QueueLimits kDefaultLimits{10000, 256ull * 1024 * 1024};

    /** Stopped, no thread; `name` names the worker thread. */
    explicit MessagesProcessing(std::string name = "wq-operator", concurrency::QueueLimits limits = kDefaultLimits);
    virtual ~MessagesProcessing();
    MessagesProcessing(const MessagesProcessing&) = delete;
    MessagesProcessing& operator=(const MessagesProcessing&) = delete;

    /** Clears the stopped state and starts the worker thread unless it still runs; true. */
    bool start();

    /** Stops the worker and waits for it up to `bound`; true when it has ended (or never ran). */
    bool stop(std::chrono::milliseconds bound = concurrency::ActiveObject::kDefaultStopBound);

    /**
     * Queues `call` (weighing `bytes` against the byte limit) for the worker thread and wakes it.
     * True when queued, and also when dropped because the operator is stopped; false when the
     * queue is full (the call is destroyed unrun) or the call is empty.
     */
    bool post(Call call, uint64_t bytes = 0);

    /** The longest sleep between two cycles; read after each `process`, so it takes effect from
     *  the next wait. Negative periods count as 0. */
    void setPeriod(std::chrono::milliseconds period);
    std::chrono::milliseconds period() const;
    /** The same in milliseconds. */
    void setWaitTime(int32_t milliseconds) { setPeriod(std::chrono::milliseconds(milliseconds)); }

    bool stopped() const { return m_stopped.load(); }
    /** True from a successful start until the worker thread ends. */
    bool running() const { return m_worker.running(); }
    /** Calls waiting in the queue. */
    size_t pending() const { return m_queue.count(); }

protected:
    /** The operator's work step, once per cycle on the worker thread after the queued calls ran.
     *  The base's returns true; false ends the worker loop. */
    virtual bool process();

    /** The lock the worker holds while it takes a posted call (not recursive). */
    std::mutex& taskLock() { return m_taskLock; }

    /** Worker, right before it sleeps up to `wait` (each sleep ends in a wake-up: tests count
     *  them here). Called under the wake lock: it must not post. The base's does nothing. */
    virtual void aboutToSleep(std::chrono::milliseconds wait) { (void)wait; }
    /** The next cycle follows at once, without the wait: from `process` when work is left over,
     *  from any thread when what the cycle waits for changed. */
    void continueAtOnce() { wake(); }

private:
    void svc(const concurrency::StopToken& token);
    /** Runs queued calls until the queue is empty or the operator is stopped. */
    void dispatchMessages(const concurrency::StopToken& token);
    void wake();

    std::atomic<bool> m_stopped{true};
    std::atomic<int64_t> m_periodMs{kDefaultPeriod.count()};
    concurrency::BoundedQueue<Call> m_queue;
    std::mutex m_taskLock;
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    bool m_woken = false; //< guarded by m_wakeLock
    std::mutex m_startLock; //< serialises start and stop
    concurrency::ActiveObject m_worker;
};

} // namespace wq
