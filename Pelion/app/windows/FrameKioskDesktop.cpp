#include "Pelion/app/windows/FrameKioskDesktop.h"

#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"

namespace {

/** What makes a frame a framed window: taken away while it covers its screen. */
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

} // namespace

void FrameKioskDesktop::ShowTaskbar(bool show)
{
    if (m_frame.GetSafeHwnd() == nullptr || (show && !m_covering))
        return;
    if (!show) {
        // Again while covering too: the window options may have given the frame a border meanwhile.
        MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
        if (!GetMonitorInfoW(MonitorFromWindow(m_frame.GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &screen))
            return;
        if (!m_covering) {
            m_savedStyle = m_frame.GetStyle() & kFrameStyles;
            m_frame.GetWindowRect(&m_savedRect);
        }
        m_frame.ModifyStyle(kFrameStyles, 0);
        m_frame.ModifyStyleEx(0, WS_EX_TOPMOST);
        const CRect area(screen.rcMonitor);
        m_frame.SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        m_covering = true;
        SyncKeyboard();
        return;
    }
    m_covering = false;
    SyncKeyboard();
    m_frame.ModifyStyleEx(WS_EX_TOPMOST, 0);
    m_frame.ModifyStyle(0, m_savedStyle);
    m_frame.SetWindowPos(nullptr, m_savedRect.left, m_savedRect.top, m_savedRect.Width(), m_savedRect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FrameKioskDesktop::EnableAltTab(bool enable)
{
    m_altTab = enable;
    SyncKeyboard();
}

void FrameKioskDesktop::EnableTaskManager(bool enable)
{
    m_taskManager = enable;
    SyncKeyboard();
}

void FrameKioskDesktop::EnableTaskSwitching(bool enable)
{
    m_taskSwitching = enable;
    SyncKeyboard();
}

void FrameKioskDesktop::StepAside(HWND window)
{
    SetStandIn(window);
    if (m_frame.GetSafeHwnd() == nullptr)
        return;
    m_frame.ShowWindow(SW_MINIMIZE);
    SyncKeyboard();
}

void FrameKioskDesktop::StepBack()
{
    if (m_frame.GetSafeHwnd() != nullptr && m_frame.IsWindowVisible())
        m_frame.ShowWindow(SW_RESTORE);
    // The hold passes to the frame while the stand-in is still known; a frame that does not take
    // it (hidden, or the keys are not locked) leaves it to be given back below.
    SyncKeyboard();
    SetStandIn(nullptr);
    SyncKeyboard();
}

void FrameKioskDesktop::SyncKeyboard()
{
    const HWND frame = m_frame.GetSafeHwnd();
    if (frame == nullptr)
        return;
    const bool keysLocked = !m_altTab || !m_taskManager || !m_taskSwitching;
    // A hidden or minimised frame cannot hold the keyboard: the window in its place on the screen
    // does, or else the log-on dialog has it.
    HWND holder = nullptr;
    if (m_covering && keysLocked) {
        if (m_frame.IsWindowVisible() && !m_frame.IsIconic())
            holder = frame;
        else if (m_standIn != nullptr && ::IsWindow(m_standIn) && ::IsWindowVisible(m_standIn))
            holder = m_standIn;
    }
    const HWND held = wq::mfc::GetKeyboardGrab();
    if (holder != nullptr) {
        wq::mfc::GrabKeyboard(holder, TRUE); // again after a restore: the window system let it go
    } else if (held != nullptr && (held == frame || held == m_standIn || held == m_holder)) {
        // Only a hold this desktop gave: one of another part of the program stays.
        wq::mfc::GrabKeyboard(nullptr, FALSE);
    }
    m_holder = holder;
}
