#pragma once

// The registered messages of the extended list control and its in-place editor. Each is
// registered by its own name, so every window that handles one registers the same name. All are
// sent, never posted: the receiver runs before the sender goes on.
//
//   WM_XLISTCTRL_CHECKBOX_CLICKED  list -> parent  (row, column)  a click toggled a check box
//   WM_XLISTCTRL_BUTTON_PUSHED     list -> parent  (row, column)  a button cell was clicked
//   WM_XLISTCTRL_IMAGE_PUSHED      list -> parent  (row, column)  a picture cell was clicked
//   WM_XLISTCTRL_EDIT_END          list -> parent  (row, column)  an in-place edit was committed
//   WM_XEDIT_KILL_FOCUS            editor -> list  (0, 0)         Enter, or the editor lost the focus
//   WM_XEDIT_VK_ESCAPE             editor -> list  (0, 0)         Escape

#include "platform/win/WinMessages.h"

inline const UINT WM_XLISTCTRL_CHECKBOX_CLICKED = RegisterWindowMessageW(u"WM_XLISTCTRL_CHECKBOX_CLICKED");
inline const UINT WM_XLISTCTRL_BUTTON_PUSHED = RegisterWindowMessageW(u"WM_XLISTCTRL_BUTTON_PUSHED");
inline const UINT WM_XLISTCTRL_IMAGE_PUSHED = RegisterWindowMessageW(u"WM_XLISTCTRL_IMAGE_PUSHED");
inline const UINT WM_XLISTCTRL_EDIT_END = RegisterWindowMessageW(u"WM_XLISTCTRL_EDIT_END");
inline const UINT WM_XEDIT_KILL_FOCUS = RegisterWindowMessageW(u"WM_XEDIT_KILL_FOCUS");
inline const UINT WM_XEDIT_VK_ESCAPE = RegisterWindowMessageW(u"WM_XEDIT_VK_ESCAPE");
