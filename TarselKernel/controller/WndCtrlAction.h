#pragma once

// Window-control actions: instructions for windows of the main program that a recorder
// connection delivers in a client-defined message (root `wq:pelion`, type "wndctrl"), addressed
// to windows by a target name. Windows register for the targets they serve; the controller keeps
// each received action under an id and posts the id to every registered window.

#include <cstdint>

#include "TarselKernel/TarselKernelApi.h"
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace wq {

/** One registration: a window and the target name it serves (the text is kept for the GUI). */
struct TARSELKERNEL_API RegWndCtrlActionItem {
    HWND window = nullptr;
    CString target;
    CString text;
};

/** One received action. Ids grow with every action read and are never reused in a process. */
struct TARSELKERNEL_API WndCtrlAction {
    uint32_t id = 0;
    CString target;
    CString subtarget;
    CString action;
    CString windowText;
};

} // namespace wq
