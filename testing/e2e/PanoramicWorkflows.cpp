// A four-lens panoramic camera's image page through the real programs: the operator opens the
// camera's settings from the configuration mode, moves one lens's brightness with the keyboard, the
// change reaches the recorder at once for that lens (Apply has nothing left to
// send), and the camera opened again shows the new value for that lens and the old ones for the
// other three, as the recorder holds them.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"
#include "Pelion/settings/camera/panoramic/PanoramicResource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;
using pelion::settings::res::kPanoramicLensIds;

const std::string kPanoramicSettings = "CDlgCameraModifySetting";
const std::string kPanoramicImagePage = "CPageArecont360Image";
constexpr int kPanoramicApply = 1020;
constexpr int kPanoramicOk = 1; // IDOK

class e2ePanoramicPages : public wq::e2e::KitTest {
protected:
    // One camera, of a panoramic model, whose four lenses the recorder keeps apart.
    e2ePanoramicPages() : KitTest(wq::e2e::KitOptions{0, {"--camera", "1:0=Arecont:8185"}, {}}) {}

    /** The camera's item of the configuration tree, the recorder opened when it shows none. */
    std::optional<wq::e2e::ProbeItem> panoramicCameraItem()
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
        // The monitor's tree, which lists the recorder and its cameras too, gone first.
        if (!kit.waitForConfigurationTree() || !kit.waitUntil("the recorder in the configuration tree", look))
            return found;
        if (!found) {
            if (!kit.openTreeItem(recorder->text))
                return std::nullopt;
            kit.waitUntil("the recorder's camera in the configuration tree", [&](const ProgramWindows& w) {
                look(w);
                return found.has_value();
            });
        }
        return found ? kit.settledItem(found->text) : found;
    }
    /** The image page inside the settings dialog (the settings view behind it has its own). */
    static const ProbeWindow* shownImagePage(const ProgramWindows& w)
    {
        const ProbeWindow* dialog = w.shownOfType(kPanoramicSettings);
        return dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& p) {
            return p.visible && p.type == kPanoramicImagePage && w.isInside(p, *dialog);
        });
    }
    /** The dialog's image tab picked by its title, as the operator picks it, and its page shown. */
    bool showImageTab() { return wq::e2e::CameraDialogSteps(kit, kPanoramicImagePage).showPage("Image Adjustment"); }
    /** A control of the shown image page once `ready` holds for it. */
    std::optional<ProbeWindow> pageControl(int id, const std::function<bool(const ProbeWindow&)>& ready)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the image page's control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* page = shownImagePage(w);
            const ProbeWindow* control = page != nullptr ? w.control(*page, id) : nullptr;
            if (control != nullptr && control->visible && ready(*control))
                found = *control;
            return found.has_value();
        });
        return found;
    }
    std::optional<ProbeWindow> pageText(int id, const std::string& text)
    {
        return pageControl(id, [&](const ProbeWindow& c) { return c.text == text; });
    }
    bool openImagePage()
    {
        const std::optional<wq::e2e::ProbeItem> camera = panoramicCameraItem();
        if (!camera)
            return false;
        kit.doubleClick(camera->rect);
        return kit.waitForWindow(kPanoramicSettings).has_value() && showImageTab();
    }
};

TEST_F(e2ePanoramicPages, OneLensBrightnessChangedReachesTheRecorderForThatLensOnly)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(openImagePage());
    // Each lens with what the recorder holds for it.
    for (size_t k = 0; k < kPanoramicLensIds.size(); ++k)
        ASSERT_TRUE(pageText(kPanoramicLensIds[k].values[0], std::to_string(10 * (k + 1)))) << "lens " << k + 1;

    // Lens 2's brightness: a click gives it the keys, a key step moves it.
    const int slider = kPanoramicLensIds[1].sliders[0];
    std::optional<ProbeWindow> brightness = pageControl(slider, [](const ProbeWindow& c) { return c.enabled; });
    ASSERT_TRUE(brightness);
    const size_t before = kit.recorderRequests().size();
    kit.click(brightness->rect);
    ASSERT_TRUE(kit.waitUntil("the slider focused", [&](const ProgramWindows& w) {
        const ProbeWindow* page = shownImagePage(w);
        const ProbeWindow* control = page != nullptr ? w.control(*page, slider) : nullptr;
        return control != nullptr && control->focus;
    }));
    kit.key(keys::kRight);
    ASSERT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Arecont.Image", before)) << "sent at once";
    // The number beside the slider was written before the send.
    std::optional<ProbeWindow> shown =
        pageControl(kPanoramicLensIds[1].values[0], [](const ProbeWindow& c) { return !c.text.empty() && c.text != "20"; });
    ASSERT_TRUE(shown);
    const std::string changed = shown->text;
    // The recorder has it already: the settings dialog has nothing left to apply.
    {
        const ProgramWindows w = kit.windows();
        const ProbeWindow* dialog = w.shownOfType(kPanoramicSettings);
        const ProbeWindow* apply = dialog != nullptr ? w.find([&](const ProbeWindow& b) {
            return b.visible && b.id == kPanoramicApply && w.isInside(b, *dialog);
        })
                                                     : nullptr;
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(apply->enabled) << "Apply has nothing to send";
    }
    ASSERT_TRUE(kit.clickControlIn(kPanoramicSettings, kPanoramicOk));
    ASSERT_TRUE(kit.waitForWindowGone(kPanoramicSettings));

    // Opened again: lens 2 shows the new brightness the recorder holds, the others their own.
    ASSERT_TRUE(openImagePage());
    EXPECT_TRUE(pageText(kPanoramicLensIds[1].values[0], changed)) << "lens 2 as changed";
    for (const size_t k : {size_t(0), size_t(2), size_t(3)})
        EXPECT_TRUE(pageText(kPanoramicLensIds[k].values[0], std::to_string(10 * (k + 1)))) << "lens " << k + 1;
    EXPECT_TRUE(kit.clickControlIn(kPanoramicSettings, kPanoramicOk));
}

} // namespace
