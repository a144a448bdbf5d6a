#pragma once

// The kiosk lock's desktop on this system. Hiding the task bar makes the main frame a frameless
// window over the whole of its screen, above panels and docks, until the lock is lifted, when
// the frame gets its style and place back. While it covers the screen and Alt-Tab, the task
// manager or task switching is disabled, the frame holds the keyboard, so that no key reaches
// the desktop to switch away (keys still reach the program's own dialogs); the window system
// lets go of it with the frame's hiding and with the program's end, however it ends. While the
// frame steps aside for a window that takes the screen in its place (the pattern's full screen),
// that window holds the keyboard instead. Whether the frame covers the screen or not, each of
// those three settings also takes its keys from the whole desktop (Alt-Tab and Alt-Esc, the task
// manager's Ctrl-Shift-Esc, the Windows keys) as hot keys that do nothing, so that the desktop's
// switchers never see them while typing still reaches the windows the operator can click.
// User-interface thread only.

#include "Pelion/app/services/KioskLock.h"
#include "platform/mfc/Geometry.h"
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CWnd;

/** Where the kiosk takes single keys from the whole desktop. */
class KioskKeys {
public:
    virtual ~KioskKeys() = default;
    /** False when the key cannot be taken (no X11 display, another program holds it). */
    virtual bool Take(int id, UINT modifiers, UINT virtualKey) = 0;
    virtual void GiveBack(int id) = 0;
};

class FrameKioskDesktop : public pelion::KioskDesktop {
public:
    /** `keys` null: the desktop session's hot keys, pressed ones told to the frame (which does
     *  nothing with them). */
    explicit FrameKioskDesktop(CWnd& frame, std::unique_ptr<KioskKeys> keys = nullptr);
    /** Gives back the keys still taken. */
    ~FrameKioskDesktop() override;

    void ShowTaskbar(bool show) override;
    void EnableAltTab(bool enable) override;
    void EnableTaskManager(bool enable) override;
    void EnableTaskSwitching(bool enable) override;

    /** Takes or gives back the keyboard as the lock and the frame's state now want (after the
     *  frame was shown, restored or hidden). */
    void SyncKeyboard();
    /** The frame steps aside (minimised) for `window`, which takes the screen and, while the
     *  frame covers it, the keyboard meanwhile (null: no window known to take its place). A
     *  frame a log-on cycle has hidden stays hidden. Several windows may take the screen in
     *  turn: the latest holds the keyboard. */
    void StepAside(HWND window);
    /** `window` (null: every one) is done with the screen: while another that took it is still
     *  shown, the frame stays aside and that one holds the keyboard; else the frame comes back,
     *  unless it was hidden meanwhile (a log-on cycle keeps it hidden), and takes the keyboard
     *  over before the stand-in is forgotten; a stand-in that nobody takes it from lets go. */
    void StepBack(HWND window = nullptr);

private:
    /** The window that takes the screen while the frame is aside: the latest still shown (null:
     *  none). */
    HWND StandIn() const;

    /** Takes or gives back the keys of one restriction (0 Alt-Tab, 1 task manager, 2 task
     *  switching). */
    void TakeKeys(int restriction, bool take);

    CWnd& m_frame;
    std::unique_ptr<KioskKeys> m_keys;
    std::vector<HWND> m_standIns; //< the windows that took the screen, in turn
    HWND m_holder = nullptr; //< the window given the keyboard last, while it may still hold it
    bool m_covering = false;
    bool m_altTab = true;
    bool m_taskManager = true;
    bool m_taskSwitching = true;
    DWORD m_savedStyle = 0;
    CRect m_savedRect;
};
