// Alarm pop-ups stacking and the alarm sound's loop.

#include "Pelion/app/frame/AlarmSound.h"
#include "Pelion/app/frame/PopupPlacement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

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

} // namespace
