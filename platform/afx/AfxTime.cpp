/*
 * Turns calendar fields into second and day counts, back again, and into text. CTime leaves zone
 * work to the C library (mktime, localtime_r, gmtime_r), while COleDateTime uses integer calendar
 * arithmetic and knows no zone. Both meet in std::tm, which FormatFields turns into text. A stored
 * COleDateTime below zero does not grow steadily with time, so range checks, sums and comparisons
 * first pass through Linear, and results go back through FromLinear. The field readers of
 * COleDateTime share Fields, which refuses a value whose status is not valid.
 */
#include "platform/afx/AfxTime.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Day count of 1970-01-01 since 1899-12-30.
constexpr int64_t kUnixEpochDay = 25569;
// The first and the end of the valid day counts: 0100-01-01 and 10000-01-01.
constexpr double kFirstDay = -657434.0;
// Exclusive, so that the whole of 9999-12-31 passes. Both bounds are compared with the result of
// Linear: 0100-01-01 06:00 is stored as -657434.25, below kFirstDay, but is -657433.75 once
// linear.
constexpr double kEndDay = 2958466.0;

bool IsLeap(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month indexes the table unchecked and must be 1 to 12; ValidFields tests it before calling
// this.
int DaysInMonth(int64_t year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23
        && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (eras of 400 years).
int64_t DaysFromCivil(int64_t y, int m, int d)
{
    // The year is taken to begin in March, which puts the leap day at its end; January and
    // February count to the year before.
    y -= m <= 2;
    // Rounds down for negative years too: -1 gives (-1 - 399) / 400 = -1, so yoe stays within 0 to
    // 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since the first of March. April is month 1 here: (153 + 2) / 5 = 31, the length of
    // March.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 moves day 0 from 0000-03-01 to 1970-01-01. For that
    // date era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era: 146096 gives 145999 / 365 = 399, where without it the result would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year that follows their March-based one.
    y = yoe + era * 400 + (m <= 2);
}

// A day count whose negative values run backward within a day as a steadily increasing number.
double Linear(double dt)
{
    if (dt >= 0)
        return dt;
    // The fraction is negative here but means time after the start of the day: -1.25 has day -1
    // and fraction -0.25, giving -1 + 0.25 = -0.75.
    const double day = std::trunc(dt);
    return day - (dt - day);
}

double FromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // The inverse of Linear: -0.75 has floor -1 and a fraction of 0.25, giving -1.25. It must be
    // floor, as trunc would put the value in the following day.
    const double day = std::floor(linear);
    return day - (linear - day);
}

void Append2(std::u16string& out, int value, bool trim)
{
    if (trim || value >= 10) {
        for (char c : std::to_string(value))
            out += static_cast<char16_t>(c);
        return;
    }
    out += u'0';
    out += static_cast<char16_t>(u'0' + value);
}

void AppendText(std::u16string& out, const char* text)
{
    for (; *text; ++text)
        out += static_cast<char16_t>(*text);
}

void AppendNumber(std::u16string& out, long long value, int width, bool trim)
{
    char buffer[32];
    // A width of 1 pads nothing, which is how trim works: day 5 of the year is "005" with width 3
    // and "5" when trimmed.
    std::snprintf(buffer, sizeof buffer, "%0*lld", trim ? 1 : width, value);
    AppendText(out, buffer);
}

// The codes of the C library's strftime in the "C" locale; '#' after '%' drops leading zeros.
std::u16string FormatFields(const WCHAR* format, const std::tm& t)
{
    static constexpr const char* kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr const char* kMonths[12] = {"January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December"};
    std::u16string out;
    if (!format)
        return out;
    for (const WCHAR* p = format; *p; ++p) {
        // A single % at the end of the format is copied as plain text.
        if (*p != u'%' || !p[1]) {
            out += *p;
            continue;
        }
        const WCHAR* start = p;
        ++p;
        const bool trim = *p == u'#';
        // The format ends in "%#": both characters are copied, and the loop must stop here because
        // its own ++p would step past the terminator.
        if (trim && !*++p) {
            out.append(start, p);
            break;
        }
        // Keeps the table index in range whatever the caller's tm holds; the added 7 lifts a
        // negative remainder.
        const int wday = (t.tm_wday % 7 + 7) % 7;
        const int mon = (t.tm_mon % 12 + 12) % 12;
        switch (*p) {
        case u'a': out.append(kDays[wday], kDays[wday] + 3); break;
        case u'A': AppendText(out, kDays[wday]); break;
        case u'b': out.append(kMonths[mon], kMonths[mon] + 3); break;
        case u'B': AppendText(out, kMonths[mon]); break;
        // The composite codes call this function again with a fixed format, so a '#' before c, x
        // or X changes nothing.
        case u'c': out += FormatFields(u"%a %b %d %H:%M:%S %Y", t); break;
        case u'd': Append2(out, t.tm_mday, trim); break;
        case u'H': Append2(out, t.tm_hour, trim); break;
        // Hours 0 and 12 both read 12, and 13 reads 1.
        case u'I': Append2(out, t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, trim); break;
        case u'j': AppendNumber(out, t.tm_yday + 1, 3, trim); break;
        case u'm': Append2(out, t.tm_mon + 1, trim); break;
        case u'M': Append2(out, t.tm_min, trim); break;
        case u'p': AppendText(out, t.tm_hour < 12 ? "AM" : "PM"); break;
        case u'S': Append2(out, t.tm_sec, trim); break;
        case u'w': AppendNumber(out, wday, 1, trim); break;
        case u'x': out += FormatFields(u"%m/%d/%y", t); break;
        case u'X': out += FormatFields(u"%H:%M:%S", t); break;
        // The second modulo keeps the two digits positive for years below zero, since Append2
        // builds its digit from a value of at least 0.
        case u'y': Append2(out, ((t.tm_year + 1900) % 100 + 100) % 100, trim); break;
        case u'Y': AppendNumber(out, t.tm_year + 1900LL, 4, trim); break;
        case u'%': out += u'%'; break;
        // Copies from the %, so an unknown code keeps its '#' as well.
        default: out.append(start, p + 1); break;
        }
    }
    return out;
}

std::tm TmOf(int64_t year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0; tm_isdst stays 0 unless the caller sets
    // it.
    t.tm_year = static_cast<int>(year - 1900);
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    const int64_t days = DaysFromCivil(year, month, day);
    // The extra + 7 serves days before 1970: -5 gives -1, then 6, a Saturday.
    t.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    t.tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    return t;
}

} // namespace

