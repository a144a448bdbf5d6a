// The operator's motion setup through the real program: the configuration mode, a double click
// on a camera opens the camera settings dialog, its motion tab shows the camera's live picture,
// a new detection window is added and dragged over the picture with the pointer, Apply sends it
// to the recorder, and opening the camera again lists the window the recorder now holds.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The camera settings dialog and the Axis motion page's controls.
const std::string kCameraDialog = "CDlgCameraModifySetting";
constexpr int kCameraApply = 1020;
constexpr int kMotionPreview = 2058;
constexpr int kMotionNew = 1028;
constexpr int kMotionWindows = 1628;

class e2eMotion : public wq::e2e::KitTest {
protected:
    /** The first camera in the configuration mode's tree, double clicked: the camera settings
     *  dialog with its motion tab in front. */
    void OpenMotionTab()
    {
        // The recorder's cameras are under it: its item picked and opened with the Right key.
        ASSERT_TRUE(kit.waitForConfigurationTree());
        std::optional<wq::e2e::ProbeItem> recorder;
        ASSERT_TRUE(kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items)
                    if (item.text.find("Recorder simulator (") == 0)
                        recorder = item;
            return recorder.has_value();
        }));
        std::optional<wq::e2e::ProbeItem> camera;
        const auto cameraListed = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items)
                    if (item.text.find("Camera 1") != std::string::npos)
                        camera = item;
            return camera.has_value();
        };
        // The recorder's cameras may come after its item: it is opened once they have come.
        if (!cameraListed(kit.windows())) {
            ASSERT_TRUE(kit.openTreeItem(recorder->text));
        }
        ASSERT_TRUE(kit.waitUntil("the first camera in the configuration tree", cameraListed));
        ASSERT_TRUE(camera = kit.settledItem(camera->text));
        kit.doubleClick(camera->rect);
        const std::optional<ProbeWindow> dialog = kit.waitForWindow(kCameraDialog);
        ASSERT_TRUE(dialog);
        // The Axis camera's motion page is its "Event Setup" tab, clicked by its title.
        ASSERT_TRUE(kit.showTab(kCameraDialog, "Event Setup"));
        ASSERT_TRUE(kit.waitForControl(kMotionNew, wq::e2e::kWaitSeconds, kCameraDialog)) << "the motion tab";
    }
    /** Escape, and Return (Yes) to the dialog's "Quit camera setting?" until the dialog is gone
     *  (the question is a box of its own, which the probe does not list). */
    void CloseCameraDialog()
    {
        kit.key(keys::kEscape);
        ASSERT_TRUE(kit.waitUntil("the camera settings dialog closed", [&](const ProgramWindows& w) {
            if (w.shownOfType(kCameraDialog) == nullptr)
                return true;
            kit.key(keys::kReturn);
            return false;
        }));
    }
    std::vector<std::string> WindowNames()
    {
        // The dialog's page (the settings view behind it shows the camera's pages too).
        const ProgramWindows w = kit.windows();
        const ProbeWindow* frame = w.shownOfType(kCameraDialog);
        const ProbeWindow* list = frame ? w.find([&](const ProbeWindow& c) {
            return c.id == kMotionWindows && c.visible && w.isInside(c, *frame);
        }) : nullptr;
        std::vector<std::string> names;
        if (list != nullptr)
            for (const auto& item : list->items)
                names.push_back(item.text);
        return names;
    }
};

TEST_F(e2eMotion, AWindowDrawnOverTheLivePictureIsAppliedAndShownWhenTheCameraIsOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    OpenMotionTab();
    if (HasFatalFailure())
        return;
    const std::optional<ProbeWindow> preview = kit.waitForControl(kMotionPreview, wq::e2e::kWaitSeconds, kCameraDialog);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(kit.waitForLiveVideo(preview->rect)) << "the camera's live picture on the motion tab";
    EXPECT_TRUE(WindowNames().empty()) << "the camera has no windows yet";

    ASSERT_TRUE(kit.clickControlIn(kCameraDialog, kMotionNew));
    ASSERT_TRUE(kit.waitUntil("the new window listed", [&](const ProgramWindows&) {
        const std::vector<std::string> names = WindowNames();
        return std::find(names.begin(), names.end(), "DefaultWindow") != names.end();
    }));
    // The new window spans 2 % to 40 % of the picture (a 4:3 picture in the middle of the
    // preview); it is grabbed by its title band and dragged right and down.
    const QRect area = preview->rect;
    const int pictureHeight = area.width() * 3 / 4;
    const int pictureTop = area.top() + (area.height() - pictureHeight) / 2;
    const QPoint band(area.left() + area.width() / 5, pictureTop + pictureHeight * 2 / 100 + 6);
    kit.desktop().drag(band, band + QPoint(area.width() / 4, area.height() / 5));

    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kCameraDialog, kCameraApply));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Axis.SetMotion", before)) << "the windows sent";

    CloseCameraDialog();
    if (HasFatalFailure())
        return;
    OpenMotionTab();
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(kit.waitUntil("the recorder's window listed", [&](const ProgramWindows&) {
        return WindowNames() == std::vector<std::string>{"DefaultWindow"};
    }));
    CloseCameraDialog();
}

} // namespace
