// The socket handler, driven through a connected session: what it reads from a peer, what ends
// the connection and with which line, the order of written requests, the bounded inbound queue,
// the time limit of a whole message on a replaceable clock, and what a hostile peer cannot make
// it spend: documents nested to any depth, parses longer than the message may take, and a
// reactor thread still parsing when the program ends.

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "avaf/element.h"
#include "wqsp2/tests/TestPeer.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_stream_message.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client_session.h"
#include "testing/support/ManualClock.h"
#include "xutil/tests/XercesEnvironment.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

using testing::Bytes;
using testing::Eventually;
using testing::PduBuilder;
using testing::SyncLogCapture;
using testing::TestPeer;

class ClientHandlerTest : public ::testing::Test {
protected:
    void connect(const WQSP2HandlerLimits& limits = WQSP2HandlerLimits())
    {
        session.setHandlerLimits(limits);
        ASSERT_TRUE(session.connect(peer.address(), nullptr));
        ASSERT_TRUE(peer.accept());
    }
    void TearDown() override { EXPECT_TRUE(session.close()); }

    /** Waits (bounded) for the next message; -1 when the connection ended. */
    DequeueResult next()
    {
        const TimeValue limit(5, 0);
        return session.receive(&limit);
    }

    SyncLogCapture log;
    testing::ManualClock clock;
    TestPeer peer;
    WQSP2ClientSession session{1, &clock};
};

TEST_F(ClientHandlerTest, BadInputEndsTheConnectionWithItsLine)
{
    struct Case {
        const char* name;
        Bytes bytes;
        bool closeAfter;
        const char* line;
    };
    const Case cases[] = {
        {"synch token", PduBuilder().respHeader(wqsp2::kSynchToken, 200, 4).u32(0), false,
         "illegal data type, 0xc3."},
        {"unknown type", PduBuilder().respHeader(0x7f, 200, 0), false, "illegal data type, 0x7f."},
        {"describe without attributes", PduBuilder().respHeader(wqsp2::kDescribeResp, 200, 0), false,
         "Received illegal data."},
        {"huge attrs_len", PduBuilder().respHeader(wqsp2::kDescribeResp, 200, 0xFFFFFFFFu), false,
         "illegal data header."},
        {"wrong version", PduBuilder().u8(1).u8(wqsp2::kPauseResp).text(testing::kTid).u16(200).u32(0), false,
         "illegal data header."},
        {"close in mid-header", Bytes(20, 2), true, "failed to receive complete data, errno: "},
        {"close in mid-body", PduBuilder().respHeader(wqsp2::kVideoHeader, 200, 10).u32(7), true,
         "failed to receive data, errno: "},
        {"malformed body", PduBuilder().respHeader(wqsp2::kVideoHeader, 200, 3).u8(1).u8(2).u8(3), false,
         "caught by"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SyncLogCapture lines;
        TestPeer p;
        WQSP2ClientSession s(1);
        ASSERT_TRUE(s.connect(p.address(), nullptr));
        ASSERT_TRUE(p.accept());
        ASSERT_TRUE(p.send(c.bytes));
        if (c.closeAfter)
            p.closeConnection();
        const TimeValue limit(5, 0);
        EXPECT_EQ(s.receive(&limit).first, -1);
        EXPECT_TRUE(lines.contains(c.line));
        // An exception from a body is reported where it is caught instead.
        EXPECT_EQ(lines.contains("failed to received a whole message."), std::string(c.line) != "caught by");
        EXPECT_TRUE(s.handler()->inboundDeactivated());
        EXPECT_TRUE(s.close());
    }
}

TEST_F(ClientHandlerTest, PeerClosingBetweenMessagesLogsOnlyTheWholeMessageLine)
{
    connect();
    ASSERT_TRUE(peer.answer<WQCP2PauseRespMessage>(testing::kTid)); // no attributes: queued at once
    const DequeueResult first = next();
    ASSERT_TRUE(first.second);
    EXPECT_EQ(first.second->msg_type, wqsp2::kPauseResp);
    peer.closeConnection();
    EXPECT_EQ(next().first, -1);
    for (const std::string& line : log.messages())
        EXPECT_EQ(line.find("failed to receive "), std::string::npos) << line;
    EXPECT_TRUE(log.contains("failed to received a whole message."));

    // A closed handler refuses both queues.
    WQSP2ClientHandler* handler = session.handler();
    ASSERT_TRUE(Eventually([&] { return handler->state() == 'I'; }));
    EXPECT_EQ(handler->enqueue(boost::shared_ptr<WQCP2ReqMessage>(new WQCP2StopReqMessage())), -1);
    EXPECT_TRUE(log.contains("illegal state."));
    EXPECT_EQ(handler->dequeue(nullptr).first, -1);
}

TEST_F(ClientHandlerTest, RequestsAreWrittenInTheOrderQueued)
{
    connect();
    const uint8_t types[] = {wqsp2::kPauseReq, wqsp2::kResumeReq, wqsp2::kStopReq};
    std::vector<std::string> tids;
    tids.push_back(session.deliver(boost::shared_ptr<WQCP2ReqMessage>(new WQCP2PauseReqMessage())).second);
    tids.push_back(session.deliver(boost::shared_ptr<WQCP2ReqMessage>(new WQCP2ResumeReqMessage())).second);
    tids.push_back(session.deliver(boost::shared_ptr<WQCP2ReqMessage>(new WQCP2StopReqMessage())).second);
    for (size_t i = 0; i < 3; ++i) {
        auto r = peer.read();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->type, types[i]);
        EXPECT_EQ(r->tid, tids[i]);
    }
}

