/*
 * Expands a static table of grid sizes and block runs into a map of layouts keyed by name, and
 * answers lookups from it by copy. The expansion happens once, in the constructor behind Instance,
 * and the const lookups that follow leave the map alone. The picker's order needs a list of its
 * own, because the map sorts by name. PlaceBlocks does not use the map: it works out block
 * positions for whatever layout it is given, from the grid size and the order of the blocks.
 */
#include "Pelion/pattern/layout/CLayoutSource_.h"

#include <algorithm>

namespace {

/** One shaped block run: `count` blocks of one shape. */
struct Run {
    uint32_t count;
    uint32_t width;
    uint32_t height;
};

// For a row with runs, the areas must add up to the grid: MEGAPIXEL-4 has 5 + 4 + 7 = 16 cells for
// 4 x 4.
struct LayoutRow {
    const char16_t* name;
    uint32_t width;
    uint32_t height;
    std::vector<Run> runs; //< empty: one 1 x 1 block per cell
};

// The catalogue as data, in build order. Blocks follow the placement rule (row by row, the
// first free cell takes the next block).
const std::vector<LayoutRow>& Rows()
{
    // The order of the runs decides the picture. UNTITLED-2 puts a 1 x 3 block in column 0, a
    // single cell at column 1, a 1 x 3 block in column 2, and the last two cells fall below the
    // single one.
    static const std::vector<LayoutRow> rows = {
        {u"STANDARD-1", 1, 1, {}},
        {u"STANDARD-2", 2, 2, {}},
        {u"STANDARD-3", 3, 3, {}},
        {u"STANDARD-4", 4, 4, {}},
        {u"MEGAPIXEL-1", 3, 3, {{1, 3, 2}, {3, 1, 1}}},
        {u"MEGAPIXEL-2", 3, 3, {{1, 2, 2}, {5, 1, 1}}},
        {u"MEGAPIXEL-3", 4, 4, {{1, 3, 3}, {7, 1, 1}}},
        {u"MEGAPIXEL-4", 4, 4, {{5, 1, 1}, {1, 2, 2}, {7, 1, 1}}},
        {u"UNTITLED-1", 2, 2, {{2, 1, 2}}},
        {u"UNTITLED-2", 3, 3, {{1, 1, 3}, {1, 1, 1}, {1, 1, 3}, {2, 1, 1}}},
        {u"UNTITLED-3", 2, 2, {{2, 2, 1}}},
        {u"UNTITLED-4", 3, 3, {{1, 3, 1}, {3, 1, 1}, {1, 3, 1}}},
        {u"PANORAMIC-1", 4, 4, {{1, 4, 1}, {2, 2, 2}, {1, 4, 1}}},
        {u"PANORAMIC-2", 4, 4, {{1, 1, 4}, {1, 2, 2}, {1, 1, 4}, {1, 2, 2}}},
        {u"WIDESCN-1", 4, 3, {}},
        {u"WIDESCN-2", 6, 6, {}},
        {u"WIDESCN-3", 8, 6, {}},
        {u"WIDESCN-4", 8, 8, {}},
        {u"2x3", 2, 3, {}},
        {u"3x6", 3, 6, {}},
        {u"1+4", 4, 3, {{1, 4, 2}, {4, 1, 1}}},
        {u"4x2", 4, 2, {}},
        {u"2x4", 2, 4, {}},
    };
    return rows;
}

// The picker's order and the viewer count from which each layout is offered (its block count).
const char16_t* const kOffered[] = {
    u"STANDARD-1", u"STANDARD-2", u"STANDARD-3", u"STANDARD-4", u"UNTITLED-3", u"UNTITLED-2",
    u"MEGAPIXEL-1", u"MEGAPIXEL-2", u"MEGAPIXEL-3", u"MEGAPIXEL-4", u"UNTITLED-1", u"UNTITLED-4",
    u"PANORAMIC-1", u"PANORAMIC-2", u"WIDESCN-1", u"WIDESCN-2", u"WIDESCN-3", u"WIDESCN-4",
    u"2x3", u"3x6", u"1+4", u"4x2", u"2x4",
};

} // namespace

bool PlaceBlocks(const Layout& layout, std::vector<BlockPlace>& places)
{
    places.clear();
    const uint32_t width = layout.width;
    const uint32_t height = layout.height;
    std::vector<bool> taken(size_t(width) * height, false);
    size_t next = 0;
    for (uint32_t row = 0; row < height; ++row) {
        for (uint32_t column = 0; column < width; ++column) {
            if (taken[size_t(row) * width + column])
                continue;
            if (next == layout.block.size())
                return false; // a free cell with no block left
            const Block& block = layout.block[next++];
            // A block with a zero side would mark no cell, yet the scan would move on and count it
            // as placed.
            if (block.width == 0 || block.height == 0 || column + block.width > width
                || row + block.height > height)
                return false;
            for (uint32_t r = row; r < row + block.height; ++r)
                for (uint32_t c = column; c < column + block.width; ++c) {
                    // The starting cell is free, but a cell further right may belong to a taller
                    // block from an earlier row.
                    if (taken[size_t(r) * width + c])
                        return false;
                    taken[size_t(r) * width + c] = true;
                }
            places.push_back({column, row});
        }
    }
    // Catches blocks left over after the last cell, and an empty grid, for which the loops never
    // run.
    return next == layout.block.size() && width > 0 && height > 0;
}

const CLayoutSource_& CLayoutSource_::Instance()
{
    // The language makes the first call construct this exactly once, even when several threads
    // arrive together.
    static const CLayoutSource_ catalogue;
    return catalogue;
}

CLayoutSource_::CLayoutSource_()
{
    for (const LayoutRow& row : Rows()) {
        Layout layout(row.width, row.height);
        // STANDARD-3 has no runs and gets 3 * 3 = 9 single blocks here; the loop below then adds
        // nothing.
        if (row.runs.empty())
            layout.block.assign(size_t(row.width) * row.height, Block(1, 1));
        for (const Run& run : row.runs)
            layout.block.insert(layout.block.end(), run.count, Block(run.width, run.height));
        m_layouts[row.name] = layout;
    }
}

Layout CLayoutSource_::GetLayout(const std::u16string& name) const
{
    auto found = m_layouts.find(name);
    if (found != m_layouts.end())
        return found->second;
    // An unknown name still yields one block, so LayoutBlockCount returns 1 and not 0.
    Layout fallback(1, 1);
    fallback.block.push_back(Block(1, 1));
    return fallback;
}

std::vector<std::u16string> CLayoutSource_::GetLayoutNames(uint32_t maximumViewers) const
{
    std::vector<std::u16string> names;
    for (const char16_t* name : kOffered) {
        // With a maximum of 4 this keeps STANDARD-1, STANDARD-2, UNTITLED-3, MEGAPIXEL-1,
        // UNTITLED-1, PANORAMIC-1 and PANORAMIC-2, in that order.
        auto found = m_layouts.find(name);
        if (found != m_layouts.end() && found->second.block.size() <= maximumViewers)
            names.push_back(name);
    }
    return names;
}

std::vector<std::u16string> CLayoutSource_::AllNames() const
{
    std::vector<std::u16string> names;
    for (const auto& entry : m_layouts)
        names.push_back(entry.first);
    return names;
}
