#include "xutil/timestamp.h"

#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <thread>

#include <ace/Time_Value.h>

#include "platform/win/WinTypes.h"
#include "xutil/exception.h"

namespace wq {

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

bool IsLeapYear(int64_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int32_t DaysInMonth(int64_t year, int32_t month)
{
    static constexpr int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

/** The range of dates and times the system's calendar conversions accept. */
bool IsValidCalendarTime(const TimeFields& f)
{
    if (f.year < 1601 || f.year > 30827 || f.month < 1 || f.month > 12)
        return false;
    if (f.day < 1 || f.day > DaysInMonth(f.year, f.month))
        return false;
    return f.hour >= 0 && f.hour <= 23 && f.minute >= 0 && f.minute <= 59 && f.second >= 0 &&
           f.second <= 59 && f.microsecond >= 0 && f.microsecond <= 999999;
}

std::tm ToTm(const TimeFields& f)
{
    std::tm tm{};
    tm.tm_year = f.year - 1900;
    tm.tm_mon = f.month - 1;
    tm.tm_mday = f.day;
    tm.tm_hour = f.hour;
    tm.tm_min = f.minute;
    tm.tm_sec = f.second;
    return tm;
}

TimeFields FromTm(const std::tm& tm, int32_t milliseconds)
{
    TimeFields f;
    f.day = tm.tm_mday;
    f.month = tm.tm_mon + 1;
    f.year = tm.tm_year + 1900;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.microsecond = milliseconds * 1000;
    f.dayOfWeek = tm.tm_wday;
    f.reserved = 0;
    return f;
}

/** Whole seconds plus the fields' milliseconds; throws when the seconds leave 32 bits. */
TimeValue MakeTimeValue(int64_t seconds, int32_t microsecond)
{
    if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
        WQ_THROW(InvalidArgumentException);
    return TimeValue(static_cast<int32_t>(seconds), microsecond / 1000 * 1000);
}

/** Splits a value into whole seconds (rounded down) and the milliseconds after them. */
void SplitFloor(const TimeValue& value, int64_t& seconds, int32_t& milliseconds)
{
    const int64_t total = static_cast<int64_t>(value.seconds) * kMicrosPerSecond + value.microseconds;
    seconds = total / kMicrosPerSecond;
    int64_t rest = total % kMicrosPerSecond;
    if (rest < 0) {
        rest += kMicrosPerSecond;
        --seconds;
    }
    milliseconds = static_cast<int32_t>(rest / 1000);
}

TimeFields UtcFieldsOf(int64_t seconds, int32_t milliseconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!gmtime_r(&t, &tm))
        WQ_THROW(InvalidArgumentException);
    return FromTm(tm, milliseconds);
}

TimeFields LocalFieldsOf(int64_t seconds, int32_t milliseconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        WQ_THROW(InvalidArgumentException);
    return FromTm(tm, milliseconds);
}

/** Whole seconds since 1970 of fields read as UTC (milliseconds not counted). */
int64_t UtcSecondsOf(const TimeFields& fields)
{
    if (!IsValidCalendarTime(fields))
        WQ_THROW(InvalidArgumentException);
    std::tm tm = ToTm(fields);
    return timegm(&tm);
}

class SystemClockImpl : public Clock {
public:
    TimeValue Now() const override { return TimeValue::Now(); }
};

} // namespace

void TimeValue::SetSeconds(double x)
{
    if (!(x > -2147483649.0 && x < 2147483648.0))
        WQ_THROW(InvalidArgumentException);
    const int32_t whole = static_cast<int32_t>(x);
    const int32_t micros = static_cast<int32_t>((x - whole) * 1e6 + 0.5);
    *this = TimeValue(whole, micros);
}

TimeValue& TimeValue::operator+=(const TimeValue& other)
{
    const int64_t s = static_cast<int64_t>(seconds) + other.seconds;
    const int64_t us = static_cast<int64_t>(microseconds) + other.microseconds; // |us| < 2e6
    seconds = static_cast<int32_t>(static_cast<uint32_t>(s));
    microseconds = static_cast<int32_t>(us);
    Normalize();
    return *this;
}

TimeValue& TimeValue::operator-=(const TimeValue& other)
{
    const int64_t s = static_cast<int64_t>(seconds) - other.seconds;
    const int64_t us = static_cast<int64_t>(microseconds) - other.microseconds;
    seconds = static_cast<int32_t>(static_cast<uint32_t>(s));
    microseconds = static_cast<int32_t>(us);
    Normalize();
    return *this;
}

ACE_Time_Value TimeValue::ToAceTimeValue() const
{
    return ACE_Time_Value(static_cast<time_t>(seconds), static_cast<suseconds_t>(microseconds));
}

TimeValue TimeValue::Now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return TimeValue(static_cast<int32_t>(static_cast<uint32_t>(micros / kMicrosPerSecond)),
                     static_cast<int32_t>(micros % kMicrosPerSecond));
}

