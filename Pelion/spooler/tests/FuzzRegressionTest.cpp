// The spooler's fuzz entries in the ordinary test build (the drops on cells and on the spooler,
// the old status files): their seeds, seeded random mutations of them and every input a fuzz run
// once found.

#include "Pelion/spooler/fuzz/DropFuzzTarget.h"
#include "Pelion/spooler/fuzz/SpoolerStatusFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(DropFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const wq::fuzz::FuzzEntry entry{"pelion_drop_fuzzer", &wq::fuzz::FuzzDrop, &wq::fuzz::DropSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 2000), 11u);
}

TEST(DropFuzzRegressionTest, EverySeedCarriesItems)
{
    for (const std::string& seed : wq::fuzz::DropSeeds()) {
        const auto text =
            viewer_dnd::ReadArchivedString(std::vector<uint8_t>(seed.begin() + 1, seed.end()));
        ASSERT_TRUE(text);
        if (seed[0] == 0) {
            EXPECT_EQ(viewer_dnd::ParseDropXml(*text).size(), 1u);
        } else {
            const auto items = wq::spooler_drag::Parse(*text);
            EXPECT_FALSE(items.alarms.empty() && items.searches.empty());
        }
    }
}

TEST(SpoolerStatusFuzzRegressionTest, SeedsMutationsAndFindingsAreImportedOrLeftOut)
{
    const wq::fuzz::FuzzEntry entry{"pelion_spooler_status_fuzzer", &wq::fuzz::FuzzSpoolerStatusFile,
                                    &wq::fuzz::SpoolerStatusSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 1000), 3u);
}

} // namespace
