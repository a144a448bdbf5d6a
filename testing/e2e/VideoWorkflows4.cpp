// A Lilin camera's video page through the real programs: the operator opens the camera's settings
// from the configuration mode, finds the video tab along the tab row, picks another JPEG
// resolution from the list the camera model's profile offers, Apply sends the camera's video to
// the recorder, and the camera opened again shows the resolution the recorder now holds.
//
// The recorder's only camera is a Lilin LR7022 with the video settings of --video-settings; its
// choices come from the model's profile, which the recorder serves.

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

constexpr int kLilinResolution = 1179; //< the JPEG resolution list
constexpr int kLilinFrameRate = 2188;

class e2eVideoPages4 : public wq::e2e::KitTest {
protected:
    e2eVideoPages4() : KitTest(wq::e2e::KitOptions{0, {"--camera", "1:0=Lilin:LR7022", "--video-settings"}, {}}) {}

    wq::e2e::CameraDialogSteps dialog{kit, "CPageLilinVideo"};
};

TEST_F(e2eVideoPages4, ALilinJpegSizePickedOnTheVideoPageReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    // The profile's JPEG sizes 1280x720, 640x480 and 320x240; the camera holds 640x480.
    std::optional<ProbeWindow> size =
        dialog.waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.enabled && c.text == "640x480"; });
    ASSERT_TRUE(size);
    EXPECT_TRUE(dialog.waitForPageControl(kLilinFrameRate, [](const ProbeWindow& c) { return !c.enabled && c.text == "10"; }))
        << "the H.264 stream is off while the camera streams JPEG";

    ASSERT_TRUE(kit.pickFromList(*size, keys::kDown));
    ASSERT_TRUE(dialog.waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.text == "320x240"; }));
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Lilin.Video", before));

    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    EXPECT_TRUE(dialog.waitForPageControl(kLilinResolution, [](const ProbeWindow& c) { return c.text == "320x240"; }));
}

} // namespace
