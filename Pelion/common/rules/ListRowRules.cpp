/*
 * Decides selection, check state, committed text and cell geometry for list rows from plain
 * values, holding no state between calls. The caller passes the row flags or rectangles and
 * applies the result itself. CheckBoxRect's box and full flag are meant to go on together to
 * CheckMarkStrokes.
 */
#include "Pelion/common/rules/ListRowRules.h"

#include "platform/mfc/MfcTypes.h"

#include <algorithm>

namespace pelion {

int ListRowRules::ToggledCheck(int state)
{
    if (state < 0)
        return state;
    return state == 0 ? 1 : 0;
}

int ListRowRules::SelectionAfterKey(const std::vector<bool>& enabled, int previous, int current, unsigned virtualKey)
{
    const int count = static_cast<int>(enabled.size());
    if (current < 0 || current >= count)
        return -1;
    // The row the key reached wins if enabled, so the direction matters only when it is disabled.
    if (enabled[static_cast<size_t>(current)])
        return current;
    auto on = [&](int row) { return row >= 0 && row < count && enabled[static_cast<size_t>(row)]; };
    if (virtualKey == VK_DOWN || virtualKey == VK_NEXT) {
        for (int row = current + 1; row < count; ++row)
            if (on(row))
                return row;
        // Nothing enabled lies ahead, so the scan turns back from the last row. With rows {on,
        // off, off} and Down from 0 to 1, the forward loop fails and this one returns 0.
        for (int row = count - 1; row >= 0; --row)
            if (on(row))
                return row;
    } else if (virtualKey == VK_UP || virtualKey == VK_PRIOR) {
        for (int row = current - 1; row >= 0; --row)
            if (on(row))
                return row;
        for (int row = 0; row < count; ++row)
            if (on(row))
                return row;
    }
    // Reached for keys without a direction, such as Home onto a disabled row, or when no row is
    // enabled; previous is returned unchecked.
    return previous;
}

CString ListRowRules::CommittedText(const CString& edited, const CString& initial)
{
    return edited.IsEmpty() ? initial : edited;
}

CRect ListRowRules::CheckBoxRect(const CRect& cell, bool* full)
{
    const int h = cell.Height();
    const bool isFull = h >= 10 && h <= 30;
    if (full != nullptr)
        *full = isFull;
    // The width follows the height: a 20-pixel cell gives a box 17 wide and 18 high. The half box
    // of a 40-pixel cell has that same size, starting 10 pixels down.
    if (isFull)
        return CRect(cell.left + 1, cell.top + 1, cell.left + h - 2, cell.bottom - 1);
    return CRect(cell.left + 1, cell.top + h / 4, cell.left + h / 2 - 2, cell.top + h / 4 + h / 2 - 2);
}

std::vector<CPoint> ListRowRules::CheckMarkStrokes(const CRect& box, bool full)
{
    // A short stroke down to the right, then a long one up to the right of it.
    const int x0 = box.left + (full ? 9 : 18);
    const int y0 = box.top + (full ? 3 : box.Height() / 4);
    const int down = full ? 4 : 8;
    const int up = full ? 3 : 6;
    // Points run from the mark's right end to its left end. A full box at (0,0) gives (9,3) to
    // (6,6), then (5,7) to (3,5).
    std::vector<CPoint> strokes;
    for (int k = 0; k < down; ++k)
        strokes.emplace_back(x0 - k, y0 + k);
    for (int k = 0; k < up; ++k)
        strokes.emplace_back(x0 - down - k, y0 + down - k);
    return strokes;
}

CRect ListRowRules::ButtonRect(const CRect& cell)
{
    if (cell.Height() <= 20)
        return CRect(cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2);
    // Taller cells get a fixed 20-pixel band around the middle: top 0 and bottom 31 give mid 15
    // and a band from 5 to 25.
    const int mid = (cell.top + cell.bottom) / 2;
    return CRect(cell.left + 2, mid - 10, cell.right - 2, mid + 10);
}

CRect ListRowRules::EditorRect(const CRect& row, int columnOffset, int columnWidth, int clientRight)
{
    CRect band = row;
    if (band.Height() > 20) {
        const int mid = (band.top + band.bottom) / 2;
        band.top = mid - 10;
        band.bottom = mid + 10;
    }
    band.bottom += 1;
    const int left = band.left + columnOffset + 2;
    // Taking 4 off the width leaves 2 pixels free on each side: offset 100 and width 50 give 102
    // to 148, or 102 to 120 when the client ends at 120.
    const int right = std::min(left + columnWidth - 4, clientRight);
    return CRect(left, band.top, right, band.bottom);
}

} // namespace pelion
