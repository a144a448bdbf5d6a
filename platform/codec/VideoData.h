#pragma once

// The one picture type of the stream pipeline: a compressed picture on its way from a source to a
// decoder (the MediaData bytes), or a decoded picture (planes with pitches) on its way to the
// analytics, the renderer, snapshots and export. Pictures travel between stages by shared pointer
// and are never changed once handed on; PictureRing reuses them once nobody holds them.
//
// A decoded picture either owns its planes (Alloc), looks at someone else's (Wrap), or holds a
// reference to a frame of the decoder (the decoder's memory is handed on without a copy and
// returns to the decoder when the last holder lets go).

#include "platform/codec/MediaData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

struct AVFrame;

namespace UMC {

/** Colour formats. Planar formats list their planes in the order of the name: YV12 is Y, V, U;
 *  YUV420 (I420) is Y, U, V. */
enum ColorFormat : int32_t {
    NONE = -1,
    YV12 = 0,   //< planar 4:2:0, V plane before U
    YUV420 = 1, //< planar 4:2:0, U plane before V
    YUY2 = 2,   //< packed 4:2:2, Y0 U Y1 V
    RGB32 = 3,  //< B G R A bytes (little-endian 0xAARRGGBB words)
    RGB24 = 4,  //< B G R bytes
    RGB565 = 5,
    RGB555 = 6,
    GRAY = 7,   //< luma only
    YUV422 = 8, //< planar 4:2:2, U before V
    YUV444 = 9, //< planar 4:4:4, U before V
    NV12 = 10,  //< Y plane, then one plane of interleaved U and V at 4:2:0
};

/** Whether the format is one of the above. */
bool IsKnownColorFormat(int32_t format);

class VideoData : public MediaData {
public:
    /** Largest width and height a picture may have; larger sizes are refused by Init. */
    static constexpr int32_t kMaxDimension = 16384;
    static constexpr int kMaxPlanes = 3;

    VideoData();
    ~VideoData() override;

    /** Sets size, format and line alignment (pitches are multiples of `alignment`, a power of
     *  two from 1 to 256) and forgets any planes; no memory is touched.
     *  UMC_ERR_INVALID_PARAMS for a size outside 1..kMaxDimension or a bad alignment,
     *  UMC_ERR_UNSUPPORTED for an unknown format. */
    Status Init(int32_t width, int32_t height, ColorFormat format, int32_t alignment = 8);

    /** Owned planes for the layout of Init (contents unspecified). Memory owned already is
     *  reused when large enough. UMC_ERR_NOT_INITIALIZED before Init. */
    Status Alloc();
    /** Owned bytes for a compressed picture (see MediaData::Alloc). */
    using MediaData::Alloc;

    /** Looks at planes that belong to someone else, in the layout of Init but with the given
     *  pitches; `owner`, when given, stays alive as long as this picture looks at them. */
    Status Wrap(const uint8_t* const* planes, const size_t* pitches,
                std::shared_ptr<const void> owner = {});

    /** Takes over the reference the frame holds (the frame is left empty); size and format come
     *  from the frame. Planar 8-bit YUV 4:2:0, 4:2:2 and 4:4:4, grey and NV12 are taken;
     *  UMC_ERR_UNSUPPORTED leaves the frame as it was. */
    Status AttachFrame(AVFrame* frame);

    /** Takes over the decoder frame that `source` holds, presented as `as`: YV12 or YUV420 from
     *  a 4:2:0 source (the chroma planes are reordered, nothing is copied). `source` is left
     *  without planes. UMC_ERR_UNSUPPORTED when that cannot be done without a copy. */
    Status MoveFrameFrom(VideoData& source, ColorFormat as);

    /** Whether the planes are a decoder frame's memory. */
    bool HoldsFrame() const;
    /** Lets go of a decoder frame (the picture then has no planes); nothing for other pictures. */
    void ReleaseFrame();

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    ColorFormat GetColorFormat() const { return m_format; }
    int32_t GetAlignment() const { return m_alignment; }
    int GetNumPlanes() const { return m_planeCount; }
    /** Whether the picture has planes to read. */
    bool HasPlanes() const { return m_planes[0].pointer != nullptr; }

    /** Plane i (null when the picture has no planes or i is out of range). */
    uint8_t* GetPlanePointer(int i) { return i >= 0 && i < m_planeCount ? m_planes[i].pointer : nullptr; }
    const uint8_t* GetPlanePointer(int i) const
    {
        return i >= 0 && i < m_planeCount ? m_planes[i].pointer : nullptr;
    }
    /** Bytes from one row of plane i to the next. */
    size_t GetPlanePitch(int i) const { return i >= 0 && i < m_planeCount ? m_planes[i].pitch : 0; }
    /** Bytes of picture in one row of plane i. */
    size_t GetPlaneRowBytes(int i) const { return i >= 0 && i < m_planeCount ? m_planes[i].rowBytes : 0; }
    /** Rows of plane i. */
    int32_t GetPlaneHeight(int i) const { return i >= 0 && i < m_planeCount ? m_planes[i].rows : 0; }

    /** Forgets planes, size and format; owned memory is kept for reuse. */
    void Reset() override;

private:
    struct Plane {
        uint8_t* pointer = nullptr;
        size_t pitch = 0;
        size_t rowBytes = 0;
        int32_t rows = 0;
    };
    struct FrameFree {
        void operator()(AVFrame* frame) const noexcept;
    };

    void ForgetPlanes();

    int32_t m_width = 0;
    int32_t m_height = 0;
    ColorFormat m_format = NONE;
    int32_t m_alignment = 8;
    int m_planeCount = 0;
    std::array<Plane, kMaxPlanes> m_planes{};
    std::unique_ptr<AVFrame, FrameFree> m_frame; //< the decoder frame shell, kept for reuse
    bool m_holdsFrame = false;
};

} // namespace UMC
