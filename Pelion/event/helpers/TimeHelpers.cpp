#include "Pelion/event/helpers/TimeHelpers.h"

#include "sdrv/viewer/FormatTimeValue.h"
#include "xutil/exception.h"
#include "xutil/timestamp.h"

#include <cstdio>
#include <cstring>

namespace pelion {

namespace {

constexpr double kNoTimeSeconds = 86400.0;

double RealTimeOrZero(double seconds) { return seconds > kNoTimeSeconds ? seconds : 0.0; }

} // namespace

std::u16string LocalSystemTimeToRecorderText(const SYSTEMTIME& local)
{
    try {
        const wq::TimeFields utc = wq::LocalSystemTimeToTimeValue(local).ToUtcFields();
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.year, utc.month, utc.day, utc.hour,
                      utc.minute, utc.second);
        return std::u16string(text, text + std::strlen(text));
    } catch (const wq::BaseException&) {
        return {};
    }
}

SYSTEMTIME SecondsToLocalSystemTime(double seconds)
{
    // The local form counts the local wall-clock time as if it were UTC: its UTC fields are the
    // local calendar fields. Time zones differ from UTC by whole seconds, so the milliseconds are
    // those of the UTC time.
    const auto localOf = [](double value) {
        wq::TimeValue utc;
        utc.SetSeconds(value);
        const wq::TimeFields utcFields = utc.ToUtcFields();
        SYSTEMTIME local = wq::UtcFieldsToLocalTimeValue(utcFields).ToUtcFields().ToSystemTime();
        local.wMilliseconds = static_cast<WORD>(utcFields.microsecond / 1000);
        local.wDayOfWeek = 0;
        return local;
    };
    try {
        return localOf(RealTimeOrZero(seconds));
    } catch (const wq::BaseException&) {
        return localOf(0.0); // not a number or beyond the 32-bit range: no time
    }
}

std::u16string FormatTimeValueToStd(double seconds, const std::u16string& format, bool withMilliseconds)
{
    return wq::FormatTimeValue(RealTimeOrZero(seconds), format, withMilliseconds);
}

} // namespace pelion
