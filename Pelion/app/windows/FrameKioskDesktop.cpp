#include "Pelion/app/windows/FrameKioskDesktop.h"

#include "platform/hotkeys/GlobalHotKeys.h"
#include "platform/mfc/Keyboard.h"
#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/Wnd.h"

#include <algorithm>

namespace {

/** What makes a frame a framed window: taken away while it covers its screen. */
constexpr DWORD kFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

enum Restriction { kAltTab, kTaskManager, kTaskSwitching };

/** The keys each restriction takes from the desktop, under hot-key ids the frame uses for
 *  nothing else. */
struct TakenKey {
    int id;
    Restriction restriction;
    UINT modifiers;
    UINT virtualKey;
};
using wq::hotkeys::MOD_ALT;
using wq::hotkeys::MOD_CONTROL;
using wq::hotkeys::MOD_SHIFT;
constexpr TakenKey kTakenKeys[] = {
    {0x4B01, kAltTab, MOD_ALT, VK_TAB},
    {0x4B02, kAltTab, MOD_ALT | MOD_SHIFT, VK_TAB},
    {0x4B03, kAltTab, MOD_ALT, VK_ESCAPE},
    {0x4B04, kAltTab, MOD_ALT | MOD_SHIFT, VK_ESCAPE},
    {0x4B05, kTaskManager, MOD_CONTROL | MOD_SHIFT, VK_ESCAPE},
    // A Windows key held down belongs to the program until it is let go, and with it every
    // combination the desktop makes of it.
    {0x4B06, kTaskSwitching, 0, VK_LWIN},
    {0x4B07, kTaskSwitching, 0, VK_RWIN},
};

/** The desktop session's hot keys, told to the frame. */
class SessionKeys : public KioskKeys {
public:
    explicit SessionKeys(CWnd& frame) : m_frame(frame) {}
    bool Take(int id, UINT modifiers, UINT virtualKey) override
    {
        return m_frame.GetSafeHwnd() != nullptr && m_keys.Register(m_frame.GetSafeHwnd(), id, modifiers, virtualKey);
    }
    void GiveBack(int id) override { m_keys.Unregister(m_frame.GetSafeHwnd(), id); }

private:
    CWnd& m_frame;
    wq::hotkeys::GlobalHotKeys m_keys;
};

} // namespace

FrameKioskDesktop::FrameKioskDesktop(CWnd& frame, std::unique_ptr<KioskKeys> keys)
    : m_frame(frame), m_keys(keys ? std::move(keys) : std::make_unique<SessionKeys>(frame))
{
}

FrameKioskDesktop::~FrameKioskDesktop()
{
    if (!m_altTab)
        TakeKeys(kAltTab, false);
    if (!m_taskManager)
        TakeKeys(kTaskManager, false);
    if (!m_taskSwitching)
        TakeKeys(kTaskSwitching, false);
}

void FrameKioskDesktop::TakeKeys(int restriction, bool take)
{
    for (const TakenKey& key : kTakenKeys) {
        if (key.restriction != restriction)
            continue;
        if (take)
            m_keys->Take(key.id, key.modifiers, key.virtualKey); // a key another program holds stays its
        else
            m_keys->GiveBack(key.id);
    }
}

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
    if (m_altTab != enable)
        TakeKeys(kAltTab, !enable);
    m_altTab = enable;
    SyncKeyboard();
}

void FrameKioskDesktop::EnableTaskManager(bool enable)
{
    if (m_taskManager != enable)
        TakeKeys(kTaskManager, !enable);
    m_taskManager = enable;
    SyncKeyboard();
}

void FrameKioskDesktop::EnableTaskSwitching(bool enable)
{
    if (m_taskSwitching != enable)
        TakeKeys(kTaskSwitching, !enable);
    m_taskSwitching = enable;
    SyncKeyboard();
}

HWND FrameKioskDesktop::StandIn() const
{
    for (auto it = m_standIns.rbegin(); it != m_standIns.rend(); ++it)
        if (::IsWindow(*it) && ::IsWindowVisible(*it))
            return *it;
    return nullptr;
}

void FrameKioskDesktop::StepAside(HWND window)
{
    // Windows destroyed without ending their full screen are forgotten here too.
    std::erase_if(m_standIns, [window](HWND w) { return w == window || !::IsWindow(w); });
    if (window != nullptr)
        m_standIns.push_back(window);
    if (m_frame.GetSafeHwnd() == nullptr)
        return;
    // Minimising a hidden window would show it: over the log-on dialog, when a log-on cycle has
    // hidden the frame.
    if (m_frame.IsWindowVisible())
        m_frame.ShowWindow(SW_MINIMIZE);
    SyncKeyboard();
}

void FrameKioskDesktop::StepBack(HWND window)
{
    if (window != nullptr)
        std::erase(m_standIns, window);
    else
        m_standIns.clear();
    std::erase_if(m_standIns, [](HWND w) { return !::IsWindow(w); });
    if (StandIn() != nullptr) {
        SyncKeyboard(); // another window still has the screen: the frame stays aside
        return;
    }
    if (m_frame.GetSafeHwnd() != nullptr && m_frame.IsWindowVisible())
        m_frame.ShowWindow(SW_RESTORE);
    // The hold passes to the frame while the stand-in is still known; a frame that does not take
    // it (hidden, or the keys are not locked) leaves it to be given back below.
    SyncKeyboard();
    m_standIns.clear();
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
        else
            holder = StandIn();
    }
    const HWND held = wq::mfc::GetKeyboardGrab();
    if (holder != nullptr) {
        wq::mfc::GrabKeyboard(holder, TRUE); // again after a restore: the window system let it go
    } else if (held != nullptr && (held == frame || held == m_holder ||
                                   std::find(m_standIns.begin(), m_standIns.end(), held) != m_standIns.end())) {
        // Only a hold this desktop gave: one of another part of the program stays.
        wq::mfc::GrabKeyboard(nullptr, FALSE);
    }
    m_holder = holder;
}
