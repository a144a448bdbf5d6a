#pragma once

// Shrinks decoded pictures to about the size a tile shows them at, on the decoder's thread right
// after decoding or on the thread that composes the tile's draw: each output pixel is the average of a block of 2 x 2 or 4 x 4 input pixels, so the
// render thread uploads and converts a picture of the tile's size instead of sampling a picture
// many times larger (which costs more and aliases).
//
// Thread: one thread at a time per reducer. The pictures it gives out may be read and released on
// any thread; a picture is written again only once nobody else holds it.

#include "platform/codec/PictureRing.h"

#include <cstdint>
#include <memory>

namespace wq {

class PictureReducer {
public:
    /** `slots`: how many of its pictures may be held downstream before it makes more. */
    explicit PictureReducer(size_t slots = 8);
    ~PictureReducer();
    PictureReducer(const PictureReducer&) = delete;
    PictureReducer& operator=(const PictureReducer&) = delete;

    /** The block size (1, 2 or 4) that shrinks a `cropWidth` x `cropHeight` part of a picture
     *  without making it smaller than the `shownWidth` x `shownHeight` it is drawn at: 1 when the
     *  part is shown less than twice reduced, or any size is empty. */
    static int factorFor(int cropWidth, int cropHeight, int shownWidth, int shownHeight);

    /** The picture averaged over blocks of `factor` x `factor` pixels: a YV12 picture of
     *  (width / factor) x (height / factor), each rounded down to even. It covers the first
     *  factor times that many pixels of the source; the rest (fewer than 2 * factor columns or
     *  rows) is left out. Null when the source is not a YV12 picture with planes, the factor is
     *  not 2 or 4, or the result would be smaller than 2 x 2. */
    std::shared_ptr<const UMC::VideoData> reduce(const UMC::VideoData& picture, int factor);

    /** Pictures made since construction (reused ones do not count). */
    uint64_t allocations() const { return m_ring.Allocations(); }

    /** One plane: `rows` x `columns` output bytes, each the rounded average of a block of
     *  `factor` (2 or 4) square input bytes. */
    static void reducePlane(const uint8_t* source, size_t sourcePitch, uint8_t* target, size_t targetPitch,
                            int columns, int rows, int factor);

private:
    UMC::PictureRing m_ring;
};

} // namespace wq
