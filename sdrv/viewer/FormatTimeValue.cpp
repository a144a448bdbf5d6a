#include "sdrv/viewer/FormatTimeValue.h"

#include "xutil/wq_unicode.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace wq {

namespace {

// strftime of one piece of the caller's format; an empty piece gives an empty text.
bool FormatPiece(const std::string& pattern, const tm& local, std::string& out)
{
    if (pattern.empty())
        return true;
    char text[256];
    const size_t length = strftime(text, sizeof text, pattern.c_str(), &local);
    if (length == 0)
        return false;
    out.append(text, length);
    return true;
}

} // namespace

std::u16string FormatTimeValue(double seconds, const std::u16string& format, bool milliseconds)
{
    if (!(seconds > 86400.0) || format.empty() || seconds > 253402300799.0)
        return {};
    const time_t whole = time_t(std::floor(seconds));
    tm local{};
    if (!localtime_r(&whole, &local))
        return {};
    const std::string pattern = Utf16ToUtf8(format);
    std::string out;
    if (!milliseconds)
        return FormatPiece(pattern, local, out) ? Utf8ToUtf16(out) : std::u16string();
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03d", int((seconds - std::floor(seconds)) * 1000.0) % 1000);
    // The milliseconds stand right behind the seconds when the format has them before its end;
    // otherwise they follow the whole text.
    const size_t at = pattern.find("%S");
    if (at != std::string::npos && at + 2 < pattern.size()) {
        if (!FormatPiece(pattern.substr(0, at + 2), local, out))
            return {};
        out += fraction;
        if (!FormatPiece(pattern.substr(at + 2), local, out))
            return {};
    } else {
        if (!FormatPiece(pattern, local, out))
            return {};
        out += fraction;
    }
    return Utf8ToUtf16(out);
}

} // namespace wq
