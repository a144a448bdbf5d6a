#include "wqnp/wqnp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <random>
#include <vector>

#include "testing/support/ManualClock.h"
#include "testing/support/PollFor.h"
#include "wqnp/tests/WQNPTestStations.h"
#include "wqnp/tests/WQNPTransportPacket.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

using testing::Inbox;
using testing::kStationA;
using testing::kStationB;
using testing::kStranger;
using testing::Station;
using testing::TwoStations;

class WQNPClientTest : public testing::StationsTest<> {};

TEST_F(WQNPClientTest, TwoWorkstationsSteerEachOtherAndDropStrangers)
{
    Inbox inboxA, inboxB; // outlive the clients, whose threads fill them
    WQNPClient a(Station(kStationA));
    WQNPClient b(Station(kStationB));
    WQNPClient stranger(Station(kStranger));              // right key, not configured
    WQNPClient forger(Station(kStationA, {'w', 'r', 'o', 'n', 'g'})); // claims A with a wrong key
    inboxA.attach(a);
    inboxB.attach(b);
    ASSERT_TRUE(a.connect("239.192.10.1", 0));
    ASSERT_TRUE(b.connect("239.192.10.1", 0));
    ASSERT_TRUE(stranger.connect("239.192.10.1", 0));
    ASSERT_TRUE(forger.connect("239.192.10.1", 0));

    ASSERT_TRUE(stranger.send(kWQNPViewerChannel,
                              ViewerControlMessage("127.0.0.3", 1, 9, std::make_shared<WQNPControl>("live")).xml()));
    ASSERT_TRUE(forger.send(kWQNPViewerChannel,
                            ViewerControlMessage("127.0.0.3", 1, 8, std::make_shared<WQNPControl>("live")).xml()));
    ASSERT_TRUE(a.send(kWQNPViewerChannel,
                       ViewerControlMessage("127.0.0.3", 1, 4, std::make_shared<WQNPControl>("focus")).xml()));
    ASSERT_TRUE(b.send(kWQNPViewerChannel,
                       ViewerControlMessage("127.0.0.2", 2, 5, std::make_shared<WQNPControl>("pause")).xml()));

    // Each station hears both configured stations (its own copy comes back too), never the other two.
    ASSERT_TRUE(inboxB.waitViewer(2));
    ASSERT_TRUE(inboxA.waitViewer(2));
    for (Inbox* inbox : {&inboxA, &inboxB}) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        for (const auto& message : inbox->viewer) {
            EXPECT_TRUE(message->viewer() == 4 || message->viewer() == 5) << message->viewer();
        }
    }
    // The strangers' datagrams arrived as well and were refused, not lost in transit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((a.droppedCount() < 2 || b.droppedCount() < 2) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(a.droppedCount(), 2u);
    EXPECT_GE(b.droppedCount(), 2u);

    a.disconnect();
    EXPECT_FALSE(a.connected());
    EXPECT_FALSE(a.send(kWQNPViewerChannel, "<x/>"));
}

TEST_F(WQNPClientTest, SessionsMadeUpWithoutTheKeyNeverReachTheTransport)
{
    TwoStations stations;
    ASSERT_TRUE(stations.connect("239.192.10.2"));
    WQNPClient& a = stations.a;
    EXPECT_EQ(a.sessionCount(), 1u); // its own

    // Thousands of sessions, each announced and carrying a datagram, all with made-up ids. Sent
    // a batch at a time, each once the last one has been checked, so that none is lost for lack
    // of room in a socket.
    testing::GroupHost forger("239.192.10.2");
    std::mt19937 random(77);
    const std::vector<uint8_t> datagram(kWQNPDatagramSize, 'f');
    constexpr uint64_t kBatches = 100, kBatch = 20;
    const uint64_t droppedBefore = a.droppedCount();
    for (uint64_t batch = 1; batch <= kBatches; ++batch) {
        for (uint64_t i = 0; i < kBatch; ++i) {
            WQNPSession session;
            for (auto& byte : session.gsi)
                byte = static_cast<uint8_t>(random());
            session.sourcePort = static_cast<uint16_t>(random() | 0x400);
            ASSERT_TRUE(forger.send(testing::TransportPacket(0x00, session, 0, {})));
            ASSERT_TRUE(forger.send(testing::TransportPacket(0x04, session, 0, datagram)));
        }
        ASSERT_TRUE(test::PollFor([&] { return a.droppedCount() - droppedBefore >= batch * kBatch; }))
            << a.droppedCount() - droppedBefore;
    }
    // The datagrams went to the checks, and failed them; the transport never saw a packet of them.
    EXPECT_GE(a.transportDrops(), 2 * kBatches * kBatch);
    EXPECT_EQ(a.sessionCount(), 1u);

    // A configured workstation is heard at once all the same.
    ASSERT_TRUE(stations.b.send(kWQNPViewerChannel,
                                ViewerControlMessage("127.0.0.2", 1, 6, std::make_shared<WQNPControl>("live")).xml()));
    ASSERT_TRUE(stations.inboxA.waitViewer(1));
    // Let through once its datagram was handed out.
    EXPECT_TRUE(test::PollFor([&] { return a.sessionCount() == 2; })) << a.sessionCount();
}

