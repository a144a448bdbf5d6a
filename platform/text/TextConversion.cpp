/*
 * Converts between UTF-8 and UTF-16 with one template core per direction, built either to write or
 * only to count. The pointer functions turn their length into an end pointer and choose the
 * counting form when there is no buffer; the string functions run the writing form once into a
 * buffer of the largest possible size and then shrink it. A core returns 0 for failure as well as
 * for empty input, so the string functions handle empty input first. Nothing is shared between
 * calls.
 */
#include "platform/text/TextConversion.h"

#include <cstring>

namespace platform::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// The top bit of each of eight bytes. A word with none of them set is all ASCII, whatever the
// machine's byte order.
constexpr uint64_t kHighBits = 0x8080808080808080ull;

/** One decoded UTF-8 sequence: its code point (when valid) and the bytes it used. */
struct Utf8Sequence {
    char32_t codePoint;
    uint32_t size;
    bool valid;
};

/**
 * Decodes the multi-byte sequence at p (p < end, *p >= 0x80). An invalid sequence uses the
 * bytes of its longest valid prefix (at least one), so that each maximal invalid subsequence
 * becomes one replacement character.
 */
inline Utf8Sequence DecodeMultiByte(const unsigned char* p, const unsigned char* end)
{
    const unsigned lead = p[0];
    uint32_t trailing;
    unsigned low = 0x80; // range of the first continuation byte: excludes overlong forms,
    unsigned high = 0xBF; // encoded surrogates and code points above U+10FFFF
    char32_t codePoint;
    // 80 to BF are continuation bytes, and C0 or C1 could only encode values below 0x80, which fit
    // one byte; all of them take the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        trailing = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trailing = 2;
        codePoint = lead & 0x0F;
        // E0 9F BF would be U+07FF, which fits two bytes, and ED A0 80 would be the surrogate
        // U+D800.
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trailing = 3;
        codePoint = lead & 0x07;
        // F0 8F BF BF would be U+FFFF, which fits three bytes, and F4 90 80 80 would be U+110000.
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {kReplacement, 1, false};
    }
    for (uint32_t i = 1; i <= trailing; ++i) {
        if (p + i >= end)
            return {kReplacement, i, false};
        const unsigned c = p[i];
        // The offending byte is not consumed, since it may start a character of its own: E2 82 41
        // gives size 2, and 41 is then read as 'A'.
        if (c < low || c > high)
            return {kReplacement, i, false};
        codePoint = (codePoint << 6) | (c & 0x3F);
        // Only the first continuation byte has a narrowed range; the later ones may be anything
        // from 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, trailing + 1, true};
}

// The counting form must advance p and n exactly as the writing form does, or a buffer sized by
// the first call would not fit the second. It touches neither `out` nor `capacity`.
template <bool kWrite>
size_t Utf8ToUtf16Core(const unsigned char* p, const unsigned char* end, char16_t* out,
                       size_t capacity, bool strict)
{
    size_t n = 0;
    while (p < end) {
        // Runs of ASCII, eight bytes at a time: most file names and attribute values.
        while (end - p >= 8 && (!kWrite || capacity - n >= 8)) {
            uint64_t word;
            // memcpy because p may have any alignment.
            std::memcpy(&word, p, sizeof word);
            if (word & kHighBits)
                break;
            if constexpr (kWrite) {
                for (int i = 0; i < 8; ++i)
                    out[n + i] = p[i];
            }
            n += 8;
            p += 8;
        }
        // The loop above may have consumed the last byte, and *p must not be read then.
        if (p == end)
            break;
        if (*p < 0x80) {
            if constexpr (kWrite) {
                // Every write is checked first, so n never exceeds capacity and `capacity - n`
                // cannot wrap.
                if (n == capacity)
                    return 0;
                out[n] = *p;
            }
            ++n;
            ++p;
            continue;
        }
        Utf8Sequence s = DecodeMultiByte(p, end);
        p += s.size;
        if (!s.valid) {
            if (strict)
                return 0;
            s.codePoint = kReplacement;
        }
        if (s.codePoint >= 0x10000) {
            if constexpr (kWrite) {
                if (capacity - n < 2)
                    return 0;
                // U+1F600 leaves v = 0xF600: the upper ten bits, 0x3D, give D83D and the lower
                // ten, 0x200, give DE00.
                const char32_t v = s.codePoint - 0x10000;
                out[n] = static_cast<char16_t>(0xD800 + (v >> 10));
                out[n + 1] = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            }
            n += 2;
        } else {
            if constexpr (kWrite) {
                if (n == capacity)
                    return 0;
                out[n] = static_cast<char16_t>(s.codePoint);
            }
            ++n;
        }
    }
    return n;
}

