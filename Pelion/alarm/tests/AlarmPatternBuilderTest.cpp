// The alarm pattern's patterns: clips from the alarm's begin, then live channels, four viewers at
// most, the one- and four-cell layouts, ids that do not read passed over, and a search hit's
// single playback cell.

#include "Pelion/alarm/pattern/AlarmPatternBuilder.h"
#include "TarselKernel/elements/CAlarmObj.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::alarm;

// Seconds since 1970: 20804 days of 86400 seconds, plus 36000 for ten hours.
constexpr double kBegin = 1797501600; // 2026-12-17 10:00:00 UTC

// Builds an alarm from channel ids alone, keeping their order. Either list may be empty, and the
// ids are not checked, so a test can pass unreadable ones.
wq::CAlarmObj BuilderAlarm(std::vector<const WCHAR*> clips, std::vector<const WCHAR*> live)
{
    wq::CAlarmObj alarm;
    alarm.alarm_id = u"A1";
    alarm.volume_id = u"1";
    alarm.recorder_address = u"127.0.0.1";
    alarm.begin_time = u"2026-12-17 10:00:00";
    for (const WCHAR* channel : clips) {
        wq::CAlarmObjClipInfo clip;
        clip.channel = channel;
        // Ten seconds before the alarm's begin, so a viewer seeking to the clip's start would give
        // kBegin - 10 and fail the comparison.
        clip.begin_time = u"2026-12-17 09:59:50"; // not where the viewers seek
        alarm.clips.push_back(clip);
    }
    for (const WCHAR* channel : live)
        alarm.live_channels.push_back(channel);
    return alarm;
}

// The first value comes back as the port of each viewer's connection.
const AlarmPatternSettings kSettings{60002, true, 4};

TEST(AlarmPatternBuilderTest, OneClipPlaysInOneCellFromTheAlarmsBegin)
{
    const std::optional<PatternInfo> pattern = BuildAlarmPattern(BuilderAlarm({u"2:0"}, {}), kSettings);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(u"STANDARD-1", pattern->layout);
    EXPECT_EQ(PatternInfo::kKindAlarmPopup, pattern->kind);
    // All four viewer ids are listed even though only one viewer is filled.
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4}), pattern->viewerIds);
    ASSERT_EQ(1u, pattern->viewers.size());
    const ViewerInfo& viewer = pattern->viewers[0];
    EXPECT_EQ(1, viewer.GetViewerId());
    EXPECT_EQ(ViewerInfo::kTypeStream, viewer.GetViewerType());
    EXPECT_FALSE(viewer.IsLive());
    EXPECT_DOUBLE_EQ(kBegin, viewer.GetSeekTime());
    EXPECT_DOUBLE_EQ(1.0, viewer.GetSpeed());
    EXPECT_TRUE(viewer.IsFulfilled());
    EXPECT_EQ(u"127.0.0.1", viewer.Connection().address);
    EXPECT_EQ(60002, viewer.Connection().port);
    // The id "2:0" is read as the two numbers given to MakeChannel.
    EXPECT_EQ(wq::MakeChannel(2, 0), viewer.Connection().channel);
}

// Five channels compete for four places. Clips are taken first, so 1:0, 2:0 and 3:1 fill the first
// three, live 4:0 gets the last, and 5:0 is left out.
TEST(AlarmPatternBuilderTest, ThreeClipsAndTwoLiveChannelsFillFourCells)
{
    const std::optional<PatternInfo> pattern =
        BuildAlarmPattern(BuilderAlarm({u"1:0", u"2:0", u"3:1"}, {u"4:0", u"5:0"}), kSettings);
    ASSERT_TRUE(pattern.has_value());
    EXPECT_EQ(u"STANDARD-2", pattern->layout);
    ASSERT_EQ(4u, pattern->viewers.size());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(pattern->viewers[i].IsLive()) << i;
    EXPECT_TRUE(pattern->viewers[3].IsLive());
    EXPECT_EQ(wq::MakeChannel(4, 0), pattern->viewers[3].Connection().channel);
    // Ids count from 1, so the viewer at index 3 has id 4.
    EXPECT_EQ(4, pattern->viewers[3].GetViewerId());
}

// Two different results: an alarm whose only id cannot be read, such as "7" without a second part,
// still gives a pattern with no viewers, while an alarm without any channels gives no pattern at
// all.
TEST(AlarmPatternBuilderTest, UnreadableIdsAndEmptyAlarmsShowNothing)
{
    const std::optional<PatternInfo> unreadable = BuildAlarmPattern(BuilderAlarm({u"7"}, {}), kSettings);
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(u"STANDARD-1", unreadable->layout);
    EXPECT_TRUE(unreadable->viewers.empty());
    EXPECT_FALSE(BuildAlarmPattern(BuilderAlarm({}, {}), kSettings).has_value());

    EXPECT_DOUBLE_EQ(kBegin, RecorderTimeToSeconds(u"2026-12-17 10:00:00").value());
    // Refused in turn: an empty text, a date without a time, a month and day out of range, and a
    // letter inside the year.
    for (const WCHAR* bad : {u"", u"2026-12-17", u"2026-13-40 10:00:00", u"20x6-12-17 10:00:00"})
        EXPECT_FALSE(RecorderTimeToSeconds(bad).has_value());
}

// The start is passed in as seconds, here 10:01:00, and must reach the viewer unchanged. The
// minute's offset from kBegin tells it apart from the alarm time used elsewhere.
TEST(AlarmPatternBuilderTest, ASearchHitPlaysItsChannelFromItsStart)
{
    const PatternInfo pattern = BuildSearchHitPattern(u"10.0.0.2", u"3:0", kBegin + 60, kSettings);
    EXPECT_EQ(u"STANDARD-1", pattern.layout);
    ASSERT_EQ(1u, pattern.viewers.size());
    EXPECT_DOUBLE_EQ(kBegin + 60, pattern.viewers[0].GetSeekTime());
    EXPECT_EQ(u"10.0.0.2", pattern.viewers[0].Connection().address);
    // An unreadable channel still returns a pattern, only without viewers, so callers must check
    // the list before using its first entry.
    EXPECT_TRUE(BuildSearchHitPattern(u"10.0.0.2", u"bad", kBegin, kSettings).viewers.empty());
}

} // namespace
