#pragma once

// Where the pattern window puts its cells: the layout's grid over the window's area (less the
// control bar), each block's cell at its place by the placement rule, the fillers right of and
// below the grid, and the viewer-id table edits of a cell swap. Plain values, no windows.

#include <cstdint>
#include <vector>

#include "Pelion/pattern/layout/Layout.h"

struct CellRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const CellRect&, const CellRect&) = default;
};

struct CellPlace {
    int32_t viewer = 0; //< the viewer number shown (from the viewer-id table)
    int32_t block = 0;  //< the block's 1-based ordinal
    CellRect rect;
};

struct PatternPlacement {
    std::vector<CellPlace> cells; //< in block order
    CellRect rightFiller;         //< right of the grid, to the area's right edge
    CellRect bottomFiller;        //< below the grid, to the area's bottom edge
    CellRect controlBar;          //< the control bar's place; empty when not shown
};

/**
 * Places the blocks of `layout` over `client` (the window's client rectangle, shrunk by one pixel
 * on each side). With `controlBarHeight` > 0 the bar takes the area's bottom when it fits. Column
 * width is the area's width over the layout's columns, row height the area's height less 5 over
 * its rows. A block whose table entry is missing gets viewer 0. An empty result when the layout
 * does not tile its grid.
 */
PatternPlacement PlaceCells(const CellRect& client, const Layout& layout, const std::vector<int32_t>& viewerIds,
                            int32_t controlBarHeight);

/** Exchanges the places of viewers a and b in the table. True (and nothing changed) when a = b;
 *  false when either is 0, above `maxViewer` or not in the table. */
bool SwapViewersInTable(std::vector<int32_t>& viewerIds, int32_t a, int32_t b, int32_t maxViewer);
