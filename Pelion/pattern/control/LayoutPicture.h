#pragma once

// The 43 x 43 picture of a layout, drawn from the catalogue's blocks: the picker and the tour-list
// strip show every layout the same way, normal, under the mouse or selected.

#include "platform/afx/CString.h"

#include <string>

class CDC;

namespace layout_picture {

enum State { kNormal = 0, kHover = 1, kSelected = 2 };
constexpr int kSize = 43;

/** The folder of the tool bars' bitmaps, beside the program's folder. */
CString ImagesFolder();

/** Draws the layout named `name` with its top-left corner at (x, y). */
void Draw(CDC& dc, int x, int y, const std::u16string& name, State state);

} // namespace layout_picture
