#include "TarselCommon/services/TimerManager.h"

#include "testing/support/ManualClock.h"
#include "xutil/exception.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace wq {
namespace {

class TimerManagerTest : public ::testing::Test {
protected:
    /** n passes, each `ms` after the previous one. */
    void Passes(int n, int ms = 100)
    {
        for (int i = 0; i < n; ++i) {
            m_clock.AdvanceMs(ms);
            m_manager.updateTimers();
        }
    }

    testing::ManualClock m_clock{TimeValue(1700000000, 0)};
    TimerManager m_manager{m_clock};
    std::vector<std::string> m_fired;

    Timer* Make(const std::string& name, unsigned interval)
    {
        return m_manager.createTimer(name, interval, [this, name] { m_fired.push_back(name); });
    }

    void SetUp() override { m_manager.resetLastUpdate(); }
};

TEST_F(TimerManagerTest, FiringRules)
{
    Timer* zero = Make("zero", 0);
    zero->start();
    Timer* t = Make("t", 250);
    Passes(3);
    EXPECT_TRUE(m_fired.empty()); // created stopped
    t->start();
    Passes(2);
    EXPECT_TRUE(m_fired.empty());
    Passes(1); // third pass: 300 >= 250
    EXPECT_EQ(m_fired, std::vector<std::string>{"t"});
    Passes(3);
    EXPECT_EQ(m_fired.size(), 2u); // the excess was dropped: again after three passes

    // stop loses the time gathered; start begins a full interval.
    Passes(2);
    t->stop();
    Passes(5);
    t->start();
    Passes(2);
    EXPECT_EQ(m_fired.size(), 2u);
    Passes(1);
    EXPECT_EQ(m_fired.size(), 3u);

    // An interval below the time already gathered fires at the next pass.
    Passes(2);
    t->setInterval(150);
    Passes(1);
    EXPECT_EQ(m_fired.size(), 4u);

    // Without a task the count still restarts at each interval.
    t->removeTask();
    t->setInterval(250);
    Passes(3);
    t->setTask([this] { m_fired.push_back("again"); });
    Passes(2);
    EXPECT_EQ(m_fired.size(), 4u);
    Passes(1);
    EXPECT_EQ(m_fired.back(), "again");
}

TEST_F(TimerManagerTest, NameOrderFractionsAndOwnTimerFromTask)
{
    Make("b", 100)->start();
    Make("a", 100)->start();
    Passes(1);
    EXPECT_EQ(m_fired, (std::vector<std::string>{"a", "b"}));

    // 0.9 ms per pass is dropped every time.
    m_fired.clear();
    Timer* slow = m_manager.getTimer("a");
    slow->setInterval(1);
    for (int i = 0; i < 5; ++i) {
        m_clock.AdvanceUs(900);
        m_manager.updateTimers();
    }
    EXPECT_TRUE(m_fired.empty());

    // A task may use its own timer (the locks are re-entrant).
    Timer* self = nullptr;
    self = m_manager.createTimer("self", 100, [&] { self->setInterval(self->getInterval() + 100); });
    self->start();
    Passes(1);
    EXPECT_EQ(self->getInterval(), 200u);
}

TEST_F(TimerManagerTest, NamesAndErrors)
{
    testing::LogCapture log("wq.vms.tarselcommon");
    Timer* first = Make("x", 100);
    first->start();
    EXPECT_THROW(Make("x", 5), InvalidArgumentException);
    EXPECT_EQ(m_manager.getTimer("x"), first);
    EXPECT_EQ(first->getInterval(), 100u);
    EXPECT_THROW(m_manager.getTimer("none"), InvalidArgumentException);
    EXPECT_THROW(m_manager.destroyTimer("none"), InvalidArgumentException);
    std::string all;
    for (const auto& r : log.records())
        all += r.message + "\n";
    EXPECT_NE(all.find("Timer x alreay created!"), std::string::npos);
    EXPECT_NE(all.find("Timer none does not exist!"), std::string::npos);
    m_manager.destroyTimer("x");
    EXPECT_THROW(m_manager.getTimer("x"), InvalidArgumentException);
}

TEST_F(TimerManagerTest, WorkerThreadLifecycle)
{
    std::atomic<int> runs{0};
    Timer* t = m_manager.createTimer("w", 100, [&] { ++runs; });
    t->start();
    EXPECT_FALSE(m_manager.isInitialized());
    m_manager.initialize();
    EXPECT_TRUE(m_manager.isInitialized());
    EXPECT_THROW(m_manager.initialize(), SystemCallException);
    EXPECT_TRUE(m_manager.isInitialized());
    // The worker passes every 100 ms of real time; the manual clock decides what they hand on.
    for (int i = 0; i < 400 && runs == 0; ++i) {
        m_clock.AdvanceMs(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_GT(runs.load(), 0);
    m_manager.shutdown();
    EXPECT_FALSE(m_manager.isInitialized());
    EXPECT_THROW(m_manager.getTimer("w"), InvalidArgumentException);
    // Shut down without a start: only the flag and the timers.
    Make("later", 10);
    m_manager.shutdown();
    EXPECT_THROW(m_manager.getTimer("later"), InvalidArgumentException);
}

} // namespace
} // namespace wq
