#pragma once

// The spooler's registered window messages (every post carries wParam 0 and lParam 0).

#include "platform/win/WinMessages.h"

namespace wq {

/** To the listener (the spooler window): a job was added to the list. */
inline const UINT wm_SPOOLER_MSG_ADDED = RegisterWindowMessageW(u"wm_SPOOLER_MSG_ADDED");
/** To the listener: a recorded-size reply arrived (matched or not). */
inline const UINT wm_SPOOLER_MSG_UPDATED = RegisterWindowMessageW(u"wm_SPOOLER_MSG_UPDATED");
/** To the listener: the list is about to be refilled from the database or old files. */
inline const UINT wm_SPOOLER_MSG_RESET = RegisterWindowMessageW(u"wm_SPOOLER_MSG_RESET");
/** To the manager itself: a job was dropped because the list was full. */
inline const UINT wm_SPOOLER_MSG_SHOW_FULL = RegisterWindowMessageW(u"wm_SPOOLER_MSG_SHOW_FULL");
/** Sent by the save dialog to the item container: remove the ticked tiles and their jobs. */
inline const UINT wm_SPOOLER_MSG_REMOVE_ITEM = RegisterWindowMessageW(u"wm_SPOOLER_MSG_REMOVE_ITEM");

} // namespace wq
