// The Sanyo video page's table rules without a window: the keys' mode, the scan modes, the
// resolutions and frame rates of one stream and of two at once, and the ranges.

#include "Pelion/settings/camera/video/SanyoVideoRules.h"

#include <gtest/gtest.h>

namespace pelion::settings::video {
namespace {

// Builds the expected lists, so that a whole result can be compared in one step, order included.
std::vector<CString> SanyoTexts(std::initializer_list<const char16_t*> texts)
{
    std::vector<CString> items;
    for (const char16_t* text : texts)
        items.emplace_back(text);
    return items;
}

TEST(SanyoVideoRules, TheModeComesFromTheScanModeOrTheAspectRatio)
{
    // A known scan mode outweighs the aspect ratio: 1200P gives 43 although 16:9 is passed in. The
    // capital P does not matter.
    const auto ntsc1200 = SanyoModeOf(u"NTSC", u"1200P 30", u"16:9", true);
    ASSERT_TRUE(ntsc1200);
    EXPECT_EQ(ntsc1200->ratio, u"43");
    EXPECT_EQ(ntsc1200->dual, u"43_1200p");
    EXPECT_EQ(SanyoModeOf(u"PAL", u"1080i 50", u"", true)->dual, u"169_1080i");
    // With scan-mode lists in use there is no falling back to the ratio: 16:9 alone would be
    // known, but the unknown scan mode still gives no result.
    EXPECT_FALSE(SanyoModeOf(u"PAL", u"1080p 30", u"16:9", true)) << "not a PAL scan mode";
    const auto byRatio = SanyoModeOf(u"NTSC", u"", u"16:9", false);
    ASSERT_TRUE(byRatio);
    EXPECT_EQ(byRatio->ratio, u"169");
    EXPECT_TRUE(byRatio->dual.IsEmpty()) << "no dual mode without scan-mode lists";
    EXPECT_FALSE(SanyoModeOf(u"NTSC", u"", u"5:4", false));

    // In these tables a slash separates rows and a comma separates entries; rows count from 0, so
    // row 1 is what follows the slash.
    EXPECT_EQ(SanyoScanModes(u"1080p 30,1080i 60/1200p 30", 1), SanyoTexts({u"1200p 30"}));
    EXPECT_EQ(SanyoScanModes(u"1080p 30,1080i 60", 1), SanyoTexts({u"1080p 30", u"1080i 60"})) << "no such row";
    EXPECT_EQ(SanyoResolutions(u"2288x1712,1600x1200", false), SanyoTexts({u"1600x1200"}));
    EXPECT_EQ(SanyoResolutions(u"2288x1712,1600x1200", true), SanyoTexts({u"2288x1712", u"1600x1200"}));
    EXPECT_EQ(SanyoFrameRatesAt(u"30,15/15,5", 1), SanyoTexts({u"15", u"5"}));
    // Unlike the scan modes, which fall back to the row there is, frame rates for a missing row
    // give no result.
    EXPECT_FALSE(SanyoFrameRatesAt(u"30,15/15,5", 2));
    EXPECT_FALSE(SanyoFrameRatesAt(u"", 0));
}

TEST(SanyoVideoRules, TwoStreamsNarrowEachOtherThroughTheirTables)
{
    // The other stream's resolution picks a pointer row, its rate an entry, the entry a map row.
    const CString pointers = u"1,2/2,3";
    const CString maps = u"0,0,0,1,1/0,0,0,0,2,3/9";
    // Pointer row 0 is "1,2" and its entry 1 is 2. Pointers count map rows from 1, so 2 means the
    // second row, "0,0,0,0,2,3".
    EXPECT_EQ(SanyoDualRow(pointers, maps, 0, 1, 0), SanyoTexts({u"0", u"0", u"0", u"0", u"2", u"3"}));
    EXPECT_EQ(SanyoDualRow(pointers, maps, 1, 5, 0), SanyoTexts({u"9"})) << "a short row gives its last entry";
    // Row 7 becomes the last row, "2,3", and the index -1 gives its last entry, 3, which points to
    // the third map row, "9".
    EXPECT_EQ(SanyoDualRow(pointers, maps, 7, -1, 0), SanyoTexts({u"9"})) << "past the rows: the last row";
    EXPECT_EQ(SanyoDualRow(u"x", maps, 0, 0, 0), SanyoTexts({u"0", u"0", u"0", u"1", u"1"}))
        << "a pointer that is no number selects the first map row";
    EXPECT_FALSE(SanyoDualRow(u"", maps, 0, 0, 0));
    EXPECT_FALSE(SanyoDualRow(pointers, u"", 0, 0, 0));

    // After the three leading zeros this mode skips, 0, 2 and 3 line up with the three sizes. A 0
    // hides its size; another number shows it and says how many frame rates it allows.
    const std::vector<CString> row = SanyoTexts({u"0", u"0", u"0", u"0", u"2", u"3"});
    const std::vector<CString> sizes = SanyoTexts({u"1920x1080", u"1280x720", u"640x360"});
    const auto [base, offset] = SanyoBaseAndOffset(true, u"169_1080p");
    const SanyoFiltered resolutions = SanyoFilterResolutions(row, sizes, base, offset);
    EXPECT_EQ(resolutions.items, SanyoTexts({u"1280x720", u"640x360"}));
    EXPECT_EQ(resolutions.hidden, 1);
    EXPECT_EQ(SanyoBaseAndOffset(false, u"169_1080p"), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(SanyoBaseAndOffset(true, u"43_1200p"), (std::pair<int, int>{0, 0}));
    // With base 0 the five entries start at the first size. Three find a size, and the last two
    // have none to name.
    const SanyoFiltered beyond = SanyoFilterResolutions(SanyoTexts({u"1", u"1", u"1", u"1", u"1"}), sizes, 0, 0);
    EXPECT_EQ(beyond.items.size(), 3u) << "entries past the list name nothing";

    const std::vector<CString> rates = SanyoTexts({u"30", u"15", u"10", u"5"});
    // Index 0 counts the shown sizes only, so it means 1280x720 with the hidden one skipped. Its
    // entry 2 keeps the last two rates, 10 and 5.
    const SanyoFiltered first = SanyoFilterFrameRates(row, rates, base, 0);
    EXPECT_EQ(first.items, SanyoTexts({u"10", u"5"}));
    EXPECT_EQ(first.hidden, 1);
    // Index 1 is 640x360, whose entry 3 keeps the last three rates.
    EXPECT_EQ(SanyoFilterFrameRates(row, rates, base, 1).items, SanyoTexts({u"15", u"10", u"5"}));
    EXPECT_EQ(SanyoFilterFrameRates(row, rates, base, 9).items, SanyoTexts({u"15", u"10", u"5"})) << "at most the last";
    // Seven rates are asked of a list of four, and the result is empty rather than the whole list.
    EXPECT_TRUE(SanyoFilterFrameRates(SanyoTexts({u"7"}), rates, 0, 0).items.empty()) << "more than the list";
    EXPECT_TRUE(SanyoFilterFrameRates({}, rates, 0, 0).items.empty());
}

TEST(SanyoVideoRules, RangesAreLookedUpAndChecked)
{
    // Both tables are read at the same row and entry: row 1, entry 0 gives 256 as the minimum and
    // 2048 as the maximum.
    const auto range = SanyoRange(u"64,128/256,512", u"8192,4096/2048,1024", 1, 0);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, u"256");
    EXPECT_EQ(range->second, u"2048");
    // A minimum of 128 exists, but half a range is never returned.
    EXPECT_FALSE(SanyoRange(u"64,128", u"8192", 0, 1)) << "the max table lacks the entry";
    EXPECT_FALSE(SanyoRange(u"64,128/256,512", u"8192,4096/2048,1024", 2, 0));
    EXPECT_FALSE(SanyoRange(u"", u"", 0, 0));

    // The lower bound belongs to the range.
    EXPECT_TRUE(SanyoInRange(u"64", u"64~8192"));
    EXPECT_FALSE(SanyoInRange(u"0", u"64~8192"));
    EXPECT_FALSE(SanyoInRange(u"", u"64~8192")) << "empty reads as 0";
    EXPECT_FALSE(SanyoInRange(u"10000", u"64~8192"));
    // The whole text must be a number; 600 would fit, but the letters after it rule it out.
    EXPECT_FALSE(SanyoInRange(u"600kbps", u"64~8192"));
    EXPECT_TRUE(SanyoInRange(u"", u"(min ~ max)")) << "an unknown range holds only 0";
    EXPECT_FALSE(SanyoInRange(u"5", u"(min ~ max)"));
}

} // namespace
} // namespace pelion::settings::video