TimeFields TimeValue::ToUtcFields() const
{
    int64_t wholeSeconds = 0;
    int32_t milliseconds = 0;
    SplitFloor(*this, wholeSeconds, milliseconds);
    return UtcFieldsOf(wholeSeconds, milliseconds);
}

TimeValue TimeFields::ToTimeValue() const
{
    return MakeTimeValue(UtcSecondsOf(*this), microsecond);
}

TimeValue TimeFields::LocalToTimeValue() const
{
    return LocalFieldsToUtcTimeValue(*this);
}

std::string TimeFields::ToHttpDate() const
{
    return FormatGmtDate(*this);
}

TimeFields TimeFields::FromSystemTime(const SYSTEMTIME& time)
{
    TimeFields f;
    f.day = time.wDay;
    f.month = time.wMonth;
    f.year = time.wYear;
    f.hour = time.wHour;
    f.minute = time.wMinute;
    f.second = time.wSecond;
    f.microsecond = time.wMilliseconds * 1000;
    f.dayOfWeek = time.wDayOfWeek;
    f.reserved = 0;
    return f;
}

SYSTEMTIME TimeFields::ToSystemTime() const
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDayOfWeek = static_cast<WORD>(dayOfWeek);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    st.wMilliseconds = static_cast<WORD>(microsecond / 1000);
    return st;
}

TimeValue LocalFieldsToUtcTimeValue(const TimeFields& localFields)
{
    if (!IsValidCalendarTime(localFields))
        WQ_THROW(InvalidArgumentException);
    std::tm tm = ToTm(localFields);
    tm.tm_isdst = -1; // the zone's rule at that date decides
    errno = 0;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1) && errno != 0)
        WQ_THROW(InvalidArgumentException);
    return MakeTimeValue(t, localFields.microsecond);
}

TimeValue LocalSystemTimeToTimeValue(const SYSTEMTIME& localTime)
{
    return LocalFieldsToUtcTimeValue(TimeFields::FromSystemTime(localTime));
}

TimeValue UtcFieldsToLocalTimeValue(const TimeFields& utcFields)
{
    const TimeFields local = LocalFieldsOf(UtcSecondsOf(utcFields), utcFields.microsecond / 1000);
    return MakeTimeValue(UtcSecondsOf(local), local.microsecond);
}

TimeValue UtcSystemTimeToLocalTimeValue(const SYSTEMTIME& utcTime)
{
    return UtcFieldsToLocalTimeValue(TimeFields::FromSystemTime(utcTime));
}

TimeValue LocalToUtcTimeValue(const TimeValue& localForm)
{
    return LocalFieldsToUtcTimeValue(localForm.ToUtcFields());
}

TimeValue UtcToLocalTimeValue(const TimeValue& utc)
{
    return UtcFieldsToLocalTimeValue(utc.ToUtcFields());
}

std::string FormatGmtDate(const TimeFields& fields)
{
    static constexpr const char* kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[13] = {"???", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* dayName = fields.dayOfWeek >= 0 && fields.dayOfWeek <= 6 ? kDays[fields.dayOfWeek] : "???";
    const char* monthName = fields.month >= 0 && fields.month <= 12 ? kMonths[fields.month] : "???";
    char text[96];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %s", dayName, fields.day, monthName,
                  fields.year, fields.hour, fields.minute, fields.second, "GMT");
    return text;
}

void SleepFor(const TimeValue& duration)
{
    const int64_t milliseconds = static_cast<int64_t>(duration.seconds) * 1000 + duration.microseconds / 1000;
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

const Clock& SystemClock()
{
    static const SystemClockImpl clock;
    return clock;
}

TimeValueCountdown::TimeValueCountdown(TimeValue* budget, const Clock& clock)
    : m_budget(budget), m_clock(clock)
{
    start();
}

TimeValueCountdown::~TimeValueCountdown()
{
    stop();
}

void TimeValueCountdown::start()
{
    if (!m_budget)
        return;
    m_start = m_clock.Now();
    m_stopped = false;
}

void TimeValueCountdown::stop()
{
    if (!m_budget || m_stopped)
        return;
    const TimeValue now = m_clock.Now();
    TimeValue elapsed = now - m_start;
    if (elapsed < TimeValue())
        elapsed = TimeValue(); // the wall clock was set back: count nothing rather than refund
    if (*m_budget > elapsed) {
        *m_budget -= elapsed;
        // Restart from now so that a second stop() without start() cannot spend the same
        // interval twice.
        m_start = now;
    } else {
        *m_budget = TimeValue();
        m_stopped = true;
    }
}

} // namespace wq
