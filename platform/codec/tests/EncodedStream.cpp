/*
 * Produces compressed test material with libavcodec, and plain pictures to compare against.
 * EncodeStream paints a moving pattern, encodes it and returns one entry per packet;
 * DecodeWithFfmpeg turns such entries back into tightly packed planes as a reference.
 * WithClaimedH264Size rewrites the size in an H.264 sequence parameter set but leaves the coded
 * slices alone, so a stream can announce a size its pictures do not have. EncodeAudio returns a
 * sine tone as separate AAC or MP3 frames. A codec that does not open is reported by
 * std::runtime_error.
 */
#include "platform/codec/tests/EncodedStream.h"

#include "platform/codec/AvHolders.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <cmath>
#include <stdexcept>

namespace wq::codec::testing {

namespace {

// Encoding and reference decoding both map their letter here, so one letter names the same codec
// on both sides.
AVCodecID VideoCodecOf(char codec)
{
    switch (codec) {
    case 'H':
        return AV_CODEC_ID_H264;
    case 'M':
        return AV_CODEC_ID_MPEG4;
    case 'J':
        return AV_CODEC_ID_MJPEG;
    default:
        throw std::runtime_error(std::string("no such codec letter: ") + codec);
    }
}

// Every plane depends on the picture's index, so a picture given out twice or in the wrong order
// differs from the expected one. Sums above 255 wrap in the cast to a byte.
void Paint(AVFrame& frame, int index)
{
    const int w = frame.width;
    const int h = frame.height;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame.data[0][y * frame.linesize[0] + x] = static_cast<uint8_t>(x + 2 * y + index * 3);
    // 4:2:2 halves chroma across only and keeps all rows; 4:2:0 also halves the rows, rounded up,
    // so 17 luma rows have 9 chroma rows.
    const int chromaRows = frame.format == AV_PIX_FMT_YUVJ422P ? h : (h + 1) / 2;
    for (int y = 0; y < chromaRows; ++y)
        for (int x = 0; x < (w + 1) / 2; ++x) {
            frame.data[1][y * frame.linesize[1] + x] = static_cast<uint8_t>(128 + (y / 2) + index * 2);
            frame.data[2][y * frame.linesize[2] + x] = static_cast<uint8_t>(64 + x + index * 5);
        }
    // A bright bar of 8 rows moves down 4 rows per picture and wraps before it would leave the
    // bottom: with 48 rows, picture 11 has it at 44 % 40 = 4. Pictures of 8 rows or fewer keep it
    // at row 0, since the modulo by 1 gives 0.
    const int band = (index * 4) % (h > 8 ? h - 8 : 1);
    for (int y = band; y < band + 8 && y < h; ++y)
        for (int x = 0; x < w; ++x)
            frame.data[0][y * frame.linesize[0] + x] = 235;
}

// Leaves out the padding between width and pitch, so planes from decoders with different row
// alignment can be compared byte for byte.
void CopyPlane(std::vector<uint8_t>& out, const uint8_t* data, int pitch, int width, int rows)
{
    out.resize(static_cast<size_t>(width) * rows);
    for (int y = 0; y < rows; ++y)
        std::copy(data + y * pitch, data + y * pitch + width, out.begin() + static_cast<ptrdiff_t>(y) * width);
}

/** The bits of a NAL unit's payload, emulation prevention removed. */
struct Bits {
    std::vector<bool> bits;
    size_t at = 0;

