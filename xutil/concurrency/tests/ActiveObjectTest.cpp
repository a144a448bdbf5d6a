#include "xutil/concurrency/ActiveObject.h"

#include <pthread.h>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "xutil/concurrency/BoundedQueue.h"
#include "xutil/tests/LogCapture.h"

namespace {

using namespace std::chrono_literals;
using wq::concurrency::ActiveObject;
using wq::concurrency::StopToken;

// Long enough that a test can only pass by being woken, never by the time running out.
constexpr auto kForever = std::chrono::hours(1);

std::string ThreadName()
{
    char name[16] = {};
    ::pthread_getname_np(::pthread_self(), name, sizeof name);
    return name;
}

TEST(ActiveObjectTest, RunsTheBodyOnItsOwnNamedThreadUntilAStopWakesIt)
{
    ActiveObject worker("wq-test-worker-with-a-long-name");
    std::promise<std::string> name;
    std::atomic<bool> ownThread{false};
    std::atomic<bool> ended{false};
    ASSERT_TRUE(worker.start([&](const StopToken& stop) {
        name.set_value(ThreadName());
        ownThread = worker.isCurrentThread();
        EXPECT_FALSE(stop.waitFor(kForever)); // a stop ends the wait at once
        EXPECT_TRUE(stop.stopRequested());
        ended = true;
    }));
    EXPECT_EQ(name.get_future().get(), "wq-test-worker-");
    EXPECT_TRUE(worker.running());
    EXPECT_FALSE(worker.isCurrentThread());
    EXPECT_FALSE(worker.start([](const StopToken&) {})); // one thread at a time

    EXPECT_TRUE(worker.stop(kForever));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ownThread);
    EXPECT_FALSE(worker.running());
    EXPECT_TRUE(worker.stop()); // nothing left to stop

    // Started again after the stop, with a fresh stop state.
    std::promise<bool> stoppedAtStart;
    ASSERT_TRUE(worker.start([&](const StopToken& stop) { stoppedAtStart.set_value(stop.stopRequested()); }));
    EXPECT_FALSE(stoppedAtStart.get_future().get());
    // A body that ended by itself is reaped by the next start.
    while (worker.running())
        std::this_thread::yield();
    EXPECT_TRUE(worker.start([](const StopToken&) {}));
}

TEST(ActiveObjectTest, TheStopHookUnblocksABodyWaitingElsewhereOnTheStoppingThread)
{
    using namespace wq::concurrency;
    BoundedQueue<int> queue({8, 1024}, Overflow::Refuse);
    ActiveObject consumer("wq-test-consume");
    std::atomic<int> taken{0};
    std::atomic<int> hookRuns{0};
    std::thread::id hookThread;
    ASSERT_TRUE(consumer.start(
        [&](const StopToken&) {
            int item = 0;
            while (queue.pop(item, kForever) == PopResult::Taken)
                taken += item;
        },
        [&] {
            ++hookRuns;
            hookThread = std::this_thread::get_id();
            queue.close();
        }));
    ASSERT_EQ(queue.push(5, 1), PushResult::Queued);
    consumer.requestStop();
    consumer.requestStop(); // the hook runs once
    EXPECT_TRUE(consumer.stop(kForever));
    EXPECT_EQ(hookRuns, 1);
    EXPECT_EQ(hookThread, std::this_thread::get_id());
    EXPECT_EQ(taken, 5); // what was queued before the close is still taken
}

TEST(ActiveObjectTest, AWakeEndsTheSleepOfABodyWaitingForWorkAndIsKeptUntilItsNextWait)
{
    ActiveObject idle("wq-test-idle");
    idle.wake(); // nothing runs: harmless

    ActiveObject worker("wq-test-wake");
    std::atomic<int> work{0};
    std::atomic<int> seen{0};
    std::promise<bool> lastWait;
    ASSERT_TRUE(worker.start([&](const StopToken& stop) {
        for (;;) {
            const bool woken = stop.waitForWake(kForever);
            if (!woken) {
                lastWait.set_value(woken);
                return;
            }
            seen = work.load();
        }
    }));
    // Each round's wake may come before the body sleeps again or while it sleeps: either way the
    // body sees the work, since the waits are forever.
    for (int round = 1; round <= 3; ++round) {
        work = round;
        worker.wake();
        while (seen.load() != round)
            std::this_thread::yield();
    }
    EXPECT_TRUE(worker.stop(kForever)); // a stop ends the wait too, with false
    EXPECT_FALSE(lastWait.get_future().get());
}

TEST(ActiveObjectTest, StopReturnsWithinItsBoundWhileTheBodyIgnoresIt)
{
    ActiveObject stubborn("wq-test-stubborn");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(stubborn.start([released](const StopToken&) { released.wait(); }));

    EXPECT_FALSE(stubborn.stop(20ms));
    EXPECT_TRUE(stubborn.running()); // still owned: nothing was freed under it
    EXPECT_FALSE(stubborn.join(0ms));
    release.set_value();
    EXPECT_TRUE(stubborn.join(kForever));
    EXPECT_FALSE(stubborn.running());
}

TEST(ActiveObjectTest, AnExceptionLeavingTheBodyIsLoggedAndEndsTheThread)
{
    wq::testing::LogCapture log("wq.concurrency");
    ActiveObject failing("wq-test-throws");
    ASSERT_TRUE(failing.start([](const StopToken&) { throw std::runtime_error("disk gone"); }));
    EXPECT_TRUE(failing.join(kForever));
    EXPECT_FALSE(failing.running());
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("wq-test-throws ended by an exception: disk gone"), std::string::npos);
}

TEST(ActiveObjectTest, DestructionWaitsForTheBodyAndMayHappenOnTheObjectsOwnThread)
{
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        ActiveObject worker("wq-test-dtor");
        ASSERT_TRUE(worker.start([finished](const StopToken& stop) {
            while (stop.waitFor(kForever)) {
            }
            *finished = true;
        }));
    }
    EXPECT_TRUE(*finished); // the destructor asked for the stop and waited

    // The body ends its own owner: the destructor cannot wait for its own thread, and must not try.
    auto owner = std::make_shared<std::unique_ptr<ActiveObject>>(std::make_unique<ActiveObject>("wq-test-self"));
    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> stopSeen = done->get_future();
    ASSERT_TRUE((*owner)->start([owner, done](const StopToken& stop) {
        owner->reset();
        done->set_value(stop.stopRequested());
    }));
    EXPECT_TRUE(stopSeen.get());
}

TEST(ActiveObjectTest, AnEmptyBodyIsRefused)
{
    ActiveObject worker("wq-test-empty");
    EXPECT_FALSE(worker.start(nullptr));
    EXPECT_FALSE(worker.running());
}

} // namespace
