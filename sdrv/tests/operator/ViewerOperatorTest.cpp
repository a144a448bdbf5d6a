/*
 * Drives a tile controller against a recording pipeline: a test gives commands to the tile, emits
 * the pipeline's signals by hand in place of a real stream, then compares the calls the tile made,
 * kept as lines of text in the order they came. The Tile fixture joins the two and shares the
 * record with the pipeline, so the record outlives both. Taking the calls also clears them, so a
 * test takes once after its preparation and again after the step it checks. A stream is opened,
 * then authorised, then reported as connected; playback commands count only from there on. Apart
 * from the test that changes a region during feeding, signals are emitted on the test's own
 * thread.
 */
#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/stream_source/EventData.h"
#include "sdrv/tests/operator/RecordingPipeline.h"
#include "sdrv/viewer/ViewerRoiList.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "xutil/tests/LogCapture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

namespace wq::test {
namespace {

// A whole number of seconds, so the recorded calls print it without a fraction and the expected
// times can be worked out by hand: kT + 60 is 1300000060, kT - 30 is 1299999970.
constexpr double kT = 1300000000.0;

/** A controller on a recording pipeline; the calls are read after each step and cleared. */
class Tile {
public:
    Tile()
    {
        auto pipeline = std::make_unique<RecordingPipeline>(shared);
        // Kept before the move on the next line: from then on the tile owns the pipeline, so this
        // pointer is good only while the tile lives. `this->` is needed because the local variable
        // hides the member.
        this->pipeline = pipeline.get();
        tile = std::make_unique<ViewerOperator>(std::move(pipeline));
        // Connected before a test can open anything, so the first status is caught too. The list
        // has no lock: states must be reported on the test's thread.
        tile->signal_playbackState.connect([this](const PlaybackStatus& s) { states.push_back(s); });
    }

