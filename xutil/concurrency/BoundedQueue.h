#pragma once

// The one queue between threads: first in, first out, bounded by a count and by bytes, with an
// overflow rule chosen per queue.
//
// Admission: an item fits while the queue holds fewer than `maxCount` items and its bytes keep
// the total within `maxBytes`. An item larger than `maxBytes` fits only into an empty queue, so
// a queue never holds more than max(maxBytes, its largest item) and an oversized item cannot
// block its producer forever.
//
// Overflow rules, for an item that does not fit:
// - Refuse: push() answers Refused (the producer keeps the item, stops reading, retries); the
//   waiting form of push waits a bounded time for room first.
// - DropOldest: items are dropped from the head until the new one fits.
// - DropUntilKeyFrame (video): frames only make sense from a key frame on, so frames are dropped
//   in whole groups (a key frame with the frames after it up to the next key frame), never a key
//   frame alone. A key frame that does not fit pushes out the oldest groups until it fits. A
//   frame after a key frame pushes out the oldest groups except its own; when even that is not
//   enough it is dropped, and so is every frame after it until the next key frame, which starts
//   cleanly. Frames at the head that follow a key frame already taken count as a group.
// Dropped items are counted (stats()) so that the owner can log the loss once.
//
// Waits: every blocking call takes a bound. close() refuses later pushes and wakes every waiter;
// what is queued stays takeable, and pop answers Closed once the queue is closed and empty.
//
// Thread safety: every member may be called from any thread. Dropped items are destroyed after
// the queue's lock is released.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace wq::concurrency {

enum class Overflow { Refuse = 1, DropOldest, DropUntilKeyFrame };

/** What an item is to the video rule; the other rules ignore it. */
enum class FrameKind { Key = 1, Delta };

enum class PushResult {
    Queued = 1,   //< the item is in the queue (older items may have been dropped for it)
    Refused,      //< Refuse rule: no room; the item was not taken
    Dropped,      //< video rule: the item was dropped (counted in stats)
    Closed,       //< the queue is closed; the item was not taken
};

enum class PopResult { Taken = 1, TimedOut, Closed };

struct QueueLimits {
    size_t maxCount = 0;
    uint64_t maxBytes = 0;
};

struct QueueStats {
    uint64_t droppedItems = 0;   //< by DropOldest and the video rule
    uint64_t droppedBytes = 0;
    uint64_t refusedItems = 0;   //< pushes answered Refused
};

template <typename T>
class BoundedQueue {
public:
    /** A count limit below 1 is taken as 1. */
    BoundedQueue(QueueLimits limits, Overflow overflow)
        : m_limits{limits.maxCount > 0 ? limits.maxCount : 1, limits.maxBytes}, m_overflow(overflow)
    {
    }
    BoundedQueue(const BoundedQueue&) = delete;
    BoundedQueue& operator=(const BoundedQueue&) = delete;

    /** Appends `item` weighing `bytes` under the queue's overflow rule; never waits. */
    PushResult push(T item, uint64_t bytes, FrameKind kind = FrameKind::Delta)
    {
        std::vector<T> dropped; // destroyed after the lock is released
        std::unique_lock<std::mutex> lock(m_mutex);
        return pushLocked(lock, std::move(item), bytes, kind, dropped);
    }

    /** Refuse rule: waits up to `waitForRoom` for room, then answers as push does. */
    PushResult push(T item, uint64_t bytes, std::chrono::milliseconds waitForRoom)
    {
        std::vector<T> dropped;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_overflow == Overflow::Refuse && waitForRoom.count() > 0 && !m_closed && !fits(bytes)) {
            ++m_roomWaiters;
            m_room.wait_for(lock, waitForRoom, [&] { return m_closed || fits(bytes); });
            --m_roomWaiters;
        }
        return pushLocked(lock, std::move(item), bytes, FrameKind::Delta, dropped);
    }

    /** Takes the head, waiting up to `wait` for one (non-positive: no wait). */
    PopResult pop(T& out, std::chrono::milliseconds wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_items.empty() && !m_closed && wait.count() > 0) {
            ++m_itemWaiters;
            m_ready.wait_for(lock, wait, [this] { return m_closed || !m_items.empty(); });
            --m_itemWaiters;
        }
        if (m_items.empty())
            return m_closed ? PopResult::Closed : PopResult::TimedOut;
        out = std::move(m_items.front().item);
        m_bytes -= m_items.front().bytes;
        m_items.pop_front();
        if (m_roomWaiters > 0)
            m_room.notify_all();
        return PopResult::Taken;
    }

    /** Takes the head if there is one. */
    bool tryPop(T& out) { return pop(out, std::chrono::milliseconds(0)) == PopResult::Taken; }

    /** Refuses every later push and wakes every waiter; queued items stay takeable. */
    void close()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_closed = true;
        }
        m_ready.notify_all();
        m_room.notify_all();
    }

    /** Drops everything queued (not counted as overflow); stays open. Under the video rule the
     *  next frame queued is a key frame, as the rest of a group whose start is gone is useless. */
    void clear()
    {
        std::deque<Entry> gone;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            gone.swap(m_items);
            m_bytes = 0;
            m_awaitingKeyFrame = true;
        }
        m_room.notify_all();
    }

    size_t count() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_items.size();
    }
    uint64_t bytes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    bool closed() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }
    QueueStats stats() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_stats;
    }
    QueueLimits limits() const { return m_limits; }

