// End to end: a tile controller on the real pipeline against the recorder simulator: live video,
// playback from a time, speed, loop, the end of the recordings, a PTZ move reaching the recorder,
// clip export through the tile's export job, and a teardown that leaves no thread behind.

#include "sdrv/viewer/ViewerOperator.h"

#include "avaf/reader.h"
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "sdrv/viewer/ViewerRoi.h"
#include "testing/support/PollFor.h"
#include "testing/support/ThreadUses.h"
#include "testing/support/TempDir.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_message.h"
#include "xutil/wq_unicode.h"


#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace wq::testing {
namespace {

using test::PollFor;
using test::ThreadCount;

/** What the tile reported, from the pipeline's threads. */
struct Reports {
    std::mutex lock;
    std::vector<PlaybackStatus> states;
    std::vector<double> times;

    PlaybackStatus last()
    {
        std::lock_guard guard(lock);
        return states.empty() ? PlaybackStatus{} : states.back();
    }
    double lastTime()
    {
        std::lock_guard guard(lock);
        return times.empty() ? 0.0 : times.back();
    }
    size_t timeCount()
    {
        std::lock_guard guard(lock);
        return times.size();
    }
    bool sawState(int32_t state)
    {
        std::lock_guard guard(lock);
        return std::any_of(states.begin(), states.end(), [&](const PlaybackStatus& s) { return s.state == state; });
    }
};

class ViewerOperatorSimTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        m_threadsBefore = ThreadCount();
        startSimulator(tileOptions());
    }
    sim::StreamServiceOptions tileOptions()
    {
        auto o = options();
        o.authorities[{1, 0}] = sim::ChannelAuthority{true, true, false, true, true};
        return o;
    }
    void TearDown() override
    {
        tile.reset();
        DescribeManager_::instance().closeAll();
        service.reset();
        // Every thread the tile, its describe session and the simulator made has ended.
        EXPECT_TRUE(PollFor([&] { return ThreadCount() <= m_threadsBefore; }, 10))
            << ThreadCount() << " threads, " << m_threadsBefore << " before";
    }

    void openLive() { open(true); }

    /** Opens channel 1; `live` false leaves the tile to a play range set with `before`. */
    void open(bool live, const std::function<void(ViewerOperator&)>& before = {})
    {
        tile = std::make_unique<ViewerOperator>();
        tile->signal_playbackState.connect([this](const PlaybackStatus& s) {
            std::lock_guard guard(reports.lock);
            reports.states.push_back(s);
        });
        tile->signal_timestamp.connect([this](double t) {
            std::lock_guard guard(reports.lock);
            reports.times.push_back(t);
        });
        tile->setWindowRect({0, 0, 440, 330});
        tile->start();
        if (before)
            before(*tile);
        tile->openStream(2, 2, "127.0.0.1", service->port(), 50000, 59999, kUser, kPassword, {1, 0}, live);
    }

    Reports reports;
    std::unique_ptr<ViewerOperator> tile;

private:
    size_t m_threadsBefore = 0;
};

TEST_F(ViewerOperatorSimTest, LivePlaybackSpeedLoopEndAndPtz)
{
    const double start = kRecordingStart.ToSeconds();
    openLive();
    ASSERT_TRUE(PollFor([&] { return reports.timeCount() >= 5 && reports.last().live; })) << reports.timeCount();
    EXPECT_EQ(reports.last().state, PlaybackStatus::kPlaying);
    EXPECT_TRUE(tile->canPlayback());

    // Playback from a time of the recording.
    tile->seek(true, 1.0, start + 0.5, -1, false);
    ASSERT_TRUE(PollFor([&] {
        const double t = reports.lastTime();
        return !reports.last().live && t >= start && t < start + 10;
    }));

    // Speed.
    tile->changePlayback(true, 2.0, false);
    ASSERT_TRUE(PollFor([&] { return reports.last().speed == 2.0; }));

    // A loop over one second of the recording: once the loop end has been met the tile plays
    // from the loop begin again.
    tile->changePlayback(true, 1.0, false);
    tile->setLoop(true, start + 1.0, start + 2.0, true);
    const size_t seeksBefore = requests(wqsp2::kPlaybackReq).size();
    tile->seek(true, 1.0, start + 1.0, -1, false);
    ASSERT_TRUE(waitForRequests(wqsp2::kPlaybackReq, seeksBefore + 2)) << "no restart of the loop";
    double begin = 0, end = 0;
    EXPECT_TRUE(tile->getLoop(begin, end));

    // The end of the recordings: stopped at the end, then live again.
    tile->setLoop(false, 0, 0, true);
    {
        std::lock_guard guard(reports.lock);
        reports.states.clear();
    }
    tile->seek(true, 4.0, start + 3.0, -1, false);
    ASSERT_TRUE(PollFor([&] { return reports.sawState(PlaybackStatus::kStoppedAtEnd); }));
    ASSERT_TRUE(PollFor([&] { return reports.last().live && reports.last().state == PlaybackStatus::kPlaying; }));

    // A PTZ click right of and above the picture's centre reaches the recorder as a move.
    ASSERT_TRUE(tile->ptzMove('O', 440, 0, 0));
    ASSERT_TRUE(waitForRequests(wqsp2::kControlReq, 1));
    const auto move = lastRequest<WQCP2ControlMovePTZReqMessage>(wqsp2::kControlReq);
    EXPECT_EQ(move.pan, 10);
    EXPECT_EQ(move.tilt, 10);
}

