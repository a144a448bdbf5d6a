/*
 * Maps a picture's colour format and filter to libswscale's terms, then converts and scales in one
 * sws_scale call. Convert checks both pictures, translates their formats, gets a scaler for this
 * pair of sizes and formats, and passes plane tables built by PlanesOf. The scaler and its filter
 * flags live in Impl between calls, so a call with the same geometry reuses the scaler.
 */
#include "platform/codec/PictureConverter.h"

#include "platform/codec/AvHolders.h"
#include "platform/codec/VideoData.h"

namespace UMC {

namespace {

AVPixelFormat PixelFormatOf(ColorFormat format)
{
    switch (format) {
    // Both formats share one library format because PlanesOf already hands over their chroma as U,
    // V.
    case YV12:
    case YUV420:
        return AV_PIX_FMT_YUV420P;
    case YUV422:
        return AV_PIX_FMT_YUV422P;
    case YUV444:
        return AV_PIX_FMT_YUV444P;
    case NV12:
        return AV_PIX_FMT_NV12;
    case YUY2:
        return AV_PIX_FMT_YUYV422;
    case RGB32:
        return AV_PIX_FMT_BGRA;
    case RGB24:
        return AV_PIX_FMT_BGR24;
    case RGB565:
        return AV_PIX_FMT_RGB565LE;
    case RGB555:
        return AV_PIX_FMT_RGB555LE;
    case GRAY:
        return AV_PIX_FMT_GRAY8;
    case NONE:
        break;
    }
    return AV_PIX_FMT_NONE;
}

/** The planes in the scaler's order (Y, U, V); YV12 keeps V before U. */
void PlanesOf(const VideoData& picture, uint8_t* planes[4], int pitches[4])
{
    // libswscale takes tables of four entries, while a picture has at most three planes; unused
    // entries stay null with pitch 0.
    for (int i = 0; i < 4; ++i) {
        planes[i] = nullptr;
        pitches[i] = 0;
    }
    const bool swap = picture.GetColorFormat() == YV12;
    for (int i = 0; i < picture.GetNumPlanes(); ++i) {
        // For YV12, 3 - i exchanges the chroma planes: entry 1 reads plane 2 and entry 2 reads
        // plane 1, while luma stays at 0.
        const int from = swap && i > 0 ? 3 - i : i;
        planes[i] = const_cast<uint8_t*>(picture.GetPlanePointer(from));
        pitches[i] = static_cast<int>(picture.GetPlanePitch(from));
    }
}

int FlagsOf(PictureConverter::Filter filter)
{
    switch (filter) {
    case PictureConverter::Filter::kBicubic:
        return SWS_BICUBIC;
    case PictureConverter::Filter::kPoint:
        return SWS_POINT;
    case PictureConverter::Filter::kBilinear:
        break;
    }
    return SWS_BILINEAR;
}

} // namespace

struct PictureConverter::Impl {
    wq::av::SwsContextPtr scaler;
    int flags = SWS_BILINEAR;
};

PictureConverter::PictureConverter(Filter filter) : m_impl(std::make_unique<Impl>())
{
    m_impl->flags = FlagsOf(filter);
}

PictureConverter::~PictureConverter() = default;

Status PictureConverter::Convert(const VideoData& source, VideoData& target)
{
    if (!source.HasPlanes() || !target.HasPlanes())
        return UMC_ERR_INVALID_PARAMS;
    const AVPixelFormat from = PixelFormatOf(source.GetColorFormat());
    const AVPixelFormat to = PixelFormatOf(target.GetColorFormat());
    if (from == AV_PIX_FMT_NONE || to == AV_PIX_FMT_NONE)
        return UMC_ERR_UNSUPPORTED;
    // release() gives up the old scaler first, since sws_getCachedContext either returns it
    // unchanged or frees it and makes another. Holding on to it here would free it twice.
    m_impl->scaler.reset(sws_getCachedContext(m_impl->scaler.release(), source.GetWidth(), source.GetHeight(),
                                              from, target.GetWidth(), target.GetHeight(), to,
                                              m_impl->flags, nullptr, nullptr, nullptr));
    if (!m_impl->scaler)
        return UMC_ERR_UNSUPPORTED;
    uint8_t* sourcePlanes[4];
    int sourcePitches[4];
    uint8_t* targetPlanes[4];
    int targetPitches[4];
    PlanesOf(source, sourcePlanes, sourcePitches);
    PlanesOf(target, targetPlanes, targetPitches);
    // sws_scale returns the number of rows written, so zero counts as a failure too.
    if (sws_scale(m_impl->scaler.get(), sourcePlanes, sourcePitches, 0, source.GetHeight(), targetPlanes,
                  targetPitches) <= 0)
        return UMC_ERR_FAILED;
    return UMC_OK;
}

} // namespace UMC
