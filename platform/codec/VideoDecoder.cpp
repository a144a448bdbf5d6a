#include "platform/codec/VideoDecoder.h"

#include "platform/codec/AvHolders.h"
#include "platform/codec/CodecErrors.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/MediaData.h"

#include <algorithm>
#include <mutex>

#ifdef __GLIBC__
#include <malloc.h>
#endif

extern "C" {
#include <libavutil/log.h>
}

namespace UMC {

namespace {

/** Blocks this large or larger are mapped on their own and given back to the system when freed. */
constexpr int kOwnMappingBytes = 256 * 1024;

/**
 * Pictures' memory (decoder frames of a few MB, made per tile) goes back to the system with the
 * tile. glibc maps large blocks on their own at first, but raises that threshold with the first
 * such block freed; later pictures then come from the heap arena of the thread that decodes
 * them, and with a thread per tile the many arenas each kept what their tiles left behind
 * (150-190 MB more after each sixteen 1080p tiles started and stopped, malloc_trim or not, until
 * every arena held as much). A fixed threshold keeps such blocks out of the arenas, and lets
 * the arenas give back their free tops as they did before.
 */
void MapPictureMemoryApart()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        ::mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
        // Raising the threshold had raised the heaps' trimming threshold with it (to twice that):
        // back to the pair glibc starts with.
        ::mallopt(M_TRIM_THRESHOLD, 2 * kOwnMappingBytes);
    });
#endif
}

AVCodecID CodecOf(VideoStreamType type)
{
    switch (type) {
    case MPEG4_VIDEO:
        return AV_CODEC_ID_MPEG4;
    case H264_VIDEO:
        return AV_CODEC_ID_H264;
    case MJPEG_VIDEO:
        return AV_CODEC_ID_MJPEG;
    case UNDEF_VIDEO:
        break;
    }
    return AV_CODEC_ID_NONE;
}

} // namespace

struct VideoDecoder::Impl {
    wq::av::CodecContextPtr context;
    wq::av::PacketPtr packet = wq::av::MakePacket();
    wq::av::FramePtr frame = wq::av::MakeFrame();
    wq::av::SwsContextPtr scaler; //< for decoder formats a picture cannot hold as they are
    bool draining = false;
    std::function<void(const DecodedBand&)> bandHandler;
    int64_t pixelLimit = kMaxVideoPixels;
    VideoStreamType openedType = UNDEF_VIDEO;
    int32_t openedThreads = 1;
    int32_t refusedWidth = 0;
    int32_t refusedHeight = 0;

