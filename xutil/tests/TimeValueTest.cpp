#include "xutil/timestamp.h"
#include "platform/win/WinTypes.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <future>
#include <optional>
#include <string>

#include <ace/Time_Value.h>
#include <gtest/gtest.h>

#include "xutil/exception.h"
#include "testing/support/ManualClock.h"
#include "xutil/tests/ScopedTimeZone.h"

namespace wq {
namespace {

using testing::ManualClock;

TEST(TimeValueTest, ConstructionNormalises)
{
    struct Case {
        int32_t s, us, wantS, wantUs;
    };
    const Case cases[] = {
        {1, 1000001, 2, 1},     {5, 1500000, 6, 500000},  {-1, 500000, 0, -500000}, {1, -1, 0, 999999},
        {0, -2500000, -2, -500000}, {-3, -1000000, -4, 0}, {2, -500000, 1, 500000},  {0, 999999, 0, 999999},
        {0, -999999, 0, -999999}, {-1, -999999, -1, -999999}, {2147483647, 999999, 2147483647, 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.s << " s " << c.us << " us");
        const TimeValue v(c.s, c.us);
        EXPECT_EQ(v.seconds, c.wantS);
        EXPECT_EQ(v.microseconds, c.wantUs);
    }
}

TEST(TimeValueTest, ArithmeticNormalises)
{
    EXPECT_EQ(TimeValue(1, 999999) + TimeValue(0, 2), TimeValue(2, 1));
    EXPECT_EQ(TimeValue(1, 0) - TimeValue(0, 1), TimeValue(0, 999999));
    EXPECT_EQ(TimeValue(0, 500000) - TimeValue(1, 0), TimeValue(0, -500000));
    EXPECT_EQ(TimeValue(-1, -999999) + TimeValue(-1, -999999), TimeValue(-3, -999998));
    TimeValue v(10, 0);
    v -= TimeValue(2, 500000);
    EXPECT_EQ(v, TimeValue(7, 500000));
    v += TimeValue(0, 600000);
    EXPECT_EQ(v, TimeValue(8, 100000));
}

TEST(TimeValueTest, OrderedBySecondsThenMicroseconds)
{
    EXPECT_LT(TimeValue(1, 999999), TimeValue(2, 0));
    EXPECT_LT(TimeValue(2, 0), TimeValue(2, 1));
    EXPECT_LT(TimeValue(0, -1), TimeValue());
    EXPECT_LT(TimeValue(-1, -1), TimeValue(-1, 0));
    EXPECT_EQ(TimeValue::earliest, TimeValue(1000000000, 0));
    EXPECT_EQ(TimeValue::latest.seconds, 2147483647);
    EXPECT_EQ(TimeValue::latest.microseconds, 999999);
    EXPECT_LT(TimeValue::earliest, TimeValue::latest);
}

TEST(TimeValueTest, SecondsAsFloatingPoint)
{
    TimeValue v;
    v.SetSeconds(1.25);
    EXPECT_EQ(v, TimeValue(1, 250000));
    v.SetSeconds(1234567890.5);
    EXPECT_EQ(v, TimeValue(1234567890, 500000));
    v.SetSeconds(0.75);
    EXPECT_EQ(v, TimeValue(0, 750000));
    v.SetSeconds(-1.25); // truncation toward zero, then half up
    EXPECT_EQ(v, TimeValue(-1, -249999));
    EXPECT_DOUBLE_EQ(TimeValue(2, -500000).ToSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(TimeValue(-2, -250000).ToSeconds(), -2.25);

    for (double bad : {1e12, -1e12, std::nan("")})
        EXPECT_THROW(v.SetSeconds(bad), InvalidArgumentException);
}

TEST(TimeValueTest, AceTimeValueCarriesBothFields)
{
    const ACE_Time_Value ace = TimeValue(12, 345678).ToAceTimeValue();
    EXPECT_EQ(ace.sec(), 12);
    EXPECT_EQ(ace.usec(), 345678);
}

TEST(TimeValueTest, NowIsTheWallClock)
{
    const TimeValue now = TimeValue::Now();
    const std::time_t before = std::time(nullptr);
    EXPECT_LE(std::abs(static_cast<int64_t>(now.seconds) - before), 2);
    EXPECT_GE(now.microseconds, 0);
    EXPECT_LT(SystemClock().Now() - now, TimeValue(60, 0));
}

TEST(TimeFieldsTest, UtcConversionsRoundTrip)
{
    struct Case {
        TimeValue value;
        TimeFields fields;
    };
    const Case cases[] = {
        {TimeValue(0, 0), {1, 1, 1970, 0, 0, 0, 0, 4, 0}},
        {TimeValue(784111777, 0), {6, 11, 1994, 8, 49, 37, 0, 0, 0}},
        {TimeValue(951782400, 123000), {29, 2, 2000, 0, 0, 0, 123000, 2, 0}},
        {TimeValue(2147483647, 999000), {19, 1, 2038, 3, 14, 7, 999000, 2, 0}},
        {TimeValue(-1, 0), {31, 12, 1969, 23, 59, 59, 0, 3, 0}},
        {TimeValue(-2147483647 - 1, 0), {13, 12, 1901, 20, 45, 52, 0, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.seconds);
        EXPECT_EQ(c.value.ToUtcFields(), c.fields);
        EXPECT_EQ(c.fields.ToTimeValue(), c.value);
    }
}

TEST(TimeFieldsTest, SubMillisecondsAreDroppedAndNegativeValuesRoundDown)
{
    EXPECT_EQ(TimeValue(100, 123456).ToUtcFields().microsecond, 123000);
    // -0.5 s is 23:59:59.500 of the day before.
    const TimeFields f = TimeValue(0, -500000).ToUtcFields();
    EXPECT_EQ(f, (TimeFields{31, 12, 1969, 23, 59, 59, 500000, 3, 0}));
    EXPECT_EQ(f.ToTimeValue(), TimeValue(0, -500000));
    EXPECT_EQ((TimeFields{1, 1, 1970, 0, 0, 1, 999999, 0, 7}).ToTimeValue(), TimeValue(1, 999000));
}

TEST(TimeFieldsTest, InvalidFieldsThrow)
{
    const TimeFields valid{15, 6, 2020, 12, 30, 45, 0, 0, 0};
    ASSERT_NO_THROW(valid.ToTimeValue());
    struct Case {
        const char* what;
        TimeFields fields;
    };
    auto with = [&](auto member, int32_t value) {
        TimeFields f = valid;
        f.*member = value;
        return f;
    };
    const Case cases[] = {
        {"month 0", with(&TimeFields::month, 0)},
        {"month 13", with(&TimeFields::month, 13)},
        {"day 0", with(&TimeFields::day, 0)},
        {"31 June", with(&TimeFields::day, 31)},
        {"hour 24", with(&TimeFields::hour, 24)},
        {"minute 60", with(&TimeFields::minute, 60)},
        {"second 60", with(&TimeFields::second, 60)},
        {"negative microseconds", with(&TimeFields::microsecond, -1)},
        {"1 000 000 microseconds", with(&TimeFields::microsecond, 1000000)},
        {"year 1600", with(&TimeFields::year, 1600)},
        {"year 2100: beyond 32-bit seconds", with(&TimeFields::year, 2100)},
        {"year 1800: before 32-bit seconds", with(&TimeFields::year, 1800)},
        {"29 Feb 2021", TimeFields{29, 2, 2021, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.fields.ToTimeValue(), InvalidArgumentException);
        EXPECT_THROW(LocalFieldsToUtcTimeValue(c.fields), InvalidArgumentException);
    }
    EXPECT_NO_THROW((TimeFields{29, 2, 2020, 0, 0, 0, 0, 0, 0}).ToTimeValue());
}

TEST(TimeFieldsTest, SystemTimeCarriesMilliseconds)
{
    const SYSTEMTIME st{2020, 6, 1, 15, 12, 30, 45, 789};
    const TimeFields f = TimeFields::FromSystemTime(st);
    EXPECT_EQ(f, (TimeFields{15, 6, 2020, 12, 30, 45, 789000, 1, 0}));
    const SYSTEMTIME back = f.ToSystemTime();
    EXPECT_EQ(back.wYear, 2020);
    EXPECT_EQ(back.wMonth, 6);
    EXPECT_EQ(back.wDayOfWeek, 1);
    EXPECT_EQ(back.wDay, 15);
    EXPECT_EQ(back.wHour, 12);
    EXPECT_EQ(back.wMinute, 30);
    EXPECT_EQ(back.wSecond, 45);
    EXPECT_EQ(back.wMilliseconds, 789);
}

TEST(TimeFieldsTest, GmtDateText)
{
    struct Case {
        TimeFields fields;
        const char* text;
    };
    const Case cases[] = {
        {{6, 11, 1994, 8, 49, 37, 0, 0, 0}, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {{1, 1, 1970, 0, 0, 0, 0, 4, 0}, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {{31, 12, 2021, 23, 59, 59, 0, 5, 0}, "Fri, 31 Dec 2021 23:59:59 GMT"},
        {{1, 0, 2000, 0, 0, 0, 0, 6, 0}, "Sat, 01 ??? 2000 00:00:00 GMT"},
        {{1, 13, 2000, 0, 0, 0, 0, 7, 0}, "???, 01 ??? 2000 00:00:00 GMT"},
        {{1, -1, 2000, 0, 0, 0, 0, -1, 0}, "???, 01 ??? 2000 00:00:00 GMT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatGmtDate(c.fields), c.text);
        EXPECT_EQ(c.fields.ToHttpDate(), c.text);
    }
    EXPECT_EQ(FormatGmtDate(TimeValue(784111777, 0).ToUtcFields()), "Sun, 06 Nov 1994 08:49:37 GMT");
}

using wq::test::ScopedTimeZone;

TEST(LocalTimeTest, FollowsTheZoneRuleOfTheConvertedDate)
{
    // A POSIX rule string needs no zone database: UTC+1 in winter, UTC+2 from the last Sunday
    // of March to the last Sunday of October.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* what;
        TimeFields local;
        TimeValue utc;
    };
    const Case cases[] = {
        {"winter", {15, 1, 2021, 12, 0, 0, 250000, 0, 0}, TimeValue(1610708400, 250000)}, // 11:00 UTC
        {"summer", {15, 7, 2021, 12, 0, 0, 0, 0, 0}, TimeValue(1626343200, 0)},           // 10:00 UTC
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LocalFieldsToUtcTimeValue(c.local), c.utc);
        EXPECT_EQ(c.local.LocalToTimeValue(), c.utc);
        EXPECT_EQ(LocalSystemTimeToTimeValue(c.local.ToSystemTime()), c.utc);

        TimeFields localAsUtc = c.local;
        const TimeValue localForm = localAsUtc.ToTimeValue();
        EXPECT_EQ(UtcToLocalTimeValue(c.utc), localForm);
        EXPECT_EQ(LocalToUtcTimeValue(localForm), c.utc);
        EXPECT_EQ(UtcFieldsToLocalTimeValue(c.utc.ToUtcFields()), localForm);
        EXPECT_EQ(UtcSystemTimeToLocalTimeValue(c.utc.ToUtcFields().ToSystemTime()), localForm);
    }
}

TEST(LocalTimeTest, NamedZoneWithDaylightSaving)
{
    ScopedTimeZone zone("Europe/Berlin");
    std::tm probe{};
    const std::time_t july = 1626343200;
    localtime_r(&july, &probe);
    if (probe.tm_gmtoff != 7200)
        GTEST_SKIP() << "the zone database has no Europe/Berlin";
    EXPECT_EQ(UtcToLocalTimeValue(TimeValue(1610708400, 0)), TimeValue(1610708400 + 3600, 0));
    EXPECT_EQ(UtcToLocalTimeValue(TimeValue(1626343200, 0)), TimeValue(1626343200 + 7200, 0));
}

TEST(CountdownTest, SpendsTheBudgetAcrossWaits)
{
    ManualClock clock;
    TimeValue budget(2, 0);
    {
        TimeValueCountdown countdown(&budget, clock);
        clock.Advance(TimeValue(0, 500000));
        countdown.stop();
        EXPECT_EQ(budget, TimeValue(1, 500000));
        EXPECT_FALSE(countdown.stopped());

        countdown.start();
        clock.Advance(TimeValue(1, 0));
        countdown.stop();
        EXPECT_EQ(budget, TimeValue(0, 500000));

        countdown.start();
        clock.Advance(TimeValue(0, 700000)); // longer than what is left
        countdown.stop();
        EXPECT_EQ(budget, TimeValue());
        EXPECT_TRUE(countdown.stopped());

        clock.Advance(TimeValue(5, 0));
        countdown.stop(); // stopped: nothing more happens
        EXPECT_EQ(budget, TimeValue());
    }
    EXPECT_EQ(budget, TimeValue());
}

TEST(CountdownTest, ExactlySpentBudgetStops)
{
    ManualClock clock;
    TimeValue budget(1, 0);
    TimeValueCountdown countdown(&budget, clock);
    clock.Advance(TimeValue(1, 0));
    countdown.stop();
    EXPECT_EQ(budget, TimeValue());
    EXPECT_TRUE(countdown.stopped());
}

TEST(CountdownTest, DestructorStopsAndAnIntervalIsCountedOnce)
{
    ManualClock clock;
    TimeValue budget(10, 0);
    {
        TimeValueCountdown countdown(&budget, clock);
        clock.Advance(TimeValue(1, 0));
        countdown.stop();
        EXPECT_EQ(budget, TimeValue(9, 0));
        clock.Advance(TimeValue(2, 0));
    } // the destructor counts only the 2 s since the last stop
    EXPECT_EQ(budget, TimeValue(7, 0));
}

TEST(CountdownTest, ClockSetBackCountsNothing)
{
    ManualClock clock;
    TimeValue budget(3, 0);
    TimeValueCountdown countdown(&budget, clock);
    clock.Advance(TimeValue(-60, 0));
    countdown.stop();
    EXPECT_EQ(budget, TimeValue(3, 0));
}

TEST(CountdownTest, NullBudgetDoesNothing)
{
    ManualClock clock;
    TimeValueCountdown countdown(nullptr, clock);
    clock.Advance(TimeValue(100, 0));
    countdown.stop();
    countdown.start();
    EXPECT_TRUE(countdown.stopped());
}

TEST(SleepTest, NonPositiveDurationsReturnAtOnce)
{
    // Each would sleep a minute or more were its sign lost; a generous bound tells returning at
    // once from that.
    for (const TimeValue d : {TimeValue(), TimeValue(-60, 0), TimeValue(0, -999999), TimeValue(-1, -500000)}) {
        auto done = std::async(std::launch::async, [d] { SleepFor(d); });
        EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready) << d.seconds << "." << d.microseconds;
    }
    // A positive duration does sleep, at least that long.
    const auto begin = std::chrono::steady_clock::now();
    SleepFor(TimeValue(0, 200000));
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(200));
}

} // namespace
} // namespace wq
