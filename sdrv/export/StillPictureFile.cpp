/*
 * Turns one compressed picture into a JPEG file: the codec id picks the decoder, the decoded frame
 * is encoded into memory, and the output is opened only once a non-empty JPEG is ready, so a
 * failed decode or encode leaves a file already at the path untouched.
 */
#include "sdrv/export/StillPictureFile.h"

#include "platform/codec/JpegCodec.h"
#include "platform/codec/MediaData.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "sdrv/stream_source/StreamData.h"

#include <cstdio>
#include <memory>

namespace wq {

bool WriteStillPictureJpeg(const std::vector<uint8_t>& picture, int32_t codec, const std::string& path, int quality)
{
    const UMC::VideoStreamType type = codec == kCodecMjpeg  ? UMC::MJPEG_VIDEO
                                      : codec == kCodecMpeg4 ? UMC::MPEG4_VIDEO
                                      : codec == kCodecH264  ? UMC::H264_VIDEO
                                                             : UMC::UNDEF_VIDEO;
    if (type == UMC::UNDEF_VIDEO || picture.empty() || path.empty())
        return false;
    UMC::VideoDecoder decoder;
    if (decoder.Init(type, 1) != UMC::UMC_OK)
        return false;
    UMC::MediaData input;
    input.SetBufferPointer(picture.data(), picture.size());
    UMC::VideoData decoded;
    UMC::Status status = decoder.GetFrame(&input, &decoded);
    // The decoder may hold its only picture back while it waits for more input; none will come, so
    // the flush makes it hand the picture out.
    if (status == UMC::UMC_ERR_NOT_ENOUGH_DATA)
        status = decoder.Flush(&decoded);
    if (status != UMC::UMC_OK)
        return false;
    UMC::JpegCodec jpeg;
    std::vector<uint8_t> bytes;
    if (jpeg.Encode(decoded, quality, bytes) != UMC::UMC_OK || bytes.empty())
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        return false;
    // A full disk may show only when stdio's buffer is written out, so the flush counts towards
    // the result.
    return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
}

} // namespace wq
