#pragma once

// The tool's resources: the form of the view, the index dialog, the about box, the title and
// document strings, the tool bars with their pictures, and the two menus (without and with a
// document), registered once in the program's module.

#include "platform/afx/CString.h"
#include "platform/mfc/MfcTypes.h"

#include <vector>

namespace fenwick {

/** Registers the resources (once; later calls do nothing) and returns the module. */
HINSTANCE RegisterResources();

/** A new menu: 128 (no document open) or 129 (with documents), the File menu listing the
 *  recent files (commands from ID_FILE_MRU_FILE1). The caller destroys it. */
HMENU MakeMenu(UINT id, const std::vector<CString>& recentFiles = {});

} // namespace fenwick
