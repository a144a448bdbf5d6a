// The cameras' grid texts: what each decoder builds of a text and of a hostile one, and that the
// encoder gives back what the decoder read.

#include "Pelion/settings/camera/MotionEncodings.h"

#include <gtest/gtest.h>

#include <string>

namespace pelion::settings::motion {
namespace {

CString Ones(size_t count, char16_t c = u'1') { return CString(std::u16string(count, c).c_str()); }

TEST(MotionEncodingsTest, HexDigitsGiveTheirFourBitsHighestFirstAndOtherCharactersAreSkipped)
{
    struct Case {
        const char16_t* hex;
        const char16_t* bits;
    } const cases[] = {
        {u"", u""},
        {u"0", u"0000"},
        {u"8", u"1000"},
        {u"1", u"0001"},
        {u"A5", u"10100101"},
        {u"a5", u"10100101"},          // any case
        {u"fF", u"11111111"},
        {u"G1", u"0001"},              // no digit: skipped
        {u" 8-x\n1", u"10000001"},
        {u"\u0661", u""},              // a digit of another script is none
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToCellBits(c.hex), CString(c.bits)) << std::u16string(c.hex).size();
}

TEST(MotionEncodingsTest, BitsBecomeUpperCaseDigitsAndATrailingPartialGroupIsDropped)
{
    struct Case {
        const char16_t* bits;
        const char16_t* hex;
    } const cases[] = {
        {u"", u""},
        {u"101", u""},
        {u"1010", u"A"},
        {u"10100", u"A"},
        {u"11110000", u"F0"},
        {u"1x1?", u"A"}, // a character other than "1" is an off cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellBitsToHex(c.bits), CString(c.hex)) << std::u16string(c.bits).size();
}

TEST(MotionEncodingsTest, LowBitFirstDigitsGiveTheirFirstCellInTheLowestBit)
{
    struct Case {
        const char16_t* hex;
        const char16_t* bits;
    } const cases[] = {
        {u"1", u"1000"}, {u"8", u"0001"}, {u"4", u"0010"}, {u"C", u"0011"},
        {u"a", u"0101"}, {u"E", u"0111"}, {u"F?1", u"11111000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HexToCellBits(c.hex, HexCellOrder::LowBitFirst), CString(c.bits)) << std::u16string(c.hex).size();
        CString upper = c.hex;
        upper.MakeUpper();
        upper.Remove(u'?');
        EXPECT_EQ(CellBitsToHex(c.bits, HexCellOrder::LowBitFirst), upper);
    }
}

TEST(MotionEncodingsTest, AHexGridRoundTripsUpperCase)
{
    for (const CString& hex : {CString(u"FFF000000000000000000000"), CString(u"0123456789abcdefABCDEF01"),
                               Ones(24, u'F'), Ones(24, u'0')}) {
        const CString bits = HexToCellBits(hex);
        ASSERT_EQ(bits.GetLength(), 96);
        CString upper = hex;
        upper.MakeUpper();
        EXPECT_EQ(CellBitsToHex(bits), upper);
        EXPECT_EQ(CellBitsToHex(HexToCellBits(hex, HexCellOrder::LowBitFirst), HexCellOrder::LowBitFirst), upper);
    }
}

TEST(MotionEncodingsTest, APaddedHexGridIsExactlyItsCellsOrNone)
{
    // 1350 cells in 338 digits: the last digit's two low bits are padding.
    const CString full = Ones(338, u'F');
    const auto bits = PaddedHexToCellBits(full, 1350);
    ASSERT_TRUE(bits);
    EXPECT_EQ(*bits, Ones(1350));
    EXPECT_EQ(CellBitsToPaddedHex(*bits), Ones(337, u'F') + u"C");
    EXPECT_EQ(CellBitsToPaddedHex(Ones(4, u'0') + u"01"), u"04");
    EXPECT_EQ(PaddedHexToCellBits(Ones(338, u'0') + u"-\n", 1350).value_or(u"x"), Ones(1350, u'0'))
        << "characters that are no digits are skipped";
    for (const CString& hostile : {CString(), Ones(337, u'F'), Ones(339, u'F'), Ones(100000, u'F'), Ones(338, u'G')})
        EXPECT_FALSE(PaddedHexToCellBits(hostile, 1350)) << hostile.GetLength();
    EXPECT_EQ(PaddedHexToCellBits(u"", 0).value_or(u"x"), u"");
}

TEST(MotionEncodingsTest, RunsFillTheGridFromTheFirstCellAndNeverBeyondIt)
{
    struct Case {
        const char16_t* runs;
        size_t count;
        const char16_t* bits;
    } const cases[] = {
        {u"", 4, u"0000"},                 // missing cells are off
        {u"2/1,2/0", 4, u"1100"},
        {u"1/0,3/1", 4, u"0111"},
        {u"1/2", 3, u"100"},               // any value but 0 detects
        {u"2147483647/1", 3, u"111"},      // clamped to the grid
        {u"99999999999999999999/1", 2, u"11"},
        {u"3/1,5/0,9/1", 5, u"11100"},
        {u"x/1,2/1", 3, u"110"},           // no number: no cell
        {u"2,2/1", 3, u"110"},             // no slash: no cell
        {u"1/1,,1/1", 3, u"100"},          // reading stops at an empty run
        {u"-5/1,1/1", 2, u"10"},
        {u"2/01", 3, u"000"},              // "/0" anywhere: off
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunsToCellBits(c.runs, c.count), CString(c.bits)) << CString(c.runs).ToUtf8();
}

TEST(MotionEncodingsTest, CellsBecomeAlternatingRunsAndRoundTrip)
{
    EXPECT_EQ(CellBitsToRuns(u""), u"");
    EXPECT_EQ(CellBitsToRuns(Ones(396, u'0')), u"396/0");
    EXPECT_EQ(CellBitsToRuns(Ones(10) + Ones(386, u'0')), u"10/1,386/0");
    EXPECT_EQ(CellBitsToRuns(u"0110x"), u"1/0,2/1,2/0");
    for (const CString& bits : {Ones(396), CString(u"1010011100"), Ones(10) + Ones(386, u'0')})
        EXPECT_EQ(RunsToCellBits(CellBitsToRuns(bits), size_t(bits.GetLength())), bits);
}

TEST(MotionEncodingsTest, CellsAreAsManyAsAskedWhateverTheTextsLength)
{
    EXPECT_EQ(CellsOfBits(u"", 4), std::vector<bool>(4, false)) << "missing cells are off";
    EXPECT_EQ(CellsOfBits(u"1", 3), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(CellsOfBits(u"10x1", 4), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(CellsOfBits(Ones(100000), 2), (std::vector<bool>{true, true})) << "no more than the grid";
    EXPECT_TRUE(CellsOfBits(u"111", 0).empty());
}

} // namespace
} // namespace pelion::settings::motion
