// The fuzz entries in the ordinary test build: their seeds, seeded random mutations of them, and
// every input a fuzz run once found crashing, so that the readers' refusals stay refusals even
// where no fuzzer is built.

#include "avaf/fuzz/AvafFuzzTarget.h"
#include "avaf/fuzz/AvafSeeds.h"
#include "avaf/fuzz/IndexFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>
#include "xutil/xml_routine.h"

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
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    static void TearDownTestSuite() { wq::TerminateXmlLibrary(); }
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

TEST_F(FuzzEntryTest, IndexSeedsMutationsAndFindingsAreRefusedCleanly)
{
    const fuzz::FuzzEntry entry{"avaf_index_fuzzer", &fuzz::FuzzIndexFile, &fuzz::IndexSeeds};
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 200), 4u);
}

TEST_F(FuzzEntryTest, SeedIndexesReachTheReader)
{
    // The seeds are whole indexes: the reader opens the recording with each and finds its GOPs.
    const fuzz::index_detail::Folder& folder = fuzz::index_detail::TheFolder();
    for (const std::string& seed : fuzz::IndexSeeds()) {
        ASSERT_TRUE(folder.Put(reinterpret_cast<const uint8_t*>(seed.data()) + 1, seed.size() - 1));
        const std::shared_ptr<AVAFIndexer> index = MakeSharedIndexer();
        index->Open(folder.index);
        std::list<AVAFGOPHeader> gops;
        EXPECT_TRUE(index->ReadGopHeaders(gops));
        EXPECT_FALSE(gops.empty());
    }
}

TEST_F(FuzzEntryTest, ForeignLettersGiveTheReadersErrors)
{
    // Real recordings of both versions with one letter replaced: each reader refuses its own
    // element with its result letter, and the elements around it still read.
    for (const std::string& original : fuzz::FileSeeds()) {
        LargeFileAccessor probe;
        ASSERT_TRUE(probe.openMemory(original.data(), original.size()));
        AVAFFileHeader header;
        ASSERT_EQ(readFileHeader(probe, 0, header), avaf_result::kSuccess);
        AVAFGOPHeader gop;
        ASSERT_EQ(readGOPHeader(probe, header.first_gop, gop), avaf_result::kSuccess);
        SCOPED_TRACE(header.ver);

        struct Case {
            const char* what;
            int64_t offset;
            char letter;
            int element; // 0 file header, 1 GOP header, 2 packet
        };
        const Case cases[] = {
            {"version letter", 0, 'X', 0},
            {"unknown codec letter", header.first_gop, '?', 1},
            {"packet class outside every kind", gop.first_pkt, 0x07, 2},
            {"packet class of the internal notices", gop.first_pkt, 0x0F, 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            std::string bytes = original;
            bytes[static_cast<size_t>(c.offset)] = c.letter;
            LargeFileAccessor file;
            ASSERT_TRUE(file.openMemory(bytes.data(), bytes.size()));
            AVAFFileHeader fh;
            AVAFGOPHeader gh;
            AVAFPacketHolder packet;
            const AVAFResult fileResult = readFileHeader(file, 0, fh);
            const AVAFResult gopResult = readGOPHeader(file, header.first_gop, gh);
            const AVAFResult packetResult = readPacket(file, gop.first_pkt, packet);
            EXPECT_EQ(fileResult, c.element == 0 ? avaf_result::kIoError : avaf_result::kSuccess);
            EXPECT_EQ(gopResult, c.element == 1 ? avaf_result::kFormatError : avaf_result::kSuccess);
            EXPECT_EQ(packetResult, c.element == 2 ? avaf_result::kFormatError : avaf_result::kSuccess);
            // The packet after the damaged one is still where its neighbour's length says.
            AVAFPacketHolder next;
            EXPECT_EQ(readPacket(file, gop.first_pkt + 29 + 48, next), avaf_result::kSuccess);
        }
    }
}

} // namespace
} // namespace wq
