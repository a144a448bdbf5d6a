// The kiosk lock: which restrictions the settings turn on, what is written back, and a lock
// left by a run that ended abnormally.

#include "Pelion/app/services/KioskLock.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

class RecordingDesktop : public pelion::KioskDesktop {
public:
    void ShowTaskbar(bool show) override { calls.push_back(std::string("taskbar ") + (show ? "on" : "off")); taskbar = show; }
    void EnableAltTab(bool enable) override { calls.push_back(std::string("alt-tab ") + (enable ? "on" : "off")); altTab = enable; }
    void EnableTaskManager(bool enable) override { taskManager = enable; }
    void EnableTaskSwitching(bool enable) override { switching = enable; }
    std::vector<std::string> calls;
    bool taskbar = true, altTab = true, taskManager = true, switching = true;
};

CString Get(const CMapStringToString& settings, const WCHAR* key)
{
    CString value;
    settings.Lookup(key, value);
    return value;
}

TEST(KioskLockTest, SettingsNeverWrittenTakeThePlatformDefaultsAndStoreWhatWasChosen)
{
    auto desktop = std::make_shared<RecordingDesktop>();
    pelion::KioskLock lock(desktop, "");
    CMapStringToString settings;
    lock.Configure(settings, /*embeddedPlatform*/ true);
    lock.Apply();
    EXPECT_FALSE(desktop->taskbar);
    EXPECT_FALSE(desktop->altTab);
    EXPECT_FALSE(desktop->taskManager);
    EXPECT_FALSE(desktop->switching);
    // What is stored is what is applied, so that the next start keeps the same lock.
    EXPECT_EQ(Get(settings, u"hide_taskbar"), CString(u"true"));
    EXPECT_EQ(Get(settings, u"disable_ctrl_alt_del"), CString(u"false"));
    EXPECT_EQ(Get(settings, u"lock_windows"), CString(u"false"));
    pelion::KioskLock again(desktop, "");
    again.Configure(settings, true);
    EXPECT_TRUE(again.IsHideTaskbar());
    EXPECT_TRUE(again.IsDisableWinKeys());

    CMapStringToString desktopSettings;
    lock.Configure(desktopSettings, /*embeddedPlatform*/ false);
    lock.Apply();
    EXPECT_TRUE(desktop->taskbar);
    EXPECT_EQ(Get(desktopSettings, u"hide_taskbar"), CString(u"false"));
}

TEST(KioskLockTest, OnlyFalseInAnyCaseTurnsARestrictionOff)
{
    auto desktop = std::make_shared<RecordingDesktop>();
    pelion::KioskLock lock(desktop, "");
    CMapStringToString settings;
    settings.SetAt(u"hide_taskbar", u"FALSE");
    settings.SetAt(u"disable_alt_tab", u"yes");
    settings.SetAt(u"disable_taskmanager", u"false");
    settings.SetAt(u"disable_ctrl_alt_del", u"false");
    settings.SetAt(u"disable_win_keys", u"False");
    settings.SetAt(u"lock_windows", u"1");
    lock.Configure(settings, false);
    lock.Apply();
    EXPECT_TRUE(desktop->taskbar);
    EXPECT_FALSE(desktop->altTab);
    EXPECT_TRUE(lock.IsLockWindows());
    // Configure releases first: nothing stays locked from before.
    desktop->calls.clear();
    settings.SetAt(u"disable_alt_tab", u"false");
    lock.Configure(settings, false);
    ASSERT_GE(desktop->calls.size(), 2u);
    EXPECT_EQ(desktop->calls[1], "alt-tab on");
    lock.Release();
    EXPECT_TRUE(desktop->altTab);
}

TEST(KioskLockTest, ALockLeftByAnAbnormalEndIsLiftedAtTheNextStart)
{
    wq::testing::TempDir dir;
    const std::string marker = dir.path() + "/kiosk.lock";
    CMapStringToString settings;
    settings.SetAt(u"hide_taskbar", u"true");
    {
        auto crashed = std::make_shared<RecordingDesktop>();
        pelion::KioskLock lock(crashed, marker);
        lock.Configure(settings, false);
        lock.Apply();
        EXPECT_EQ(::access(marker.c_str(), F_OK), 0);
        // The process ends here without Release.
    }
    auto desktop = std::make_shared<RecordingDesktop>();
    desktop->taskbar = false; // as the crashed run left it
    pelion::KioskLock next(desktop, marker);
    EXPECT_TRUE(next.RecoverAfterAbnormalExit());
    EXPECT_TRUE(desktop->taskbar);
    EXPECT_NE(::access(marker.c_str(), F_OK), 0);
    EXPECT_FALSE(next.RecoverAfterAbnormalExit());

    // Released normally: no marker is left.
    next.Configure(settings, false);
    next.Apply();
    next.Release();
    EXPECT_NE(::access(marker.c_str(), F_OK), 0);
}

} // namespace
