/*
 * Tests the decision made for each stream record: present it, wait, or discard it. The first
 * picture after a header becomes the anchor, tying a stream time to a clock time, and later
 * pictures are due at their distance from it, divided by the speed. Seeks, headers, pauses and
 * steps change the PlayState or drop the anchor. Joined tiles are measured against the common
 * position in SyncControl instead of their own alone. Tests move a manual clock and offer records
 * through decide(), while delayMs() tells how long a picture still has to wait.
 */
#include "sdrv/renderer/TimingControl.h"

#include "sdrv/stream_source/StreamData.h"
#include "sdrv/viewer/SyncControl.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

using Decision = int32_t;
constexpr Decision kPresent = TimingControl::kPresent;
constexpr Decision kNotYet = TimingControl::kNotYet;
constexpr Decision kDiscard = TimingControl::kDiscard;
constexpr Decision kDropAll = TimingControl::kDiscardDropAll;

/** Stream times of a real recording: seconds since 1970. */
constexpr double kT0 = 1300000000.0;

// Near 1.3e9 neighbouring doubles lie about 0.24 µs apart, so sums such as kT0 + 0.04 are slightly
// off. This is why the tests allow 1 ms when they compare delays.
std::shared_ptr<StreamData> Video(double time)
{
    return std::make_shared<VideoData>(kPacketVideoP, time, MakeChannel(1, 0), VideoData::Pictures{});
}
std::shared_ptr<StreamData> Audio(double time) { return std::make_shared<AudioData>(time, nullptr); }
std::shared_ptr<StreamData> Header(int32_t playMode)
{
    auto header = std::make_shared<HeaderData>(kCodecH264, playMode, 25, 1920, 1080);
    return header;
}
std::shared_ptr<StreamData> Seek(int32_t direction, double speed = 1.0)
{
    return std::make_shared<SeekData>(kT0, 0, direction, speed, 0);
}

/** One tile's timing over a clock that stands still until the test moves it. */
struct Tile {
    // The timing works on this tile's own state and options through their addresses, so a Tile
    // must stay where it was built. The clock and the SyncControl are shared by all tiles of a
    // test and must outlive them.
    explicit Tile(testing::ManualClock& clock, SyncControl& sync) : timing(&state, &options, &clock, &sync) {}

    /** Playback in `direction` at `speed`, as the renderer sees it: seek, then header. */
    void playBack(int32_t direction, double speed)
    {
        // The speed has to be set before the seek: it is the one given to setSpeed that the seek
        // puts into the state, not the one in the seek record.
        timing.setSpeed(speed, false);
        EXPECT_EQ(timing.decide(Seek(direction, speed)), kPresent);
        EXPECT_EQ(timing.decide(Header(PlayState::kModePlayback)), kPresent);
        EXPECT_EQ(state.state, PlayState::kPlaying);
    }

    PlayState state;
    TimingOptions options;
    TimingControl timing;
};

class TimingControlTest : public ::testing::Test {
protected:
    testing::ManualClock clock;
    SyncControl sync;
};

struct DelayCase {
    int32_t direction;
    double speed;
    double frameOffset; //< seconds after the anchor frame in stream time
    int32_t dueMs;      //< wall milliseconds after the anchor
};
// Printed by its values: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const DelayCase& c, std::ostream* os)
{
    *os << "direction " << c.direction << ", speed " << c.speed << ", frame at " << c.frameOffset << " s, due after "
        << c.dueMs << " ms";
}

class TimingDelayTest : public TimingControlTest, public ::testing::WithParamInterface<DelayCase> {};

