// A second-generation IQEye camera's video page through the real programs: the operator opens
// the camera's settings from the configuration mode, finds the video tab along the tab row,
// opens sub-stream 1's encoder parameters, picks another rate control, OK, Apply sends the
// sub-stream's video to the recorder, and the camera opened again shows the rate control the
// recorder now holds. A recording sub-stream switched off while keeping its recording (No to
// stopping it first), on again, and off once more is asked again whether to stop its recording
// first, since it still records.
//
// The recorder's only camera is an IQeye IQ862 with the video settings of --video-settings: its
// main stream and two sub-streams (the first streaming H.264 with variable bit rate), its choices
// from the model's profile, which the recorder serves.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr const char* kIQEyeStreamDialog = "CDlgIQEyeVideoSettings";
constexpr int kIQEyeSub1Parameters = 2673; //< sub-stream 1's "Video Parameters..." button
constexpr int kIQEyeRateControl = 2133;    //< the H.264 rate control list of the per-stream dialog
constexpr int kIQEyeOk = 1;

class e2eVideoPages5 : public wq::e2e::KitTest {
protected:
    e2eVideoPages5() : KitTest(wq::e2e::KitOptions{0, {"--camera", "1:0=IQeye:IQ862", "--video-settings"}, {}}) {}
    /** The per-stream dialog's rate control list once it shows that text. */
    std::optional<ProbeWindow> waitForRateControl(const std::string& text)
    {
        std::optional<ProbeWindow> found;
        kit.waitUntil("the stream dialog's rate control " + text, [&](const ProgramWindows& w) {
            const ProbeWindow* dialog = w.shownOfType(kIQEyeStreamDialog);
            const ProbeWindow* list = dialog != nullptr ? w.control(*dialog, kIQEyeRateControl) : nullptr;
            if (list != nullptr && list->visible && list->enabled && list->text == text)
                found = *list;
            return found.has_value();
        });
        return found;
    }
    /** Opens sub-stream 1's encoder parameters from the shown page. */
    bool openSub1Parameters()
    {
        const std::optional<ProbeWindow> button =
            dialog.waitForPageControl(kIQEyeSub1Parameters, [](const ProbeWindow& c) { return c.enabled; });
        if (!button)
            return false;
        kit.click(button->rect);
        return kit.waitForWindow(kIQEyeStreamDialog).has_value();
    }

    wq::e2e::CameraDialogSteps dialog{kit, "CPageIQEyeVideoV2"};
};

TEST_F(e2eVideoPages5, ASubStreamsEncoderValueChangedInItsDialogReachesTheRecorderAndShowsWhenOpenedAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    ASSERT_TRUE(openSub1Parameters());
    // The profile's rate controls CBR and VBR; the sub-stream holds VBR.
    std::optional<ProbeWindow> rate = waitForRateControl("VBR");
    ASSERT_TRUE(rate);
    ASSERT_TRUE(kit.pickFromList(*rate, keys::kUp));
    ASSERT_TRUE(kit.waitUntil("CBR picked", [&](const ProgramWindows& w) {
        const ProbeWindow* open = w.shownOfType(kIQEyeStreamDialog);
        const ProbeWindow* list = open != nullptr ? w.control(*open, kIQEyeRateControl) : nullptr;
        return list != nullptr && list->text == "CBR";
    }));
    ASSERT_TRUE(kit.clickControlIn(kIQEyeStreamDialog, kIQEyeOk));
    ASSERT_TRUE(kit.waitForWindowGone(kIQEyeStreamDialog));

    const size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-IQeye.Video", before));

    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    ASSERT_TRUE(openSub1Parameters());
    EXPECT_TRUE(waitForRateControl("CBR"));
}

constexpr int kSubStreamBoxS = 2680; //< sub-stream 1's on box of the IQEye video page
constexpr const char* kDisableQuestionS = "Would you like to disable sub channel 1?";
constexpr const char* kEnableQuestionS = "Would you like to enable sub channel 1?";
constexpr const char* kStopQuestionS = "Would you like to stop recording sub channel 1 first?";

/** The same camera: its recording sub-stream 1 switched off, on and off again. */
class e2eSubStreamSwitchS : public e2eVideoPages5 {
protected:
    /** Clicks the sub-stream's box once it is enabled and shows `checked`. */
    bool clickBox(bool checked)
    {
        const std::optional<ProbeWindow> box = dialog.waitForPageControl(
            kSubStreamBoxS, [checked](const ProbeWindow& c) { return c.enabled && c.check == (checked ? 1 : 0); });
        if (!box)
            return false;
        kit.click(box->rect);
        return true;
    }
    /** Waits for the question (the only box shown), answers it with the button of that text by a
     *  click, and waits until it is gone; false when another question, or none, comes. */
    bool answer(const std::string& question, const std::string& button)
    {
        std::optional<ProbeWindow> chosen;
        std::string asked;
        if (!kit.waitUntil("the question \"" + question + "\"", [&](const ProgramWindows& w) {
                const ProbeWindow* box = w.shownOfType("MessageBox");
                if (box == nullptr)
                    return false;
                asked = box->text;
                const ProbeWindow* yesNo = w.find([&](const ProbeWindow& b) {
                    return b.visible && b.type == "MessageBoxButton" && b.parent == box->handle &&
                           b.text.find(button) != std::string::npos;
                });
                if (yesNo != nullptr)
                    chosen = *yesNo;
                return chosen.has_value();
            }))
            return false;
        EXPECT_EQ(asked, question);
        if (asked != question)
            return false;
        kit.click(chosen->rect);
        return kit.waitUntil("the question \"" + question + "\" answered", [&](const ProgramWindows& w) {
            const ProbeWindow* box = w.shownOfType("MessageBox");
            return box == nullptr || box->text != question;
        });
    }
};

TEST_F(e2eSubStreamSwitchS, ARecordingSubStreamSwitchedOffOnAndOffAgainIsAskedToStopItsRecordingAgain)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());

    // Off, recording as it was.
    ASSERT_TRUE(clickBox(true));
    ASSERT_TRUE(answer(kDisableQuestionS, "Yes"));
    ASSERT_TRUE(answer(kStopQuestionS, "No"));
    // On again.
    ASSERT_TRUE(clickBox(false));
    ASSERT_TRUE(answer(kEnableQuestionS, "Yes"));
    // Off again: it still records, so it is asked again.
    ASSERT_TRUE(clickBox(true));
    ASSERT_TRUE(answer(kDisableQuestionS, "Yes"));
    ASSERT_TRUE(answer(kStopQuestionS, "Yes"));
    EXPECT_TRUE(dialog.waitForPageControl(kSubStreamBoxS, [](const ProbeWindow& c) { return c.enabled && c.check == 0; }));
}

} // namespace
