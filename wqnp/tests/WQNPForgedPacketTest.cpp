// A host of the group without the key reads a workstation's session off the group (its id and
// source port travel in clear) and writes a packet of its own into it. Whatever it writes, the
// receivers live, and what the workstation sends afterwards is taken at once.

#include "wqnp/wqnp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testing/support/ManualClock.h"
#include "testing/support/PollFor.h"
#include "wqnp/tests/WQNPTestStations.h"
#include "wqnp/tests/WQNPTransportPacket.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

using testing::DataPacket;
using testing::GroupHost;
using testing::kStationA;
using testing::kStationB;
using testing::TwoStations;

constexpr uint32_t kLoopback = 0x7F000001;
constexpr uint32_t kFarAhead = 0x7fffffff; //< 2^31 - 1

/** One forged packet, made from what the group showed of the session. */
struct Forgery {
    const char* name;
    std::function<std::vector<uint8_t>(const GroupHost::SessionSeen&, uint32_t group)> packet;
    /** Its sequence numbers lie outside the bounds: it never reaches the transport. */
    bool implausible = true;
    /** A path message unlike the session in its own counter alone: one the sender's path
     *  messages might show if the counter taken first had been a forger's. Written a few times
     *  between the sender's own, it makes the session leave the transport. */
    bool counterAlone = false;
};

const std::vector<uint8_t>& Junk()
{
    static const std::vector<uint8_t> junk(kWQNPDatagramSize, 'f');
    return junk;
}

const Forgery kForgeries[] = {
    {"DataAtTheNextSequence",
     [](const auto& seen, uint32_t) { return DataPacket(0x04, seen.session, seen.sequence + 1, seen.trail, Junk()); },
     false},
    {"Data20Ahead",
     [](const auto& seen, uint32_t) { return DataPacket(0x04, seen.session, seen.sequence + 21, seen.trail, Junk()); },
     false},
    {"TrailingEdge200Ahead", // within the bounds, past the window: the transport skips to it
     [](const auto& seen, uint32_t) {
         return DataPacket(0x04, seen.session, seen.sequence + 201, seen.sequence + 201, Junk());
     },
     false},
    {"PathTrailingEdge200Ahead", // the same without a datagram to show it: the next is held back
     [](const auto& seen, uint32_t) {
         return testing::PathPacket(seen.session, seen.spmSequence.value_or(0) + 1, seen.sequence + 201,
                                    seen.sequence + 201, kLoopback);
     },
     false},
    {"Data1000Ahead",
     [](const auto& seen, uint32_t) { return DataPacket(0x04, seen.session, seen.sequence + 1001, seen.trail, Junk()); }},
    {"TrailingEdge10000Ahead",
     [](const auto& seen, uint32_t) {
         return DataPacket(0x04, seen.session, seen.sequence + 10001, seen.sequence + 10001, Junk());
     }},
    {"TrailingEdgeHalfTheSequenceSpaceAhead",
     [](const auto& seen, uint32_t) {
         return DataPacket(0x04, seen.session, seen.sequence + 1 + kFarAhead, seen.sequence + 1 + kFarAhead, Junk());
     }},
    {"RepairHalfTheSequenceSpaceAhead",
     [](const auto& seen, uint32_t) {
         return DataPacket(0x05, seen.session, seen.sequence + kFarAhead, seen.trail, Junk());
     }},
    {"PathMessageLeadingHalfTheSequenceSpaceAhead",
     [](const auto& seen, uint32_t) {
         return testing::PathPacket(seen.session, seen.spmSequence.value_or(0) + 1, seen.trail,
                                    seen.sequence + kFarAhead, kLoopback);
     }},
    {"PathCounterHalfTheSequenceSpaceAhead",
     [](const auto& seen, uint32_t) {
         return testing::PathPacket(seen.session, seen.spmSequence.value_or(0) + kFarAhead, seen.trail, seen.sequence,
                                    kLoopback);
     },
     true, true},
    {"RepairConfirmationHalfTheSequenceSpaceAhead",
     [](const auto& seen, uint32_t group) {
         return testing::RepairRequestPacket(0x0a, seen.session, seen.sequence + kFarAhead, kLoopback, group);
     }},
};

class WQNPForgedPacketTest : public testing::StationsTest<::testing::TestWithParam<size_t>> {};

bool SendFocus(WQNPClient& from, const char* to, int viewer)
{
    return from.send(kWQNPViewerChannel,
                     ViewerControlMessage(to, 1, viewer, std::make_shared<WQNPControl>("focus")).xml());
}

