/*
 * Describes a picture as up to three planes whose row sizes and heights follow from size, format
 * and alignment. Init computes that layout without memory; Alloc and Wrap then supply the plane
 * pointers, and both refuse to run before it. AttachFrame and MoveFrameFrom call Init themselves
 * and point the planes into a decoder frame. ForgetPlanes is the shared step that drops earlier
 * pointers and any held frame, so a picture never mixes planes of two sources.
 */
#include "platform/codec/VideoData.h"

#include "platform/codec/AvHolders.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

#include <utility>

namespace UMC {

namespace {

/** The planes of a format: bytes per pixel of each plane and its horizontal and vertical
 *  subsampling shifts. */
struct FormatLayout {
    int planes;
    int bytesPerPixel[VideoData::kMaxPlanes];
    int shiftX[VideoData::kMaxPlanes];
    int shiftY[VideoData::kMaxPlanes];
};

// Returns false, with `layout` untouched, for NONE and for values outside the enum;
// IsKnownColorFormat relies on this when it casts an arbitrary integer.
bool LayoutOf(ColorFormat format, FormatLayout& layout)
{
    switch (format) {
    case YV12:
    case YUV420:
        layout = {3, {1, 1, 1}, {0, 1, 1}, {0, 1, 1}};
        return true;
    case YUV422:
        // 4:2:2 halves the chroma width only, so the vertical shifts stay 0.
        layout = {3, {1, 1, 1}, {0, 1, 1}, {0, 0, 0}};
        return true;
    case YUV444:
        layout = {3, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
        return true;
    case NV12:
        // The chroma plane has one U,V pair per two pixels: 2 bytes for each half-width column.
        layout = {2, {1, 2, 0}, {0, 1, 0}, {0, 1, 0}};
        return true;
    case YUY2:
    case RGB565:
    case RGB555:
        layout = {1, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        return true;
    case RGB32:
        layout = {1, {4, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        return true;
    case RGB24:
        layout = {1, {3, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        return true;
    case GRAY:
        layout = {1, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        return true;
    case NONE:
        break;
    }
    return false;
}

// The YUVJ variants differ from their plain counterparts in sample range, not in plane layout, so
// they map to the same format.
ColorFormat FormatOfFrame(int pixelFormat)
{
    switch (pixelFormat) {
    case AV_PIX_FMT_YUV420P:
    case AV_PIX_FMT_YUVJ420P:
        return YUV420;
    case AV_PIX_FMT_YUV422P:
    case AV_PIX_FMT_YUVJ422P:
        return YUV422;
    case AV_PIX_FMT_YUV444P:
    case AV_PIX_FMT_YUVJ444P:
        return YUV444;
    case AV_PIX_FMT_GRAY8:
        return GRAY;
    case AV_PIX_FMT_NV12:
        return NV12;
    default:
        return NONE;
    }
}

} // namespace

bool IsKnownColorFormat(int32_t format)
{
    FormatLayout layout;
    return LayoutOf(static_cast<ColorFormat>(format), layout);
}

void VideoData::FrameFree::operator()(AVFrame* frame) const noexcept { av_frame_free(&frame); }

VideoData::VideoData() = default;
VideoData::~VideoData() = default;

// Clears pointers but keeps pitches and row counts, which Alloc still needs after calling this.
// The frame is only unreferenced, so its shell can take the next one.
void VideoData::ForgetPlanes()
{
    for (Plane& plane : m_planes)
        plane.pointer = nullptr;
    if (m_holdsFrame) {
        av_frame_unref(m_frame.get());
        m_holdsFrame = false;
    }
}

Status VideoData::Init(int32_t width, int32_t height, ColorFormat format, int32_t alignment)
{
    // Every check comes before the first change, so a refused Init leaves the picture as it was.
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension)
        return UMC_ERR_INVALID_PARAMS;
    // A power of two shares no bits with its predecessor: 8 & 7 is 0, but 12 & 11 is 8. The pitch
    // rounding below depends on this.
    if (alignment < 1 || alignment > 256 || (alignment & (alignment - 1)) != 0)
        return UMC_ERR_INVALID_PARAMS;
    FormatLayout layout;
    if (!LayoutOf(format, layout))
        return UMC_ERR_UNSUPPORTED;
    ForgetPlanes();
    // The qualified call resets only the base part; the override in this class would clear the
    // size and format too.
    MediaData::Reset();
    m_width = width;
    m_height = height;
    m_format = format;
    m_alignment = alignment;
    m_planeCount = layout.planes;
    const size_t mask = static_cast<size_t>(alignment) - 1;
    for (int i = 0; i < kMaxPlanes; ++i) {
        Plane& plane = m_planes[i];
        if (i >= layout.planes) {
            // Clears what a previous format with more planes left behind.
            plane = Plane{};
            continue;
        }
        // Rounds up so that an odd size keeps its last chroma sample: width 1921 with shift 1
        // gives 961 columns, and alignment 8 makes that a pitch of 968.
        const size_t columns = (static_cast<size_t>(width) + (1u << layout.shiftX[i]) - 1) >> layout.shiftX[i];
        plane.rowBytes = columns * static_cast<size_t>(layout.bytesPerPixel[i]);
        plane.pitch = (plane.rowBytes + mask) & ~mask;
        plane.rows = (height + (1 << layout.shiftY[i]) - 1) >> layout.shiftY[i];
    }
    return UMC_OK;
}

Status VideoData::Alloc()
{
    if (m_planeCount == 0)
        return UMC_ERR_NOT_INITIALIZED;
    ForgetPlanes();
    // Each plane starts on a 64-byte boundary so that converters can use aligned loads.
    size_t total = 0;
    size_t offsets[kMaxPlanes] = {};
    for (int i = 0; i < m_planeCount; ++i) {
        // With a pitch of 104 and 100 rows a plane takes 10400 bytes, rounded up to 10432, where
        // the next plane starts.
        offsets[i] = total;
        total += (m_planes[i].pitch * static_cast<size_t>(m_planes[i].rows) + 63) & ~size_t{63};
    }
    if (Status status = Reserve(total); status != UMC_OK)
        return status;
    SetDataSize(total);
    // Pointers are formed only after Reserve has succeeded, because it may have to provide a
    // different buffer.
    for (int i = 0; i < m_planeCount; ++i)
        m_planes[i].pointer = GetBufferPointer() + offsets[i];
    return UMC_OK;
}

Status VideoData::Wrap(const uint8_t* const* planes, const size_t* pitches, std::shared_ptr<const void> owner)
{
    if (m_planeCount == 0)
        return UMC_ERR_NOT_INITIALIZED;
    if (!planes || !pitches)
        return UMC_ERR_INVALID_PARAMS;
    // All planes are checked before anything is dropped, so a failed Wrap keeps the present
    // planes. A pitch below rowBytes would make rows overlap.
    for (int i = 0; i < m_planeCount; ++i)
        if (!planes[i] || pitches[i] < m_planes[i].rowBytes)
            return UMC_ERR_INVALID_PARAMS;
    ForgetPlanes();
    SetBufferPointer(planes[0], 0, std::move(owner));
    for (int i = 0; i < m_planeCount; ++i) {
        // Only read through the planes of a wrapped picture; see MediaData::SetBufferPointer.
        m_planes[i].pointer = const_cast<uint8_t*>(planes[i]);
        // The caller's pitch replaces the one from Init; rowBytes and rows still describe the
        // picture itself.
        m_planes[i].pitch = pitches[i];
    }
    return UMC_OK;
}

Status VideoData::AttachFrame(AVFrame* frame)
{
    if (!frame || !frame->data[0] || frame->width < 1 || frame->height < 1)
        return UMC_ERR_INVALID_PARAMS;
    const ColorFormat format = FormatOfFrame(frame->format);
    if (format == NONE)
        return UMC_ERR_UNSUPPORTED;
    // Alignment 1 adds no padding of its own, as the frame's line sizes replace the pitches below.
    // Init also unreferences any frame held so far, which av_frame_move_ref needs: it overwrites
    // its destination without releasing it.
    if (Status status = Init(frame->width, frame->height, format, 1); status != UMC_OK)
        return status;
    if (!m_frame) {
        m_frame.reset(av_frame_alloc());
        if (!m_frame)
            return UMC_ERR_ALLOC;
    }
    av_frame_move_ref(m_frame.get(), frame);
    m_holdsFrame = true;
    for (int i = 0; i < m_planeCount; ++i) {
        m_planes[i].pointer = m_frame->data[i];
        m_planes[i].pitch = static_cast<size_t>(m_frame->linesize[i]);
    }
    return UMC_OK;
}

Status VideoData::MoveFrameFrom(VideoData& source, ColorFormat as)
{
    if (!source.m_holdsFrame)
        return UMC_ERR_INVALID_PARAMS;
    const bool planar420 = source.m_format == YUV420 || source.m_format == YV12;
    if (!planar420 || (as != YV12 && as != YUV420))
        return UMC_ERR_UNSUPPORTED;
    // The two 4:2:0 formats differ only in chroma order, so differing formats mean planes 1 and 2
    // trade places.
    const bool swap = source.m_format != as;
    if (Status status = Init(source.m_width, source.m_height, as, 1); status != UMC_OK)
        return status;
    // Must follow Init, which would otherwise unreference the frame just taken over. The source
    // receives this picture's emptied shell, or null if it had none, and can reuse it later.
    std::swap(m_frame, source.m_frame);
    m_holdsFrame = true;
    source.m_holdsFrame = false;
    for (int i = 0; i < m_planeCount; ++i) {
        const int from = swap && i > 0 ? 3 - i : i;
        // The source's pointers stay valid because the frame's buffers changed holder without
        // moving.
        m_planes[i].pointer = source.m_planes[from].pointer;
        m_planes[i].pitch = source.m_planes[from].pitch;
    }
    // The flag is already false, so this only clears the source's pointers; its size and format
    // remain.
    source.ForgetPlanes();
    return UMC_OK;
}

bool VideoData::HoldsFrame() const { return m_holdsFrame; }

// Size and format survive, so PictureRing can still match the idle picture to a later request.
void VideoData::ReleaseFrame()
{
    if (m_holdsFrame)
        ForgetPlanes();
}

void VideoData::Reset()
{
    ForgetPlanes();
    MediaData::Reset();
    m_width = 0;
    m_height = 0;
    m_format = NONE;
    // With no planes counted, Alloc and Wrap report UMC_ERR_NOT_INITIALIZED until the next Init.
    m_planeCount = 0;
    m_planes = {};
}

} // namespace UMC
