// Runs the fuzz entry over seeded random mutations of valid PDUs in the ordinary test build, so
// that the readers' refusals stay exceptions or false even where no fuzzer is built.

#include <random>

#include <gtest/gtest.h>

#include "wqsp2/fuzz/PduFuzzTarget.h"
#include "wqsp2/tests/PduBuilder.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::PduBuilder;

TEST(PduFuzzSmokeTest, MutatedPdusAreRefusedCleanly)
{
    const std::string xml = "<wq:wqsp xmlns:wq=\"urn:x\"><wq:channels><wq:channel id=\"1:0\"/></wq:channels>"
                            "<wq:points channel=\"1:0\"><wq:point id=\"1\" name=\"a\"/></wq:points></wq:wqsp>";
    const std::vector<Bytes> seeds = {
        PduBuilder().u8(2).respHeader(138, 200, static_cast<uint32_t>(24 + xml.size())).raw(Bytes(20, 1))
            .u32(static_cast<uint32_t>(xml.size())).text(xml),
        PduBuilder().u8(6).respHeader(194, 200, 25).u8(1).u32(1).u32(1262304000).u32(0).channel(1, 0).u32(3).text("abc"),
        PduBuilder().u8(6).respHeader(194, 200, 31).u8(1).u32(10).u32(1262304000).u32(0).channel(1, 0)
            .u32(5).u32(0).u8(1).u32(0),
        PduBuilder().u8(3).respHeader(144, 200, static_cast<uint32_t>(4 + xml.size())).u32(static_cast<uint32_t>(xml.size())).text(xml),
        PduBuilder().u8(16).reqHeader(19, 24).u32(8).u32(1).u32(1262304000).u32(1262304000).u8('A').u32(3).text("1:0"),
        PduBuilder().u8(17).reqHeader(13, 25).u32(1).text("a").raw(Bytes(20, 0)),
    };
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
