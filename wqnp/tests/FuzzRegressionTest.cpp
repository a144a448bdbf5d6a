// The network-pattern fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "testing/fuzz/FuzzRegression.h"
#include "wqnp/fuzz/WQNPFuzzTarget.h"

#include <gtest/gtest.h>
#include <sigc++/connection.h>

namespace wq {
namespace {

TEST(WQNPFuzzRegressionTest, SeedsMutationsAndFindingsAreRefusedCleanly)
{
    fuzz::SetUpWQNP();
    const fuzz::FuzzEntry entry{"wqnp_datagram_fuzzer", &fuzz::FuzzWQNPDatagram, &fuzz::WQNPSeeds};
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 10u);
}

TEST(WQNPFuzzRegressionTest, SeedsReachTheControlReaders)
{
    fuzz::SetUpWQNP();
    WQNPClient& client = fuzz::wqnp_detail::TheReceiver().client;
    size_t pattern = 0, viewer = 0;
    sigc::connection a =
        client.patternCommandReceived.connect([&](PatternControlMessagePtr m) { pattern += m->commands().size(); });
    sigc::connection b =
        client.viewerCommandReceived.connect([&](ViewerControlMessagePtr m) { viewer += m->commands().size(); });
    for (const std::string& seed : fuzz::WQNPSeeds())
        fuzz::FuzzWQNPDatagram(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    a.disconnect();
    b.disconnect();
    EXPECT_EQ(pattern, 7u);
    EXPECT_EQ(viewer, 8u);
}

} // namespace
} // namespace wq
