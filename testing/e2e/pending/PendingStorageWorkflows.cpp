// The operator's storage workflows through the real programs (see Kit.h): in the configuration
// mode a camera's settings are opened with a double click, the camera is given a volume on its
// storage tab with the volume picker (its first volume chosen), and Apply has the recorder
// record it there. Kept out of the build until the program is mended (see testing/e2e/README.md:
// the camera's video tab refuses the simulator's channel name, so Apply sends nothing); it
// passed before the video tab came. To run it: add this file to the SOURCES of e2e_tests.

#include "testing/e2e/Kit.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeItem;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The camera settings dialog, the storage tab's Assign Storage, the dialog's Apply and a
// dialog's OK.
const std::string kStorageCameraDialog = "CDlgCameraModifySetting";
constexpr int kAssignStorage = 1026;
constexpr int kRemoveStorage = 1049;
constexpr int kStorageApply = 1020;
constexpr int kStorageOk = 1;
constexpr uint32_t kStorageRight = 0xff53;

class e2eStorage : public ::testing::Test {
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

    Kit kit;
};

TEST_F(e2eStorage, ACameraIsGivenAVolumeOnItsStorageTabAndTheRecorderRecordsItThere)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.waitForCells(4));
    ASSERT_TRUE(kit.clickControl(pelion::res::IDC_INFO_MODE_CONFIG));
    // The recorder's node, once selected with a click, opens with the Right key, as a tree's
    // nodes do. The tree fills while the recorder's lists arrive: the click is repeated on the
    // node where it stands until it is selected; a click lost while the tree was filled is
    // repeated after twenty looks, far apart enough that two clicks never make a double click.
    QRect clicked;
    int looks = 0;
    ASSERT_TRUE(kit.waitUntil("the recorder selected in the configuration tree", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const auto& item : tree->items)
                if (item.text.find("Recorder simulator") == 0) {
                    if (item.selected)
                        return true;
                    if (item.rect != clicked || ++looks >= 20) {
                        clicked = item.rect;
                        looks = 0;
                        kit.click(item.rect);
                    }
                }
        return false;
    }));
    kit.key(kStorageRight);
    std::optional<ProbeItem> camera;
    ASSERT_TRUE(kit.waitUntil("the first camera in the configuration tree", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
            for (const auto& item : tree->items)
                if (item.text.find("Camera 1") != std::string::npos)
                    camera = item;
        return camera.has_value();
    }));
    // The camera's settings open on their first tab; the storage tab is clicked by its title.
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(kit.waitForWindow(kStorageCameraDialog));
    std::optional<ProbeItem> storageTab;
    ASSERT_TRUE(kit.waitUntil("the storage tab of the camera's settings", [&](const ProgramWindows& w) {
        for (const ProbeWindow* tabs : w.findAll([](const ProbeWindow& t) { return t.visible && t.type == "CWqdTabControl"; }))
            for (const auto& item : tabs->items)
                if (item.text == "Storage")
                    storageTab = item;
        return storageTab.has_value();
    }));
    kit.click(storageTab->rect);
    ASSERT_TRUE(kit.clickControlIn(kStorageCameraDialog, kAssignStorage));
    ASSERT_TRUE(kit.waitForWindow("CDlgAssignChannelVolume"));
    ASSERT_TRUE(kit.clickControlIn("CDlgAssignChannelVolume", kStorageOk));
    ASSERT_TRUE(kit.waitForWindowGone("CDlgAssignChannelVolume"));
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
