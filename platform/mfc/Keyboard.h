#pragma once

// The keyboard: virtual keys and key messages, the key state, dialog codes
// (WM_GETDLGCODE), dialog navigation and accelerator tables.
//
// Every key and mouse event of a window of the layer goes through one pump step before its
// window sees it: the window's and its parents' PreTranslateMessage (a dialog's runs the dialog
// manager, a frame's its accelerators); only when none of them takes it does the window
// procedure get WM_KEYDOWN (WM_SYSKEYDOWN with Alt, or F10), then WM_CHAR for a character.
// Thread: the GUI thread.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

#include <cstdint>
#include <vector>

// ---- key messages
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYFIRST = WM_KEYDOWN;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr UINT WM_MOUSELAST = 0x020E;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
/** The default push button of a dialog: DM_GETDEFID answers MAKELONG(id, DC_HASDEFID). */
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// WM_SYSCOMMAND commands
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;

// ---- dialog codes: what a control wants of the keys the dialog manager would take
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;

// ---- virtual keys beyond those of MfcTypes.h
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_SELECT = 0x29;
constexpr UINT VK_PRINT = 0x2A;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_HELP = 0x2F;
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_NUMPAD9 = 0x69;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SEPARATOR = 0x6C;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F7 = 0x76;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F9 = 0x78;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F11 = 0x7A;
constexpr UINT VK_F12 = 0x7B;
constexpr UINT VK_F24 = 0x87;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
constexpr UINT VK_LSHIFT = 0xA0;
constexpr UINT VK_RSHIFT = 0xA1;
constexpr UINT VK_LCONTROL = 0xA2;
constexpr UINT VK_RCONTROL = 0xA3;
constexpr UINT VK_LMENU = 0xA4;
constexpr UINT VK_RMENU = 0xA5;
constexpr UINT VK_OEM_1 = 0xBA;      //< ;:
constexpr UINT VK_OEM_PLUS = 0xBB;   //< =+
constexpr UINT VK_OEM_COMMA = 0xBC;  //< ,<
constexpr UINT VK_OEM_MINUS = 0xBD;  //< -_
constexpr UINT VK_OEM_PERIOD = 0xBE; //< .>
constexpr UINT VK_OEM_2 = 0xBF;      //< /?
constexpr UINT VK_OEM_3 = 0xC0;      //< `~
constexpr UINT VK_OEM_4 = 0xDB;      //< [{
constexpr UINT VK_OEM_5 = 0xDC;      //< \|
constexpr UINT VK_OEM_6 = 0xDD;      //< ]}
constexpr UINT VK_OEM_7 = 0xDE;      //< '"

// ---- dialogs inside dialogs: a child dialog with DS_CONTROL lets Tab and the arrows walk on
// through its controls as if they were the outer dialog's
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;

// ---- the key state and the dialog manager

/** A queued window message as a message loop hands it to a window before dispatching it. */
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

/** The state of a key as the input step last saw it: the high bit (negative) while it is down,
 *  bit 0 toggled by every press (Caps Lock). The mouse buttons read the pointer's buttons. */
WQ_MFC_API SHORT GetKeyState(int key);
WQ_MFC_API SHORT GetAsyncKeyState(int key);

/** The dialog manager (see above); TRUE when the message was for the dialog: it was either used
 *  for the dialog's keys or handed on to its window. FALSE for a message of another window. */
WQ_MFC_API BOOL IsDialogMessageW(HWND dialog, MSG* msg);
inline BOOL IsDialogMessage(HWND dialog, MSG* msg) { return IsDialogMessageW(dialog, msg); }
/** The next (or previous) visible, enabled WS_TABSTOP control of `dialog` after `control` in
 *  template order, entering control parents and going round; the first (last) one for a null
 *  control; `control` itself when there is no other; null for a bad dialog. */
WQ_MFC_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
/** The next (or previous) visible, enabled control of `control`'s group (from a WS_GROUP control
 *  to the next one), going round; `control` itself when it is alone. */
