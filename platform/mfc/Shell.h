#pragma once

// The desktop's services that programs ask the shell for: opening a document or a web address
// with the program the desktop gives it, and the warning sounds.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

/** Opens `file` (a web address, another URL with a scheme, or a path) with the desktop's handler
 *  for it. Only the verbs "open" and null (the same) are offered; `parameters` must be empty (no
 *  program is started with a command line here). The address is handed over as one value,
 *  never through a shell. A value above 32 on success; SE_ERR_FNF for a path that does not
 *  exist or an address that is not valid, SE_ERR_ACCESSDENIED for another verb or parameters,
 *  SE_ERR_NOASSOC when the desktop has no handler. */
WQ_MFC_API HINSTANCE ShellExecuteW(HWND owner, const WCHAR* operation, const WCHAR* file, const WCHAR* parameters,
    const WCHAR* directory, int showCommand);

/** The warning sound (every type sounds the same here); TRUE. */
WQ_MFC_API BOOL MessageBeep(UINT type);
