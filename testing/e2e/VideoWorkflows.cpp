// The camera video pages through the real programs: the operator opens a camera's settings from
// the configuration mode, picks another H.264 resolution on its video page with the pointer and
// the keyboard, applies it, the recorder is asked to change the camera's video, and the camera
// opened again shows the new resolution.
//
// The recorder gives its cameras video settings and a model profile (--video-settings). The
// probe lists no tab items, so the video tab is found as an operator finds it, along the tab row.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kVideoH264Resolution = 2439; //< the Axis video page's H.264 resolution list
constexpr int kVideoH264Rate = 2443;

class e2eVideoPages : public wq::e2e::KitTest {
protected:
    e2eVideoPages() : KitTest(wq::e2e::KitOptions{2, {"--video-settings"}, {}, {}}) {}

    /** The first camera's item in the configuration mode's device tree, the recorder's item
     *  opened first (picked, then the right arrow key). */
    std::optional<wq::e2e::ProbeItem> waitForCameraItem()
    {
        const auto find = [](const ProgramWindows& w, const std::string& text) {
            std::optional<wq::e2e::ProbeItem> found;
            for (const ProbeWindow* tree : w.findAll([](const ProbeWindow& t) { return t.visible && t.className == "SysTreeView32"; }))
                for (const auto& i : tree->items)
                    if (i.text.find(text) != std::string::npos)
                        found = i;
            return found;
        };
        std::optional<wq::e2e::ProbeItem> recorder;
        std::optional<wq::e2e::ProbeItem> camera;
        if (!kit.waitForConfigurationTree())
            return std::nullopt;
        kit.waitUntil("the recorder in the configuration tree", [&](const ProgramWindows& w) {
            recorder = find(w, "Recorder simulator");
            camera = find(w, "Camera 1");
            return recorder.has_value();
        });
        if (!recorder)
            return camera;
        if (!camera && !kit.openTreeItem(recorder->text))
            return std::nullopt;
        // The item where it stays: the tree lays its items out again while the recorder's elements
        // arrive, also when it showed the camera at once; a few probes alike in a row.
        std::optional<wq::e2e::ProbeItem> last;
        int alike = 0;
        kit.waitUntil("the first camera in the configuration tree, settled", [&](const ProgramWindows& w) {
            camera = find(w, "Camera 1");
            alike = camera && last && camera->rect == last->rect ? alike + 1 : 0;
            last = camera;
            return alike >= 3;
        });
        return camera;
    }
    /** The dialog's video tab picked by its title, as the operator picks it, and its page shown. */
    bool showVideoTab() { return wq::e2e::CameraDialogSteps(kit, "CPageAxisVideoV2").showPage("Video Setting"); }
    /** The control of the shown video page. */
    std::optional<ProbeWindow> waitForPageControl(int id, const std::function<bool(const ProbeWindow&)>& ready)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the video page's control " + std::to_string(id), [&](const ProgramWindows& w) {
            // The settings dialog's page (the settings view behind it shows the camera's pages too).
            const ProbeWindow* dialog = w.shownOfType("CDlgCameraModifySetting");
            const ProbeWindow* page = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& p) {
                return p.visible && p.type == "CPageAxisVideoV2" && w.isInside(p, *dialog);
            });
            const ProbeWindow* control = page != nullptr ? w.control(*page, id) : nullptr;
            if (control != nullptr && control->visible && ready(*control))
                found = *control;
            return found.has_value();
        });
        return found;
    }
    /** The camera settings dialog's button of that text (the settings view behind it has its own). */
    std::optional<ProbeWindow> waitForButton(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the " + text + " button", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType("CDlgCameraModifySetting");
            if (dialog == nullptr)
                return false;
            if (const ProbeWindow* button = w.find([&](const ProbeWindow& b) {
                    return b.visible && b.enabled && b.className == "Button" && b.text == text && w.isInside(b, *dialog);
                }))
                found = *button;
            return found.has_value();
        });
        return found;
    }
};

TEST_F(e2eVideoPages, AnH264ResolutionPickedOnTheVideoPageReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    std::optional<wq::e2e::ProbeItem> camera = waitForCameraItem();
    ASSERT_TRUE(camera);
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(showVideoTab());
    // The Axis camera's video page, with what the recorder holds.
    std::optional<ProbeWindow> resolution =
        waitForPageControl(kVideoH264Resolution, [](const ProbeWindow& c) { return c.enabled && c.text == "640x480"; });
    ASSERT_TRUE(resolution);
    EXPECT_TRUE(waitForPageControl(kVideoH264Rate, [](const ProbeWindow& c) { return c.text == "10"; }));

    // The list opens under the pointer; the next resolution is taken with the keyboard.
    ASSERT_TRUE(kit.pickFromList(*resolution, keys::kDown));
    ASSERT_TRUE(waitForPageControl(kVideoH264Resolution, [](const ProbeWindow& c) { return c.text == "1280x720"; }));
    EXPECT_TRUE(waitForPageControl(kVideoH264Rate, [](const ProbeWindow& c) { return c.text == "10"; }))
        << "a rate the new resolution offers stays";
    const size_t before = kit.recorderRequests().size();
    std::optional<ProbeWindow> apply = waitForButton("Apply");
    ASSERT_TRUE(apply);
    kit.click(apply->rect);
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Axis.Video", before));

    // Closed with OK and opened again: the page shows what the recorder now holds.
    std::optional<ProbeWindow> ok = waitForButton("OK");
    ASSERT_TRUE(ok);
    kit.click(ok->rect);
    ASSERT_TRUE(kit.waitForWindowGone("CDlgCameraModifySetting"));
    camera = waitForCameraItem();
    ASSERT_TRUE(camera);
    kit.doubleClick(camera->rect);
    ASSERT_TRUE(showVideoTab());
    EXPECT_TRUE(waitForPageControl(kVideoH264Resolution, [](const ProbeWindow& c) { return c.text == "1280x720"; }));
}

} // namespace
