#pragma once

// The monitors of the desktop as the window system reports its outputs: each X screen of the
// display (a server started with several screens) with the monitors it is divided into (RandR
// monitors, else Xinerama heads, else the outputs Qt knows, else the whole screen). The program
// sees one desktop: the X screens side by side from left to right, the default one first (its
// top-left corner is 0,0), every window rectangle in those coordinates. A top-level window
// placed on a monitor of another X screen moves to that screen.
//
// User-interface thread only.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

class QScreen;
class QWidget;

struct HDC__;

/** Calls `proc` with each monitor (its handle, null, its rectangle and `data`) until it
 *  returns FALSE. The device context and clip rectangle must be null: every monitor is listed. */
using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC__*, RECT*, LPARAM);
WQ_MFC_API BOOL EnumDisplayMonitors(HDC__* dc, const RECT* clip, MONITORENUMPROC proc, LPARAM data);
/** The monitor that holds the point; without one, null, the primary or the nearest. */
WQ_MFC_API HMONITOR MonitorFromPoint(POINT point, DWORD flags);
/** The monitor the rectangle overlaps most; without one, null, the primary or the nearest. */
WQ_MFC_API HMONITOR MonitorFromRect(const RECT* rect, DWORD flags);

namespace wq::mfc {

/** One monitor of the program's desktop. */
struct MonitorArea {
    QRect monitor; //< in desktop coordinates
    QRect work;    //< the part panels and docks leave, in desktop coordinates
    bool primary = false;
    std::u16string name;
};

/** What one X screen reports, in its own coordinates. */
struct ScreenOutputs {
    QRect area;                 //< the whole screen (its root window)
    QRect available;            //< what panels and docks leave of it
    std::vector<QRect> outputs; //< its monitors; empty: the whole screen is one
    std::vector<std::u16string> names;
    int primary = 0; //< the output that is primary on the first screen
};

/** The desktop from what each X screen reports: the first screen where it is, each further one
 *  to the right of those before it, tops in line; each output kept where it lies within its
 *  screen and clipped to it (an output outside its screen, or a copy of another, is left out);
 *  the first screen's primary output is primary. `offsets` (when given) receives where each
 *  screen's own coordinates lie on the desktop. */
WQ_MFC_API std::vector<MonitorArea> LayOutMonitors(const std::vector<ScreenOutputs>& screens,
                                                   std::vector<QPoint>* offsets = nullptr);

/** Where a dialog or pop-up whose frame is `frame` (desktop coordinates) goes so that it lies
 *  wholly on its monitor (the one it overlaps most, else the nearest): moved as little as it
 *  takes into that monitor's work area, or to the work area's top-left corner when it is larger
 *  (its caption and first controls stay reachable). A window that lies inside its work area
 *  already, or covers its whole monitor (a full-screen one), stays where it is; so does any
 *  window when there are no monitors. The size never changes. */
WQ_MFC_API QRect FitOnMonitor(const QRect& frame, const std::vector<MonitorArea>& monitors);
/** The same with the desktop's monitors as last read. */
QRect FitOnMonitor(const QRect& frame);

/** The monitors now (read from the window system again). */
WQ_MFC_API std::vector<MonitorArea> CurrentMonitors();
/** The monitor's name, and the name of the screen that shows it (the device CreateDCW takes);
 *  false for a monitor that is gone. */
WQ_MFC_API bool MonitorNames(HMONITOR monitor, std::u16string& name, std::u16string& device);

/** Where the X screen of `screen` begins on the desktop (0,0 for the first one). */
QPoint DesktopOrigin(const QScreen* screen);
/** The pointer in desktop coordinates, on whichever X screen it is; nothing where the window
 *  system is not X11 (the caller asks Qt). */
std::optional<QPoint> PointerOnDesktop();
/** The screen a top-level window placed at `frame` (desktop coordinates) goes to: the one
 *  showing most of it, else the nearest. */
QScreen* ScreenForDesktopRect(const QRect& frame);

} // namespace wq::mfc
