// The recorder's settings through the real programs: in the configuration mode the operator opens
// the recorder's settings with a double click, changes a basic setting, applies it, and the
// recorder is asked to take it; opened again, the page shows what the recorder now holds.

#include "testing/e2e/Kit.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/recorder/RecorderResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kRecorderCancel = 2; // the dialog's Cancel (IDCANCEL)
constexpr const char* kSettingsDialog = "CProPageContainerDialog";

class e2eRecorderSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kit.start()) {
            if (!kit.hasDesktop())
                GTEST_SKIP() << kit.why();
            FAIL() << kit.why();
        }
    }
    void TearDown() override
    {
        if (HasFailure())
            kit.saveEvidence(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    /** Double-clicks the recorder in the configuration mode's tree and waits for its settings. */
    void OpenRecorderSettings()
    {
        std::optional<wq::e2e::ProbeItem> recorder;
        ASSERT_TRUE(kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
            // The configuration mode's tree lists the workstation above the recorder.
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; })) {
                const bool workstation =
                    std::any_of(tree->items.begin(), tree->items.end(), [](const auto& i) { return i.text == "Marden"; });
                for (const auto& item : tree->items)
                    if (workstation && item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                        recorder = item;
            }
            return recorder.has_value();
        }));
        kit.doubleClick(recorder->rect);
        ASSERT_TRUE(kit.waitForWindow(kSettingsDialog));
        ASSERT_TRUE(kit.waitForControl(pelion::settings::res::IDC_BASIC_NAME, wq::e2e::kWaitSeconds, kSettingsDialog))
            << "the recorder's pages, not the workstation's";
    }
    /** The check state of the basic page's synchronisation box, once it shows one. */
    bool waitForSyncCheck(int state)
    {
        return kit.waitUntil("the synchronisation box showing " + std::to_string(state), [&](const ProgramWindows& w) {
            return w.find([&](const ProbeWindow& c) {
                return c.visible && c.id == pelion::settings::res::IDC_BASIC_SYNC && c.check == state;
            });
        });
    }

    wq::e2e::Kit kit;
};

TEST_F(e2eRecorderSettings, ABasicSettingAppliedIsHeldByTheRecorder)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.clickControl(pelion::res::IDC_INFO_MODE_CONFIG));
    OpenRecorderSettings();
    ASSERT_TRUE(waitForSyncCheck(0)) << "the recorder does not synchronise device settings";

    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, pelion::settings::res::IDC_BASIC_SYNC));
    ASSERT_TRUE(waitForSyncCheck(1));
    // Recycling off: the page asks only before recordings may be erased.
    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, pelion::settings::res::IDC_BASIC_RECYCLE));
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, pelion::settings::res::IDC_APPLY));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Global.SystemBasic", before));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Record.Recycle", before));

    // Cancel keeps what Apply stored, and the page shows it when opened again.
    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, kRecorderCancel));
    ASSERT_TRUE(kit.waitForWindowGone(kSettingsDialog));
    OpenRecorderSettings();
    EXPECT_TRUE(waitForSyncCheck(1));
}

} // namespace
