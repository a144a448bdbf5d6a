#pragma once

// Shrinks decoded pictures to about the size a tile shows them at: band by band while the
// decoder writes a picture (its rows still in the processor's caches), else on the decoder's
// thread right after decoding or on the thread that composes the tile's draw. Each output pixel
// is the average of a block of 2 x 2 or 4 x 4 input pixels, so the render thread uploads and
// converts a picture of the tile's size instead of sampling a picture many times larger (which
// costs more and aliases).
//
// Thread: one thread at a time per reducer. The pictures it gives out may be read and released on
// any thread; a picture is written again only once nobody else holds it.

#include "platform/codec/PictureRing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace UMC {
struct DecodedBand;
}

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

    /** Reduces the rows of a band its decoder has just finished, while they are still in the
     *  processor's caches; the band at row 0 starts the picture (anew). The reduction of a
     *  picture whose rows all came by is kept for takeBands; a picture whose bands skip rows or
     *  change factor is left to reduce. */
    void reduceBand(const UMC::DecodedBand& band, int factor);

    /** The reduction made band by band of `picture` (named by its plane 0) with `factor`, the
     *  same as reduce would make; null when its bands did not cover it. Either way the picture's
     *  bands are forgotten. */
    std::shared_ptr<const UMC::VideoData> takeBands(const UMC::VideoData& picture, int factor);

    /** Forgets every picture begun band by band: their decoder is gone, and so may be their
     *  memory, which another decoder's pictures may take. */
    void forgetBands() { m_banded.clear(); }

    /** Pictures made since construction (reused ones do not count). */
    uint64_t allocations() const { return m_ring.Allocations(); }

    /** The processor's vectors a reduction uses: the widest it has, unless fewer were asked for. */
    enum class Vectors { Plain, Avx2, Avx512 };
    /** Every reducer of the process uses at most `vectors` from now on (for tests and the bench,
     *  which compare them); returns what was set before. */
    static Vectors setVectors(Vectors vectors);
    static Vectors vectors();

    /** One plane: `rows` x `columns` output bytes, each the rounded average of a block of
     *  `factor` (2 or 4) square input bytes. */
    static void reducePlane(const uint8_t* source, size_t sourcePitch, uint8_t* target, size_t targetPitch,
                            int columns, int rows, int factor);

private:
    /** A picture being reduced band by band. */
    struct Banded {
        const uint8_t* key = nullptr; //< the source's plane 0
        int factor = 0;
        int sourceWidth = 0, sourceHeight = 0;
        int finishedRows = 0;                  //< source rows the bands have covered
        int lumaRows = 0, chromaRows = 0;      //< output rows made
        std::shared_ptr<UMC::VideoData> out;   //< null once the bands went wrong
        uint64_t started = 0;
    };

    /** An empty picture of the reduced size of a `width` x `height` source; null when too small. */
    std::shared_ptr<UMC::VideoData> acquire(int width, int height, int factor);

    UMC::PictureRing m_ring;
    std::vector<Banded> m_banded; //< at most kBandedPictures, the oldest dropped first
    uint64_t m_bandStarts = 0;
};

} // namespace wq