    /** The calls since the last take. */
    std::vector<std::string> take()
    {
        std::lock_guard lock(shared->lock);
        // The exchange leaves an empty list behind, so the next take holds only calls made after
        // this one.
        return std::exchange(shared->calls, {});
    }
    // Takes the whole list, found or not: the other calls of the step are gone afterwards, so a
    // second question about the same step needs take() instead.
    bool took(const std::string& line)
    {
        const auto calls = take();
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    // Channel {3, 0} shows up as "3:0" in the recorded calls and the log lines. With `live` false
    // the tile waits for a range given by setPlayRange.
    void open(bool live = true)
    {
        tile->openStream(2, 2, "127.0.0.1", 7000, 50000, 59999, "operator", "s3cret-pw", {3, 0}, live);
    }
    // Plays the answer of the describe session. On an open tile the remote source is created
    // inside this call if live is granted, so it belongs between open() and the connected signal.
    void authorize(uint8_t live, uint8_t ptz, uint8_t record, uint8_t playback)
    {
        auto authority = std::make_shared<AuthorityData>();
        authority->live = live;
        authority->ptz = ptz;
        authority->manualRecord = record;
        authority->playback = playback;
        tile->OnAuthority(authority);
    }
    /** Opened for live, fully authorised and connected; calls cleared. */
    void connected(bool live = true)
    {
        open(live);
        authorize(1, 1, 1, 1);
        // Until this signal the tile refuses seek, pause, step and the like, even when authorised.
        pipeline->connected.emit();
        take();
    }
    /** Connected and playing back at `speed` from kT (as the renderer reports it). */
    void playingBack(double speed = 1.0)
    {
        connected();
        pipeline->playModeChanged.emit(2);
        pipeline->speedChanged.emit(1, speed, kT);
        // The reports carry kT as the current position, so a command without a time of its own
        // starts there: step() seeks to 1300000000.
        pipeline->timestamp.emit(kT);
        take();
    }
    void event(boost::any record, double time = kT)
    {
        // Packet type and channel are the same for each call, so the type of the record inside the
        // boost::any is what tells one event from another.
        tile->onEventData(std::make_shared<EventData>(PacketType{20, 10}, Channel::retval{3, 0}, time, record));
    }

    // Held jointly with the pipeline so that calls made during the tile's destruction can still be
    // read.
    std::shared_ptr<RecordingPipeline::Shared> shared = std::make_shared<RecordingPipeline::Shared>();
    RecordingPipeline* pipeline = nullptr;
    std::unique_ptr<ViewerOperator> tile;
    std::vector<PlaybackStatus> states;
};

TEST(ViewerOperator, TeardownClosesInOrderAndStopsRendererBeforeDecoderAndSource)
{
    // Replaced by the fixture's record inside the block. Holding it out here keeps it alive once
    // the tile and its pipeline are gone.
    auto shared = std::make_shared<RecordingPipeline::Shared>();
    {
        Tile t;
        shared = t.shared;
        t.connected();
        t.tile.reset();
    }
    // connected() cleared the earlier calls, so this is the complete teardown. The comparison is
    // by order: a stop moved before or after another one fails here.
    EXPECT_EQ(shared->calls, (std::vector<std::string>{"describeDisconnect", "dropAll(1)", "closeSource",
                                                        "resetDecoder", "flush", "stopExport", "stopRenderer",
                                                        "stopDecoderAndSource"}));
}

TEST(ViewerOperator, DisconnectKeepsTheDisplayModeAndResetsZoomAndState)
{
    Tile t;
    t.tile->setDisplayMode(1);
    t.pipeline->videoSize.emit(704, 480);
    t.tile->changeZoomLevel('D', 1);
    t.tile->openFile(u"/tmp/a.ava", u"/tmp/a.pmf");
    t.pipeline->connected.emit();
    t.take();

    t.tile->disconnect();
    // A file is closed with describeCloseFile, where a network stream gets describeDisconnect.
    // Just the first call is compared, because the rest of the closing is covered by the teardown
    // test.
    EXPECT_EQ(t.take().front(), "describeCloseFile");
    EXPECT_EQ(t.tile->getDisplayMode(), 1);
    EXPECT_EQ(t.tile->getState(), PlaybackStatus::kClosed);
    t.tile->changeZoomLevel('D', 0); // applies the current level: the whole picture at level 1
    // The size is still the 704 x 480 reported before the close, not the 720 x 480 used for an
    // unknown size: disconnect() resets the zoom level but keeps the video size.
    EXPECT_EQ(t.take().back(), "zoom(0,0,704,480)");
}

TEST(ViewerOperator, LateReportsOfAClosedStreamStartNothing)
{
    // A connection or an end still on its way when the tile was closed must not send the tile
    // live again or mark it stopped at the end.
    Tile t;
    t.playingBack();
    t.tile->disconnect();
    t.take();
    testing::LogCapture log("wq.vms.lumoplayer.viewer");
    // Emitted by hand after the close, these stand for reports that were already under way on
    // other threads.
    t.pipeline->connected.emit();
    t.pipeline->renderedData.emit(std::make_shared<EndOfStreamData>());
    t.pipeline->renderedData.emit(std::make_shared<MeetBoundaryData>());
    EXPECT_EQ(t.tile->getState(), PlaybackStatus::kClosed);
    EXPECT_EQ(t.tile->getPlaybackStatus().connected, PlaybackStatus::kNotConnected);
    EXPECT_TRUE(t.take().empty());
    // A late report is a normal event, so it is dropped without the error line that a misplaced
    // command writes.
    EXPECT_EQ(log.count("calling sequence error"), 0u);
}

TEST(ViewerOperator, PlaybackCommandsBeforeConnectingAreCallingSequenceErrors)
{
    struct Case {
        const char* line;
        std::function<void(ViewerOperator&)> command;
    };
    // Each command must name itself in the log, so a refused call can be traced to the method that
    // refused it.
    const Case cases[] = {
        {"[ViewerOperator::seek], calling sequence error", [](ViewerOperator& v) { v.seek(true, 1, kT, -1, false); }},
        {"[ViewerOperator::pause], calling sequence error", [](ViewerOperator& v) { v.pause(); }},
        {"[ViewerOperator::step], calling sequence error", [](ViewerOperator& v) { v.step(true); }},
        {"[ViewerOperator::switchToLive], calling sequence error", [](ViewerOperator& v) { v.switchToLive(0); }},
        {"[ViewerOperator::changePlayback], calling sequence error",
         [](ViewerOperator& v) { v.changePlayback(false, 2, false); }},
    };
    for (const Case& c : cases) {
        Tile t;
        t.open();
        t.authorize(1, 1, 1, 1); // authorised, but the source has not connected yet
        // Removes the calls of opening and authorising, so the empty list below speaks for the
        // command alone.
        t.take();
        testing::LogCapture log("wq.vms.lumoplayer.viewer");
        c.command(*t.tile);
        EXPECT_EQ(log.count(c.line), 1u) << c.line;
        EXPECT_TRUE(t.take().empty()) << c.line;
    }
}

TEST(ViewerOperator, AuthorityDecidesWhetherTheStreamIsMade)
{
    struct Case {
        bool record;
        uint8_t live;
        std::vector<std::string> calls;
    };
    // No authority record at all ends in closeSource. A record that refuses live only shows
    // status(4), without closing anything. With live granted the source is created and no status
    // is shown yet.
    const Case cases[] = {
        {false, 0, {"status(7)", "closeSource"}},
        {true, 0, {"status(4)"}},
        {true, 1, {"createRemoteSource(127.0.0.1,7000,operator,3:0)"}},
    };
    for (const Case& c : cases) {
        Tile t;
        t.open();
        // Opening starts only the describe session; the stream itself has to wait for the
        // authority.
        EXPECT_EQ(t.take(), (std::vector<std::string>{"status(5)", "describeConnect(127.0.0.1,7000,3:0)"}));
        testing::LogCapture log("wq.vms.lumoplayer.viewer");
        if (c.record)
            t.authorize(c.live, 0, 0, 0);
        else
            t.tile->OnAuthority(nullptr);
        EXPECT_EQ(t.take(), c.calls);
        if (c.record && !c.live) {
            EXPECT_EQ(log.count("user:operator is not allowed to play live"), 1u);
        }
        for (const auto& r : log.records())
            EXPECT_EQ(r.message.find("s3cret"), std::string::npos) << r.message;
    }
}

TEST(ViewerOperator, ThePasswordNeverLeavesInClear)
{
    Tile t;
    // Capturing starts before the tile is opened, so the messages of opening, authorising and
    // source creation are all searched for the password.
    testing::LogCapture log("wq.vms.lumoplayer.viewer");
    t.connected();
    ASSERT_FALSE(t.states.empty());
    EXPECT_EQ(t.states.back().user, "operator");
    // What the tile handed over for creating the remote source. The user name stays readable there
    // and in the status, while the password is already a digest.
    const NetworkSourceInitData sent = t.shared->lastRemote;
    EXPECT_EQ(sent.password, DigestPassword("s3cret-pw"));
    EXPECT_EQ(sent.password.find("s3cret"), std::string::npos);
    for (const auto& r : log.records())
        EXPECT_EQ(r.message.find("s3cret"), std::string::npos) << r.message;
}

// The end is time + duration forward and time - duration backward; a duration of -1 leaves it
// open, sent as -1. A loop then limits it to the loop bound in the playing direction. Forward for
// 60 s with the loop end at kT + 30, the nearer of 1300000060 and 1300000030 is sent. Backward
// without a duration, the loop begin kT - 100 gives 1299999900.
TEST(ViewerOperator, SeekEndComesFromTheDurationLimitedByTheLoop)
{
    struct Case {
        bool forward;
        double duration;
        double loopBegin, loopEnd; // 0: no loop
        double time;
        const char* seek;
    };
    // The first four values of an expected seek are direction (1 or -1), speed, start and end.
    const Case cases[] = {
        {true, 60, 0, 0, kT, "seek(1,1,1300000000,1300000060,1,0)"},
        {true, -1, 0, 0, kT, "seek(1,1,1300000000,-1,1,0)"},
        {false, 60, 0, 0, kT, "seek(-1,1,1300000000,1299999940,1,0)"},
        {true, 60, kT - 100, kT + 30, kT, "seek(1,1,1300000000,1300000030,1,0)"},
        {true, -1, kT - 100, kT + 30, kT, "seek(1,1,1300000000,1300000030,1,0)"},
        {false, -1, kT - 100, kT + 30, kT, "seek(-1,1,1300000000,1299999900,1,0)"},
        {false, 60, kT - 30, kT + 100, kT, "seek(-1,1,1300000000,1299999970,1,0)"},
        // Outside the loop: from the loop begin forward, from the loop end backward.
        {true, -1, kT - 100, kT + 30, kT + 500, "seek(1,1,1299999900,1300000030,1,0)"},
        {false, -1, kT - 100, kT + 30, kT - 500, "seek(-1,1,1300000030,1299999900,1,0)"},
    };
    for (const Case& c : cases) {
        Tile t;
        t.connected();
        if (c.loopEnd > 0)
            t.tile->setLoop(true, c.loopBegin, c.loopEnd, true);
        // Drops whatever setLoop sent: a loop shows its effect in the seek that follows it.
        t.take();
        t.tile->seek(c.forward, 1.0, c.time, c.duration, false);
        EXPECT_EQ(t.take(), (std::vector<std::string>{"dropAll(1)", "speed(1)", c.seek})) << c.seek;
    }
}

TEST(ViewerOperator, LoopTakesOnlyAValidRangeButAlwaysAnnounces)
{
    Tile t;
    std::vector<std::tuple<bool, double, double>> loops;
    t.tile->signal_loop.connect([&](bool on, double b, double e) { loops.emplace_back(on, b, e); });
    t.tile->setLoop(true, kT, kT + 60, true);
    // The begin lies after the end, so the range is refused and the signal repeats the loop still
    // in force, kT to kT + 60.
    t.tile->setLoop(true, kT + 60, kT, true);
    // This range is in order but its begin is refused as a time, so the first loop stays in force
    // once more.
    t.tile->setLoop(true, 999999999.0, kT, true);
    t.tile->setLoop(false, 0, 0, true);
    ASSERT_EQ(loops.size(), 4u);
    EXPECT_EQ(loops[1], std::make_tuple(true, kT, kT + 60));
    EXPECT_EQ(loops[2], std::make_tuple(true, kT, kT + 60));
    EXPECT_EQ(loops[3], std::make_tuple(false, -1.0, -1.0));
    // Four calls to setLoop, one call to the pipeline. Setting a loop sends nothing by itself; its
    // end goes out as the end of the next seek.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"clearBoundary"}));
}

TEST(ViewerOperator, PlayRangeAppliedAtConnectionOrAtTheFirstTimestamp)
{
    // A negative start is an offset from the first picture: live first, then 30 s before it.
    Tile t;
    t.open(false);
    // The range has to be stored before the connected signal, because that is when the tile
    // decides between going live and seeking.
    t.tile->setPlayRange(true, -30, -1, true, 1.0, false);
    t.authorize(1, 0, 0, 1);
    t.take();
    t.pipeline->connected.emit();
    EXPECT_TRUE(t.took("live(1,0)"));
    t.pipeline->timestamp.emit(kT);
    // The offset is resolved against the first timestamp: kT - 30 is 1299999970. With no duration
    // the end stays -1.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"dropAll(1)", "speed(1)", "seek(1,1,1299999970,-1,1,0)"}));
    t.pipeline->timestamp.emit(kT + 1); // applied once
    EXPECT_TRUE(t.take().empty());

    // A positive start is a time: the seek is sent at connection.
    Tile u;
    u.open(false);
    // The fourth argument is the direction and the fifth the speed: false and 4.0 become
    // seek(-1,4,...), which ends at kT - 60, 1299999940.
    u.tile->setPlayRange(true, kT, 60, false, 4.0, false);
    u.authorize(1, 0, 0, 1);
    u.take();
    u.pipeline->connected.emit();
    EXPECT_EQ(u.take(), (std::vector<std::string>{"status(6)", "dropAll(1)", "speed(4)",
                                                   "seek(-1,4,1300000000,1299999940,1,0)"}));
}

TEST(ViewerOperator, EndOfRecordingsGoesBackToLiveHalfASecondLaterUnlessAskedNotTo)
{
    for (int32_t liveAtEnd : {1, 0}) {
        Tile t;
        t.playingBack();
        t.tile->setLiveAtEnd(liveAtEnd);
        t.pipeline->renderedData.emit(std::make_shared<EndOfStreamData>());
        const auto calls = t.take();
        // Searched for rather than compared as a whole list, because the end of the recordings
        // leads to other calls too.
        const bool live = std::find(calls.begin(), calls.end(), "live(1,0.5)") != calls.end();
        EXPECT_EQ(live, liveAtEnd == 1);
        // Holds in both rounds: asking the pipeline for live does not change the state, which
        // stays stopped until the renderer reports playing again.
        EXPECT_EQ(t.states.back().state, PlaybackStatus::kStoppedAtEnd);
    }
}

TEST(ViewerOperator, LoopEndsRestartOnceFromTheLoopBegin)
{
    // The boundary of a repeated loop with nothing shown since the seek: "No Recorded Data", the
    // loop end as the time, one restart at the loop begin, stopped until the restart plays.
    Tile t;
    t.playingBack();
    t.tile->setLoop(true, kT + 10, kT + 20, true);
    t.tile->seek(true, 1.0, kT + 10, -1, false);
    std::vector<double> times;
    t.tile->signal_timestamp.connect([&](double time) { times.push_back(time); });
    t.take();
    t.pipeline->renderedData.emit(std::make_shared<MeetBoundaryData>());
    EXPECT_EQ(t.take(), (std::vector<std::string>{"status(3)", "dropAll(1)", "speed(1)",
                                                   "seek(1,1,1300000010,1300000020,1,0)"}));
    // No picture was shown, so the tile itself reports the loop end. Otherwise the time on display
    // would stay where it was before the loop.
    EXPECT_EQ(times, (std::vector<double>{kT + 20}));
    EXPECT_EQ(t.states.back().state, PlaybackStatus::kStoppedAtEnd);

    // In a synchronised pattern the last tile to finish its loop restarts them all.
    t.tile->joinSync();
    // A synchronised tile does not seek on its own. While another tile is still in its loop, it
    // only clears its own looping mark and waits.
    t.pipeline->allLoopsDone = false;
    t.take();
    t.pipeline->renderedData.emit(std::make_shared<EndOfStreamData>());
    EXPECT_EQ(t.take(), (std::vector<std::string>{"clearLooping"}));
    t.pipeline->allLoopsDone = true;
    t.pipeline->renderedData.emit(std::make_shared<EndOfStreamData>());
    // The restart goes to all tiles in a single call, at the loop begin kT + 10.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"clearLooping", "seekAllTiles(1,1300000010)"}));

    // Without repeat the loop simply ends.
    t.tile->setLoop(true, kT + 10, kT + 20, false);
    t.take();
    t.pipeline->renderedData.emit(std::make_shared<EndOfStreamData>());
    // No call at all: neither a restart nor a switch to live, although allLoopsDone is still true
    // from the step before.
    EXPECT_TRUE(t.take().empty());
}

TEST(ViewerOperator, StepWhilePlayingSeeksAtSpeedZeroFirst)
{
    Tile t;
    t.playingBack(2.0);
    t.tile->step(true);
    // The first step turns normal play into stepping: a seek to the current position at speed 0,
    // then one picture. The order matters, as the picture has to come from the new position.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"dropAll(1)", "speed(0)", "seek(1,0,1300000000,-1,1,1)",
                                                   "rendererStep"}));
    t.tile->step(true); // already stepping: one picture only
    EXPECT_EQ(t.take(), (std::vector<std::string>{"rendererStep"}));
}

