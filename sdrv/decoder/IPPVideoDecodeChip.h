#pragma once

// The decoding video chip: H.264, MPEG-4 or Motion JPEG pictures through the codec layer into a
// ring of output pictures in the requested colour format.

#include "platform/codec/UmcStatus.h"
#include "sdrv/decoder/VideoDecodeChip.h"
#include "xutil/timestamp.h"

#include <memory>

namespace log4cpp {
class Category;
}

namespace UMC {
class MediaData;
class VideoDecoder;
class PictureConverter;
class PictureRing;
} // namespace UMC

namespace wq {

/** The most pixels a tile decodes of a camera that announced `width` x `height` (0: unknown):
 *  twice that, at least Full HD, at most the codec layer's own limit. */
int64_t TilePixelLimit(int32_t width, int32_t height);

/**
 * Decoding starts at a key picture (at once for Motion JPEG); pictures before it are skipped. A
 * decoder that fails inside (the codec layer's UMC_ERR_FAILED) is closed and opened again at the
 * next key picture; an invalid picture yields nothing, and a key picture that is invalid, or that
 * finds the decoder silent for longer than any reordering explains, is tried once more with a
 * freshly opened decoder, so that damage never stops a stream for good. Decoded 4:2:0 pictures asked for as
 * YV12 or planar 4:2:0 are handed on without a copy (the decoder's frame memory, held by the
 * picture); other formats are converted once into a ring picture.
 *
 * The output ring holds ten pictures: a picture handed downstream is never reused while a later
 * stage still holds it; allocation happens only when the size changes or all ten are held.
 *
 * Pictures larger than TilePixelLimit of the announced size are refused before the decoder
 * allocates anything for them, with one log line until a picture is shown again: a stream that
 * claims huge pictures costs neither memory nor time, and the tile goes on with the next
 * picture it can show.
 *
 * Thread: the decoder operator's thread only.
 */
class IPPVideoDecodeChip : public VideoDecodeChip {
public:
    /** `clock` times the decoding rate's three-second windows. */
    explicit IPPVideoDecodeChip(const Clock& clock = SystemClock());
    ~IPPVideoDecodeChip() override;
    IPPVideoDecodeChip(const IPPVideoDecodeChip&) = delete;
    IPPVideoDecodeChip& operator=(const IPPVideoDecodeChip&) = delete;

    bool init(int32_t codec, int32_t format, int32_t width, int32_t height) override;
    void close() override;
    std::shared_ptr<UMC::VideoData> decode(const VideoData& record, size_t slot) override;
    float frameRate() const override { return m_frameRate; }
    int32_t codecId() const override { return m_codec; }
    void setBandHandler(std::function<void(const UMC::DecodedBand&)> handler) override;

    /** Output pictures made since init (reused pictures do not count). */
    uint64_t ringAllocations() const;
    /** Whether the decoder must be opened before the next picture. */
    bool needsInit() const { return m_needsInit; }

protected:
    /** One call of the decoder (input null: give out a picture held back). Tests replace it to
     *  make the decoder fail. */
    virtual UMC::Status runDecoder(const UMC::MediaData* input, UMC::VideoData* output);

private:
    /** The decoder on the current input, and once more without input when it held back. */
    UMC::Status decodeOnce();
    void logFailure(const VideoData& record, UMC::Status status);
    /** A picture too large for the tile: see the class. */
    std::shared_ptr<UMC::VideoData> refuse(const VideoData& record);
    std::shared_ptr<UMC::VideoData> giveOut();
    void countPicture();

    const Clock& m_clock;
    log4cpp::Category& m_log;
    std::unique_ptr<UMC::VideoDecoder> m_decoder;
    std::function<void(const UMC::DecodedBand&)> m_bandHandler;
    std::unique_ptr<UMC::MediaData> m_input;
    std::unique_ptr<UMC::VideoData> m_decoded;
    std::unique_ptr<UMC::PictureConverter> m_converter;
    std::unique_ptr<UMC::PictureRing> m_ring;
    UMC::ColorFormat m_colorFormat = UMC::NONE;
    bool m_needsInit = true;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_codec = 0;
    float m_frameRate = 0.0f;
    int32_t m_framesCounted = 0;
    int32_t m_silentInputs = 0; //< pictures in a row that gave nothing since the last one out
    int64_t m_pixelLimit = 0;
    bool m_refusing = false; //< pictures were refused for their size since the last one out
    TimeValue m_windowStart;
};

} // namespace wq
