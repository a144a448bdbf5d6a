// The video-wall programs: started in one job with their command lines, told of changes over
// their mailslots, alarm pop-ups in turn, ended together.

#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/frame/VideoWalls.h"
#include "Pelion/app/tests/ReceiverLogs.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "platform/win/MessagePump.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Helper = wq::CLumoViewControlHelper;
using pelion::VideoWalls;
using pelion::test::WaitFor;
const auto Logs = pelion::test::ReceiverLogs;

size_t Count(const std::string& text, const std::string& part)
{
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(VideoWallsTest, WallsGetTheirCommandLinesTheirMessagesAndEndTogether)
{
    // Declared first and so destroyed last: the walls go before the variables are restored, and
    // the folders go after both.
    wq::testing::TempDir runtime;
    wq::testing::TempDir record;
    wq::testing::ScopedEnv env("XDG_RUNTIME_DIR", runtime.path());
    wq::testing::ScopedEnv out("WQ_VIDEOWALL_RECORD", record.path());
    VideoWalls walls;
    const std::string receiver = WQ_VIDEOWALL_RECEIVER;
    // The slot name is given twice, once in the command line for the program and once for the
    // sender. The two must agree or the messages miss the wall.
    ASSERT_TRUE(walls.Start(1, VideoWalls::Kind::VideoWall, receiver,
                            pelion::VideoWallCommandLine(false, u"10.0.0.2", 1, 1, u"WqdMailSlotLumoView1", u"g").str(),
                            u"WqdMailSlotLumoView1"));
    ASSERT_TRUE(walls.Start(2, VideoWalls::Kind::AlarmPopup, receiver,
                            pelion::VideoWallCommandLine(true, u"10.0.0.2", 2, 0, u"WqdMailSlotLumoView2", u"g").str(),
                            u"WqdMailSlotLumoView2"));
    ASSERT_TRUE(walls.Start(3, VideoWalls::Kind::AlarmPopup, receiver,
                            pelion::VideoWallCommandLine(true, u"10.0.0.2", 3, 0, u"WqdMailSlotLumoView3", u"g").str(),
                            u"WqdMailSlotLumoView3"));
    // A program that cannot be started leaves no entry behind, so the counts below stay at three
    // walls and two pop-up walls.
    EXPECT_FALSE(walls.Start(4, VideoWalls::Kind::VideoWall, "/nonexistent/LumoView", u" monitor:4", u"x"));
    EXPECT_EQ(walls.Count(), 3u);
    EXPECT_EQ(walls.AlarmPopupCount(), 2u);
    // Each program writes its own log, so three logs mean that all three are running before
    // anything is sent.
    ASSERT_TRUE(WaitFor([&] { return Logs(record.path()).size() == 3; }));

    walls.SendToAll(Helper::CreateChannelStatusUpdated(u"10.0.0.5", u"1:0", 4));
    // Three pop-ups for two alarm walls, so the turn has to wrap round to the first.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(walls.SendToNextAlarmPopup(Helper::CreateAlarmPatternPopup(u"10.0.0.5", 60003, u"<p/>")));
    ASSERT_TRUE(WaitFor([&] {
        size_t total = 0;
        for (const auto& log : Logs(record.path()))
            total += Count(log, "\n");
        // Each record is one line, so nine line ends mean that everything has arrived. The total
        // does not tell which wall got what; the loop below checks that.
        return total == 3 + 3 + 3; // command lines, status updates, pop-ups
    }));
    const auto logs = Logs(record.path());
    // Sorted by command line: the video wall's first, then the two alarm pop-up walls.
    ASSERT_EQ(logs.size(), 3u);
    size_t popups = 0;
    for (const auto& log : logs) {
        EXPECT_EQ(Count(log, "channel_state_updated"), 1u) << log;
        popups += Count(log, "<wq:alarm_popup");
        // Only the video wall's command line holds this text. It must get the status update but no
        // pop-up.
        if (log.find("patternidx:1") != std::string::npos) {
            EXPECT_EQ(Count(log, "<wq:alarm_popup"), 0u);
        }
    }
    EXPECT_EQ(popups, 3u); // the first alarm wall twice, the second once
    walls.StopAll();
    EXPECT_EQ(walls.Count(), 0u);
    // With no alarm wall left there is no next one to choose, so the send reports false.
    EXPECT_FALSE(walls.SendToNextAlarmPopup(u"x"));
}

} // namespace