TEST(ViewerOperator, WithoutThePlaybackRightPauseBlocksAndTheTileShowsNoPermission)
{
    Tile t;
    t.open();
    t.authorize(1, 0, 0, 0);
    t.pipeline->connected.emit();
    t.take();
    testing::LogCapture log("wq.vms.lumoplayer.viewer");
    t.tile->pause();
    // The refused pause still stops the reading, but shows nothing yet. The status follows only
    // when the pipeline reports that reading has stopped.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"stopReading", "dropAll(1)"}));
    EXPECT_EQ(log.count("(3:0) no authority to playback"), 1u);
    EXPECT_FALSE(t.tile->canPlayback());
    t.pipeline->readingStopped.emit();
    EXPECT_EQ(t.take(), (std::vector<std::string>{"status(4)"}));
    t.pipeline->readingStopped.emit(); // only once per refusal
    EXPECT_TRUE(t.take().empty());
}

// Pan is (x - 220) / 20 and tilt (220 - y) / 20, cut toward zero and limited to 10 either way;
// tilt counts upward while y grows downward. (260, 160) gives 40 / 20 = 2 and 60 / 20 = 3. The
// point (0, 0) is the exception: it means stop and is sent as 0, 0 instead of the limit.
TEST(ViewerOperator, MechanicalPtzMoveOnTheClampedGrid)
{
    struct Case {
        int x, y;
        const char* sent; // null: nothing sent
    };
    // A 440 x 440 picture at (0, 0): steps of 20 pixels, centre (220, 220).
    const Case cases[] = {
        {0, 0, "movePtz(0,0,5)"},
        {220, 220, "movePtz(0,0,5)"},
        {239, 201, "movePtz(0,0,5)"},     // less than a step: truncated to 0
        {260, 160, "movePtz(2,3,5)"},     // right and up
        {180, 300, "movePtz(-2,-4,5)"},
        {5000, -5000, "movePtz(10,10,5)"}, // far outside: limited
        {-5000, 5000, "movePtz(-10,-10,5)"},
    };
    for (const Case& c : cases) {
        Tile t;
        // In this mode the picture fills the window, so window and picture coordinates are the
        // same.
        t.tile->setDisplayMode(1);
        t.tile->setWindowRect({0, 0, 440, 440});
        t.take();
        EXPECT_TRUE(t.tile->ptzMove('O', c.x, c.y, 5));
        EXPECT_EQ(t.take(), (std::vector<std::string>{c.sent})) << c.x << "," << c.y;
    }
}