TEST_P(WQNPForgedPacketTest, TheReceiversLiveAndTakeTheNextCommandAtOnce)
{
    const Forgery& forgery = kForgeries[GetParam()];
    const std::string group = "239.192.20." + std::to_string(10 + GetParam());
    uint32_t groupAddress = 0;
    ASSERT_TRUE(ParseIPv4(group, groupAddress));
    GroupHost forger(group.c_str());
    ASSERT_TRUE(forger.listening());
    TwoStations stations;
    ASSERT_TRUE(stations.connect(group.c_str()));

    // B is heard by A, the transport carrying B's session (its first datagrams come from the
    // admission path). B hears itself.
    ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", 1));
    ASSERT_TRUE(stations.inboxA.waitForViewer(1));
    ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", 2));
    ASSERT_TRUE(stations.inboxA.waitForViewer(2));
    ASSERT_TRUE(stations.inboxB.waitForViewer(2));
    ASSERT_TRUE(test::PollFor([&] { return stations.a.carriedCount() == 2 && stations.b.carriedCount() == 1; }));
    ASSERT_TRUE(test::PollFor([&] { return forger.learn(kStationB, 1) && forger.seen()->spmSequence; }));

    // The forger writes into B's session, which both stations' transports carry.
    ASSERT_TRUE(forger.send(forgery.packet(*forger.seen(), groupAddress))) << forgery.name;

    const auto sent = std::chrono::steady_clock::now();
    ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", 3));
    // Generous bounds for a loaded machine: a lost or long-delayed command waits far longer.
    EXPECT_TRUE(stations.inboxA.waitForViewer(3, 10)) << "A lost B's command after " << forgery.name;
    const auto takenMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count();
    RecordProperty("taken_ms", static_cast<int>(takenMs));
    EXPECT_TRUE(stations.inboxB.waitForViewer(3, 10)) << "B lost its own command after " << forgery.name;
    ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", 4));
    EXPECT_TRUE(stations.inboxA.waitForViewer(4, 10));
    EXPECT_TRUE(stations.inboxB.waitForViewer(4, 10));
    // The other way round too.
    ASSERT_TRUE(SendFocus(stations.a, "127.0.0.3", 5));
    EXPECT_TRUE(stations.inboxB.waitForViewer(5, 10));
    if (forgery.implausible) {
        EXPECT_TRUE(test::PollFor([&] { return stations.a.implausibleCount() >= 1 && stations.b.implausibleCount() >= 1; }))
            << "counted as implausible by both";
        EXPECT_EQ(stations.a.distrustedCount(), 0u) << "B's session stays with A's transport";
    }
    std::lock_guard<std::mutex> lock(stations.inboxA.mutex);
    for (const auto& message : stations.inboxA.viewer)
        EXPECT_LE(message->viewer(), 5) << "only what the stations sent is handed out";
}

TEST_F(WQNPForgedPacketTest, ADataPacketForgedAtTheNextSequenceTakesTheSessionOffTheTransport)
{
    // The transport hands out the forged datagram in B's place: it fails the checks, B's session
    // leaves A's transport, and B's datagram of that sequence, which the transport takes for a
    // copy, comes from the admission socket; so do those after it.
    const char* group = "239.192.20.40";
    GroupHost forger(group);
    ASSERT_TRUE(forger.listening());
    TwoStations stations;
    ASSERT_TRUE(stations.connect(group));
    for (int viewer = 1; viewer <= 2; ++viewer) {
        ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", viewer));
        ASSERT_TRUE(stations.inboxA.waitForViewer(viewer));
    }
    ASSERT_TRUE(test::PollFor([&] { return stations.a.carriedCount() == 2 && forger.learn(kStationB, 1); }));
    const GroupHost::SessionSeen seen = *forger.seen();
    ASSERT_TRUE(forger.send(DataPacket(0x04, seen.session, seen.sequence + 1, seen.trail, Junk())));
    ASSERT_TRUE(test::PollFor([&] { return stations.a.distrustedCount() == 1; }));
    const uint64_t dropped = stations.a.droppedCount();
    for (int viewer = 3; viewer <= 6; ++viewer) {
        ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", viewer));
        EXPECT_TRUE(stations.inboxA.waitForViewer(viewer, 10)) << viewer;
    }
    EXPECT_EQ(stations.a.distrustedCount(), 1u);
    EXPECT_EQ(stations.a.droppedCount(), dropped) << "the transport's copies are no drops";
    // The session still counts against the budget: the transport may hold its window.
    EXPECT_EQ(stations.a.sessionCount(), 2u);
    EXPECT_EQ(stations.a.carriedCount(), 1u);
}

