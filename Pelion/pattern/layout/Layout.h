#pragma once

// A screen layout of a pattern: a grid of equal cells, `width` columns by `height` rows, cut into
// blocks, each a rectangle of whole cells that shows one viewer. Blocks hold no position: walking
// the cells row by row, each cell that no earlier block covers takes the next block, which spans
// `width` columns to the right and `height` rows down from there (PlaceBlocks).

#include <cstdint>
#include <string>
#include <vector>

class Block {
public:
    Block() = default;
    Block(uint32_t w, uint32_t h) : width(w), height(h) {}
    virtual ~Block() = default;
    Block(const Block&) = default;
    Block& operator=(const Block&) = default;

    uint32_t width = 1;  //< grid columns spanned
    uint32_t height = 1; //< grid rows spanned
};

class Layout {
public:
    Layout(uint32_t w = 0, uint32_t h = 0) : width(w), height(h) {}
    virtual ~Layout() = default;
    Layout(const Layout&) = default;
    Layout& operator=(const Layout&) = default;

    std::u16string name; //< empty in the catalogue, which keys its layouts by name
    uint32_t width;
    uint32_t height;
    std::vector<Block> block; //< in placement order
};

/** Where a block lands: its top-left cell. */
struct BlockPlace {
    uint32_t column = 0;
    uint32_t row = 0;
};

/**
 * The placement rule: the top-left cell of every block, in block order. False when the blocks do
 * not tile the grid exactly (a block crosses the edge or covers a taken cell, blocks are left
 * over, or cells stay free); `places` then holds the blocks placed so far.
 */
bool PlaceBlocks(const Layout& layout, std::vector<BlockPlace>& places);
