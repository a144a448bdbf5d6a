/*
 * Holds a stream's unread frames in two bounded queues, one for video and one for the rest, and
 * hands them back as one sequence. push stamps each frame with a rising order number and pop
 * compares the oldest entry of either side, so arrival order survives the split. Frames given to
 * pushFront bypass both the limits and the order. No lock is taken, so one thread has to make all
 * calls.
 */
#include "wqsp2/wqsp2_frame_queue.h"

#include <log4cpp/Category.hh>

#include "avaf/query_packet.h"
#include "avaf/values.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "xutil/concurrency/BoundedQueue.h"
#include "xutil/logging.h"

namespace wq {

namespace {

using concurrency::FrameKind;
using concurrency::Overflow;
using concurrency::QueueLimits;

constexpr uint32_t kFrameQueueWarn = 0x040300A0;
// What a query result weighs per record: records are held as shared text fields.
constexpr uint64_t kRecordWeight = 256;

/** Video packets fall under the video rule; `key` tells a key frame. */
bool IsVideo(const AVAFElement& frame, bool& key)
{
    const auto* packet = dynamic_cast<const AVAFPacket*>(&frame);
    if (!packet)
        return false;
    const PacketType type = packet->packetType();
    key = IsKeyFrameType(type);
    return PacketClass(type) == kClassVideo;
}

// Query results are weighed by record count: 2 alarms and 3 events give 64 + 256 * 5 = 1344. Other
// frames weigh their length, but at least 64, so even empty ones use up the byte limit.
uint64_t WeightOf(const AVAFElement& frame)
{
    if (const auto* q = dynamic_cast<const AVAFQueryDataPacket*>(&frame))
        return 64 + kRecordWeight * (q->alarms.size() + q->events.size() + q->clips.size());
    if (const auto* q = dynamic_cast<const AVAFQueryQuantizedDataPacket*>(&frame))
        return 64 + kRecordWeight * (q->alarms.size() + q->events.size() + q->clips.size());
    return std::max<uint64_t>(frame.length(), 64);
}

} // namespace

WQSP2FrameQueue::WQSP2FrameQueue(const Limits& limits)
    : m_limits(limits),
      m_video(std::make_unique<Queue>(QueueLimits{limits.videoCount, limits.videoBytes}, Overflow::DropUntilKeyFrame)),
      m_other(std::make_unique<Queue>(QueueLimits{limits.otherCount, limits.otherBytes}, Overflow::DropOldest))
{
}

// Defined here because the header only declares BoundedQueue, and unique_ptr needs the complete
// type to delete it.
WQSP2FrameQueue::~WQSP2FrameQueue() = default;

void WQSP2FrameQueue::push(Frame frame)
{
    if (!frame)
        return;
    bool key = false;
    const bool video = IsVideo(*frame, key);
    const uint64_t weight = WeightOf(*frame);
    // Moves the frame away, so its class and weight have to be worked out above.
    Entry entry{std::move(frame), ++m_order};
    if (video)
        m_video->push(std::move(entry), weight, key ? FrameKind::Key : FrameKind::Delta);
    else
        m_other->push(std::move(entry), weight);
    if (!m_lossLogged && dropped() > m_droppedBefore)
        logLoss();
}

void WQSP2FrameQueue::pushFront(Frame frame)
{
    if (frame)
        m_front.push_front(std::move(frame));
}

std::optional<WQSP2FrameQueue::Entry>& WQSP2FrameQueue::Peek(Queue& queue, std::optional<Entry>& head)
{
    // A head that lost the comparison in pop stays parked for the next call; overwriting it would
    // lose a frame.
    if (!head) {
        Entry entry;
        if (queue.tryPop(entry))
            head = std::move(entry);
    }
    return head;
}

bool WQSP2FrameQueue::pop(Frame& frame)
{
    if (!m_front.empty()) {
        frame = std::move(m_front.front());
        m_front.pop_front();
        return true;
    }
    std::optional<Entry>& video = Peek(*m_video, m_videoHead);
    std::optional<Entry>& other = Peek(*m_other, m_otherHead);
    std::optional<Entry>* first = nullptr;
    // With video order 5 and other order 3 the other frame goes first. Orders are unique, so there
    // are no ties.
    if (video && (!other || video->order < other->order))
        first = &video;
    else if (other)
        first = &other;
    if (!first)
        return false;
    frame = std::move((*first)->frame);
    first->reset();
    return true;
}

bool WQSP2FrameQueue::empty() const
{
    // A parked head is no longer in its queue's count, so both heads are checked too.
    return m_front.empty() && !m_videoHead && !m_otherHead && m_video->count() == 0 && m_other->count() == 0;
}

void WQSP2FrameQueue::clear()
{
    m_front.clear();
    m_videoHead.reset();
    m_otherHead.reset();
    // Taken out rather than cleared: a new stream may begin with any frame, as before a drop.
    Entry gone;
    while (m_video->tryPop(gone) || m_other->tryPop(gone)) {
    }
    // The new baseline: dropped() runs on over the queue's life, and only losses after this point
    // may trigger the log.
    m_droppedBefore = dropped();
    m_lossLogged = false;
}

uint64_t WQSP2FrameQueue::dropped() const
{
    return m_video->stats().droppedItems + m_other->stats().droppedItems;
}

void WQSP2FrameQueue::logLoss()
{
    m_lossLogged = true;
    WQ_LOG(ClientCategory(), 400, kFrameQueueWarn,
           "frames are not read as fast as they arrive: dropped until the next key frame (limits %llu and %llu bytes).",
           static_cast<unsigned long long>(m_limits.videoBytes), static_cast<unsigned long long>(m_limits.otherBytes));
}

} // namespace wq
