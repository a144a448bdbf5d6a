#pragma once

// The text forms in which the cameras of several vendors store their motion grids, as pairs of
// plain functions: text to cell bits and cell bits to text. A cell bit text holds "1" for a cell
// that detects and "0" for one that does not, one character a cell in the camera's cell order.
//
// The texts come from the recorder, that is from outside: a decoder reads no further than the text
// and builds no more cells than it is asked for, whatever the text claims.

#include "platform/afx/CString.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace pelion::settings::motion {

/** Which bit of a hexadecimal digit holds the first of its four cells. */
enum class HexCellOrder {
    HighBitFirst, //< "8" is the first cell alone
    LowBitFirst,  //< "1" is the first cell alone
};

/** The cell bits of a hexadecimal grid: each digit (any case) gives its four cells in `order`;
 *  any other character is skipped. */
CString HexToCellBits(const CString& hex, HexCellOrder order = HexCellOrder::HighBitFirst);

/** The hexadecimal grid of cell bits: each full group of four becomes one upper-case digit (a
 *  character other than "1" is an off cell); a trailing group of fewer than four is dropped. */
CString CellBitsToHex(const CString& bits, HexCellOrder order = HexCellOrder::HighBitFirst);

/** The `count` cell bits of a grid stored as whole hexadecimal digits, the last digit padded with
 *  off bits: nothing when the text's digits are not exactly the digits of `count` cells (a text of
 *  another grid, cut short or run long, is no grid of this camera). */
std::optional<CString> PaddedHexToCellBits(const CString& hex, size_t count,
                                           HexCellOrder order = HexCellOrder::HighBitFirst);

/** The hexadecimal grid of cell bits, the last digit padded with off bits. */
CString CellBitsToPaddedHex(const CString& bits, HexCellOrder order = HexCellOrder::HighBitFirst);

/** The `count` cell bits of a run-length grid, runs "count/value" joined by ",", a value other
 *  than 0 detecting: the runs fill the cells from the first, a count beyond the cells left is cut
 *  to them, cells past the last run are off, and a run without a number covers no cell. Reading
 *  stops at the first empty run. */
CString RunsToCellBits(const CString& runs, size_t count);

/** The run-length grid of cell bits: each run of equal cells as "count/1" or "count/0"; an
 *  empty text for no cells. */
CString CellBitsToRuns(const CString& bits);

/** The `count` cell bits of an inverted mask, one character a cell, in which a selected (detecting)
 *  cell is the one whose character reads as the number 0: "0" and any character that is no digit
 *  select, "1" to "9" do not. Cells past the end of the mask are off; characters past the grid are
 *  not read. */
CString InvertedMaskToCellBits(const CString& mask, size_t count);

/** The inverted mask of cell bits: "0" for a detecting cell, "1" for any other. */
CString CellBitsToInvertedMask(const CString& bits);

/** A rectangle of whole blocks of a block grid, right and bottom exclusive. */
struct BlockArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const BlockArea&) const = default;
};

/** The area of a block text "top,left,bottom,right" (bottom and right the last row and column
 *  inside it) on a grid of `columns` x `rows` blocks: held inside the grid and at least one block
 *  each way, and an area smaller than two blocks both ways made two by two from its corner (a
 *  corner on the last row or column moved in to leave room). Nothing when the text does not begin
 *  with four numbers or the grid is empty. */
std::optional<BlockArea> BlocksToArea(const CString& text, int columns, int rows);

/** The block text of an area: "top,left,bottom,right", bottom and right the last inside. */
CString AreaToBlocks(const BlockArea& area);

/** Whether each of `count` cells detects, by the bit text: cells past its end are off. */
std::vector<bool> CellsOfBits(const CString& bits, size_t count);

} // namespace pelion::settings::motion
