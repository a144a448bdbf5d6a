#pragma once

// The few window-system value types and text-layout constants that the device layer's callers
// exchange with it: rectangles, monitors, drawing-context handles, and the text format and font
// request values of the text calls. Another layer that needs the same names can include this
// header instead of declaring them again.

#include "platform/win/WinTypes.h"

/** A rectangle in pixels; right and bottom are exclusive. */
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

/** A display monitor: an opaque number handed out by the window host (see D3D9Host.h). */
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

/** A drawing context: an opaque handle. Surfaces hand one out through GetDC; the drawing layer
 *  reaches the image behind it through wq::d3d9::imageOfDC. */
struct HDC__;
using HDC = HDC__*;

// Text layout flags of the text-drawing calls.
constexpr DWORD DT_TOP = 0x0;
constexpr DWORD DT_LEFT = 0x0;
constexpr DWORD DT_CENTER = 0x1;
constexpr DWORD DT_RIGHT = 0x2;
constexpr DWORD DT_VCENTER = 0x4;
constexpr DWORD DT_BOTTOM = 0x8;
constexpr DWORD DT_WORDBREAK = 0x10;
constexpr DWORD DT_SINGLELINE = 0x20;
constexpr DWORD DT_EXPANDTABS = 0x40;
constexpr DWORD DT_NOCLIP = 0x100;
constexpr DWORD DT_CALCRECT = 0x400;
constexpr DWORD DT_NOPREFIX = 0x800;

// Font request values. Only the face, height, weight and italic flag change what is drawn; the
// rest are accepted and ignored.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD OUT_TT_ONLY_PRECIS = 7;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD ANTIALIASED_QUALITY = 4;
constexpr DWORD DEFAULT_PITCH = 0;
constexpr DWORD VARIABLE_PITCH = 2;
constexpr DWORD FF_DONTCARE = 0;
