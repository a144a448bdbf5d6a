#pragma once

// Times held as floating seconds since 1970 UTC, as the alarm and event windows, the search
// conditions and the snapshot thumbnails show them. A value of 86400 or less (the first day after
// 1970 and anything earlier) means no time and counts as 0.

#include "platform/win/WinTypes.h"

#include <string>

namespace pelion {

/** The local calendar time of `seconds` (microseconds rounded half up, milliseconds truncated
 *  from them; the day of the week is not filled). A time outside the 32-bit seconds range gives
 *  the local time of 1970-01-01 00:00:00 UTC, as no time does. */
SYSTEMTIME SecondsToLocalSystemTime(double seconds);

/** The recorder's text of a local calendar time the operator gave: the same moment in UTC,
 *  "YYYY-MM-DD HH:MM:SS"; empty when it cannot be converted. Recorders take and give times
 *  only in this form. */
std::u16string LocalSystemTimeToRecorderText(const SYSTEMTIME& local);

/** The text that the viewer windows' time formatter gives for these arguments (a strftime-style
 *  format in local time; with `withMilliseconds` a dot and three digits follow the seconds); a
 *  time of 86400 or less is passed on as 0, which gives an empty text. */
std::u16string FormatTimeValueToStd(double seconds, const std::u16string& format, bool withMilliseconds);

} // namespace pelion
