#pragma once

// Small services of the desktop that the library's controls use where the window layer offers
// none: opening a web address, a window's tool tip, taking mouse clicks, a warning beep.

#include "Nimbra/NimbraApi.h"
#include "platform/mfc/Wnd.h"

namespace nimbra::detail {

/** Opens `url` with the desktop's URL handler (the address is passed as one value, never
 *  through a shell); false when there is no handler or the address is not valid. */
bool OpenUrl(const CString& url);
/** Shows `text` as the window's tool tip (an empty text removes it). */
NIMBRA_API void SetToolTip(HWND hwnd, const CString& text);
NIMBRA_API CString GetToolTip(HWND hwnd);
/** Lets a static control receive mouse clicks once it notifies its parent of them. */
void AcceptMouse(HWND hwnd);
void Beep();

} // namespace nimbra::detail
