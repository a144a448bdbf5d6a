#pragma once

// Colour conversion and resizing of pictures on libswscale: decoded YUV to the colour format a
// stage asks for (YV12 for the renderer, 24-bit RGB for snapshots), scaled to another size.

#include "platform/codec/UmcStatus.h"

#include <memory>

namespace UMC {

class VideoData;

/**
 * Converts `source` into `target`, whose size, format and planes the caller has set (Init and
 * Alloc, or Wrap). Sizes may differ: the picture is scaled (bilinear, or bicubic when asked).
 * The scaler of the last conversion is kept, so converting a steady stream allocates nothing.
 *
 * Thread safety: none; one converter per thread.
 */
class PictureConverter {
public:
    enum class Filter { kBilinear = 1, kBicubic, kPoint };

    explicit PictureConverter(Filter filter = Filter::kBilinear);
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    /** UMC_ERR_INVALID_PARAMS when either picture has no planes, UMC_ERR_UNSUPPORTED for a
     *  format pair the scaler cannot convert. */
    Status Convert(const VideoData& source, VideoData& target);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace UMC
