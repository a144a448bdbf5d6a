#pragma once

// The two time classes of the window layer. CTime is an instant (whole seconds since 1970 UTC)
// whose fields are read in local time; COleDateTime is a calendar date and time with no zone,
// kept as a day count since 1899-12-30 with the time of day as the fraction. Local time follows
// the system's zone with the rules in force at the converted date, not those of today.

#include <compare>
#include <cstdint>
#include <ctime>

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

/** A signed duration in whole seconds. */
class CTimeSpan {
public:
    constexpr CTimeSpan() = default;
    constexpr CTimeSpan(int64_t seconds) : m_span(seconds) {} // NOLINT: implicit as in the original
    constexpr CTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds)
    {
    }

    constexpr int64_t GetTimeSpan() const { return m_span; }
    constexpr int64_t GetDays() const { return m_span / 86400; }
    constexpr int64_t GetTotalHours() const { return m_span / 3600; }
    constexpr int64_t GetTotalMinutes() const { return m_span / 60; }
    constexpr int64_t GetTotalSeconds() const { return m_span; }
    /** The parts below a day, hour and minute (with the sign of the span). */
    constexpr int GetHours() const { return static_cast<int>(GetTotalHours() - GetDays() * 24); }
    constexpr int GetMinutes() const { return static_cast<int>(GetTotalMinutes() - GetTotalHours() * 60); }
    constexpr int GetSeconds() const { return static_cast<int>(m_span - GetTotalMinutes() * 60); }

    friend constexpr CTimeSpan operator+(CTimeSpan a, CTimeSpan b) { return a.m_span + b.m_span; }
    friend constexpr CTimeSpan operator-(CTimeSpan a, CTimeSpan b) { return a.m_span - b.m_span; }
    CTimeSpan& operator+=(CTimeSpan other) { m_span += other.m_span; return *this; }
    CTimeSpan& operator-=(CTimeSpan other) { m_span -= other.m_span; return *this; }
    friend constexpr bool operator==(CTimeSpan, CTimeSpan) = default;
    friend constexpr auto operator<=>(CTimeSpan, CTimeSpan) = default;

private:
    int64_t m_span = 0;
};

/**
 * An instant in whole seconds since 1970-01-01 00:00:00 UTC (64-bit). The field readers and
 * Format give local time; FormatGmt and GetGmtTm give UTC.
 */
class CTime {
public:
    constexpr CTime() = default;
    constexpr CTime(int64_t time) : m_time(time) {} // NOLINT: implicit as in the original
    /** Local calendar fields; dst -1 lets the zone's rule at that date decide, 0 reads them as
     *  standard time, 1 as daylight saving time. Throws std::invalid_argument for fields that
     *  name no date and time from the year 1900 on. */
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    /** A local SYSTEMTIME (milliseconds dropped); a year before 1900 gives the time 0. */
    explicit CTime(const SYSTEMTIME& localTime, int dst = -1);

    /** Now, from the system clock. */
    static CTime GetCurrentTime();

    int64_t GetTime() const { return m_time; }
    int GetYear() const { return LocalTm().tm_year + 1900; }
    int GetMonth() const { return LocalTm().tm_mon + 1; }
    int GetDay() const { return LocalTm().tm_mday; }
    int GetHour() const { return LocalTm().tm_hour; }
    int GetMinute() const { return LocalTm().tm_min; }
    int GetSecond() const { return LocalTm().tm_sec; }
    /** 1 = Sunday ... 7 = Saturday. */
    int GetDayOfWeek() const { return LocalTm().tm_wday + 1; }

    std::tm GetLocalTm() const { return LocalTm(); }
    std::tm GetGmtTm() const;
    /** The local fields; false (and nothing written) when the time cannot be converted. */
    bool GetAsSystemTime(SYSTEMTIME& localTime) const;