TEST_F(WQNPClientTest, TheFirstDatagramsOfASessionAllArriveOnceAndInOrder)
{
    // The transport hears a session only after its first datagram passed the checks: those sent
    // before that come from the admission socket, the rest from the transport.
    TwoStations stations;
    ASSERT_TRUE(stations.connect("239.192.10.3"));
    WQNPClient &a = stations.a, &b = stations.b;
    Inbox& inboxB = stations.inboxB;
    constexpr int kSent = 40;
    for (int viewer = 1; viewer <= kSent; ++viewer)
        ASSERT_TRUE(a.send(kWQNPViewerChannel,
                           ViewerControlMessage("127.0.0.3", 1, viewer, std::make_shared<WQNPControl>("focus")).xml()));
    ASSERT_TRUE(inboxB.waitViewer(kSent));
    // Later ones too, once the transport has the session.
    ASSERT_TRUE(a.send(kWQNPViewerChannel,
                       ViewerControlMessage("127.0.0.3", 1, kSent + 1, std::make_shared<WQNPControl>("focus")).xml()));
    ASSERT_TRUE(inboxB.waitViewer(kSent + 1));
    std::lock_guard<std::mutex> lock(inboxB.mutex);
    ASSERT_EQ(inboxB.viewer.size(), size_t{kSent + 1});
    for (int i = 0; i < kSent + 1; ++i)
        EXPECT_EQ(inboxB.viewer[i]->viewer(), i + 1);
    EXPECT_EQ(b.droppedCount(), 0u); // a copy both paths handed out is no replay
    EXPECT_EQ(b.sessionCount(), 2u);
}

TEST(WQNPClient, RefusesToStartWithoutKeyOrWithAUnicastGroup)
{
    testing::LogCapture log("wq.vms.lumoplayer.wqnp");
    testing::ManualClock clock;
    WQNPClient noKey(Station(kStationA, {}), clock);
    EXPECT_FALSE(noKey.connect("239.192.10.1", 0));
    // The pattern's timer retries every second: the missing key is said once, and again as a
    // reminder once a minute, each time with the one attempt line.
    for (int second = 1; second < 60; ++second) {
        clock.AdvanceMs(1000);
        EXPECT_FALSE(noKey.connect("239.192.10.1", 0));
    }
    EXPECT_EQ(log.count("no shared key is configured"), 1u);
    EXPECT_EQ(log.count("WQNPClient::connect 239.192.10.1:0"), 1u);
    clock.AdvanceMs(1000);
    EXPECT_FALSE(noKey.connect("239.192.10.1", 0));
    EXPECT_EQ(log.count("no shared key is configured"), 2u);
    EXPECT_EQ(log.count("WQNPClient::connect 239.192.10.1:0"), 2u);
    WQNPClient stillNoKey(Station(kStationA, {}), clock); // the setting read again
    EXPECT_FALSE(stillNoKey.connect("239.192.10.1", 0));
    EXPECT_EQ(log.count("no shared key is configured"), 3u);
    WQNPClient unicast(Station(kStationA));
    EXPECT_FALSE(unicast.connect("10.0.0.1", 0));
    EXPECT_FALSE(unicast.connect("not an address", 0));
    EXPECT_FALSE(unicast.send(kWQNPViewerChannel, std::string(512, 'x')));
}

} // namespace
} // namespace wq
