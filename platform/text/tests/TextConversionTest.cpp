#include "platform/text/TextConversion.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform::text {
namespace {

struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16; //< result with invalid input replaced
    bool valid;
};

const std::vector<Utf8Case> kUtf8Cases = {
    {"ascii", "abc", u"abc", true},
    {"two bytes", "\xC3\xA9", u"\u00E9", true},
    {"three bytes", "\xE2\x82\xAC", u"\u20AC", true},
    {"last of the BMP", "\xEF\xBF\xBF", u"\uFFFF", true},
    {"below the surrogates", "\xED\x9F\xBF", u"\uD7FF", true},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF", true},
    {"ascii run around a sequence", "abcdefghij\xC3\xA9klmnopqrstuvwxyz",
     u"abcdefghij\u00E9klmnopqrstuvwxyz", true},
    {"lone continuation", "a\xBF" "b", u"a\uFFFDb", false},
    {"overlong two bytes", "\xC0\x80", u"\uFFFD\uFFFD", false},
    {"overlong C1", "\xC1\xBF", u"\uFFFD\uFFFD", false},
    {"overlong three bytes", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD", false},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
    {"encoded low surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD", false},
    {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"lead F5", "\xF5\x80", u"\uFFFD\uFFFD", false},
    {"byte FF", "x\xFFy", u"x\uFFFDy", false},
    {"three bytes cut at the end", "\xE2\x82", u"\uFFFD", false},
    {"three bytes cut by ascii", "\xE2\x82x", u"\uFFFDx", false},
    {"four bytes cut at the end", "\xF0\x9F\x98", u"\uFFFD", false},
    {"lead followed by a sequence", "\xC3\xC3\xA9", u"\uFFFD\u00E9", false},
};

TEST(TextConversionTest, Utf8ToUtf16Table)
{
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(ToUtf16Strict(c.utf8), c.valid ? std::optional(c.utf16) : std::nullopt);

        // The size query counts the NUL; the conversion fills exactly that many units.
        const size_t needed = Utf8ToUtf16(c.utf8.c_str(), kUpToNul, nullptr, 0);
        ASSERT_EQ(needed, c.utf16.size() + 1);
        std::u16string out(needed, u'#');
        EXPECT_EQ(Utf8ToUtf16(c.utf8.c_str(), kUpToNul, out.data(), out.size()), needed);
        EXPECT_EQ(out, c.utf16 + u'\0');
        EXPECT_EQ(Utf8ToUtf16(c.utf8.c_str(), kUpToNul, out.data(), out.size(),
                              InvalidInput::Fail),
                  c.valid ? needed : 0u);
        EXPECT_EQ(Utf8ToUtf16(c.utf8.c_str(), kUpToNul, nullptr, 0, InvalidInput::Fail),
                  c.valid ? needed : 0u);
        if (c.valid) {
            EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        }
    }
}

struct Utf16Case {
    const char* name;
    std::u16string utf16;
    std::string utf8; //< result with invalid input replaced
    bool valid;
};

