// The fuzz entries in the ordinary test build: their seeds, seeded random mutations of them, and
// every input a fuzz run once found crashing, so that the readers' refusals stay refusals even
// where no fuzzer is built.

#include "avaf/fuzz/AvafFuzzTarget.h"
#include "avaf/fuzz/AvafSeeds.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <random>
#include <string>
#include <vector>

namespace wq {
namespace {

using Entry = void (*)(const uint8_t*, size_t);

void Feed(Entry entry, const std::string& input)
{
    entry(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

struct EntryCase {
    const char* name;
    Entry entry;
    std::vector<std::string> (*seeds)();
};

const EntryCase kEntries[] = {
    {"file elements", &fuzz::FuzzFileElements, &fuzz::FileSeeds},
    {"event packet", &fuzz::FuzzEventPacket, &fuzz::EventSeeds},
    {"multiple video", &fuzz::FuzzMultipleVideo, &fuzz::MultipleVideoSeeds},
};

class FuzzEntryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize(); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }
};

TEST_F(FuzzEntryTest, SeedsAndTheirMutationsAreRefusedCleanly)
{
    std::mt19937 random(static_cast<uint32_t>(::testing::UnitTest::GetInstance()->random_seed()));
    for (const EntryCase& c : kEntries) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> seeds = c.seeds();
        ASSERT_FALSE(seeds.empty());
        for (const std::string& seed : seeds)
            Feed(c.entry, seed);
        for (int i = 0; i < 300; ++i) {
            std::string input = seeds[random() % seeds.size()];
            for (int e = 1 + static_cast<int>(random() % 4); e > 0; --e) {
                switch (random() % 3) {
                case 0: input[random() % input.size()] = static_cast<char>(random()); break;
                case 1: input.resize(1 + random() % input.size()); break;
                default: input.insert(random() % input.size(), 1, static_cast<char>(random()));
                }
            }
            Feed(c.entry, input);
        }
    }
}

TEST_F(FuzzEntryTest, SeedFilesReadBackWholly)
{
    // The seeds are real recordings: the walk must reach their packets, or the fuzz runs would
    // start from inputs that stop at the first reader.
    for (const std::string& file : fuzz::FileSeeds()) {
        LargeFileAccessor accessor;
        ASSERT_TRUE(accessor.openMemory(file.data(), file.size()));
        AVAFFileHeader header;
        ASSERT_EQ(readFileHeader(accessor, 0, header), avaf_result::kSuccess);
        AVAFGOPHeader gop;
        ASSERT_EQ(readGOPHeader(accessor, header.first_gop, gop), avaf_result::kSuccess);
        int packets = 0;
        for (int64_t p = gop.first_pkt; p > 0 && p <= gop.last_pkt; ++packets) {
            AVAFPacketHolder packet;
            ASSERT_EQ(readPacket(accessor, p, packet), avaf_result::kSuccess) << "at " << p;
            p += packet->length();
        }
        EXPECT_EQ(packets, 4);
    }
}

} // namespace
} // namespace wq
