#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace wq::test {
namespace {

// What window tests rely on: commands are recorded in order, the play state changes are
// announced from another thread (a disconnect is not), and waitIdle orders a test after them.
TEST(FakeViewerOperator, AnnouncesStateChangesFromItsWorkerThread)
{
    FakeViewerOperator fake;
    std::vector<int32_t> states;
    std::atomic<bool> onTestThread{false};
    const auto testThread = std::this_thread::get_id();
    fake.signal_playbackState.connect([&](const PlaybackStatus& s) {
        states.push_back(s.state);
        if (std::this_thread::get_id() == testThread)
            onTestThread = true;
    });

    fake.openStream(2, 2, "127.0.0.1", 6000, 50000, 59999, "admin", "secret", {3, 0}, true);
    fake.switchToLive(0);
    fake.disconnect();
    ASSERT_TRUE(fake.waitIdle());

    // The disconnect closes silently, as the real controller's does: no report of its reset
    // record (live) reaches the window.
    EXPECT_EQ(states, (std::vector<int32_t>{PlaybackStatus::kOpening, PlaybackStatus::kPlaying}));
    EXPECT_EQ(fake.getState(), PlaybackStatus::kClosed);
    EXPECT_FALSE(onTestThread);
    const auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "openStream(2,2,127.0.0.1,6000,50000,59999,admin,***,3:0,1)");
    EXPECT_EQ(calls[1], "switchToLive(0)");
}

TEST(FakeViewerOperator, LoopKeepsOnlyAValidRangeAndAlwaysAnnounces)
{
    FakeViewerOperator fake;
    std::vector<bool> announced;
    fake.signal_loop.connect([&](bool on, double, double) { announced.push_back(on); });

    fake.setLoop(true, 1300000000, 1300000060, true);
    fake.setLoop(true, 1300000060, 1300000000, true); // begin after end: kept as it was
    double begin = 0, end = 0;
    EXPECT_TRUE(fake.getLoop(begin, end));
    EXPECT_EQ(begin, 1300000000);
    EXPECT_EQ(end, 1300000060);
    fake.setLoop(false, 0, 0, true);
    EXPECT_FALSE(fake.getLoop(begin, end));
    EXPECT_EQ(announced, (std::vector<bool>{true, true, false}));
}

TEST(FakeViewerOperator, ScriptedEmissionsArriveInOrder)
{
    FakeViewerOperator fake;
    std::vector<double> times;
    std::string name;
    fake.signal_timestamp.connect([&](double t) { times.push_back(t); });
    fake.signal_channelName.connect([&](const std::string& n) { name = n; });
    for (int i = 0; i < 100; ++i)
        fake.emitTimestamp(1300000000.0 + i);
    fake.emitChannelName("Lobby");
    ASSERT_TRUE(fake.waitIdle());
    ASSERT_EQ(times.size(), 100u);
    EXPECT_EQ(times.back(), 1300000099.0);
    EXPECT_EQ(name, "Lobby");
}

} // namespace
} // namespace wq::test