TEST(ViewerOperator, PtzOnAPictureTooSmallForAStepFailsInsteadOfDividingByZero)
{
    Tile t;
    t.tile->setDisplayMode(1);
    // 21 pixels across are too few for a step of one whole pixel.
    t.tile->setWindowRect({0, 0, 21, 300});
    t.take();
    EXPECT_FALSE(t.tile->ptzMove('O', 5, 5, 0));
    EXPECT_FALSE(t.tile->ptzMove('X', 5, 5, 0));
    EXPECT_TRUE(t.take().empty());
    EXPECT_TRUE(t.tile->ptzMove('O', 0, 0, 0)); // the stop needs no step
    EXPECT_TRUE(t.tile->ptzMoveToCenter('O', {10, 20}));
    EXPECT_FALSE(t.tile->ptzMoveToCenter('D', {10, 20}));
    // Centring sends the point with the picture size, 21 x 300, so it needs no step either. The
    // three refused calls left no trace.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"movePtz(0,0,0)", "moveCenterPtz(10,20,21,300)"}));
}

TEST(ViewerOperator, EventsBecomeSignals)
{
    Tile t;
    std::vector<std::string> seen;
    t.tile->signal_motionActivity.connect([&](double, int32_t level) { seen.push_back("activity " + std::to_string(level)); });
    t.tile->signal_motionDetecting.connect([&](bool on) { seen.push_back(on ? "motion" : "still"); });
    t.tile->signal_channelState.connect([&](const ViewerChannelState& s) {
        seen.push_back("codecs " + std::to_string(s.liveCodecs) + (s.withPtz ? " ptz" : ""));
    });
    t.tile->signal_newAlarm.connect([&](double time) { seen.push_back("alarm " + std::to_string(int64_t(time))); });
    t.tile->signal_foreignObject.connect([&](double start, double end, std::shared_ptr<const UMC::VideoData>) {
        seen.push_back("foreign " + std::to_string(int64_t(start)) + "-" + std::to_string(int64_t(end)));
    });

    EventSerializer::motion_activity_t activity;
    // The signal carries the highest level of all windows: 75 out of 20, 75 and 40.
    activity.mwindows = {{1, 20}, {2, 75}, {3, 40}};
    t.event(activity);
    EventSerializer::ch_state_changed_t state;
    state.attrs = boost::make_shared<LiveRecordReadyAttrs>();
    state.attrs->with_ptz = true;
    state.attrs->md_happening = true;
    state.attrs->av_receiving = true;
    state.attrs->live_codecs = 8;
    // One state record leads to two signals, the motion flag first and the channel state after it.
    t.event(state);
    t.event(EventSerializer::new_alarm_created_t{}, kT + 5);
    t.event(EventSerializer::ivs_foreign_object_end_t{}, kT + 9); // no begin: start 0
    // A begin signals nothing. Its time is kept until the matching end, which then reports both,
    // kT + 10 and kT + 12.
    t.event(EventSerializer::ivs_foreign_object_begin_t{}, kT + 10);
    t.event(EventSerializer::ivs_foreign_object_end_t{}, kT + 12);

    EXPECT_EQ(seen, (std::vector<std::string>{"activity 75", "motion", "codecs 8 ptz", "alarm 1300000005",
                                              "foreign 0-1300000009", "foreign 1300000010-1300000012"}));
    EXPECT_EQ(t.take(), (std::vector<std::string>{"channelState(1300000000)"}));
    // PTZ needs the channel's PTZ and the right.
    EXPECT_FALSE(t.tile->hasPtzAuthority());
    t.authorize(1, 1, 0, 0);
    EXPECT_TRUE(t.tile->hasPtzAuthority());
    EXPECT_FALSE(t.tile->hasManualRecordAuthority());

    // A changed device setting on a PTZ channel asks for the presets again.
    t.take();
    t.event(EventSerializer::user_changed_device_setting_t{});
    EXPECT_EQ(t.take(), (std::vector<std::string>{"queryPtzPresets"}));
}

