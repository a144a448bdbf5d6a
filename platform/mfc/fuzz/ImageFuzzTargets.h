#pragma once

// Fuzz entries for the window layer's readers of picture bytes, each with a selector byte first:
//  - Bitmap: 0 a bitmap resource of the program's module (decoded by the layer, also with the
//    standard colours mapped to the system's), 1 a bitmap file (through LoadImageW);
//  - Cursor: 0 the bytes of a cursor file, 1 a cursor resource, 2 a cursor file (LoadImageW).
// Every picture made is freed again. A refusal (a null handle) is an expected outcome; a crash,
// a sanitizer report or an exception is a finding. The seeds are pictures the layer itself and
// the toolkit write.

#include <sys/mman.h>
#include <unistd.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/mfc/Cursor.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/Resource.h"

namespace wq::fuzz {

namespace detail {

/** A file in memory holding the bytes, by a path LoadImageW can open. */
inline std::u16string PictureFile(const uint8_t* data, size_t size)
{
    static const int fd = ::memfd_create("wq-fuzz-picture", MFD_CLOEXEC);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, data, size, 0) != ssize_t(size))
        return {};
    return QString::fromStdString("/proc/self/fd/" + std::to_string(fd)).toStdU16String();
}

inline std::string ImageBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

inline std::string Selected(char selector, const std::vector<uint8_t>& bytes)
{
    return std::string(1, selector) + std::string(bytes.begin(), bytes.end());
}

/** A cursor file holding one picture (a bitmap resource whose height counts the mask too). */
inline std::vector<uint8_t> CursorFileBytes(std::vector<uint8_t> dib, int width, int height, uint8_t hotX, uint8_t hotY)
{
    const size_t maskRow = ((static_cast<size_t>(width) + 31) / 32) * 4;
    dib[8] = static_cast<uint8_t>(height * 2);
    dib.insert(dib.end(), maskRow * static_cast<size_t>(height), 0);
    const uint32_t length = static_cast<uint32_t>(dib.size());
    // the directory (reserved, type 2, one picture), then the picture's entry
    std::vector<uint8_t> file{0, 0, 2, 0, 1, 0, static_cast<uint8_t>(width), static_cast<uint8_t>(height), 0, 0, hotX, 0,
                              hotY, 0, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), 0, 0, 22, 0, 0, 0};
    std::copy(dib.begin(), dib.end(), std::back_inserter(file));
    return file;
}

inline std::vector<uint32_t> Gradient(int width, int height, bool indexes)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(indexes ? static_cast<uint32_t>((x + y) % 2) : RGB(x * 40, y * 40, 128));
    return pixels;
}

} // namespace detail

inline void FuzzBitmap(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    if (data[0] & 1) {
        const std::u16string path = detail::PictureFile(bytes.data(), bytes.size());
        if (HANDLE bitmap = LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
            DeleteObject(static_cast<HBITMAP>(bitmap));
        return;
    }
    const HINSTANCE module = mfc::ProgramModule();
    const WCHAR* name = MAKEINTRESOURCEW(0x7F01);
    mfc::RegisterResource(module, RT_BITMAP, name, bytes);
    if (HBITMAP bitmap = LoadBitmapW(module, name))
        DeleteObject(bitmap);
    if (HBITMAP bitmap = AfxLoadSysColorBitmap(module, FindResourceW(module, name, RT_BITMAP)))
        DeleteObject(bitmap);
}

inline void FuzzCursor(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    HCURSOR cursor = nullptr;
    switch (data[0] % 3) {
    case 0: cursor = mfc::CursorFromBytes(bytes.data(), bytes.size()); break;
    case 1: {
        const HINSTANCE module = mfc::ProgramModule();
        mfc::RegisterResource(module, RT_CURSOR, MAKEINTRESOURCEW(0x7F02), bytes);
        cursor = LoadCursorW(module, MAKEINTRESOURCEW(0x7F02));
        break;
    }
    default: {
        const std::u16string path = detail::PictureFile(bytes.data(), bytes.size());
        cursor = static_cast<HCURSOR>(LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE));
    }
    }
    if (cursor)
        DestroyCursor(cursor);
}

/** Bitmap resources of every depth the layer writes, top-down too, and bitmap files. */
inline std::vector<std::string> BitmapSeeds()
{
    std::vector<std::string> seeds;
    const std::vector<COLORREF> palette{RGB(0, 0, 0), RGB(192, 192, 192), RGB(255, 0, 0), RGB(255, 255, 255)};
    for (const int bits : {1, 4, 8, 24, 32}) {
        const std::vector<COLORREF> table(palette.begin(), palette.begin() + (bits == 1 ? 2 : bits <= 8 ? 4 : 0));
        seeds.push_back(detail::Selected(0, mfc::MakeDibResource(5, 3, bits, table, detail::Gradient(5, 3, bits <= 8))));
    }
    std::vector<uint8_t> topDown = mfc::MakeDibResource(3, 2, 24, {}, detail::Gradient(3, 2, false));
    for (int i = 8; i < 12; ++i) // the height negated: rows top-down
        topDown[static_cast<size_t>(i)] = i == 8 ? static_cast<uint8_t>(-2) : 0xFF;
    seeds.push_back(detail::Selected(0, topDown));
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    image.setPixel(1, 1, qRgb(200, 100, 0));
    seeds.push_back('\1' + detail::ImageBytes(image, "BMP"));
    seeds.push_back('\1' + detail::ImageBytes(image.convertToFormat(QImage::Format_Indexed8), "BMP"));
    return seeds;
}

/** Cursor files with 32-bit and palette pictures and their hot spots, as bytes, resources and
 *  files; and a PNG picture used as a cursor. */
inline std::vector<std::string> CursorSeeds()
{
    const std::vector<uint8_t> bright =
        detail::CursorFileBytes(mfc::MakeDibResource(4, 4, 32, {}, detail::Gradient(4, 4, false)), 4, 4, 1, 2);
    const std::vector<uint8_t> palette = detail::CursorFileBytes(
        mfc::MakeDibResource(8, 8, 4, {RGB(0, 0, 0), RGB(255, 255, 255)}, detail::Gradient(8, 8, true)), 8, 8, 7, 0);
    QImage image(5, 5, QImage::Format_ARGB32);
    image.fill(QColor(0, 128, 255, 200));
    return {
        detail::Selected(0, bright), detail::Selected(1, palette), detail::Selected(2, bright),
        '\0' + detail::ImageBytes(image, "PNG"),
    };
}

} // namespace wq::fuzz
