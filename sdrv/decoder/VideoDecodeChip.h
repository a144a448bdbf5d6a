#pragma once

// The video decode chip interface of the decoder operator: one chip per picture slot of a video
// record. Chips are used on the decoder operator's thread only; the pictures they give out may
// be read on any thread and are never changed while someone holds them.

#include "platform/codec/VideoData.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

namespace UMC {
struct DecodedBand;
}

namespace wq {

class VideoData;

/** The colour format of a chip's format code: 0 RGB32, 1 RGB24, 2 RGB565, 3 RGB555, 4 YV12 (the
 *  decoder operator's), 5 planar 4:2:0 with U before V, 6 YUY2; any other code NONE. */
UMC::ColorFormat ColorFormatOfCode(int32_t code);

class VideoDecodeChip {
public:
    virtual ~VideoDecodeChip();

    /** Prepares for a stream of `codec` (2 Motion JPEG, 4 MPEG-4, 8 H.264), pictures out in the
     *  colour format of `format`; width and height are the header's (output sizes follow the
     *  stream). False when the codec is not supported. */
    virtual bool init(int32_t codec, int32_t format, int32_t width, int32_t height) = 0;
    /** Releases the decoder. */
    virtual void close() = 0;
    /** Decodes picture `slot` of the record; null when there is no picture to show. */
    virtual std::shared_ptr<UMC::VideoData> decode(const VideoData& record, size_t slot) = 0;
    /** Decoded pictures per second, as last measured. */
    virtual float frameRate() const = 0;
    /** The codec given to init (0 before). */
    virtual int32_t codecId() const = 0;
    /** Each band of rows as the decoder finishes it, for a chip that decodes (see
     *  UMC::VideoDecoder::SetBandHandler); the others bring none. Set after init. */
    virtual void setBandHandler(std::function<void(const UMC::DecodedBand&)> handler) { (void)handler; }
};

} // namespace wq
