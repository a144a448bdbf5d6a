/*
 * Turns a client rectangle and a layout into pixel rectangles for the cells, the fillers and the
 * control bar, and swaps entries of the viewer-id table. PlaceBlocks supplies each block's grid
 * position, which is then scaled by whole-pixel column and row sizes. The pixels lost to rounding
 * go to the fillers.
 */
#include "Pelion/pattern/window/PatternPlacement.h"

#include <algorithm>

PatternPlacement PlaceCells(const CellRect& client, const Layout& layout, const std::vector<int32_t>& viewerIds,
                            int32_t controlBarHeight)
{
    PatternPlacement placement;
    std::vector<BlockPlace> places;
    if (!PlaceBlocks(layout, places))
        return placement;
    CellRect area{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    // The bar is taken off before the row height is worked out, so no cell lies under it.
    if (controlBarHeight > 0 && controlBarHeight < area.Height()) {
        area.bottom -= controlBarHeight;
        placement.controlBar = CellRect{area.left, area.bottom, area.right, area.bottom + controlBarHeight};
    }
    // For a client of 1002 by 707 without a bar and a 3 by 2 layout, the area is 1000 by 705:
    // columns are 333 wide and rows (705 - 5) / 2 = 350 high, leaving fillers 1 and 5 pixels
    // thick.
    const int32_t columnWidth = std::max(area.Width(), 0) / int32_t(layout.width);
    const int32_t rowHeight = std::max(area.Height() - 5, 0) / int32_t(layout.height);
    placement.rightFiller = CellRect{area.left + columnWidth * int32_t(layout.width), area.top, area.right, area.bottom};
    placement.bottomFiller = CellRect{area.left, area.top + rowHeight * int32_t(layout.height), area.right, area.bottom};
    for (size_t i = 0; i < places.size(); ++i) {
        const Block& block = layout.block[i];
        CellPlace cell;
        cell.block = int32_t(i + 1);
        cell.viewer = i < viewerIds.size() ? viewerIds[i] : 0;
        cell.rect.left = area.left + int32_t(places[i].column) * columnWidth;
        cell.rect.top = area.top + int32_t(places[i].row) * rowHeight;
        cell.rect.right = cell.rect.left + int32_t(block.width) * columnWidth;
        cell.rect.bottom = cell.rect.top + int32_t(block.height) * rowHeight;
        placement.cells.push_back(cell);
    }
    return placement;
}

bool SwapViewersInTable(std::vector<int32_t>& viewerIds, int32_t a, int32_t b, int32_t maxViewer)
{
    if (a < 1 || b < 1 || a > maxViewer || b > maxViewer)
        return false;
    // Equal ids succeed before the table is searched, even if the id is not in it.
    if (a == b)
        return true;
    auto first = std::find(viewerIds.begin(), viewerIds.end(), a);
    auto second = std::find(viewerIds.begin(), viewerIds.end(), b);
    if (first == viewerIds.end() || second == viewerIds.end())
        return false;
    std::iter_swap(first, second);
    return true;
}
