#pragma once

// A stream time (seconds since 1970) as local-time text in the caller's strftime-style format.

#include <string>

namespace wq {

/** Empty for a time of 86400 s or less (no real picture time), for an empty format and for a
 *  text that would not fit 255 characters. With `milliseconds`, "." and three digits follow. */
std::u16string FormatTimeValue(double seconds, const std::u16string& format, bool milliseconds = false);

} // namespace wq
