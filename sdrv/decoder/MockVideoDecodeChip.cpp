/*
 * Stands in for a decoder by handing out one black picture, built in init and shared by pointer
 * with the caller on each decode until close drops it.
 */
#include "sdrv/decoder/MockVideoDecodeChip.h"

#include <cstring>

namespace wq {

MockVideoDecodeChip::MockVideoDecodeChip() = default;
MockVideoDecodeChip::~MockVideoDecodeChip() = default;

bool MockVideoDecodeChip::init(int32_t codec, int32_t format, int32_t width, int32_t height)
{
    m_codec = codec;
    // Dropped first, so an init that fails leaves no picture from an earlier one.
    m_picture.reset();
    auto picture = std::make_shared<UMC::VideoData>();
    const UMC::ColorFormat colorFormat = ColorFormatOfCode(format);
    if (picture->Init(width, height, colorFormat, 8) != UMC::UMC_OK || picture->Alloc() != UMC::UMC_OK)
        return true;
    // Black in 4:2:0 is luma 16 with both chroma planes at 128; zeroed chroma would show green.
    const bool yuv = colorFormat == UMC::YV12 || colorFormat == UMC::YUV420;
    for (int i = 0; i < picture->GetNumPlanes(); ++i)
        std::memset(picture->GetPlanePointer(i), yuv ? (i == 0 ? 16 : 128) : 0,
                    picture->GetPlanePitch(i) * static_cast<size_t>(picture->GetPlaneHeight(i)));
    m_picture = std::move(picture);
    return true;
}

void MockVideoDecodeChip::close() { m_picture.reset(); }

std::shared_ptr<UMC::VideoData> MockVideoDecodeChip::decode(const VideoData&, size_t) { return m_picture; }

} // namespace wq