template <bool kWrite>
size_t Utf16ToUtf8Core(const char16_t* p, const char16_t* end, char* out, size_t capacity,
                       bool strict)
{
    size_t n = 0;
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            if constexpr (kWrite) {
                if (n == capacity)
                    return 0;
                out[n] = static_cast<char>(c);
            }
            ++n;
            continue;
        }
        if (c < 0x800) {
            if constexpr (kWrite) {
                if (capacity - n < 2)
                    return 0;
                // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and the low six bits are 0x29.
                out[n] = static_cast<char>(0xC0 | (c >> 6));
                out[n + 1] = static_cast<char>(0x80 | (c & 0x3F));
            }
            n += 2;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            // p already points past the first unit, so *p is the candidate low half; the bound is
            // tested before it is read.
            if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The low half is consumed
                // here and nowhere else.
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
                if constexpr (kWrite) {
                    if (capacity - n < 4)
                        return 0;
                    out[n] = static_cast<char>(0xF0 | (c >> 18));
                    out[n + 1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
                    out[n + 2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                    out[n + 3] = static_cast<char>(0x80 | (c & 0x3F));
                }
                n += 4;
                continue;
            }
            if (strict)
                return 0;
            // Only the unpaired unit is replaced; the unit after it has not been consumed and is
            // converted on the next round.
            c = kReplacement;
        }
        if constexpr (kWrite) {
            if (capacity - n < 3)
                return 0;
            out[n] = static_cast<char>(0xE0 | (c >> 12));
            out[n + 1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[n + 2] = static_cast<char>(0x80 | (c & 0x3F));
        }
        n += 3;
    }
    return n;
}

/** Resolves (text, length) to an end pointer; null when the arguments are unusable. */
template <typename Char>
const Char* EndOf(const Char* text, ptrdiff_t length)
{
    if (!text || length < kUpToNul)
        return nullptr;
    // The added one takes in the NUL, so "ab" converts three units and the result is terminated.
    if (length == kUpToNul)
        return text + std::char_traits<Char>::length(text) + 1;
    // A length of 0 gives a valid empty range rather than null; the cores then return 0 by
    // themselves.
    return text + length;
}

} // namespace

uint32_t GetACP()
{
    return kCodePageUtf8;
}

size_t Utf8ToUtf16(const char* text, ptrdiff_t length, char16_t* out, size_t capacity,
                   InvalidInput invalid)
{
    const char* end = EndOf(text, length);
    if (!end)
        return 0;
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // comparisons.
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* e = reinterpret_cast<const unsigned char*>(end);
    const bool strict = invalid == InvalidInput::Fail;
    // Counting applies the same strictness, so invalid input under Fail gives 0 here too, not a
    // size.
    if (!out || capacity == 0)
        return Utf8ToUtf16Core<false>(p, e, nullptr, 0, strict);
    return Utf8ToUtf16Core<true>(p, e, out, capacity, strict);
}

size_t Utf16ToUtf8(const char16_t* text, ptrdiff_t length, char* out, size_t capacity,
                   InvalidInput invalid)
{
    const char16_t* end = EndOf(text, length);
    if (!end)
        return 0;
    const bool strict = invalid == InvalidInput::Fail;
    if (!out || capacity == 0)
        return Utf16ToUtf8Core<false>(text, end, nullptr, 0, strict);
    return Utf16ToUtf8Core<true>(text, end, out, capacity, strict);
}

namespace {

// One pass into a buffer of the largest size the result can have: a UTF-8 byte gives at most
// one UTF-16 unit, a UTF-16 unit at most three UTF-8 bytes.
std::optional<std::u16string> ConvertToUtf16(std::string_view utf8, InvalidInput invalid)
{
    std::u16string result(utf8.size(), u'\0');
    if (utf8.empty())
        return result;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = Utf8ToUtf16Core<true>(p, p + utf8.size(), result.data(), result.size(),
                                           invalid == InvalidInput::Fail);
    // Non-empty input yields at least one unit and the buffer cannot run out, so 0 can only mean
    // input refused under Fail.
    if (n == 0)
        return std::nullopt;
    result.resize(n);
    return result;
}

std::optional<std::string> ConvertToUtf8(std::u16string_view utf16, InvalidInput invalid)
{
    // A surrogate pair stays within this bound as well: two units reserve six bytes and need four.
    std::string result(utf16.size() * 3, '\0');
    if (utf16.empty())
        return result;
    const size_t n = Utf16ToUtf8Core<true>(utf16.data(), utf16.data() + utf16.size(),
                                           result.data(), result.size(),
                                           invalid == InvalidInput::Fail);
    if (n == 0)
        return std::nullopt;
    result.resize(n);
    return result;
}

} // namespace

std::u16string ToUtf16(std::string_view utf8)
{
    // Replace refuses no input, so the optional holds a value and may be dereferenced unchecked;
    // that rests on the buffer being large enough for any result.
    return *ConvertToUtf16(utf8, InvalidInput::Replace);
}

std::string ToUtf8(std::u16string_view utf16)
{
    return *ConvertToUtf8(utf16, InvalidInput::Replace);
}

std::optional<std::u16string> ToUtf16Strict(std::string_view utf8)
{
    return ConvertToUtf16(utf8, InvalidInput::Fail);
}

std::optional<std::string> ToUtf8Strict(std::u16string_view utf16)
{
    return ConvertToUtf8(utf16, InvalidInput::Fail);
}

} // namespace platform::text
