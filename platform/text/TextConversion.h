#pragma once

// Conversions between the platform's 8-bit text (UTF-8, which is also its ANSI code page) and
// 16-bit wide text (UTF-16). They stand in for the code-page conversion calls of the original
// platform and keep their contract: a length of kUpToNul converts up to and including the first
// NUL, a call without an output buffer reports the size needed, and 0 means failure.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

/** Code page number of UTF-8; the only code page this platform has. */
inline constexpr uint32_t kCodePageUtf8 = 65001;

/** The platform's ANSI code page: always kCodePageUtf8. */
uint32_t GetACP();

/** What a conversion does with input that is not valid in its encoding. */
enum class InvalidInput {
    /** Each maximal invalid subsequence becomes one U+FFFD (UTF-8 EF BF BD). */
    Replace = 1,
    /** The whole conversion fails (returns 0 / nothing). */
    Fail,
};

/** Input length meaning "up to the first NUL"; the NUL is converted and counted too. */
inline constexpr ptrdiff_t kUpToNul = -1;

/**
 * UTF-8 to UTF-16. Converts `length` bytes of `text` (embedded NULs convert to NUL units), or
 * with kUpToNul the text up to and including its first NUL.
 *
 * With `out` null or `capacity` 0 nothing is written and the return is the number of UTF-16
 * units the result needs. Otherwise the result is written to `out` and the return is the
 * number of units written.
 *
 * Returns 0 when `text` is null, `length` is below kUpToNul, the input is invalid under
 * InvalidInput::Fail, or the result needs more than `capacity` units (then `out` holds a partial
 * result). A `length` of 0 also gives 0. Never allocates; safe from any thread.
 *
 * Invalid input: bytes that are not UTF-8 (80-BF alone, C0, C1, F5-FF), sequences cut short,
 * overlong forms, encoded surrogates (ED A0-BF ..) and code points above U+10FFFF.
 */
size_t Utf8ToUtf16(const char* text, ptrdiff_t length, char16_t* out, size_t capacity,
                   InvalidInput invalid = InvalidInput::Replace);

/**
 * UTF-16 to UTF-8, with the same contract as Utf8ToUtf16 (sizes in bytes). Invalid input: a
 * high surrogate not followed by a low one, and a low surrogate not preceded by a high one.
 */
size_t Utf16ToUtf8(const char16_t* text, ptrdiff_t length, char* out, size_t capacity,
                   InvalidInput invalid = InvalidInput::Replace);

/** Whole-string forms; invalid input is replaced. Embedded NULs are kept. */
std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

/** Whole-string forms that give nothing when the input is invalid. */
std::optional<std::u16string> ToUtf16Strict(std::string_view utf8);
std::optional<std::string> ToUtf8Strict(std::u16string_view utf16);

} // namespace platform::text
