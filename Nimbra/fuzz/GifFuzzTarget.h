#pragma once

// Fuzz entry for the animated picture: the block walk of a GIF, then the picture control loading
// the bytes (a still picture of any format the toolkit reads, or each GIF frame decoded on its
// own) and playing a round of its animation without a window. A refusal (FALSE, no frames) is an
// expected outcome; a crash, a sanitizer report, an exception or a frame outside the data is a
// finding. The seeds are GIF pictures of one and of several frames with every block kind.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Nimbra/controls/CPictureEx.h"

namespace wq::fuzz {

inline void FuzzGif(const uint8_t* data, size_t size)
{
    const auto frames = nimbra::detail::WalkGifFrames(data, size);
    for (const auto& frame : frames)
        if (frame.start >= frame.end || frame.end > size)
            std::abort(); // the walk only gives frames within the data
    CPictureEx picture;
    if (picture.Load(data, static_cast<DWORD>(size)) && picture.IsAnimatedGIF())
        for (int i = 0; i <= std::min(picture.GetFrameCount(), 8); ++i)
            picture.AdvanceFrame();
}

namespace detail {

/** Image data of 2-bit pixels: minimum code size 2, a clear code before every two pixels so
 *  that every code stays 3 bits wide, then the end code; in sub-blocks. */
inline std::string GifImageData(const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> codes;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(pixels[i] & 3);
    }
    codes.push_back(5); // end
    std::string packed;
    uint32_t bits = 0;
    int count = 0;
    for (const uint8_t code : codes) {
        bits |= uint32_t{code} << count;
        count += 3;
        while (count >= 8) {
            packed += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed += static_cast<char>(bits & 0xFF);
    std::string data(1, '\x02');
    for (size_t at = 0; at < packed.size(); at += 255) {
        const std::string part = packed.substr(at, 255);
        data += static_cast<char>(part.size());
        data += part;
    }
    data += '\0';
    return data;
}

inline std::string Word(int v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

/** One frame: its control block (disposal, delay), its descriptor (with a local colour table
 *  when `local`) and its pixels. */
inline std::string GifFrame(int x, int y, int width, int height, int disposal, int delay, bool local)
{
    std::string frame = "\x21\xF9\x04" + std::string(1, static_cast<char>(disposal << 2)) + Word(delay) + '\0' + '\0';
    frame += '\x2C' + Word(x) + Word(y) + Word(width) + Word(height);
    frame += local ? '\x81' : '\0';
    if (local)
        frame += std::string("\x00\x00\x00\xFF\xFF\xFF\x00\xFF\x00\x00\x00\xFF", 12);
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i)
        pixels.push_back(static_cast<uint8_t>((i + x) % 4));
    return frame + GifImageData(pixels);
}

inline std::string GifHeader(int width, int height)
{
    return "GIF89a" + Word(width) + Word(height) + '\x81' + '\0' + '\0' +
           std::string("\xFF\xFF\xFF\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 12);
}

} // namespace detail

inline std::vector<std::string> GifSeeds()
{
    using namespace detail;
    const std::string loop = std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    const std::string comment = std::string("\x21\xFE\x05hello\x00", 9);
    const std::string text = std::string("\x21\x01\x0C", 3) + std::string(12, '\x01') + std::string("\x02hi\x00", 4);
    return {
        GifHeader(4, 3) + GifFrame(0, 0, 4, 3, 0, 0, false) + ';',
        GifHeader(6, 5) + loop + comment + GifFrame(0, 0, 6, 5, 1, 10, false) + GifFrame(1, 1, 3, 2, 2, 20, true) +
            GifFrame(2, 3, 4, 2, 3, 3, false) + GifFrame(0, 0, 2, 2, 0, 0, false) + ';',
        GifHeader(8, 8) + text + GifFrame(4, 4, 4, 4, 2, 5, false) + GifFrame(0, 0, 8, 8, 1, 5, true) + ';',
    };
}

} // namespace wq::fuzz
