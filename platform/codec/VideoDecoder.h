#pragma once

// Video decoding (H.264, MPEG-4 Part 2, Motion JPEG) on libavcodec, one compressed picture per
// call. Decoded pictures are handed out without a copy: the output picture holds a reference to
// the decoder's frame memory, which returns to the decoder when the last holder lets go.

#include "platform/codec/UmcStatus.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace UMC {

class MediaData;
class VideoData;

/** The stream types of the video decoders. */
enum VideoStreamType : int32_t {
    UNDEF_VIDEO = 0,
    MPEG4_VIDEO = 0x14,
    H264_VIDEO = 0x180,
    MJPEG_VIDEO = 0x20000,
};

/** The most pixels a decoded picture may have: 5000 x 4000, the largest picture the recorders'
 *  stream header may announce. A stream claiming larger pictures cannot make a decoder spend
 *  more. */
inline constexpr int64_t kMaxVideoPixels = 5000LL * 4000LL;

/** Rows of a picture being decoded that the decoder has finished: what they show does not change
 *  any more. The planes are the picture's as it will be given out (plane 0's pointer names it). */
struct DecodedBand {
    const uint8_t* y = nullptr;
    const uint8_t* u = nullptr;
    const uint8_t* v = nullptr;
    size_t pitchY = 0;
    size_t pitchUV = 0;
    int32_t width = 0;  //< the picture's shown size; 4:2:0, chroma planes half of it rounded up
    int32_t height = 0;
    int32_t top = 0; //< rows [top, top + rows); a picture's first band starts at row 0
    int32_t rows = 0;
};

/**
 * One video decoder. Thread safety: none; a decoder is used by one thread at a time. Pictures it
 * has given out may be read on any thread.
 */
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    /** Opens the decoder for the stream type with `threads` decoding threads (1 decodes on the
     *  calling thread). An open decoder is closed first. UMC_ERR_UNSUPPORTED for another
     *  stream type, UMC_ERR_FAILED when the library refuses. */
    Status Init(VideoStreamType type, int32_t threads = 1);

    /** Releases the decoder; Init opens it again. */
    void Close();
    bool IsInitialized() const;
    VideoStreamType GetStreamType() const { return m_type; }

    /**
     * Decodes one compressed picture (`input`'s data; the bytes are not consumed) and gives out
     * the next decoded picture into `output`. With `input` null (or empty) nothing new is given:
     * a picture the decoder held back is given out if there is one.
     *
     * UMC_OK: `output` holds a picture. UMC_ERR_NOT_ENOUGH_DATA: the decoder needs more input
     * before a picture comes out. UMC_ERR_INVALID_STREAM: the input is not valid for the codec;
     * the decoder stays usable. UMC_ERR_FAILED: the decoder failed inside; Close and Init
     * before the next use. UMC_ERR_NOT_INITIALIZED before Init.
     */
    Status GetFrame(const MediaData* input, VideoData* output);

    /**
     * End of stream: gives out the pictures the decoder still holds, one per call (UMC_OK), then
     * UMC_ERR_END_OF_STREAM, after which the decoder starts a new stream with the next input.
     */
    Status Flush(VideoData* output);

    /** Drops what the decoder holds (after a seek) without giving it out. */
    void Reset();

    /**
     * Pictures of more than `pixels` pixels are refused before the decoder allocates frames for
     * them: GetFrame gives UMC_ERR_UNSUPPORTED (unless it gives out a picture decoded before) and
     * RefusedWidth/RefusedHeight their size; the decoder stays usable.
     * From the next Init; never above the layer's own limit, kMaxVideoPixels.
     */
    void SetPixelLimit(int64_t pixels);
    /** The size of the picture the last GetFrame refused for its size; 0 when it refused none. */
    int32_t RefusedWidth() const;
    int32_t RefusedHeight() const;

    /**
     * Hands each band of rows to `handler` (on the decoding thread, inside GetFrame) as soon as
     * the decoder has finished it, while the rows are still in the processor's caches, from the
     * top of each picture down without gaps. Bands come for H.264 decoded on the calling thread
     * only (Init with one thread), in 8-bit 4:2:0 frame pictures; other pictures bring none or stop
     * short of their bottom. Each new picture gets an empty band at row 0 first, and a picture the
     * decoder changes after its bands (hiding damage) gets one again before it is given out. A
     * picture cropped at its top or left is given out with other plane pointers than its bands.
     * Set before Init; an empty handler stops the bands at the next Init.
     */
    void SetBandHandler(std::function<void(const DecodedBand&)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    VideoStreamType m_type = UNDEF_VIDEO;
};

} // namespace UMC
