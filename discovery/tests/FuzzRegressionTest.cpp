// The datagram fuzz entry in the ordinary test build: its seeds, seeded random mutations of them
// and every input a fuzz run once found.

#include "discovery/fuzz/SSDPFuzzTarget.h"
#include "testing/fuzz/FuzzRegression.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(DiscoveryFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    const fuzz::FuzzEntry entry{"ssdp_parse_fuzzer", &fuzz::FuzzSSDPDatagram, &fuzz::SSDPSeeds};
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 5u);
}

} // namespace
} // namespace wq
