/*
 * Encodes generated YV12 pictures to JPEG in memory and decodes them again, so no sample files are
 * needed. Gradient fills the source, Encode makes the bytes, and Decode reads them back whole, cut
 * short or with a changed header. The refusal cases tell damage, unsupported size and bad
 * arguments apart by status code.
 */
#include "platform/codec/JpegCodec.h"
#include "platform/codec/VideoData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace UMC {
namespace {

// Luma is a diagonal ramp from 16 to 215; the chroma planes are flat at 120 and 140. These lie
// further apart than the round trip's tolerance, so swapped chroma planes would be noticed.
void Gradient(VideoData& picture, int width, int height)
{
    EXPECT_EQ(picture.Init(width, height, YV12), UMC_OK);
    EXPECT_EQ(picture.Alloc(), UMC_OK);
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < picture.GetPlaneHeight(i); ++y)
            for (size_t x = 0; x < picture.GetPlaneRowBytes(i); ++x)
                picture.GetPlanePointer(i)[y * picture.GetPlanePitch(i) + x] =
                    static_cast<uint8_t>(i == 0 ? 16 + (x + y) % 200 : 100 + i * 20);
}

TEST(JpegCodecTest, Yv12RoundTripKeepsThePicture)
{
    VideoData source;
    // Odd sizes make the chroma planes round up to 81 x 61.
    Gradient(source, 161, 121);
    JpegCodec codec;
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(codec.Encode(source, 95, jpeg), UMC_OK);
    ASSERT_GT(jpeg.size(), 100u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    VideoData decoded;
    ASSERT_EQ(codec.Decode(jpeg.data(), jpeg.size(), YV12, decoded), UMC_OK);
    ASSERT_EQ(decoded.GetWidth(), 161);
    ASSERT_EQ(decoded.GetHeight(), 121);
    int worst = 0;
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < decoded.GetPlaneHeight(i); ++y)
            for (size_t x = 0; x < decoded.GetPlaneRowBytes(i); ++x)
                worst = std::max(worst, std::abs(decoded.GetPlanePointer(i)[y * decoded.GetPlanePitch(i) + x] -
                                                 source.GetPlanePointer(i)[y * source.GetPlanePitch(i) + x]));
    // JPEG is lossy, so samples may differ a little even at quality 95.
    EXPECT_LE(worst, 8);
}

TEST(JpegCodecTest, DecodesToRgb)
{
    VideoData source;
    Gradient(source, 32, 16);
    JpegCodec codec;
    std::vector<uint8_t> jpeg;
    ASSERT_EQ(codec.Encode(source, 90, jpeg), UMC_OK);
    VideoData rgb;
    ASSERT_EQ(codec.Decode(jpeg.data(), jpeg.size(), RGB24, rgb), UMC_OK);
    EXPECT_EQ(rgb.GetColorFormat(), RGB24);
    EXPECT_EQ(rgb.GetPlaneRowBytes(0), 96u);
}

TEST(JpegCodecTest, DamagedAndOversizedPicturesAreRefused)
{
    JpegCodec codec;
    VideoData out;
    const uint8_t notJpeg[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(codec.Decode(notJpeg, sizeof notJpeg, YV12, out), UMC_ERR_INVALID_STREAM);
    EXPECT_FALSE(codec.LastError().empty());

    std::vector<uint8_t> jpeg;
    VideoData source;
    Gradient(source, 64, 64);
    ASSERT_EQ(codec.Encode(source, 80, jpeg), UMC_OK);
    std::vector<uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<ptrdiff_t>(jpeg.size() / 2));
    EXPECT_EQ(codec.Decode(cut.data(), cut.size(), YV12, out), UMC_ERR_INVALID_STREAM);

    // The frame header (SOF0) announces 40000 x 64 pixels.
    bool patched = false;
    // Walks the segments from just after the two-byte start marker. A segment's length counts its
    // own two bytes but not the marker, hence the step of 2 plus length.
    for (size_t i = 2; i + 8 < jpeg.size() && jpeg[i] == 0xFF;) {
        if (jpeg[i + 1] == 0xC0) {
            // The width follows marker, length, precision and height, so it sits at offsets 7 and
            // 8, high byte first: 40000 becomes 0x9C, 0x40.
            jpeg[i + 7] = 40000 >> 8;
            jpeg[i + 8] = 40000 & 0xFF;
            patched = true;
            break;
        }
        i += 2 + (size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
    }
    ASSERT_TRUE(patched);
    EXPECT_EQ(codec.Decode(jpeg.data(), jpeg.size(), YV12, out), UMC_ERR_UNSUPPORTED) << codec.LastError();
    EXPECT_EQ(codec.Decode(nullptr, 0, YV12, out), UMC_ERR_INVALID_PARAMS);
}

} // namespace
} // namespace UMC
