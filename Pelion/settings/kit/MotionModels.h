#pragma once

// What the motion pages share of their motion windows and motion cells, as plain functions of the
// records (sdrv/renderer/MotionOverlays.h): the conversions between a window's rectangle and the
// camera's own units, the grid text of the cells ("grid_data": one character per cell, row after
// row from the top-left cell), building the lists the preview shows, and the checks by which a
// page notices what the user changed in the preview.
//
// Threads: the functions that take a shown list hold its lock for the whole of their work, as the
// render thread reads the list every frame; a page's reference copy is touched only by the
// user-interface thread, under the shown list's lock. Nothing here waits for anything else while
// it holds a lock.

#include "platform/afx/CString.h"
#include "sdrv/renderer/MotionOverlays.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelion::settings {

/** a × b ÷ c through 64 bits, rounded half away from zero; -1 when c is 0 or the result does not
 *  fit in 32 bits (as the cameras' coordinate conversions have always answered). */
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

/** A camera's decimal text as a number: an optional sign and the digits that follow; 0 when it
 *  starts with none ("12px" is 12, "px" is 0). Values beyond 32 bits are clamped. */
int32_t CameraNumber(const CString& text);

struct FrameSize {
    int32_t width = 0;
    int32_t height = 0;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

/** The window's rectangle from camera units, in the page frame (which becomes the window's
 *  frame). False, and the window unchanged, when the camera extent or the page frame is empty. */
bool CameraToWindow(const wq::MotionEdges& camera, FrameSize extent, FrameSize pageFrame, wq::MotionWindow& window);

/** The window's rectangle in camera units, always through the window's own frame (the preview may
 *  have rescaled it to the picture since it was built). False for a window without a frame. */
bool WindowToCamera(const wq::MotionWindow& window, FrameSize extent, wq::MotionEdges& camera);

// ---- the cell grid ----------------------------------------------------------------------------

/** Grids larger than this (rows × columns named by a camera's profile) are cut to it. */
inline constexpr int kMaxGridRows = 64;
inline constexpr int kMaxGridColumns = 64;

/** Whether the grid text switches the cell at `index` on: a digit 1 to 9. A character that is no
 *  digit, and a cell past the end of the text, are off. */
bool GridCellOn(const CString& text, size_t index);

/** The grid text of the cells: "1" for a cell that detects, "0" otherwise, in list order. */
CString GridText(const std::vector<wq::MotionCell>& cells);

/** The cell at (row, column) of an even grid, as fractions of the picture. */
wq::FloatRect EvenCell(int row, int column, int rows, int columns);

/** The edges of the cell at (row, column); the page's own geometry. */
using CellEdges = std::function<wq::FloatRect(int row, int column)>;

/**
 * Builds the grid of a load, under the shown list's lock: both lists are emptied, then rows ×
 * columns cells are made row by row from the top-left (the counts clamped to 0 .. the limits
 * above), each valid, unmarked, not highlighted and detecting as the grid text says, appended to
 * the shown list and a copy to the reference. The edges are left 0 while the picture size is
 * unknown; otherwise `edges` gives them (an even grid without it).
 */
void BuildGrid(wq::MotionCellList& shown, std::vector<wq::MotionCell>& reference, int rows, int columns,
               const CString& text, bool pictureKnown, const CellEdges& edges = {});

/** The grid text of the shown list, for a save; empties the reference (from then on the edit
 *  check finds nothing until the grid is built again). */
CString WriteGrid(wq::MotionCellList& shown, std::vector<wq::MotionCell>& reference);

/** The edit check of a grid page (every 100 ms): true at the first shown cell whose drag mark
 *  differs from its reference's, while both hold the same number of cells. */
bool CellsMarked(wq::MotionCellList& shown, const std::vector<wq::MotionCell>& reference);

// ---- the windows ------------------------------------------------------------------------------

/** The shown list of a load, under its lock: both lists emptied, then each window appended to the
 *  shown list and a copy to the reference, in the camera's order. */
void BuildWindows(wq::MotionWindowList& shown, std::vector<wq::MotionWindow>& reference,
                  const std::vector<wq::MotionWindow>& windows);

/** The lowest window id of 0 .. `limit` - 1 that no window of the list has (ids that are no
 *  such number take none), as decimal text; "-1" when every one is taken. */
std::u16string NextFreeWindowId(wq::MotionWindowList& shown, int limit);

/** Appends a window under the list's lock; false, and nothing added, when the list holds `limit`
 *  windows already. */
bool AddWindow(wq::MotionWindowList& shown, const wq::MotionWindow& window, size_t limit);

/** Removes the first window of that id under the list's lock; its index, or -1 when none has it. */
int RemoveWindow(wq::MotionWindowList& shown, const std::u16string& id);

/** Gives the windows the ids 0, 1, 2... in list order (as a save writes them). */
void RenumberWindows(wq::MotionWindowList& shown);

/** What the comparison edit check found. */
enum class WindowsCompared {
    NotCompared = 1, //< the lists differ in length (or are empty): nothing changes
    Unchanged,       //< every window still has its loaded flags
    Changed,         //< a window was moved, resized, switched or changed in kind
};

/** The comparison edit check of the window pages that compare: under the shown list's lock,
 *  window by window at the same index, the flags included, moved, resized and enabled. */
WindowsCompared CompareWindows(wq::MotionWindowList& shown, const std::vector<wq::MotionWindow>& reference);

} // namespace pelion::settings