private:
    struct Entry {
        T item;
        uint64_t bytes;
        bool key;
    };

    bool fits(uint64_t bytes) const
    {
        return m_items.size() < m_limits.maxCount && (m_items.empty() || m_bytes + bytes <= m_limits.maxBytes);
    }

    PushResult pushLocked(std::unique_lock<std::mutex>& lock, T&& item, uint64_t bytes, FrameKind kind,
                          std::vector<T>& dropped)
    {
        if (m_closed)
            return PushResult::Closed;
        const bool key = kind == FrameKind::Key;
        if (!fits(bytes)) {
            switch (m_overflow) {
            case Overflow::Refuse:
                ++m_stats.refusedItems;
                return PushResult::Refused;
            case Overflow::DropOldest:
                while (!fits(bytes))
                    dropHead(1, dropped);
                break;
            case Overflow::DropUntilKeyFrame:
                if (!makeRoomForFrame(bytes, key, dropped))
                    return dropFrame(bytes);
                break;
            }
        } else if (m_overflow == Overflow::DropUntilKeyFrame && m_awaitingKeyFrame && !key) {
            return dropFrame(bytes);
        }
        if (key)
            m_awaitingKeyFrame = false;
        m_items.push_back(Entry{std::move(item), bytes, key});
        m_bytes += bytes;
        // Woken under the lock: measured faster here than waking after the unlock, where the
        // taker and the next put race for the lock.
        if (m_itemWaiters > 0)
            m_ready.notify_one();
        lock.unlock();
        return PushResult::Queued;
    }

    /** Video rule: drops the oldest groups until a frame of `bytes` fits. A key frame may push
     *  out every group; any other frame never its own (the last). False when it cannot fit. */
    bool makeRoomForFrame(uint64_t bytes, bool key, std::vector<T>& dropped)
    {
        if (!key && m_awaitingKeyFrame)
            return false;
        while (!fits(bytes)) {
            const size_t group = headGroupLength();
            if (!key && group == m_items.size())
                return false;
            dropHead(group, dropped);
        }
        return true;
    }

    /** The head item and the items after it up to (not including) the next key frame. */
    size_t headGroupLength() const
    {
        size_t n = 1;
        while (n < m_items.size() && !m_items[n].key)
            ++n;
        return n;
    }

    void dropHead(size_t n, std::vector<T>& dropped)
    {
        for (; n > 0 && !m_items.empty(); --n) {
            ++m_stats.droppedItems;
            m_stats.droppedBytes += m_items.front().bytes;
            m_bytes -= m_items.front().bytes;
            dropped.push_back(std::move(m_items.front().item));
            m_items.pop_front();
        }
    }

    PushResult dropFrame(uint64_t bytes)
    {
        m_awaitingKeyFrame = true;
        ++m_stats.droppedItems;
        m_stats.droppedBytes += bytes;
        return PushResult::Dropped;
    }

    const QueueLimits m_limits;
    const Overflow m_overflow;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;   //< an item arrived or the queue closed
    std::condition_variable m_room;    //< room was made or the queue closed
    std::deque<Entry> m_items;
    uint64_t m_bytes = 0;
    int m_itemWaiters = 0;
    int m_roomWaiters = 0;
    bool m_closed = false;
    bool m_awaitingKeyFrame = false;   //< video rule: dropping until the next key frame
    QueueStats m_stats;
};

} // namespace wq::concurrency
