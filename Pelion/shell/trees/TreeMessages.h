/*
 * Obtains seven message numbers by name during static initialization, one shared copy of each per
 * program. Every process that registers the same string in a session gets the same number. The
 * values are unknown until run time, so handlers need ON_REGISTERED_MESSAGE, not constant case
 * labels.
 */
#pragma once

// The registered messages the tab bars post to the window they serve (wParam and lParam 0).

#include "platform/win/WinMessages.h"

inline const UINT wm_PELION_MSG_TREE_BUTTON_ADD = RegisterWindowMessageW(u"wm_PELION_MSG_TREE_BUTTON_ADD");
inline const UINT wm_PELION_MSG_TREE_BUTTON_REMOVE = RegisterWindowMessageW(u"wm_PELION_MSG_TREE_BUTTON_REMOVE");
inline const UINT wm_PELION_MSG_TREE_BUTTON_UPDATE = RegisterWindowMessageW(u"wm_PELION_MSG_TREE_BUTTON_UPDATE");
inline const UINT wm_PELION_MSG_ALARM_BUTTON_RESET = RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BUTTON_RESET");
inline const UINT wm_PELION_MSG_ALARM_BUTTON_SEARCH = RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BUTTON_SEARCH");
inline const UINT wm_PELION_MSG_ALARM_BUTTON_NEXT = RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BUTTON_NEXT");
inline const UINT wm_PELION_MSG_ALARM_BUTTON_STOP = RegisterWindowMessageW(u"wm_PELION_MSG_ALARM_BUTTON_STOP");