TEST_F(WQNPForgedPacketTest, AStationIsHeardWhileAForgerKeepsWritingIntoItsSession)
{
    // Before each of B's commands the forger writes forgeries of the table, made from what the
    // group showed of B's session last: each of B's commands reaches A and B all the same. With
    // every forgery B's session soon leaves A's transport; with the implausible ones alone (but
    // the path counter, which makes it leave as well when written often) it stays there, and A
    // counts each round's.
    struct Case {
        const char* name;
        const char* group;
        bool onlyImplausible;
    };
    for (const Case& c : {Case{"every forgery", "239.192.20.42", false},
                          Case{"the implausible ones", "239.192.20.43", true}}) {
        SCOPED_TRACE(c.name);
        uint32_t groupAddress = 0;
        ASSERT_TRUE(ParseIPv4(c.group, groupAddress));
        GroupHost forger(c.group);
        ASSERT_TRUE(forger.listening());
        TwoStations stations;
        ASSERT_TRUE(stations.connect(c.group));
        ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", 1));
        ASSERT_TRUE(stations.inboxA.waitForViewer(1));
        constexpr int kRounds = 6;
        size_t forgedImplausible = 0;
        for (int viewer = 2; viewer <= kRounds + 1; ++viewer) {
            ASSERT_TRUE(test::PollFor([&] { return forger.learn(kStationB, viewer - 2) && forger.seen()->spmSequence; }))
                << viewer;
            for (const Forgery& forgery : kForgeries) {
                if (c.onlyImplausible && (!forgery.implausible || forgery.counterAlone))
                    continue;
                forgedImplausible += forgery.implausible ? 1 : 0;
                ASSERT_TRUE(forger.send(forgery.packet(*forger.seen(), groupAddress))) << forgery.name;
            }
            ASSERT_TRUE(SendFocus(stations.b, "127.0.0.2", viewer));
            EXPECT_TRUE(stations.inboxA.waitForViewer(viewer, 10)) << "A lost B's command " << viewer;
            EXPECT_TRUE(stations.inboxB.waitForViewer(viewer, 10)) << "B lost its own command " << viewer;
        }
        ASSERT_TRUE(SendFocus(stations.a, "127.0.0.3", kRounds + 2));
        EXPECT_TRUE(stations.inboxB.waitForViewer(kRounds + 2, 10)) << "and A is heard by B";
        if (c.onlyImplausible) {
            EXPECT_TRUE(test::PollFor([&] { return stations.a.implausibleCount() >= forgedImplausible; }))
                << stations.a.implausibleCount() << " of " << forgedImplausible;
            EXPECT_EQ(stations.a.distrustedCount(), 0u) << "B's session stays with A's transport";
        }
        std::lock_guard<std::mutex> lock(stations.inboxA.mutex);
        for (const auto& message : stations.inboxA.viewer)
            EXPECT_LE(message->viewer(), kRounds + 2) << "only what the stations sent is handed out";
    }
}

