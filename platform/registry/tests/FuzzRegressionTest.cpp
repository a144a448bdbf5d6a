// The hive-text fuzz entry in the ordinary test build: its seeds, seeded random mutations of them
// and every input a fuzz run once found.

#include "platform/registry/fuzz/HiveFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(HiveFuzzRegressionTest, SeedsMutationsAndFindingsReadBackAsWritten)
{
    const wq::fuzz::FuzzEntry entry{"registry_hive_fuzzer", &wq::fuzz::FuzzHiveText, &wq::fuzz::HiveSeeds};
    EXPECT_GE(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 3u);
}

} // namespace
