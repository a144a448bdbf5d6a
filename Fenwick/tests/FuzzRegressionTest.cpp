// The storage-index fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "Fenwick/fuzz/StorageIndexFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace {

TEST(StorageIndexFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const wq::fuzz::FuzzEntry entry{"fenwick_fmf_fuzzer", &wq::fuzz::FuzzStorageIndex, &wq::fuzz::StorageIndexSeeds};
    EXPECT_EQ(wq::fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 300), 3u);
}

} // namespace
