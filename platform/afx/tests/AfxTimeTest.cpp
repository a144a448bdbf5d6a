/*
 * Checks the GUI code's time types against tables of known dates, several of them read both ways:
 * from fields to a stored value and from that value back to fields. CTime counts UTC seconds but
 * shows local fields, so tests that depend on the offset first set a fixed zone with
 * ScopedTimeZone. COleDateTime counts days and reports bad fields through its status, where
 * CTime's field constructor throws.
 */
#include "platform/afx/AfxTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "xutil/tests/ScopedTimeZone.h"

namespace {

using wq::test::ScopedTimeZone;

std::string U8(const CString& text)
{
    return text.ToUtf8();
}

// A POSIX zone rule, whose sign is inverted: -1 means one hour ahead of UTC. Summer time runs from
// the last Sunday of March to the last Sunday of October. A fixed rule keeps the expected values
// independent of the machine's own zone.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(CTimeTest, LocalFieldsFollowTheZoneRuleOfTheirDate)
{
    ScopedTimeZone zone(kCentralEurope);
    struct Case {
        int y, mo, d, h, mi, s;
        int64_t utc;
        int dayOfWeek;
    } cases[] = {
        {2021, 1, 15, 12, 0, 0, 1610708400, 6},   // winter: UTC+1, a Friday
        {2021, 7, 15, 12, 0, 0, 1626343200, 5},   // summer: UTC+2, a Thursday
        {1970, 1, 1, 1, 0, 0, 0, 5},
        {2040, 2, 29, 23, 59, 59, 2214169199, 4}, // past 2038 and a leap day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        const CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetTime(), c.utc);
        // Built from the expected UTC seconds rather than from t, so an error in one direction
        // cannot hide an equal one in the other.
        const CTime back(c.utc);
        EXPECT_EQ(back.GetYear(), c.y);
        EXPECT_EQ(back.GetMonth(), c.mo);
        EXPECT_EQ(back.GetDay(), c.d);
        EXPECT_EQ(back.GetHour(), c.h);
        EXPECT_EQ(back.GetMinute(), c.mi);
        EXPECT_EQ(back.GetSecond(), c.s);
        EXPECT_EQ(back.GetDayOfWeek(), c.dayOfWeek);
        SYSTEMTIME st{};
        ASSERT_TRUE(back.GetAsSystemTime(st));
        EXPECT_EQ(CTime(st).GetTime(), c.utc);
    }
    // The daylight flag: summer fields read as standard time are one hour later in UTC.
    EXPECT_EQ(CTime(2021, 7, 15, 12, 0, 0, 0).GetTime(), 1626343200 + 3600);
    EXPECT_EQ(CTime(2021, 7, 15, 12, 0, 0, 1).GetTime(), 1626343200);
}

TEST(CTimeTest, FieldsThatNameNoTimeAreRefused)
{
    // Each row breaks one rule: year before 1900, month 13, 29 February in a common year, day 0,
    // hour 24, minute 60, second 60.
    const int bad[][6] = {{1899, 12, 31, 0, 0, 0}, {2021, 13, 1, 0, 0, 0}, {2021, 2, 29, 0, 0, 0},
        {2021, 1, 0, 0, 0, 0}, {2021, 1, 1, 24, 0, 0}, {2021, 1, 1, 0, 60, 0}, {2021, 1, 1, 0, 0, 60}};
    for (const auto& f : bad)
        EXPECT_THROW(CTime(f[0], f[1], f[2], f[3], f[4], f[5]), std::invalid_argument) << f[0] << "-" << f[1] << "-" << f[2];
    // A system time before 1900 is the time 0, as callers of the original expect.
    EXPECT_EQ(CTime(SYSTEMTIME{1601, 1, 0, 1, 0, 0, 0, 0}).GetTime(), 0);
}

TEST(CTimeTest, FormatCodes)
{
    ScopedTimeZone zone(kCentralEurope);
    const CTime t(2021, 7, 5, 9, 3, 7); // a Monday, day 186
    struct Case {
        const char16_t* format;
        const char* text;
    } cases[] = {
        {u"%Y-%m-%d %H:%M:%S", "2021-07-05 09:03:07"},
        {u" %Y-%m-%d   %H:%M:%S", " 2021-07-05   09:03:07"},
        {u"%H:%M:00", "09:03:00"},
        {u"%d", "05"},
        {u"%#d.%#m.%y", "5.7.21"},
        {u"%a %A %b %B", "Mon Monday Jul July"},
        {u"%I%p %j %w", "09AM 186 1"},
        {u"%x %X", "07/05/21 09:03:07"},
        {u"100%% %q", "100% %q"},
        {u"tail %", "tail %"},
    };
    // %#d drops the leading zero, so day 05 prints as 5. An unknown code such as %q and a lone %
    // at the end are copied through unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(U8(t.Format(c.format)), c.text) << c.text;
    EXPECT_EQ(U8(t.FormatGmt(u"%Y/%m/%d %H:%M:%S")), "2021/07/05 07:03:07");
    EXPECT_EQ(U8(CTime(2021, 7, 5, 15, 0, 0).Format(u"%I %p")), "03 PM");
}

TEST(CTimeTest, ArithmeticWithSpans)
{
    const CTime a(int64_t{1000000000});
    const CTimeSpan span(1, 2, 3, 4);
    EXPECT_EQ(span.GetTotalSeconds(), 93784);
    EXPECT_EQ((a + span).GetTime(), 1000093784);
    EXPECT_EQ((a + span) - a, span);
    EXPECT_EQ((a - span).GetTime(), 1000000000 - 93784);
    EXPECT_LT(a - span, a);
    // The parts truncate toward zero and all carry the sign: -93784 is -1 day, leaving -7384,
    // which is -2 hours, -3 minutes and -4 seconds. Rounding down would give -2 days.
    const CTimeSpan negative = a - (a + span);
    EXPECT_EQ(negative.GetDays(), -1);
    EXPECT_EQ(negative.GetHours(), -2);
    EXPECT_EQ(negative.GetMinutes(), -3);
    EXPECT_EQ(negative.GetSeconds(), -4);
    CTime b = a;
    b += CTimeSpan(60);
    b -= CTimeSpan(1);
    EXPECT_EQ(b.GetTime(), 1000000059);
}

TEST(COleDateTimeTest, DayCountsAndFields)
{
    // Whole days count from 30 December 1899, so 2.5 is noon on 1 January 1900.
    struct Case {
        double dt;
        int y, mo, d, h, mi, s, dayOfWeek;
    } cases[] = {
        {0.0, 1899, 12, 30, 0, 0, 0, 7},
        {2.5, 1900, 1, 1, 12, 0, 0, 2},
        {-1.25, 1899, 12, 29, 6, 0, 0, 6},  // the fraction counts forward from the day
        {36526.75, 2000, 1, 1, 18, 0, 0, 7},
        {59.0, 1900, 2, 27, 0, 0, 0, 3},
        {61.0, 1900, 3, 1, 0, 0, 0, 5},     // 1900 is no leap year
        {-657434.0, 100, 1, 1, 0, 0, 0, 6},
        {2958465.0 + 86399.0 / 86400, 9999, 12, 31, 23, 59, 59, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        const COleDateTime t(c.dt);
        ASSERT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.mo);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
        EXPECT_EQ(t.GetMinute(), c.mi);
        EXPECT_EQ(t.GetSecond(), c.s);
        EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
        const COleDateTime made(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(made.GetStatus(), COleDateTime::valid);
        // A second is no exact binary fraction of a day, so the values are compared with a
        // tolerance; 1e-9 days is about 0.09 milliseconds.
        EXPECT_NEAR(made.m_dt, c.dt, 1e-9);
    }
    EXPECT_EQ(COleDateTime(44197.0).GetDayOfYear(), 1); // 2021-01-01
    EXPECT_EQ(U8(COleDateTime(2021, 7, 5, 9, 3, 7).Format(u"%Y-%m-%d %H:%M:%S")), "2021-07-05 09:03:07");
}

TEST(COleDateTimeTest, InvalidValues)
{
    // Starts valid, so the first row also shows that a refused SetDateTime does not leave the old
    // date readable.
    COleDateTime t(2021, 7, 5, 9, 3, 7);
    const int bad[][6] = {{99, 1, 1, 0, 0, 0}, {10000, 1, 1, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2021, 0, 1, 0, 0, 0},
        {2021, 4, 31, 0, 0, 0}, {2021, 1, 1, -1, 0, 0}};
    for (const auto& f : bad) {
        EXPECT_EQ(t.SetDateTime(f[0], f[1], f[2], f[3], f[4], f[5]), 1);
        EXPECT_EQ(t.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(t.GetYear(), -1);
        EXPECT_EQ(t.GetDayOfWeek(), -1);
        EXPECT_TRUE(t.Format(u"%Y").IsEmpty());
        SYSTEMTIME st{};
        EXPECT_FALSE(t.GetAsSystemTime(st));
    }
    EXPECT_EQ(t.SetDateTime(2024, 2, 29, 23, 59, 59), 0);
    EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
    // One day before 1 January 100, one day after 31 December 9999, and a value too large for any
    // integer type, so the range must be tested before a conversion.
    for (double dt : {-657435.0, 2958466.0, 1e300})
        EXPECT_EQ(COleDateTime(dt).GetStatus(), COleDateTime::invalid) << dt;
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    EXPECT_TRUE(null.Format(u"%Y").IsEmpty());
}

TEST(COleDateTimeTest, LocalFieldsOfAnInstantAndBack)
{
    ScopedTimeZone zone(kCentralEurope);
    const COleDateTime summer{CTime(int64_t{1626343200})};
    EXPECT_EQ(U8(summer.Format(u"%Y-%m-%d %H:%M:%S")), "2021-07-15 12:00:00");
    const COleDateTime winter{CTime(int64_t{1610708400})};
    EXPECT_EQ(winter.GetHour(), 12);
    CTime back;
    ASSERT_TRUE(summer.GetAsCTime(back));
    EXPECT_EQ(back.GetTime(), 1626343200);
    EXPECT_FALSE(COleDateTime(1850, 1, 1, 0, 0, 0).GetAsCTime(back));
    // The weekday field says 0 although the date is a Thursday, and 999 milliseconds are set;
    // neither keeps the result from equalling summer.
    const COleDateTime fromSystem(SYSTEMTIME{2021, 7, 0, 15, 12, 0, 0, 999});
    EXPECT_EQ(fromSystem, summer);
}

TEST(COleDateTimeTest, OrderAndSpans)
{
    // -1.25 (29 Dec, 06:00) is later than -1.0 (29 Dec, 00:00) and earlier than -0.5 (30 Dec, 12:00).
    EXPECT_LT(COleDateTime(-1.0), COleDateTime(-1.25));
    EXPECT_LT(COleDateTime(-1.25), COleDateTime(0.5));
    // Subtracting the raw numbers would give 1.75. The fraction of -1.25 counts forward, so it
    // lies at -1 + 0.25 = -0.75, and 0.5 + 0.75 = 1.25.
    EXPECT_NEAR((COleDateTime(0.5) - COleDateTime(-1.25)).GetTotalDays(), 1.25, 1e-12);
    COleDateTime t(0.25);
    t -= COleDateTimeSpan(0, 12, 0, 0);
    EXPECT_DOUBLE_EQ(t.m_dt, -1.75); // 29 Dec, 18:00
    EXPECT_EQ(t.GetHour(), 18);
    t += COleDateTimeSpan(1.0);
    EXPECT_DOUBLE_EQ(t.m_dt, 0.75);
    const COleDateTime later = COleDateTime(2021, 12, 31, 23, 0, 0) + COleDateTimeSpan(0, 2, 0, 0);
    EXPECT_EQ(U8(later.Format(u"%Y-%m-%d %H:%M")), "2022-01-01 01:00");
    COleDateTime bad(0.0);
    bad.SetStatus(COleDateTime::invalid);
    EXPECT_FALSE(bad < COleDateTime(0.0));
    EXPECT_FALSE(bad > COleDateTime(0.0));
}

} // namespace
