/*
 * Checks when PictureRing hands out an earlier picture and when it makes a new one. Whether a
 * caller still holds the shared pointer decides this, together with the size asked for. The tests
 * compare object addresses and the ring's allocation count.
 */
#include "platform/codec/PictureRing.h"

#include <gtest/gtest.h>

#include <vector>

namespace UMC {
namespace {

// A null result is reported but not dereferenced, so a failed Acquire does not crash the test.
std::shared_ptr<VideoData> Take(PictureRing& ring, int width, int height)
{
    std::shared_ptr<VideoData> picture = ring.Acquire(width, height, YV12, 8);
    EXPECT_TRUE(picture);
    if (picture) {
        EXPECT_EQ(picture->Alloc(), UMC_OK);
    }
    return picture;
}

TEST(PictureRingTest, APictureNobodyHoldsIsReused)
{
    PictureRing ring;
    // The returned shared pointer dies at the end of this statement, which frees the picture for
    // reuse; the raw pointer serves only to compare addresses.
    const VideoData* first = Take(ring, 320, 240).get();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Take(ring, 320, 240).get(), first);
    EXPECT_EQ(ring.Allocations(), 1u);
}

TEST(PictureRingTest, HeldPicturesAreNeverHandedOutAgain)
{
    PictureRing ring;
    std::vector<std::shared_ptr<VideoData>> held;
    for (int i = 0; i < 10; ++i)
        held.push_back(Take(ring, 320, 240));
    for (size_t i = 0; i < held.size(); ++i)
        for (size_t j = i + 1; j < held.size(); ++j)
            EXPECT_NE(held[i], held[j]);
    EXPECT_EQ(ring.Allocations(), 10u);
    // All ten are held downstream: the next one is new, and the oldest slot's picture lives on
    // with its holder.
    std::shared_ptr<VideoData> eleventh = Take(ring, 320, 240);
    EXPECT_EQ(ring.Allocations(), 11u);
    EXPECT_EQ(held[0]->GetWidth(), 320);
    // Releasing one makes it the next reused picture.
    const VideoData* released = held[5].get();
    // Slot 5 is now the only free one among eleven pictures, so the next request must return it
    // and the count stays at 11.
    held[5].reset();
    EXPECT_EQ(Take(ring, 320, 240).get(), released);
    EXPECT_EQ(ring.Allocations(), 11u);
}

TEST(PictureRingTest, ASizeChangeMakesNewPictures)
{
    PictureRing ring;
    const VideoData* small = Take(ring, 320, 240).get();
    const std::shared_ptr<VideoData> large = Take(ring, 640, 480);
    EXPECT_NE(large.get(), small);
    EXPECT_EQ(large->GetWidth(), 640);
    EXPECT_EQ(ring.Allocations(), 2u);
    EXPECT_EQ(Take(ring, 320, 240).get(), small) << "the older slot of the old size is still there";
}

TEST(PictureRingTest, RefusedSizesGiveNothing)
{
    PictureRing ring;
    EXPECT_FALSE(ring.Acquire(0, 240, YV12, 8));
    EXPECT_EQ(ring.Allocations(), 0u);
}

} // namespace
} // namespace UMC