TEST(ViewerOperator, ListenerStartsLiveFromTheSourceHeaderAndStopsWhenRemoved)
{
    Tile source;
    Tile listener;
    source.pipeline->header = std::make_shared<HeaderData>(8, 1, 25, 1920, 1080);
    listener.connected();
    const ViewerRoi region;

    EXPECT_EQ(source.tile->addListener(listener.tile.get(), &region), 0);
    // Adding the same listener again succeeds and sends it a header and a seek once more, which
    // makes four pushes, but must not feed it twice from then on.
    EXPECT_EQ(source.tile->addListener(listener.tile.get(), &region), 0); // one connection
    {
        std::lock_guard lock(listener.shared->lock);
        auto& pushed = listener.shared->pushed;
        ASSERT_EQ(pushed.size(), 4u);
        auto header = StreamDataCast<HeaderData>(pushed[0]);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->width, 1920);
        // The listener gets an object of its own, so the two pipelines do not share one header.
        EXPECT_NE(pushed[0], source.pipeline->header); // a copy
        EXPECT_EQ(pushed[1]->type, StreamData::kSeek);
        pushed.clear();
    }
    EXPECT_TRUE(listener.took("live(1,0)"));

    source.pipeline->renderedData.emit(std::make_shared<InformationData>(1, 5));
    source.tile->removeListener(listener.tile.get());
    source.pipeline->renderedData.emit(std::make_shared<InformationData>(1, 6));
    // Declared last and therefore released first, before the two tiles are destroyed and record
    // their closing calls.
    std::lock_guard lock(listener.shared->lock);
    // The list was cleared above, so the one entry is the picture sent before the removal. Two
    // would mean a double connection or a removal without effect.
    EXPECT_EQ(listener.shared->pushed.size(), 1u);
}

