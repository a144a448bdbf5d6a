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
    // Set-up comes first in each test that feeds the fuzz entries or the gate.
    fuzz::SetUpWQNP();
    const fuzz::FuzzEntry entry{"wqnp_datagram_fuzzer", &fuzz::FuzzWQNPDatagram, &fuzz::WQNPSeeds};
    // A lower bound, so a result above 10 still passes; a drop below it fails the test.
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 10u);
}

TEST(WQNPFuzzRegressionTest, SeedsReachTheControlReaders)
{
    fuzz::SetUpWQNP();
    // The signals are taken from the receiver the fuzz entry feeds; on any other client both
    // counters would stay at 0 and the equalities at the end would fail.
    WQNPClient& client = fuzz::wqnp_detail::TheReceiver().client;
    size_t pattern = 0, viewer = 0;
    sigc::connection a =
        client.patternCommandReceived.connect([&](PatternControlMessagePtr m) { pattern += m->commands().size(); });
    sigc::connection b =
        client.viewerCommandReceived.connect([&](ViewerControlMessagePtr m) { viewer += m->commands().size(); });
    for (const std::string& seed : fuzz::WQNPSeeds())
        fuzz::FuzzWQNPDatagram(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    // The slots hold references to the local counters, and a sigc::connection does not disconnect
    // when destroyed. Left connected, a later datagram on this client would write through dangling
    // references.
    a.disconnect();
    b.disconnect();
    // Both totals are sums of commands, not of messages: one message with three commands adds 3. A
    // new seed that carries commands changes them.
    EXPECT_EQ(pattern, 7u);
    EXPECT_EQ(viewer, 8u);
}

TEST(WQNPFuzzRegressionTest, TransportPacketSeedsMutationsAndFindingsAreReadCleanly)
{
    fuzz::SetUpWQNP();
    const fuzz::FuzzEntry entry{"wqnp_packet_fuzzer", &fuzz::FuzzWQNPPacket, &fuzz::WQNPPacketSeeds};
    EXPECT_GE(fuzz::FeedRegression(entry, WQ_FUZZ_FINDINGS, 3000), 8u);
}

TEST(WQNPFuzzRegressionTest, TransportPacketSeedsCarryASessionAndEachForgery)
{
    using fuzz::wqnp_detail::Packets;
    const std::vector<std::string> seeds = fuzz::WQNPPacketSeeds();
    // One seed is the plain session and each forgery adds one more. The assertion also guarantees
    // that seeds.front() below exists.
    ASSERT_EQ(seeds.size(), 1 + fuzz::wqnp_detail::ForgedPackets(fuzz::wqnp_detail::SeedSession(), 0).size());
    const auto packetsOf = [](const std::string& seed) {
        return Packets(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
    };
    size_t data = 0;
    for (const auto& [bytes, size] : packetsOf(seeds.front())) {
        WQNPPacket packet;
        ASSERT_TRUE(ReadWQNPPacket(bytes, size, packet));
        if (packet.isData()) {
            ++data;
            EXPECT_EQ(packet.payloadSize, kWQNPDatagramSize);
        }
    }
    EXPECT_EQ(data, 10u) << "every control seed, on both kinds of data packet, and one with options";
    for (size_t i = 1; i < seeds.size(); ++i)
        EXPECT_EQ(packetsOf(seeds[i]).size(), packetsOf(seeds.front()).size() + 2) << "the session, a forgery, the next";
}

TEST(WQNPFuzzRegressionTest, AForgedJumpNeverReachesTheTransportAndTheSessionGoesOn)
{
    // The seeds' forgeries that jump (all but the first two, which lie within the session's
    // bounds) are implausible; the session's next datagram is let through after each.
    using namespace fuzz::wqnp_detail;
    fuzz::SetUpWQNP();
    uint32_t next = 0;
    uint64_t stamp = 0;
    // SessionPackets has to run before ForgedPackets: next is handed to it first, then serves as
    // the sequence the forgeries are built around and as that of the datagram following them.
    const std::vector<std::vector<uint8_t>> session = SessionPackets(SeedSession(), next, stamp);
    const std::vector<std::vector<uint8_t>> forged = ForgedPackets(SeedSession(), next);
    for (size_t i = 2; i < forged.size(); ++i) {
        // A new receiver for each forgery, so that no verdict depends on what an earlier one left
        // behind.
        PacketReceiver receiver;
        for (const std::vector<uint8_t>& packet : session)
            receiver.take(packet.data(), packet.size());
        // Without an admitted session the verdicts below would say nothing about its bounds.
        ASSERT_TRUE(receiver.gate.admitted(SeedSession()));
        EXPECT_EQ(receiver.gate.classify(forged[i].data(), forged[i].size()), WQNPVerdict::Implausible) << i;
        receiver.take(forged[i].data(), forged[i].size());
        EXPECT_TRUE(receiver.gate.admitted(SeedSession())) << i;
        // Ten bytes are no full datagram, but only the gate is asked here, and its verdict
        // concerns the packet's place in the session.
        const std::vector<uint8_t> following = testing::DataPacket(0x04, SeedSession(), next, 7, std::vector<uint8_t>(10));
        EXPECT_EQ(receiver.gate.classify(following.data(), following.size()), WQNPVerdict::Passes) << i;
    }
}

} // namespace
} // namespace wq