// ---- CTime ------------------------------------------------------------------------------------

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst)
{
    if (year < 1900 || !ValidFields(year, month, day, hour, minute, second))
        throw std::invalid_argument("CTime: fields name no date and time");
    std::tm t = TmOf(year, month, day, hour, minute, second);
    t.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
    // mktime returns -1 on failure, but -1 is also the valid second before 1970 UTC. Only errno
    // tells them apart, so it has to be cleared before the call.
    errno = 0;
    const std::time_t made = std::mktime(&t);
    if (made == static_cast<std::time_t>(-1) && errno != 0)
        throw std::invalid_argument("CTime: fields cannot be converted");
    m_time = made;
}

CTime::CTime(const SYSTEMTIME& localTime, int dst)
{
    // Leaves m_time at its default 0 without throwing. From 1900 on, bad fields still throw
    // through the constructor used below.
    if (localTime.wYear < 1900)
        return;
    *this = CTime(localTime.wYear, localTime.wMonth, localTime.wDay, localTime.wHour, localTime.wMinute,
        localTime.wSecond, dst);
}

CTime CTime::GetCurrentTime()
{
    return CTime(static_cast<int64_t>(std::time(nullptr)));
}

// Converts anew on each call, so a caller that needs several fields does less work with one
// GetLocalTm.
std::tm CTime::LocalTm() const
{
    const std::time_t t = static_cast<std::time_t>(m_time);
    std::tm fields{};
    if (!localtime_r(&t, &fields))
        return std::tm{};
    return fields;
}

std::tm CTime::GetGmtTm() const
{
    const std::time_t t = static_cast<std::time_t>(m_time);
    std::tm fields{};
    if (!gmtime_r(&t, &fields))
        return std::tm{};
    return fields;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& localTime) const
{
    const std::time_t t = static_cast<std::time_t>(m_time);
    std::tm f{};
    // Calls localtime_r itself because the all-zero tm that LocalTm returns on failure would pass
    // as a date in 1900. The years 1601 to 30827 are the range of SYSTEMTIME.
    if (!localtime_r(&t, &f) || f.tm_year + 1900 < 1601 || f.tm_year + 1900 > 30827)
        return false;
    localTime = SYSTEMTIME{static_cast<WORD>(f.tm_year + 1900), static_cast<WORD>(f.tm_mon + 1),
        static_cast<WORD>(f.tm_wday), static_cast<WORD>(f.tm_mday), static_cast<WORD>(f.tm_hour),
        static_cast<WORD>(f.tm_min), static_cast<WORD>(f.tm_sec), 0};
    return true;
}

CString CTime::Format(const WCHAR* format) const
{
    return CString(FormatFields(format, LocalTm()));
}

CString CTime::FormatGmt(const WCHAR* format) const
{
    return CString(FormatFields(format, GetGmtTm()));
}

// ---- COleDateTime -----------------------------------------------------------------------------

COleDateTime::COleDateTime(double dt)
    : m_dt(dt)
{
    const double linear = Linear(dt);
    // Written as a negated range so that NaN, for which both comparisons are false, becomes
    // invalid too. m_dt keeps the number given.
    if (!(linear >= kFirstDay && linear < kEndDay))
        m_status = invalid;
}

COleDateTime::COleDateTime(const CTime& time)
{
    SYSTEMTIME local{};
    // SetDateTime narrows the years further, to 100 to 9999, and marks the value invalid beyond
    // them.
    if (time.GetAsSystemTime(local))
        SetDateTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    return COleDateTime(CTime::GetCurrentTime());
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || !ValidFields(year, month, day, hour, minute, second)) {
        // A failed set also drops the earlier value, so operator double then gives 0.
        m_dt = 0.0;
        m_status = invalid;
        return 1;
    }
    const double days = static_cast<double>(DaysFromCivil(year, month, day) + kUnixEpochDay);
    // The sum is linear and has to be folded for storage: 1899-12-29 06:00 is day -1 plus 0.25, so
    // -0.75, stored as -1.25.
    m_dt = FromLinear(days + (hour * 3600 + minute * 60 + second) / static_cast<double>(kSecondsPerDay));
    m_status = valid;
    return 0;
}

