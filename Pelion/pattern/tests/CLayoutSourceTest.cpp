#include "Pelion/pattern/layout/CLayoutSource_.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::u16string>;

TEST(CLayoutSource, EveryLayoutTilesItsGridExactly)
{
    const auto& catalogue = CLayoutSource_::Instance();
    const Names all = catalogue.AllNames();
    ASSERT_EQ(all.size(), 23u);
    for (const auto& name : all) {
        const Layout layout = catalogue.GetLayout(name);
        std::vector<BlockPlace> places;
        EXPECT_TRUE(PlaceBlocks(layout, places)) << std::string(name.begin(), name.end());
        EXPECT_EQ(places.size(), layout.block.size());
        uint32_t area = 0;
        for (const Block& block : layout.block)
            area += block.width * block.height;
        EXPECT_EQ(area, layout.width * layout.height) << std::string(name.begin(), name.end());
        EXPECT_TRUE(layout.name.empty());
    }
}

TEST(CLayoutSource, PlacementRuleRefusesWhatDoesNotTile)
{
    std::vector<BlockPlace> places;
    Layout crossing(2, 2);
    crossing.block = {Block(3, 1), Block(1, 1)};
    EXPECT_FALSE(PlaceBlocks(crossing, places));
    Layout overlapping(2, 2);
    overlapping.block = {Block(1, 2), Block(2, 1), Block(1, 1)};
    EXPECT_FALSE(PlaceBlocks(overlapping, places));
    Layout leftOver(2, 1);
    leftOver.block = {Block(1, 1), Block(1, 1), Block(1, 1)};
    EXPECT_FALSE(PlaceBlocks(leftOver, places));
    Layout uncovered(2, 2);
    uncovered.block = {Block(2, 1), Block(1, 1)};
    EXPECT_FALSE(PlaceBlocks(uncovered, places));
}

struct ShapeCase {
    const char16_t* name;
    uint32_t width, height;
    std::vector<std::array<uint32_t, 4>> blocks; //< width, height, column, row
};

TEST(CLayoutSource, ShapedLayoutsPlaceTheirBlocksWhereTheyBelong)
{
    const ShapeCase cases[] = {
        {u"MEGAPIXEL-1", 3, 3, {{3, 2, 0, 0}, {1, 1, 0, 2}, {1, 1, 1, 2}, {1, 1, 2, 2}}},
        {u"MEGAPIXEL-4", 4, 4, {{1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 3, 0}, {1, 1, 0, 1},
                                {2, 2, 1, 1}, {1, 1, 3, 1}, {1, 1, 0, 2}, {1, 1, 3, 2}, {1, 1, 0, 3},
                                {1, 1, 1, 3}, {1, 1, 2, 3}, {1, 1, 3, 3}}},
        {u"UNTITLED-2", 3, 3, {{1, 3, 0, 0}, {1, 1, 1, 0}, {1, 3, 2, 0}, {1, 1, 1, 1}, {1, 1, 1, 2}}},
        {u"PANORAMIC-2", 4, 4, {{1, 4, 0, 0}, {2, 2, 1, 0}, {1, 4, 3, 0}, {2, 2, 1, 2}}},
        {u"1+4", 4, 3, {{4, 2, 0, 0}, {1, 1, 0, 2}, {1, 1, 1, 2}, {1, 1, 2, 2}, {1, 1, 3, 2}}},
        {u"STANDARD-3", 3, 3, {{1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {1, 1, 0, 1}, {1, 1, 1, 1},
                               {1, 1, 2, 1}, {1, 1, 0, 2}, {1, 1, 1, 2}, {1, 1, 2, 2}}},
    };
    for (const auto& c : cases) {
        const Layout layout = LAYOUT(c.name);
        const std::string name(c.name, c.name + std::char_traits<char16_t>::length(c.name));
        EXPECT_EQ(layout.width, c.width) << name;
        EXPECT_EQ(layout.height, c.height) << name;
        std::vector<BlockPlace> places;
        ASSERT_TRUE(PlaceBlocks(layout, places)) << name;
        ASSERT_EQ(layout.block.size(), c.blocks.size()) << name;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(layout.block[i].width, c.blocks[i][0]) << name << " block " << i;
            EXPECT_EQ(layout.block[i].height, c.blocks[i][1]) << name << " block " << i;
            EXPECT_EQ(places[i].column, c.blocks[i][2]) << name << " block " << i;
            EXPECT_EQ(places[i].row, c.blocks[i][3]) << name << " block " << i;
        }
    }
}

TEST(CLayoutSource, UnknownNamesGiveOneCell)
{
    for (const char16_t* name : {u"standard-1", u"", u"STANDARD-5", u"STANDARD-1 "}) {
        const Layout layout = LAYOUT(name);
        EXPECT_EQ(layout.width, 1u);
        EXPECT_EQ(layout.height, 1u);
        ASSERT_EQ(layout.block.size(), 1u);
        EXPECT_TRUE(layout.name.empty());
    }
    EXPECT_EQ(LayoutBlockCount(u"nothing"), 1u);
    EXPECT_EQ(LayoutBlockCount(u"WIDESCN-4"), 64u);
}

TEST(CLayoutSource, OfferedNamesFollowThePickerOrder)
{
    const auto& catalogue = CLayoutSource_::Instance();
    EXPECT_TRUE(catalogue.GetLayoutNames(0).empty());
    EXPECT_EQ(catalogue.GetLayoutNames(1), Names({u"STANDARD-1"}));
    EXPECT_EQ(catalogue.GetLayoutNames(4), Names({u"STANDARD-1", u"STANDARD-2", u"UNTITLED-3", u"MEGAPIXEL-1",
                                                   u"UNTITLED-1", u"PANORAMIC-1", u"PANORAMIC-2"}));
    const Names twelve = {u"STANDARD-1", u"STANDARD-2", u"STANDARD-3", u"UNTITLED-3", u"UNTITLED-2", u"MEGAPIXEL-1",
                          u"MEGAPIXEL-2", u"MEGAPIXEL-3", u"UNTITLED-1", u"UNTITLED-4", u"PANORAMIC-1",
                          u"PANORAMIC-2", u"WIDESCN-1", u"2x3", u"1+4", u"4x2", u"2x4"};
    EXPECT_EQ(catalogue.GetLayoutNames(12), twelve);
    const Names sixteen = catalogue.GetLayoutNames(16);
    ASSERT_EQ(sixteen.size(), 19u);
    EXPECT_EQ(sixteen[3], u"STANDARD-4");
    EXPECT_EQ(sixteen[9], u"MEGAPIXEL-4");
    const Names all = catalogue.GetLayoutNames(64);
    ASSERT_EQ(all.size(), 23u);
    EXPECT_EQ(all.front(), u"STANDARD-1");
    EXPECT_EQ(all.back(), u"2x4");
}

TEST(CLayoutSource, CopiesAreIndependent)
{
    Layout first = LAYOUT(u"STANDARD-2");
    const Layout second = LAYOUT(u"STANDARD-2");
    first.block.clear();
    first.width = 9;
    EXPECT_EQ(second.block.size(), 4u);
    EXPECT_EQ(LAYOUT(u"STANDARD-2").block.size(), 4u);
    EXPECT_EQ(LAYOUT(u"STANDARD-2").width, 2u);
}

} // namespace
