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

TEST(MotionEncodingsTest, AnInvertedMaskSelectsTheCellsOfItsZerosAndReadsMissingCellsAsOff)
{
    struct Case {
        const char16_t* mask;
        size_t count;
        const char16_t* bits;
    } const cases[] = {
        {u"", 4, u"0000"},
        {u"1111", 4, u"0000"},
        {u"0110", 4, u"1001"},
        {u"01", 4, u"1000"},       // shorter than the grid: the rest is off
        {u"x9 5", 4, u"1010"},     // a character that is no digit reads as 0
        {u"000000", 4, u"1111"},   // past the grid: not read
        {u"\u0661", 1, u"1"},      // a digit of another script is no digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(InvertedMaskToCellBits(c.mask, c.count), CString(c.bits)) << std::u16string(c.mask).size();
    EXPECT_EQ(CellBitsToInvertedMask(u"1001"), u"0110");
    EXPECT_EQ(CellBitsToInvertedMask(u"1?0"), u"011") << "only a 1 is a detecting cell";

    // Round trip of a whole 16 x 16 mask, and no more cells than asked for a hostile length.
    const CString mask = CString(u"0") + Ones(255);
    EXPECT_EQ(CellBitsToInvertedMask(InvertedMaskToCellBits(mask, 256)), mask);
    EXPECT_EQ(InvertedMaskToCellBits(Ones(100000, u'0'), 256).GetLength(), 256);
}

TEST(MotionEncodingsTest, BlockTextsBecomeAreasHeldInsideTheGridAndBack)
{
    struct Case {
        const char16_t* text;
        std::optional<BlockArea> area; //< left, top, right, bottom
    } const cases[] = {
        {u"2,3,9,12", BlockArea{3, 2, 13, 10}},
        {u"0,0,0,0", BlockArea{0, 0, 2, 2}},        // one block: two by two from its corner
        {u"15,15,15,15", BlockArea{14, 14, 16, 16}}, // ... moved in at the last block
        {u"4,4,4,9", BlockArea{4, 4, 10, 5}},       // narrow one way only: kept
        {u"0,0,15,15,7", BlockArea{0, 0, 16, 16}},  // what follows the fourth is not read
        {u"-3,-1,99,2147483648", BlockArea{0, 0, 16, 16}}, // held inside the grid
        {u"9,9,2,2", BlockArea{9, 9, 11, 11}},      // bottom above top: at least the top block
        {u"+1,2,3,4", BlockArea{2, 1, 5, 4}},
        {u"", std::nullopt},
        {u"1,2,3", std::nullopt},
        {u"1,,3,4", std::nullopt},
        {u"1, 2,3,4", std::nullopt},
        {u"a,b,c,d", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<BlockArea> area = BlocksToArea(c.text, 16, 16);
        ASSERT_EQ(area.has_value(), c.area.has_value()) << CString(c.text).ToUtf8();
        if (area) {
            EXPECT_EQ(*area, *c.area) << CString(c.text).ToUtf8();
        }
    }
    EXPECT_FALSE(BlocksToArea(u"1,1,2,2", 0, 16)) << "no grid";
    EXPECT_EQ(AreaToBlocks(BlockArea{3, 2, 13, 10}), u"2,3,9,12");
    EXPECT_EQ(AreaToBlocks(*BlocksToArea(u"0,0,0,0", 16, 16)), u"0,0,1,1");
    for (const char16_t* text : {u"2,3,9,12", u"0,0,15,15", u"7,1,8,14"})
        EXPECT_EQ(AreaToBlocks(*BlocksToArea(text, 16, 16)), CString(text));
}

} // namespace
} // namespace pelion::settings::motion
