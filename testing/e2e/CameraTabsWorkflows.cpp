// Every tab of a Toshiba and of a Panasonic camera's settings dialog through the real programs:
// the operator opens the camera from the configuration mode's tree and changes a value on each
// tab (the connection's port, a picture setting, which the page sends at once, the video stream,
// the motion levels of the Panasonic camera, a volume on the storage tab, the video-loss alarm),
// Apply sends them to the recorder, and the camera opened again shows on each tab what the
// recorder now holds.
//
// The recorder's only camera is of the simulator's Toshiba or Panasonic settings model, which
// starts with every setting these tabs show (and, for the Panasonic model, the profile of its
// lists and ranges).

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::CameraDialogSteps;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

// The controls of the tabs, as their templates number them.
constexpr int kTabsHttpPort = 1428;
constexpr int kTabsRtspPort = 1458;
constexpr int kTabsVideoLossAlarm = 1271;
constexpr int kToshibaSharpness = 1216;
constexpr int kToshibaResolution = 1172;
constexpr int kToshibaFrameRate = 1182;
constexpr int kPanasonicBacklight = 2244;
constexpr int kPanasonicJpegQuality = 1173;
constexpr int kPanasonicThreshold = 2250;

class e2eCameraTabs : public wq::e2e::KitFixture {
protected:
    /** Starts the programs with the recorder's one camera of that model; false (skipped without a
     *  desktop) when they do not come up. */
    bool Start(const std::string& vmodel)
    {
        kit = &makeKit(wq::e2e::KitOptions{0, {"--camera", "1:0=" + vmodel}, {}});
        if (kit->start())
            return true;
        if (!kit->hasDesktop())
            skipped = true;
        else
            ADD_FAILURE() << kit->why();
        return false;
    }
    /** The camera's dialog shows the page of that type under its tab's title. */
    CameraDialogSteps Tab(const std::string& pageType, const std::string& title)
    {
        CameraDialogSteps steps(*kit, pageType);
        EXPECT_TRUE(steps.showPage(title)) << title;
        return steps;
    }
    /** The shown page's control of that id once it shows `text`. */
    static bool Shows(CameraDialogSteps& page, int id, const std::string& text)
    {
        return page.waitForPageControl(id, [&](const ProbeWindow& c) { return c.text == text; }).has_value();
    }
    /** Apply, and the recorder receives every request line (after those it had). */
    void ApplyAndExpect(CameraDialogSteps& dialog, const std::vector<std::string>& lines)
    {
        const size_t before = kit->recorderRequests().size();
        ASSERT_TRUE(dialog.clickButton("Apply"));
        for (const std::string& line : lines)
            EXPECT_TRUE(kit->waitForRequest(line, before)) << line;
        // The alarm tab's change goes as a rule of the camera's own.
        EXPECT_FALSE(kit->waitForRequestMatching("an alarm rule", [](const std::string& line) {
                             return line == "broker Update.Vantor.Alarm.CreateRule" ||
                                    line == "broker Update.Vantor.Alarm.ModifyRule";
                         }, before).empty());
    }
    /** OK closes the dialog (nothing is left to apply), and the camera is opened again. */
    void Reopen(CameraDialogSteps& dialog)
    {
        ASSERT_TRUE(dialog.clickButton("OK"));
        ASSERT_TRUE(kit->waitForWindowGone(CameraDialogSteps::kDialog)) << "nothing left to apply";
        ASSERT_TRUE(dialog.openCamera());
    }
    /** The storage tab shows the camera's volume, with Remove Storage. */
    bool ShowsVolume()
    {
        return kit->waitUntil("the camera's volume on its storage tab", [](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(CameraDialogSteps::kDialog);
            return dialog != nullptr && w.find([&](const ProbeWindow& c) {
                       return c.visible && c.id == CameraDialogSteps::kRemoveStorage && w.isInside(c, *dialog);
                   }) && w.find([&](const ProbeWindow& c) {
                       return c.visible && c.className == "Edit" && c.text == "Main" && w.isInside(c, *dialog);
                   });
        });
    }

