// The wave-header fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "platform/sound/fuzz/WaveFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveFuzzRegressionTest, SeedsMutationsAndFindingsStayWithinTheFile)
{
    const wq::fuzz::FuzzEntry entry{"sound_wave_fuzzer", &wq::fuzz::FuzzWaveFile, &wq::fuzz::WaveSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 4u);
    for (const std::string& seed : wq::fuzz::WaveSeeds())
        EXPECT_TRUE(wq::sound::ParseWaveHeader(reinterpret_cast<const unsigned char*>(seed.data()), seed.size(), seed.size()));
}

} // namespace
