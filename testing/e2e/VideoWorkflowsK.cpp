// A codec change that the recorder refuses, through the real programs: the operator opens a
// Pelco camera's settings from the configuration mode, picks another video format on its video
// page and says Yes to the codec question; the recorder refuses the camera's codec request, the
// page says why and shows the format the camera keeps. Once the recorder takes codec changes
// again, the same change stays on the page.
//
// The recorder's only camera is an IXE30DN with the video settings of --video-settings (JPEG and
// H.264, recording H.264); the recorder reads commands, and "codec 1:0 refuse" makes it refuse.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kCodecWheelUp = 4; //< the pointer's button of a wheel turned up
constexpr int kCodecVideoFormat = 1332; //< every video page's video format list

KitOptions CodecRefusalKitOptions()
{
    KitOptions options;
    options.cameras = 0;
    options.simulatorArguments = {"--camera", "1:0=Pelco:IXE30DN", "--video-settings"};
    options.recorderCommands = true;
    return options;
}

class e2eVideoPagesK : public ::testing::Test {
protected:
    e2eVideoPagesK() : kit(CodecRefusalKitOptions()) {}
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
    /** The page's video format list once it shows that text. */
    std::optional<ProbeWindow> waitForFormat(const std::string& text)
    {
        return dialog.waitForPageControl(kCodecVideoFormat,
                                         [&](const ProbeWindow& c) { return c.enabled && c.text == text; });
    }
    /** Takes the format above the shown one with the wheel over the list (one input, with no
     *  drop-down list between it and the question), as the operator may; the codec question
     *  comes up. */
    std::optional<ProbeWindow> pickFormatAbove(const ProbeWindow& list)
    {
        kit.desktop().moveTo(list.rect.center());
        kit.desktop().click(list.rect.center(), kCodecWheelUp);
        return kit.waitForWindow("MessageBox");
    }
    /** Clicks the shown message box's button of that text ("&Yes", "OK"), as the operator
     *  does. */
    bool pressBoxButton(const std::string& text)
    {
        std::optional<ProbeWindow> button;
        kit.waitUntil("a message box button " + text, [&](const ProgramWindows& w) {
            const ProbeWindow* box = w.shownOfType("MessageBox");
            const ProbeWindow* found = box == nullptr ? nullptr : w.find([&](const ProbeWindow& c) {
                return c.type == "MessageBoxButton" && c.visible && c.text == text && w.isInside(c, *box);
            });
            if (found != nullptr)
                button = *found;
            return button.has_value();
        });
        if (!button)
            return false;
        kit.click(button->rect);
        return true;
    }
    /** The message box that says that text, once it shows. */
    std::optional<ProbeWindow> waitForBoxSaying(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("a message box saying " + text, [&](const ProgramWindows& w) {
            const ProbeWindow* box = w.shownOfType("MessageBox");
            if (box != nullptr && box->text.find(text) != std::string::npos)
                found = *box;
            return found.has_value();
        });
        return found;
    }

    Kit kit;
    wq::e2e::CameraDialogSteps dialog{kit, "CPagePelcoVideo"};
};

TEST_F(e2eVideoPagesK, ACodecChangeTheRecorderRefusesIsPutBackOnTheVideoPageAndSaysWhy)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.clickControl(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    std::optional<ProbeWindow> format = waitForFormat("jpeg-h264");
    ASSERT_TRUE(format);
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 refuse", "codec 1:0 refused -9002"));

    const size_t before = kit.recorderRequests().size();
    std::optional<ProbeWindow> question = pickFormatAbove(*format);
    ASSERT_TRUE(question);
    EXPECT_NE(question->text.find("Would you like to change"), std::string::npos) << question->text;
    ASSERT_TRUE(pressBoxButton("&Yes"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Pelco.Video", before));
    const std::optional<ProbeWindow> told = waitForBoxSaying("refused the codec change");
    ASSERT_TRUE(told);
    EXPECT_NE(told->text.find("Control Camera Device Failure"), std::string::npos) << told->text;
    ASSERT_TRUE(pressBoxButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    format = waitForFormat("jpeg-h264");
    ASSERT_TRUE(format) << "the format the camera keeps";

    // Taken again: the request leaves, no refusal comes, and the page keeps the new format.
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 accept", "codec 1:0 accepted"));
    const size_t again = kit.recorderRequests().size();
    question = pickFormatAbove(*format);
    ASSERT_TRUE(question);
    ASSERT_TRUE(pressBoxButton("&Yes"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Pelco.Video", again));
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    EXPECT_TRUE(waitForFormat("h264"));
}

} // namespace
