#pragma once

// The toolkit's property grid in the program's look: the profile's font (normal and bold), no
// help pane, no tool bar, changed values highlighted and in-place buttons always shown.

#include "platform/toolkit/grid/CXTPPropertyGrid.h"

class CWqdPropertyGrid : public CXTPPropertyGrid {
public:
    CWqdPropertyGrid() = default;
    /** Creates the grid and gives it the program's look. */
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    /** Applies the look to an existing grid window. */
    void ApplyLook();
};