/** A region viewer's tile that counts the regions it is fed with that are neither of the two the
 *  window switches between (a region read while it was being changed). */
class RegionCheckingListener final : public FakeViewerOperator {
public:
    RegionCheckingListener()
    {
        // The two regions differ in the sensor index and in the edges, so one read half before and
        // half after a change equals neither.
        first.right = first.bottom = 0.25f;
        second.sensorIndex = 1;
        second.left = second.top = 0.5f;
    }
    // Runs on the thread that emits the picture, so it only counts; the checks are made after that
    // thread has ended.
    bool feedFromSource(std::shared_ptr<StreamData>, const ViewerRoi* region) override
    {
        if (!region)
            return false;
        ++fed;
        if (!Same(*region, first) && !Same(*region, second))
            ++mixed;
        return true;
    }
    static bool Same(const ViewerRoi& a, const ViewerRoi& b)
    {
        // Exact comparison of the floats is right here, as the values are copied and not
        // calculated.
        return a.sensorIndex == b.sensorIndex && a.left == b.left && a.top == b.top && a.right == b.right &&
               a.bottom == b.bottom;
    }

    ViewerRoi first;
    ViewerRoi second;
    std::atomic<int> fed{0};
    std::atomic<int> mixed{0};
};

TEST(ViewerOperator, AListenersRegionChangesAsAWholeWhileTheSourceFeedsIt)
{
    Tile source;
    RegionCheckingListener listener;
    ASSERT_EQ(source.tile->addListener(&listener, &listener.first), 0);
    // The renderer's thread feeds while the window's thread moves the region back and forth.
    constexpr int kPictures = 20000;
    std::atomic<bool> done{false};
    std::thread renderer([&] {
        for (int i = 0; i < kPictures; ++i)
            source.pipeline->renderedData.emit(std::make_shared<InformationData>(7, i));
        done = true;
    });
    // Starts with the second region because the listener was added with the first, so the very
    // first pass is already a change.
    for (bool flip = false; !done; flip = !flip)
        source.tile->setListenerRegion(&listener, flip ? listener.first : listener.second);
    renderer.join();
    // The listener is declared after the source and so is destroyed before it; it has to be taken
    // off the source's list first.
    source.tile->removeAllListeners();
    // A lower bound, because adding a listener may feed it a header and a seek on top of the
    // pictures.
    EXPECT_GE(listener.fed.load(), kPictures);
    EXPECT_EQ(listener.mixed.load(), 0);
}

