#pragma once

// The plain drawing values that more than one layer exchanges: points, sizes, rectangles, the
// drawing-context and monitor handles, the text-layout flags of the text calls and the font
// request values. The window layer and the Direct3D-like device both take them, so that a
// rectangle or a device context passes from one to the other without conversion; each is
// defined here once.

#include "platform/win/WinTypes.h"

/** A point in pixels. */
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

/** A rectangle in pixels; right and bottom are exclusive. */
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPPOINT = POINT*;

/** A drawing context: an opaque handle. The window layer's device contexts and the device's
 *  surfaces (through GetDC) hand them out; each layer reaches the image behind its own. */
struct HDC__;
using HDC = HDC__*;

/** A display monitor: an opaque number handed out by the device layer's window host. */
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

// Text layout flags of the text-drawing calls.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;
constexpr UINT DT_WORD_ELLIPSIS = 0x40000;

// Font request values. Where a layer draws with a substitute font, the face, height, weight and
// italic flag change what is drawn; the rest are accepted and ignored.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_TT_ONLY_PRECIS = 7;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
