// A Pelco camera's video page through the real programs: the operator opens the camera's settings
// from the configuration mode, picks another H.264 image size on its video page with the pointer
// and the keyboard, the frame rates and the GOV length narrow to what that size allows, Apply
// sends the camera's video to the recorder, and the camera opened again shows the new size.
//
// The recorder's only camera is an IXE30DN with the video settings of --video-settings; its
// choices are the model's built-in table. The probe lists no tab items, so the video tab is found
// as an operator finds it, along the tab row.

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

constexpr int kPelcoH264Size = 2187; //< the Pelco video page's H.264 image size list
constexpr int kPelcoH264Rate = 2188;
constexpr int kPelcoH264Gov = 2194;  //< the H.264 GOV length's value
constexpr const char* kPelcoPage = "CPagePelcoVideo";

class e2eVideoPages3 : public wq::e2e::KitTest {
protected:
    e2eVideoPages3() : KitTest(wq::e2e::KitOptions{0, {"--camera", "1:0=Pelco:IXE30DN", "--video-settings"}, {}}) {}

    wq::e2e::CameraDialogSteps dialog{kit, kPelcoPage};
};

TEST_F(e2eVideoPages3, APelcoImageSizePickedOnTheVideoPageNarrowsItsRatesReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    // The IXE30DN's video page, with what the recorder holds.
    std::optional<ProbeWindow> size =
        dialog.waitForPageControl(kPelcoH264Size, [](const ProbeWindow& c) { return c.enabled && c.text == "1920x1080"; });
    ASSERT_TRUE(size);
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Rate, [](const ProbeWindow& c) { return c.text == "5.0"; }));
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Gov, [](const ProbeWindow& c) { return c.text == "24"; }));

    // The list opens under the pointer; the next size is taken with the keyboard. At that size
    // the camera streams H.264 beside JPEG at 3 fps only, with a GOV length of 4 to 12.
    ASSERT_TRUE(kit.pickFromList(*size, keys::kDown));
    ASSERT_TRUE(dialog.waitForPageControl(kPelcoH264Size, [](const ProbeWindow& c) { return c.text == "2048x1536"; }));
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Rate, [](const ProbeWindow& c) { return c.text == "3.0"; }));
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Gov, [](const ProbeWindow& c) { return c.text == "4"; }))
        << "24 is longer than the size allows";
    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Pelco.Video", before));

    // Closed with OK and opened again: the page shows what the recorder now holds.
    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Size, [](const ProbeWindow& c) { return c.text == "2048x1536"; }));
    EXPECT_TRUE(dialog.waitForPageControl(kPelcoH264Gov, [](const ProbeWindow& c) { return c.text == "4"; }));
}

} // namespace