    void Refuse(int64_t width, int64_t height)
    {
        refusedWidth = static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX));
        refusedHeight = static_cast<int32_t>(std::min<int64_t>(height, INT32_MAX));
    }

    /** The decoders choose their picture format once they know the stream's size, before they
     *  allocate anything of that size: a picture too large is refused there. */
    static AVPixelFormat GetFormat(AVCodecContext* context, const AVPixelFormat* formats)
    {
        auto* self = static_cast<Impl*>(context->opaque);
        const int64_t width = std::max(context->width, context->coded_width);
        const int64_t height = std::max(context->height, context->coded_height);
        if (self && width * height > self->pixelLimit) {
            self->Refuse(width, height);
            return AV_PIX_FMT_NONE;
        }
        return avcodec_default_get_format(context, formats);
    }

    /** One call into the library, watched for the sizes it refuses itself (those it tells only
     *  in its log); the result as the call gives it, or UMC_ERR_UNSUPPORTED when it refused a
     *  picture for its size. */
    template <typename Call>
    Status Watched(Call call)
    {
        wq::codec::SizeRefusalWatch watch(context.get());
        Status status = call();
        if (watch.refused() && refusedWidth == 0
            && int64_t{watch.width()} * watch.height() > pixelLimit)
            Refuse(watch.width(), watch.height());
        if (refusedWidth != 0 && status != UMC_OK) {
            // Some decoders keep the refused size as the stream's and fail every later picture
            // of any size: the decoder starts afresh (and lets go of what it made for the size).
            av_frame_unref(frame.get());
            context.reset();
            status = Open(openedType, openedThreads) == UMC_OK ? UMC_ERR_UNSUPPORTED : UMC_ERR_FAILED;
        }
        return status;
    }

    /** libavcodec's band callback: rows [y, y + height) of `source` are final. */
    static void OnBand(AVCodecContext* context, const AVFrame* source, int offset[AV_NUM_DATA_POINTERS], int y,
                       int type, int height)
    {
        (void)offset;
        auto* self = static_cast<Impl*>(context->opaque);
        const bool planar420 = source->format == AV_PIX_FMT_YUV420P || source->format == AV_PIX_FMT_YUVJ420P;
        // Fields come as bands of every other row; their pictures are left to the caller whole.
        if (!self || !self->bandHandler || !planar420 || type != 3 || height <= 0)
            return;
        self->bandHandler(BandOf(*context, *source, y, height));
    }

    /** The library's own picture memory; a new picture's earlier bands (of an older picture in
     *  the same memory) are void. */
    static int GetBuffer(AVCodecContext* context, AVFrame* frame, int flags)
    {
        auto* self = static_cast<Impl*>(context->opaque);
        const int result = avcodec_default_get_buffer2(context, frame, flags);
        if (result >= 0 && self && self->bandHandler)
            self->bandHandler(BandOf(*context, *frame, 0, 0));
        return result;
    }

    static DecodedBand BandOf(const AVCodecContext& context, const AVFrame& source, int top, int rows)
    {
        DecodedBand band;
        band.y = source.data[0];
        band.u = source.data[1];
        band.v = source.data[2];
        band.pitchY = static_cast<size_t>(source.linesize[0]);
        band.pitchUV = static_cast<size_t>(source.linesize[1]);
        band.width = context.width;
        band.height = context.height;
        band.top = top;
        band.rows = rows;
        return band;
    }

    /** The decoded frame into `output`: attached as it is, or converted to planar 4:2:0. */
    Status GiveOut(VideoData* output)
    {
        // Concealing damage rewrites rows whose bands went out already: the picture starts over.
        if (bandHandler && context->draw_horiz_band &&
            (frame->decode_error_flags != 0 || (frame->flags & AV_FRAME_FLAG_CORRUPT) != 0))
            bandHandler(BandOf(*context, *frame, 0, 0));
        Status status = output->AttachFrame(frame.get());
        if (status == UMC_ERR_UNSUPPORTED)
            status = Convert(output);
        av_frame_unref(frame.get());
        return status;
    }

    Status Convert(VideoData* output)
    {
        const AVFrame& f = *frame;
        if (Status status = output->Init(f.width, f.height, YUV420, 32); status != UMC_OK)
            return status;
        if (Status status = output->Alloc(); status != UMC_OK)
            return status;
        scaler.reset(sws_getCachedContext(scaler.release(), f.width, f.height,
                                          static_cast<AVPixelFormat>(f.format), f.width, f.height,
                                          AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler)
            return UMC_ERR_UNSUPPORTED;
        uint8_t* planes[4] = {output->GetPlanePointer(0), output->GetPlanePointer(1),
                              output->GetPlanePointer(2), nullptr};
        int pitches[4] = {static_cast<int>(output->GetPlanePitch(0)),
                          static_cast<int>(output->GetPlanePitch(1)),
                          static_cast<int>(output->GetPlanePitch(2)), 0};
        if (sws_scale(scaler.get(), f.data, f.linesize, 0, f.height, planes, pitches) <= 0)
            return UMC_ERR_FAILED;
        return UMC_OK;
    }

    Status Open(VideoStreamType type, int32_t threads);
    Status Decode(const MediaData& input, VideoData* output);

    /** The next decoded picture, if the decoder has one ready. */
    Status Receive(VideoData* output)
    {
        const int error = avcodec_receive_frame(context.get(), frame.get());
        if (error < 0)
            return wq::codec::StatusOfError(error);
        return GiveOut(output);
    }
};

