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

/** Draws into one 16 x 16 place of a strip. */
class Place {
public:
    Place(std::vector<std::uint32_t>& pixels, int stride, int index) : m_pixels(pixels), m_stride(stride), m_left(index * 16) {}
    void Put(int x, int y, COLORREF colour)
    {
        if (x >= 0 && x < 16 && y >= 0 && y < 16)
            m_pixels[static_cast<size_t>(y * m_stride + m_left + x)] = colour;
    }
    void Fill(int left, int top, int right, int bottom, COLORREF colour)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                Put(x, y, colour);
    }
    /** A filled rectangle with a one-pixel edge. */
    void Box(int left, int top, int right, int bottom, COLORREF edge, COLORREF face)
    {
        Fill(left, top, right, bottom, edge);
        Fill(left + 1, top + 1, right - 1, bottom - 1, face);
    }
    void Disc(int cx, int cy, int r, COLORREF colour)
    {
        for (int y = cy - r; y <= cy + r; ++y)
            for (int x = cx - r; x <= cx + r; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r)
                    Put(x, y, colour);
    }
    /** A chip: a dark square with pins on its sides (all four, or left and right only). */
    void Chip(int inset, bool allSides, COLORREF body)
    {
        Box(inset, inset, 15 - inset, 15 - inset, RGB(0x20, 0x20, 0x20), body);
        for (int i = inset + 1; i < 15 - inset; i += 2) {
            Put(inset - 1, i, RGB(0xB0, 0x90, 0x30));
            Put(16 - inset, i, RGB(0xB0, 0x90, 0x30));
            if (allSides) {
                Put(i, inset - 1, RGB(0xB0, 0x90, 0x30));
                Put(i, 16 - inset, RGB(0xB0, 0x90, 0x30));
            }
        }
    }

private:
    std::vector<std::uint32_t>& m_pixels;
    int m_stride;
    int m_left;
};