const std::vector<Utf16Case> kUtf16Cases = {
    {"ascii", u"abc", "abc", true},
    {"two bytes", u"\u07FF", "\xDF\xBF", true},
    {"three bytes", u"\u0800\u20AC", "\xE0\xA0\x80\xE2\x82\xAC", true},
    {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80", true},
    {"lone high at the end", u"a\xD800", "a\xEF\xBF\xBD", false},
    {"high before ascii", u"\xD800" "a", "\xEF\xBF\xBD" "a", false},
    {"lone low", u"\xDC00", "\xEF\xBF\xBD", false},
    {"pair in the wrong order", u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD", false},
    {"two highs then a low", u"\xD83D\xD83D\xDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80", false},
};

TEST(TextConversionTest, Utf16ToUtf8Table)
{
    for (const Utf16Case& c : kUtf16Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
        EXPECT_EQ(ToUtf8Strict(c.utf16), c.valid ? std::optional(c.utf8) : std::nullopt);

        const size_t needed = Utf16ToUtf8(c.utf16.c_str(), kUpToNul, nullptr, 0);
        ASSERT_EQ(needed, c.utf8.size() + 1);
        std::string out(needed, '#');
        EXPECT_EQ(Utf16ToUtf8(c.utf16.c_str(), kUpToNul, out.data(), out.size()), needed);
        EXPECT_EQ(out, c.utf8 + '\0');
        EXPECT_EQ(Utf16ToUtf8(c.utf16.c_str(), kUpToNul, out.data(), out.size(),
                              InvalidInput::Fail),
                  c.valid ? needed : 0u);
    }
}

TEST(TextConversionTest, EveryScalarValueRoundTrips)
{
    std::u16string all;
    size_t utf8Size = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (c < 0x10000) {
            all += static_cast<char16_t>(c);
        } else {
            all += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            all += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        utf8Size += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    const std::optional<std::string> utf8 = ToUtf8Strict(all);
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->size(), utf8Size);
    EXPECT_EQ(ToUtf16Strict(*utf8), all);
}

TEST(TextConversionTest, UpToNulStopsAtFirstNulAndExplicitLengthKeepsIt)
{
    const char utf8[] = "ab\0cd";
    char16_t wide[8] = {};
    EXPECT_EQ(Utf8ToUtf16(utf8, kUpToNul, nullptr, 0), 3u);
    EXPECT_EQ(Utf8ToUtf16(utf8, 5, wide, 8), 5u);
    EXPECT_EQ(std::u16string(wide, 5), std::u16string(u"ab\0cd", 5));

    const char16_t utf16[] = u"\u00E9\0x";
    char narrow[8] = {};
    EXPECT_EQ(Utf16ToUtf8(utf16, kUpToNul, narrow, 8), 3u);
    EXPECT_EQ(std::string(narrow, 3), std::string("\xC3\xA9\0", 3));
    EXPECT_EQ(Utf16ToUtf8(utf16, 3, nullptr, 0), 4u);
    EXPECT_EQ(ToUtf16(std::string_view("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(TextConversionTest, UnusableArgumentsAndShortBuffersFail)
{
    char16_t wide[4];
    char narrow[4];
    EXPECT_EQ(Utf8ToUtf16(nullptr, kUpToNul, nullptr, 0), 0u);
    EXPECT_EQ(Utf16ToUtf8(nullptr, kUpToNul, nullptr, 0), 0u);
    EXPECT_EQ(Utf8ToUtf16("abc", -2, wide, 4), 0u);
    EXPECT_EQ(Utf8ToUtf16("abc", 0, wide, 4), 0u);
    // A multi-unit result must fit whole.
    EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F\x98\x80", kUpToNul, wide, 3), 0u);
    EXPECT_EQ(Utf16ToUtf8(u"\u20AC", kUpToNul, narrow, 3), 0u);
    EXPECT_EQ(Utf16ToUtf8(u"\u20AC", kUpToNul, narrow, 4), 4u);
    // Capacity 0 with a buffer is a size query, as with the original calls.
    EXPECT_EQ(Utf16ToUtf8(u"\u20AC", kUpToNul, narrow, 0), 4u);
}

TEST(TextConversionTest, AsciiRunsRespectTheCapacityAtEveryLength)
{
    for (size_t length = 1; length <= 20; ++length) {
        SCOPED_TRACE(length);
        const std::string text(length, 'q');
        std::u16string out(length + 1, u'#');
        EXPECT_EQ(Utf8ToUtf16(text.c_str(), kUpToNul, out.data(), length), 0u);
        EXPECT_EQ(out[length], u'#');
        EXPECT_EQ(Utf8ToUtf16(text.c_str(), kUpToNul, out.data(), length + 1), length + 1);
        EXPECT_EQ(out, std::u16string(length, u'q') + u'\0');
    }
}

TEST(TextConversionTest, AnsiCodePageIsUtf8)
{
    EXPECT_EQ(GetACP(), 65001u);
    EXPECT_EQ(kCodePageUtf8, 65001u);
}

} // namespace
} // namespace platform::text
