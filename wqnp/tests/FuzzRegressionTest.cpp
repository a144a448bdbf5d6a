// The network-pattern fuzz entry in the ordinary test build: its seeds, seeded random mutations of
// them and every input a fuzz run once found.

#include "testing/fuzz/FuzzRegression.h"
#include "wqnp/fuzz/WQNPFuzzTarget.h"
#include "wqnp/fuzz/WQNPPacketFuzzTarget.h"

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

TEST(WQNPFuzzRegressionTest, TransportPacketSeedsMutationsAndFindingsAreReadCleanly)
{
    fuzz::SetUpWQNP();
    const fuzz::FuzzEntry entry{"wqnp_packet_fuzzer", &fuzz::FuzzWQNPPacket, &fuzz::WQNPPacketSeeds};
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 10u);
}

TEST(WQNPFuzzRegressionTest, TransportPacketSeedsCarryWholeDatagramsOrNone)
{
    size_t data = 0;
    for (const std::string& seed : fuzz::WQNPPacketSeeds()) {
        WQNPPacket packet;
        ASSERT_TRUE(ReadWQNPPacket(reinterpret_cast<const uint8_t*>(seed.data()), seed.size(), packet));
        if (packet.isData()) {
            ++data;
            EXPECT_EQ(packet.payloadSize, kWQNPDatagramSize);
        }
    }
    EXPECT_EQ(data, 10u) << "every control seed, on both kinds of data packet, and one with options";
}

} // namespace
} // namespace wq