// A picture is due after frameOffset / speed, with the sign of the direction taken out. For
// example 0.04 s at a quarter of the speed is due after 160 ms, and -0.1 s backward at half speed
// after 200 ms.
TEST_P(TimingDelayTest, FrameBecomesDueAtItsScaledDistanceFromTheAnchor)
{
    const DelayCase c = GetParam();
    Tile tile(clock, sync);
    tile.playBack(c.direction, c.speed);
    EXPECT_EQ(tile.timing.decide(Video(kT0)), kPresent) << "the first frame after a header anchors at once";

    const auto next = Video(kT0 + c.frameOffset);
    const uint32_t delay = tile.timing.delayMs(next);
    EXPECT_LE(delay, static_cast<uint32_t>(c.dueMs));
    // A distance that comes out as 39.9999 ms is cut to 39, so one millisecond less than the exact
    // value is accepted.
    EXPECT_GE(delay, static_cast<uint32_t>(c.dueMs - 1)) << "truncated towards zero";
    clock.AdvanceMs(c.dueMs - 2); // two, so that rounding of the stream times cannot make it due
    // Waiting changes nothing in the timing, so the same record can be offered again until it is
    // due.
    EXPECT_EQ(tile.timing.decide(next), kNotYet);
    clock.AdvanceMs(2);
    EXPECT_EQ(tile.timing.decide(next), kPresent);
    EXPECT_EQ(tile.timing.delayMs(next), 0u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimingDelayTest,
                         ::testing::Values(DelayCase{1, 1.0, 0.04, 40},   // 25 pictures a second
                                           DelayCase{1, 2.0, 0.1, 50},    // twice as fast
                                           DelayCase{-1, 1.0, -0.04, 40}, // backward
                                           DelayCase{1, 0.25, 0.04, 160}, // a quarter
                                           DelayCase{1, 4.0, 0.4, 100},
                                           DelayCase{-1, 0.5, -0.1, 200},
                                           DelayCase{1, 0.0, 0.04, 40})); // speed 0 counts as 1

TEST_F(TimingControlTest, LateFrameIsPresentedAtOnceWithoutMovingTheAnchor)
{
    Tile tile(clock, sync);
    tile.playBack(1, 1.0);
    ASSERT_EQ(tile.timing.decide(Video(kT0)), kPresent);
    clock.AdvanceMs(500); // the renderer was held up
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 0.04)), kPresent) << "lateness never discards";
    // The picture at 0.6 s is due 600 ms after the anchor and 500 have passed, which leaves 100.
    // Had the late picture become the anchor, the wait would be 560 ms.
    EXPECT_NEAR(tile.timing.delayMs(Video(kT0 + 0.6)), 100, 1) << "still measured from the first anchor";
}

struct ReanchorCase {
    const char* name;
    int32_t playMode;
    int32_t earlyMs;     //< how long before its due time each picture after the anchor comes
    int32_t onTimeAt;    //< the one picture (1-based, 0: none) that comes exactly when due
    int32_t laterDueMs;  //< the delay then of a picture that comes as early as the others
};
void PrintTo(const ReanchorCase& c, std::ostream* os) { *os << c.name; }

class TimingReanchorTest : public TimingControlTest, public ::testing::WithParamInterface<ReanchorCase> {};

// 25 pictures at 40 ms make the second that is watched. Pictures that all come 30 ms early move a
// live anchor by that much, so the next one is due on arrival. A single picture on time shows that
// the anchor is right and keeps the 30 ms; earliness of 4 ms is too small to act on, and a
// recording is never re-anchored because it is read ahead anyway.
TEST_P(TimingReanchorTest, ALiveAnchorMovesToWhenEveryPictureOfASecondCameEarlier)
{
    // The first picture after the header came late (say the tile was starting): the pictures
    // after it come steadily earlier than the anchor has them due.
    const ReanchorCase c = GetParam();
    Tile tile(clock, sync);
    if (c.playMode == PlayState::kModeLive)
        ASSERT_EQ(tile.timing.decide(Header(PlayState::kModeLive)), kPresent);
    else
        tile.playBack(1, 1.0);
    ASSERT_EQ(tile.timing.decide(Video(kT0)), kPresent);
    int32_t nowMs = 0; //< since the anchor
    // Moves the clock to the moment picture i arrives and returns its delay. With 30 ms early,
    // picture 1 arrives at 10 ms and is shown at 41, and picture 2 arrives at 50, an advance of 9.
    // The advance stays positive only while earlyMs is below 40.
    const auto arrive = [&](int i, int32_t earlyMs) {
        clock.AdvanceMs(40 * i - earlyMs - nowMs);
        nowMs = 40 * i - earlyMs;
        return static_cast<int32_t>(tile.timing.delayMs(Video(kT0 + 0.04 * i)));
    };
    for (int i = 1; i <= 25; ++i) {
        const int32_t early = i == c.onTimeAt ? 0 : c.earlyMs;
        const int32_t due = arrive(i, early);
        // Not an equality: once the anchor has moved, a picture that is as early as before has
        // less time left to wait.
        ASSERT_LE(due, early) << "picture " << i;
        clock.AdvanceMs(due + 1); // one more: the stream times' rounding may leave part of one
        // Must follow every advance of the clock, since arrive() works out its next step from it.
        nowMs += due + 1;
        ASSERT_EQ(tile.timing.decide(Video(kT0 + 0.04 * i)), kPresent) << "picture " << i;
    }
    EXPECT_NEAR(arrive(26, c.earlyMs), c.laterDueMs, 1);
}

