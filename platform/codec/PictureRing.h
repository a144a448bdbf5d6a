#pragma once

// A small pool of pictures of one stage: pictures are handed downstream by shared pointer and
// reused once nobody else holds them, so a steady stream of one size allocates nothing.

#include "platform/codec/VideoData.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace UMC {

/**
 * A ring of `slots` pictures and a counter at the newest. Acquire looks at the newest slot and
 * then back through the older ones for a picture of exactly the asked size and format that
 * nobody else holds, and takes the first it finds; otherwise it advances the counter and puts a
 * new picture into that slot (a picture still held downstream lives on with its holders).
 *
 * Thread safety: the ring belongs to one thread; the pictures it gave out may be read and
 * released on any thread.
 */
class PictureRing {
public:
    explicit PictureRing(size_t slots = 10);
    ~PictureRing();
    PictureRing(const PictureRing&) = delete;
    PictureRing& operator=(const PictureRing&) = delete;

    /** A picture that nobody else holds, Init'ed to the size, format and alignment; its memory
     *  is not touched (Alloc it, or move a decoder frame into it). Null when Init refuses the
     *  size. */
    std::shared_ptr<VideoData> Acquire(int32_t width, int32_t height, ColorFormat format, int32_t alignment);

    /** Lets every slot that nobody else holds release its decoder frame, so that the decoder
     *  can reuse the memory. */
    void ReleaseIdleFrames();

    /** Pictures made since construction (a reused picture does not count). */
    uint64_t Allocations() const { return m_allocations; }
    size_t Slots() const { return m_slots.size(); }
    /** The slot the counter points at. */
    size_t Newest() const { return m_counter % m_slots.size(); }

private:
    std::vector<std::shared_ptr<VideoData>> m_slots;
    size_t m_counter = 0;
    uint64_t m_allocations = 0;
};

} // namespace UMC
