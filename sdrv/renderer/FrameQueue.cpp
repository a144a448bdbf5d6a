/*
 * Passes frames through a ring with two indices, push moving the write one and pop the read one.
 */
#include "sdrv/renderer/FrameQueue.h"

#include "sdrv/renderer/RenderFrame.h"

namespace wq {

void FrameQueue::push(std::shared_ptr<RenderFrame> frame)
{
    m_slots[m_write] = std::move(frame);
    const size_t next = (m_write + 1) % kSlots;
    // With m_read 0 and m_write 4, next is 0: advancing would make a full ring look empty.
    if (next != m_read)
        m_write = next;
}

std::shared_ptr<RenderFrame> FrameQueue::pop()
{
    if (empty())
        return nullptr;
    std::shared_ptr<RenderFrame> frame = m_slots[m_read];
    m_read = (m_read + 1) % kSlots;
    return frame;
}

void FrameQueue::clear()
{
    m_write = 0;
    m_read = 0;
    for (auto& slot : m_slots)
        slot.reset();
}

} // namespace wq
