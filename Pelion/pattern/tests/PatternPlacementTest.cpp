/*
 * Checks the arithmetic that divides a window rectangle into layout blocks and gives each block a
 * viewer. The table passed to PlaceCells decides who sits where: block i shows the viewer in entry
 * i. A swap therefore edits the table alone, and the next placement shows the result.
 */
#include "Pelion/pattern/layout/CLayoutSource_.h"
#include "Pelion/pattern/window/PatternPlacement.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

std::vector<int32_t> Table(size_t n)
{
    std::vector<int32_t> table(n);
    std::iota(table.begin(), table.end(), 1);
    return table;
}

TEST(PatternPlacement, SixteenCellsFillTheGridWithFillersForTheRest)
{
    const PatternPlacement p = PlaceCells(CellRect{0, 0, 1602, 1007}, LAYOUT(u"STANDARD-4"), Table(16), 0);
    ASSERT_EQ(p.cells.size(), 16u);
    // Area 1..1601 x 1..1006: columns of 400, rows of (1005 - 5) / 4 = 250.
    EXPECT_EQ(p.cells[0].rect, (CellRect{1, 1, 401, 251}));
    // Blocks run row by row: index 5 is row 1, column 1, so left is 1 + 400 and top is 1 + 250.
    EXPECT_EQ(p.cells[5].rect, (CellRect{401, 251, 801, 501}));
    EXPECT_EQ(p.cells[15].rect, (CellRect{1201, 751, 1601, 1001}));
    EXPECT_EQ(p.cells[15].viewer, 16);
    // Four columns of 400 use up all 1600 pixels, which leaves this filler zero wide; the bottom
    // one gets the 5 left over.
    EXPECT_EQ(p.rightFiller, (CellRect{1601, 1, 1601, 1006}));
    EXPECT_EQ(p.bottomFiller, (CellRect{1, 1001, 1601, 1006}));
}

TEST(PatternPlacement, ShapedLayoutsSpanTheirBlocksAndTheBarTakesTheBottom)
{
    const PatternPlacement p = PlaceCells(CellRect{0, 0, 902, 1000}, LAYOUT(u"MEGAPIXEL-2"), Table(16), 90);
    ASSERT_EQ(p.cells.size(), 6u); // viewers 7 to 16 get no place
    // The bar ends at the area's lower edge, 999, and starts 90 above it; the cells share what
    // lies above 909.
    EXPECT_EQ(p.controlBar, (CellRect{1, 909, 901, 999}));
    // Area 1..901 x 1..909: columns of 300, rows of (908 - 5) / 3 = 301.
    EXPECT_EQ(p.cells[0].rect, (CellRect{1, 1, 601, 603}));
    EXPECT_EQ(p.cells[1].rect, (CellRect{601, 1, 901, 302}));
    EXPECT_EQ(p.cells[3].rect, (CellRect{1, 603, 301, 904}));
    const PatternPlacement small = PlaceCells(CellRect{0, 0, 100, 50}, LAYOUT(u"STANDARD-1"), Table(1), 127);
    EXPECT_EQ(small.controlBar, CellRect{}); // the bar does not fit: no bar
}

TEST(PatternPlacement, SwapsExchangeTableEntriesOnly)
{
    std::vector<int32_t> table = Table(4);
    ASSERT_TRUE(SwapViewersInTable(table, 1, 4, 16));
    EXPECT_EQ(table, (std::vector<int32_t>{4, 2, 3, 1}));
    const PatternPlacement p = PlaceCells(CellRect{0, 0, 202, 207}, LAYOUT(u"STANDARD-2"), table, 0);
    EXPECT_EQ(p.cells[0].viewer, 4); // viewer 4 now in the top-left block
    EXPECT_EQ(p.cells[3].viewer, 1);
    EXPECT_TRUE(SwapViewersInTable(table, 3, 3, 16));
    EXPECT_EQ(table, (std::vector<int32_t>{4, 2, 3, 1}));
    // Viewer numbers run from 1 to the last argument, here 16, so 0 and 17 are refused.
    EXPECT_FALSE(SwapViewersInTable(table, 0, 2, 16));
    EXPECT_FALSE(SwapViewersInTable(table, 2, 17, 16));
    EXPECT_FALSE(SwapViewersInTable(table, 2, 9, 16)); // not in the table
}

} // namespace