    // Takes the most significant bit first. A count of 0 reads nothing and gives 0, which readUe
    // relies on for the one-bit code.
    uint32_t read(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (at >= bits.size())
                throw std::runtime_error("parameter set ends early");
            value = value << 1 | (bits[at++] ? 1 : 0);
        }
        return value;
    }
    // Exp-Golomb code: n zeros, a one, then n more bits. 00101 has two zeros, so the result is (4
    // - 1) + 1 = 4. The loop also consumes the one that ends the zeros.
    uint32_t readUe()
    {
        int zeros = 0;
        while (read(1) == 0)
            ++zeros;
        return ((1u << zeros) - 1) + read(zeros);
    }
    // Signed codes have the same bit layout as unsigned ones and differ only in how the number is
    // mapped, so reading one as unsigned moves on by the right number of bits.
    void skipSe() { readUe(); }
};

// The inverse of readUe: value 4 becomes 5, binary 101, whose top bit is at position 2, so two
// zeros go in front and 00101 is written.
void AppendUe(std::vector<bool>& out, uint32_t value)
{
    const uint32_t coded = value + 1;
    int length = 0;
    while ((coded >> length) > 1)
        ++length;
    out.insert(out.end(), static_cast<size_t>(length), false);
    for (int i = length; i >= 0; --i)
        out.push_back(((coded >> i) & 1) != 0);
}

// Works on bits because the size fields are of variable length and everything after them shifts.
// The fields before and after are copied unchanged, including any cropping, which still applies to
// the new size.
std::vector<uint8_t> RewriteSize(const std::vector<uint8_t>& nal, int width, int height)
{
    // Payload bytes without emulation prevention, as bits.
    Bits in;
    int zeros = 0;
    for (size_t i = 1; i < nal.size(); ++i) {
        // A 3 after two zeros is an escape, not payload: 00 00 03 01 stands for 00 00 01. The loop
        // starts at 1 because the NAL header byte is not part of the payload; it is put back as it
        // was.
        if (zeros >= 2 && nal[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = nal[i] == 0 ? zeros + 1 : 0;
        for (int b = 7; b >= 0; --b)
            in.bits.push_back(((nal[i] >> b) & 1) != 0);
    }
    const uint32_t profile = in.read(8);
    in.read(16); // constraints, level
    in.readUe(); // id
    // These profiles carry extra fields here: the chroma format (with one more flag when it is 3),
    // two bit depths and two flags. Without this branch the walk would lose its place and
    // overwrite the wrong bits.
    if (profile == 100 || profile == 110 || profile == 122 || profile == 244 || profile == 44 || profile == 83
        || profile == 86 || profile == 118 || profile == 128 || profile == 138 || profile == 139 || profile == 134) {
        if (in.readUe() == 3)
            in.read(1);
        in.readUe();
        in.readUe();
        in.read(1);
        if (in.read(1) != 0)
            throw std::runtime_error("scaling matrices are not rewritten");
    }
    in.readUe(); // log2 of the largest frame number
    // The picture order type decides which fields follow: type 0 has one, type 1 has a flag, two
    // offsets and a counted list of offsets, and type 2 has none.
    const uint32_t orderType = in.readUe();
    if (orderType == 0) {
        in.readUe();
    } else if (orderType == 1) {
        in.read(1);
        in.skipSe();
        in.skipSe();
        for (uint32_t i = in.readUe(); i > 0; --i)
            in.skipSe();
    }
    in.readUe(); // reference frames
    in.read(1);
    // Marks where the width code begins. The two reads below only move past the old sizes, so that
    // in.at points to the first bit to keep.
    const size_t sizeAt = in.at;
    in.readUe();
    in.readUe();
    std::vector<bool> out(in.bits.begin(), in.bits.begin() + static_cast<ptrdiff_t>(sizeAt));
    // Sizes are stored in macroblocks of 16, less one: width 5120 is written as 319. Sizes should
    // be multiples of 16 and at least 16, as the division rounds down. The height field counts
    // whole macroblock rows only in streams of frame pictures.
    AppendUe(out, static_cast<uint32_t>(width / 16 - 1));
    AppendUe(out, static_cast<uint32_t>(height / 16 - 1));
    // The rest up to its stop bit, then the stop bit's new alignment.
    size_t end = in.bits.size();
    // The last one bit is the stop bit; the zeros behind it are the old padding. They are dropped
    // because the new codes may differ in length: 32 takes 3 bits, 5120 takes 17.
    while (end > in.at && !in.bits[end - 1])
        --end;
    out.insert(out.end(), in.bits.begin() + static_cast<ptrdiff_t>(in.at), in.bits.begin() + static_cast<ptrdiff_t>(end));
    while (out.size() % 8 != 0)
        out.push_back(false);
    std::vector<uint8_t> rewritten = {nal[0]};
    zeros = 0;
    for (size_t i = 0; i < out.size(); i += 8) {
        uint8_t byte = 0;
        for (int b = 0; b < 8; ++b)
            byte = static_cast<uint8_t>(byte << 1 | (out[i + b] ? 1 : 0));
        // Puts the escapes back, since the new bits may form a start code: 00 00 01 becomes 00 00
        // 03 01. The count restarts at the escape, and the byte that follows it is counted again.
        if (zeros >= 2 && byte <= 3) {
            rewritten.push_back(3);
            zeros = 0;
        }
        rewritten.push_back(byte);
        zeros = byte == 0 ? zeros + 1 : 0;
    }
    return rewritten;
}

} // namespace

// Every NAL unit comes out behind a four-byte start code, whatever length it had before. Input
// without a start code gives an empty result.
std::vector<uint8_t> WithClaimedH264Size(const std::vector<uint8_t>& picture, int width, int height)
{
    // NAL units between start codes (00 00 01); a four-byte start code leaves a zero before.
    std::vector<size_t> starts;
    for (size_t i = 0; i + 2 < picture.size(); ++i)
        if (picture[i] == 0 && picture[i + 1] == 0 && picture[i + 2] == 1)
            starts.push_back(i + 3);
    std::vector<uint8_t> out;
    for (size_t n = 0; n < starts.size(); ++n) {
        size_t end = n + 1 < starts.size() ? starts[n + 1] - 3 : picture.size();
        // Zeros before the next start code belong to that code or are filler, as a NAL unit does
        // not end in a zero byte. The last unit runs to the end of the input untrimmed.
        while (n + 1 < starts.size() && end > starts[n] && picture[end - 1] == 0)
            --end;
        std::vector<uint8_t> nal(picture.begin() + static_cast<ptrdiff_t>(starts[n]),
                                 picture.begin() + static_cast<ptrdiff_t>(end));
        // The low five bits of the header byte are the unit's type, and 7 is the sequence
        // parameter set: 0x67 & 0x1f = 7.
        if (!nal.empty() && (nal[0] & 0x1f) == 7)
            nal = RewriteSize(nal, width, height);
        out.insert(out.end(), {0, 0, 0, 1});
        out.insert(out.end(), nal.begin(), nal.end());
    }
    return out;
}

std::vector<EncodedPicture> EncodeStream(const StreamSpec& spec)
{
    av_log_set_level(AV_LOG_FATAL);
    const AVCodecID id = VideoCodecOf(spec.codec);
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder)
        throw std::runtime_error("no encoder for the test stream");
    av::CodecContextPtr context = av::MakeCodecContext(encoder);
    context->width = spec.width;
    context->height = spec.height;
    context->time_base = AVRational{1, 25};
    context->framerate = AVRational{25, 1};
    context->gop_size = spec.gop;
    context->max_b_frames = 0;
    context->bit_rate = spec.bitRate;
    context->pix_fmt = id != AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUV420P
                       : spec.mjpeg422          ? AV_PIX_FMT_YUVJ422P
                                                : AV_PIX_FMT_YUVJ420P;
    if (id == AV_CODEC_ID_H264) {
        // No null frame is sent at the end to drain the encoder, so pictures it held back would be
        // lost. Zero latency and the absence of B-frames make x264 give out each picture at once,
        // in input order.
        av_opt_set(context->priv_data, "preset", "ultrafast", 0);
        av_opt_set(context->priv_data, "tune", "zerolatency", 0);
    }
    if (id == AV_CODEC_ID_MJPEG) {
        context->flags |= AV_CODEC_FLAG_QSCALE;
        context->global_quality = FF_QP2LAMBDA * 4;
    }
    if (avcodec_open2(context.get(), encoder, nullptr) < 0)
        throw std::runtime_error("cannot open the test stream's encoder");
    av::FramePtr frame = av::MakeFrame();
    av::PacketPtr packet = av::MakePacket();
    frame->format = context->pix_fmt;
    frame->width = spec.width;
    frame->height = spec.height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("cannot allocate a test picture");
    std::vector<EncodedPicture> out;
    for (int i = 0; i < spec.pictures; ++i) {
        // The encoder may still hold a reference to the previous picture's buffer. This has to
        // come before Paint, which would otherwise draw over a picture still in use.
        if (av_frame_make_writable(frame.get()) < 0)
            throw std::runtime_error("test picture not writable");
        Paint(*frame, i);
        frame->pts = i;
        // Forces an intra picture at each multiple of gop, so with gop 5 pictures 0, 5 and 10 are
        // intra. A gop of 0 is not allowed, because of the modulo.
        frame->pict_type = i % spec.gop == 0 ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        if (avcodec_send_frame(context.get(), frame.get()) < 0)
            throw std::runtime_error("encoder refused a test picture");
        while (avcodec_receive_packet(context.get(), packet.get()) == 0) {
            out.push_back({std::vector<uint8_t>(packet->data, packet->data + packet->size),
                           (packet->flags & AV_PKT_FLAG_KEY) != 0});
            av_packet_unref(packet.get());
        }
    }
    return out;
}

// Decodes on one thread, which avoids the delay of frame threading. A packet the decoder rejects
// adds no picture, so the result can be shorter than the input.
std::vector<PlainPicture> DecodeWithFfmpeg(char codec, const std::vector<EncodedPicture>& pictures)
{
    const AVCodec* decoder = avcodec_find_decoder(VideoCodecOf(codec));
    av::CodecContextPtr context = av::MakeCodecContext(decoder);
    context->thread_count = 1;
    if (avcodec_open2(context.get(), decoder, nullptr) < 0)
        throw std::runtime_error("cannot open the reference decoder");
    av::FramePtr frame = av::MakeFrame();
    av::PacketPtr packet = av::MakePacket();
    std::vector<PlainPicture> out;
    for (const EncodedPicture& picture : pictures) {
        // The packet only borrows the bytes and has no buffer reference; libavcodec makes its own
        // copy when it keeps them. The cast is needed because the field is not const.
        packet->data = const_cast<uint8_t*>(picture.bytes.data());
        packet->size = static_cast<int>(picture.bytes.size());
        avcodec_send_packet(context.get(), packet.get());
        while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
            PlainPicture p;
            p.width = frame->width;
            p.height = frame->height;
            const bool full422 = frame->format == AV_PIX_FMT_YUVJ422P || frame->format == AV_PIX_FMT_YUV422P;
            p.chromaWidth = (p.width + 1) / 2;
            p.chromaHeight = full422 ? p.height : (p.height + 1) / 2;
            CopyPlane(p.y, frame->data[0], frame->linesize[0], p.width, p.height);
            CopyPlane(p.u, frame->data[1], frame->linesize[1], p.chromaWidth, p.chromaHeight);
            CopyPlane(p.v, frame->data[2], frame->linesize[2], p.chromaWidth, p.chromaHeight);
            out.push_back(std::move(p));
            av_frame_unref(frame.get());
        }
    }
    return out;
}

