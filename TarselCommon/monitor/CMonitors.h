#pragma once

#include "TarselCommon/TarselCommonGuiApi.h"
#include "platform/mfc/MfcTypes.h"

#include <string>
#include <vector>

class CWnd;
struct HMONITOR__;
using HMONITOR = HMONITOR__*;

/** The virtual-desktop arithmetic of the monitor classes, as pure functions. */
namespace wq::monitor {
/** Centres `rect` (size kept) in `area`; integer division truncates toward zero. */
TARSELCOMMONGUI_API void CenterRect(RECT* rect, const RECT& area);
/** Moves `rect` (size kept) inside `area`; one larger than `area` lines up with its left/top. */
TARSELCOMMONGUI_API void ClipRect(RECT* rect, const RECT& area);
/** left, top: the smallest of the screens; right, bottom: the width and height of the whole
 *  desktop (not its right and bottom edges; callers rely on that). */
TARSELCOMMONGUI_API RECT VirtualDesktop(const std::vector<RECT>& screens);
} // namespace wq::monitor

/**
 * One display monitor (a screen of the GUI). Copying copies the handle; the object owns
 * nothing. The queries need the GUI application; a stale or empty handle gives empty results.
 */
class TARSELCOMMONGUI_API CMonitor {
public:
    CMonitor() = default;
    virtual ~CMonitor() = default;
    CMonitor(const CMonitor&) = default;
    CMonitor& operator=(const CMonitor&) = default;

    operator HMONITOR() const { return m_monitor; }
    bool operator==(const CMonitor& o) const { return m_monitor == o.m_monitor; }
    bool operator!=(const CMonitor& o) const { return m_monitor != o.m_monitor; }
    void Attach(HMONITOR monitor) { m_monitor = monitor; }
    HMONITOR Detach();

    BOOL IsMonitor() const;
    BOOL IsPrimaryMonitor() const;
    void GetMonitorRect(RECT* rect) const;
    void GetWorkAreaRect(RECT* rect) const;
    void GetName(std::u16string& name) const;
    /** A new device context on this monitor: drawing at the monitor's virtual-desktop
     *  coordinates lands on it, and it starts with what the monitor shows. The caller deletes
     *  it with DeleteDC. Null for an empty or stale monitor. */
    HDC CreateDCW() const;
    /** Colour planes times bits per pixel of a device context made with CreateDCW; 0 for an
     *  empty or stale monitor. */
    int GetBitsPerPixel() const;
    BOOL IsOnMonitor(POINT point) const;
    BOOL IsOnMonitor(const RECT* rect) const;
    /** Whether the window's rectangle meets the monitor. */
    BOOL IsOnMonitor(const CWnd* wnd) const;
    void CenterRectToMonitor(RECT* rect, BOOL useWorkArea) const;
    /** Moves the window (size kept) to the centre of the monitor. */
    void CenterWindowToMonitor(CWnd* wnd, BOOL useWorkArea) const;
    void ClipRectToMonitor(RECT* rect, BOOL useWorkArea) const;

private:
    HMONITOR m_monitor = nullptr;
};

/** The monitors of the desktop, in the order the system reports them. */
class TARSELCOMMONGUI_API CMonitors {
public:
    CMonitors();
    virtual ~CMonitors() = default;

    int GetCount() const { return static_cast<int>(m_monitors.size()); }
    /** InvalidArgumentException for an index outside 0 to count-1. */
    CMonitor GetMonitor(int index) const;

    static CMonitor GetPrimaryMonitor();
    static CMonitor GetNearestMonitor(const RECT* rect);
    static CMonitor GetNearestMonitor(POINT point);
    static CMonitor GetNearestMonitor(const CWnd* wnd);
    static BOOL IsOnScreen(const RECT* rect);
    static BOOL IsOnScreen(POINT point);
    static BOOL IsOnScreen(const CWnd* wnd);
    static BOOL IsMonitor(HMONITOR monitor);
    static int GetMonitorCount();
    static BOOL AllMonitorsShareDisplayFormat();
    static void GetVirtualDesktopRect(RECT* rect);

private:
    std::vector<CMonitor> m_monitors;
};
