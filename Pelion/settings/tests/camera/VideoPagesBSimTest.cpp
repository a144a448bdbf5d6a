// The Bosch and Infinova video pages in the page container dialog against the simulated recorder,
// as an operator uses them: open the camera, pick the video tab, change the stream, Apply, the
// recorder's camera holds it; open the camera again and the page shows what the recorder holds.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageBoschVideo.h"
#include "Pelion/settings/camera/video/CPageInfinovaVideo.h"
#include "Pelion/settings/camera/video/CPageQuiron2Video.h"
#include "Pelion/settings/camera/video/VideoPageResourceB.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasB.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelBosch.h"
#include "TarselKernel/channels/CEleChannelInfinova.h"
#include "TarselKernel/channels/CEleChannelQuiron2.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/Controls.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// The tests share one set of simulated cameras: 11:0 is the Bosch, 12:0 the Infinova and 13:0 the
// Quiron2.
class VideoPagesBSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasB(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"11:0", false}, {u"12:0", false}, {u"13:0", true}};
    }
};

// Covers the two ways a bad number is met: an edit that loses the focus is mended on the spot,
// while a number still being edited at Apply is refused with a message.
TEST_F(VideoPagesBSimTest, BoschJpegSizeAndRatesReachTheRecorderAndOutOfRangeEditsAreMended)
{
    // The checks run inside the callback while the dialog is open. Open returns the dialog's
    // result, which is IDCANCEL even after a successful Apply, because Apply saves without
    // closing.
    EXPECT_EQ(Open(u"11:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        // The page is found by name and cast without a runtime check, so the name in the string
        // and the type in the cast must be changed together.
        auto& page = static_cast<CPageBoschVideo&>(*catalogue.Page(u"CPageBoschVideo"));
        // An ASSERT inside a lambda leaves only the lambda; the test continues after Open.
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg");
        EXPECT_EQ(page.Shown(IDC_BOSCH_JPEG_SIZE), u"352 x 288 (CIF)");
        EXPECT_EQ(page.SelectedSize(IDC_BOSCH_RESOLUTION), u"704x576") << "the PAL list";
        EXPECT_EQ(Text(page, IDC_BOSCH_FPS), u"15");
        EXPECT_EQ(Text(page, IDC_BOSCH_INTERVAL_RATE), u"25.00 ips");
        EXPECT_TRUE(page.GetDlgItem(IDC_BOSCH_FPS)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled()) << "one codec";
        // Filling the controls on load must not count as an edit.
        EXPECT_FALSE(page.IsModified());

        // The last argument names the control that takes the focus next. Leaving the field is what
        // triggers the range check, and 31 is replaced by 1.
        Type(page, IDC_BOSCH_FPS, "31", IDC_BOSCH_QUALITY);
        EXPECT_EQ(Text(page, IDC_BOSCH_FPS), u"1") << "out of range: replaced on leaving";
        Type(page, IDC_BOSCH_QUALITY, "7x", IDC_BOSCH_FPS);
        EXPECT_EQ(Text(page, IDC_BOSCH_QUALITY), u"7") << "a number-only field refuses the letter as it is typed";
        Type(page, IDC_BOSCH_QUALITY, "7", IDC_BOSCH_FPS);
        EXPECT_EQ(Text(page, IDC_BOSCH_QUALITY), u"7");
        Type(page, IDC_BOSCH_FPS, "20", IDC_BOSCH_QUALITY);
        EXPECT_EQ(Text(page, IDC_BOSCH_FPS), u"20");
        Pick(page, IDC_BOSCH_JPEG_SIZE, u"704 x 576 (4CIF)");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        // The chosen text "704 x 576 (4CIF)" reaches the recorder as separate width and height,
        // together with the typed rate and quality in one save.
        EXPECT_TRUE(RecorderHas("11:0", "<wq:mjpeg_setting width='704' height='576' fps='20' quality='7'/>"));
        EXPECT_TRUE(RecorderHas("11:0", "max_data_rate='1200' i_frame_distance='30' i_frame_quality='0'"))
            << "the hidden stream as the camera held it";
        EXPECT_FALSE(page.IsModified());

        // Manual I-frame quality starts from the lowest manual value, Auto is "0" again.
        Pick(page, IDC_BOSCH_I_MODE, u"Manual");
        // The value shown changes with the mode at once, without a save: 4 on Manual, 0 on Auto.
        EXPECT_EQ(Text(page, IDC_BOSCH_I_QUALITY), u"4");
        Pick(page, IDC_BOSCH_I_MODE, u"Auto");
        EXPECT_EQ(Text(page, IDC_BOSCH_I_QUALITY), u"0");

        // Typed and saved at once, without leaving the edit: refused, named, nothing sent.
        page.SetDlgItemText(IDC_BOSCH_FPS, u"45");
        EXPECT_FALSE(dialog.Apply());
        // The size is asserted before the text is indexed. A count of one also shows that the
        // mended edits and the successful Apply above raised no message.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Frame Rate is illegal!"), -1) << boxes.texts[0].ToUtf8();
        // The recorder still holds the 20 from the earlier save, so the refused 45 was not sent.
        EXPECT_TRUE(RecorderHas("11:0", "fps='20'"));
    }), IDCANCEL);

    // The recorder's change notice has reached the kernel's copy of the camera.
    ASSERT_TRUE(PumpUntil([&] {
        // The kernel's copy follows the recorder with a delay, so the condition is polled. The
        // pointer form of dynamic_cast gives null for a missing or different channel, which simply
        // means waiting on.
        auto* bosch = dynamic_cast<wq::CEleChannelBosch*>(Stored(u"11:0"));
        return bosch != nullptr && bosch->video.mjpeg_setting.fps == u"20";
    }));
    // A fresh dialog reads its values from the stored camera, so these checks cover the whole way
    // from recorder to page.
    Open(u"11:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageBoschVideo&>(*catalogue.Page(u"CPageBoschVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(IDC_BOSCH_JPEG_SIZE), u"704 x 576 (4CIF)");
        EXPECT_EQ(Text(page, IDC_BOSCH_FPS), u"20");
        EXPECT_EQ(Text(page, IDC_BOSCH_QUALITY), u"7");
        EXPECT_FALSE(page.IsModified());
    });
}

