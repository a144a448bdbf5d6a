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

} // namespace
