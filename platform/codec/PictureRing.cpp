#include "platform/codec/PictureRing.h"

#include <atomic>

namespace UMC {

namespace {

/** Whether the ring holds the only reference. A holder on another thread releases with a
 *  release operation; the fence makes its last reads of the picture happen before the ring
 *  writes into it again. */
bool NobodyElseHolds(const std::shared_ptr<VideoData>& picture)
{
    if (!picture || picture.use_count() != 1)
        return false;
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

/** Counts wrap here; any multiple of the slot count keeps the walk the same. */
constexpr size_t kCounterWrap = 1000;

} // namespace

PictureRing::PictureRing(size_t slots) : m_slots(slots == 0 ? 1 : slots) {}

PictureRing::~PictureRing() = default;

std::shared_ptr<VideoData> PictureRing::Acquire(int32_t width, int32_t height, ColorFormat format, int32_t alignment)
{
    const size_t count = m_slots.size();
    for (size_t back = 0; back < count; ++back) {
        std::shared_ptr<VideoData>& slot = m_slots[(m_counter + count - back) % count];
        if (NobodyElseHolds(slot) && slot->GetWidth() == width && slot->GetHeight() == height &&
            slot->GetColorFormat() == format) {
            if (slot->Init(width, height, format, alignment) != UMC_OK)
                return nullptr;
            return slot;
        }
    }
    auto picture = std::make_shared<VideoData>();
    if (picture->Init(width, height, format, alignment) != UMC_OK)
        return nullptr;
    m_counter = (m_counter + 1) % (kCounterWrap - kCounterWrap % count);
    m_slots[m_counter % count] = picture;
    ++m_allocations;
    return picture;
}

void PictureRing::ReleaseIdleFrames()
{
    for (std::shared_ptr<VideoData>& slot : m_slots)
        if (NobodyElseHolds(slot))
            slot->ReleaseFrame();
}

} // namespace UMC
