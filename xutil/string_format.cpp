#include "xutil/string_format.h"

#include <cstdio>

namespace wq {

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatStringV(format, args);
    va_end(args);
    return text;
}

std::string FormatStringV(const char* format, va_list args)
{
    // Most texts fit the first buffer: one formatting pass; a longer one is formatted again
    // into a string of its exact length.
    char small[512];
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, again);
    va_end(again);
    std::string text;
    if (n <= 0)
        return text;
    if (static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
        return text;
    }
    text.resize(static_cast<size_t>(n));
    va_copy(again, args);
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    va_end(again);
    return text;
}

std::string EmitDump(std::string text, bool quiet)
{
    if (!quiet) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    }
    return text;
}

} // namespace wq
