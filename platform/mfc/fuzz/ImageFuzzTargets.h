#pragma once

// Fuzz entries for the window layer's readers of picture bytes, each with a selector byte first:
//  - Bitmap: 0 a bitmap resource of the program's module (decoded by the layer, also with the
//    standard colours mapped to the system's), 1 a bitmap file (through LoadImageW);
//  - Cursor: 0 the bytes of a cursor file, 1 a cursor resource, 2 a cursor file (LoadImageW);
//  - Icon: bit 0 an icon file (LoadImageW) or an icon resource of the module (LoadImageW and
//    LoadIconW), bits 1-2 the size asked for (the picture's own, the system's, 16 or 48 pixels).
// Every picture made is freed again. A refusal (a null handle) is an expected outcome; a crash,
// a sanitizer report or an exception is a finding. The seeds are pictures the layer itself and
// the toolkit write.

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
#include "testing/fuzz/FuzzFile.h"

namespace wq::fuzz {

namespace detail {

/** A file in memory holding the bytes, by a path LoadImageW can open. */
inline std::u16string PictureFile(const uint8_t* data, size_t size)
{
    return QString::fromStdString(MemoryFile("wq-fuzz-picture", data, size)).toStdU16String();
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

inline void FuzzIcon(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    const std::vector<uint8_t> bytes(data + 1, data + size);
    static constexpr int kSides[] = {0, 0, 16, 48};
    const int side = kSides[(data[0] >> 1) & 3];
    const UINT flags = ((data[0] >> 1) & 3) == 1 ? LR_DEFAULTSIZE : 0;
    std::vector<HICON> icons;
    if (data[0] & 1) {
        const std::u16string path = detail::PictureFile(bytes.data(), bytes.size());
        icons.push_back(static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, side, side, flags | LR_LOADFROMFILE)));
    } else {
        const HINSTANCE module = mfc::ProgramModule();
        const WCHAR* name = MAKEINTRESOURCEW(0x7F03);
        mfc::RegisterResource(module, RT_GROUP_ICON, name, bytes);
        icons.push_back(static_cast<HICON>(LoadImageW(module, name, IMAGE_ICON, side, side, flags)));
        icons.push_back(LoadIconW(module, name));
    }
    for (HICON icon : icons)
        if (icon)
            DestroyIcon(icon);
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

/** Icon files of one and of several pictures (the sizes the programs draw, the largest an
 *  entry may name), as resources and as files; and the toolkit's own icon file. */
inline std::vector<std::string> IconSeeds()
{
    const auto picture = [](int side) {
        mfc::IconPicture p{side, side, {}};
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                p.argb.push_back((x + y) % 5 == 0 ? 0u : 0xFF000000u | static_cast<uint32_t>(RGB(x * 7, y * 5, 99)));
        return p;
    };
    const std::vector<uint8_t> one = mfc::MakeIconResource({picture(16)});
    const std::vector<uint8_t> several = mfc::MakeIconResource({picture(16), picture(32), picture(48)});
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40, 180));
    return {
        detail::Selected(0, one), detail::Selected(2, several), detail::Selected(5, several),
        detail::Selected(6, mfc::MakeIconResource({picture(256)})), '\1' + detail::ImageBytes(image, "ICO"),
    };
}

} // namespace wq::fuzz