/** The Bosch camera streams MPEG-4 from the start. */
class VideoPagesBCodecSimTest : public VideoPagesBSimTest {
protected:
    // The base must run first, since Edit changes a camera that has to exist in the model already.
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        VideoPagesBSimTest::InstallModels(sim);
        ASSERT_TRUE(cameras.Edit("11:0", [](wq::CEleChannel& channel) {
            // The reference form of dynamic_cast throws if the channel is not a Bosch, so a wrong
            // camera cannot go unnoticed.
            auto& bosch = dynamic_cast<wq::CEleChannelBosch&>(channel);
            bosch.video.video_codecs = u"mpeg4";
            bosch.video.record_codec = u"mpeg4";
        }));
    }
};

// Changing the codec does not wait for Apply: the choice raises a question, and the answer decides
// between sending at once and restoring both codec lists.
TEST_F(VideoPagesBCodecSimTest, BoschCodecOutsideItsListIsShownAsHeldAndTheQuestionSendsOnlyOnYes)
{
    Open(u"11:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageBoschVideo&>(*catalogue.Page(u"CPageBoschVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4") << "shown as the camera holds it";
        EXPECT_FALSE(page.GetDlgItem(IDC_BOSCH_FPS)->IsWindowEnabled()) << "no JPEG stream";

        // The answer has to be set before the pick, because the question appears while the pick is
        // being handled.
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 1u);
        // One question covers both codecs, since the recording codec has to follow the video codec
        // to jpeg.
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        // After No, both lists return to mpeg4 and the page counts as unmodified, so a later Apply
        // has no leftover choice to send.
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"mpeg4");
        EXPECT_FALSE(page.IsModified());

        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        // The recorder has both codecs although Apply was never called in this test.
        EXPECT_TRUE(RecorderHas("11:0", "record_codec='jpeg' video_codecs='jpeg'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"jpeg");
        EXPECT_TRUE(page.GetDlgItem(IDC_BOSCH_FPS)->IsWindowEnabled()) << "the JPEG stream now";
        EXPECT_EQ(page.Items(CCameraVideoPage::kVideoFormatList), (std::vector<CString>{u"jpeg"}))
            << "loaded again from nothing: the codec it left is no longer offered";
        EXPECT_FALSE(page.IsModified());
    });
}

