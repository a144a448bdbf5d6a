// A camera's picture through the real program: the operator opens a HikVision camera's settings
// dialog from the configuration mode's tree with a double click, picks its image tab, moves the
// brightness slider with a click and a key (the page sends it to the recorder at once), closes the
// dialog with OK, and
// the slider's number shows what the recorder's camera holds when the settings are opened again.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

const std::string kPictureDialog = "CDlgCameraModifySetting";
constexpr int kPictureDialogOk = 1; // IDOK
// The HikVision image page's brightness slider and the number beside it.
constexpr int kPictureBrightness = 2342;
constexpr int kPictureBrightnessNumber = 2344;

KitOptions HikVisionCamera()
{
    KitOptions options;
    options.cameras = 0;
    options.simulatorArguments = {"--camera", "1:0=HikVision:DS-2CD852F"};
    return options;
}

class e2eConnectionPictures : public wq::e2e::KitTest {
protected:
    e2eConnectionPictures() : KitTest(HikVisionCamera()) {}
    /** The camera's item in the configuration tree, the recorder opened until it shows. */
    std::optional<wq::e2e::ProbeItem> CameraItem()
    {
        std::optional<wq::e2e::ProbeItem> recorder;
        std::optional<wq::e2e::ProbeItem> camera;
        const auto look = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items) {
                    if (item.text.find("Camera 1") != std::string::npos)
                        camera = item;
                    if (item.text.find("Recorder simulator (") == 0)
                        recorder = item;
                }
        };
        kit.waitForConfigurationTree(); // the monitor's tree gone first
        kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
            look(w);
            return recorder.has_value();
        });
        // Opened once, as an operator does (clicks again and again in a row would make double
        // clicks that close it again).
        if (recorder && !camera && !kit.openTreeItem(recorder->text))
            return std::nullopt;
        kit.waitUntil("the camera in the configuration tree", [&](const ProgramWindows& w) {
            look(w);
            return camera.has_value();
        });
        return camera ? kit.settledItem(camera->text) : std::nullopt;
    }
    /** The dialog's image tab in front, picked by its title as the operator picks it, and its
     *  slider shown. */
    bool ShowImageTab()
    {
        if (!wq::e2e::CameraDialogSteps(kit, "").showTab("Image Adjustment"))
            return false;
        return kit.waitUntil("the image tab's brightness slider", [&](const ProgramWindows& w) {
            const ProbeWindow* frame = w.shownOfType(kPictureDialog);
            return frame != nullptr && w.find([&](const ProbeWindow& c) {
                return c.id == kPictureBrightness && c.visible && w.isInside(c, *frame);
            }) != nullptr;
        });
    }
    /** The dialog's control of that id, once it is shown and its text passes `wanted`. */
    std::optional<ProbeWindow> Control(int id, const std::function<bool(const std::string&)>& wanted)
    {
        std::optional<ProbeWindow> control;
        kit.waitUntil("control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* frame = w.shownOfType(kPictureDialog);
            const ProbeWindow* found = frame ? w.find([&](const ProbeWindow& c) {
                return c.id == id && c.visible && w.isInside(c, *frame) && wanted(c.text);
            }) : nullptr;
            if (found != nullptr)
                control = *found;
            return found != nullptr;
        });
        return control;
    }
};

TEST_F(e2eConnectionPictures, AHikVisionCamerasBrightnessIsSentAtOnceAndShownWhenTheCameraIsOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    std::optional<wq::e2e::ProbeItem> camera = CameraItem();
    ASSERT_TRUE(camera);
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(kit.waitForWindow(kPictureDialog));
    ASSERT_TRUE(ShowImageTab()) << "the image tab";
    const auto any = [](const std::string&) { return true; };
    const std::optional<ProbeWindow> slider = Control(kPictureBrightness, any);
    ASSERT_TRUE(slider);
    const std::optional<ProbeWindow> before = Control(kPictureBrightnessNumber, any);
    ASSERT_TRUE(before);

    // The slider clicked and moved a step with the keyboard; the page sends the new value.
    const size_t requests = kit.recorderRequests().size();
    kit.desktop().click(QPoint(slider->rect.left() + slider->rect.width() * 3 / 4, slider->rect.center().y()));
    ASSERT_TRUE(kit.waitUntil("the slider focused", [](const ProgramWindows& w) {
        return w.find([](const ProbeWindow& c) { return c.visible && c.focus && c.id == kPictureBrightness; });
    }));
    kit.key(keys::kRight);
    const std::optional<ProbeWindow> moved =
        Control(kPictureBrightnessNumber, [&](const std::string& text) { return !text.empty() && text != before->text; });
    ASSERT_TRUE(moved) << "the slider's number follows it";
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Hikvision.Image", requests));
    ASSERT_TRUE(kit.clickControlIn(kPictureDialog, kPictureDialogOk));
    ASSERT_TRUE(kit.waitForWindowGone(kPictureDialog)) << "nothing left to apply";

    // Opened again: the number the recorder's camera now holds.
    camera = CameraItem();
    ASSERT_TRUE(camera);
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(kit.waitForWindow(kPictureDialog));
    ASSERT_TRUE(ShowImageTab());
    EXPECT_TRUE(Control(kPictureBrightnessNumber, [&](const std::string& text) { return text == moved->text; }))
        << "brightness " << moved->text;
    EXPECT_TRUE(kit.clickControlIn(kPictureDialog, kPictureDialogOk));
}

} // namespace
