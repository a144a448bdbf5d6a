/*
 * Turns a compressed audio byte stream into interleaved 16-bit PCM with libavcodec. Init opens a
 * parser and a codec context for the same codec. GetFrame then feeds input to the parser until it
 * yields a whole frame, lends that frame to the shared packet, and has Impl::Decode convert the
 * result sample by sample. The parser keeps partial frames between calls, so successive inputs
 * must continue the same stream.
 */
#include "platform/codec/AudioDecoder.h"

#include "platform/codec/AudioData.h"
#include "platform/codec/AvHolders.h"
#include "platform/codec/CodecErrors.h"

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace UMC {

namespace {

// Clamping comes first so that a decoder's overshoot cannot wrap: 1.5 becomes 32767, not a
// negative value. The scale is symmetric, so -1.0 gives -32767.
int16_t ToS16(float sample)
{
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(std::lrint(scaled));
}

/** One sample of channel `c`, frame `i`, as 16 bits. */
int16_t SampleAt(const AVFrame& frame, int c, int i, int channels)
{
    const auto format = static_cast<AVSampleFormat>(frame.format);
    const bool planar = av_sample_fmt_is_planar(format);
    const int plane = planar ? c : 0;
    // In planar formats each channel has its own plane; in packed ones all share plane 0. For
    // stereo, frame 3 of channel 1 is plane 1, index 3 when planar, and plane 0, index 3 * 2 + 1 =
    // 7 when packed.
    const int index = planar ? i : i * channels + c;
    const uint8_t* data = frame.extended_data[plane];
    switch (av_get_packed_sample_fmt(format)) {
    case AV_SAMPLE_FMT_S16:
        return reinterpret_cast<const int16_t*>(data)[index];
    case AV_SAMPLE_FMT_S32:
        // Keeps the upper 16 bits: 0x12345678 becomes 0x1234.
        return static_cast<int16_t>(reinterpret_cast<const int32_t*>(data)[index] >> 16);
    case AV_SAMPLE_FMT_FLT:
        return ToS16(reinterpret_cast<const float*>(data)[index]);
    case AV_SAMPLE_FMT_DBL:
        return ToS16(static_cast<float>(reinterpret_cast<const double*>(data)[index]));
    case AV_SAMPLE_FMT_U8:
        // Unsigned 8-bit audio has its zero level at 128, so 128 maps to 0 and 255 to 127 * 256 =
        // 32512.
        return static_cast<int16_t>((data[index] - 128) << 8);
    default:
        return 0;
    }
}

} // namespace

// Packet and frame are allocated once and reused for each call; context and parser are null until
// Init succeeds, and again after Close.
struct AudioDecoder::Impl {
    wq::av::CodecContextPtr context;
    wq::av::ParserPtr parser;
    wq::av::PacketPtr packet = wq::av::MakePacket();
    wq::av::FramePtr frame = wq::av::MakeFrame();

    Status Decode(AudioData* output)
    {
        int error = avcodec_send_packet(context.get(), packet.get());
        // EAGAIN on sending means the decoder would not take the packet. StatusOfError would turn
        // it into "not enough data", which asks the caller for more input, so it is reported as a
        // failure instead.
        if (error < 0)
            return error == AVERROR(EAGAIN) ? UMC_ERR_FAILED : wq::codec::StatusOfError(error);
        error = avcodec_receive_frame(context.get(), frame.get());
        if (error < 0)
            return wq::codec::StatusOfError(error);
        const int channels = frame->ch_layout.nb_channels;
        const int samples = frame->nb_samples;
        // This status stands when the frame has no samples, no channels or more than eight
        // channels.
        Status status = UMC_ERR_INVALID_STREAM;
        if (channels > 0 && channels <= 8 && samples > 0) {
            // Two bytes per output sample: 1024 samples in stereo need 4096 bytes.
            const size_t bytes = static_cast<size_t>(samples) * static_cast<size_t>(channels) * 2;
            status = output->Alloc(bytes);
            if (status == UMC_OK) {
                auto* out = reinterpret_cast<int16_t*>(output->GetBufferPointer());
                for (int i = 0; i < samples; ++i)
                    for (int c = 0; c < channels; ++c)
                        *out++ = SampleAt(*frame, c, i, channels);
                // Alloc leaves the data size at 0, so it has to be set before the samples count as
                // data.
                output->SetDataSize(bytes);
                output->SetStreamInfo(channels, frame->sample_rate, 16);
            }
        }
        av_frame_unref(frame.get());
        // A decoder that gives several frames per packet has none of those here; drop extras.
        while (avcodec_receive_frame(context.get(), frame.get()) == 0)
            av_frame_unref(frame.get());
        return status;
    }
};

AudioDecoder::AudioDecoder() : m_impl(std::make_unique<Impl>()) {}
AudioDecoder::~AudioDecoder() = default;

Status AudioDecoder::Init(AudioStreamType type)
{
    // Closing first means that a failed Init leaves the decoder uninitialized, not running with
    // the previous codec.
    Close();
    AVCodecID id = AV_CODEC_ID_NONE;
    if (type == AAC_AUDIO)
        id = AV_CODEC_ID_AAC;
    else if (type == MPEG1_AUDIO)
        id = AV_CODEC_ID_MP3;
    const AVCodec* codec = id == AV_CODEC_ID_NONE ? nullptr : avcodec_find_decoder(id);
    if (!codec)
        return UMC_ERR_UNSUPPORTED;
    wq::codec::QuietLibraryLog();
    wq::av::CodecContextPtr context = wq::av::MakeCodecContext(codec);
    wq::av::ParserPtr parser = wq::av::MakeParser(id);
    if (!parser || avcodec_open2(context.get(), codec, nullptr) < 0)
        return UMC_ERR_FAILED;
    // The members are set only after both objects exist and the codec is open, so a non-null
    // context implies a usable parser.
    m_impl->context = std::move(context);
    m_impl->parser = std::move(parser);
    return UMC_OK;
}

void AudioDecoder::Close()
{
    m_impl->parser.reset();
    m_impl->context.reset();
}

bool AudioDecoder::IsInitialized() const { return m_impl->context != nullptr; }

Status AudioDecoder::GetFrame(MediaData* input, AudioData* output)
{
    Impl& m = *m_impl;
    if (!m.context)
        return UMC_ERR_NOT_INITIALIZED;
    if (!input || !output)
        return UMC_ERR_INVALID_PARAMS;
    while (input->GetDataSize() > 0) {
        // The parser takes an int length, so larger inputs are offered in pieces by the loop.
        const int available = static_cast<int>(std::min<size_t>(input->GetDataSize(), INT32_MAX));
        uint8_t* frameData = nullptr;
        int frameSize = 0;
        const int used = av_parser_parse2(m.parser.get(), m.context.get(), &frameData, &frameSize,
                                          input->GetDataPointer(), available, AV_NOPTS_VALUE,
                                          AV_NOPTS_VALUE, 0);
        if (used < 0)
            return UMC_ERR_INVALID_STREAM;
        // The input moves on before decoding, so a frame that fails to decode is already behind
        // the data pointer and the next call goes on after it.
        input->MoveDataPointer(static_cast<size_t>(used));
        if (frameSize > 0) {
            m.packet->data = frameData;
            m.packet->size = frameSize;
            const Status status = m.Decode(output);
            // The packet only borrows the parser's bytes, which are not valid beyond later
            // parsing, so the pointer is cleared on success and failure alike.
            m.packet->data = nullptr;
            m.packet->size = 0;
            return status;
        }
        // Neither progress nor a frame: without this exit the loop would offer the same bytes
        // forever.
        if (used == 0)
            break;
    }
    return UMC_ERR_NOT_ENOUGH_DATA;
}

} // namespace UMC