    /** strftime codes (%Y %m %d %H %M %S %y %j %a %A %b %B %p %I %w %c %x %X %%) in local time,
     *  the "C" names of days and months. An unknown code stays as it is. */
    CString Format(const WCHAR* format) const;
    CString FormatGmt(const WCHAR* format) const;

    CTime& operator+=(CTimeSpan span) { m_time += span.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan span) { m_time -= span.GetTimeSpan(); return *this; }
    friend CTime operator+(CTime t, CTimeSpan span) { return t += span; }
    friend CTime operator-(CTime t, CTimeSpan span) { return t -= span; }
    friend CTimeSpan operator-(CTime a, CTime b) { return a.m_time - b.m_time; }
    friend constexpr bool operator==(CTime, CTime) = default;
    friend constexpr auto operator<=>(CTime, CTime) = default;

private:
    /** Local fields; all zero when the time cannot be converted. */
    std::tm LocalTm() const;

    int64_t m_time = 0;
};

/** A COleDateTime duration in days (the fraction is the part of a day). */
class COleDateTimeSpan {
public:
    constexpr COleDateTimeSpan() = default;
    constexpr explicit COleDateTimeSpan(double days) : m_span(days) {}
    constexpr COleDateTimeSpan(long days, int hours, int minutes, int seconds)
        : m_span(days + hours / 24.0 + minutes / 1440.0 + seconds / 86400.0)
    {
    }
    constexpr double GetTotalDays() const { return m_span; }
    constexpr double GetTotalSeconds() const { return m_span * 86400.0; }

    double m_span = 0.0;
};

/**
 * A date and time without zone: m_dt counts days since 1899-12-30 00:00; the fraction is the
 * time of day, taken without its sign for dates before that day (-1.25 is 1899-12-29 06:00).
 * Valid dates lie in the years 100 to 9999. A value that is not valid reads -1 from every field
 * reader and formats as an empty text.
 */
class COleDateTime {
public:
    enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;
    COleDateTime(double dt); // NOLINT: implicit as in the original
    /** The local fields of the instant; invalid when it cannot be converted. */
    explicit COleDateTime(const CTime& time);
    /** The fields as they stand (milliseconds dropped); invalid when they name no date. */
    explicit COleDateTime(const SYSTEMTIME& time);
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    /** The local time of now. */
    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    /** 0 on success; otherwise the value is marked invalid and 1 is returned. */
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }
    int SetTime(int hour, int minute, int second) { return SetDateTime(1899, 12, 30, hour, minute, second); }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    /** 1 = Sunday ... 7 = Saturday. */
    int GetDayOfWeek() const;
    /** 1 for the first of January. */
    int GetDayOfYear() const;
    /** The fields; false when the value is not valid. */
    bool GetAsSystemTime(SYSTEMTIME& time) const;
    /** The fields read as local time; false when the value is not valid or the time cannot be
     *  made (before 1900). */
    bool GetAsCTime(CTime& time) const;

    /** The codes of CTime::Format on the value's own fields; empty when not valid. */
    CString Format(const WCHAR* format) const;

    operator double() const { return m_dt; } // NOLINT: implicit as in the original

    COleDateTime& operator+=(const COleDateTimeSpan& span);
    COleDateTime& operator-=(const COleDateTimeSpan& span);
    friend COleDateTime operator+(COleDateTime t, const COleDateTimeSpan& span) { return t += span; }
    friend COleDateTime operator-(COleDateTime t, const COleDateTimeSpan& span) { return t -= span; }
    /** The span between two valid values (0 days when either is not valid). */
    friend COleDateTimeSpan operator-(const COleDateTime& a, const COleDateTime& b);
    /** Compared by the point in time they name (negative counts run backward within a day). */
    friend bool operator==(const COleDateTime& a, const COleDateTime& b);
    friend std::partial_ordering operator<=>(const COleDateTime& a, const COleDateTime& b);

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    /** Fields of a valid value; false otherwise. */
    bool Fields(std::tm& fields) const;
    /** One field plus offset; -1 when the value is not valid. */
    int Field(int std::tm::*member, int offset) const;
};
