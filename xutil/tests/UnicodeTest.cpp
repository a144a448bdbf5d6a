#include "xutil/wq_unicode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "xutil/exception.h"

namespace wq {
namespace {

struct ConversionCase {
    const char* name;
    std::string utf8;     //< input to AnsiToWide and Utf8ToWide; output of WideToUtf8
    std::u16string wide;  //< the other side
    bool roundTrip;       //< WideToUtf8(wide) gives utf8 back
};

const std::vector<ConversionCase> kCases = {
    {"empty", "", u"", true},
    {"ascii", "product_version.xml", u"product_version.xml", true},
    {"latin", "caf\xC3\xA9", u"caf\u00E9", true},
    {"three bytes above U+07FF", "\xE2\x82\xAC\xE5\x90\x8D", u"\u20AC\u540D", true},
    {"four bytes", "\xF0\x9F\x98\x80", u"\U0001F600", true},
    {"stops at the first NUL", std::string("ab\0cd", 5), u"ab", false},
    {"invalid bytes replaced", "a\xC0\x80z\xFF", u"a\uFFFD\uFFFDz\uFFFD", false},
    {"cut-short sequence replaced", "x\xE2\x82", u"x\uFFFD", false},
};

std::u16string Text(const boost::shared_array<char16_t>& holder)
{
    return holder ? std::u16string(holder.get()) : u"<empty holder>";
}

std::string Text(const boost::shared_array<char>& holder)
{
    return holder ? std::string(holder.get()) : "<empty holder>";
}

TEST(UnicodeTest, ConversionTable)
{
    for (const ConversionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(Utf8ToWide(c.utf8.c_str())), c.wide);
        EXPECT_EQ(Text(AnsiToWide(c.utf8.c_str())), c.wide); // the ANSI code page is UTF-8
        if (c.roundTrip) {
            EXPECT_EQ(Text(WideToUtf8(c.wide.c_str())), c.utf8);
            EXPECT_EQ(Utf16ToUtf8(c.wide), c.utf8);
        }
    }
}

TEST(UnicodeTest, WideToUtf8ReplacesUnpairedSurrogatesAndStopsAtNul)
{
    EXPECT_EQ(Text(WideToUtf8(u"a\xD800" "b")), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Text(WideToUtf8(u"\xDE00\xD83D")), "\xEF\xBF\xBD\xEF\xBF\xBD");
    const char16_t withNul[] = u"x\0y";
    EXPECT_EQ(Text(WideToUtf8(withNul)), "x");
}

TEST(UnicodeTest, EmptyTextGivesATerminatedEmptyText)
{
    const boost::shared_array<char16_t> wide = Utf8ToWide("");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide[0], u'\0');
    const boost::shared_array<char> utf8 = WideToUtf8(u"");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8[0], '\0');
}

TEST(UnicodeTest, NullTextThrowsInvalidArgument)
{
    EXPECT_THROW(AnsiToWide(nullptr), InvalidArgumentException);
    EXPECT_THROW(Utf8ToWide(nullptr), InvalidArgumentException);
    EXPECT_THROW(WideToUtf8(nullptr), InvalidArgumentException);
    // An empty holder passed on is a null text.
    const boost::shared_array<char16_t> none;
    EXPECT_THROW(WideToUtf8(none.get()), InvalidArgumentException);
    try {
        Utf8ToWide(nullptr);
    } catch (const InvalidArgumentException& e) {
        ASSERT_FALSE(e.GetLocations().empty());
        EXPECT_NE(e.GetLocations().front().first.find("wq_unicode.cpp"), std::string::npos);
    }
}

TEST(UnicodeTest, StringFormsKeepEmbeddedNuls)
{
    EXPECT_EQ(Utf8ToUtf16(std::string_view("a\0\xC3\xA9", 4)), std::u16string(u"a\0\u00E9", 3));
    EXPECT_EQ(Utf16ToUtf8(std::u16string_view(u"\U0001F600\0", 3)),
              std::string("\xF0\x9F\x98\x80\0", 5));
    EXPECT_EQ(Utf8ToUtf16("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD");
}

} // namespace
} // namespace wq