VideoDecoder::VideoDecoder() : m_impl(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

Status VideoDecoder::Init(VideoStreamType type, int32_t threads)
{
    Close();
    const Status status = m_impl->Open(type, threads);
    if (status == UMC_OK)
        m_type = type;
    return status;
}

Status VideoDecoder::Impl::Open(VideoStreamType type, int32_t threads)
{
    const AVCodecID id = CodecOf(type);
    const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(id);
    if (!codec)
        return UMC_ERR_UNSUPPORTED;
    wq::codec::QuietLibraryLog();
    MapPictureMemoryApart();
    wq::av::CodecContextPtr opened = wq::av::MakeCodecContext(codec);
    opened->thread_count = threads < 1 ? 1 : threads;
    // Slices only: frame threads would hold pictures back by one frame per thread.
    opened->thread_type = FF_THREAD_SLICE;
    // The decoders check the size of the frames they allocate, which may hold margins of theirs
    // beyond the picture: their own limit leaves room for those, the picture's is GetFormat's.
    opened->max_pixels = 2 * pixelLimit;
    opened->opaque = this;
    opened->get_format = &Impl::GetFormat;
    if (bandHandler && id == AV_CODEC_ID_H264 && opened->thread_count == 1) {
        // One thread: bands come in order, on the calling thread. (The H.264 decoder hands them
        // out in decoding order, which is why it does not announce them.)
        opened->draw_horiz_band = &Impl::OnBand;
        opened->get_buffer2 = &Impl::GetBuffer;
        opened->slice_flags = SLICE_FLAG_CODED_ORDER;
    }
    if (avcodec_open2(opened.get(), codec, nullptr) < 0)
        return UMC_ERR_FAILED;
    context = std::move(opened);
    draining = false;
    openedType = type;
    openedThreads = threads;
    return UMC_OK;
}

void VideoDecoder::Close()
{
    m_impl->context.reset();
    av_frame_unref(m_impl->frame.get());
    m_impl->draining = false;
    m_type = UNDEF_VIDEO;
}

bool VideoDecoder::IsInitialized() const { return m_impl->context != nullptr; }

Status VideoDecoder::GetFrame(const MediaData* input, VideoData* output)
{
    Impl& m = *m_impl;
    if (!m.context)
        return UMC_ERR_NOT_INITIALIZED;
    if (!output)
        return UMC_ERR_INVALID_PARAMS;
    if (m.draining) {
        // A flush was not read to its end: start the new stream cleanly.
        avcodec_flush_buffers(m.context.get());
        m.draining = false;
    }
    m.refusedWidth = m.refusedHeight = 0;
    if (!input || input->GetDataSize() == 0)
        return m.Watched([&] { return m.Receive(output); });
    if (input->GetDataSize() > static_cast<size_t>(INT32_MAX))
        return UMC_ERR_INVALID_PARAMS;
    return m.Watched([&] { return m.Decode(*input, output); });
}

Status VideoDecoder::Impl::Decode(const MediaData& input, VideoData* output)
{
    Impl& m = *this;
    // The packet only points at the input: libavcodec copies it into a padded buffer of its own.
    AVPacket& packet = *m.packet;
    packet.data = const_cast<uint8_t*>(input.GetDataPointer());
    packet.size = static_cast<int>(input.GetDataSize());
    int error = avcodec_send_packet(m.context.get(), &packet);
    if (error == AVERROR(EAGAIN)) {
        // The decoder still holds a picture: give that one out; the new input follows it.
        const Status held = m.Receive(output);
        error = avcodec_send_packet(m.context.get(), &packet);
        packet.data = nullptr;
        packet.size = 0;
        if (error < 0 && error != AVERROR(EAGAIN))
            return held == UMC_OK ? held : wq::codec::StatusOfError(error);
        return held;
    }
    packet.data = nullptr;
    packet.size = 0;
    if (error < 0)
        return wq::codec::StatusOfError(error);
    return m.Receive(output);
}

Status VideoDecoder::Flush(VideoData* output)
{
    Impl& m = *m_impl;
    if (!m.context)
        return UMC_ERR_NOT_INITIALIZED;
    if (!output)
        return UMC_ERR_INVALID_PARAMS;
    if (!m.draining) {
        const int error = avcodec_send_packet(m.context.get(), nullptr);
        if (error < 0 && error != AVERROR_EOF)
            return wq::codec::StatusOfError(error);
        m.draining = true;
    }
    const Status status = m.Receive(output);
    if (status == UMC_ERR_END_OF_STREAM || status == UMC_ERR_NOT_ENOUGH_DATA) {
        avcodec_flush_buffers(m.context.get());
        m.draining = false;
        return UMC_ERR_END_OF_STREAM;
    }
    return status;
}

void VideoDecoder::SetBandHandler(std::function<void(const DecodedBand&)> handler)
{
    m_impl->bandHandler = std::move(handler);
}

void VideoDecoder::SetPixelLimit(int64_t pixels)
{
    m_impl->pixelLimit = std::clamp<int64_t>(pixels, 1, kMaxVideoPixels);
}

int32_t VideoDecoder::RefusedWidth() const { return m_impl->refusedWidth; }
int32_t VideoDecoder::RefusedHeight() const { return m_impl->refusedHeight; }

void VideoDecoder::Reset()
{
    if (m_impl->context)
        avcodec_flush_buffers(m_impl->context.get());
    m_impl->draining = false;
}

} // namespace UMC
