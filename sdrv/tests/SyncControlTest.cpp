/*
 * Checks what tiles played in step have in common: a position and last video time taken over all
 * joined timings, a shared direction and speed, and the record of which tiles still play a loop.
 * Real TimingControl objects are joined and given a header and a picture, since the common values
 * are worked out from theirs. The clock stands still throughout, so every position stays at the
 * time of its anchor picture.
 */
#include "sdrv/viewer/SyncControl.h"

#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/StreamData.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace wq {
namespace {

// The timing keeps the addresses of state and options, so a Member must not be moved or copied,
// and timing is declared last to be built after them and destroyed before them.
struct Member {
    Member(testing::ManualClock& clock, SyncControl& sync) : timing(&state, &options, &clock, &sync) {}
    /** Anchors on a playback frame at `time` (stream seconds). */
    void present(double time)
    {
        // The header must come first, because a timing that has not started discards video.
        timing.decide(std::make_shared<HeaderData>(kCodecH264, PlayState::kModePlayback, 25, 16, 16));
        timing.decide(std::make_shared<VideoData>(kPacketVideoI, time, MakeChannel(1, 0), VideoData::Pictures{}));
    }
    PlayState state;
    TimingOptions options;
    TimingControl timing;
};

TEST(SyncControlTest, PositionAndExtremesOverTheJoinedTimings)
{
    testing::ManualClock clock;
    SyncControl sync;
    const double now = clock.Now().ToSeconds();
    EXPECT_EQ(sync.position(1, now), 0.0) << "nobody joined";
    // With nothing to compare, the smallest and largest value searches return their starting
    // values, so callers must expect the largest double for forward.
    EXPECT_EQ(sync.lastVideoExtreme(1), std::numeric_limits<double>::max());
    EXPECT_EQ(sync.lastVideoExtreme(-1), 0.0);
    EXPECT_EQ(sync.getPlayMode(), 1);

    Member a(clock, sync), b(clock, sync), c(clock, sync);
    for (Member* m : {&a, &b, &c})
        sync.addTiming(&m->timing);
    // Set by hand because present() sends no seek record, which would otherwise bring the
    // direction.
    c.state.direction = 1;
    a.state.direction = 1;
    b.state.direction = 1;
    a.present(100.0);
    b.present(200.0);
    // c has presented nothing: position 0 and last video time 0 are ignored.
    EXPECT_EQ(sync.getPlayMode(), 2);
    // Forward, the slowest tile is the one with the smallest time, 100; backward it is the one
    // with the largest, 200.
    EXPECT_DOUBLE_EQ(sync.position(1, now), 100.0);
    EXPECT_DOUBLE_EQ(sync.position(-1, now), 200.0);
    EXPECT_DOUBLE_EQ(sync.position(0, now), 200.0) << "0 counts as backward";
    EXPECT_DOUBLE_EQ(sync.lastVideoExtreme(1), 100.0);
    EXPECT_DOUBLE_EQ(sync.lastVideoExtreme(-1), 200.0);
    EXPECT_DOUBLE_EQ(sync.lastSyncPosition(), 200.0);

    a.options.dropAll = 1;
    b.options.dropAll = 1;
    EXPECT_EQ(sync.position(1, now), 0.0) << "only dropping timings";

    sync.lastVideoExtreme(-1);
    sync.removeTiming(&a.timing);
    sync.removeTiming(&b.timing);
    EXPECT_DOUBLE_EQ(sync.lastSyncPosition(), 200.0) << "kept while one timing remains";
    sync.removeTiming(&c.timing);
    EXPECT_EQ(sync.lastSyncPosition(), 0.0) << "removing the last timing resets it";
    EXPECT_EQ(sync.getPlayMode(), 1);
}

TEST(SyncControlTest, SharedDirectionSpeedAndLoops)
{
    SyncControl sync;
    EXPECT_EQ(sync.getDirection(), 0);
    EXPECT_EQ(sync.getSpeed(), 1.0);
    sync.setDirection(false);
    sync.setSpeed(4.0);
    sync.setSpeed(-1); // keeps the speed
    EXPECT_EQ(sync.getDirection(), -1);
    EXPECT_EQ(sync.getSpeed(), 4.0);

    // The test needs two distinct addresses to tell the tiles apart; no ViewerOperator is built
    // behind them.
    int tiles[2];
    const auto* first = reinterpret_cast<const ViewerOperator*>(&tiles[0]);
    const auto* second = reinterpret_cast<const ViewerOperator*>(&tiles[1]);
    EXPECT_TRUE(sync.allLoopsDone()) << "before any tile plays a loop";
    sync.setLoopPlaying(first);
    sync.setLoopPlaying(second);
    // A null tile must not be entered: nothing would ever mark it done, and the last check would
    // fail.
    sync.setLoopPlaying(nullptr);
    sync.setLoopDone(first);
    EXPECT_FALSE(sync.allLoopsDone());
    sync.setLoopDone(second);
    EXPECT_TRUE(sync.allLoopsDone());
}

} // namespace
} // namespace wq
