// A recorder's camera image, one compressed frame, becomes a bitmap file image.

#include "Pelion/app/services/FrameToBitmap.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/tests/EncodedStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using wq::codec::testing::EncodeStream;
using wq::codec::testing::StreamSpec;

uint32_t Read32(const uint8_t* at)
{
    return at[0] | (at[1] << 8) | (at[2] << 16) | (uint32_t(at[3]) << 24);
}

class FrameToBitmapTest : public ::testing::TestWithParam<char> {};

TEST_P(FrameToBitmapTest, AKeyFrameBecomesABottomUpThirtyTwoBitBitmap)
{
    const auto stream = EncodeStream(StreamSpec{GetParam(), 704, 480, 1, 1});
    ASSERT_FALSE(stream.empty());
    const auto& frame = stream.front().bytes;

    std::shared_ptr<uint8_t[]> file;
    int length = 0;
    ASSERT_TRUE(pelion::DecodeFrameToBitmap(frame.data(), static_cast<int>(frame.size()), file, length));
    ASSERT_EQ(length, 54 + 704 * 480 * 4);
    const uint8_t* bytes = file.get();
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(Read32(bytes + 2), uint32_t(length));
    EXPECT_EQ(Read32(bytes + 10), 54u); // pixel offset: no colour table
    EXPECT_EQ(Read32(bytes + 14), 40u);
    EXPECT_EQ(Read32(bytes + 18), 704u);
    EXPECT_EQ(Read32(bytes + 22), 480u); // positive: rows bottom-up
    EXPECT_EQ(bytes[28], 32);
    EXPECT_EQ(Read32(bytes + 34), uint32_t(704 * 480 * 4));

    // The picture's top row is the file's last row.
    const auto picture = pelion::DecodeCompressedFrame(frame.data(), static_cast<int>(frame.size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(std::memcmp(bytes + 54 + 479 * 704 * 4, picture->GetPlanePointer(0), 704 * 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 54, picture->GetPlanePointer(0) + 479 * picture->GetPlanePitch(0), 704 * 4), 0);
}

// MPEG-4 is tried first; an H.264 frame is decoded after that attempt fails; a JPEG picture (a
// camera's snapshot) is known by its marker.
INSTANTIATE_TEST_SUITE_P(Codecs, FrameToBitmapTest, ::testing::Values('M', 'H', 'J'));

TEST(FrameToBitmapErrorsTest, BytesThatNoDecoderTakesLeaveTheOutputsUntouched)
{
    std::vector<uint8_t> noise(4096);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<uint8_t>(i * 131 + 7);
    std::shared_ptr<uint8_t[]> file;
    int length = -1;
    EXPECT_FALSE(pelion::DecodeFrameToBitmap(noise.data(), static_cast<int>(noise.size()), file, length));
    EXPECT_FALSE(pelion::DecodeFrameToBitmap(nullptr, 0, file, length));
    EXPECT_FALSE(file);
    EXPECT_EQ(length, -1);
}

} // namespace
