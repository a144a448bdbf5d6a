#pragma once

// What the extended list control keeps for one cell. The first cell's enabled flag is the
// row's; the user data and extra words count only in the first cell and belong to the caller.

#include "Pelion/common/controls/CPicture.h"
#include "platform/mfc/MfcTypes.h"

#include <array>
#include <memory>

struct XListCellData {
    BOOL bEnabled = TRUE;
    BOOL bEditable = FALSE;
    BOOL bPasswordEditable = FALSE; //< edited with masked input, shown as asterisks
    BOOL bMasked = FALSE;           //< shown as asterisks, not editable
    /** The text of a masked or password cell: kept here, never as the list item's text, which
     *  anything that reads the window (a probe, an accessibility reader) can read. */
    CString secret;
    BOOL bButton = FALSE;
    BOOL bPicture = FALSE;
    COLORREF crText = 0;
    COLORREF crBackground = 0;
    int nCheckedState = -1; //< -1 no box, 1 checked, any other value an empty box
    DWORD_PTR dwItemData = 0;
    std::array<DWORD, 4> dwExtra{};
    std::unique_ptr<CPicture> picture; //< made when the cell first gets a picture
};
