#pragma once

// Conversions between the system's three text encodings: wide text (UTF-16), UTF-8, and the
// platform's ANSI code page. Results are NUL-terminated arrays in shared ownership; an empty
// holder (null) means the text could not be converted, and callers check it before use.

#include "xutil/xutil_api.h"
#include <string>
#include <string_view>

#include <boost/shared_array.hpp>

namespace wq {

/** ANSI code page text to UTF-16. Null text throws InvalidArgumentException. */
WQ_XUTIL_API boost::shared_array<char16_t> AnsiToWide(const char* text);

/** UTF-16 to UTF-8. Null text throws InvalidArgumentException. */
WQ_XUTIL_API boost::shared_array<char> WideToUtf8(const char16_t* text);

/** UTF-8 to UTF-16. Null text throws InvalidArgumentException. */
WQ_XUTIL_API boost::shared_array<char16_t> Utf8ToWide(const char* text);

/** Whole-string forms: invalid input becomes U+FFFD; embedded NULs are kept. */
WQ_XUTIL_API std::u16string Utf8ToUtf16(std::string_view text);
WQ_XUTIL_API std::string Utf16ToUtf8(std::u16string_view text);

} // namespace wq