std::vector<std::uint8_t> HardwareMonitorStrip()
{
    constexpr int count = 16;
    constexpr int width = count * 16;
    const COLORREF dark = RGB(0x30, 0x30, 0x38);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width * 16), RGB(0xFF, 0xFF, 0xFF));
    const auto at = [&](int index) { return Place(pixels, width, index); };
    { // the recorder: a flat case with a lit light and a front slot
        Place p = at(0);
        p.Box(0, 4, 15, 11, dark, RGB(0x70, 0x78, 0x88));
        p.Fill(2, 7, 9, 8, RGB(0x20, 0x20, 0x28));
        p.Fill(12, 7, 13, 8, RGB(0x20, 0xD0, 0x40));
    }
    at(1).Chip(4, false, RGB(0x40, 0x40, 0x48)); // the board's input-output chip
    { // the processor: a large chip with a bright core
        Place p = at(2);
        p.Chip(2, true, RGB(0x50, 0x58, 0x60));
        p.Fill(6, 6, 9, 9, RGB(0xC0, 0xC8, 0xD0));
    }
    { // the display adapter: a card with a fan and its bracket
        Place p = at(3);
        p.Box(1, 3, 14, 11, RGB(0x10, 0x50, 0x20), RGB(0x30, 0x90, 0x40));
        p.Disc(8, 7, 3, dark);
        p.Put(8, 7, RGB(0xC0, 0xC0, 0xC0));
        p.Fill(2, 12, 12, 13, RGB(0xB0, 0x90, 0x30));
    }
    { // the hard disk: a case with a platter
        Place p = at(4);
        p.Box(2, 1, 13, 14, dark, RGB(0xB0, 0xB4, 0xBC));
        p.Disc(7, 7, 4, RGB(0xD8, 0xD8, 0xE0));
        p.Put(7, 7, dark);
        p.Fill(10, 11, 12, 12, RGB(0x20, 0xC0, 0x40));
    }
    { // voltage: a yellow lightning bolt
        Place p = at(6);
        for (int i = 0; i < 7; ++i)
            p.Fill(9 - i, 1 + i, 11 - i, 1 + i, RGB(0xE8, 0xB0, 0x00));
        p.Fill(4, 8, 11, 8, RGB(0xE8, 0xB0, 0x00));
        for (int i = 0; i < 6; ++i)
            p.Fill(9 - i, 9 + i, 10 - i, 9 + i, RGB(0xE8, 0xB0, 0x00));
    }
    { // fan: a ring round four blades
        Place p = at(9);
        p.Disc(7, 7, 7, RGB(0x40, 0x60, 0xA0));
        p.Disc(7, 7, 6, RGB(0xD0, 0xE0, 0xF8));
        p.Fill(6, 1, 8, 13, RGB(0x40, 0x60, 0xA0));
        p.Fill(1, 6, 13, 8, RGB(0x40, 0x60, 0xA0));
        p.Disc(7, 7, 1, dark);
    }
    { // temperature: a thermometer with a red bulb
        Place p = at(10);
        p.Box(6, 0, 9, 11, dark, RGB(0xF0, 0xF0, 0xF0));
        p.Fill(7, 5, 8, 11, RGB(0xD0, 0x20, 0x20));
        p.Disc(7, 12, 3, RGB(0xD0, 0x20, 0x20));
    }
    { // battery: a green charge in a case with a cap
        Place p = at(11);
        p.Box(1, 4, 13, 11, dark, RGB(0xF0, 0xF0, 0xF0));
        p.Fill(14, 6, 15, 9, dark);
        p.Fill(3, 6, 9, 9, RGB(0x30, 0xB0, 0x40));
    }
    { // memory: a long stick with chips and contacts
        Place p = at(13);
        p.Box(0, 4, 15, 11, RGB(0x10, 0x50, 0x20), RGB(0x30, 0x90, 0x40));
        for (int x = 2; x < 14; x += 4)
            p.Fill(x, 6, x + 2, 9, RGB(0x20, 0x20, 0x20));
        for (int x = 1; x < 15; x += 2)
            p.Put(x, 12, RGB(0xB0, 0x90, 0x30));
    }
    { // water cooler: a blue drop
        Place p = at(14);
        p.Disc(7, 10, 4, RGB(0x20, 0x70, 0xD0));
        for (int i = 0; i < 6; ++i)
            p.Fill(7 - i / 2, 1 + i, 7 + i / 2, 1 + i, RGB(0x20, 0x70, 0xD0));
        p.Put(5, 10, RGB(0xB0, 0xD8, 0xF8));
    }
    { // a sensor: a gauge with its needle
        Place p = at(15);
        p.Disc(7, 8, 6, dark);
        p.Disc(7, 8, 5, RGB(0xF0, 0xF0, 0xF0));
        for (int i = 0; i < 4; ++i)
            p.Put(7 + i, 8 - i, RGB(0xD0, 0x20, 0x20));
    }
    return wq::mfc::MakeDibResource(width, 16, 24, {}, pixels);
}

/** A hard disk seen from above: a grey case, a platter with its spindle and a lit light. */
std::vector<std::uint8_t> StorageDragIcon()
{
    constexpr int side = 32;
    wq::mfc::IconPicture picture{side, side, std::vector<std::uint32_t>(static_cast<size_t>(side * side), 0)};
    const auto put = [&](int x, int y, std::uint32_t argb) { picture.argb[static_cast<size_t>(y * side + x)] = argb; };
    for (int y = 2; y < 30; ++y)
        for (int x = 5; x < 27; ++x)
            put(x, y, (y == 2 || y == 29 || x == 5 || x == 26) ? 0xFF404048u : 0xFFB8BCC4u);
    for (int y = 5; y < 25; ++y)
        for (int x = 7; x < 25; ++x)
            if ((x - 16) * (x - 16) + (y - 14) * (y - 14) <= 81)
                put(x, y, (x - 16) * (x - 16) + (y - 14) * (y - 14) <= 4 ? 0xFF303038u : 0xFFE4E4EAu);
    for (int x = 20; x < 24; ++x)
        put(x, 26, 0xFF20C040u);
    return wq::mfc::MakeIconResource({picture});
}

} // namespace

void RegisterCommonBitmaps(HINSTANCE module)
{
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_NOTICE_CLOSE), CloseStrip());
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_NOTICE_ICON), NoticeIcon());
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_STORAGE_IMAGES), StorageStrip());
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(IDB_HWM_IMAGES), HardwareMonitorStrip());
    wq::mfc::RegisterResource(module, RT_GROUP_ICON, MAKEINTRESOURCEW(IDI_STORAGE_DRAG), StorageDragIcon());
}

} // namespace pelion