TEST_F(ClientHandlerTest, AFullInboundQueueHoldsTheReaderBackWithoutLosingMessages)
{
    WQSP2HandlerLimits limits;
    limits.inboundCount = 2;
    connect(limits);
    for (int i = 0; i < 6; ++i) {
        WQCP2ControlRespMessage r;
        r.tid = testing::kTid;
        r.status_code = static_cast<int16_t>(200 + i);
        ASSERT_TRUE(peer.send(r.marshal()));
    }
    ASSERT_TRUE(Eventually([&] { return session.pendingCount() == 2; }));
    for (int i = 0; i < 6; ++i) {
        const DequeueResult got = next();
        ASSERT_TRUE(got.second);
        EXPECT_EQ(got.second->status_code, 200 + i);
        EXPECT_LE(session.pendingCount(), 2u);
    }
    // A full queue at close time does not hold the close.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(peer.answer<WQCP2ControlRespMessage>(testing::kTid));
    ASSERT_TRUE(Eventually([&] { return session.pendingCount() == 2; }));
}

TEST_F(ClientHandlerTest, MessagesSentTogetherArriveWholeAndInOrderWhateverTheirSize)
{
    connect();
    // Small packets around one larger than the read-ahead buffer, all in one send, then one
    // more split inside its header and inside its body.
    const size_t sizes[] = {100, 3000, WQSP2ClientHandler::kReadBufferSize + 70000, 5, 40000};
    Bytes all;
    std::vector<Bytes> pdus;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        auto packet = std::make_shared<AVAFVideoPacket>();
        packet->setPacketType(kPacketVideoI);
        packet->pkt_time = TimeValue(1300000000 + static_cast<int32_t>(i), 0);
        packet->channel = {1, 0};
        SharedBytes payload = MakeBytes(sizes[i]);
        for (size_t b = 0; b < sizes[i]; ++b)
            payload[b] = static_cast<char>(b * 7 + i);
        packet->setPayload(payload, static_cast<uint32_t>(sizes[i]));
        WQRP2PacketMessage m;
        m.tid = testing::kTid;
        m.status_code = 200;
        m.packet = packet;
        pdus.push_back(testing::ToBytes(m.marshal()));
    }
    for (size_t i = 0; i + 1 < pdus.size(); ++i)
        all.insert(all.end(), pdus[i].begin(), pdus[i].end());
    ASSERT_TRUE(peer.send(all));
    const Bytes& last = pdus.back();
    ASSERT_TRUE(peer.send(Bytes(last.begin(), last.begin() + 20)));
    ASSERT_TRUE(peer.send(Bytes(last.begin() + 20, last.begin() + 3000)));
    ASSERT_TRUE(peer.send(Bytes(last.begin() + 3000, last.end())));

    for (size_t i = 0; i < std::size(sizes); ++i) {
        SCOPED_TRACE(i);
        const DequeueResult got = next();
        ASSERT_TRUE(got.second);
        ASSERT_EQ(got.second->msg_type, wqsp2::kPacket);
        const auto& packet = boost::static_pointer_cast<WQRP2PacketMessage>(got.second)->packet;
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->pkt_time, TimeValue(1300000000 + static_cast<int32_t>(i), 0));
        ASSERT_EQ(packet->payload_len, sizes[i]);
        bool same = true;
        for (size_t b = 0; b < sizes[i] && same; ++b)
            same = packet->payload[b] == static_cast<char>(b * 7 + i);
        EXPECT_TRUE(same);
    }
}