bool COleDateTime::Fields(std::tm& fields) const
{
    if (m_status != valid)
        return false;
    const double linear = Linear(m_dt);
    // Tested again because m_dt and the status are open to callers: SetStatus(valid) can be put on
    // a number that is out of range.
    if (!(linear >= kFirstDay && linear < kEndDay))
        return false;
    // Whole seconds, the nearest to the stored fraction.
    const int64_t total = static_cast<int64_t>(std::llround(linear * kSecondsPerDay));
    int64_t day = total / kSecondsPerDay;
    int64_t second = total % kSecondsPerDay;
    // Integer division rounds toward zero, so negative totals need a step down: -0.75 days is
    // -64800 seconds, which gives day 0 and second -64800, corrected to day -1 and 21600, or
    // 06:00.
    if (second < 0) {
        second += kSecondsPerDay;
        --day;
    }
    int64_t year = 0;
    int month = 0, mday = 0;
    CivilFromDays(day - kUnixEpochDay, year, month, mday);
    fields = TmOf(year, month, mday, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
        static_cast<int>(second % 60));
    return true;
}

// The offset is added only to a real field, so a failure stays exactly -1.
int COleDateTime::Field(int std::tm::*member, int offset) const
{
    std::tm f;
    return Fields(f) ? f.*member + offset : -1;
}

int COleDateTime::GetYear() const { return Field(&std::tm::tm_year, 1900); }
int COleDateTime::GetMonth() const { return Field(&std::tm::tm_mon, 1); }
int COleDateTime::GetDay() const { return Field(&std::tm::tm_mday, 0); }
int COleDateTime::GetHour() const { return Field(&std::tm::tm_hour, 0); }
int COleDateTime::GetMinute() const { return Field(&std::tm::tm_min, 0); }
int COleDateTime::GetSecond() const { return Field(&std::tm::tm_sec, 0); }
int COleDateTime::GetDayOfWeek() const { return Field(&std::tm::tm_wday, 1); }
int COleDateTime::GetDayOfYear() const { return Field(&std::tm::tm_yday, 1); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    std::tm f;
    if (!Fields(f))
        return false;
    time = SYSTEMTIME{static_cast<WORD>(f.tm_year + 1900), static_cast<WORD>(f.tm_mon + 1), static_cast<WORD>(f.tm_wday),
        static_cast<WORD>(f.tm_mday), static_cast<WORD>(f.tm_hour), static_cast<WORD>(f.tm_min),
        static_cast<WORD>(f.tm_sec), 0};
    return true;
}

bool COleDateTime::GetAsCTime(CTime& time) const
{
    std::tm f;
    if (!Fields(f))
        return false;
    // The field constructor throws for years before 1900 and for times mktime refuses. It throws
    // before the assignment, so time is left as it was.
    try {
        time = CTime(f.tm_year + 1900, f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

CString COleDateTime::Format(const WCHAR* format) const
{
    std::tm f;
    if (!Fields(f))
        return CString();
    return CString(FormatFields(format, f));
}

COleDateTime& COleDateTime::operator+=(const COleDateTimeSpan& span)
{
    // The sum is made on the linear count: -1.25 plus half a day is -0.75 + 0.5 = -0.25, stored as
    // -1.75, 18:00 on the same day. Leaving the range makes the result invalid through the
    // constructor; a value that is not valid stays unchanged.
    if (m_status == valid)
        *this = COleDateTime(FromLinear(Linear(m_dt) + span.m_span));
    return *this;
}

COleDateTime& COleDateTime::operator-=(const COleDateTimeSpan& span)
{
    return *this += COleDateTimeSpan(-span.m_span);
}

COleDateTimeSpan operator-(const COleDateTime& a, const COleDateTime& b)
{
    if (a.m_status != COleDateTime::valid || b.m_status != COleDateTime::valid)
        return COleDateTimeSpan();
    return COleDateTimeSpan(Linear(a.m_dt) - Linear(b.m_dt));
}

bool operator==(const COleDateTime& a, const COleDateTime& b)
{
    // Values that are not valid are equal when their status is the same, whatever m_dt holds.
    // Stored -0.25 and 0.25 are equal, both being 06:00 on 1899-12-30.
    return a.m_status == b.m_status && (a.m_status != COleDateTime::valid || Linear(a.m_dt) == Linear(b.m_dt));
}

std::partial_ordering operator<=>(const COleDateTime& a, const COleDateTime& b)
{
    // Unordered makes <, > and their kin all false, for example between an invalid value and a
    // valid one.
    if (a.m_status != COleDateTime::valid || b.m_status != COleDateTime::valid)
        return a == b ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
    return Linear(a.m_dt) <=> Linear(b.m_dt);
}
