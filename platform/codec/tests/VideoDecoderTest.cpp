#include "platform/codec/PictureConverter.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "platform/codec/tests/EncodedStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace UMC {
namespace {

using wq::codec::testing::DecodeWithFfmpeg;
using wq::codec::testing::EncodedPicture;
using wq::codec::testing::EncodeStream;
using wq::codec::testing::PlainPicture;
using wq::codec::testing::StreamSpec;

VideoStreamType TypeOf(char codec)
{
    return codec == 'H' ? H264_VIDEO : codec == 'M' ? MPEG4_VIDEO : MJPEG_VIDEO;
}

/** Whether plane `i` of the picture equals the packed plane. */
bool SamePlane(const VideoData& picture, int i, const std::vector<uint8_t>& plain, int width, int rows)
{
    if (picture.GetPlaneHeight(i) != rows || picture.GetPlaneRowBytes(i) != static_cast<size_t>(width))
        return false;
    for (int y = 0; y < rows; ++y)
        if (std::memcmp(picture.GetPlanePointer(i) + y * picture.GetPlanePitch(i), plain.data() + y * width, width) != 0)
            return false;
    return true;
}

class VideoDecoderCodecTest : public ::testing::TestWithParam<char> {};

TEST_P(VideoDecoderCodecTest, PicturesEqualFfmpegsOwnDecodingAndComeWithoutACopy)
{
    const char codec = GetParam();
    const StreamSpec spec{codec, 176, 144, 12, 6};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    const std::vector<PlainPicture> expected = DecodeWithFfmpeg(codec, stream);
    ASSERT_EQ(expected.size(), stream.size());

    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(TypeOf(codec)), UMC_OK);
    MediaData input;
    VideoData decoded;
    VideoData yv12;
    for (size_t i = 0; i < stream.size(); ++i) {
        SCOPED_TRACE(i);
        input.SetBufferPointer(stream[i].bytes.data(), stream[i].bytes.size());
        ASSERT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
        EXPECT_TRUE(decoded.HoldsFrame());
        ASSERT_EQ(decoded.GetColorFormat(), YUV420);
        ASSERT_EQ(yv12.MoveFrameFrom(decoded, YV12), UMC_OK);
        EXPECT_FALSE(decoded.HasPlanes());
        const PlainPicture& p = expected[i];
        EXPECT_TRUE(SamePlane(yv12, 0, p.y, p.width, p.height));
        EXPECT_TRUE(SamePlane(yv12, 1, p.v, p.chromaWidth, p.chromaHeight)) << "V comes second in YV12";
        EXPECT_TRUE(SamePlane(yv12, 2, p.u, p.chromaWidth, p.chromaHeight));
    }
    EXPECT_EQ(decoder.GetFrame(nullptr, &decoded), UMC_ERR_NOT_ENOUGH_DATA);
    EXPECT_EQ(decoder.Flush(&decoded), UMC_ERR_END_OF_STREAM);
    // After the flush the decoder starts a new stream.
    input.SetBufferPointer(stream[0].bytes.data(), stream[0].bytes.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
}

INSTANTIATE_TEST_SUITE_P(Codecs, VideoDecoderCodecTest, ::testing::Values('H', 'M', 'J'));

TEST(VideoDecoderTest, MotionJpegAt422IsConvertedTo420)
{
    const StreamSpec spec{'J', 64, 48, 1, 1, true};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    const std::vector<PlainPicture> expected = DecodeWithFfmpeg('J', stream);
    ASSERT_EQ(expected.size(), 1u);
    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(MJPEG_VIDEO), UMC_OK);
    MediaData input;
    input.SetBufferPointer(stream[0].bytes.data(), stream[0].bytes.size());
    VideoData decoded;
    ASSERT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
    ASSERT_EQ(decoded.GetColorFormat(), YUV422);
    VideoData yv12;
    ASSERT_EQ(yv12.Init(64, 48, YV12), UMC_OK);
    ASSERT_EQ(yv12.Alloc(), UMC_OK);
    PictureConverter converter;
    ASSERT_EQ(converter.Convert(decoded, yv12), UMC_OK);
    const PlainPicture& p = expected[0];
    EXPECT_TRUE(SamePlane(yv12, 0, p.y, 64, 48));
    // Chroma rows are halved: each 4:2:0 row lies near the mean of two 4:2:2 rows.
    int worst = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) {
            const int mean = (p.u[(2 * y) * 32 + x] + p.u[(2 * y + 1) * 32 + x] + 1) / 2;
            worst = std::max(worst, std::abs(yv12.GetPlanePointer(2)[y * yv12.GetPlanePitch(2) + x] - mean));
        }
    EXPECT_LE(worst, 3);
}

TEST(VideoDecoderTest, DamagedInputIsAnErrorResultAndTheDecoderGoesOn)
{
    const StreamSpec spec{'H', 176, 144, 2, 1};
    const std::vector<EncodedPicture> stream = EncodeStream(spec);
    VideoDecoder decoder;
    ASSERT_EQ(decoder.Init(H264_VIDEO), UMC_OK);
    std::vector<uint8_t> garbage(300, 0x5A);
    garbage[0] = 0;
    garbage[1] = 0;
    garbage[2] = 1;
    garbage[3] = 0x65; // an IDR slice without parameter sets
    MediaData input;
    VideoData decoded;
    input.SetBufferPointer(garbage.data(), garbage.size());
    const Status status = decoder.GetFrame(&input, &decoded);
    EXPECT_NE(status, UMC_OK);
    input.SetBufferPointer(stream[1].bytes.data(), stream[1].bytes.size());
    EXPECT_EQ(decoder.GetFrame(&input, &decoded), UMC_OK);
}

TEST(VideoDecoderTest, UnknownTypesAndUseBeforeInitAreRefused)
{
    VideoDecoder decoder;
    VideoData out;
    EXPECT_EQ(decoder.GetFrame(nullptr, &out), UMC_ERR_NOT_INITIALIZED);
    EXPECT_EQ(decoder.Init(static_cast<VideoStreamType>(7)), UMC_ERR_UNSUPPORTED);
    EXPECT_FALSE(decoder.IsInitialized());
}

TEST(PictureConverterTest, ScalesAndConvertsToRgb)
{
    VideoData source;
    ASSERT_EQ(source.Init(64, 48, YV12), UMC_OK);
    ASSERT_EQ(source.Alloc(), UMC_OK);
    for (int i = 0; i < 3; ++i)
        std::memset(source.GetPlanePointer(i), i == 0 ? 235 : 128, source.GetPlanePitch(i) * source.GetPlaneHeight(i));
    VideoData target;
    ASSERT_EQ(target.Init(160, 120, RGB24), UMC_OK);
    ASSERT_EQ(target.Alloc(), UMC_OK);
    PictureConverter converter;
    ASSERT_EQ(converter.Convert(source, target), UMC_OK);
    const uint8_t* pixel = target.GetPlanePointer(0) + 60 * target.GetPlanePitch(0) + 80 * 3;
    EXPECT_GE(pixel[0], 250) << "video white (235) is full white in RGB";
    EXPECT_GE(pixel[1], 250);
    EXPECT_GE(pixel[2], 250);
    VideoData empty;
    EXPECT_EQ(converter.Convert(empty, target), UMC_ERR_INVALID_PARAMS);
}

} // namespace
} // namespace UMC
