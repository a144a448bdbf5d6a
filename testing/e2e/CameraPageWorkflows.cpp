// The camera pages through the real program: the operator opens a camera's settings dialog from
// the configuration mode's tree with a double click, changes how the recorder reaches the
// camera, applies it, and the recorder's camera holds it when the settings are opened again.

#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/CameraResource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The camera settings dialog that the configuration tree opens on a camera, and its Apply.
const std::string kCameraSettings = "CDlgCameraModifySetting";
constexpr int kCameraSettingsApply = 1020;
constexpr int kCameraSettingsOk = 1; // IDOK

class CameraPageWorkflows : public wq::e2e::KitTest {
protected:
    explicit CameraPageWorkflows(wq::e2e::KitOptions options = {}) : KitTest(std::move(options)) {}

    /** The configuration tree's item of the first camera, the recorder opened when it shows none. */
    std::optional<wq::e2e::ProbeItem> CameraItem()
    {
        std::optional<wq::e2e::ProbeItem> found;
        std::optional<wq::e2e::ProbeItem> recorder;
        const auto look = [&](const ProgramWindows& w) {
            for (const ProbeWindow* tree :
                 w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& item : tree->items) {
                    if (item.text.find("Camera 1") != std::string::npos)
                        found = item;
                    if (item.text == "Recorder simulator (" + kit.recorderAddress() + ")")
                        recorder = item;
                }
            return found.has_value() || recorder.has_value();
        };
        if (!kit.waitForConfigurationTree() || !kit.waitUntil("the recorder in the configuration tree", look) || found)
            return found;
        if (!kit.openTreeItem(recorder->text))
            return std::nullopt;
        kit.waitUntil("the recorder's cameras in the configuration tree", [&](const ProgramWindows& w) {
            look(w);
            return found.has_value();
        });
        return found;
    }
    /** OK: with nothing left to apply the dialog closes. */
    bool CloseCameraSettings()
    {
        return kit.clickControlIn(kCameraSettings, kCameraSettingsOk) && kit.waitForWindowGone(kCameraSettings);
    }
    /** The settings dialog's visible control of that id, once it shows the text. */
    std::optional<ProbeWindow> Shown(int id, const std::string& text)
    {
        std::optional<ProbeWindow> control;
        kit.waitUntil("control " + std::to_string(id) + " showing " + text, [&](const ProgramWindows& w) {
            const ProbeWindow* found =
                w.find([&](const ProbeWindow& c) { return c.visible && c.enabled && c.id == id && c.text == text; });
            if (found != nullptr)
                control = *found;
            return found != nullptr;
        });
        return control;
    }
    /** Signed in, the first camera's settings opened from the configuration tree, and the port
     *  (80, as the recorder answered it) typed over on its connection tab. */
    void OpenTheCameraAndType(const std::string& port)
    {
        ASSERT_TRUE(kit.signIn());
        ASSERT_TRUE(kit.waitForCells(4));
        ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
        std::optional<wq::e2e::ProbeItem> camera = CameraItem();
        ASSERT_TRUE(camera);
        ASSERT_TRUE(camera = kit.settledItem(camera->text));
        kit.doubleClick(camera->rect);
        ASSERT_TRUE(kit.waitForWindow(kCameraSettings));
        std::optional<ProbeWindow> field = Shown(pelion::settings::res::IDC_CAMERA_HTTP_PORT, "80");
        ASSERT_TRUE(field);
        kit.click(field->rect);
        ASSERT_TRUE(kit.waitUntil("the port field focused", [](const ProgramWindows& w) {
            return w.find([](const ProbeWindow& c) {
                return c.visible && c.focus && c.id == pelion::settings::res::IDC_CAMERA_HTTP_PORT;
            });
        }));
        kit.key(keys::kEnd);
        kit.key(keys::kBackSpace);
        kit.key(keys::kBackSpace);
        kit.type(port);
        ASSERT_TRUE(kit.waitUntil("the port typed", [&](const ProgramWindows& w) {
            return w.find([&](const ProbeWindow& c) { return c.visible && c.className == "Edit" && c.text == port; });
        }));
    }
};

TEST_F(CameraPageWorkflows, ACamerasConnectionPageChangedAndAppliedIsWhatTheRecorderHolds)
{
    // The camera's connection tab: its HTTP port.
    OpenTheCameraAndType("8081");
    if (HasFatalFailure())
        return;
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(kit.clickControlIn(kCameraSettings, kCameraSettingsApply));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Axis.Network", before));
    ASSERT_TRUE(CloseCameraSettings());

    // Opened again, the page shows what the recorder's camera now holds.
    const std::optional<wq::e2e::ProbeItem> again = CameraItem();
    ASSERT_TRUE(again);
    kit.doubleClick(again->rect);
    ASSERT_TRUE(kit.waitForWindow(kCameraSettings));
    EXPECT_TRUE(Shown(pelion::settings::res::IDC_CAMERA_HTTP_PORT, "8081")) << "the port the recorder holds";
    EXPECT_TRUE(CloseCameraSettings());
}

/** The same over a recorder that holds a reply when it is told to (its commands on its input). */
class CameraPageSlowRecorder : public CameraPageWorkflows {
protected:
    CameraPageSlowRecorder() : CameraPageWorkflows(wq::e2e::KitOptions{.recorderCommands = true}) {}
};

TEST_F(CameraPageSlowRecorder, OkPressedAsTheWaitingDialogShowsClosesTheSettingsOnceTheRecorderAnswers)
{
    OpenTheCameraAndType("8082");
    if (HasFatalFailure())
        return;
    // The recorder holds its answer to the camera's update: the program's modal waiting dialog
    // comes over the settings.
    const std::string update = "Update.Vantor.Camera-Axis.Network";
    ASSERT_TRUE(kit.recorderCommand("stall " + update, "stalling " + update));
    ASSERT_TRUE(kit.clickControlIn(kCameraSettings, kCameraSettingsApply));
    ASSERT_TRUE(kit.waitForWindow(Kit::kWaitingDialog));
    // OK as the recorder answers: the click waits until the waiting dialog, which takes every
    // input while it shows, has gone by itself, and then closes the settings.
    bool answered = false;
    kit.desktop().setBeforeInput([&] {
        if (!std::exchange(answered, true)) {
            EXPECT_TRUE(kit.recorderCommand("release", "released"));
        }
        kit.waitWhileTheProgramWaits();
    });
    EXPECT_TRUE(CloseCameraSettings()) << "the OK given as the waiting dialog showed";
    kit.desktop().setBeforeInput([&] { kit.waitWhileTheProgramWaits(); });
    EXPECT_TRUE(answered);
}

} // namespace
