// Runs the fuzz entry over seeded random mutations of valid PDUs in the ordinary test build, so
// that the readers' refusals stay exceptions or false even where no fuzzer is built.

#include <random>

#include <gtest/gtest.h>

#include "wqsp2/fuzz/PduFuzzTarget.h"
#include "wqsp2/fuzz/PduSeeds.h"
#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using testing::Bytes;

TEST(PduFuzzSmokeTest, MutatedPdusAreRefusedCleanly)
{
    const std::vector<Bytes> seeds = wq::fuzz::PduSeeds();
    std::mt19937 random(static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    for (const Bytes& seed : seeds)
        wq::fuzz::FuzzPdu(seed.data(), seed.size());
    for (int i = 0; i < 3000; ++i) {
        Bytes input = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 3) {
            case 0: input[random() % input.size()] = static_cast<uint8_t>(random()); break;
            case 1: input.resize(1 + random() % input.size()); break;
            default: input.insert(input.begin() + static_cast<long>(random() % input.size()), static_cast<uint8_t>(random()));
            }
        }
        wq::fuzz::FuzzPdu(input.data(), input.size());
    }
    SUCCEED();
}

} // namespace
} // namespace wq
