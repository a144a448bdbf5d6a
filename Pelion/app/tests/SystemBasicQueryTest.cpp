// The system-basic query of recorder discovery against the simulated recorder, and the probe that
// runs such queries off the window's thread.

#include "Pelion/app/logon/CQueryVantorSystemBasic.h"
#include "Pelion/app/logon/SystemBasicProbe.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "xutil/xml_routine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Result = CQueryVantorSystemBasic::Result;
using namespace std::chrono_literals;

// GoogleTest runs SetUp before the first test and TearDown after the last, so the XML library is
// ready for every reply parsed in between.
class XmlEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { wq::InitializeXmlLibrary(); }
    void TearDown() override { wq::TerminateXmlLibrary(); }
};
// The comma expression yields a value to initialise a constant with, which makes the registration
// run before main. GoogleTest owns the registered object and deletes it, so it must not be deleted
// here.
const bool kXmlRegistered = (::testing::AddGlobalTestEnvironment(new XmlEnvironment), true);

TEST(SystemBasicReplyTest, TheReplysResultAndErrorsDecide)
{
    // An error element outweighs result='success', and an empty result or an empty error code
    // makes the reply malformed rather than failed. In the last case the entity reference in the
    // body does not change what the result attribute says.
    const std::vector<std::pair<const char*, Result>> cases{
        {"<wq:msgbody xmlns:wq='u' result='success'><wq:global/></wq:msgbody>", Result::Success},
        {"<wq:msgbody xmlns:wq='u' result='failure'/>", Result::Failure},
        {"<wq:msgbody xmlns:wq='u' result='success'><wq:error code='1' message='x'/></wq:msgbody>", Result::Failure},
        {"<wq:msgbody xmlns:wq='u' result=''/>", Result::Malformed},
        {"<wq:msgbody xmlns:wq='u' result='success'><wq:error code=''/></wq:msgbody>", Result::Malformed},
        {"<wq:msgbody", Result::Malformed},
        {"<!DOCTYPE x [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><wq:msgbody xmlns:wq='u' result='success'>&e;</wq:msgbody>",
         Result::Success},
    };
    for (const auto& [xml, expected] : cases)
        EXPECT_EQ(CQueryVantorSystemBasic::ParseReply(xml), expected) << xml;
}

// Gives each test its own running simulator, so a reply or fault set in one test does not reach
// the next.
class SystemBasicQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options must be complete before the simulator is built from them. If the start
        // fails, the ASSERT ends SetUp and GoogleTest skips the test body, so tests use sim
        // unchecked.
        options.replyFolder = WQ_SIM_REPLIES;
        options.stream = false;
        sim = std::make_unique<wq::sim::RecorderSim>(options);
        ASSERT_TRUE(sim->start()) << sim->error();
    }
    bool Ask()
    {
        CQueryVantorSystemBasic query;
        // The deadline is a point in time, not a duration, so whatever Open uses up comes out of
        // the same two seconds.
        query.SetDeadline(CQueryVantorSystemBasic::Clock::now() + 2s);
        // False means either that the connection failed or that the query did. Tests that must
        // tell the two apart call Open themselves.
        return query.Open("127.0.0.1", sim->brokerPort()) && query.QuerySystemBasic();
    }
    wq::sim::RecorderSimOptions options;
    std::unique_ptr<wq::sim::RecorderSim> sim;
};

TEST_F(SystemBasicQueryTest, ARecorderThatAnswersInBeginProgressAndEndPartsIsFound)
{
    EXPECT_TRUE(Ask());
}

TEST_F(SystemBasicQueryTest, AFailureReplyFindsNothing)
{
    wq::sim::Reply failure;
    failure.result = "failure";
    sim->replies().set("Query.Vantor.Global.SystemBasic", failure);
    EXPECT_FALSE(Ask());
}

TEST_F(SystemBasicQueryTest, ARecorderThatNeverAnswersEndsTheQueryAtItsDeadline)
{
    // Set before Open, so the query meets the stall from its first connection.
    sim->broker().setFault(wq::sim::FaultSwitch{wq::sim::BrokerFault::HeaderThenStall, "", false});
    CQueryVantorSystemBasic query;
    const auto start = CQueryVantorSystemBasic::Clock::now();
    query.SetDeadline(start + 300ms);
    // Asserted separately, so that the false below comes from the wait for the reply and not from
    // a failed connection.
    ASSERT_TRUE(query.Open("127.0.0.1", sim->brokerPort()));
    EXPECT_FALSE(query.QuerySystemBasic());
    // Bounded by the deadline (generously, for a loaded machine), not by the recorder.
    EXPECT_LT(CQueryVantorSystemBasic::Clock::now() - start, 30s);
}

