// End to end: a tile controller on the real pipeline against the recorder simulator: live video,
// playback from a time, speed, loop, the end of the recordings, a PTZ move reaching the recorder,
// and a teardown that leaves no thread behind.

#include "sdrv/viewer/ViewerOperator.h"

#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "sdrv/viewer/ViewerRoi.h"
#include "testing/support/PollFor.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_message.h"

#include <dirent.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace wq::testing {
namespace {

using test::PollFor;

/** Threads of this process. */
size_t ThreadCount()
{
    size_t count = 0;
    if (DIR* dir = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(dir))
            count += entry->d_name[0] != '.';
        closedir(dir);
    }
    return count;
}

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
        auto o = options();
        o.authorities[{1, 0}] = sim::ChannelAuthority{true, true, false, true, true};
        startSimulator(o);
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

    void openLive()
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
        tile->openStream(2, 2, "127.0.0.1", service->port(), 50000, 59999, kUser, kPassword, {1, 0}, true);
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

} // namespace
} // namespace wq::testing