std::vector<std::vector<uint8_t>> EncodeAudio(char codec, int frames)
{
    const AVCodec* encoder = avcodec_find_encoder(codec == 'A' ? AV_CODEC_ID_AAC : AV_CODEC_ID_MP3);
    if (!encoder)
        throw std::runtime_error("no encoder for the test audio");
    av::CodecContextPtr context = av::MakeCodecContext(encoder);
    context->sample_rate = 44100;
    context->bit_rate = 128000;
    av_channel_layout_default(&context->ch_layout, 2);
    context->sample_fmt = encoder->sample_fmts ? encoder->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    if (avcodec_open2(context.get(), encoder, nullptr) < 0)
        throw std::runtime_error("cannot open the test audio's encoder");
    av::FramePtr frame = av::MakeFrame();
    frame->nb_samples = context->frame_size > 0 ? context->frame_size : 1152;
    frame->format = context->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
    frame->sample_rate = context->sample_rate;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        throw std::runtime_error("cannot allocate test audio");
    av::PacketPtr packet = av::MakePacket();
    std::vector<std::vector<uint8_t>> out;
    int64_t sample = 0;
    // An encoder may take several frames before its first packet, so input goes on until enough
    // packets are out. The limit of 64 extra rounds ends the loop if they never come, and the
    // result is then shorter.
    for (int i = 0; static_cast<int>(out.size()) < frames && i < frames + 64; ++i) {
        av_frame_make_writable(frame.get());
        const bool planar = av_sample_fmt_is_planar(context->sample_fmt);
        for (int s = 0; s < frame->nb_samples; ++s, ++sample) {
            // The sample counter runs on across frames, so the tone has no jump at frame borders.
            // The factor 0.5 gives a 16-bit peak of about 16383.
            const double value = 0.5 * std::sin(2 * M_PI * 440.0 * static_cast<double>(sample) / 44100.0);
            for (int c = 0; c < 2; ++c) {
                if (context->sample_fmt == AV_SAMPLE_FMT_FLTP || context->sample_fmt == AV_SAMPLE_FMT_FLT) {
                    float* data = reinterpret_cast<float*>(frame->data[planar ? c : 0]);
                    // Planar formats have one array per channel; packed ones interleave both in
                    // the first array, where sample 10 of channel 1 is at 10 * 2 + 1 = 21.
                    data[planar ? s : s * 2 + c] = static_cast<float>(value);
                } else if (context->sample_fmt == AV_SAMPLE_FMT_S32P || context->sample_fmt == AV_SAMPLE_FMT_S32) {
                    int32_t* data = reinterpret_cast<int32_t*>(frame->data[planar ? c : 0]);
                    data[planar ? s : s * 2 + c] = static_cast<int32_t>(value * 2147483647.0);
                } else {
                    int16_t* data = reinterpret_cast<int16_t*>(frame->data[planar ? c : 0]);
                    data[planar ? s : s * 2 + c] = static_cast<int16_t>(value * 32767.0);
                }
            }
        }
        frame->pts = sample;
        if (avcodec_send_frame(context.get(), frame.get()) < 0)
            throw std::runtime_error("encoder refused test audio");
        while (avcodec_receive_packet(context.get(), packet.get()) == 0) {
            std::vector<uint8_t> bytes;
            // The AAC encoder's packets have no header of their own, so a parser could not find
            // their borders in a joined stream. MP3 frames already begin with one.
            if (codec == 'A') {
                // ADTS header: AAC LC, 44.1 kHz (index 4), two channels, no checksum.
                const size_t length = static_cast<size_t>(packet->size) + 7;
                // The 13-bit length includes the 7 header bytes and is spread over three of them:
                // a packet of 365 bytes gives 372, stored as 0, 0x2E and the top three bits of
                // 0x9F.
                bytes = {0xFF, 0xF1, static_cast<uint8_t>((1 << 6) | (4 << 2) | (2 >> 2)),
                         static_cast<uint8_t>(((2 & 3) << 6) | ((length >> 11) & 3)),
                         static_cast<uint8_t>((length >> 3) & 0xFF),
                         static_cast<uint8_t>(((length & 7) << 5) | 0x1F), 0xFC};
            }
            bytes.insert(bytes.end(), packet->data, packet->data + packet->size);
            out.push_back(std::move(bytes));
            av_packet_unref(packet.get());
        }
    }
    return out;
}

} // namespace wq::codec::testing
