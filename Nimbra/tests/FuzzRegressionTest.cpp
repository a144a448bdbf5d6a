// The animated picture's fuzz entry in the ordinary test build: its seeds, seeded random
// mutations of them and every input a fuzz run once found.

#include "Nimbra/fuzz/GifFuzzTarget.h"
#include "Nimbra/tests/NimbraTestSupport.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(GifFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const std::vector<std::string> seeds = wq::fuzz::GifSeeds();
    // Frames the walk finds and frames the control plays (a text block is a frame of the walk
    // that the toolkit does not draw; a still picture plays none).
    const size_t walked[] = {1, 4, 3};
    const int played[] = {0, 4, 2};
    ASSERT_EQ(seeds.size(), 3u);
    for (size_t i = 0; i < seeds.size(); ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(seeds[i].data());
        EXPECT_EQ(nimbra::detail::WalkGifFrames(bytes, seeds[i].size()).size(), walked[i]);
        CPictureEx picture;
        EXPECT_TRUE(picture.Load(bytes, static_cast<DWORD>(seeds[i].size())));
        EXPECT_EQ(picture.GetFrameCount(), played[i]);
    }
    const wq::fuzz::FuzzEntry entry{"nimbra_gif_fuzzer", &wq::fuzz::FuzzGif, &wq::fuzz::GifSeeds};
    wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000);
}

TEST(GifFuzzRegressionTest, APictureIsBoundedByWhatItsFramesCostDecoded)
{
    using namespace wq::fuzz::detail;
    // A few hundred bytes that would decode into three frames of 4,096 x 4,096 pixels.
    const std::string large = GifHeader(4096, 4096) + GifFrame(0, 0, 2, 2, 3, 5, false) +
                              GifFrame(1, 1, 2, 2, 1, 5, false) + GifFrame(0, 0, 1, 1, 0, 5, false) + ';';
    CPictureEx picture;
    EXPECT_FALSE(picture.Load(large.data(), static_cast<DWORD>(large.size())));
    EXPECT_FALSE(picture.IsAnimatedGIF());
    // A wide, flat screen with a frame placed 20,000 rows down: the toolkit decodes that frame
    // into a picture reaching it (found by fuzzing with a screen of no height).
    const std::string far = GifHeader(2000, 5) + GifFrame(0, 20000, 2, 2, 0, 5, false) +
                            GifFrame(0, 0, 1, 1, 0, 5, false) + ';';
    EXPECT_FALSE(picture.Load(far.data(), static_cast<DWORD>(far.size())));

    // The same frames on a small screen play, also when a frame's rectangle reaches far past the
    // screen (the area kept under it is the part within the screen).
    const std::string first = GifHeader(6, 5) + GifFrame(0, 0, 6, 5, 1, 5, false);
    std::string reaching = first + GifFrame(4, 3, 3, 3, 3, 5, false) + GifFrame(0, 0, 1, 1, 0, 5, false) + ';';
    const size_t descriptor = first.size() + 8; // after the second frame's control block
    ASSERT_EQ(reaching[descriptor], '\x2C');
    reaching[descriptor + 5] = '\x40'; // the second frame claims 16,448 pixels of width
    reaching[descriptor + 6] = '\x40';
    ASSERT_TRUE(picture.Load(reaching.data(), static_cast<DWORD>(reaching.size())));
    ASSERT_EQ(picture.GetFrameCount(), 3);
    for (int i = 0; i < 4; ++i)
        picture.AdvanceFrame();
    EXPECT_EQ(picture.CurrentFrame(), 1u);
    EXPECT_EQ(picture.GetSize(), CSize(6, 5));
    EXPECT_NE(picture.PixelAt(5, 4), CLR_INVALID);
}

} // namespace
