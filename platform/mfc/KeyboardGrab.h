#pragma once

// A kiosk's hold on the keyboard (the window system's keyboard grab).

#include "platform/mfc/MfcApi.h"
#include "platform/win/WinTypes.h"

namespace wq::mfc {
/** A kiosk's hold on the keyboard: asks the window system to send every key of the desktop to
 *  the program, for the top-level window of `hwnd` (grab TRUE), or gives the keys back (FALSE;
 *  `hwnd` is then ignored). Keys still reach the program's focused window, its dialogs included.
 *  The hold ends with its window's hiding or destruction, and with the program however it ends.
 *  TRUE when the window system took or gave back the keyboard; FALSE where it could not (a
 *  platform without grabs such as offscreen, another program holding the keyboard), the shown
 *  window holding it all the same, or where there is no shown window to hold it. */
WQ_MFC_API BOOL GrabKeyboard(HWND hwnd, BOOL grab);
/** The top-level window holding the keyboard (GrabKeyboard), or null. */
WQ_MFC_API HWND GetKeyboardGrab();
} // namespace wq::mfc
