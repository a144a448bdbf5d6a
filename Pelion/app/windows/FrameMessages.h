#pragma once

// Messages of the main program to its own frame. They are private window messages, not
// registered ones: the single-instance layer lets another process of the user have any
// registered message posted, and ending the program must not be one of them.

#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

namespace pelion {

/** End the program without asking (the log-on dialog was cancelled, or the waiting ended). */
inline constexpr UINT WM_PELION_CLOSE_APP = WM_APP + 0x140;
/** A resource alarm of the resource monitor's thread: wParam kind, lParam usage << 16 | seconds. */
inline constexpr UINT WM_PELION_RESOURCE_ALARM = WM_APP + 0x141;
/** Answers of the discovery probe's thread for the log-on dialog (lParam: a heap record). */
inline constexpr UINT WM_PELION_PROBE_ANSWER = WM_APP + 0x142;

/** Deletes the alarm pop-ups that have closed. */
inline constexpr UINT WM_PELION_REAP_POPUPS = WM_APP + 0x143;
/** Tells the operator which global hot keys were refused, once the frame's start has ended. */
inline constexpr UINT WM_PELION_HOTKEYS_REFUSED = WM_APP + 0x144;

/** The waiting dialog was cancelled: to the window that asked for it (the camera search). */
inline const UINT wm_DLG_WAITINGJR_CANCLE = RegisterWindowMessageW(u"wm_DLG_WAITINGJR_CANCLE");
/** The frame's start, posted by the application object once the frame exists. */
inline const UINT uMsgInitialMainFrame = RegisterWindowMessageW(u"uMsgInitialMainFrame");
/** A log-on cycle (at the start and after a lost recorder). */
inline const UINT uMsgLogonDialog = RegisterWindowMessageW(u"uMsgLogonDialog");
/** A second instance asks the running one to come forward. */
inline const UINT uMsgPelionAppRestore = RegisterWindowMessageW(u"uMsgPelionAppRestore");

} // namespace pelion