// The descriptions contain spaces and commas, which GoogleTest does not accept in test names, so
// the cases are named by index and described through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimingReanchorTest,
    ::testing::Values(ReanchorCase{"live, every picture 30 ms early", PlayState::kModeLive, 30, 0, 0},
                      ReanchorCase{"live, one picture on time", PlayState::kModeLive, 30, 17, 30},
                      ReanchorCase{"live, early by jitter only", PlayState::kModeLive, 4, 0, 4},
                      ReanchorCase{"a recording, read ahead", PlayState::kModePlayback, 30, 0, 30}),
    [](const ::testing::TestParamInfo<ReanchorCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(TimingControlTest, PauseHoldsStepPresentsOneFrameAndSetSpeedResumesFromANewAnchor)
{
    Tile tile(clock, sync);
    tile.playBack(1, 1.0);
    ASSERT_EQ(tile.timing.decide(Video(kT0)), kPresent);
    tile.timing.pause();
    EXPECT_EQ(tile.state.state, PlayState::kPaused);
    // Ten seconds is far more than the 40 ms the next picture would need, so only the pause can be
    // holding it.
    clock.AdvanceMs(10000);
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 0.04)), kNotYet) << "a paused tile never becomes due";

    tile.timing.step();
    EXPECT_EQ(tile.state.state, PlayState::kPlaying);
    EXPECT_EQ(tile.timing.stepCount(), 1);
    clock.AdvanceMs(40);
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 0.04)), kPresent) << "the step presents one frame";
    EXPECT_EQ(tile.state.state, PlayState::kPaused) << "and pauses again";
    clock.AdvanceMs(10000);
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 0.08)), kNotYet);

    // The picture at 0.08 s becomes the new anchor, whatever time went by during the pause, so the
    // one at 0.12 s is due 40 ms later.
    tile.timing.setSpeed(1.0, true);
    EXPECT_EQ(tile.state.state, PlayState::kPlaying);
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 0.08)), kPresent) << "resumes at once from a new anchor";
    EXPECT_NEAR(tile.timing.delayMs(Video(kT0 + 0.12)), 40, 1);
}

TEST_F(TimingControlTest, HeadersSetTheModeAndAVideoBeforeAnyHeaderIsDiscarded)
{
    Tile tile(clock, sync);
    EXPECT_EQ(tile.timing.decide(Video(kT0)), kDiscard) << "not started";

    EXPECT_EQ(tile.timing.decide(Header(PlayState::kModeLive)), kPresent);
    EXPECT_EQ(tile.state.mode, PlayState::kModeLive);
    EXPECT_EQ(tile.state.direction, 1);
    EXPECT_EQ(tile.state.speed, 1.0);
    EXPECT_EQ(tile.state.state, PlayState::kPlaying);
    // The clock has not moved and this picture is 5 s later than the one offered before, yet it
    // need not wait: the first picture after a header anchors.
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 5)), kPresent) << "a header drops the anchor";

    tile.timing.pause();
    EXPECT_EQ(tile.timing.decide(Header(PlayState::kModePlayback)), kPresent);
    EXPECT_EQ(tile.state.mode, PlayState::kModePlayback);
    EXPECT_EQ(tile.state.state, PlayState::kPaused) << "a playback header keeps a pause";

    // Resumes first, because the tile is still paused from above and the check after the end of
    // the stream would otherwise hold without it.
    tile.timing.setSpeed(1.0, true);
    EXPECT_EQ(tile.timing.decide(std::make_shared<EndOfStreamData>()), kPresent);
    EXPECT_EQ(tile.state.state, PlayState::kPaused) << "the end of the stream pauses";
}

