#pragma once

// Video decoding (H.264, MPEG-4 Part 2, Motion JPEG) on libavcodec, one compressed picture per
// call. Decoded pictures are handed out without a copy: the output picture holds a reference to
// the decoder's frame memory, which returns to the decoder when the last holder lets go.

#include "platform/codec/UmcStatus.h"

#include <cstdint>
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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    VideoStreamType m_type = UNDEF_VIDEO;
};

} // namespace UMC