TEST_F(SystemBasicQueryTest, ACancelledQueryGivesUpItsWaitForTheReply)
{
    // A recorder that never answers and a deadline far off: the query ends because it is
    // cancelled, asked between its waits.
    sim->broker().setFault(wq::sim::FaultSwitch{wq::sim::BrokerFault::HeaderThenStall, "", false});
    CQueryVantorSystemBasic query;
    query.SetDeadline(CQueryVantorSystemBasic::Clock::now() + 600s);
    int asked = 0;
    // Calls one to three compare 1, 2 and 3 with 3 and let the query go on; the fourth compares 4
    // and cancels it. The exact count of 4 below also shows that it does not ask again once
    // cancelled.
    query.SetCancel([&] { return ++asked > 3; });
    ASSERT_TRUE(query.Open("127.0.0.1", sim->brokerPort()));
    EXPECT_FALSE(query.QuerySystemBasic());
    EXPECT_EQ(asked, 4);
    // Cancelled before it connects, it does not connect.
    CQueryVantorSystemBasic cancelled;
    cancelled.SetCancel([] { return true; });
    EXPECT_FALSE(cancelled.Open("127.0.0.1", sim->brokerPort()));
}

TEST(SystemBasicProbeTest, StopEndsTheRunningQueryAndNothingIsDeliveredAfter)
{
    // The window closing while a recorder is being asked: Stop does not wait for the recorder.
    std::atomic<bool> asking{false};
    // These are written on the probe's thread and read here, hence atomic. They stand before the
    // probe because its callbacks hold references to them and locals are destroyed in reverse
    // order.
    std::atomic<bool> sawStop{false};
    std::atomic<int> delivered{0};
    pelion::SystemBasicProbe probe(
        [&](const CString&, std::chrono::steady_clock::time_point, const std::function<bool()>& stopping) {
            asking = true;
            while (!stopping())
                std::this_thread::sleep_for(1ms); // a reply that never comes
            sawStop = true;
            // The query reports an answer even though it was stopped, so the zero deliveries below
            // show that a result finishing during Stop is dropped.
            return true;
        },
        [&](const CString&, const CString&, bool) { ++delivered; });
    ASSERT_TRUE(probe.Start());
    ASSERT_TRUE(probe.Ask(u"10.0.0.9", u"p"));
    // Without this wait Stop could come before the query has begun, and sawStop would stay false.
    while (!asking)
        std::this_thread::yield();
    probe.Stop();
    // Read without waiting, which holds only because Stop returns after the running query has
    // ended.
    EXPECT_TRUE(sawStop);
    EXPECT_EQ(delivered.load(), 0);
}

TEST(SystemBasicOpenTest, BadHostsAndPortsAreRefusedAtOnce)
{
    CQueryVantorSystemBasic query;
    EXPECT_FALSE(query.Open("", 60003));
    EXPECT_FALSE(query.Open("127.0.0.1", 0));
    // Above 65535, the highest port. Cut to 16 bits it would become 4464, a valid port, so the
    // range has to be checked before any narrowing.
    EXPECT_FALSE(query.Open("127.0.0.1", 70000));
}

TEST(SystemBasicProbeTest, AnswersArriveOnceAndAnAddressIsNotAskedTwiceAtATime)
{
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::vector<std::pair<CString, bool>> delivered;
    std::atomic<int> queries{0};
    pelion::SystemBasicProbe probe(
        [&](const CString& address, std::chrono::steady_clock::time_point, const std::function<bool()>&) {
            ++queries;
            std::unique_lock<std::mutex> guard(lock);
            // Keeps the first address in its query until the test has made all its requests, so
            // the repeated Ask surely finds it pending. The stop predicate is ignored here, so
            // release must be true before Stop is called.
            changed.wait(guard, [&] { return release; });
            return address == CString(u"10.0.0.1");
        },
        [&](const CString& address, const CString&, bool answered) {
            std::lock_guard<std::mutex> guard(lock);
            delivered.emplace_back(address, answered);
            changed.notify_all();
        });
    ASSERT_TRUE(probe.Start());
    EXPECT_TRUE(probe.Ask(u"10.0.0.1", u"p"));
    EXPECT_FALSE(probe.Ask(u"10.0.0.1", u"p")); // waiting or being asked already
    EXPECT_TRUE(probe.Ask(u"10.0.0.2", u"p"));
    {
        std::unique_lock<std::mutex> guard(lock);
        release = true;
        changed.notify_all();
        // The wait gives up the mutex, which both the held query and the delivery callback need to
        // go on.
        changed.wait(guard, [&] { return delivered.size() == 2; });
    }
    // Read without the lock: both accepted requests have been delivered, so no callback is left to
    // change the list.
    EXPECT_EQ(delivered[0], std::make_pair(CString(u"10.0.0.1"), true));
    EXPECT_EQ(delivered[1], std::make_pair(CString(u"10.0.0.2"), false));
    // Three requests but two queries: the refused one never reached the query function.
    EXPECT_EQ(queries.load(), 2);
    EXPECT_TRUE(probe.Ask(u"10.0.0.1", u"p")); // answered: it may be asked again
    probe.Stop();
    EXPECT_EQ(probe.Pending(), 0u);
    // A new address, so the refusal comes from the stop and not from a duplicate.
    EXPECT_FALSE(probe.Ask(u"10.0.0.3", u"p"));
}

} // namespace
