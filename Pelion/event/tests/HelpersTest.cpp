// The time, rectangle and theme-scope helpers.

#include "Pelion/event/helpers/ThemeAutoApplyScope.h"
#include "Pelion/event/helpers/TimeHelpers.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "sdrv/viewer/FloatRect.h"
#include "xutil/tests/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

namespace {

std::tuple<int, int, int, int, int, int, int> Fields(const SYSTEMTIME& t)
{
    return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

TEST(TimeHelpers, NoTimeIsTheEpochAndMillisecondsAreTruncatedInLocalTime)
{
    wq::test::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    using F = std::tuple<int, int, int, int, int, int, int>;
    const std::vector<std::pair<double, F>> cases{
        {0.0, F{1970, 1, 1, 1, 0, 0, 0}},
        {-5.0, F{1970, 1, 1, 1, 0, 0, 0}},
        {86400.0, F{1970, 1, 1, 1, 0, 0, 0}}, //< the last value that means no time
        {86400.5, F{1970, 1, 2, 1, 0, 0, 500}},
        {1700000000.1239, F{2023, 11, 14, 23, 13, 20, 123}},
        {1690000000.0, F{2023, 7, 22, 6, 26, 40, 0}}, //< summer time
        {1e12, F{1970, 1, 1, 1, 0, 0, 0}},            //< beyond the range: no time
        {std::nan(""), F{1970, 1, 1, 1, 0, 0, 0}},
    };
    for (const auto& [seconds, expected] : cases) {
        const SYSTEMTIME local = pelion::SecondsToLocalSystemTime(seconds);
        EXPECT_EQ(Fields(local), expected) << seconds;
        EXPECT_EQ(local.wDayOfWeek, 0);
    }
}

TEST(TimeHelpers, FormatsAsTheViewerWindowsDoAndNoTimeAsNothing)
{
    wq::test::ScopedTimeZone zone("UTC");
    EXPECT_EQ(pelion::FormatTimeValueToStd(1700000000.25, u"%Y-%m-%d %H:%M:%S", true), u"2023-11-14 22:13:20.250");
    EXPECT_EQ(pelion::FormatTimeValueToStd(1700000000.25, u"%H:%M:%S", false), u"22:13:20");
    EXPECT_EQ(pelion::FormatTimeValueToStd(86400.0, u"%H:%M:%S", false), u"");
    EXPECT_EQ(pelion::FormatTimeValueToStd(-1.0, u"%H:%M:%S", true), u"");
}

TEST(FloatRect, KeepingMovesTheWholeRectangleAndNothingAtTheBound)
{
    wq::FloatRect r;
    EXPECT_EQ(r.left + r.top + r.right + r.bottom, 0.0f);
    r.Set(10.0f, 20.0f, 50.0f, 80.0f);
    EXPECT_EQ(r.CenterX(), 30.0f);
    EXPECT_EQ(r.CenterY(), 50.0f);

    r.KeepLeftAtLeast(10.0f);
    r.KeepTopAtLeast(20.0f);
    r.KeepRightAtMost(50.0f);
    r.KeepBottomAtMost(80.0f);
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom), std::make_tuple(10.0f, 20.0f, 50.0f, 80.0f));

    r.KeepLeftAtLeast(15.0f);
    EXPECT_EQ(std::make_tuple(r.left, r.right), std::make_tuple(15.0f, 55.0f));
    r.KeepRightAtMost(45.0f);
    EXPECT_EQ(std::make_tuple(r.left, r.right), std::make_tuple(5.0f, 45.0f));
    r.KeepTopAtLeast(30.0f);
    EXPECT_EQ(std::make_tuple(r.top, r.bottom), std::make_tuple(30.0f, 90.0f));
    r.KeepBottomAtMost(70.0f);
    EXPECT_EQ(std::make_tuple(r.top, r.bottom), std::make_tuple(10.0f, 70.0f));
    EXPECT_EQ(r.width(), 40);
    EXPECT_EQ(r.height(), 60);

    r.Offset(-5.0f, 2.5f);
    EXPECT_EQ(std::make_tuple(r.left, r.top, r.right, r.bottom), std::make_tuple(0.0f, 12.5f, 40.0f, 72.5f));
}

class RecordingTheme : public wq::AutoThemeBase {
public:
    void SetAutoApplyNewWindows(bool apply) override { calls.push_back(apply); }
    std::vector<bool> calls;
};

TEST(ThemeAutoApplyScope, SwitchesTheInstalledThemeOnAndOffWithoutCountingAndNothingWithoutOne)
{
    {
        wq::ThemeAutoApplyScope nothingInstalled;
    }
    RecordingTheme theme;
    wq::AutoThemeBase::Install(&theme);
    {
        wq::ThemeAutoApplyScope outer;
        {
            wq::ThemeAutoApplyScope inner;
        }
        EXPECT_EQ(theme.calls, (std::vector<bool>{true, true, false})) << "the inner end switches it off";
    }
    EXPECT_EQ(theme.calls, (std::vector<bool>{true, true, false, false}));
    wq::AutoThemeBase::Install(nullptr);
    {
        wq::ThemeAutoApplyScope again;
    }
    EXPECT_EQ(theme.calls.size(), 4u);
}

} // namespace