    /** Signed in, the configuration mode, and the camera's settings dialog open. */
    void OpenCamera(CameraDialogSteps& dialog)
    {
        ASSERT_TRUE(kit->signIn());
        ASSERT_TRUE(kit->switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
        ASSERT_TRUE(dialog.openCamera());
    }
    /** The tabs every camera shares: a volume given on the storage tab, the video-loss alarm
     *  ticked on the alarm tab. */
    void ChangeSharedTabs()
    {
        CameraDialogSteps storage = Tab("CPageChannelStorage", "Storage");
        ASSERT_TRUE(storage.assignStorage());
        CameraDialogSteps alarm = Tab("CPageChannelAlarm", "Alarm");
        ASSERT_TRUE(alarm.tick(kTabsVideoLossAlarm, true));
    }
    /** They show what the recorder holds; then OK. */
    void ExpectSharedTabs(CameraDialogSteps& dialog)
    {
        Tab("CPageChannelStorage", "Storage");
        EXPECT_TRUE(ShowsVolume());
        CameraDialogSteps alarm = Tab("CPageChannelAlarm", "Alarm");
        EXPECT_TRUE(alarm.waitForPageControl(kTabsVideoLossAlarm, [](const ProbeWindow& c) { return c.check == 1; }));
        EXPECT_TRUE(dialog.clickButton("OK"));
    }

    Kit* kit = nullptr;
    bool skipped = false;
};

TEST_F(e2eCameraTabs, EveryTabOfAToshibaCameraIsChangedAppliedAndShownWhenOpenedAgain)
{
    if (!Start("Toshiba:IK-WB30A")) {
        if (skipped)
            GTEST_SKIP() << kit->why();
        return;
    }
    CameraDialogSteps dialog(*kit, "CPageCameraConnection");
    ASSERT_NO_FATAL_FAILURE(OpenCamera(dialog));

    CameraDialogSteps connection = Tab("CPageCameraConnection", "Connection Setting");
    ASSERT_TRUE(connection.typeInto(kTabsHttpPort, "80", "8081"));

    // A picture setting goes to the recorder at once.
    CameraDialogSteps image = Tab("CPageVendorImage", "Image Adjustment");
    size_t requests = kit->recorderRequests().size();
    ASSERT_TRUE(image.pickInList(kToshibaSharpness, "MIDDLE", keys::kDown, "HIGH"));
    EXPECT_TRUE(kit->waitForRequest("broker Update.Vantor.Camera-Toshiba.Image", requests));

    // The largest size allows the slower frame rates only.
    CameraDialogSteps video = Tab("CPageToshibaVideo", "Video Setting");
    EXPECT_TRUE(Shows(video, kToshibaFrameRate, "15.0"));
    ASSERT_TRUE(video.pickInList(kToshibaResolution, "640x480", keys::kUp, "1280x960"));
    EXPECT_TRUE(Shows(video, kToshibaFrameRate, "7.5"));

    ASSERT_NO_FATAL_FAILURE(ChangeSharedTabs());
    ASSERT_NO_FATAL_FAILURE(ApplyAndExpect(dialog, {"broker Update.Vantor.Camera-Toshiba.Network",
                                                    "broker Update.Vantor.Camera-Toshiba.Video",
                                                    "broker Update.Vantor.Storage.AttachChannel"}));
    ASSERT_NO_FATAL_FAILURE(Reopen(dialog));

    CameraDialogSteps connectionAgain = Tab("CPageCameraConnection", "Connection Setting");
    EXPECT_TRUE(Shows(connectionAgain, kTabsHttpPort, "8081"));
    CameraDialogSteps videoAgain = Tab("CPageToshibaVideo", "Video Setting");
    EXPECT_TRUE(Shows(videoAgain, kToshibaResolution, "1280x960"));
    EXPECT_TRUE(Shows(videoAgain, kToshibaFrameRate, "7.5"));
    CameraDialogSteps imageAgain = Tab("CPageVendorImage", "Image Adjustment");
    EXPECT_TRUE(Shows(imageAgain, kToshibaSharpness, "HIGH"));
    ExpectSharedTabs(dialog);
}

TEST_F(e2eCameraTabs, EveryTabOfAPanasonicCameraIsChangedAppliedAndShownWhenOpenedAgain)
{
    if (!Start("Panasonic:WV-SW316")) {
        if (skipped)
            GTEST_SKIP() << kit->why();
        return;
    }
    CameraDialogSteps dialog(*kit, "CPageCameraConnection");
    ASSERT_NO_FATAL_FAILURE(OpenCamera(dialog));

    CameraDialogSteps connection = Tab("CPageCameraConnection", "Connection Setting");
    ASSERT_TRUE(connection.typeInto(kTabsRtspPort, "554", "8554"));

    CameraDialogSteps image = Tab("CPageVendorImage", "Image Adjustment");
    size_t requests = kit->recorderRequests().size();
    ASSERT_TRUE(image.pickInList(kPanasonicBacklight, "Off", keys::kUp, "On"));
    EXPECT_TRUE(kit->waitForRequest("broker Update.Vantor.Camera-Panasonic.Image", requests));

    CameraDialogSteps video = Tab("CPagePanasonicVideo", "Video Setting");
    ASSERT_TRUE(video.pickInList(kPanasonicJpegQuality, "Fine", keys::kUp, "Super Fine"));

    // The motion levels are the model's ranges; the threshold alone is changed.
    CameraDialogSteps motion = Tab("CPagePanasonicMotion", "Motion Setup");
    ASSERT_TRUE(motion.pickInList(kPanasonicThreshold, "3", keys::kDown, "4"));

    ASSERT_NO_FATAL_FAILURE(ChangeSharedTabs());
    ASSERT_NO_FATAL_FAILURE(ApplyAndExpect(dialog, {"broker Update.Vantor.Camera-Panasonic.Network",
                                                    "broker Update.Vantor.Camera-Panasonic.Video",
                                                    "broker Update.Vantor.Camera-Panasonic.Motion",
                                                    "broker Control.Vantor.Alarm.ConfirmUserEvent",
                                                    "broker Update.Vantor.Storage.AttachChannel"}));
    ASSERT_NO_FATAL_FAILURE(Reopen(dialog));

    CameraDialogSteps connectionAgain = Tab("CPageCameraConnection", "Connection Setting");
    EXPECT_TRUE(Shows(connectionAgain, kTabsRtspPort, "8554"));
    CameraDialogSteps videoAgain = Tab("CPagePanasonicVideo", "Video Setting");
    EXPECT_TRUE(Shows(videoAgain, kPanasonicJpegQuality, "Super Fine"));
    CameraDialogSteps imageAgain = Tab("CPageVendorImage", "Image Adjustment");
    EXPECT_TRUE(Shows(imageAgain, kPanasonicBacklight, "On"));
    CameraDialogSteps motionAgain = Tab("CPagePanasonicMotion", "Motion Setup");
    EXPECT_TRUE(Shows(motionAgain, kPanasonicThreshold, "4"));
    ExpectSharedTabs(dialog);
}

} // namespace
