#pragma once

// The kiosk lock's desktop on this system. Hiding the task bar makes the main frame a frameless
// window over the whole of its screen, above panels and docks, until the lock is lifted, when
// the frame gets its style and place back. Alt-Tab, the task manager and task switching have no
// counterpart that a program can switch here: their settings are kept and applied by nothing.
// User-interface thread only.

#include "Pelion/app/services/KioskLock.h"
#include "platform/mfc/Geometry.h"
#include "platform/win/WinTypes.h"

class CWnd;

class FrameKioskDesktop : public pelion::KioskDesktop {
public:
    explicit FrameKioskDesktop(CWnd& frame) : m_frame(frame) {}

    void ShowTaskbar(bool show) override;
    void EnableAltTab(bool) override {}
    void EnableTaskManager(bool) override {}
    void EnableTaskSwitching(bool) override {}

private:
    CWnd& m_frame;
    bool m_covering = false;
    DWORD m_savedStyle = 0;
    CRect m_savedRect;
};
