#include "TarselKernel/util/TarselUtility.h"

#include <cstdio>

#include "xutil/exception.h"

namespace wq {

namespace {

// A decimal number at the start of the text (leading blanks and a sign allowed); 0 otherwise.
int32_t LeadingInt(const CString& text)
{
    CString copy(text);
    const long long value = TarselUtility::StringToLongLong(copy);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The six fields of "YYYY-MM-DD hh:mm:ss" read at their fixed positions; separators unchecked.
TimeFields FieldsAt(const CString& text)
{
    TimeFields f;
    f.year = LeadingInt(text.Mid(0, 4));
    f.month = LeadingInt(text.Mid(5, 2));
    f.day = LeadingInt(text.Mid(8, 2));
    f.hour = LeadingInt(text.Mid(11, 2));
    f.minute = LeadingInt(text.Mid(14, 2));
    f.second = LeadingInt(text.Mid(17, 2));
    return f;
}

CString FormatFields(const TimeFields& f)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute, f.second);
    return CString(buffer);
}

} // namespace

// Texts that name no valid time give an empty text: the recorder does not send them, and an
// empty text is visibly not a time.
CString TarselUtility::VantorTimeToPelionTime(CString& utcText)
{
    try {
        return FormatFields(UtcFieldsToLocalTimeValue(FieldsAt(utcText)).ToUtcFields());
    } catch (const BaseException&) {
        return CString();
    }
}

void TarselUtility::VantorTimeToPelionTime(CString& utcText, COleDateTime& local)
{
    try {
        const TimeFields f = UtcFieldsToLocalTimeValue(FieldsAt(utcText)).ToUtcFields();
        local.SetDateTime(f.year, f.month, f.day, f.hour, f.minute, f.second);
    } catch (const BaseException&) {
        local.SetStatus(COleDateTime::invalid);
    }
}

CString TarselUtility::PelionTimeToVantorTime(CString& localText)
{
    try {
        return FormatFields(LocalFieldsToUtcTimeValue(FieldsAt(localText)).ToUtcFields());
    } catch (const BaseException&) {
        return CString();
    }
}

CString TarselUtility::TimeValueToDisplay(CString& seconds)
{
    TimeFields f;
    try {
        f = UtcToLocalTimeValue(TimeValue(LeadingInt(seconds), 0)).ToUtcFields();
    } catch (const BaseException&) {
        f = TimeFields{};
        f.hour = f.minute = f.second = -1;
    }
    return FormatFields(f);
}

SYSTEMTIME TarselUtility::TimeValueConvertToSysTime(const TimeValue& value)
{
    try {
        return value.ToUtcFields().ToSystemTime();
    } catch (const BaseException&) {
        return SYSTEMTIME{};
    }
}

SYSTEMTIME TarselUtility::TimeValueConvertToSysTime(const CString& seconds)
{
    return TimeValueConvertToSysTime(TimeValue(LeadingInt(seconds), 0));
}

CTime TarselUtility::TimeValueConvertToCTime(const TimeValue& value)
{
    return CTime(static_cast<int64_t>(value.seconds));
}

CTime TarselUtility::TimeValueConvertToCTime(const CString& seconds)
{
    return CTime(static_cast<int64_t>(LeadingInt(seconds)));
}

CString TarselUtility::SysTimeConvertToCString(const SYSTEMTIME& localTime)
{
    try {
        CString text;
        text.Format(u"%d", LocalSystemTimeToTimeValue(localTime).seconds);
        return text;
    } catch (const BaseException&) {
        return CString();
    }
}

} // namespace wq
