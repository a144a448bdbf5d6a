// The operator's storage workflows through the real programs (see Kit.h): in the configuration
// mode a camera's settings are opened with a double click, the camera is given a volume on its
// storage tab with the volume picker (its first volume chosen), and Apply has the recorder
// record it there.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The camera settings dialog, the storage tab's Remove Storage and the dialog's Apply.
const std::string kStorageCameraDialog = "CDlgCameraModifySetting";
constexpr int kRemoveStorage = wq::e2e::CameraDialogSteps::kRemoveStorage;
constexpr int kStorageApply = 1020;

class e2eStorage : public wq::e2e::KitTest {
protected:
};

TEST_F(e2eStorage, ACameraIsGivenAVolumeOnItsStorageTabAndTheRecorderRecordsItThere)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    // The recorder's node, once its cameras have come, opens with a click and the Right key, as
    // a tree's nodes do.
    ASSERT_TRUE(kit.openTreeItem("Recorder simulator (" + kit.recorderAddress() + ")"));
    std::optional<ProbeItem> camera;
    ASSERT_TRUE(kit.waitUntil("the first camera in the configuration tree", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const auto& item : tree->items)
                if (item.text.rfind("Camera 1", 0) == 0 && (item.text.size() == 8 || !std::isdigit(item.text[8])))
                    camera = item;
        return camera.has_value();
    }));
    // The camera's settings open on their first tab; the storage tab is clicked by its title.
    ASSERT_TRUE(camera = kit.settledItem(camera->text));
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(kit.waitForWindow(kStorageCameraDialog));
    // (The main frame's tree tabs have a storage tab too: the dialog's own is the one.)
    ASSERT_TRUE(kit.showTab(kStorageCameraDialog, "Storage"));
    ASSERT_TRUE(wq::e2e::CameraDialogSteps(kit, "CPageChannelStorage").assignStorage());
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kStorageCameraDialog, kStorageApply));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Storage.AttachChannel", before));
    // The tab shows the camera's volume now, with Remove Storage in place of Assign Storage.
    EXPECT_TRUE(kit.waitUntil("the camera's volume on its storage tab", [](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& c) { return c.visible && c.id == kRemoveStorage; }) &&
               w.find([](const ProbeWindow& c) { return c.visible && c.className == "Edit" && c.text == "Main"; });
    }));
}

} // namespace
