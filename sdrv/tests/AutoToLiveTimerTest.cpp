/*
 * Drives AutoToLiveTimer with a TimerManager on a manual clock, so a timer fires only when a test
 * advances the clock and then calls updateTimers. The tests cover the enable switch, the interval
 * in seconds, and the release of a timer both before and after the manager shuts down.
 */
#include "sdrv/viewer/AutoToLiveTimer.h"

#include "TarselCommon/services/TimerManager.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(AutoToLiveTimerTest, StartsOnlyWhenEnabledAndFiresAfterItsInterval)
{
    testing::ManualClock clock;
    TimerManager manager(clock);
    int fired = 0;
    AutoToLiveTimer timer([&] { ++fired; }, &manager);
    ASSERT_TRUE(timer.hasTimer());
    EXPECT_FALSE(timer.start()) << "disabled at creation";
    manager.resetLastUpdate();
    clock.Advance(TimeValue(20, 0));
    manager.updateTimers();
    EXPECT_EQ(fired, 0) << "a timer that was not started stays quiet";

    timer.setEnabled(true);
    ASSERT_TRUE(timer.setInterval(30));
    ASSERT_TRUE(timer.start());
    clock.Advance(TimeValue(29, 0));
    manager.updateTimers();
    EXPECT_EQ(fired, 0);
    // 29 s plus this one make the full 30 s; the check before it shows that the timer does not
    // fire early.
    clock.Advance(TimeValue(1, 0));
    manager.updateTimers();
    EXPECT_EQ(fired, 1) << "30 s: setInterval(30) is 30000 ms";
    EXPECT_TRUE(timer.stop());
}

TEST(AutoToLiveTimerTest, EveryHolderHasItsOwnTimerAndReleaseRemovesIt)
{
    testing::ManualClock clock;
    TimerManager manager(clock);
    manager.initialize();
    {
        AutoToLiveTimer first([] {}, &manager);
        AutoToLiveTimer second([] {}, &manager);
        EXPECT_TRUE(first.hasTimer());
        EXPECT_TRUE(second.hasTimer());
        // Once released, the holder refuses to stop or set an interval, while the second one keeps
        // its timer until the scope ends, still before the shutdown.
        first.release();
        EXPECT_FALSE(first.hasTimer());
        EXPECT_FALSE(first.stop());
        EXPECT_FALSE(first.setInterval(5));
    }
    manager.shutdown();
}

TEST(AutoToLiveTimerTest, ReleaseAfterTheManagerShutDownOnlyForgetsTheTimer)
{
    testing::ManualClock clock;
    TimerManager manager(clock);
    manager.initialize();
    AutoToLiveTimer timer([] {}, &manager);
    manager.shutdown(); // destroys every timer
    // The manager has already destroyed the timer, so release must not hand it back again.
    timer.release();
    EXPECT_FALSE(timer.hasTimer());
}

} // namespace
} // namespace wq