TEST_F(ViewerOperatorSimTest, ATileOpenedAtAStoredPositionNeverReportsLive)
{
    // A pattern's playback cell reopens at its stored time: what the tile reports from its
    // connection on is playback (a pop-up layout confirmed then stores the cell's mode).
    const double start = kRecordingStart.ToSeconds();
    open(false, [&](ViewerOperator& t) { t.setPlayRange(true, start + 3.5, -1, false, 2.0, false); });
    ASSERT_TRUE(PollFor([&] { return reports.timeCount() >= 3 && reports.last().state == PlaybackStatus::kPlaying; }));
    std::lock_guard guard(reports.lock);
    ASSERT_GE(reports.states.size(), 2u);
    for (const PlaybackStatus& s : reports.states) {
        EXPECT_FALSE(s.live) << "state " << s.state;
        EXPECT_FALSE(s.forward);
        EXPECT_EQ(s.speed, 2.0);
    }
}

TEST_F(ViewerOperatorSimTest, OpenLiveAndClose)
{
    openLive();
    ASSERT_TRUE(PollFor([&] { return reports.timeCount() >= 2; }));
    tile->disconnect();
    EXPECT_EQ(tile->getState(), PlaybackStatus::kClosed);
}

TEST_F(ViewerOperatorSimTest, ListenerTileShowsTheSourcesPicturesUntilRemoved)
{
    openLive();
    ASSERT_TRUE(PollFor([&] { return reports.timeCount() >= 2; }));

    // A region viewer: a tile that opens nothing and is fed with a quarter of this tile's picture.
    auto listener = std::make_unique<ViewerOperator>();
    std::atomic<int> shown{0};
    listener->signal_timestamp.connect([&](double) { ++shown; });
    listener->setWindowRect({0, 0, 160, 120});
    listener->start();
    ViewerRoi quarter;
    quarter.right = 0.5f;
    quarter.bottom = 0.5f;
    ASSERT_EQ(tile->addListener(listener.get(), &quarter), 0);
    ASSERT_TRUE(PollFor([&] { return shown >= 5; })) << shown.load();

    // Once removed, nothing more reaches it, even while the source tile plays on.
    tile->removeListener(listener.get());
    // What was already queued for it drains: its count settles.
    int settled = -1;
    ASSERT_TRUE(PollFor([&] {
        const int now = shown;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        settled = shown;
        return settled == now;
    }, 10));
    const size_t sourceBefore = reports.timeCount();
    ASSERT_TRUE(PollFor([&] { return reports.timeCount() >= sourceBefore + 10; }));
    EXPECT_EQ(shown.load(), settled);
    listener.reset();
}

TEST_F(ViewerOperatorSimTest, AClipExportThroughTheTileRunsOneAtATimeAndWritesTheWindow)
{
    // Recordings leave at their own pace, so the first export still runs when a second is asked.
    service->stop();
    auto o = tileOptions();
    o.paceRecordings = true;
    startSimulator(o);
    struct Exports {
        std::atomic<int> finished{0};
        std::atomic<int> errors{0};
    } exports;
    openLive();
    tile->signal_exportFinished.connect([&] { ++exports.finished; });
    tile->signal_exportError.connect([&](int) { ++exports.errors; });
    ASSERT_TRUE(PollFor([&] { return tile->canPlayback(); }));

    TempDir dir("wq-tile-export");
    const std::string ava = (std::filesystem::path(dir.path()) / "tile.ava").string();
    const double start = kRecordingStart.ToSeconds();
    ASSERT_TRUE(tile->exportClip(Utf8ToUtf16(ava), start, 2.0, 0, 1));
    EXPECT_FALSE(tile->exportClip(Utf8ToUtf16(ava + ".second.ava"), start, 2.0, 0, 1)) << "one export at a time";
    ASSERT_TRUE(PollFor([&] { return exports.finished == 1; }, 60));
    EXPECT_EQ(exports.errors.load(), 0);
    EXPECT_EQ(tile->getExportProgress(), 1.0);
    EXPECT_GE(tile->getExportLastPacketTime(), 0.0);

    // The recording file holds the window's pictures, in order.
    AVAFReader reader;
    const std::string pmf = ava.substr(0, ava.size() - 4) + ".pmf";
    ASSERT_EQ(reader.Open(ava, pmf, nullptr), avaf_result::kSuccess);
    ASSERT_EQ(reader.Seek(TimeValue::earliest, 'F', PacketFilter::AllPackets()), avaf_result::kSuccess);
    std::vector<double> times;
    for (;;) {
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult r = reader.ReadPacket(packet);
        if (!packet || (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged && r != avaf_result::kNewGopBegan))
            break;
        times.push_back(packet->pkt_time.ToSeconds());
    }
    reader.Close();
    ASSERT_GE(times.size(), 10u);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    EXPECT_GE(times.front(), start);
    EXPECT_LE(times.back(), start + 2.5);

    // Once finished, the tile's next export runs in a fresh job of its own session.
    ASSERT_TRUE(tile->exportClip(Utf8ToUtf16(ava + ".next.AVA"), start + 1.0, 1.0, 0, 1));
    ASSERT_TRUE(PollFor([&] { return exports.finished == 2; }, 60));
    EXPECT_EQ(requests(wqsp2::kExportReq).size(), 2u);
    tile.reset(); // before `exports` goes
}

} // namespace
} // namespace wq::testing
