#pragma once

// RAII holders for the FFmpeg objects the tree uses: codec contexts, frames, packets, buffer
// references, parsers and scaler contexts. Every FFmpeg object is owned by one of these; nothing
// calls the free functions by hand. Include this header only from .cpp files: it pulls in the
// FFmpeg headers.
//
//     wq::av::CodecContextPtr context = wq::av::MakeCodecContext(codec);   // throws on failure
//     wq::av::FramePtr frame = wq::av::MakeFrame();
//     if (int error = avcodec_send_packet(context.get(), packet.get()); error < 0)
//         log(wq::av::ErrorText(error));

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/buffer.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <new>
#include <string>

namespace wq::av {

struct CodecContextFree {
    void operator()(AVCodecContext* context) const noexcept { avcodec_free_context(&context); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const noexcept { av_packet_free(&packet); }
};
struct BufferUnref {
    void operator()(AVBufferRef* buffer) const noexcept { av_buffer_unref(&buffer); }
};
struct ParserClose {
    void operator()(AVCodecParserContext* parser) const noexcept { av_parser_close(parser); }
};
struct SwsFree {
    void operator()(SwsContext* context) const noexcept { sws_freeContext(context); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using BufferPtr = std::unique_ptr<AVBufferRef, BufferUnref>;
using ParserPtr = std::unique_ptr<AVCodecParserContext, ParserClose>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsFree>;

/** A codec context for `codec` (may be null, as avcodec_alloc_context3 allows); throws
 *  std::bad_alloc when FFmpeg has no memory. */
inline CodecContextPtr MakeCodecContext(const AVCodec* codec)
{
    CodecContextPtr context(avcodec_alloc_context3(codec));
    if (!context)
        throw std::bad_alloc();
    return context;
}

/** An empty frame; throws std::bad_alloc. */
inline FramePtr MakeFrame()
{
    FramePtr frame(av_frame_alloc());
    if (!frame)
        throw std::bad_alloc();
    return frame;
}

/** An empty packet; throws std::bad_alloc. */
inline PacketPtr MakePacket()
{
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        throw std::bad_alloc();
    return packet;
}

/** A parser for the codec, or null when FFmpeg has none for it. */
inline ParserPtr MakeParser(AVCodecID codec) { return ParserPtr(av_parser_init(codec)); }

/** FFmpeg's text for an error code ("Invalid data found when processing input"). */
inline std::string ErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

} // namespace wq::av
