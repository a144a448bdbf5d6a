// A codec change that the recorder refuses, through the real programs: the operator opens a
// Pelco camera's settings from the configuration mode, picks another video format on its video
// page and says Yes to the codec question; the recorder refuses the camera's codec request, the
// page says why and shows the format the camera keeps. Once the recorder takes codec changes
// again, the same change stays.
//
// The recorder's only camera is an IXE30DN with the video settings of --video-settings (JPEG and
// H.264, recording H.264); the recorder reads commands, and "codec 1:0 refuse" makes it refuse.
// The same on the three-stream page of a second-generation IQEye camera (IQ862): the main
// stream's codec, sent with the streams, is refused and the page shows the codec kept. And on the
// Halden three-stream page, whose codec change waits for Apply: refused, it is put back and said.

#include "testing/e2e/CameraDialogSteps.h"
#include "testing/e2e/Kit.h"
#include "testing/e2e/KitFixture.h"

#include "Pelion/app/windows/Resource.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace keys = wq::e2e::keys;
using wq::e2e::Kit;
using wq::e2e::KitOptions;
using wq::e2e::ProbeWindow;
using wq::e2e::ProgramWindows;

constexpr int kCodecVideoFormat = 1332; //< every video page's video format list

KitOptions CodecRefusalKitOptions(const char* camera)
{
    KitOptions options;
    options.cameras = 0;
    options.simulatorArguments = {"--camera", camera, "--video-settings"};
    options.recorderCommands = true;
    return options;
}

class e2eVideoPagesK : public wq::e2e::KitTest {
protected:
    e2eVideoPagesK(const char* camera = "1:0=Pelco:IXE30DN", const char* page = "CPagePelcoVideo",
                   int formatList = kCodecVideoFormat)
        : KitTest(CodecRefusalKitOptions(camera)), dialog{kit, page}, formatList(formatList)
    {
    }
    /** The page's video format list once it shows that text. */
    std::optional<ProbeWindow> waitForFormat(const std::string& text)
    {
        return dialog.waitForPageControl(formatList,
                                         [&](const ProbeWindow& c) { return c.enabled && c.text == text; });
    }
    /** Takes the format next to the shown one with the keyboard (`key` down or up), as the
     *  operator does; the codec question comes up. */
    std::optional<ProbeWindow> pickFormat(const ProbeWindow& list, uint32_t key)
    {
        if (!kit.pickFromList(list, key))
            return std::nullopt;
        return kit.waitForWindow("MessageBox");
    }
    /** Answers the shown message box with a click on its first button (Yes, or OK), as the
     *  operator may: under load a box may not have the keys yet when a key would come. */
    bool answerBox() { return dialog.answerBox(); }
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

    wq::e2e::CameraDialogSteps dialog;
    const int formatList;
};

TEST_F(e2eVideoPagesK, ACodecChangeTheRecorderRefusesIsPutBackOnTheVideoPageAndSaysWhy)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    std::optional<ProbeWindow> format = waitForFormat("jpeg-h264");
    ASSERT_TRUE(format);
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 refuse", "codec 1:0 refused -9002"));

    const size_t before = kit.recorderRequests().size();
    std::optional<ProbeWindow> question = pickFormat(*format, keys::kUp);
    ASSERT_TRUE(question);
    EXPECT_NE(question->text.find("Would you like to change"), std::string::npos) << question->text;
    ASSERT_TRUE(answerBox());
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Pelco.Video", before));
    const std::optional<ProbeWindow> told = waitForBoxSaying("refused the codec change");
    ASSERT_TRUE(told);
    EXPECT_NE(told->text.find("Control Camera Device Failure"), std::string::npos) << told->text;
    ASSERT_TRUE(answerBox());
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    format = waitForFormat("jpeg-h264");
    ASSERT_TRUE(format) << "the format the camera keeps";

    // Taken again: the page keeps the new format, and so does the camera opened again.
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 accept", "codec 1:0 accepted"));
    question = pickFormat(*format, keys::kUp);
    ASSERT_TRUE(question);
    ASSERT_TRUE(answerBox());
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox")) << "no refusal this time";
    const std::optional<ProbeWindow> taken =
        dialog.waitForPageControl(formatList, [](const ProbeWindow& c) { return c.text != "jpeg-h264"; });
    ASSERT_TRUE(taken);
    const std::string chosen = taken->text;
    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    EXPECT_TRUE(waitForFormat(chosen));
}

