#include "sdrv/decoder/IPPVideoDecodeChip.h"

#include "platform/codec/MediaData.h"
#include "platform/codec/PictureConverter.h"
#include "platform/codec/PictureRing.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "sdrv/decoder/DecoderLog.h"
#include "sdrv/stream_source/StreamData.h"
#include "xutil/logging.h"

#include <algorithm>

namespace wq {

namespace {

constexpr size_t kRingSlots = 10;
/** Pitches of converted pictures: a multiple of 32 (and so of the 8 the renderer needs) keeps
 *  the SIMD converters at full speed. */
constexpr int32_t kLineAlignment = 32;
constexpr int32_t kRateWindowMs = 3000;
/** Pictures in a row without output after which a key picture reopens the decoder: more than any
 *  stream holds back for reordering (H.264 holds at most 16). */
constexpr int32_t kStallInputs = 17;
/** Pictures may be larger than the camera announced (a setting changed since the header was
 *  made), but not without end: twice its pixels, never less than Full HD. */
constexpr int64_t kAnnouncedMargin = 2;
constexpr int64_t kSmallestPixelLimit = 1920LL * 1088LL;

UMC::VideoStreamType StreamTypeOf(int32_t codec)
{
    switch (codec) {
    case kCodecMjpeg:
        return UMC::MJPEG_VIDEO;
    case kCodecMpeg4:
        return UMC::MPEG4_VIDEO;
    case kCodecH264:
        return UMC::H264_VIDEO;
    default:
        return UMC::UNDEF_VIDEO;
    }
}

} // namespace

int64_t TilePixelLimit(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return UMC::kMaxVideoPixels;
    return std::clamp(int64_t{width} * height * kAnnouncedMargin, kSmallestPixelLimit, UMC::kMaxVideoPixels);
}

UMC::ColorFormat ColorFormatOfCode(int32_t code)
{
    switch (code) {
    case 0:
        return UMC::RGB32;
    case 1:
        return UMC::RGB24;
    case 2:
        return UMC::RGB565;
    case 3:
        return UMC::RGB555;
    case 4:
        return UMC::YV12;
    case 5:
        return UMC::YUV420;
    case 6:
        return UMC::YUY2;
    default:
        return UMC::NONE;
    }
}

VideoDecodeChip::~VideoDecodeChip() = default;

IPPVideoDecodeChip::IPPVideoDecodeChip(const Clock& clock)
    : m_clock(clock), m_log(DecoderLog()), m_windowStart(clock.Now())
{
}

IPPVideoDecodeChip::~IPPVideoDecodeChip() = default;

bool IPPVideoDecodeChip::init(int32_t codec, int32_t format, int32_t width, int32_t height)
{
    if (StreamTypeOf(codec) == UMC::UNDEF_VIDEO) {
        WQ_LOG(m_log, 300, kDecoderError, "[IPPVideoDecodeChip] Unkown codec ID : %d", codec);
        return false;
    }
    m_decoder = std::make_unique<UMC::VideoDecoder>();
    m_decoder->SetBandHandler(m_bandHandler);
    m_input = std::make_unique<UMC::MediaData>();
    m_decoded = std::make_unique<UMC::VideoData>();
    m_converter = std::make_unique<UMC::PictureConverter>();
    m_ring = std::make_unique<UMC::PictureRing>(kRingSlots);
    m_needsInit = true;
    m_colorFormat = ColorFormatOfCode(format);
    m_width = width;
    m_height = height;
    m_codec = codec;
    m_pixelLimit = TilePixelLimit(width, height);
    m_refusing = false;
    return true;
}

void IPPVideoDecodeChip::close()
{
    if (m_decoder)
        m_decoder->Close();
}

void IPPVideoDecodeChip::setBandHandler(std::function<void(const UMC::DecodedBand&)> handler)
{
    m_bandHandler = std::move(handler);
    if (m_decoder)
        m_decoder->SetBandHandler(m_bandHandler); // the decoder opens at the next key picture
}

uint64_t IPPVideoDecodeChip::ringAllocations() const { return m_ring ? m_ring->Allocations() : 0; }

UMC::Status IPPVideoDecodeChip::runDecoder(const UMC::MediaData* input, UMC::VideoData* output)
{
    return m_decoder->GetFrame(input, output);
}

std::shared_ptr<UMC::VideoData> IPPVideoDecodeChip::decode(const VideoData& record, size_t slot)
{
    const std::shared_ptr<UMC::VideoData>& picture = record.picture(slot);
    if (!picture || !m_decoder)
        return nullptr;
    m_input->SetBufferPointer(picture->GetDataPointer(), picture->GetDataSize());

    if (m_needsInit) {
        // Pictures before the first key picture cannot be decoded; Motion JPEG pictures stand alone.
        if (m_codec != kCodecMjpeg && !record.isKeyFrame())
            return nullptr;
        m_decoder->SetPixelLimit(m_pixelLimit);
        const UMC::Status status = m_decoder->Init(StreamTypeOf(m_codec), 1);
        if (status != UMC::UMC_OK) {
            WQ_LOG(m_log, 300, kDecoderError,
                   "[IPPVideoDecodeChip] Error: Video decoder initialization failed, status: [%d]", status);
            return nullptr;
        }
        m_needsInit = false;
        m_silentInputs = 0;
    }
    if (m_input->GetDataSize() <= 1)
        return nullptr;

    // Pictures nobody holds any more give their decoder memory back before the next one is made.
    m_ring->ReleaseIdleFrames();
    UMC::Status status = decodeOnce();
    if (status == UMC::UMC_ERR_UNSUPPORTED && m_decoder->RefusedWidth() > 0)
        return refuse(record);
    const bool stalled = status == UMC::UMC_ERR_INVALID_STREAM ||
                         (status == UMC::UMC_ERR_NOT_ENOUGH_DATA && m_silentInputs >= kStallInputs);
    if (stalled && record.isKeyFrame()) {
        // A damaged picture can leave the decoder in a state in which no later picture decodes
        // (a broken sequence header is kept, or it holds every picture back). A key picture
        // starts afresh: log the failure, open the decoder again and give the key picture one
        // more try.
        logFailure(record, status);
        m_decoder->Close();
        status = m_decoder->Init(StreamTypeOf(m_codec), 1) == UMC::UMC_OK ? decodeOnce() : UMC::UMC_ERR_FAILED;
        if (status == UMC::UMC_ERR_UNSUPPORTED && m_decoder->RefusedWidth() > 0)
            return refuse(record);
    }

    if (status == UMC::UMC_ERR_FAILED) {
        // The decoder is in no state to go on: open it again at the next key picture.
        m_decoder->Close();
        m_needsInit = true;
        WQ_LOG(m_log, 300, kDecoderError,
               "[IPPVideoDecodeChip], decoding failed due to crash frame, ch: [%s], type: [%s], time: [%f], ret: [%d]",
               ChannelIdToString(record.channel).get(), PacketTypeToText(record.packetType).get(), record.time,
               UMC::UMC_ERR_FAILED);
        return nullptr;
    }
    const bool heldBack = status == UMC::UMC_ERR_NOT_ENOUGH_DATA && m_decoded->HasPlanes();
    if (status == UMC::UMC_OK || heldBack) {
        if (heldBack)
            WQ_LOG(m_log, 400, kDecoderWarning,
                   "[Fix me!!] Even get the message UMC_ERR_NOT_ENOUGH_DATA, still can have nonempty output!");
        std::shared_ptr<UMC::VideoData> out = giveOut();
        if (out) {
            countPicture();
            m_silentInputs = 0;
            m_refusing = false;
        }
        return out;
    }
    ++m_silentInputs;
    logFailure(record, status);
    return nullptr;
}

std::shared_ptr<UMC::VideoData> IPPVideoDecodeChip::refuse(const VideoData& record)
{
    // Said once until a picture is shown again, not for each picture of the stream. The decoder
    // lets go of what it made for the stream, and tries again at the next key picture (the
    // stream may come back to its size): nothing in between is decoded.
    if (!m_refusing)
        WQ_LOG(m_log, 300, kDecoderError,
               "[IPPVideoDecodeChip] pictures of %dx%d refused, larger than the %lld pixels this tile decodes "
               "(announced %dx%d), ch: [%s], time: [%f]",
               m_decoder->RefusedWidth(), m_decoder->RefusedHeight(), static_cast<long long>(m_pixelLimit), m_width,
               m_height, ChannelIdToString(record.channel).get(), record.time);
    m_refusing = true;
    m_decoder->Close();
    m_needsInit = true;
    return nullptr;
}

UMC::Status IPPVideoDecodeChip::decodeOnce()
{
    UMC::Status status = runDecoder(m_input.get(), m_decoded.get());
    if (status == UMC::UMC_ERR_NOT_ENOUGH_DATA)
        status = runDecoder(nullptr, m_decoded.get());
    return status;
}

void IPPVideoDecodeChip::logFailure(const VideoData& record, UMC::Status status)
{
    WQ_LOG(m_log, 300, kDecoderError,
           "[IPPVideoDecodeChip], decoding failed, ch: [%s], frame type: [%s], time: [%lf], ret: [%d] !",
           ChannelIdToString(record.channel).get(), PacketTypeToText(record.packetType).get(), record.time, status);
}

std::shared_ptr<UMC::VideoData> IPPVideoDecodeChip::giveOut()
{
    UMC::VideoData& decoded = *m_decoded;
    std::shared_ptr<UMC::VideoData> out =
        m_ring->Acquire(decoded.GetWidth(), decoded.GetHeight(), m_colorFormat, kLineAlignment);
    if (!out)
        return nullptr;
    if (out->MoveFrameFrom(decoded, m_colorFormat) == UMC::UMC_OK)
        return out;
    if (out->Alloc() != UMC::UMC_OK || m_converter->Convert(decoded, *out) != UMC::UMC_OK) {
        decoded.ReleaseFrame();
        return nullptr;
    }
    decoded.ReleaseFrame();
    return out;
}

void IPPVideoDecodeChip::countPicture()
{
    const TimeValue now = m_clock.Now();
    const TimeValue elapsed = now - m_windowStart;
    const int64_t elapsedMs = static_cast<int64_t>(elapsed.seconds) * 1000 + elapsed.microseconds / 1000;
    if (elapsedMs < kRateWindowMs) {
        ++m_framesCounted;
        return;
    }
    m_frameRate = static_cast<float>(m_framesCounted) * 0.33333334f;
    m_framesCounted = 0;
    m_windowStart = now;
}

} // namespace wq
