// The recorder's settings through the real programs: in the configuration mode the operator opens
// the recorder's settings with a double click, changes a basic setting, applies it, and the
// recorder is asked to take it; opened again, the page shows what the recorder now holds. On the
// hierarchy tab a channel dragged below another changes the device tree's order, which holds
// when the settings are opened again.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/recorder/RecorderResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kRecorderCancel = 2; // the dialog's Cancel (IDCANCEL)
constexpr const char* kSettingsDialog = "CProPageContainerDialog";

class e2eRecorderSettings : public wq::e2e::KitTest {
protected:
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

    /** The hierarchy tab's tree in the settings dialog, when it is shown. */
    static const ProbeWindow* HierarchyTree(const ProgramWindows& w)
    {
        const ProbeWindow* frame = w.shownOfType(kSettingsDialog);
        return frame == nullptr ? nullptr : w.find([&](const ProbeWindow& c) {
            return c.visible && c.id == pelion::settings::res::IDC_HIERARCHY_TREE && w.isInside(c, *frame);
        });
    }
    /** The hierarchy tab picked by its title, as the operator picks it, and its tree shown. */
    void ShowHierarchyTab()
    {
        ASSERT_TRUE(kit.showTab(kSettingsDialog, "Device Hierarchy"));
        ASSERT_TRUE(kit.waitUntil("the hierarchy tab's tree", [](const ProgramWindows& w) { return HierarchyTree(w) != nullptr; }))
            << "the hierarchy tab";
    }
    /** The channel items below the recorder, in the tree's order. */
    std::vector<wq::e2e::ProbeItem> HierarchyChannels()
    {
        std::vector<wq::e2e::ProbeItem> channels;
        const ProgramWindows w = kit.windows();
        if (const ProbeWindow* tree = HierarchyTree(w))
            for (const auto& item : tree->items)
                if (item.level == 1)
                    channels.push_back(item);
        return channels;
    }
    static std::vector<std::string> Texts(const std::vector<wq::e2e::ProbeItem>& items)
    {
        std::vector<std::string> texts;
        for (const auto& item : items)
            texts.push_back(item.text);
        return texts;
    }
};

TEST_F(e2eRecorderSettings, ABasicSettingAppliedIsHeldByTheRecorder)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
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

TEST_F(e2eRecorderSettings, AChannelDraggedOnTheHierarchyTabKeepsItsNewPlace)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    OpenRecorderSettings();
    ShowHierarchyTab();
    std::vector<wq::e2e::ProbeItem> channels;
    ASSERT_TRUE(kit.waitUntil("the recorder's two channels on the hierarchy tab", [&](const ProgramWindows&) {
        channels = HierarchyChannels();
        return channels.size() == 2;
    }));
    const std::vector<std::string> before = Texts(channels);

    // The first channel, pressed on its name, dropped on the lower half of the last one goes
    // behind it.
    const std::optional<ProbeWindow> tree = [&]() -> std::optional<ProbeWindow> {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* found = HierarchyTree(w);
        return found ? std::optional<ProbeWindow>(*found) : std::nullopt;
    }();
    ASSERT_TRUE(tree);
    const int nameX = tree->rect.left() + 100; // past the icon, on the name
    kit.desktop().drag(QPoint(nameX, channels[0].rect.center().y()), QPoint(nameX, channels[1].rect.center().y() + 3));
    const std::vector<std::string> swapped{before[1], before[0]};
    ASSERT_TRUE(kit.waitUntil("the dragged channel behind the other", [&](const ProgramWindows&) {
        return Texts(HierarchyChannels()) == swapped;
    })) << "before: " << before[0] << ", " << before[1];
    ASSERT_TRUE(kit.waitUntil("Apply offered", [&](const ProgramWindows& w) {
        return w.find([&](const ProbeWindow& c) { return c.visible && c.enabled && c.id == pelion::settings::res::IDC_APPLY; });
    }));
    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, pelion::settings::res::IDC_APPLY));
    ASSERT_TRUE(kit.waitUntil("Apply done", [&](const ProgramWindows& w) {
        return w.find([&](const ProbeWindow& c) { return c.visible && !c.enabled && c.id == pelion::settings::res::IDC_APPLY; });
    }));

    // Opened again, the tab shows the new order.
    ASSERT_TRUE(kit.clickControlIn(kSettingsDialog, kRecorderCancel));
    ASSERT_TRUE(kit.waitForWindowGone(kSettingsDialog));
    OpenRecorderSettings();
    ShowHierarchyTab();
    EXPECT_TRUE(kit.waitUntil("the new order on the reopened tab", [&](const ProgramWindows&) {
        return Texts(HierarchyChannels()) == swapped;
    }));
}

} // namespace
