#include "Pelion/common/dialogs/CommonBitmaps.h"

#include "platform/mfc/Resource.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pelion {

namespace {

constexpr int kSide = 13;
constexpr COLORREF kTransparent = RGB(0, 0, 0);

/** A cross on a square face: the close button in one of its states. */
void DrawClose(std::vector<std::uint32_t>& pixels, int stride, int left, COLORREF face, COLORREF cross)
{
    for (int y = 1; y < kSide - 1; ++y)
        for (int x = 1; x < kSide - 1; ++x)
            pixels[static_cast<size_t>(y * stride + left + x)] = face;
    for (int i = 3; i < kSide - 3; ++i) {
        pixels[static_cast<size_t>(i * stride + left + i)] = cross;
        pixels[static_cast<size_t>(i * stride + left + kSide - 1 - i)] = cross;
    }
}

std::vector<std::uint8_t> CloseStrip()
{
    const int width = 3 * kSide;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width * kSide), kTransparent);
    DrawClose(pixels, width, 0, RGB(0xF0, 0xF0, 0xF0), RGB(0x50, 0x50, 0x50));
    DrawClose(pixels, width, kSide, RGB(0xFF, 0xE0, 0xA0), RGB(0x20, 0x20, 0x20));
    DrawClose(pixels, width, 2 * kSide, RGB(0xE0, 0xB0, 0x60), RGB(0x10, 0x10, 0x10));
    return wq::mfc::MakeDibResource(width, kSide, 24, {}, pixels);
}

/** A blue disc with a white "i". */
std::vector<std::uint8_t> NoticeIcon()
{
    std::vector<std::uint32_t> pixels(static_cast<size_t>(kSide * kSide), kTransparent);
    const int centre = kSide / 2;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((x - centre) * (x - centre) + (y - centre) * (y - centre) <= centre * centre)
                pixels[static_cast<size_t>(y * kSide + x)] = RGB(0x30, 0x70, 0xC0);
    pixels[static_cast<size_t>(3 * kSide + centre)] = RGB(0xFF, 0xFF, 0xFF);
    for (int y = 5; y < 10; ++y)
        pixels[static_cast<size_t>(y * kSide + centre)] = RGB(0xFF, 0xFF, 0xFF);
    return wq::mfc::MakeDibResource(kSide, kSide, 24, {}, pixels);
}

/** The storage strip: seven 19 x 19 places on white, the seventh a hard disk (a grey case with
 *  a lit activity light). */
std::vector<std::uint8_t> StorageStrip()
{
    constexpr int side = 19;
    constexpr int disk = 6;
    const int width = (disk + 1) * side;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width * side), RGB(0xFF, 0xFF, 0xFF));
    const auto put = [&](int x, int y, COLORREF colour) { pixels[static_cast<size_t>(y * width + disk * side + x)] = colour; };
    for (int y = 5; y <= 13; ++y)
        for (int x = 1; x <= 17; ++x) {
            const bool edge = y == 5 || y == 13 || x == 1 || x == 17;
            put(x, y, edge ? RGB(0x50, 0x50, 0x58) : y < 9 ? RGB(0xC8, 0xC8, 0xD0) : RGB(0xA8, 0xA8, 0xB0));
        }
    for (int x = 13; x <= 15; ++x)
        put(x, 11, RGB(0x20, 0xC0, 0x40));
    return wq::mfc::MakeDibResource(width, side, 24, {}, pixels);
}

} // namespace

void RegisterCommonBitmaps(HINSTANCE module)
{
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_NOTICE_CLOSE), CloseStrip());
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_NOTICE_ICON), NoticeIcon());
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_STORAGE_IMAGES), StorageStrip());
}

} // namespace pelion
