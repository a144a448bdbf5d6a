/*
 * Drives a playback control that stands in front of several tile controls and passes commands on
 * to the enabled ones, keeping the common direction and speed in a SyncControl. Each tile is a
 * recording control that appends one line per call to the fixture's log. Comparing the whole log
 * therefore proves what was forwarded, with which arguments and in what order, and also that
 * nothing else was. The last test sets a manual clock and a timer manager beside it, to show which
 * commands put off the return to live.
 */
#include "sdrv/viewer/PatternSyncPlayback.h"

#include "TarselCommon/services/TimerManager.h"
#include "sdrv/viewer/AutoToLiveTimer.h"
#include "sdrv/viewer/SyncControl.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wq {
namespace {

/** A tile's playback control that writes down what it was asked. */
class RecordingControl : public IPlaybackControl {
public:
    // The log is kept by reference so that several controls write into one list, which shows the
    // order of calls across tiles. The list must outlive the control; here it belongs to the
    // fixture and the controls are locals of the tests.
    RecordingControl(std::string name, std::vector<std::string>& log, bool capable = false)
        : m_name(std::move(name)), m_log(log), m_capable(capable)
    {
    }
    void OpenFile(const std::wstring&, const std::wstring&) override { note("OpenFile"); }
    void OpenStream(const std::wstring&, int32_t, ChannelId, bool) override { note("OpenStream"); }
    void Reset() override { note("Reset"); }
    void Seek(bool forward, double speed, TimeValue time, double length) override
    {
        // std::to_string writes a bool as 0 or 1 and a double with six decimals, so a backward
        // seek at speed 2 with length -1 is noted as "Seek 0 2.000000 1300000000 -1.000000".
        // Microseconds of the time are left out.
        note("Seek " + std::to_string(forward) + " " + std::to_string(speed) + " " + std::to_string(time.seconds) +
             " " + std::to_string(length));
    }
    void SeekTo(TimeValue time, double) override { note("SeekTo " + std::to_string(time.seconds)); }
    void SwitchToLive() override { note("SwitchToLive"); }
    void SetSpeed(bool forward, double speed) override
    {
        note("SetSpeed " + std::to_string(forward) + " " + std::to_string(speed));
    }
    void SetLooping(bool, TimeValue, TimeValue, int32_t) override { note("SetLooping"); }
    void Step(bool) override { note("Step"); }
    void Pause() override { note("Pause"); }
    void EnableReadingData() override { note("EnableReadingData"); }
    void SetFullDecode(bool) override { note("SetFullDecode"); }
    bool IsCapable(int32_t) override
    {
        note("IsCapable");
        return m_capable;
    }
    void ManualRecord(double) override { note("ManualRecord"); }
    void ExportClip(int32_t, int32_t) override { note("ExportClip"); }
    void OnSnapshot() override { note("OnSnapshot"); }

private:
    void note(const std::string& what) { m_log.push_back(m_name + ": " + what); }
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_capable;
};

class PatternSyncPlaybackTest : public ::testing::Test {
protected:
    std::vector<std::string> log;
    SyncControl sync;
    // Declared after sync because it is built from its address: members are constructed in this
    // order and destroyed in reverse.
    PatternSyncPlayback playback{&sync};
};

TEST_F(PatternSyncPlaybackTest, IsCapableAsksEnabledMembersUntilOneIs)
{
    EXPECT_FALSE(playback.IsCapable(IPlaybackControl::kCanStep)) << "no member";
    RecordingControl tiles[3] = {{"a", log, false}, {"b", log, true}, {"c", log, true}};
    // The map orders members by address: tiles[0] is asked first.
    for (auto& tile : tiles)
        ASSERT_TRUE(playback.AddMember(&tile));
    EXPECT_TRUE(playback.IsCapable(IPlaybackControl::kCanStep));
    EXPECT_EQ(log, (std::vector<std::string>{"a: IsCapable", "b: IsCapable"})) << "c is not asked";

    log.clear();
    // Both controls removed here would answer true, so the false result below can only come from
    // their being passed over.
    playback.RemoveMember(&tiles[1]);
    playback.RemoveMember(&tiles[2]);
    EXPECT_FALSE(playback.IsCapable(IPlaybackControl::kCanStep));
    EXPECT_EQ(log, (std::vector<std::string>{"a: IsCapable"})) << "disabled members are not asked";
}

TEST_F(PatternSyncPlaybackTest, RemovedMemberKeepsItsEntryAndIsEnabledAgainWithoutASecond)
{
    RecordingControl a("a", log), b("b", log);
    EXPECT_FALSE(playback.AddMember(nullptr));
    playback.AddMember(&a);
    playback.AddMember(&b);
    playback.RemoveMember(&a);
    // The refused null pointer left no entry either: the count is exactly the two tiles.
    EXPECT_EQ(playback.memberCount(), 2u);
    EXPECT_EQ(playback.enabledCount(), 1u);
    playback.Pause();
    EXPECT_EQ(log, (std::vector<std::string>{"b: Pause"}));
    playback.AddMember(&a);
    EXPECT_EQ(playback.memberCount(), 2u);
    EXPECT_EQ(playback.enabledCount(), 2u);
}

TEST_F(PatternSyncPlaybackTest, PacingCommandsSetTheSharedDirectionAndSpeedAndForward)
{
    RecordingControl a("a", log);
    playback.AddMember(&a);
    playback.Seek(false, 2.0, TimeValue(1300000000, 0), -1);
    EXPECT_EQ(sync.getDirection(), -1);
    EXPECT_EQ(sync.getSpeed(), 2.0);
    // Two different things happen to -1: the shared speed stays at the 2.0 of the seek, while the
    // tile receives the -1 itself.
    playback.SetSpeed(true, -1);
    EXPECT_EQ(sync.getDirection(), 1);
    EXPECT_EQ(sync.getSpeed(), 2.0) << "-1 keeps the shared speed";
    playback.SwitchToLive();
    EXPECT_EQ(sync.getSpeed(), 1.0);
    playback.OpenFile(L"a.ava", L"a.pmf"); // not forwarded
    playback.OpenStream(L"127.0.0.1", 60001, MakeChannel(1, 0), true);
    playback.SeekTo(TimeValue(1300000005, 0), 10);
    EXPECT_EQ(log, (std::vector<std::string>{"a: Seek 0 2.000000 1300000000 -1.000000",
                                             "a: SetSpeed 1 -1.000000", "a: SwitchToLive", "a: SeekTo 1300000005"}))
        << "-1 reaches the tiles as it came";
}

TEST_F(PatternSyncPlaybackTest, PacingCommandsRestartTheReturnToLiveTimer)
{
    testing::ManualClock clock;
    TimerManager manager(clock);
    int fired = 0;
    AutoToLiveTimer timer([&] { ++fired; }, &manager);
    timer.setEnabled(true);
    ASSERT_TRUE(timer.setInterval(30));
    ASSERT_TRUE(timer.start());
    playback.setAutoToLiveTimer(&timer);
    manager.resetLastUpdate();

    clock.Advance(TimeValue(29, 0));
    manager.updateTimers();
    // The timer would fire at 30 s. The pause at 29 s moves that to 59 s, so nothing has fired at
    // 58 s. Had ManualRecord restarted it too, it would be due at 88 s and the check at 59 s would
    // fail.
    playback.Pause(); // restarts: another 30 s from now
    clock.Advance(TimeValue(29, 0));
    manager.updateTimers();
    EXPECT_EQ(fired, 0);
    playback.ManualRecord(10); // does not restart
    clock.Advance(TimeValue(1, 0));
    manager.updateTimers();
    EXPECT_EQ(fired, 1);
    // The timer is a local and is destroyed before the fixture's playback, so the pointer is taken
    // back first.
    playback.setAutoToLiveTimer(nullptr);
}

} // namespace
} // namespace wq