// The stream settings go through Apply like on the other pages, but both codec lists are disabled,
// so no codec question can arise here.
TEST_F(VideoPagesBSimTest, InfinovaStreamReachesTheRecorderWithTheHighestRateAndItsCodecCannotBeChosen)
{
    CString maxFps;
    // The page's rate list depends on this camera value, so it is checked first; a different test
    // camera would then fail here and not in the list checks below.
    ASSERT_TRUE(Stored(u"12:0")->common.Lookup(u"max_fps", maxFps));
    ASSERT_EQ(maxFps, u"30");
    EXPECT_EQ(Open(u"12:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageInfinovaVideo&>(*catalogue.Page(u"CPageInfinovaVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        // The highest rate is shown as "30N/25P" but saved as plain 30, as the first save below
        // shows. The lower rate 5 has the same text in both places.
        EXPECT_EQ(page.Shown(IDC_INFINOVA_FPS), u"30N/25P") << "the camera's highest rate";
        EXPECT_EQ(page.Shown(IDC_INFINOVA_RESOLUTION), u"D1");
        EXPECT_EQ(page.Shown(IDC_INFINOVA_QP_RATIO), u"Average");
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kVideoFormatList)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(IDC_INFINOVA_FPS)->IsWindowEnabled());
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_INFINOVA_RESOLUTION, u"CIF");
        Pick(page, IDC_INFINOVA_IP_RATE, u"8");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("12:0", "fps='30' ip_rate='8' qp_ratio='Average' resolution='CIF'"));
        // A second change in the same dialog must save on top of the first: the I/P rate of 8 has
        // to survive.
        Pick(page, IDC_INFINOVA_FPS, u"5");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("12:0", "fps='5' ip_rate='8'"));
    }), IDCANCEL);

    // Waiting for 5, the value of the second save, makes sure the kernel's copy is past the first
    // one, which held 30.
    ASSERT_TRUE(PumpUntil([&] {
        auto* infinova = dynamic_cast<wq::CEleChannelInfinova*>(Stored(u"12:0"));
        return infinova != nullptr && infinova->video.mpeg4_setting.fps == u"5";
    }));
    Open(u"12:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageInfinovaVideo&>(*catalogue.Page(u"CPageInfinovaVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(IDC_INFINOVA_RESOLUTION), u"CIF");
        EXPECT_EQ(page.Shown(IDC_INFINOVA_FPS), u"5");
        EXPECT_EQ(page.Shown(IDC_INFINOVA_IP_RATE), u"8");
        EXPECT_FALSE(page.IsModified());
    });
}

