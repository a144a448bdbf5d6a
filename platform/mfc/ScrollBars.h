#pragma once

// The scroll bars of a window (WS_HSCROLL / WS_VSCROLL, or shown with ShowScrollBar): they stand
// at the right and bottom edges, outside the client area, and send WM_HSCROLL / WM_VSCROLL with
// the scroll codes when the user works them. The window moves its content itself and sets the
// new position (SetScrollPos); ScrollWindow moves the picture and the child windows.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/MfcTypes.h"

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;

constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;

/** The position as set (clamped to min..max - page + 1); shows or hides the bar as the range
 *  needs it unless SIF_DISABLENOSCROLL. Returns the new position. */
WQ_MFC_API int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL redraw);
WQ_MFC_API BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info);
/** The previous position. */
WQ_MFC_API int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
WQ_MFC_API int GetScrollPos(HWND hwnd, int bar);
WQ_MFC_API BOOL SetScrollRange(HWND hwnd, int bar, int minimum, int maximum, BOOL redraw);
WQ_MFC_API BOOL GetScrollRange(HWND hwnd, int bar, int* minimum, int* maximum);
WQ_MFC_API BOOL ShowScrollBar(HWND hwnd, int bar, BOOL show);
/** Moves the client area's picture and the child windows by (dx, dy) and invalidates what was
 *  uncovered (here: the whole area, redrawn at once). */
WQ_MFC_API BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scrollRect, const RECT* clipRect);
