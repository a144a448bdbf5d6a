#pragma once

// Messages to the video-wall programs, written by one worker thread so that a wall that stops
// reading its mailslot never holds the user-interface thread. Each wall has its own queue: its
// messages arrive in the order they were posted, a full slot keeps its message for the next try,
// and what one wall may make the program hold is bounded in bytes.

#include "xutil/concurrency/ActiveObject.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pelion {

class WallMessenger {
public:
    /** One write to a wall's slot waiting at most `waitMs` for room; false when the slot's queue
     *  stayed full (the message was not written and is tried again), true when it was written or
     *  can never be (no such slot, too large). */
    using Write = std::function<bool(const std::u16string& slot, const std::u16string& message, int waitMs)>;

    struct Limits {
        /** Bytes of messages held for one wall; beyond it the oldest are dropped. */
        size_t maxQueuedBytes = 1024 * 1024;
        /** The longest one write waits for a full slot before the worker turns to the next wall
         *  (and the longest a stop waits for the write under way). */
        int writeWaitMs = 1000;
    };

    /** Writes with CLumoViewControlHelper. */
    WallMessenger();
    explicit WallMessenger(Write write, Limits limits);
    /** Stop. */
    ~WallMessenger();
    WallMessenger(const WallMessenger&) = delete;
    WallMessenger& operator=(const WallMessenger&) = delete;

    /** Queues the message for the slot and returns: never waits for the wall. Nothing after Stop.
     *  Any thread. */
    void Post(const std::u16string& slot, std::u16string message);
    /** Drops what is queued for the slot (its wall was ended); a write under way finishes. */
    void Forget(const std::u16string& slot);
    /** Ends the worker after the write under way (at most one write wait) and drops, with a log
     *  line per wall, what is still queued. Later posts do nothing. */
    void Stop();

    /** Bytes queued for the slot now (the message being written not counted). */
    size_t QueuedBytes(const std::u16string& slot) const;

private:
    struct Queue;

    void Run(const wq::concurrency::StopToken& stop);
    Queue* Find(const std::u16string& slot);
    const Queue* Find(const std::u16string& slot) const;
    void DropOldest(Queue& queue);

    const Write m_write;
    const Limits m_limits;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Queue>> m_queues; // guarded by m_mutex
    size_t m_next = 0;                            // the queue served next, in turn
    bool m_stopped = false;
    wq::concurrency::ActiveObject m_worker{"wq-wall-writer"}; // started by the first post
};

} // namespace pelion