WQ_MFC_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
/** Whether the key message presses the button it is for: Space on a button, Return (without Ctrl
 *  or Alt) on a push button. A window that hands keys on (a bar that gives the keys its buttons
 *  do not use to the view it serves) keeps these for its buttons; in a frame whose panes are
 *  control parents the frame presses the focused push button on Return, as a dialog does. */
WQ_MFC_API bool PressesFocusedButton(const MSG& msg);

// ---- the context menu from the keyboard
/** The registered message "WqKeyboardMenuPoint": the Menu key or Shift+F10 opens the context
 *  menu of the window that has the focus, and the window is asked first where the menu goes,
 *  wParam a POINT* (screen). A control with items (a tree, a list, a report) answers non-zero
 *  with the point of its focused item, and the WM_CONTEXTMENU that follows carries that point,
 *  so that the menu opens at the item it is for; any other window's menu opens at its top-left
 *  corner. */
WQ_MFC_API UINT KeyboardMenuPointMessage();

// ---- the pages of a tab control from the keyboard
/** The registered message "WqKeyboardPage": Ctrl+Tab or Ctrl+Page Down (wParam 1), Ctrl+Shift+Tab
 *  or Ctrl+Page Up (wParam -1) where the keys are: each window above the focus is asked in turn,
 *  and a control that shows pages and holds the focus in one of them takes the next or previous
 *  page, as a click on its tab would, and answers non-zero. When none does and the keys are in
 *  a dialog, the dialog's one control that shows pages (the nearest to the dialog) is asked to
 *  turn them wherever the keys are. */
WQ_MFC_API UINT KeyboardPageMessage();
/** What KeyboardPageMessage's lParam asks: the page the keys are in turns (the window above
 *  the keys that shows pages); the pages turn wherever the keys are in the dialog (the keys are
 *  outside every page: its one set of pages is asked); whether the window shows pages at all
 *  (wParam 0, nothing turns). */
namespace wq::mfc {
constexpr LPARAM kPageOfTheKeys = 0;
constexpr LPARAM kPageAnywhere = 1;
constexpr LPARAM kPageQuery = 2;
} // namespace wq::mfc
/** Character messages are made by the input step itself: TRUE for a key message, else FALSE. */
WQ_MFC_API BOOL TranslateMessage(const MSG* msg);
/** Hands a message to its window. The message being pre-translated goes on to its window once
 *  the pre-translation returns (its PreTranslateMessage should then answer TRUE). */
WQ_MFC_API LRESULT DispatchMessageW(const MSG* msg);
inline LRESULT DispatchMessage(const MSG* msg) { return DispatchMessageW(msg); }

// ---- accelerator tables

struct HACCEL__;
using HACCEL = HACCEL__*;

constexpr BYTE FVIRTKEY = 0x01; //< `key` is a virtual key; without it a character
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

WQ_MFC_API HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
WQ_MFC_API BOOL DestroyAcceleratorTable(HACCEL table);
/** Copies up to `count` entries; with a null `out` the number of entries. */
WQ_MFC_API int CopyAcceleratorTableW(HACCEL table, ACCEL* out, int count);
/** An accelerator resource of the module (RT_ACCELERATOR); null when it has none. */
WQ_MFC_API HACCEL LoadAcceleratorsW(HINSTANCE module, const WCHAR* name);
/** A key of the table (virtual keys with the Shift, Ctrl and Alt state of GetKeyState; characters
 *  as WM_CHAR gives them): sends WM_COMMAND with the command (high word 1) to `hwnd` and returns
 *  1; 0 when no entry matches. A disabled window gets no command but the key is used up. */
WQ_MFC_API int TranslateAcceleratorW(HWND hwnd, HACCEL table, MSG* msg);
inline int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg) { return TranslateAcceleratorW(hwnd, table, msg); }

namespace wq::mfc {
/** The bytes of an accelerator resource (8 bytes an entry, the last marked), for
 *  RegisterResource(module, RT_ACCELERATOR, name, ...). */
WQ_MFC_API std::vector<std::uint8_t> AcceleratorResource(const std::vector<ACCEL>& entries);
} // namespace wq::mfc
