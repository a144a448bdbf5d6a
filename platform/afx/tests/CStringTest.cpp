/*
 * Checks the CString class by comparing its results with literal UTF-16 texts: formatting,
 * searching, cutting, caseless ordering, tokenizing, direct buffer access and UTF-8 conversion.
 * Each test builds its own strings, so none depends on another or on their order. The expected
 * values also fix the edge behaviour, such as out-of-range positions giving empty text instead of
 * an error.
 */
#include "platform/afx/CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CStringTest, FormatsNumbersTextAndWidths)
{
    struct Case {
        CString got;
        const char16_t* want;
    };
    CString a, b, c, d, e, f;
    a.Format(u"%d.%d.%d.%d", 127, 0, 0, 1);
    // The width in %5.2f counts the whole number, so 3.14 gets one leading space; %-4s pads on the
    // right and %04X fills with zeros.
    b.Format(u"%s=%5.2f|%-4s|%04X", CString(u"k"), 3.14159, u"ab", 255u);
    c.Format(u"%ld %lu %I64d %%", -5, 7u, int64_t{1} << 40);
    // %S takes narrow UTF-8 text: the two bytes c3 a9 must arrive as the one unit U+00E9.
    d.Format(u"%S and %c", "utf8 \xc3\xa9", u'Z');
    e.Format(u"%x", -1); // a negative 32-bit value prints its bit pattern
    f.Format(u"%d %d", 1); // a missing argument prints nothing
    const Case cases[] = {{a, u"127.0.0.1"}, {b, u"k= 3.14|ab  |00FF"}, {c, u"-5 7 1099511627776 %"},
        {d, u"utf8 \u00e9 and Z"}, {e, u"ffffffff"}, {f, u"1 "}};
    for (const auto& k : cases)
        EXPECT_EQ(k.got.str(), std::u16string(k.want));
}

TEST(CStringTest, SearchCutAndCase)
{
    CString s(u"  Hello, World  ");
    s.Trim();
    EXPECT_EQ(s, u"Hello, World");
    EXPECT_EQ(s.Find(u"World"), 7);
    // The search starts at index 5, so it passes over the 'o' at 4 and finds the one at 8.
    EXPECT_EQ(s.Find(u'o', 5), 8);
    EXPECT_EQ(s.Find(u'x'), -1);
    EXPECT_EQ(s.ReverseFind(u'o'), 8);
    EXPECT_EQ(s.Left(5), u"Hello");
    EXPECT_EQ(s.Right(5), u"World");
    // A count beyond the end is cut to what is left: five characters from index 7.
    EXPECT_EQ(s.Mid(7, 100), u"World");
    EXPECT_EQ(s.Mid(50), u"");
    EXPECT_EQ(s.Left(-3), u"");
    EXPECT_EQ(CString(u"ÄBC").CompareNoCase(u"äbc"), 0);
    EXPECT_LT(CString(u"abc").Compare(u"abd"), 0);
    CString r(u"a-b-c");
    // Inserted text is not searched again, so replacing a dash by two dashes ends after two
    // replacements.
    EXPECT_EQ(r.Replace(u"-", u"--"), 2);
    EXPECT_EQ(r, u"a--b--c");
    // An empty search text matches nothing and leaves the string as it was.
    EXPECT_EQ(r.Replace(u"", u"x"), 0);
    EXPECT_EQ(r.Remove(u'-'), 4);
    EXPECT_EQ(r, u"abc");
}

TEST(CStringTest, CompareNoCaseOrdersAsTheLowerCaseTexts)
{
    // ASCII is compared in place and anything beyond it through the full mapping: both must
    // order as the lower-case texts do, wherever the first non-ASCII character stands.
    const struct {
        const char16_t* a;
        const char16_t* b;
    } cases[] = {
        {u"", u""},        {u"abc", u"ABC"},   {u"abc", u"ABD"}, {u"B", u"a"},     {u"a", u"AB"},
        {u"AB", u"a"},     {u"[", u"a"},       {u"_", u"A"},     {u"Ä", u"ä"},     {u"aÄ", u"AÄb"},
        {u"aÄc", u"AäB"},  {u"Z", u"é"},       {u"É", u"z"},     {u"a", u"aé"},    {u"aé", u"A"},
        {u"camera_Ü", u"CAMERA_ü"},
    };
    for (const auto& c : cases) {
        // The expected sign comes from comparing fully lowered copies. The direction of folding
        // matters: '_' (0x5F) sorts before 'a' (0x61) but after 'A' (0x41), so folding to upper
        // case would reverse that pair.
        const std::u16string a = wq::afx::ToLower(c.a), b = wq::afx::ToLower(c.b);
        const int expected = a < b ? -1 : (a > b ? 1 : 0);
        EXPECT_EQ(CString(c.a).CompareNoCase(c.b), expected) << CString(c.a).ToUtf8() << " " << CString(c.b).ToUtf8();
        EXPECT_EQ(CString(c.b).CompareNoCase(c.a), -expected) << CString(c.b).ToUtf8() << " " << CString(c.a).ToUtf8();
    }
    // A null argument orders before non-empty text.
    EXPECT_EQ(CString(u"abc").CompareNoCase(nullptr), 1);
}

TEST(CStringTest, TokenizeSkipsEmptyPiecesAndEnds)
{
    const CString s(u"CIF//D1/QCIF/");
    int pos = 0;
    std::vector<std::u16string> tokens;
    // Tokenize moves pos on and sets it to -1 once no token is left, so pos, not an empty token,
    // ends the loop.
    for (CString t = s.Tokenize(u"/", pos); pos != -1; t = s.Tokenize(u"/", pos))
        tokens.push_back(t.str());
    EXPECT_EQ(tokens, (std::vector<std::u16string>{u"CIF", u"D1", u"QCIF"}));
}

TEST(CStringTest, BufferAndUtf8RoundTrip)
{
    CString s;
    WCHAR* p = s.GetBuffer(10);
    p[0] = u'h';
    p[1] = u'i';
    p[2] = 0;
    // The new length is taken from the terminator written at index 2, not from the 10 units
    // requested.
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 2);
    const CString u("gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80");
    EXPECT_EQ(u.GetLength(), 7); // the emoji is two UTF-16 units
    EXPECT_EQ(u.ToUtf8(), "gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80");
}

} // namespace
