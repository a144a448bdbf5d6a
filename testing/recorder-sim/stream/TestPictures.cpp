/*
 * Draws synthetic 4:2:0 pictures and encodes each one with libavcodec. The constructor picks and
 * opens the encoder and allocates a single frame; each call of next() redraws that frame, sends it
 * to the encoder and takes one packet back. A running index drives both the drawing and the
 * timestamp, so the calls on one object must follow one another, and nothing here locks.
 */
#include "testing/recorder-sim/stream/TestPictures.h"

#include <stdexcept>
#include <string>

#include "platform/codec/AvHolders.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace wq::sim {

struct TestPictureEncoder::Impl {
    av::CodecContextPtr context;
    av::FramePtr frame;
    av::PacketPtr packet;
    int64_t index = 0;
};

TestPictureEncoder::TestPictureEncoder(char codec, int width, int height, int fps, int gopSize, int bitRate)
    : m_impl(std::make_unique<Impl>()), m_codec(codec), m_width(width), m_height(height), m_fps(fps)
{
    AVCodecID id = AV_CODEC_ID_NONE;
    switch (codec) {
    case 'H':
        id = AV_CODEC_ID_H264;
        break;
    case 'M':
        id = AV_CODEC_ID_MPEG4;
        break;
    case 'J':
        id = AV_CODEC_ID_MJPEG;
        break;
    default:
        throw std::runtime_error(std::string("no test pictures for codec ") + codec);
    }
    // The encoders' statistics would fill the simulator's output; only errors are shown.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* encoder = avcodec_find_encoder(id);
    if (!encoder)
        throw std::runtime_error(std::string("no encoder for codec ") + codec);
    Impl& m = *m_impl;
    m.context = av::MakeCodecContext(encoder);
    m.frame = av::MakeFrame();
    m.packet = av::MakePacket();
    m.context->width = width;
    m.context->height = height;
    // One tick is one picture, so the plain index serves as timestamp: at 25 fps, index 50 stands
    // for 2 s.
    m.context->time_base = AVRational{1, fps};
    m.context->framerate = AVRational{fps, 1};
    m.context->gop_size = gopSize;
    m.context->max_b_frames = 0; // pictures leave in the order they are made
    // Both formats are 4:2:0, so next() fills the three planes the same way for every codec.
    m.context->pix_fmt = id == AV_CODEC_ID_MJPEG ? AV_PIX_FMT_YUVJ420P : AV_PIX_FMT_YUV420P;
    m.context->bit_rate = bitRate;
    // The zerolatency tuning keeps x264 from holding pictures back; next() expects a packet
    // straight after each frame and throws without one.
    if (id == AV_CODEC_ID_H264) {
        av_opt_set(m.context->priv_data, "preset", "ultrafast", 0);
        av_opt_set(m.context->priv_data, "tune", "zerolatency", 0);
    }
    if (avcodec_open2(m.context.get(), encoder, nullptr) < 0)
        throw std::runtime_error(std::string("cannot open the encoder for codec ") + codec);
    m.frame->format = m.context->pix_fmt;
    m.frame->width = width;
    m.frame->height = height;
    if (av_frame_get_buffer(m.frame.get(), 0) < 0)
        throw std::runtime_error("cannot allocate a picture");
}

TestPictureEncoder::~TestPictureEncoder() = default;

EncodedPicture TestPictureEncoder::next()
{
    Impl& m = *m_impl;
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame
    // its own copy before it is drawn over.
    if (av_frame_make_writable(m.frame.get()) < 0)
        throw std::runtime_error("picture not writable");
    const int t = static_cast<int>(m.index);
    // Rows are addressed by linesize, which may exceed the width. The cast wraps at 256: x 100, y
    // 60, t 40 gives 280, stored as 24.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            m.frame->data[0][y * m.frame->linesize[0] + x] = static_cast<uint8_t>(x + y + t * 3);
    for (int y = 0; y < m_height / 2; ++y)
        for (int x = 0; x < m_width / 2; ++x) {
            m.frame->data[1][y * m.frame->linesize[1] + x] = static_cast<uint8_t>(128 + y + t * 2);
            m.frame->data[2][y * m.frame->linesize[2] + x] = static_cast<uint8_t>(64 + x + t * 5);
        }
    // A band whose position counts the frames.
    const int band = (t * 4) % (m_height > 8 ? m_height - 8 : 1);
    // At height 120 the band starts at row (t * 4) % 112: picture 27 at row 108, picture 28 at row
    // 0 again.
    for (int y = band; y < band + 8 && y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            m.frame->data[0][y * m.frame->linesize[0] + x] = 235;
    m.frame->pts = m.index++;
    if (avcodec_send_frame(m.context.get(), m.frame.get()) < 0)
        throw std::runtime_error("encoder refused a picture");
    EncodedPicture out;
    const int got = avcodec_receive_packet(m.context.get(), m.packet.get());
    if (got < 0)
        throw std::runtime_error("encoder gave no picture");
    // The bytes are copied out before the unref below releases the packet's buffer.
    out.bytes.assign(m.packet->data, m.packet->data + m.packet->size);
    out.keyFrame = (m.packet->flags & AV_PKT_FLAG_KEY) != 0;
    av_packet_unref(m.packet.get());
    return out;
}

} // namespace wq::sim
