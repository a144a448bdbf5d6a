// The chips' fuzz entry in the ordinary test build: the seeds and seeded random mutations of
// them, so that damaged pictures stay harmless where no fuzzer is built.

#include "sdrv/fuzz/ChipFuzzTarget.h"
#include "sdrv/stream_source/StreamData.h"

#include <gtest/gtest.h>

#include <random>

namespace wq {
namespace {

TEST(ChipFuzzRegressionTest, MutatedPicturesLeaveEveryChipDecoding)
{
    std::mt19937 random(static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    for (const int32_t codec : {kCodecH264, kCodecMpeg4, kCodecMjpeg}) {
        SCOPED_TRACE(codec);
        for (const std::string& seed : fuzz::VideoChipSeeds(codec)) {
            fuzz::FuzzVideoChip(codec, reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
            for (int round = 0; round < 8; ++round) {
                std::string mutated = seed;
                const size_t flips = 1 + random() % 16;
                for (size_t i = 0; i < flips && !mutated.empty(); ++i)
                    mutated[random() % mutated.size()] ^= static_cast<char>(1u << (random() % 8));
                if (round % 4 == 3)
                    mutated.resize(random() % (mutated.size() + 1));
                fuzz::FuzzVideoChip(codec, reinterpret_cast<const uint8_t*>(mutated.data()), mutated.size());
            }
        }
    }
}

} // namespace
} // namespace wq
