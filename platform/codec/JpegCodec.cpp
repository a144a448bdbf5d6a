/*
 * Compresses pictures to JPEG and decompresses them through TurboJPEG. Both directions choose
 * between a planar path for 4:2:0 YUV and a packed path for RGB and grey. Decoding a JPEG of
 * another subsampling to YUV takes a detour through a 24-bit scratch picture and the converter.
 * The TurboJPEG handles are created on first use, kept between calls and dropped after a library
 * error, so the next call starts with a new one.
 */
#include "platform/codec/JpegCodec.h"

#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"

#include <turbojpeg.h>

#include <climits>

namespace UMC {

namespace {

struct TjFree {
    void operator()(void* handle) const noexcept { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjFree>;

// Output buffers that TurboJPEG allocates must go back through tjFree, not free or delete.
struct TjBufferFree {
    void operator()(unsigned char* buffer) const noexcept { tjFree(buffer); }
};

/** The TurboJPEG pixel format of a packed RGB picture, or -1. */
int JpegPixelFormatOf(ColorFormat format)
{
    switch (format) {
    case RGB24:
        // RGB24 and RGB32 pictures hold blue in the lowest byte, hence the BGR formats.
        return TJPF_BGR;
    case RGB32:
        return TJPF_BGRA;
    case GRAY:
        return TJPF_GRAY;
    default:
        return -1;
    }
}

/** The three planes in Y, U, V order and their pitches. */
void YuvPlanes(VideoData& picture, unsigned char* planes[3], int pitches[3])
{
    const bool swap = picture.GetColorFormat() == YV12;
    for (int i = 0; i < 3; ++i) {
        // YV12 stores V before U, so indices 1 and 2 trade places: i = 1 reads plane 2 and i = 2
        // reads plane 1. YUV420 is passed through in order.
        const int from = swap && i > 0 ? 3 - i : i;
        planes[i] = picture.GetPlanePointer(from);
        pitches[i] = static_cast<int>(picture.GetPlanePitch(from));
    }
}

} // namespace

// The scratch picture and the converter serve only the detour in Decode; keeping them here lets
// the scratch memory be reused by later pictures.
struct JpegCodec::Impl {
    TjHandle compressor;
    TjHandle decompressor;
    std::string lastError;
    VideoData scratch; //< 4:2:0 decoding target when another format is asked for
    PictureConverter converter;