TEST_F(TimingControlTest, DropAllDiscardsVideoAudioAndTheirStreamsEndUntilTheSeekClearsIt)
{
    Tile tile(clock, sync);
    tile.playBack(1, 1.0);
    // While this is set, records left over from the old position are thrown away with a result of
    // their own, so that the caller can tell them from pictures discarded for other reasons.
    tile.options.dropAll = 1;
    EXPECT_EQ(tile.timing.decide(Video(kT0)), kDropAll);
    EXPECT_EQ(tile.timing.decide(Audio(kT0)), kDropAll);
    // The end of the stream left behind (read before the new seek was asked for) neither pauses
    // the new stream nor reaches the tile's controller.
    tile.timing.setSpeed(2.0, false);
    EXPECT_EQ(tile.timing.decide(std::make_shared<EndOfStreamData>()), kDropAll);
    EXPECT_EQ(tile.timing.decide(std::make_shared<MeetBoundaryData>()), kDropAll);
    EXPECT_EQ(tile.state.state, PlayState::kPlaying);
    // The seek record carries speed 1.0, but the state takes the 2.0 last given to setSpeed. Seeks
    // must get through while everything else is dropped, or the dropping could not be brought to
    // an end.
    EXPECT_EQ(tile.timing.decide(Seek(1)), kPresent) << "control records pass";
    EXPECT_EQ(tile.state.speed, 2.0) << "the new seek's speed";
    tile.options.dropAll = 0; // the renderer operator clears it on the seek
    EXPECT_EQ(tile.timing.decide(Video(kT0 + 7)), kPresent) << "the anchor was dropped";
}

TEST_F(TimingControlTest, AudioIsPacedOnlyForwardAtNormalSpeedWithAudioPacing)
{
    struct Case {
        int32_t audioPacing;
        int32_t direction;
        double speed;
        Decision expected;
    };
    // The second case meets all three conditions and the others each break one of them. It is
    // presented although no video has come before it.
    for (const Case c : {Case{0, 1, 1.0, kDiscard}, Case{1, 1, 1.0, kPresent}, Case{1, -1, 1.0, kDiscard},
                         Case{1, 1, 2.0, kDiscard}}) {
        // A new tile for each case, so that no anchor or state is carried over.
        Tile tile(clock, sync);
        tile.options.audioPacing = c.audioPacing;
        tile.playBack(c.direction, c.speed);
        EXPECT_EQ(tile.timing.decide(Audio(kT0)), c.expected)
            << "pacing " << c.audioPacing << " direction " << c.direction << " speed " << c.speed;
    }
}

TEST_F(TimingControlTest, WithoutPacingEveryFrameIsDueAtOnce)
{
    Tile tile(clock, sync);
    tile.options.pacing = 0;
    tile.playBack(1, 1.0);
    // The clock does not move, so with pacing the second and third picture would have to wait 5
    // and 10 s.
    for (double t : {0.0, 5.0, 10.0})
        EXPECT_EQ(tile.timing.decide(Video(kT0 + t)), kPresent);
}

