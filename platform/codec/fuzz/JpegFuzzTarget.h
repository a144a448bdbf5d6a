#pragma once

// Fuzz entry for JPEG decoding (still pictures and snapshots): the first byte picks the format
// asked for (YV12, YUV420, RGB24, RGB32, GRAY) and the row alignment, the rest is the picture,
// decoded by one codec for the whole run as a thread's codec is reused. A picture that decodes
// must have every row in its planes and encode again. A refusal is an expected outcome; a crash,
// a sanitizer report or a decoded picture that is not whole is a finding. The seeds are pictures
// of every subsampling the recorders and programs write: 4:2:0 and grey from the codec itself,
// 4:2:2, 4:4:4, progressive and restart-marked ones from TurboJPEG, and a Motion JPEG frame.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/codec/JpegCodec.h"
#include "platform/codec/VideoData.h"

namespace wq::fuzz {

namespace jpeg_detail {

inline constexpr UMC::ColorFormat kFormats[] = {UMC::YV12, UMC::YUV420, UMC::RGB24, UMC::RGB32, UMC::GRAY};

inline UMC::JpegCodec& Codec()
{
    static UMC::JpegCodec* codec = new UMC::JpegCodec(); // lives as long as the process
    return *codec;
}

/** Reads every byte of every row so that a plane shorter than its rows shows under ASan. */
inline void TouchRows(const UMC::VideoData& picture)
{
    uint32_t sum = 0;
    for (int i = 0; i < picture.GetNumPlanes(); ++i)
        for (int y = 0; y < picture.GetPlaneHeight(i); ++y)
            for (size_t x = 0; x < picture.GetPlaneRowBytes(i); ++x)
                sum += picture.GetPlanePointer(i)[y * picture.GetPlanePitch(i) + x];
    static volatile uint32_t sink = 0;
    sink = sink + sum;
}

} // namespace jpeg_detail

inline void FuzzJpeg(const uint8_t* data, size_t size)
{
    using namespace jpeg_detail;
    if (size < 2)
        return;
    const UMC::ColorFormat format = kFormats[data[0] % 5];
    const int32_t alignment = (data[0] / 5) % 2 ? 32 : 8;
    UMC::VideoData picture;
    if (Codec().Decode(data + 1, size - 1, format, picture, alignment) != UMC::UMC_OK)
        return;
    if (picture.GetColorFormat() != format || picture.GetWidth() < 1 || picture.GetHeight() < 1) {
        std::fprintf(stderr, "a decoded picture is not of the format or size asked for\n");
        std::abort();
    }
    TouchRows(picture);
    std::vector<uint8_t> again;
    if (Codec().Encode(picture, 75, again) != UMC::UMC_OK) {
        std::fprintf(stderr, "a decoded picture does not encode again: %s\n", Codec().LastError().c_str());
        std::abort();
    }
}

/** Seeds: see the file comment. Defined in JpegSeeds.cpp (they need TurboJPEG and the test
 *  encoders). */
std::vector<std::string> JpegSeeds();

} // namespace wq::fuzz