    /** Keeps the failure's text and drops the handle: a handle is not trusted after an error
     *  in the middle of a picture. */
    Status Fail(TjHandle& handle, Status status)
    {
        // The text must be read before the reset, because it is fetched through the handle.
        lastError = tjGetErrorStr2(handle.get());
        handle.reset();
        return status;
    }
};

JpegCodec::JpegCodec() : m_impl(std::make_unique<Impl>()) {}
JpegCodec::~JpegCodec() = default;

// Only Fail writes this text. Calls refused for their parameters or format, and calls that
// succeed, leave the earlier text in place.
std::string JpegCodec::LastError() const { return m_impl->lastError; }

Status JpegCodec::Encode(const VideoData& picture, int quality, std::vector<uint8_t>& out)
{
    Impl& m = *m_impl;
    if (!picture.HasPlanes() || quality < 1 || quality > 100)
        return UMC_ERR_INVALID_PARAMS;
    if (!m.compressor) {
        m.compressor.reset(tjInitCompress());
        if (!m.compressor)
            return UMC_ERR_ALLOC;
    }
    // A null pointer with size 0 makes TurboJPEG allocate the output buffer itself and grow it as
    // needed.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    int result = -1;
    const ColorFormat format = picture.GetColorFormat();
    VideoData& source = const_cast<VideoData&>(picture); // read only: TurboJPEG takes non-const planes
    if (format == YV12 || format == YUV420) {
        unsigned char* planes[3];
        int pitches[3];
        YuvPlanes(source, planes, pitches);
        result = tjCompressFromYUVPlanes(m.compressor.get(), const_cast<const unsigned char**>(planes),
                                         picture.GetWidth(), pitches, picture.GetHeight(), TJSAMP_420,
                                         &jpeg, &size, quality, TJFLAG_ACCURATEDCT);
    } else if (const int pixelFormat = JpegPixelFormatOf(format); pixelFormat >= 0) {
        // Grey input is written with a single component; RGB input has its chroma reduced to 4:2:0
        // on the way.
        result = tjCompress2(m.compressor.get(), source.GetPlanePointer(0), picture.GetWidth(),
                             static_cast<int>(picture.GetPlanePitch(0)), picture.GetHeight(), pixelFormat,
                             &jpeg, &size, format == GRAY ? TJSAMP_GRAY : TJSAMP_420, quality,
                             TJFLAG_ACCURATEDCT);
    } else {
        return UMC_ERR_UNSUPPORTED;
    }
    // Ownership is taken before the result is checked, so a buffer left by a failed compression is
    // freed too.
    std::unique_ptr<unsigned char, TjBufferFree> owned(jpeg);
    if (result != 0)
        return m.Fail(m.compressor, UMC_ERR_FAILED);
    // The caller's vector is touched only on success; after an error it still holds its old
    // contents.
    out.assign(jpeg, jpeg + size);
    return UMC_OK;
}

Status JpegCodec::Decode(const uint8_t* data, size_t size, ColorFormat format, VideoData& picture, int32_t alignment)
{
    Impl& m = *m_impl;
    // TurboJPEG takes the size as unsigned long, which is narrower than size_t on some platforms;
    // the bound keeps the casts below from cutting it.
    if (!data || size == 0 || size > ULONG_MAX)
        return UMC_ERR_INVALID_PARAMS;
    if (format != YV12 && format != YUV420 && JpegPixelFormatOf(format) < 0)
        return UMC_ERR_UNSUPPORTED;
    if (!m.decompressor) {
        m.decompressor.reset(tjInitDecompress());
        if (!m.decompressor)
            return UMC_ERR_ALLOC;
    }
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    // The header gives the size and subsampling that the rest depends on; up to the checks after
    // it the caller's picture is unchanged.
    if (tjDecompressHeader3(m.decompressor.get(), data, static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colourspace) != 0)
        return m.Fail(m.decompressor, UMC_ERR_INVALID_STREAM);
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension)
        return UMC_ERR_UNSUPPORTED;
    // Stopping on warnings turns damaged data, which the library would otherwise patch over, into
    // an error.
    const int flags = TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING;
    const bool yuv = format == YV12 || format == YUV420;
    // The nested call asks for RGB24, for which yuv is false, so it goes one level deep and no
    // further. A greyscale JPEG requested as YV12 also comes this way, since its subsampling is
    // not TJSAMP_420.
    if (yuv && subsampling != TJSAMP_420) {
        // Another subsampling: decode to 24-bit RGB and convert.
        if (Status status = Decode(data, size, RGB24, m.scratch, 32); status != UMC_OK)
            return status;
        // The target is set up only after the scratch decode has succeeded, so damaged data on
        // this path leaves the caller's picture alone.
        if (Status status = picture.Init(width, height, format, alignment); status != UMC_OK)
            return status;
        if (Status status = picture.Alloc(); status != UMC_OK)
            return status;
        return m.converter.Convert(m.scratch, picture);
    }
    if (Status status = picture.Init(width, height, format, alignment); status != UMC_OK)
        return status;
    if (Status status = picture.Alloc(); status != UMC_OK)
        return status;
    int result;
    if (yuv) {
        unsigned char* planes[3];
        int pitches[3];
        YuvPlanes(picture, planes, pitches);
        result = tjDecompressToYUVPlanes(m.decompressor.get(), data, static_cast<unsigned long>(size), planes,
                                         width, pitches, height, flags);
    } else {
        result = tjDecompress2(m.decompressor.get(), data, static_cast<unsigned long>(size),
                               picture.GetPlanePointer(0), width, static_cast<int>(picture.GetPlanePitch(0)),
                               height, JpegPixelFormatOf(format), flags);
    }
    // By now the picture already has the new size and planes, so after this failure its contents
    // must not be used.
    if (result != 0)
        return m.Fail(m.decompressor, UMC_ERR_INVALID_STREAM);
    return UMC_OK;
}

} // namespace UMC
