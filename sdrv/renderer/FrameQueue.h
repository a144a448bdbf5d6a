#pragma once

// The frames waiting for one video window: a ring of five slots that holds at most four, so that
// a window that falls behind drops its newest frames instead of letting latency grow.

#include <array>
#include <cstddef>
#include <memory>

namespace wq {

struct RenderFrame;

/** Not thread-safe: the shared renderer guards every queue with its queue lock. */
class FrameQueue {
public:
    static constexpr size_t kSlots = 5;

    /** Stores the frame at the write slot; with four frames waiting the write index stays, so
     *  the frame is not queued and the next push overwrites it. */
    void push(std::shared_ptr<RenderFrame> frame);
    /** The oldest frame, or null when empty. The slot keeps its reference until a later push
     *  overwrites it. */
    std::shared_ptr<RenderFrame> pop();
    void clear();

    bool empty() const { return m_read == m_write; }
    size_t size() const { return (m_write + kSlots - m_read) % kSlots; }

private:
    std::array<std::shared_ptr<RenderFrame>, kSlots> m_slots;
    size_t m_write = 0;
    size_t m_read = 0;
};

} // namespace wq