// The order matters: the values are saved first, then the codec is changed, and the final checks
// show that the codec change kept them.
TEST_F(VideoPagesBSimTest, Quiron2ChoicesFollowTheCombinationBitRatesAreCheckedAndTheCodecChangeFollowsTheValues)
{
    // The page and the checks below need this channel type, so a camera read as some other type
    // ends the test here.
    ASSERT_NE(dynamic_cast<wq::CEleChannelQuiron2*>(Stored(u"13:0")), nullptr) << "a Universal Quiron";
    EXPECT_EQ(Open(u"13:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageQuiron2Video&>(*catalogue.Page(u"CPageQuiron2Video"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        // The recording choices are the two halves of the pair. After the change to a single codec
        // at the end, this list is disabled.
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        EXPECT_EQ(page.Items(IDC_QUIRON2_JPEG_RESOLUTION).size(), 3u) << "the combination's JPEG sizes";
        EXPECT_EQ(page.Items(IDC_QUIRON2_JPEG_FPS), (std::vector<CString>{u"25", u"15", u"5"}))
            << "the rates of the stored size's entry";
        EXPECT_EQ(page.Shown(IDC_QUIRON2_JPEG_FPS), u"15");
        EXPECT_EQ(page.Items(IDC_QUIRON2_H264_FPS), (std::vector<CString>{u"30", u"20"}));
        // The range shown beside the edit is the one Apply checks against, which makes 20000 too
        // high and 4096 acceptable.
        EXPECT_EQ(Text(page, IDC_QUIRON2_H264_RANGE), u"(128 ~ 16384)");
        EXPECT_FALSE(page.Checked(IDC_QUIRON2_MIRROR)) << "VERTICAL";
        EXPECT_TRUE(page.Checked(IDC_QUIRON2_FLIP));
        EXPECT_TRUE(page.GetDlgItem(IDC_QUIRON2_RATE_CONTROL)->IsWindowEnabled()) << "a QK300";
        EXPECT_FALSE(page.GetDlgItem(IDC_QUIRON2_MPEG4_BITRATE)->IsWindowEnabled()) << "no MPEG-4 in the pair";
        EXPECT_FALSE(page.IsModified());

        // Unlike the Bosch rate, this text is not mended when the focus leaves; it stays until
        // Apply refuses it.
        Type(page, IDC_QUIRON2_H264_BITRATE, "600kbps", IDC_QUIRON2_H264_FPS);
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Bit Rate is illegal!"), -1) << boxes.texts[0].ToUtf8();
        Type(page, IDC_QUIRON2_H264_BITRATE, "20000", IDC_QUIRON2_H264_FPS);
        EXPECT_FALSE(dialog.Apply()) << "above the profile's range";
        Type(page, IDC_QUIRON2_H264_BITRATE, "4096", IDC_QUIRON2_H264_FPS);
        Pick(page, IDC_QUIRON2_H264_FPS, u"20");
        // CheckDlgButton only sets the check mark and sends no notification. The click message is
        // therefore sent by hand, so that the page handles it as a user's click.
        page.CheckDlgButton(IDC_QUIRON2_MIRROR, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_QUIRON2_MIRROR, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.Apply());
        // The camera started as VERTICAL, shown as flip alone. Adding mirror makes the single
        // mirror value BOTH, while the separate flip attribute reads N.
        EXPECT_TRUE(RecorderHas("13:0", "mirror='BOTH' flip='N'"));
        EXPECT_TRUE(RecorderHas("13:0", "<wq:h264_setting width='640' height='480' bitrate='4096' fps='20'/>"));
        EXPECT_FALSE(page.IsModified());

        boxes.answer = IDNO;
        // The two refused saves have left their messages here; without clearing, the count of one
        // below would fail.
        boxes.texts.clear();
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        // Answering No restores the pair and also the recording list, which must offer both halves
        // again.
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        // Answering Yes sends the codecs straight away, and the recording codec becomes h264 along
        // with the video codec.
        EXPECT_TRUE(RecorderHas("13:0", "record_codec='h264' video_codecs='h264'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"h264");
        EXPECT_FALSE(page.GetDlgItem(IDC_QUIRON2_JPEG_RESOLUTION)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled()) << "a single codec";
    }), IDCANCEL);

    // The values and the codec were sent in separate steps, so the wait requires both. Checking
    // the codec alone would not show that the saved rate has arrived too.
    ASSERT_TRUE(PumpUntil([&] {
        auto* quiron = dynamic_cast<wq::CEleChannelQuiron2*>(Stored(u"13:0"));
        return quiron != nullptr && quiron->video.video_codecs == u"h264" && quiron->video.h264_setting.fps == u"20";
    }));
    Open(u"13:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageQuiron2Video&>(*catalogue.Page(u"CPageQuiron2Video"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(IDC_QUIRON2_H264_FPS), u"20");
        EXPECT_EQ(Text(page, IDC_QUIRON2_H264_BITRATE), u"4096");
        // The stored BOTH is split into two check marks again, the reverse of the save above.
        EXPECT_TRUE(page.Checked(IDC_QUIRON2_MIRROR));
        EXPECT_TRUE(page.Checked(IDC_QUIRON2_FLIP));
        EXPECT_FALSE(page.IsModified());
    });
}

} // namespace
} // namespace pelion::settings::test
