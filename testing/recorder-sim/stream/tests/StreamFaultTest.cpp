// Every fault the simulator can play gives the client's error for it, and nothing hangs: the
// client runs on a manual clock that the test moves on while a call waits.

#include <gtest/gtest.h>

#include "testing/recorder-sim/stream/tests/SimFixture.h"
#include "wqsp2/tests/TestPeer.h"

namespace wq::sim::testing {
namespace {

// Runs client calls against a simulator that has been told to spoil its answers, and checks the
// result, the line the client logs and whether the connection survives. SetUp replaces the
// fixture's connection with one that measures its limits on a manual clock, so a call that may run
// into its limit is started on another thread while Advancing moves that clock. The fault is set
// on the service before the call that is to meet it. Where a fault ends the connection, a test
// closes, connects and authenticates again before its next round.
class StreamFaultTest : public SimFixture {
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        client->close();
        connectClient(&clock);
        authenticate();
    }

    WQSP2Client::Result call()
    {
        // The call blocks on a thread of its own. Made on the test's thread, a call whose answer
        // is withheld would leave nobody to move the clock, and its limit would not run out.
        auto running = std::async(std::launch::async, [this] { return client->controlCallPreset({1, 0}, 1, &kLimit); });
        return Advancing(clock, running);
    }

    wq::testing::ManualClock clock{TimeValue::Now()};
};

TEST_F(StreamFaultTest, EachFaultGivesItsError)
{
    struct Case {
        StreamFault fault;
        bool ok;
        int16_t status;
        const char* line;  //< a line the client writes, or null
        bool connectionEnds;
    };
    // Here ok says that an answer came, not that it was a good one: Status401 gives ok with status
    // 401, while Withhold gives no ok and status 0.
    const Case cases[] = {
        {StreamFault::Delay, true, 200, nullptr, false},
        {StreamFault::Withhold, false, 0, "timeout happened when receiving generic response message.", false},
        {StreamFault::WrongType, false, 0, "received invalid response message.", false},
        {StreamFault::ForeignTid, false, 0, "timeout happened when receiving generic response message.", false},
        {StreamFault::Duplicate, true, 200, nullptr, false},
        {StreamFault::Status401, true, 401, nullptr, false},
        {StreamFault::Status454, true, 454, nullptr, false},
        {StreamFault::Status572, true, 572, nullptr, false},
        {StreamFault::ZeroAttrsLen, false, 0, "Received illegal data.", true},
        {StreamFault::HugeAttrsLen, false, 0, "illegal data header.", true},
        {StreamFault::CloseMidHeader, false, 0, "failed to receive complete data, errno: ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        wq::testing::SyncLogCapture log;
        StreamFaultSwitch fault;
        fault.fault = c.fault;
        fault.delayMs = 10;
        service->setFault(fault);
        const auto r = call();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        if (c.line) {
            EXPECT_TRUE(log.waitFor(c.line));
        }
        // The next round needs a signed-in connection, so one that the fault ended is made anew.
        // Otherwise the second call shows that the fault struck one answer only, and that nothing
        // left over from it, such as the second copy of Duplicate, is taken for the reply to a
        // later call.
        if (c.connectionEnds) {
            client->close();
            connectClient(&clock);
            authenticate();
        } else {
            // The connection stays usable.
            EXPECT_EQ(call().status, 200);
        }
    }
}

TEST_F(StreamFaultTest, ABodyTakingLongerThanASecondEndsTheConnection)
{
    wq::testing::SyncLogCapture log;
    StreamFaultSwitch fault;
    fault.fault = StreamFault::DribbleBody;
    // The fault waits for a describe request, which call() does not send; hence the test starts
    // its own asynchronous describe.
    fault.requestType = wqsp2::kDescribeReq;
    fault.dribbleMs = 3000;
    service->setFault(fault);
    auto running = std::async(std::launch::async, [this] {
        return client->describe({1, 0}, nullptr, nullptr, &kLimit);
    });
    const auto r = Advancing(clock, running);
    EXPECT_FALSE(r.ok);
    // The header itself trickles too: the limit runs out in the header or in the body.
    EXPECT_TRUE(log.contains("failed to receive complete data, errno: ") ||
                log.contains("failed to receive data, errno: "));
}

TEST_F(StreamFaultTest, MalformedXmlAndACloseInMidBodyEndTheConnection)
{
    for (StreamFault f : {StreamFault::MalformedXml, StreamFault::CloseMidBody}) {
        StreamFaultSwitch fault;
        fault.fault = f;
        fault.requestType = wqsp2::kDescribeReq;
        service->setFault(fault);
        auto running = std::async(std::launch::async, [this] {
            return client->describe({1, 0}, nullptr, nullptr, &kLimit);
        });
        EXPECT_FALSE(Advancing(clock, running).ok);
        // Nobody moves the clock during this read, so it has to fail by the end of the connection
        // and not by its limit.
        AVAFElementPtr frame;
        EXPECT_FALSE(client->readFrame(frame, &kLimit));
        client->close();
        connectClient(&clock);
        authenticate();
    }
}

TEST_F(StreamFaultTest, ALateAnswerIsKeptForNobody)
{
    StreamFaultSwitch fault;
    fault.fault = StreamFault::Late;
    service->setFault(fault);
    EXPECT_FALSE(call().ok); // given up
    EXPECT_EQ(call().status, 200); // the late answer arrives first, then this one
    EXPECT_TRUE(client->hasFrame());
}

TEST_F(StreamFaultTest, ARefusedPortFailsTheConnect)
{
    service->refuseConnections();
    // The fixture's client was connected before the port began to refuse, so a fresh one has to
    // make the attempt. It is not given the manual clock, which nobody would move here.
    auto other = CreateWQSP2Client();
    EXPECT_FALSE(other->connect(address(), &kLimit));
    EXPECT_EQ(other->state(), 'I');
}

} // namespace
} // namespace wq::sim::testing
