#pragma once

// The class name of a window, as code that tells controls apart by it reads it.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

/**
 * Copies the window's class name into the buffer (cut to maxCount - 1 characters, always ended
 * by a zero) and returns the characters copied. Controls give "Button" (push buttons, check
 * boxes, radio buttons and group boxes alike), "Edit", "ComboBox", "ListBox", "Static",
 * "msctls_progress32", "msctls_trackbar32" and "SysDateTimePick32"; dialogs give "#32770".
 * The layer keeps no names of registered window classes: other windows give an empty name (0).
 * 0 with ERROR_INVALID_WINDOW_HANDLE for a handle that is not a window of this thread.
 */
WQ_MFC_API int GetClassNameW(HWND hwnd, WCHAR* buffer, int maxCount);
