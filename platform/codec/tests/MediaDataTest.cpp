/*
 * Checks the memory rules that the codec classes build on. MediaData either owns a padded buffer
 * or views foreign bytes, and its data window moves inside that buffer. VideoData computes a plane
 * layout in Init and gets memory for it in Alloc, so Init has to succeed first.
 */
#include "platform/codec/MediaData.h"
#include "platform/codec/VideoData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace UMC {
namespace {

TEST(MediaDataTest, OwnedBufferIsReusedAndPaddedWithZeros)
{
    MediaData data;
    ASSERT_EQ(data.Alloc(1000), UMC_OK);
    const uint8_t* first = data.GetBufferPointer();
    std::memset(data.GetBufferPointer(), 0xAB, 1000);
    for (size_t i = 0; i < MediaData::kPadding; ++i)
        EXPECT_EQ(first[1000 + i], 0);
    // The old bytes were 0xAB, so a zero at offset 500 shows that Alloc clears the padding again
    // even when it keeps the memory.
    ASSERT_EQ(data.Alloc(500), UMC_OK);
    EXPECT_EQ(data.GetBufferPointer(), first) << "a smaller refill reuses the memory";
    EXPECT_EQ(data.GetBufferPointer()[500], 0) << "the padding moves to the new end";
    EXPECT_TRUE(data.OwnsBuffer());
}

TEST(MediaDataTest, DataWindowStaysInsideTheBuffer)
{
    MediaData data;
    const uint8_t bytes[] = {1, 2, 3, 4};
    data.SetBufferPointer(bytes, sizeof bytes);
    EXPECT_FALSE(data.OwnsBuffer());
    EXPECT_EQ(data.GetDataSize(), 4u);
    EXPECT_EQ(data.MoveDataPointer(3), UMC_OK);
    EXPECT_EQ(*data.GetDataPointer(), 4);
    // One byte is left after the move by 3, so a move by 2 is refused. The later SetDataSize(1)
    // succeeds, which shows that the refused calls left the window as it was.
    EXPECT_EQ(data.MoveDataPointer(2), UMC_ERR_INVALID_PARAMS);
    EXPECT_EQ(data.SetDataSize(2), UMC_ERR_INVALID_PARAMS) << "only one byte is left after the move";
    EXPECT_EQ(data.SetDataSize(1), UMC_OK);
}

TEST(MediaDataTest, ViewKeepsItsOwnerAlive)
{
    auto owner = std::make_shared<std::vector<uint8_t>>(16, 7);
    std::weak_ptr<std::vector<uint8_t>> watch = owner;
    MediaData data;
    data.SetBufferPointer(owner->data(), owner->size(), owner);
    // From here the view holds the last reference to the vector; without it the read below would
    // touch freed memory.
    owner.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(data.GetDataPointer()[15], 7);
    data.Reset();
    EXPECT_TRUE(watch.expired());
}

struct LayoutCase {
    ColorFormat format;
    int width;
    int height;
    int planes;
    size_t rowBytes[3];
    int rows[3];
};

TEST(VideoDataTest, PlaneLayoutFollowsTheFormatAndAlignment)
{
    // Odd sizes round chroma up: 705 x 481 in YV12 gives 353 x 241. NV12 at width 7 has 4
    // interleaved pairs, so 8 bytes per chroma row, more than its luma row.
    const LayoutCase cases[] = {
        {YV12, 705, 481, 3, {705, 353, 353}, {481, 241, 241}},
        {YUV422, 704, 480, 3, {704, 352, 352}, {480, 480, 480}},
        {YUY2, 705, 2, 1, {1410, 0, 0}, {2, 0, 0}},
        {RGB24, 10, 3, 1, {30, 0, 0}, {3, 0, 0}},
        {RGB32, 10, 3, 1, {40, 0, 0}, {3, 0, 0}},
        {NV12, 7, 5, 2, {7, 8, 0}, {5, 3, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.format);
        VideoData picture;
        ASSERT_EQ(picture.Init(c.width, c.height, c.format, 8), UMC_OK);
        ASSERT_EQ(picture.Alloc(), UMC_OK);
        EXPECT_EQ(picture.GetNumPlanes(), c.planes);
        for (int i = 0; i < c.planes; ++i) {
            EXPECT_EQ(picture.GetPlaneRowBytes(i), c.rowBytes[i]);
            EXPECT_EQ(picture.GetPlaneHeight(i), c.rows[i]);
            EXPECT_EQ(picture.GetPlanePitch(i) % 8, 0u);
            EXPECT_GE(picture.GetPlanePitch(i), c.rowBytes[i]);
            // Plane starts are expected on 64-byte boundaries although Init was asked for an
            // alignment of only 8, which governs the pitch.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(picture.GetPlanePointer(i)) % 64, 0u);
        }
    }
}

TEST(VideoDataTest, RefusesSizesAndFormatsItCannotHold)
{
    VideoData picture;
    EXPECT_EQ(picture.Init(0, 10, YV12), UMC_ERR_INVALID_PARAMS);
    EXPECT_EQ(picture.Init(10, VideoData::kMaxDimension + 1, YV12), UMC_ERR_INVALID_PARAMS);
    EXPECT_EQ(picture.Init(10, 10, YV12, 3), UMC_ERR_INVALID_PARAMS);
    EXPECT_EQ(picture.Init(10, 10, static_cast<ColorFormat>(42)), UMC_ERR_UNSUPPORTED);
    // The refused Init calls must leave no usable layout behind, or Alloc would make planes for a
    // picture that was turned down.
    EXPECT_EQ(picture.Alloc(), UMC_ERR_NOT_INITIALIZED);
    EXPECT_FALSE(picture.HasPlanes());
}

} // namespace
} // namespace UMC