TEST(ViewerOperator, ListenerWithoutASourceHeaderStartsFromANeutralOne)
{
    Tile source;
    Tile listener;
    const ViewerRoi region;
    source.tile->addListener(listener.tile.get(), &region);
    source.tile->removeAllListeners();
    source.pipeline->renderedData.emit(std::make_shared<InformationData>(1, 6));
    std::lock_guard lock(listener.shared->lock);
    // The header and the seek from being added; the picture emitted after removeAllListeners did
    // not arrive.
    ASSERT_EQ(listener.shared->pushed.size(), 2u);
    auto header = StreamDataCast<HeaderData>(listener.shared->pushed[0]);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->fps, 1);
    EXPECT_EQ(header->width, 0);
}

TEST(ViewerOperator, GeometryFollowsWindowVideoAndZoom)
{
    Tile t;
    t.tile->setWindowRect({0, 0, 400, 400});
    t.pipeline->videoSize.emit(800, 600);
    RECT r;
    t.tile->getPictureRect(r);
    // 800 x 600 scaled to a width of 400 is 300 high, centred in 400: (400 - 300) / 2 = 50 pixels
    // are left above and below.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 50, 400, 350}));
    t.tile->setDisplayMode(1);
    t.tile->getPictureRect(r);
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 0, 400, 400}));

    // A zero-width window counts as one pixel wide.
    t.tile->setWindowRect({0, 0, 0, 400});
    t.tile->getPictureRect(r);
    EXPECT_EQ(r.right, 1);

    // Unknown video size: 720 x 480.
    t.pipeline->videoSize.emit(0, 1080);
    int32_t w, h;
    t.tile->getVideoSize(w, h);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 480);
}

TEST(ViewerOperator, ZoomLevelsAreClampedAndPanningStopsAtTheEdge)
{
    Tile t;
    t.tile->setDisplayMode(1);
    t.tile->setWindowRect({0, 0, 352, 240});
    t.pipeline->videoSize.emit(704, 480);
    FloatRect z;
    t.tile->changeZoomLevel('D', 5);
    t.tile->getZoomRect(z);
    // Each level halves the width: 704, 352, 176. Five steps up from level 1 stop at level 3.
    EXPECT_EQ(z.width(), 176); // level 3: a quarter
    t.tile->changeZoomLevel('D', -5);
    t.tile->getZoomRect(z);
    EXPECT_EQ(z.width(), 704);
    t.tile->changeZoomLevel('O', 1); // only the digital zoom has levels
    t.tile->getZoomRect(z);
    EXPECT_EQ(z.width(), 704);

    t.tile->changeZoomLevel('D', 1);
    t.tile->ptzMove('D', -100000, 0, 0); // dragging left pans right
    t.tile->getZoomRect(z);
    // Panning stops with the zoomed part against the right edge, at 352 to 704, and keeps its
    // width.
    EXPECT_EQ(z.right, 704.0f);
    EXPECT_EQ(z.width(), 352);

    // The screen rectangle of the window's right half at level 2, panned right: the video's
    // right quarter, vertically the middle half.
    ViewerRoi roi;
    // The zoomed part covers x 352 to 704 and y 120 to 360 of the video. The window's x from 176
    // to 352 maps to 528 to 704, and 528 / 704 is 0.75.
    t.tile->screenRectToRoi(roi, {176, 0, 352, 240});
    EXPECT_FLOAT_EQ(roi.left, 0.75f);
    EXPECT_FLOAT_EQ(roi.right, 1.0f);
    EXPECT_FLOAT_EQ(roi.top, 0.25f);
    EXPECT_FLOAT_EQ(roi.bottom, 0.75f);

    // Entering the PTZ mode leaves the digital zoom first.
    t.take();
    t.tile->enterMouseMode('O');
    // The zoom is reset before the mode flags change hands, so PTZ clicks are made on the whole
    // picture.
    EXPECT_EQ(t.take(), (std::vector<std::string>{"zoom(0,0,704,480)", "clearFlags(262144)", "setFlags(131072)"}));
}

