// The JPEG fuzz entry in the ordinary test build: its seeds, seeded random mutations of them and
// every input a fuzz run once found.

#include "platform/codec/fuzz/JpegFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(JpegFuzzRegressionTest, SeedsMutationsAndFindingsDecodeWholeOrNotAtAll)
{
    const wq::fuzz::FuzzEntry entry{"codec_jpeg_fuzzer", &wq::fuzz::FuzzJpeg, &wq::fuzz::JpegSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 8u);
}

TEST(JpegFuzzRegressionTest, EverySeedDecodes)
{
    UMC::JpegCodec codec;
    for (const std::string& seed : wq::fuzz::JpegSeeds()) {
        UMC::VideoData picture;
        EXPECT_EQ(codec.Decode(reinterpret_cast<const uint8_t*>(seed.data()) + 1, seed.size() - 1, UMC::RGB24, picture),
                  UMC::UMC_OK)
            << "seed of " << seed.size() << " bytes: " << codec.LastError();
    }
}

} // namespace
