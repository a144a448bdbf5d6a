// A second vendor's video page through the real programs: the operator opens a Vivotek camera's
// settings from the configuration mode, picks another H.264 intra-frame period on its video page
// with the pointer and the keyboard, applies it, the recorder is asked to change the camera's
// video, and the camera opened again shows the new period.
//
// The recorder has one Vivotek camera with video settings and its model's profile
// (--video-settings). The probe lists no tab items, so the video tab is found as an operator finds
// it, along the tab row.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;

constexpr int kVivotekH264Period = 2794; //< the Vivotek video page's H.264 intra-frame period
constexpr int kVivotekH264Size = 2301;
constexpr const char* kVivotekVideoPage = "CPageVivotekVideo";

class e2eVideoPages2 : public wq::e2e::KitTest {
protected:
    e2eVideoPages2() : KitTest(wq::e2e::KitOptions{0, {"--camera", "1:0=Vivotek:IP7330", "--video-settings"}, {}}) {}

    wq::e2e::CameraDialogSteps dialog{kit, kVivotekVideoPage};
};

TEST_F(e2eVideoPages2, AVivotekIntraPeriodPickedOnTheVideoPageReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    // The Vivotek camera's video page, with what the recorder holds.
    std::optional<ProbeWindow> period =
        dialog.waitForPageControl(kVivotekH264Period, [](const ProbeWindow& c) { return c.enabled && c.text == "500"; });
    ASSERT_TRUE(period);
    EXPECT_TRUE(dialog.waitForPageControl(kVivotekH264Size, [](const ProbeWindow& c) { return c.text == "640x480"; }));

    // The list opens under the pointer; the next period is taken with the keyboard.
    ASSERT_TRUE(kit.pickFromList(*period, keys::kDown));
    ASSERT_TRUE(dialog.waitForPageControl(kVivotekH264Period, [](const ProbeWindow& c) { return c.text == "1000"; }));
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Vivotek.Video", before));

    // Closed with OK and opened again: the page shows what the recorder now holds.
    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    EXPECT_TRUE(dialog.waitForPageControl(kVivotekH264Period, [](const ProbeWindow& c) { return c.text == "1000"; }));
}

} // namespace
