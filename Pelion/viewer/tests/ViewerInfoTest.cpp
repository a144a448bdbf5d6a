/*
 * Tests the record that describes one viewer: its defaults, state flags, reset, copying and the
 * XML element handed to a pop-up. Two tests let a second thread write play state or seek time
 * while the test thread reads, and check that no read mixes two writes. The last tests cover the
 * region defaults and colours, a rectangle's size in whole pixels and the formatting of times. The
 * threaded tests collect their result and join the writer before they finish, because destroying a
 * running std::thread ends the process.
 */
#include "Pelion/viewer/model/ViewerInfo.h"
#include "sdrv/viewer/FloatRect.h"
#include "sdrv/viewer/FormatTimeValue.h"
#include "xutil/wq_unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

TEST(ViewerInfo, NewRecordHoldsTheDefaults)
{
    const ViewerInfo info(3);
    EXPECT_EQ(info.GetViewerType(), 0u);
    EXPECT_TRUE(info.IsLive());
    EXPECT_TRUE(info.IsForward());
    EXPECT_EQ(info.GetSpeed(), 0.0);
    EXPECT_EQ(info.Connection().port, -1);
    EXPECT_TRUE(info.IsShowRoi());
    EXPECT_FALSE(info.IsFulfilled());
    EXPECT_EQ(info.GetViewerId(), 3);
    // The default lies one second below the top of the signed 32-bit seconds, fraction included,
    // so it is far beyond real times and not zero.
    EXPECT_DOUBLE_EQ(info.GetSeekTime(), 2147483647.999999 - 1.0);
}

TEST(ViewerInfo, StateFlagsCombineTypeAndPlayState)
{
    struct Case {
        uint32_t type;
        bool live, paused;
        uint32_t flags;
    };
    // The flags are the type plus one state: 1 for live, 2 for playback, 4 for paused. Paused wins
    // over live, so the last case gives 16 + 4 = 20 and not 17.
    for (const Case& c : {Case{16, false, true, 20}, Case{16, true, false, 17}, Case{16, false, false, 18},
                          Case{0, true, false, 1}, Case{16, true, true, 20}}) {
        ViewerInfo info(1);
        info.SetViewerType(c.type);
        info.SetLive(c.live);
        info.SetPaused(c.paused);
        EXPECT_EQ(info.GetStateFlags(), c.flags) << c.type << c.live << c.paused;
    }
}

TEST(ViewerInfo, SameSourceResetsOnlyOnAMatch)
{
    ViewerInfo info(2);
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetConnection(u"10.0.0.5", 60001, wq::ChannelId{4, 0});
    info.SetFulfilled(true);
    info.SetLoop(true, 1.5e9, 1.5e9 + 60);
    // Despite its name the method changes the record: on a match it also resets it. The mismatches
    // therefore come first, a wrong channel here and then a host that merely begins like the
    // stored one. The port is not compared.
    EXPECT_FALSE(info.IsSameSource(u"10.0.0.5", 5));
    EXPECT_EQ(info.GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_FALSE(info.IsSameSource(u"10.0.0.50", 4));
    EXPECT_TRUE(info.IsSameSource(u"10.0.0.5", 4));
    EXPECT_EQ(info.GetViewerType(), 0u);
    EXPECT_EQ(info.Connection().port, -1);
    // A reset does not restore the values of a new record: speed becomes 1 instead of 0, and the
    // seek time 0 instead of the far future.
    EXPECT_EQ(info.GetSpeed(), 1.0);
    EXPECT_EQ(info.GetSeekTime(), 0.0);
    // Kept by a reset: presentation, loop and id.
    EXPECT_TRUE(info.IsFulfilled());
    double begin = 0, end = 0;
    EXPECT_TRUE(info.GetLoop(begin, end));
    EXPECT_EQ(end - begin, 60);
    EXPECT_EQ(info.GetViewerId(), 2);
}

TEST(ViewerInfo, CopiesEveryFieldAndSelfAssignmentIsHarmless)
{
    ViewerInfo info(5);
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetChannelName(u"Gate");
    info.Rois().push_back(ViewerRoi{});
    // The values after the first are live, forward, speed and paused.
    info.SetPlayState(ViewerPlayState{0, false, false, 4.0, true});
    ViewerInfo copy(info);
    EXPECT_EQ(copy.GetChannelName(), u"Gate");
    EXPECT_EQ(copy.Rois().size(), 1u);
    EXPECT_FALSE(copy.IsForward());
    EXPECT_TRUE(copy.IsPaused());
    // Assigning through a reference keeps compilers from flagging the plain form. The contents
    // must survive being copied onto themselves.
    ViewerInfo& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.GetChannelName(), u"Gate");
}

