// The main frame's rules: the half-screen rule, the memory warning and video-wall command lines.

#include "Pelion/app/frame/FrameRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(FrameRulesTest, AHeavyLoadIsMemoryAtItsBurstBoundOrAnOverloadAsLongAsTheDisconnectBound)
{
    struct Case {
        int kind, usage, seconds;
        bool heavy;
    };
    for (const Case c : {Case{1, 89, 10, false}, Case{1, 90, 10, true}, Case{0, 99, 29, false}, Case{0, 99, 30, true},
                         Case{0, 95, 10, false}, Case{1, 50, 30, true}})
        EXPECT_EQ(pelion::IsHeavyLoad(c.kind, c.usage, c.seconds, 90, 30), c.heavy) << c.kind << " " << c.usage << " " << c.seconds;
}

TEST(FrameRulesTest, NoticesComeUpOverTheFramesPartOfItsMonitor)
{
    struct Case {
        const char* what;
        CRect work, frame;
        CPoint corner;
    };
    const Case cases[] = {
        {"maximised", CRect(0, 0, 1920, 1040), CRect(-4, -4, 1924, 1044), CPoint(1920, 1040)},
        {"the left half of a wide screen", CRect(0, 0, 3840, 1080), CRect(-4, -4, 1924, 1084), CPoint(1924, 1080)},
        {"the right half, on a monitor right of the origin", CRect(3840, 0, 7680, 1080), CRect(5760, 0, 7680, 1080),
         CPoint(7680, 1080)},
        {"a restored frame", CRect(0, 0, 1920, 1040), CRect(100, 50, 900, 700), CPoint(900, 700)},
        {"no frame", CRect(0, 0, 1920, 1040), CRect(), CPoint(1920, 1040)},
        {"a frame off its monitor", CRect(0, 0, 1920, 1040), CRect(2000, 0, 2500, 500), CPoint(1920, 1040)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pelion::NoticeCorner(c.work, c.frame), c.corner) << c.what;
}

TEST(FrameRulesTest, AMaximisedFrameTakesTheLeftHalfOfAVeryWideScreen)
{
    const CRect work(0, 0, 3360, 1050);
    const auto half = pelion::HalfScreenRect(work, 3360, true);
    ASSERT_TRUE(half.has_value());
    EXPECT_EQ(*half, CRect(-4, -4, 1684, 1054));
    EXPECT_FALSE(pelion::HalfScreenRect(CRect(0, 0, 3359, 1050), 3359, true).has_value());
    EXPECT_FALSE(pelion::HalfScreenRect(work, 3360, false).has_value());
    // A wide screen right of another: the left half of its own work area.
    EXPECT_EQ(pelion::HalfScreenRect(CRect(1920, 0, 5280, 1050), 3360, true), CRect(1916, -4, 3604, 1054));
}

TEST(FrameRulesTest, TheMemoryWarningCountsWholeMebibytes)
{
    EXPECT_TRUE(pelion::NeedsMemoryWarning(1887436799ull));
    EXPECT_FALSE(pelion::NeedsMemoryWarning(0x70800000ull));
    EXPECT_FALSE(pelion::NeedsMemoryWarning(0x70800000ull + 0xFFFFF));
    EXPECT_TRUE(pelion::NeedsMemoryWarning(0x70800000ull - 1));
}

TEST(FrameRulesTest, VideoWallCommandLines)
{
    EXPECT_EQ(pelion::VideoWallCommandLine(false, u"10.0.0.2", 1, 2, u"\\\\.\\mailslot\\WqdMailSlotLumoView99", u"g1"),
              CString(u" localip:10.0.0.2 monitor:1 patternidx:2 mailslot:\\\\.\\mailslot\\WqdMailSlotLumoView99 wqnp_group:g1"));
    EXPECT_EQ(pelion::VideoWallCommandLine(true, u"10.0.0.2", 3, 0, u"slot", u"g1"),
              CString(u" localip:10.0.0.2 monitor:3 mailslot:slot alarmpopup"));
}

TEST(FrameRulesTest, TheWriteFilterCacheWarnsFromNineTenthsOfItsThreshold)
{
    constexpr uint64_t kMiB = 1 << 20;
    EXPECT_FALSE(pelion::WriteFilterCacheNearlyFull(100 * kMiB, 40 * kMiB, 50 * kMiB - 1));
    EXPECT_TRUE(pelion::WriteFilterCacheNearlyFull(100 * kMiB, 40 * kMiB, 50 * kMiB));
    EXPECT_TRUE(pelion::WriteFilterCacheNearlyFull(0, 0, 0)); // no threshold: always full
}

TEST(FrameRulesTest, AMonitorMissingForARunKeepsItsStoredRoleAndTheFrameFindsAMonitor)
{
    using Roles = std::vector<CString>;
    struct Case {
        const char* what;
        Roles stored;
        int monitors;
        Roles run;
        bool changed;
    };
    for (const Case& k : {
             Case{"all there", {u"pelion", u"alarm_mode"}, 2, {u"pelion", u"alarm_mode"}, false},
             Case{"more there than stored", {u"pelion"}, 2, {u"pelion", u""}, false},
             Case{"the second one missing", {u"pelion", u"alarm_mode"}, 1, {u"pelion"}, true},
             Case{"the frame's own one missing", {u"alarm_mode", u"pelion"}, 1, {u"pelion"}, true},
             Case{"three stored, two there", {u"pelion", u"alarm_mode", u"lumo_view"}, 2, {u"pelion", u"alarm_mode"}, true},
             Case{"none there", {u"pelion"}, 0, {}, true},
         }) {
        SCOPED_TRACE(k.what);
        bool changed = !k.changed;
        EXPECT_EQ(pelion::MonitorRolesForRun(k.stored, k.monitors, &changed), k.run);
        EXPECT_EQ(changed, k.changed);
    }
}

} // namespace