TEST_F(WQNPForgedPacketTest, APathMessageForgedBeforeTheSendersFirstMakesTheSessionLeaveTheTransport)
{
    // A path message's counter is bounded only from the first one taken: a forger's, written
    // between a session's first datagram and its sender's first path message, is taken instead.
    // B here is a host with the key writing its packets itself, so that the order is the test's.
    const char* group = "239.192.20.44";
    GroupHost host(group); // B, and the forger: both only write into the group
    ASSERT_TRUE(host.listening());
    testing::Inbox inbox;
    WQNPClient a(testing::Station(kStationA));
    inbox.attach(a);
    ASSERT_TRUE(a.connect(group, 0));
    const WQNPSession b{{0x7f, 0, 0, 3, 0x12, 0x34}, 0x2345};
    // B's window's trailing edge: what it keeps of the last 200 packets.
    const auto Trail = [](uint32_t lead) { return lead > 200 ? lead - 200 : 0; };
    uint64_t stamp = 0;
    const auto data = [&](uint32_t sequence, int viewer) {
        // Stamped as a sender stamps: the clock's microseconds, always above the last.
        const auto nowUs = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        stamp = std::max<uint64_t>(stamp + 1, static_cast<uint64_t>(nowUs.count()));
        std::vector<uint8_t> datagram;
        const std::string body = ViewerControlMessage("127.0.0.2", 1, viewer, std::make_shared<WQNPControl>("focus")).xml();
        return PackWQNPDatagram(kWQNPViewerChannel, body, kStationB, stamp, testing::kClientKey, datagram)
            && host.send(DataPacket(0x04, b, sequence, Trail(sequence), datagram));
    };
    ASSERT_TRUE(data(0, 1));
    ASSERT_TRUE(inbox.waitForViewer(1));
    ASSERT_TRUE(test::PollFor([&] { return a.sessionCount() == 2; }));
    // The forger's counter lies less than half the space ahead: unlike what follows in any order.
    ASSERT_TRUE(host.send(testing::PathPacket(b, 0x70000000, 0, 0, kLoopback)));
    ASSERT_TRUE(data(1, 2));
    ASSERT_TRUE(inbox.waitForViewer(2)) << "taken after the forged path message";
    // B's own path messages, each with a datagram after it. The transport's filter follows what
    // the session showed a moment later (it is attached again at most every few milliseconds);
    // from then on they lie behind its bounds.
    uint32_t sequence = 2;
    const auto send = [&] {
        const int viewer = static_cast<int>(sequence) + 1;
        const bool sent = host.send(testing::PathPacket(b, sequence - 1, Trail(sequence - 1), sequence - 1, kLoopback))
            && data(sequence, viewer);
        ++sequence;
        return sent && inbox.waitForViewer(viewer, 10);
    };
    EXPECT_TRUE(test::PollFor([&] { return !send() || a.distrustedCount() != 0; }));
    EXPECT_EQ(a.distrustedCount(), 1u) << "B's session left A's transport";
    EXPECT_LE(a.implausibleCount(), static_cast<uint64_t>(WQNPSessionGate::kPathBehindEvidence))
        << "B's own path messages were dropped as implausible until then";
    // B is heard on from the admission socket, and its path messages are no longer counted.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(send()) << sequence;
    EXPECT_LE(a.implausibleCount(), static_cast<uint64_t>(WQNPSessionGate::kPathBehindEvidence));
    a.disconnect();
}

TEST_F(WQNPForgedPacketTest, ImplausiblePacketsAreCountedAndLoggedOnceAMinute)
{
    const char* group = "239.192.20.41";
    GroupHost forger(group);
    ASSERT_TRUE(forger.listening());
    testing::LogCapture log("wq.vms.lumoplayer.wqnp");
    testing::ManualClock clock;
    testing::Inbox inbox;
    WQNPClient a(testing::Station(kStationA), clock);
    WQNPClient b(testing::Station(kStationB), clock);
    inbox.attach(a);
    ASSERT_TRUE(a.connect(group, 0));
    ASSERT_TRUE(b.connect(group, 0));
    ASSERT_TRUE(SendFocus(b, "127.0.0.2", 1));
    ASSERT_TRUE(inbox.waitForViewer(1));
    ASSERT_TRUE(test::PollFor([&] { return a.sessionCount() == 2 && forger.learn(kStationB, 0); }));
    const GroupHost::SessionSeen seen = *forger.seen();
    const auto forge = [&](uint32_t ahead) {
        return forger.send(DataPacket(0x04, seen.session, seen.sequence + ahead, seen.trail, Junk()));
    };
    for (uint32_t ahead : {1000u, 2000u, 3000u})
        ASSERT_TRUE(forge(ahead));
    ASSERT_TRUE(test::PollFor([&] { return a.implausibleCount() == 3 && b.implausibleCount() == 3; }));
    EXPECT_EQ(log.count("recv: implausible packet dropped"), 2u) << "one line each";
    EXPECT_EQ(log.count("showed), 1 dropped since the last line"), 2u);
    clock.AdvanceMs(60000);
    ASSERT_TRUE(forge(4000));
    ASSERT_TRUE(test::PollFor([&] { return a.implausibleCount() == 4 && b.implausibleCount() == 4; }));
    // A packet is counted before its line is written.
    EXPECT_TRUE(test::PollFor([&] { return log.count("recv: implausible packet dropped") == 4; }))
        << log.count("recv: implausible packet dropped");
    EXPECT_EQ(log.count("showed), 3 dropped since the last line"), 2u);
    a.disconnect();
    b.disconnect();
}

INSTANTIATE_TEST_SUITE_P(Forgeries, WQNPForgedPacketTest, ::testing::Range(size_t{0}, std::size(kForgeries)),
                         [](const ::testing::TestParamInfo<size_t>& info) { return kForgeries[info.param].name; });

} // namespace
} // namespace wq
