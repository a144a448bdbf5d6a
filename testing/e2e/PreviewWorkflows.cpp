// The camera settings dialog's live preview through the real program: the configuration mode, a
// double click on a camera opens its settings with the camera's live picture in the preview,
// Cancel closes the dialog, and every time the camera is opened again the preview shows the live
// picture again (it showed black once the first dialog had gone, its render window left bound to
// the first dialog's destroyed preview).

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/CameraResource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

const std::string kPreviewDialog = "CDlgCameraModifySetting";
constexpr int kPreviewCancel = 2; // IDCANCEL
const std::string kPreviewPresentFailed = "Unable to present Swap Chain";

class e2ePreview : public wq::e2e::KitTest {
protected:
    /** The first camera's item in the configuration tree, the recorder opened when it lists none. */
    std::optional<wq::e2e::ProbeItem> PreviewCameraItem()
    {
        std::optional<wq::e2e::ProbeItem> camera;
        std::optional<wq::e2e::ProbeItem> recorder;
        const auto look = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items) {
                    if (item.text.find("Camera 1") != std::string::npos)
                        camera = item;
                    if (item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                        recorder = item;
                }
            return camera.has_value() || recorder.has_value();
        };
        if (!kit.waitUntil("the recorder in the configuration tree", look))
            return std::nullopt;
        if (!camera) {
            if (!kit.openTreeItem(recorder->text))
                return std::nullopt;
            kit.waitUntil("the recorder's cameras in the configuration tree", [&](const ProgramWindows& w) {
                look(w);
                return camera.has_value();
            });
        }
        return camera ? kit.settledItem(camera->text) : std::nullopt;
    }

    /** Opens the camera's settings with a double click; the dialog's preview once it shows. */
    std::optional<ProbeWindow> OpenPreview()
    {
        const std::optional<wq::e2e::ProbeItem> camera = PreviewCameraItem();
        if (!camera)
            return std::nullopt;
        kit.doubleClick(camera->rect);
        if (!kit.waitForWindow(kPreviewDialog))
            return std::nullopt;
        return kit.waitForControl(pelion::settings::res::IDC_CAMERA_PREVIEW, wq::e2e::kWaitSeconds, kPreviewDialog);
    }

    /** Cancel, and Return (Yes) to "Quit camera setting?" until the dialog is gone (the question
     *  is a box of its own). */
    bool CancelPreviewDialog()
    {
        if (!kit.clickControlIn(kPreviewDialog, kPreviewCancel))
            return false;
        return kit.waitUntil("the camera settings dialog closed", [&](const ProgramWindows& w) {
            if (w.shownOfType(kPreviewDialog) == nullptr)
                return true;
            if (w.shownOfType("MessageBox") != nullptr)
                kit.key(keys::kReturn);
            return false;
        });
    }
};

TEST_F(e2ePreview, TheCameraDialogOpenedAgainShowsTheLivePictureEveryTime)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(kit.waitForConfigurationTree());
    for (int opening = 1; opening <= 4; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        const std::optional<ProbeWindow> preview = OpenPreview();
        ASSERT_TRUE(preview) << "the camera settings dialog's preview";
        ASSERT_TRUE(kit.waitForLiveVideo(preview->rect)) << "the camera's live picture in the preview";
        ASSERT_TRUE(CancelPreviewDialog());
    }
    // A frame drawn just before its dialog's preview went may fail once as the window goes; a
    // swap chain left bound to the dead window failed at every drawing pass after.
    const std::string log = kit.programLog();
    int failedPresents = 0;
    for (size_t at = log.find(kPreviewPresentFailed); at != std::string::npos;
         at = log.find(kPreviewPresentFailed, at + 1))
        ++failedPresents;
    EXPECT_LE(failedPresents, 4) << "a preview's swap chain kept presenting to a window that had gone";
}

} // namespace
