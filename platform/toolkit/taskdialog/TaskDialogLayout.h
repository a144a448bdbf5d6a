#pragma once

// Where the task dialog put its parts, in client coordinates (read by tests and screenshots).

#include "platform/afx/CString.h"
#include "platform/mfc/Geometry.h"
#include "platform/mfc/MfcTypes.h"

#include <vector>

namespace wq::toolkit::detail {

struct TaskDialogLayout {
    struct Button {
        int id;
        CString text;
        CRect rect;
        bool commandLink;
    };
    CRect icon;             //< empty without an icon
    CRect mainInstruction;
    CRect content;
    CRect progress;         //< empty without a progress bar
    CRect buttonBand;
    CRect verification;
    CRect footer;           //< empty without a footer
    CRect expando;          //< the expando button; empty without expanded information
    CString expandoText;    //< what the expando button says now
    CRect expandedInformation; //< empty while hidden or without expanded information
    const WCHAR* builtInIcon = nullptr; //< the main icon: a built-in one (TD_*_ICON) ...
    HICON iconHandle = nullptr;         //< ... or a handle
    std::vector<Button> buttons; //< in display order (command links first)
    std::vector<Button> radios;
    CSize client;
};

} // namespace wq::toolkit::detail
