#pragma once

// Time values (seconds and microseconds since 1970 UTC, always normalised), their calendar
// fields in UTC and local time, a replaceable clock and the countdown of a time budget.

#include "xutil/xutil_api.h"
#include <compare>
#include <cstdint>
#include <string>

class ACE_Time_Value;
/** The calendar record of the Win32 time calls (platform/win/WinTypes.h); only callers that
 *  convert to or from it include its definition. */
struct SYSTEMTIME;

namespace wq {

struct TimeFields;

/**
 * A point in time (seconds since 1970-01-01 00:00:00 UTC) or a duration. Normalised values have
 * microseconds within -999999..999999 with the sign of the seconds (or zero); the constructor,
 * every arithmetic operation and every conversion normalise. The zero value means "no time".
 * Values are compared by seconds, then microseconds.
 */
struct WQ_XUTIL_API TimeValue {
    int32_t seconds;
    int32_t microseconds;

    constexpr TimeValue(int32_t seconds = 0, int32_t microseconds = 0)
        : seconds(seconds), microseconds(microseconds)
    {
        Normalize();
    }

    /** The first time the system takes for a real time (1,000,000,000 s). */
    static const TimeValue earliest;
    /** The last representable time (2147483647 s, 999999 us). */
    static const TimeValue latest;

    /** Folds the microseconds into the seconds (see the type's comment). Seconds that leave
     *  the 32-bit range wrap around. */
    constexpr void Normalize()
    {
        int64_t s = seconds;
        int64_t us = microseconds;
        s += us / 1000000;
        us %= 1000000;
        if (s > 0 && us < 0) {
            us += 1000000;
            --s;
        } else if (s < 0 && us > 0) {
            us -= 1000000;
            ++s;
        }
        seconds = static_cast<int32_t>(static_cast<uint32_t>(s));
        microseconds = static_cast<int32_t>(us);
    }

    /** Seconds truncated toward zero; microseconds the rest, times 10^6, plus 0.5, truncated.
     *  Throws InvalidArgumentException when x is not a number or outside the 32-bit range. */
    void SetSeconds(double x);
    double ToSeconds() const { return microseconds / 1e6 + seconds; }

    TimeValue& operator+=(const TimeValue& other);
    TimeValue& operator-=(const TimeValue& other);
    friend TimeValue operator+(TimeValue a, const TimeValue& b) { return a += b; }
    friend TimeValue operator-(TimeValue a, const TimeValue& b) { return a -= b; }

    friend constexpr bool operator==(const TimeValue&, const TimeValue&) = default;
    friend constexpr auto operator<=>(const TimeValue&, const TimeValue&) = default;

    /** The same seconds and microseconds as an ACE time value. */
    ACE_Time_Value ToAceTimeValue() const;

    /** The current UTC time from the system clock. */
    static TimeValue Now();

    /** The calendar fields of the value read as UTC (microseconds kept to whole milliseconds,
     *  ninth field 0). Throws InvalidArgumentException when the value cannot be converted. */
    TimeFields ToUtcFields() const;
};

inline constexpr TimeValue TimeValue::earliest{1000000000, 0};
inline constexpr TimeValue TimeValue::latest{2147483647, 999999};

/**
 * Broken-down calendar time: day of month 1-31, month 1-12, year, hour, minute, second,
 * microsecond (whole milliseconds when it comes from a conversion), day of week (0 = Sunday)
 * and a ninth field that conversions set to 0.
 */
struct WQ_XUTIL_API TimeFields {
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t microsecond = 0;
    int32_t dayOfWeek = 0;
    int32_t reserved = 0;

    friend bool operator==(const TimeFields&, const TimeFields&) = default;

    /** The fields read as UTC; microseconds count to whole milliseconds and the day of week is
     *  not used. Throws InvalidArgumentException for fields that name no valid date and time
     *  (years 1601-30827) or a time outside the 32-bit seconds range. */
    TimeValue ToTimeValue() const;
    /** The fields read as local time (see LocalFieldsToUtcTimeValue). */
    TimeValue LocalToTimeValue() const;
    /** The date text of internet message headers (see FormatGmtDate). */
    std::string ToHttpDate() const;

    /** Milliseconds become microseconds x 1000; the ninth field is 0. */
    static TimeFields FromSystemTime(const SYSTEMTIME& time);
    /** Microseconds become milliseconds (divided by 1000); fields are cut to 16 bits. */
    SYSTEMTIME ToSystemTime() const;
};

// Local time follows the system's time zone with the rules in force at the converted date.
// A "local form" TimeValue counts the local wall-clock time as if it were UTC. Each of these
// throws InvalidArgumentException when the input names no valid time.

/** A local calendar time as a UTC time value. */
WQ_XUTIL_API TimeValue LocalSystemTimeToTimeValue(const SYSTEMTIME& localTime);
/** Local calendar fields as a UTC time value. */
WQ_XUTIL_API TimeValue LocalFieldsToUtcTimeValue(const TimeFields& localFields);
/** A UTC calendar time as a local-form time value. */
WQ_XUTIL_API TimeValue UtcSystemTimeToLocalTimeValue(const SYSTEMTIME& utcTime);
/** UTC calendar fields as a local-form time value. */
WQ_XUTIL_API TimeValue UtcFieldsToLocalTimeValue(const TimeFields& utcFields);
/** A local-form time value as UTC. */
WQ_XUTIL_API TimeValue LocalToUtcTimeValue(const TimeValue& localForm);
/** A UTC time value in local form. */
WQ_XUTIL_API TimeValue UtcToLocalTimeValue(const TimeValue& utc);

/** "Sun, 06 Nov 1994 08:49:37 GMT". A day of week outside 0-6 or a month outside 1-12 is
 *  written "???". */
WQ_XUTIL_API std::string FormatGmtDate(const TimeFields& fields);

/** Sleeps seconds x 1000 + microseconds / 1000 milliseconds; nothing for a negative value. */
WQ_XUTIL_API void SleepFor(const TimeValue& duration);

/** A source of the current time; tests replace the system's. */
class WQ_XUTIL_API Clock {
public:
    virtual ~Clock() = default;
    virtual TimeValue Now() const = 0;
};

/** The system clock (TimeValue::Now). */
WQ_XUTIL_API const Clock& SystemClock();

/**
 * Spends a time budget across several waits. Constructed over a pointer to the caller's
 * remaining budget (null: no limit, and the countdown does nothing), it starts at once. stop()
 * takes the time elapsed since the start off the budget: while budget remains it keeps running
 * from now on; when the elapsed time reaches the budget, the budget becomes zero and the
 * countdown stops. start() restarts it from now. The destructor calls stop().
 *
 * A caller that waits several times calls stop() and start() around each wait, passes the
 * remaining budget to the wait, and ends when the budget is zero.
 */
class WQ_XUTIL_API TimeValueCountdown {
public:
    explicit TimeValueCountdown(TimeValue* budget, const Clock& clock = SystemClock());
    ~TimeValueCountdown();
    TimeValueCountdown(const TimeValueCountdown&) = delete;
    TimeValueCountdown& operator=(const TimeValueCountdown&) = delete;

    void start();
    void stop();
    bool stopped() const { return m_stopped; }

private:
    TimeValue* m_budget;
    const Clock& m_clock;
    TimeValue m_start;
    bool m_stopped = true;
};

} // namespace wq