TEST(ViewerOperator, SensorRegionsHitTestRectanglesAndGrid)
{
    Tile t;
    int columns = -1, rows = -1;
    t.tile->getSensorGrid(columns, rows);
    EXPECT_EQ(columns, 0);
    EXPECT_EQ(rows, 0);
    int id = -1;
    float x = 0, y = 0;
    EXPECT_FALSE(t.tile->hitTestRegion({5, 5}, id, x, y));

    t.pipeline->regions = {{0, {0, 0, 100, 50}}, {1, {100, 0, 200, 50}}, {2, {0, 50, 0, 100}} /* no area */};
    t.tile->getSensorGrid(columns, rows);
    EXPECT_EQ(columns, 2);
    // The second row comes from the region without an area alone: it counts for the grid although
    // it cannot be hit.
    EXPECT_EQ(rows, 2);
    ASSERT_TRUE(t.tile->hitTestRegion({150, 25}, id, x, y));
    EXPECT_EQ(id, 1);
    // The position is a fraction of the region hit: (150 - 100) / 100 and 25 / 50.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // The point lies on the edge of regions 0 and 1 alike; the first in the list wins.
    ASSERT_TRUE(t.tile->hitTestRegion({100, 50}, id, x, y)); // edges belong to the region
    EXPECT_EQ(id, 0);
    // The point lies on region 2's edges, but a width of zero allows no fraction, so there is no
    // hit.
    EXPECT_FALSE(t.tile->hitTestRegion({0, 75}, id, x, y));
    RECT r;
    t.tile->getRegionRect(1, r);
    EXPECT_EQ(r.left, 100);
    t.tile->getRegionRect(7, r);
    // An unknown id yields a one-pixel rectangle at the origin, so a caller can still divide by
    // its width and height.
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{0, 0, 1, 1}));
}

TEST(ViewerOperator, ScreenRectToRoiWithoutVideoOrWithSensorRegions)
{
    Tile t;
    ViewerRoi roi;
    // Set to something other than zero so that the reset by the call can be seen.
    roi.left = 0.3f;
    t.tile->screenRectToRoi(roi, {0, 0, 10, 10});
    EXPECT_EQ(roi.left, 0.0f); // no video size yet
    t.pipeline->sensorRoi = true;
    roi.kind = 0;
    t.tile->screenRectToRoi(roi, {0, 0, 10, 10});
    EXPECT_EQ(roi.kind, ViewerRoi::kRelativeToSensor);
}

TEST(ViewerOperator, ExportNeedsAnOpenStreamThePlaybackRightAndASaneWindow)
{
    Tile t;
    testing::LogCapture log("wq.vms.lumoplayer.viewer");
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/a.avi", kT, 10, 0, 1)) << "nothing open";
    EXPECT_EQ(log.count("[ViewerOperator::exportClip], calling sequence error"), 1u);
    t.open();
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/a.avi", kT, 10, 0, 1)) << "no authority yet";
    t.authorize(1, 0, 0, 0);
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/a.avi", kT, 10, 0, 1)) << "no playback right";
    t.authorize(1, 0, 0, 1);
    t.take();
    // A zero start, a zero duration and an empty file name are each refused by the tile itself,
    // before the pipeline hears of it.
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/a.avi", 0, 10, 0, 1));
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/a.avi", kT, 0, 0, 1));
    EXPECT_FALSE(t.tile->exportClip(u"", kT, 10, 0, 1));
    EXPECT_TRUE(t.take().empty());

    auto name = std::make_shared<InformationData>(InformationData::kChannelName, 0);
    name->text = "Lobby east";
    // The export takes its channel name from the last name reported here.
    t.tile->OnInformation(name);
    t.take();
    EXPECT_TRUE(t.tile->exportClip(u"/tmp/a.avi", kT, 10, 2, 0));
    EXPECT_EQ(t.take(), (std::vector<std::string>{CallLine("startExport", "Lobby east", kT, 10.0, 2, 0)}));
    {
        std::lock_guard lock(t.shared->lock);
        EXPECT_EQ(t.shared->lastExport.channel.number, 3);
        EXPECT_EQ(t.shared->lastExport.password, DigestPassword("s3cret-pw")) << "the digest, never the clear text";
    }
    t.pipeline->exportAccepted = false;
    // The right and the window are fine this time; the tile passes the pipeline's refusal on to
    // the caller.
    EXPECT_FALSE(t.tile->exportClip(u"/tmp/b.avi", kT, 10, 0, 1)) << "the pipeline is busy";
}

TEST(ViewerOperator, ViewerIdIdHintAndRegionListReachTheRenderer)
{
    Tile t;
    ViewerRoiList list;
    t.tile->setViewerId(12);
    t.tile->setIdHint("M01-V12");
    t.tile->setRoiList(&list);
    // The list is destroyed before the tile, being declared after it, so it is detached from the
    // renderer first.
    t.tile->setRoiList(nullptr);
    // These settings go straight through, with no stream open or authorised.
    EXPECT_EQ(t.take(), (std::vector<std::string>{CallLine("viewerId", 12), CallLine("idHint", "M01-V12"),
                                                 CallLine("roiList", true), CallLine("roiList", false)}));
}

} // namespace
} // namespace wq::test
