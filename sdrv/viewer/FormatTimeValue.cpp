#include "sdrv/viewer/FormatTimeValue.h"

#include "xutil/wq_unicode.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace wq {

std::u16string FormatTimeValue(double seconds, const std::u16string& format, bool milliseconds)
{
    if (!(seconds > 86400.0) || format.empty() || seconds > 253402300799.0)
        return {};
    const time_t whole = time_t(std::floor(seconds));
    tm local{};
    if (!localtime_r(&whole, &local))
        return {};
    char text[256];
    const std::string pattern = Utf16ToUtf8(format);
    const size_t length = strftime(text, sizeof text, pattern.c_str(), &local);
    if (length == 0)
        return {};
    std::string out(text, length);
    if (milliseconds) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03d", int((seconds - std::floor(seconds)) * 1000.0) % 1000);
        out += fraction;
    }
    return Utf8ToUtf16(out);
}

} // namespace wq