TEST(ViewerInfo, PopupXmlByKind)
{
    ViewerInfo info(1);
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetConnection(u"h", 1, wq::ChannelId{2, 1});
    // The id comes from the argument, not from the record, whose own id is 1. A live element
    // carries no direction, speed or time.
    EXPECT_EQ(info.ToPopupXml(7), u"<wq:playlive id='7' channel='2:1' />");
    info.SetLive(false);
    info.SetForward(false);
    info.SetSpeed(4);
    info.SetSeekTime(1.5e9);
    EXPECT_EQ(info.ToPopupXml(7),
              u"<wq:playback id='7' channel='2:1' seek_time='1500000000.000000' direction='B' speed='X4' />");
    // Speeds as a pop-up reads them back: halves and quarters exactly, others rounded half up.
    const struct {
        double speed;
        const char16_t* text;
    } speeds[] = {{0.5, u"X05"}, {0.25, u"X025"}, {32, u"X32"}, {2.5, u"X3"}, {3, u"X3"}};
    for (const auto& c : speeds) {
        info.SetSpeed(c.speed);
        // The search includes both quotes, so X3 cannot be found inside X32.
        EXPECT_NE(info.ToPopupXml(7).find(u"speed='" + std::u16string(c.text) + u"'"), std::u16string::npos) << c.speed;
    }
    info.SetViewerType(ViewerInfo::kTypeMap);
    // Ampersands and apostrophes must be escaped, as the attribute itself is enclosed in
    // apostrophes. The entities in the result are not escaped a second time.
    info.SetMapUrl(u"a.htm?x=1&y='2'");
    EXPECT_EQ(info.ToPopupXml(7), u"<wq:playmap id='7' url='a.htm?x=1&amp;y=&apos;2&apos;' />");
    // This type has no pop-up element, and the empty text says so.
    info.SetViewerType(ViewerInfo::kTypeRoi);
    EXPECT_EQ(info.ToPopupXml(7), u"");
}

// The pipeline reports live, direction and speed together: the pop-up element never mixes two
// reports (a playback element with the direction and speed of a live one).
TEST(ViewerInfo, PopupXmlTakesOneReportWhileThePipelineWrites)
{
    ViewerInfo info(1);
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetConnection(u"h", 1, wq::ChannelId{2, 1});
    std::atomic<bool> stop{false};
    // Switches between two complete reports, live forward at 1 and playback backward at 4, until
    // told to stop.
    std::thread pipeline([&] {
        for (bool live = false; !stop.load(); live = !live)
            info.SetPlayState(live ? ViewerPlayState{0, true, true, 1.0, false} : ViewerPlayState{0, false, false, 4.0, false});
    });
    const std::u16string live = u"<wq:playlive id='1' channel='2:1' />";
    for (int i = 0; i < 20000; ++i) {
        const std::u16string xml = info.ToPopupXml(1);
        // Before the first write the record is live by default and passes as well. A mixture would
        // be a playback element without direction B and speed X4. The seek time is not compared.
        if (xml != live && xml.find(u"direction='B' speed='X4'") == std::u16string::npos) {
            ADD_FAILURE() << wq::Utf16ToUtf8(xml);
            // Leaves only the loop, so the thread is still stopped and joined after a failure.
            break;
        }
    }
    stop = true;
    pipeline.join();
}

