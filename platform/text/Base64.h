#pragma once

// Base64 (the standard alphabet with '=' padding), for stored secrets and binary XML values.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

/** Base64 text of the bytes, padded, without line breaks. */
std::string EncodeBase64(const uint8_t* data, size_t size);

enum class Base64Input {
    Strict = 1,  //< whole padded groups of four, nothing but the alphabet and final '='
    Lenient = 2, //< white space skipped, final padding optional
};

/** The bytes of Base64 text, or nothing when the text is not Base64 under the given rule. */
std::optional<std::string> DecodeBase64(std::string_view text, Base64Input rule);

} // namespace platform::text