TEST_F(ClientHandlerTest, AWholeMessageMustArriveWithinOneSecondOfItsHeader)
{
    connect();
    // A body that trickles in while the clock stands still arrives whole.
    ASSERT_TRUE(peer.send(PduBuilder().respHeader(wqsp2::kStreamCode, 200, 1)));
    ASSERT_TRUE(peer.send(PduBuilder().u8(1)));
    const DequeueResult got = next();
    ASSERT_TRUE(got.second);
    EXPECT_EQ(got.second->msg_type, wqsp2::kStreamCode);

    // One that takes longer than a second in all ends the connection, even though each byte
    // on its own comes quickly.
    ASSERT_TRUE(peer.send(PduBuilder().respHeader(wqsp2::kVideoHeader, 200, 10).u8(1)));
    int trickled = 0;
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(TimeValue(0, 200000));
        // Never the whole body: a reactor thread that comes late to the header would otherwise
        // find it complete and fail on its content instead.
        if (trickled++ < 8)
            peer.send(PduBuilder().u8(0));
        return log.contains("failed to receive data, errno: ");
    }));
    EXPECT_TRUE(log.contains("syserr: "));
    EXPECT_EQ(next().first, -1);
}

TEST_F(ClientHandlerTest, DequeueWaitsOnlyAsLongAsAsked)
{
    connect();
    const TimeValue zero;
    EXPECT_EQ(session.receive(&zero), DequeueResult(0, {}));
    const TimeValue negative(-1, 0);
    EXPECT_EQ(session.receive(&negative).first, 0);
    // A positive limit ends when the session's clock passes it.
    std::atomic<bool> done{false};
    std::thread waiter([&] {
        const TimeValue limit(2, 0);
        EXPECT_EQ(session.receive(&limit).first, 0);
        done = true;
    });
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(TimeValue(1, 0));
        return done.load();
    }));
    waiter.join();
}

TEST_F(ClientHandlerTest, ADescribeNested200000DeepEndsTheConnectionAtOnce)
{
    // 1.4 MB, under the payload limit: it pinned the reactor thread for minutes while the
    // element path was rebuilt at every tag.
    connect();
    ASSERT_TRUE(peer.send(testing::DescribeWithPayload(testing::DescribeRoot(testing::Repeat("<a>", 200000) + testing::Repeat("</a>", 200000)))));
    EXPECT_EQ(next().first, -1);
    EXPECT_TRUE(log.contains("caught by"));
}

TEST_F(ClientHandlerTest, AParseThatOutlastsTheMessageTimeLimitEndsTheConnection)
{
    connect();
    // A plain answer passes while the clock stands still...
    ASSERT_TRUE(peer.send(testing::DescribeWithPayload(testing::DescribeRoot("<wq:channels/>"))));
    const DequeueResult plain = next();
    ASSERT_TRUE(plain.second);
    EXPECT_EQ(plain.second->msg_type, wqsp2::kDescribeResp);

    // ...but once every look at the clock costs 1 ms, 200,000 flat elements take longer to
    // parse than the second the whole message may take.
    clock.SetStepPerRead(TimeValue(0, 1000));
    ASSERT_TRUE(peer.send(testing::DescribeWithPayload(testing::DescribeRoot(testing::Repeat("<wq:channels/>", 200000)))));
    EXPECT_EQ(next().first, -1);
    EXPECT_TRUE(log.contains("caught by"));
    clock.SetStepPerRead(TimeValue());
}

TEST(ClientHandlerExitTest, TheXmlLibraryOutlivesAReactorThreadThatCloseGaveUpOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As a program ends: close gives up on a reactor thread that is still reading and parsing a
    // large describe answer, and the XML library is ended right after. The library must wait
    // for the thread; ended under it, the parse crashed.
    EXPECT_EXIT(
        {
            SyncLogCapture log;
            TestPeer peer;
            WQSP2ClientSession session(1);
            session.setCloseLimit(TimeValue());
            if (!session.connect(peer.address(), nullptr) || !peer.accept())
                std::_Exit(2);
            const Bytes answer = testing::DescribeWithPayload(testing::DescribeRoot(testing::Repeat("<wq:channels/>", 200000)));
            std::thread sender([&] { peer.send(answer); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the thread starts reading
            session.close();
            TerminateXmlLibrary(); // the test program's only initialisation: the library ends
            sender.join();
            // The thread's last step: the answer it parsed finds the queue closed, or it ran out
            // of time on a loaded machine.
            testing::Eventually([&] {
                return log.contains("failed to put message to inbound-queue.") || log.contains("caught by") ||
                       log.contains("failed to receive data");
            });
            std::_Exit(XmlLibraryUse::Count() == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace wq
