// The session: connecting, delivering under transaction ids, receiving within limits, closing
// (also when the reactor thread does not end in time) and connecting again.

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

#include <ace/Reactor.h>
#include <gtest/gtest.h>

#include "wqsp2/tests/TestPeer.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_cli_handler.h"
#include "wqsp2/wqsp2_client_session.h"
#include "testing/support/ManualClock.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq {
namespace {

using testing::Eventually;
using testing::SyncLogCapture;
using testing::TestPeer;

boost::shared_ptr<WQCP2ReqMessage> Pause()
{
    return boost::shared_ptr<WQCP2ReqMessage>(new WQCP2PauseReqMessage());
}

TEST(ClientSessionTest, ZeroThreadsIsRefused)
{
    EXPECT_THROW(WQSP2ClientSession(0), InitialException);
}

TEST(ClientSessionTest, CallsBeforeConnectAndCloseWhenIdle)
{
    WQSP2ClientSession session(1);
    EXPECT_TRUE(session.close());
    EXPECT_TRUE(session.close());
    EXPECT_EQ(session.state(), 'I');
    EXPECT_THROW(session.deliver(Pause()), InvalidArgumentException);
    EXPECT_THROW(session.receive(nullptr), CallingSequenceException);
    EXPECT_THROW(session.pendingCount(), CallingSequenceException);
}

TEST(ClientSessionTest, RefusedConnectionLeavesTheSessionIdleAndReusable)
{
    SyncLogCapture log;
    ACE_INET_Addr closedPort;
    {
        TestPeer gone; // a port that was just free and is closed again
        closedPort = gone.address();
    }
    WQSP2ClientSession session(1);
    const TimeValue limit(2, 0);
    EXPECT_FALSE(session.connect(closedPort, &limit));
    EXPECT_TRUE(log.contains("failed to establish connection to WQSP server, errno: 111."));
    EXPECT_EQ(session.state(), 'I');
    EXPECT_EQ(session.handler(), nullptr);

    TestPeer peer;
    EXPECT_TRUE(session.connect(peer.address(), &limit));
    EXPECT_TRUE(peer.accept());
    EXPECT_TRUE(session.close());
}

TEST(ClientSessionTest, DeliverReceiveConnectTwiceAndReconnect)
{
    SyncLogCapture log;
    TestPeer peer;
    WQSP2ClientSession session(1);
    ASSERT_TRUE(session.connect(peer.address(), nullptr));
    ASSERT_TRUE(peer.accept());
    EXPECT_FALSE(session.connect(peer.address(), nullptr));
    EXPECT_TRUE(log.contains("wrong calling sequence."));

    // Ids of the wrong length are refused before anything is queued.
    EXPECT_THROW(session.deliver(std::string(35, 'a'), Pause()), SystemCallException);
    EXPECT_THROW(session.deliver(std::string(37, 'a'), Pause()), SystemCallException);

    const auto [delivered, tid] = session.deliver(Pause());
    ASSERT_TRUE(delivered);
    EXPECT_EQ(tid.size(), 36u);
    auto request = peer.read();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->type, wqsp2::kPauseReq);
    EXPECT_EQ(request->tid, tid);

    const TimeValue none;
    EXPECT_EQ(session.receive(&none).first, 0); // nothing yet: at once
    ASSERT_TRUE(peer.answer<WQCP2PauseRespMessage>(tid));
    const DequeueResult got = session.receive(nullptr);
    ASSERT_TRUE(got.second);
    EXPECT_EQ(got.first, 0);
    EXPECT_EQ(got.second->tid, tid);
    EXPECT_EQ(got.second->msg_type, wqsp2::kPauseResp);

    EXPECT_TRUE(session.close());
    EXPECT_EQ(session.state(), 'I');
    EXPECT_EQ(session.handler(), nullptr);
    EXPECT_THROW(session.receive(&none), CallingSequenceException);

    // A fresh reactor and handler for the next connection.
    TestPeer second;
    ASSERT_TRUE(session.connect(second.address(), nullptr));
    ASSERT_TRUE(second.accept());
    const auto again = session.deliver(Pause());
    EXPECT_TRUE(again.first);
    ASSERT_TRUE(second.read());
    EXPECT_TRUE(session.close());
}

// Blocks the reactor thread inside a notification until the test lets it go.
class Blocker : public ACE_Event_Handler {
public:
    int handle_exception(ACE_HANDLE) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
        return 0;
    }
    void waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
};

TEST(ClientSessionTest, CloseGivesUpOnAStuckReactorThreadWithoutFreeingWhatItUses)
{
    SyncLogCapture log;
    testing::ManualClock clock;
    TestPeer peer;
    Blocker blocker; // outlives the reactor thread: released before the test ends
    auto session = std::make_unique<WQSP2ClientSession>(1, &clock);
    ASSERT_TRUE(session->connect(peer.address(), nullptr));
    ASSERT_TRUE(peer.accept());
    WQSP2ClientHandler* handler = session->handler();
    ACE_Reactor* reactor = handler->reactor();
    ASSERT_EQ(reactor->notify(&blocker, ACE_Event_Handler::EXCEPT_MASK), 0);
    blocker.waitEntered();

    auto closing = std::async(std::launch::async, [&] { return session->close(); });
    // The close waits on the session's clock: three seconds pass only when the test says so.
    ASSERT_TRUE(Eventually([&] {
        clock.Advance(TimeValue(0, 500000));
        return closing.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready;
    }));
    EXPECT_FALSE(closing.get());
    EXPECT_TRUE(log.contains("failed to join all child-thread, errno: "));
    EXPECT_EQ(session->state(), 'I');
    session.reset();

    // The thread finishes the teardown itself: the peer sees the connection end.
    blocker.release();
    EXPECT_TRUE(peer.seesClose());
}

} // namespace
} // namespace wq
