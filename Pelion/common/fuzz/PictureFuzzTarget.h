#pragma once

// Fuzz entry for the pictures a recorder sends (snapshots of search hits and of the video
// position dialog, the spooler's thumbnails): the bytes are the picture, loaded by the picture
// holder as those windows load it and drawn stretched into a small picture, as a tile draws it.
// A refusal (FALSE, no picture) is an expected outcome; a crash, a sanitizer report, a message
// box or an exception is a finding. The seeds are JPEG pictures of the subsamplings recorders
// write (4:2:0, 4:2:2, grey, progressive) and a PNG and a bitmap of the kinds the holder also
// takes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>

#include "Pelion/common/controls/CPicture.h"
#include "platform/mfc/Gdi.h"

namespace wq::fuzz {

namespace picture_detail {

inline void NoBox(const WCHAR*, const WCHAR*)
{
    std::fprintf(stderr, "the picture holder showed a message box\n");
    std::abort();
}

inline std::string Encoded(const QImage& image, const char* format, int quality = -1, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

} // namespace picture_detail

inline void FuzzSnapshotPicture(const uint8_t* data, size_t size)
{
    CPicture::SetErrorBox(&picture_detail::NoBox);
    CPicture picture;
    if (!picture.LoadFromBuffer(data, static_cast<int>(size)))
        return;
    CDC dc;
    CBitmap target;
    if (!dc.CreateCompatibleDC(nullptr) || !target.CreateCompatibleBitmap(&dc, 16, 12))
        return;
    CBitmap* old = dc.SelectObject(&target);
    picture.Draw(&dc, 0, 0, 16, 12);
    picture.UpdateSizeFromDC(&dc);
    dc.SelectObject(old);
}

inline std::vector<std::string> SnapshotPictureSeeds()
{
    using picture_detail::Encoded;
    QImage image(40, 24, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 10, (x + y) * 3));
    QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
    alpha.setPixel(3, 3, qRgba(10, 20, 30, 40));
    return {
        Encoded(image, "JPG", 75),
        Encoded(image.convertToFormat(QImage::Format_Grayscale8), "JPG", 60),
        Encoded(image, "JPG", 95, true),
        Encoded(image.scaled(17, 9), "JPG", 100),
        Encoded(alpha, "PNG"),
        Encoded(image, "BMP"),
    };
}

} // namespace wq::fuzz