constexpr int kCodecMainFormatQ = 2650; //< the main stream's video format list of the three-stream IQEye page

/** A second-generation IQEye camera: its main stream and two sub-streams, each with its codec. */
class e2eThreeStreamCodecK : public e2eVideoPagesK {
protected:
    e2eThreeStreamCodecK() : e2eVideoPagesK("1:0=IQeye:IQ862", "CPageIQEyeVideoV2", kCodecMainFormatQ) {}
};

TEST_F(e2eThreeStreamCodecK, AStreamsCodecChangeTheRecorderRefusesIsPutBackOnTheThreeStreamPageAndSaysWhy)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    std::optional<ProbeWindow> format = waitForFormat("jpeg");
    ASSERT_TRUE(format);
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 refuse", "codec 1:0 refused -9002"));

    const size_t before = kit.recorderRequests().size();
    const std::optional<ProbeWindow> question = pickFormat(*format, keys::kDown);
    ASSERT_TRUE(question);
    EXPECT_NE(question->text.find("Would you like to change main's [Video Codec] to h264?"), std::string::npos)
        << question->text;
    ASSERT_TRUE(answerBox());
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-IQeye.Video", before));
    const std::optional<ProbeWindow> told = waitForBoxSaying("refused the codec change");
    ASSERT_TRUE(told);
    EXPECT_NE(told->text.find("Control Camera Device Failure"), std::string::npos) << told->text;
    ASSERT_TRUE(answerBox());
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    EXPECT_TRUE(waitForFormat("jpeg")) << "the codec the camera keeps";
}

constexpr int kCodecMainHalden = 2263; //< the main stream's codec list of the Halden page

/** A Halden camera of three streams, whose page asks nothing about a stream's codec. */
class e2eAppliedCodecK : public e2eVideoPagesK {
protected:
    e2eAppliedCodecK() : e2eVideoPagesK("1:0=Halden:H1", "CPageHaldenVideo", kCodecMainHalden) {}
};

TEST_F(e2eAppliedCodecK, AStreamsCodecChangeAppliedAndRefusedIsPutBackOnTheHaldenPageAndSaysWhy)
{
    ASSERT_TRUE(kit.signIn());
    ASSERT_TRUE(kit.switchMode(pelion::res::IDC_INFO_MODE_CONFIG));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    std::optional<ProbeWindow> format = waitForFormat("h264");
    ASSERT_TRUE(format);
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 refuse", "codec 1:0 refused -9002"));

    // The codec waits for Apply; the recorder refuses it.
    ASSERT_TRUE(kit.pickFromList(*format, keys::kDown));
    ASSERT_TRUE(waitForFormat("mjpeg"));
    size_t before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Halden.Video", before));
    const std::optional<ProbeWindow> told = waitForBoxSaying("refused the codec change");
    ASSERT_TRUE(told);
    EXPECT_NE(told->text.find("Control Camera Device Failure"), std::string::npos) << told->text;
    ASSERT_TRUE(answerBox());
    ASSERT_TRUE(kit.waitForWindowGone("MessageBox"));
    format = waitForFormat("h264");
    ASSERT_TRUE(format) << "the codec the camera keeps";

    // Taken again: applied, it stays, and so it shows when the camera is opened again.
    ASSERT_TRUE(kit.recorderCommand("codec 1:0 accept", "codec 1:0 accepted"));
    ASSERT_TRUE(kit.pickFromList(*format, keys::kDown));
    ASSERT_TRUE(waitForFormat("mjpeg"));
    before = kit.recorderRequests().size();
    ASSERT_TRUE(dialog.clickButton("Apply"));
    EXPECT_TRUE(kit.waitForRequest("broker Update.Vantor.Camera-Halden.Video", before));
    ASSERT_TRUE(dialog.clickButton("OK"));
    ASSERT_TRUE(kit.waitForWindowGone(wq::e2e::CameraDialogSteps::kDialog));
    ASSERT_TRUE(dialog.openCamera());
    ASSERT_TRUE(dialog.showPage());
    EXPECT_TRUE(waitForFormat("mjpeg"));
}

} // namespace
