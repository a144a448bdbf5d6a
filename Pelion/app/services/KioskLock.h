#pragma once

// The kiosk lock: while the program runs on a workstation used as a kiosk it hides the desktop's
// task bar and keeps the operator from switching away, as six client settings say. What each
// restriction does on this desktop is the KioskDesktop's business (the program's one is a
// full-screen frameless window that grabs the keyboard); the lock decides which are on.
//
// A lock that ends abnormally must not leave the desktop locked: while any restriction is in
// force a marker file says so, and the next start lifts what the marker names before anything
// else (RecoverAfterAbnormalExit).

#include "platform/afx/Collections.h"
#include "platform/afx/CString.h"

#include <memory>
#include <string>

namespace pelion {

/** The desktop's side of the four restrictions; each call stays in force until the opposite
 *  call. Thread: the user-interface thread. */
class KioskDesktop {
public:
    virtual ~KioskDesktop() = default;
    virtual void ShowTaskbar(bool show) = 0;
    virtual void EnableAltTab(bool enable) = 0;
    virtual void EnableTaskManager(bool enable) = 0;
    virtual void EnableTaskSwitching(bool enable) = 0;
};

class KioskLock {
public:
    /** The six settings of the client settings map, in flag order. */
    static const WCHAR* const kSettingNames[6];

    /** The process-wide lock (made on first use); without a desktop it only keeps its flags. */
    static KioskLock& Instance();

    KioskLock() = default;
    /** `markerPath` empty: no marker file. */
    KioskLock(std::shared_ptr<KioskDesktop> desktop, std::string markerPath);

    void SetDesktop(std::shared_ptr<KioskDesktop> desktop) { m_desktop = std::move(desktop); }
    void SetMarkerPath(std::string path) { m_markerPath = std::move(path); }

    /**
     * Releases every restriction, then takes the flags from the settings. Settings never written
     * ("hide_taskbar" empty) get the defaults of the platform (embedded: task bar hidden, Alt-Tab,
     * task manager and Windows keys off; elsewhere nothing), and those chosen values are written
     * back as "true"/"false" so that what is stored is what is applied.
     */
    void Configure(CMapStringToString& settings, bool embeddedPlatform);
    /** Applies the flags (the Ctrl-Alt-Del flag is kept but changes nothing). */
    void Apply();
    /** Shows the task bar and enables Alt-Tab, the task manager and task switching. */
    void Release();
    /** When a marker of an earlier run is left, lifts every restriction and removes it; true
     *  when there was one. Called once at start-up. */
    bool RecoverAfterAbnormalExit();

    bool IsLockWindows() const { return m_lockWindows; }
    bool IsHideTaskbar() const { return m_hideTaskbar; }
    bool IsDisableAltTab() const { return m_disableAltTab; }
    bool IsDisableTaskManager() const { return m_disableTaskManager; }
    bool IsDisableCtrlAltDel() const { return m_disableCtrlAltDel; }
    bool IsDisableWinKeys() const { return m_disableWinKeys; }

    /** The marker file beside the program's other per-user runtime files. */
    static std::string DefaultMarkerPath();

private:
    void WriteMarker() const;
    void RemoveMarker() const;

    std::shared_ptr<KioskDesktop> m_desktop;
    std::string m_markerPath;
    bool m_hideTaskbar = false;
    bool m_disableAltTab = false;
    bool m_disableTaskManager = false;
    bool m_disableCtrlAltDel = false;
    bool m_disableWinKeys = false;
    bool m_lockWindows = false;
};

} // namespace pelion
