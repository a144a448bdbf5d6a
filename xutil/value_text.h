#pragma once

// Small text helpers shared by the value types (channels, camera models, packet types) and the
// code tables. Internal to the foundation library.

#include "xutil/xutil_api.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/shared_array.hpp>

namespace wq::detail {

/** Splits text at every separator, dropping empty pieces. */
WQ_XUTIL_API std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

/**
 * Reads a decimal number the way the C runtime's atoi does (leading white space, an optional
 * sign, then digits; no digits give 0), without its undefined behaviour on overflow: the value
 * is taken modulo 2^32, so "4294967295" reads as -1 and round-trips an unsigned 32-bit value.
 */
WQ_XUTIL_API int32_t ReadDecimal(std::string_view text);

/** A new zero-filled character array of the given size holding text (cut to size - 1). */
WQ_XUTIL_API boost::shared_array<char> MakeTextArray(std::string_view text, size_t size);

/** A new character array exactly one byte longer than text, holding it terminated. */
WQ_XUTIL_API boost::shared_array<char> MakeTextArray(std::string_view text);

} // namespace wq::detail
