#pragma once

// JPEG pictures on libjpeg-turbo's TurboJPEG interface: still pictures, snapshots and the frames
// of exported clips are encoded here, and single JPEG pictures decoded.

#include "platform/codec/VideoData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace UMC {

/**
 * One TurboJPEG encoder and decoder. Thread safety: none; one object per thread.
 */
class JpegCodec {
public:
    /** Largest width or height a JPEG to decode may announce; larger pictures are refused
     *  before anything is allocated. */
    static constexpr int kMaxDimension = 8192;

    JpegCodec();
    ~JpegCodec();
    JpegCodec(const JpegCodec&) = delete;
    JpegCodec& operator=(const JpegCodec&) = delete;

    /**
     * Encodes a picture (YV12, YUV420, GRAY, RGB24 or RGB32) at `quality` (1-100) into `out`,
     * which is replaced. YUV input is encoded at 4:2:0 without conversion.
     */
    Status Encode(const VideoData& picture, int quality, std::vector<uint8_t>& out);

    /**
     * Decodes a JPEG picture into `picture`, in `format`:
     * YV12, YUV420, RGB24, RGB32 or GRAY (Init is redone with the JPEG's size and `alignment`,
     * and the planes allocated). Pictures stored at 4:2:0 decode to YV12/YUV420 without
     * conversion. UMC_ERR_INVALID_STREAM for data that is not a JPEG picture or is damaged,
     * UMC_ERR_UNSUPPORTED for a size above kMaxDimension.
     */
    Status Decode(const uint8_t* data, size_t size, ColorFormat format, VideoData& picture,
                  int32_t alignment = 8);

    /** TurboJPEG's text for the last failure. */
    std::string LastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace UMC
