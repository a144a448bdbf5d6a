#pragma once

// The monitors' areas: the work area (the screen less panels and docks) and the whole screen of
// the monitor that holds a window or a point, or of the primary monitor.

#include "platform/mfc/Wnd.h"
#include "platform/toolkit/ToolkitApi.h"

class WQ_TOOLKIT_API CXTPMultiMonitor {
public:
    /** The primary monitor's work area. */
    CRect GetWorkArea() const;
    /** The work area of the monitor that holds most of the window (the primary one for null). */
    CRect GetWorkArea(const CWnd* wnd) const;
    CRect GetWorkArea(POINT point) const;
    CRect GetScreenArea(const CWnd* wnd = nullptr) const;
    CRect GetScreenArea(POINT point) const;
};

/** The process-wide instance. */
WQ_TOOLKIT_API CXTPMultiMonitor* XTPMultiMonitor();
