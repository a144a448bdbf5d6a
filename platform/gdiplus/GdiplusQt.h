#pragma once

// For tests and layers on this one: the QImage behind a GDI+ image. Includes Qt.

#include "platform/gdiplus/Gdiplus.h"

#include <QImage>

namespace Gdiplus {

struct ImageImpl {
    QImage image; //< ARGB32 (not premultiplied) for every pixel format
    PixelFormat format = PixelFormat32bppARGB;
    Status status = Ok;
    // an open LockBits
    bool locked = false;
    bool lockWrite = false;
    Rect lockRect;
    PixelFormat lockFormat = 0;
    std::vector<uint8_t> lockBuffer;
};

} // namespace Gdiplus

namespace wq::gdiplus {
inline QImage& ImageOf(Gdiplus::Image& image) { return image.Impl().image; }
} // namespace wq::gdiplus
