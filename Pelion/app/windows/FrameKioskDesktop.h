#pragma once

// The kiosk lock's desktop on this system. Hiding the task bar makes the main frame a frameless
// window over the whole of its screen, above panels and docks, until the lock is lifted, when
// the frame gets its style and place back. While it covers the screen and Alt-Tab, the task
// manager or task switching is disabled, the frame holds the keyboard, so that no key reaches
// the desktop to switch away (keys still reach the program's own dialogs); the window system
// lets go of it with the frame's hiding and with the program's end, however it ends. While the
// frame steps aside for a window that takes the screen in its place (the pattern's full screen),
// that window holds the keyboard instead. Without
// the covering frame those three settings are kept and applied by nothing: a hold on the keyboard
// would take typing from windows the operator can still click.
// User-interface thread only.

#include "Pelion/app/services/KioskLock.h"
#include "platform/mfc/Geometry.h"
#include "platform/win/WinTypes.h"

class CWnd;

class FrameKioskDesktop : public pelion::KioskDesktop {
public:
    explicit FrameKioskDesktop(CWnd& frame) : m_frame(frame) {}

    void ShowTaskbar(bool show) override;
    void EnableAltTab(bool enable) override;
    void EnableTaskManager(bool enable) override;
    void EnableTaskSwitching(bool enable) override;

    /** Takes or gives back the keyboard as the lock and the frame's state now want (after the
     *  frame was shown, restored or hidden). */
    void SyncKeyboard();
    /** The frame steps aside (minimised) for `window`, which takes the screen and, while the
     *  frame covers it, the keyboard meanwhile (null: no window known to take its place). */
    void StepAside(HWND window);
    /** The window that took the screen is done: the frame comes back, unless it was hidden
     *  meanwhile (a log-on cycle keeps it hidden), and takes the keyboard over before the
     *  stand-in is forgotten; a stand-in that nobody takes it from lets go. */
    void StepBack();

private:
    /** The window that takes the screen while the frame is aside (null: none). */
    void SetStandIn(HWND window) { m_standIn = window; }

    CWnd& m_frame;
    HWND m_standIn = nullptr;
    HWND m_holder = nullptr; //< the window given the keyboard last, while it may still hold it
    bool m_covering = false;
    bool m_altTab = true;
    bool m_taskManager = true;
    bool m_taskSwitching = true;
    DWORD m_savedStyle = 0;
    CRect m_savedRect;
};
