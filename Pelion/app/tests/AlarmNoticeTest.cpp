// Alarm pop-ups stacking and the alarm sound's loop.

#include "Pelion/app/frame/AlarmSound.h"
#include "Pelion/app/frame/PopupPlacement.h"
#include "TarselCommon/utility/TarselCommonUtility.h"
#include "platform/text/TextConversion.h"

#include <gtest/gtest.h>

#include <fstream>

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

TEST(PopupPlacementTest, PopupsAtTheSameRememberedPositionStackUpwards)
{
    std::vector<pelion::PopupBox> open;
    const pelion::PopupBox remembered{1000, 700, 220, 90};
    for (int i = 0; i < 3; ++i)
        open.push_back(pelion::PlacePopup(remembered, open));
    EXPECT_EQ(open[0].y, 700);
    EXPECT_EQ(open[1].y, 610);
    EXPECT_EQ(open[2].y, 520);
    // One that does not overlap stays where it is.
    EXPECT_EQ(pelion::PlacePopup({400, 700, 220, 90}, open).y, 700);
}

TEST(AlarmSoundTest, TheDefaultSoundIsAWaveFileThatShipsBesideTheProgram)
{
    // Where a fresh settings database points "soundpath": the program folder's resources.
    const std::string path =
        platform::text::ToUtf8(wq::TarselCommonUtility::GetExeFolder() + u"../resource/sounds/tada.wav");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    char head[12] = {};
    in.read(head, sizeof head);
    EXPECT_EQ(std::string(head, 4), "RIFF");
    EXPECT_EQ(std::string(head + 8, 4), "WAVE");
}

TEST(AlarmSoundTest, ASecondAlarmWhileTheSoundPlaysStartsNoSecondLoop)
{
    std::mutex lock;
    std::condition_variable changed;
    bool release = false;
    std::atomic<int> plays{0};
    std::atomic<bool> alarmsActive{true};
    pelion::AlarmSound sound(
        [&](const std::string&) {
            ++plays;
            std::unique_lock<std::mutex> guard(lock);
            changed.wait(guard, [&] { return release; });
            return true;
        },
        [&] { return alarmsActive.load() && plays.load() < 3; });
    pelion::AlarmSound::Settings settings{true, true, "/sounds/alarm.wav"};
    EXPECT_FALSE(sound.OnNewAlarm(settings, /*muted*/ true));
    EXPECT_FALSE(sound.OnNewAlarm({false, true, "/sounds/alarm.wav"}, false));
    EXPECT_FALSE(sound.OnNewAlarm({true, true, ""}, false));
    ASSERT_TRUE(sound.OnNewAlarm(settings, false));
    // The flag is up before the thread runs: an alarm right after starts nothing.
    EXPECT_TRUE(sound.IsPlaying());
    EXPECT_FALSE(sound.OnNewAlarm(settings, false));
    {
        std::lock_guard<std::mutex> guard(lock);
        release = true;
    }
    changed.notify_all();
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_GE(plays.load(), 1);
    EXPECT_LE(plays.load(), 3);
    // Once ended, a new alarm starts the loop again.
    plays = 0;
    EXPECT_TRUE(sound.OnNewAlarm({true, false, "/sounds/alarm.wav"}, false));
    sound.Stop();
    EXPECT_EQ(plays.load(), 1);
}

TEST(AlarmSoundTest, APlayThatFailsEndsTheLoopAndStopInterruptsAPlayThatRuns)
{
    // No audio output: a continuous sound with alarms active plays once and gives up.
    std::atomic<int> plays{0};
    pelion::AlarmSound silent([&](const std::string&) { ++plays; return false; }, [] { return true; });
    ASSERT_TRUE(silent.OnNewAlarm({true, true, "/sounds/alarm.wav"}, false));
    for (int i = 0; i < 1000 && silent.IsPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(plays.load(), 1);

    // A long play ends when the sound is stopped, through the interrupt.
    std::mutex lock;
    std::condition_variable changed;
    bool interrupted = false;
    std::atomic<bool> entered{false};
    pelion::AlarmSound sound(
        [&](const std::string&) {
            std::unique_lock<std::mutex> guard(lock);
            entered = true;
            changed.notify_all();
            changed.wait(guard, [&] { return interrupted; });
            return true;
        },
        [] { return true; },
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            interrupted = true;
            changed.notify_all();
        });
    ASSERT_TRUE(sound.OnNewAlarm({true, true, "/sounds/alarm.wav"}, false));
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return entered.load(); });
    }
    sound.Stop();
    EXPECT_TRUE(interrupted);
    EXPECT_FALSE(sound.IsPlaying());
}

} // namespace