// The pipeline reports each picture's time from its own thread while the window copies and reads
// the record: every read sees a whole time that was written (a sanitizer build sees any race).
TEST(ViewerInfo, SeekTimeWrittenByThePipelineIsReadWhole)
{
    ViewerInfo info(1);
    // Needed before the loop: the default seek time lies far above the final 5001, so reading it
    // would end the loop at once.
    info.SetSeekTime(1.0);
    constexpr int kTimes = 20000;
    std::thread pipeline([&] {
        for (int i = 1; i <= kTimes; ++i)
            info.SetSeekTime(1.0 + i * 0.25);
    });
    double last = 1.0;
    bool ordered = true;
    while (last < 1.0 + kTimes * 0.25) {
        const ViewerInfo copy(info);
        // The copy is made first, so the record itself may already hold a newer time; the later of
        // the two is used.
        const double now = std::max(copy.GetSeekTime(), info.GetSeekTime());
        // Times must not go backwards and must be 1 plus a whole number of quarters. Quarters are
        // exact in binary, so a value pieced together from two writes would most likely fail the
        // test.
        ordered = ordered && now >= last && (now - 1.0) * 4 == static_cast<double>(static_cast<int>((now - 1.0) * 4));
        last = now;
    }
    pipeline.join();
    EXPECT_TRUE(ordered);
}

TEST(ViewerRoi, DefaultsAndWindowColours)
{
    ViewerRoi roi;
    EXPECT_EQ(roi.type, 1);
    EXPECT_EQ(roi.number, -1);
    EXPECT_EQ(roi.selectedColour, 0xFFFFFF00u);
    EXPECT_TRUE(roi.adjustable && roi.marked && roi.selectable && roi.deletable);
    // The arguments hold red in the lowest byte, the stored colours are ARGB with full alpha.
    // 0x00FF0000 is thus blue and becomes 0xFF0000FF; the current colour follows the normal one.
    roi.SetColors(0x0000FFFF, 0x00FF0000);
    EXPECT_EQ(roi.selectedColour, 0xFFFFFF00u);
    EXPECT_EQ(roi.normalColour, 0xFF0000FFu);
    EXPECT_EQ(roi.currentColour, 0xFF0000FFu);

    // The difference is truncated, not each edge: 5.5 - 1.9 = 3.6 gives 3, where truncated edges
    // would give 5 - 1 = 4. The height is 3.2 + 1.9 = 5.1, so 5.
    wq::FloatRect rect{1.9f, -1.9f, 5.5f, 3.2f};
    EXPECT_EQ(rect.width(), 3); //< whole pixels, truncated
    EXPECT_EQ(rect.height(), 5);
}

TEST(FormatTimeValue, MillisecondsFollowTheSeconds)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // A time of exactly one day after the epoch gives an empty text, not midnight.
    EXPECT_EQ(wq::FormatTimeValue(86400.0, u"%H:%M:%S", true), u"");
    EXPECT_EQ(wq::FormatTimeValue(1500000000.25, u"%H:%M:%S", true), u"02:40:00.250");
    // The milliseconds follow the seconds even when more text comes after them. A format without
    // seconds, as in the next case, gets them at the end.
    EXPECT_EQ(wq::FormatTimeValue(1500000000.25, u"%H:%M:%S %Y", true), u"02:40:00.250 2017");
    EXPECT_EQ(wq::FormatTimeValue(1500000000.25, u"%Y-%m-%d", true), u"2017-07-14.250");
    EXPECT_EQ(wq::FormatTimeValue(1500000000.25, u"%H:%M", false), u"02:40");
}

} // namespace
