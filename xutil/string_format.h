#pragma once

// printf into a string of any length, and the echo of the message dumps.

#include "xutil/xutil_api.h"

#include <cstdarg>
#include <string>

namespace wq {

/** printf into a string of any length; empty when the format cannot be applied. */
WQ_XUTIL_API std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
/** The same over an argument list, which it leaves as it found it (callers end it). */
WQ_XUTIL_API std::string FormatStringV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

/** Writes the text and a line end to standard output unless quiet; returns the text. */
WQ_XUTIL_API std::string EmitDump(std::string text, bool quiet);

} // namespace wq
