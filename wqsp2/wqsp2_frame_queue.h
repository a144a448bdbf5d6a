#pragma once

// The frames a stream client holds until its caller reads them: everything the recorder sent on
// the stream (video headers, media packets, stream codes, query results) in arrival order,
// bounded by count and by bytes, so that a recorder that streams while the client waits for an
// answer (or a caller that stops reading) cannot make the client grow without limit.
//
// Overflow: video packets fall under the video rule (whole groups of pictures are dropped from
// the oldest on, never a key frame alone, and after a drop nothing until the next key frame);
// the other frames (headers, audio, events, stream codes, query results) keep their place unless
// they alone fill their own limit, when the oldest of them go. What is dropped is counted and
// logged once per stream.
//
// Thread safety: one thread (the client's).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "avaf/element.h"

namespace wq {

namespace concurrency {
template <typename T>
class BoundedQueue;
} // namespace concurrency

/** The bounds of a client's unread frames: video packets, and everything else. */
struct WQSP2FrameLimits {
    size_t videoCount = 65536;
    uint64_t videoBytes = 32ull * 1024 * 1024;
    size_t otherCount = 65536;
    uint64_t otherBytes = 8ull * 1024 * 1024;
};

class WQSP2FrameQueue {
public:
    using Frame = std::shared_ptr<AVAFElement>;
    using Limits = WQSP2FrameLimits;

    explicit WQSP2FrameQueue(const Limits& limits = Limits());
    ~WQSP2FrameQueue();
    WQSP2FrameQueue(const WQSP2FrameQueue&) = delete;
    WQSP2FrameQueue& operator=(const WQSP2FrameQueue&) = delete;

    /** Appends a frame as it arrived; a null frame is ignored. */
    void push(Frame frame);
    /** Puts a frame before every other one (a query's closing packet). */
    void pushFront(Frame frame);
    /** Takes the oldest frame; false when there is none. */
    bool pop(Frame& frame);
    bool empty() const;
    /** Drops everything (a new stream, or the connection ends); the loss log is armed again. */
    void clear();
    /** Frames dropped by the limits since the queue was made. */
    uint64_t dropped() const;

private:
    struct Entry {
        Frame frame;
        uint64_t order = 0; //< arrival order across both queues
    };
    using Queue = concurrency::BoundedQueue<Entry>;
    /** The oldest entry of a queue, taken out of it to compare orders. */
    static std::optional<Entry>& Peek(Queue& queue, std::optional<Entry>& head);
    void logLoss();

    Limits m_limits;
    std::unique_ptr<Queue> m_video;
    std::unique_ptr<Queue> m_other;
    std::optional<Entry> m_videoHead;
    std::optional<Entry> m_otherHead;
    std::deque<Frame> m_front;
    uint64_t m_order = 0;
    uint64_t m_droppedBefore = 0; //< dropped when the loss was last logged
    bool m_lossLogged = false;
};

} // namespace wq
