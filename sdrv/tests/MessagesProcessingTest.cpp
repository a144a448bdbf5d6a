#include "sdrv/viewer/MessagesProcessing.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wq {
namespace {

using namespace std::chrono_literals;

/** An operator that records what ran on its thread, in order. process() writes "p" and can be
 *  told to end the loop; tests wait for entries, never for time. */
class Recorder : public MessagesProcessing {
public:
    explicit Recorder(concurrency::QueueLimits limits = kDefaultLimits) : MessagesProcessing("wq-test-op", limits) {}
    ~Recorder() override { stop(); }

    void add(const std::string& entry)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_log.push_back(entry);
        }
        m_changed.notify_all();
    }
    /** Posts a call that records `entry`. */
    bool postEntry(const std::string& entry)
    {
        return post([this, entry] { add(entry); });
    }
    /** Waits (bounded, generously) until `count` entries exist. */
    bool waitFor(size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, 20s, [&] { return m_log.size() >= count; });
    }
    std::vector<std::string> log()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_log;
    }
    std::atomic<bool> endLoop{false};
    std::atomic<bool> recordProcess{true};

protected:
    bool process() override
    {
        if (recordProcess)
            add("p");
        return !endLoop.exchange(false);
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_log;
};

/** The entries other than process's. */
std::vector<std::string> Calls(const std::vector<std::string>& log)
{
    std::vector<std::string> calls;
    for (const std::string& entry : log)
        if (entry != "p")
            calls.push_back(entry);
    return calls;
}

TEST(MessagesProcessingTest, PostsWhileStoppedAreDroppedAndAnsweredTrue)
{
    Recorder op;
    op.recordProcess = false;
    EXPECT_TRUE(op.postEntry("before start"));
    EXPECT_TRUE(op.stop()) << "a stop without a thread returns at once";
    op.start();
    ASSERT_TRUE(op.postEntry("running"));
    ASSERT_TRUE(op.waitFor(1));
    ASSERT_TRUE(op.stop());
    EXPECT_TRUE(op.postEntry("after stop"));
    EXPECT_EQ(op.pending(), 0u);
    EXPECT_EQ(op.log(), std::vector<std::string>{"running"});
}

TEST(MessagesProcessingTest, CallsRunInPostingOrderBeforeTheNextCycleStep)
{
    Recorder op;
    op.setPeriod(1h); // the worker wakes only for posts
    op.start();
    ASSERT_TRUE(op.waitFor(1)); // the first cycle's "p"
    std::thread poster([&] {
        // One call posts the other two while the worker cannot take them: all three are then
        // queued before the worker wakes, and all run before the cycle's process.
        op.post([&] {
            op.add("a");
            op.postEntry("b");
            op.postEntry("c");
        });
    });
    poster.join();
    ASSERT_TRUE(op.waitFor(5));
    op.stop();
    const std::vector<std::string> log = op.log();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ((std::vector<std::string>{log[1], log[2], log[3], log[4]}),
              (std::vector<std::string>{"a", "b", "c", "p"}))
        << "a call posted by a call runs in the same cycle";
}

TEST(MessagesProcessingTest, StopWakesASleepingWorker)
{
    Recorder op;
    op.setPeriod(1h);
    op.start();
    ASSERT_TRUE(op.waitFor(1));
    // Without the wake-up the worker would sleep for an hour and stop would give up after its
    // bound with false.
    EXPECT_TRUE(op.stop(10s));
    EXPECT_FALSE(op.running());
}

TEST(MessagesProcessingTest, AStopRightAfterStartIsNotLost)
{
    for (int i = 0; i < 50; ++i) {
        Recorder op;
        op.setPeriod(1h);
        op.start();
        ASSERT_TRUE(op.stop(10s));
        EXPECT_TRUE(op.stopped());
        EXPECT_FALSE(op.running()) << "the worker saw the stop even if it had not begun yet";
        EXPECT_TRUE(op.postEntry("dropped"));
        EXPECT_EQ(op.pending(), 0u);
    }
}

TEST(MessagesProcessingTest, AfterProcessEndsTheLoopCallsWaitForTheNextStart)
{
    Recorder op;
    op.endLoop = true;
    op.start();
    ASSERT_TRUE(op.waitFor(1)); // the one "p" that ended the loop
    while (op.running())
        std::this_thread::yield();
    EXPECT_FALSE(op.stopped());
    EXPECT_TRUE(op.postEntry("x"));
    EXPECT_TRUE(op.postEntry("y"));
    EXPECT_EQ(op.pending(), 2u) << "queued, not run";
    op.start();
    ASSERT_TRUE(op.waitFor(4));
    op.stop();
    EXPECT_EQ(Calls(op.log()), (std::vector<std::string>{"x", "y"}));
}

TEST(MessagesProcessingTest, RestartsAfterAStop)
{
    Recorder op;
    op.recordProcess = false;
    for (int round = 0; round < 3; ++round) {
        op.start();
        ASSERT_TRUE(op.postEntry(std::to_string(round)));
        ASSERT_TRUE(op.waitFor(static_cast<size_t>(round) + 1));
        ASSERT_TRUE(op.stop());
    }
    EXPECT_EQ(op.log(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST(MessagesProcessingTest, DestructionDestroysQueuedCallsUnrun)
{
    auto token = std::make_shared<int>(1);
    std::weak_ptr<int> watch = token;
    bool ran = false;
    {
        Recorder op;
        op.endLoop = true;
        op.start();
        ASSERT_TRUE(op.waitFor(1));
        while (op.running())
            std::this_thread::yield();
        ASSERT_TRUE(op.post([token, &ran] { ran = true; }));
        token.reset();
        EXPECT_FALSE(watch.expired()) << "the queue holds the call";
    }
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(ran);
}

TEST(MessagesProcessingTest, AFullQueueRefusesPosts)
{
    Recorder op({2, 1000});
    op.recordProcess = false;
    EXPECT_FALSE(op.post({})) << "an empty call is refused";
    op.start();
    op.stop();
    // Stopped: posts are dropped, so fill the queue through a loop that ended by itself.
    op.endLoop = true;
    op.recordProcess = true;
    op.start();
    ASSERT_TRUE(op.waitFor(1));
    while (op.running())
        std::this_thread::yield();
    EXPECT_TRUE(op.postEntry("1"));
    EXPECT_TRUE(op.postEntry("2"));
    EXPECT_FALSE(op.postEntry("3")) << "beyond the count limit";
    EXPECT_FALSE(op.post([] {}, 2000)) << "beyond the byte limit";
    EXPECT_EQ(op.pending(), 2u);
}

} // namespace
} // namespace wq
