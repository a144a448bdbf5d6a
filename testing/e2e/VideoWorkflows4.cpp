// A Lilin camera's video page through the real programs: the operator opens the camera's settings
// from the configuration mode, finds the video tab along the tab row, picks another JPEG
// resolution from the list the camera model's profile offers, Apply sends the camera's video to
// the recorder, and the camera opened again shows the resolution the recorder now holds.
//
// The recorder's only camera is a Lilin LR7022 with the video settings of --video-settings; its
// choices come from the model's profile, which the recorder serves.

#include "testing/e2e/Kit.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr uint32_t kLilinKeyReturn = 0xff0d;
constexpr uint32_t kLilinKeyDown = 0xff54;
constexpr int kLilinResolution = 1179; //< the JPEG resolution list
constexpr int kLilinFrameRate = 2188;
constexpr const char* kLilinPage = "CPageLilinVideo";
constexpr const char* kLilinDialog = "CDlgCameraModifySetting";

class e2eVideoPages4 : public ::testing::Test {
protected:
    e2eVideoPages4() : kit(wq::e2e::KitOptions{0, {"--camera", "1:0=Lilin:LR7022", "--video-settings"}, {}}) {}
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

    /** Opens the camera's settings dialog with a double click on its settled tree item. */
    bool openCamera()
    {
        if (!kit.waitForConfigurationTree() ||
            !kit.openTreeItem("Recorder simulator (" + kit.recorderAddress() + ")"))
            return false;
        const std::optional<wq::e2e::ProbeItem> camera = kit.settledItem("Camera 1");
        if (!camera)
            return false;
        kit.doubleClick(camera->rect);
        return kit.waitForWindow(kLilinDialog).has_value();
    }
    /** Clicks along the dialog's tab row until the video page shows; false when no place does. */
    bool showVideoTab()
    {
        std::optional<ProbeWindow> tabs;
        kit.waitUntil("the settings dialog's tabs", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kLilinDialog);
            if (const ProbeWindow* control = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& t) {
                    return t.visible && t.type == "CWqdTabControl" && w.isInside(t, *dialog);
                }))
                tabs = *control;
            return tabs.has_value();
        });
        if (!tabs)
            return false;
        const auto shown = [this, &tabs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const ProgramWindows w = kit.windows();
            return w.find([&](const ProbeWindow& p) {
                       return p.visible && p.type == kLilinPage && p.rect.intersects(tabs->rect);
                   }) != nullptr;
        };
        for (int dx = 20; dx < 500 && !shown(); dx += 30)
            kit.desktop().click(QPoint(tabs->rect.left() + dx, tabs->rect.top() + 11));
        return shown();
    }
    /** The shown video page's control in the settings dialog once `ready` holds for it. */
    std::optional<ProbeWindow> waitForPageControl(int id, const std::function<bool(const ProbeWindow&)>& ready)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the video page's control " + std::to_string(id), [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kLilinDialog);
            const ProbeWindow* page = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& p) {
                return p.visible && p.type == kLilinPage && w.isInside(p, *dialog);
            });
            const ProbeWindow* control = page != nullptr ? w.control(*page, id) : nullptr;
            if (control != nullptr && control->visible && ready(*control))
                found = *control;
            return found.has_value();
        });
        return found;
    }
    bool clickButton(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the " + text + " button", [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kLilinDialog);
            const ProbeWindow* button = dialog == nullptr ? nullptr : w.find([&](const ProbeWindow& b) {
                return b.visible && b.enabled && b.className == "Button" && b.text == text && w.isInside(b, *dialog);
            });
            if (button != nullptr)
                found = *button;
            return found.has_value();
        });
        if (found)
            kit.click(found->rect);
        return found.has_value();
    }

    Kit kit;
};

TEST_F(e2eVideoPages4, ALilinJpegSizePickedOnTheVideoPageReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.clickControl(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(openCamera());
    ASSERT_TRUE(showVideoTab());
    // The profile's JPEG sizes 1280x720, 640x480 and 320x240; the camera holds 640x480.
    std::optional<ProbeWindow> size =
        waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.enabled && c.text == "640x480"; });
    ASSERT_TRUE(size);
    EXPECT_TRUE(waitForPageControl(kLilinFrameRate, [](const ProbeWindow& c) { return !c.enabled && c.text == "10"; }))
        << "the H.264 stream is off while the camera streams JPEG";

    kit.click(size->rect);
    kit.key(kLilinKeyDown);
    kit.key(kLilinKeyReturn);
    ASSERT_TRUE(waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.text == "320x240"; }));
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Lilin.Video", before));

    ASSERT_TRUE(clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(kLilinDialog));
    ASSERT_TRUE(openCamera());
    ASSERT_TRUE(showVideoTab());
    EXPECT_TRUE(waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.text == "320x240"; }));
}

} // namespace