TEST_F(TimingControlTest, SynchronisedTileWaitsForTheSlowestJoinedTile)
{
    Tile ahead(clock, sync);
    Tile behind(clock, sync);
    ahead.timing.join();
    behind.timing.join();
    EXPECT_TRUE(sync.hasTiming(&ahead.timing));
    ahead.playBack(1, 1.0);
    behind.playBack(1, 1.0);
    // The slower tile has to go first: a tile that has presented nothing is left out of the common
    // position, and the other would then have nobody to wait for.
    ASSERT_EQ(behind.timing.decide(Video(kT0 - 1.0)), kPresent);
    EXPECT_EQ(ahead.timing.decide(Video(kT0)), kNotYet) << "anchors, but the common position is the slower tile's";
    // The common position is kT0 - 1.0, so the picture at kT0 is 1000 ms away and the one after it
    // 1040. For the slower tile itself, kT0 - 0.96 is just one picture away.
    EXPECT_NEAR(ahead.timing.delayMs(Video(kT0)), 1000, 1);

    EXPECT_NEAR(ahead.timing.delayMs(Video(kT0 + 0.04)), 1040, 1) << "a second behind plus one frame";
    EXPECT_NEAR(behind.timing.delayMs(Video(kT0 - 0.96)), 40, 1);
    EXPECT_DOUBLE_EQ(sync.position(1, clock.Now().ToSeconds()), kT0 - 1.0);

    behind.options.dropAll = 1; // a seeking tile does not hold the others back
    // With the slower tile left out, the common position is this tile's own anchor at kT0, and the
    // same picture is due without the clock having moved.
    EXPECT_EQ(ahead.timing.decide(Video(kT0)), kPresent);
    EXPECT_NEAR(ahead.timing.delayMs(Video(kT0 + 0.04)), 40, 1);
    ahead.timing.leave();
    EXPECT_FALSE(ahead.timing.synchronised());
    EXPECT_FALSE(sync.hasTiming(&ahead.timing));
}

TEST_F(TimingControlTest, SynchronisedSteppingTileTooFarAheadPausesItself)
{
    Tile ahead(clock, sync);
    Tile behind(clock, sync);
    ahead.timing.join();
    behind.timing.join();
    ahead.playBack(1, 1.0);
    behind.playBack(1, 1.0);
    ASSERT_EQ(behind.timing.decide(Video(kT0)), kPresent);
    ASSERT_EQ(ahead.timing.decide(Video(kT0)), kPresent);
    // At speed 0 with resume, pictures are presented as they come, without waiting for the clock,
    // so the distance to the slowest tile is the only thing that holds this tile back.
    ahead.timing.setSpeed(0.0, true);

    EXPECT_EQ(ahead.timing.decide(Video(kT0 + 0.08)), kPresent) << "within 0.1 s of the slowest tile";
    // 0.2 s is over the limit of 0.1 s, and the tile does not merely wait but goes to paused; it
    // needs a new command to go on.
    EXPECT_EQ(ahead.timing.decide(Video(kT0 + 0.2)), kNotYet) << "0.2 s beyond the slowest tile";
    EXPECT_EQ(ahead.state.state, PlayState::kPaused);
}

TEST_F(TimingControlTest, ResetReturnsToTheStartAndTheDestructorLeaves)
{
    // Held by pointer so that the destructor can be run in the middle of the test while the
    // SyncControl lives on.
    auto tile = std::make_unique<Tile>(clock, sync);
    tile->playBack(-1, 2.0);
    ASSERT_EQ(tile->timing.decide(Video(kT0)), kPresent);
    tile->timing.join();
    tile->timing.reset();
    EXPECT_EQ(tile->state.state, PlayState::kNotStarted);
    EXPECT_EQ(tile->state.direction, 0);
    EXPECT_EQ(tile->state.speed, 1.0);
    EXPECT_EQ(tile->timing.position(clock.Now().ToSeconds()), 0.0);
    EXPECT_EQ(tile->timing.lastVideoTime(), 0.0);
    // Taken before the tile is destroyed and used afterwards only as a key for the lookup. A
    // timing that stayed joined would leave the SyncControl with a dangling pointer.
    const TimingControl* address = &tile->timing;
    tile.reset();
    EXPECT_FALSE(sync.hasTiming(address));
}

} // namespace
} // namespace wq
