/*
 * Turns six settings into flags and passes four of them on to the desktop object, with a marker
 * file recording that restrictions are on. Configure only reads the flags and leaves everything
 * released, so Apply has to follow it. Release opens the desktop again, and
 * RecoverAfterAbnormalExit does the same when an earlier run left its marker behind.
 */
#include "Pelion/app/services/KioskLock.h"

#include "platform/ipc/RuntimeFolder.h"
#include "platform/win/WinError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace pelion {

// The order is shared with the flags and defaults arrays in Configure, which are matched by index;
// change all three together.
const WCHAR* const KioskLock::kSettingNames[6] = {u"hide_taskbar",         u"disable_alt_tab",
                                                  u"disable_taskmanager",  u"disable_ctrl_alt_del",
                                                  u"disable_win_keys",     u"lock_windows"};

namespace {

CString Setting(const CMapStringToString& settings, const WCHAR* key)
{
    CString value;
    settings.Lookup(key, value);
    return value;
}

// Only "false", in any letter case, means off. A missing value therefore counts as on.
bool IsOn(const CString& text)
{
    return text.CompareNoCase(u"false") != 0;
}

} // namespace

KioskLock& KioskLock::Instance()
{
    static KioskLock lock;
    return lock;
}

KioskLock::KioskLock(std::shared_ptr<KioskDesktop> desktop, std::string markerPath)
    : m_desktop(std::move(desktop)), m_markerPath(std::move(markerPath))
{
}

void KioskLock::Configure(CMapStringToString& settings, bool embeddedPlatform)
{
    // Lifts what the old flags had applied before they are overwritten.
    Release();
    bool* const flags[6] = {&m_hideTaskbar,       &m_disableAltTab,  &m_disableTaskManager,
                            &m_disableCtrlAltDel, &m_disableWinKeys, &m_lockWindows};
    // The first setting alone decides whether defaults are used. If it holds "false" and the other
    // five are missing, those five come out as on.
    if (Setting(settings, kSettingNames[0]).IsEmpty()) {
        const bool defaults[6] = {embeddedPlatform, embeddedPlatform, embeddedPlatform, false, embeddedPlatform, false};
        for (int i = 0; i < 6; ++i) {
            *flags[i] = defaults[i];
            settings.SetAt(kSettingNames[i], defaults[i] ? u"true" : u"false");
        }
        return;
    }
    for (int i = 0; i < 6; ++i)
        *flags[i] = IsOn(Setting(settings, kSettingNames[i]));
}

void KioskLock::Apply()
{
    // The Ctrl-Alt-Del and lock-windows flags are left out, as they change nothing on the desktop
    // here; with only those set, no marker is kept.
    const bool restricted = m_hideTaskbar || m_disableAltTab || m_disableTaskManager || m_disableWinKeys;
    // The marker goes down before the desktop is locked, so that no crash can leave a lock
    // without one.
    if (restricted)
        WriteMarker();
    if (m_desktop) {
        m_desktop->ShowTaskbar(!m_hideTaskbar);
        m_desktop->EnableAltTab(!m_disableAltTab);
        m_desktop->EnableTaskManager(!m_disableTaskManager);
        m_desktop->EnableTaskSwitching(!m_disableWinKeys);
    }
    // Removed last, so the marker outlives the restrictions it stands for.
    if (!restricted)
        RemoveMarker();
}

void KioskLock::Release()
{
    // The flags keep their values, so a later Apply puts the same restrictions back.
    if (m_desktop) {
        m_desktop->ShowTaskbar(true);
        m_desktop->EnableAltTab(true);
        m_desktop->EnableTaskManager(true);
        m_desktop->EnableTaskSwitching(true);
    }
    RemoveMarker();
}

bool KioskLock::RecoverAfterAbnormalExit()
{
    if (m_markerPath.empty() || ::access(m_markerPath.c_str(), F_OK) != 0)
        return false;
    // Needs the desktop to be set beforehand; without one, only the marker is removed.
    Release();
    return true;
}

std::string KioskLock::DefaultMarkerPath()
{
    std::string folder;
    // An empty path switches the marker off, since the marker methods test for it.
    if (wq::ipc::GetRuntimeFolder(folder) != ERROR_SUCCESS)
        return std::string();
    return folder + "/pelion-kiosk.lock";
}

void KioskLock::WriteMarker() const
{
    if (m_markerPath.empty())
        return;
    // Only the file's existence is ever tested, not its text. O_NOFOLLOW makes the open fail if
    // the path is a symbolic link, and a failure just leaves no marker.
    const int fd = ::open(m_markerPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    const char text[] = "kiosk restrictions in force\n";
    (void)!::write(fd, text, sizeof(text) - 1);
    ::close(fd);
}

void KioskLock::RemoveMarker() const
{
    if (!m_markerPath.empty())
        ::unlink(m_markerPath.c_str());
}

} // namespace pelion
