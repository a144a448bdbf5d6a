// The Lilin, FlexWATCH, Mobotix, iCanTek, DynaColor, Sanyo and Toshiba video pages in the page
// container dialog against the simulated recorder, as an operator uses it: open the camera, pick the video tab, change the stream, Apply, the
// recorder's camera holds it; a codec change is asked and sent at once; open the camera again and
// the page shows what the recorder holds.

#include "Pelion/settings/camera/video/CPageDynaColorVideo.h"
#include "Pelion/settings/camera/video/CPageFlexWATCHVideo.h"
#include "Pelion/settings/camera/video/CPageLilinVideo.h"
#include "Pelion/settings/camera/video/CPageMobotixVideo.h"
#include "Pelion/settings/camera/video/CPageSanyoVideo.h"
#include "Pelion/settings/camera/video/CPageToshibaVideo.h"
#include "Pelion/settings/camera/video/CPageiCanTekVideo.h"
#include "Pelion/settings/camera/video/VideoPageResourceL.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasL.h"
#include "TarselKernel/channels/CEleChannelDynaColor.h"
#include "TarselKernel/channels/CEleChannelFlexWATCH.h"
#include "TarselKernel/channels/CEleChannelLilin.h"
#include "TarselKernel/channels/CEleChannelSanyo.h"
#include "TarselKernel/channels/CEleChannelToshiba.h"

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;

// The tests share one pattern. A camera is opened by its key, the page's first values are checked
// against what the model holds, controls are changed, and the result is read in two places: the
// recorder's XML (RecorderHas, cameras.Detail) and the client's own copy of the camera (Stored).
// The two are separate, so a value found in the recorder does not yet prove that the client's copy
// has it. Message boxes are answered from boxes.answer and their texts gather in boxes.texts.
class VideoPagesLSimTest : public CameraPageSimFixture {
protected:
    // The first expectations of each test are the values these cameras are given here, so a change
    // to a camera's stream, name or codec in the model has to be matched in the test that opens
    // it.
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasL(model); }
    // Names the cameras the tests open, 14:0 to 25:0: 14 Lilin, 15 to 17 FlexWATCH, 18 and 19
    // Mobotix, 20 iCanTek, 21 DynaColor, 22 Sanyo, 23 to 25 Toshiba. A test for a further camera
    // needs its key here as well as the camera in the model.
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"14:0", true}, {u"15:0", true}, {u"16:0", true}, {u"17:0", true},
                {u"18:0", true}, {u"19:0", true}, {u"20:0", true},
                {u"21:0", true}, {u"22:0", true}, {u"23:0", true}, {u"24:0", true}, {u"25:0", true}};
    }

    // Turns literals into the type the tests compare with a page's Items, so EXPECT_EQ compares
    // texts and not pointers. The comparison is of whole lists: a missing entry, an extra one or
    // another order fails. Despite its name it serves the other makes' tests too.
    static std::vector<CString> LilinItems(std::initializer_list<const char16_t*> texts)
    {
        std::vector<CString> items;
        for (const char16_t* text : texts)
            items.emplace_back(text);
        return items;
    }
};

// Covers the whole way of a stream edit: load, dependent list, Apply, a refused Apply, then a
// second dialog that must show the applied values and not the refused one.
TEST_F(VideoPagesLSimTest, LilinBitRatesFollowTheFrameRateAndTheStreamReachesTheRecorder)
{
    // Open hands back the dialog's result. IDCANCEL is expected even though Apply succeeds inside,
    // because Apply saves and leaves the dialog open; the edits are kept by Apply and not by the
    // way the dialog ends.
    EXPECT_EQ(Open(u"14:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageLilinVideo>(catalogue, u"CPageLilinVideo");
        // A failing ASSERT returns from the function it stands in, which here is the callback and
        // not the test. The code after Open still runs then, so later failures can be mere results
        // of this one.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"jpeg");
        EXPECT_EQ(page->Items(CCameraVideoPage::kRecordingFormatList), LilinItems({u"jpeg", u"h264"}));
        EXPECT_EQ(page->Items(IDC_LILIN_QUALITY), LilinItems({u"5", u"4", u"3", u"2", u"1"}));
        EXPECT_EQ(page->Shown(IDC_LILIN_QUALITY), u"3");
        EXPECT_EQ(page->Shown(IDC_LILIN_FPS), u"10");
        EXPECT_EQ(page->Items(IDC_LILIN_BITRATE), LilinItems({u"256", u"512"})) << "the rates of 1 to 15";
        EXPECT_EQ(page->Shown(IDC_LILIN_BITRATE), u"512");
        EXPECT_TRUE(page->Checked(IDC_LILIN_VBR));
        EXPECT_FALSE(page->Checked(IDC_LILIN_CBR));
        EXPECT_TRUE(Enabled(*page, IDC_LILIN_QUALITY)) << "the JPEG stream";
        EXPECT_FALSE(Enabled(*page, IDC_LILIN_FPS)) << "no H.264 stream";
        EXPECT_FALSE(Enabled(*page, CCameraVideoPage::kRecordingFormatList)) << "one codec";
        // Filling the lists and setting the buttons on load must not count as an edit. The check
        // comes before the first Pick, since afterwards a page that marks itself on load could not
        // be told from one the operator changed.
        EXPECT_FALSE(page->IsModified());

        Pick(*page, IDC_LILIN_QUALITY, u"5");
        Pick(*page, IDC_LILIN_FPS, u"20");
        EXPECT_EQ(page->Items(IDC_LILIN_BITRATE), LilinItems({u"1024", u"2048"}));
        EXPECT_EQ(page->Shown(IDC_LILIN_BITRATE), u"1024") << "512 is not offered at 20: the first takes its place";
        // VBR was checked on load, so choosing CBR is a real change of the pair, and mode='cbr' in
        // the recorder can only come from this step.
        Choose(*page, IDC_LILIN_CBR, {IDC_LILIN_VBR});
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("14:0", "<wq:mjpeg_setting resolution='640x480' quality='5'"));
        // The resolution 1280x720 and CABAC are never picked in this test. Finding them beside the
        // new mode, bit rate and rate shows that Apply sends the stream's untouched values along
        // instead of blanking them.
        EXPECT_TRUE(RecorderHas("14:0", "resolution='1280x720' mode='cbr' bitrate='1024' fps='20' "
                                        "entropy_coding_mode='CABAC'"));
        EXPECT_FALSE(page->IsModified());

        // A name the recorder cannot take is refused, naming the field; nothing is sent.
        page->SetDlgItemText(1417, u"Dock:North");
        EXPECT_FALSE(dialog.Apply());
        // The list of boxes has not been cleared since the dialog opened, so a count of one also
        // proves that the successful Apply before it showed no box.
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Channel Name is illegal!"), -1) << boxes.texts[0].ToUtf8();
    }), IDCANCEL);

    // The client's copy of the camera is what the second dialog is compared with, so the test
    // waits until it holds the new rate; opening earlier could show the old stream. The
    // dynamic_cast gives null for a missing camera as well as for one of another class, and the
    // wait then simply goes on.
    ASSERT_TRUE(PumpUntil([&] {
        auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(Stored(u"14:0"));
        return lilin != nullptr && lilin->video.h264_setting.fps == u"20";
    }));
    Open(u"14:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageLilinVideo>(catalogue, u"CPageLilinVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_LILIN_QUALITY), u"5");
        EXPECT_EQ(page->Shown(IDC_LILIN_FPS), u"20");
        EXPECT_EQ(page->Shown(IDC_LILIN_BITRATE), u"1024");
        EXPECT_TRUE(page->Checked(IDC_LILIN_CBR));
        // The stored name is still Dock, which shows that the refused "Dock:North" was neither
        // sent nor kept in the client's copy.
        EXPECT_EQ(Text(*page, 1417), u"Dock");
        // Values that have been through the recorder must load as cleanly as the first ones,
        // without marking the page.
        EXPECT_FALSE(page->IsModified());
    });
}

TEST_F(VideoPagesLSimTest, LilinCodecChangeIsAskedAndSentOnlyOnYes)
{
    Open(u"14:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageLilinVideo>(catalogue, u"CPageLilinVideo");
        ASSERT_NE(page, nullptr);

        // The answer has to be set before the Pick, because the question is asked and answered
        // while the Pick is running. The box count right after it relies on the same order.
        boxes.answer = IDNO;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to h264, [Recording Codec] to h264 ?");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"jpeg") << "No brings the camera's codec back";
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"jpeg");
        EXPECT_TRUE(Enabled(*page, IDC_LILIN_QUALITY));
        EXPECT_FALSE(Enabled(*page, IDC_LILIN_FPS));
        // After No the page is as it was loaded, enabled states included, so there is nothing left
        // over for a later Apply to send.
        EXPECT_FALSE(page->IsModified());

        boxes.answer = IDYES;
        // A single codec takes the recording codec with it, as h264 did in the question above. A
        // pair contains both codecs, so the recording codec shown, jpeg, remains valid and is
        // kept.
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[1], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?")
            << "a pair keeps the recording codec shown";
        EXPECT_TRUE(RecorderHas("14:0", "record_codec='jpeg' video_codecs='jpeg-h264'"));
        // The recorder's notices of the change come back and load the page again from the camera.
        ASSERT_TRUE(PumpUntil([&] {
            auto* lilin = dynamic_cast<wq::CEleChannelLilin*>(Stored(u"14:0"));
            return lilin != nullptr && lilin->video.video_codecs == u"jpeg-h264";
        }));
        // LoadedVideoCodec tells what the page took from the camera, where Shown would only tell
        // what stands in the list. It therefore proves the reload, and not merely that the
        // operator's pick is still displayed.
        EXPECT_EQ(page->LoadedVideoCodec(), u"jpeg-h264");
        EXPECT_TRUE(Enabled(*page, CCameraVideoPage::kRecordingFormatList)) << "a pair lets the user pick";
        EXPECT_TRUE(Enabled(*page, IDC_LILIN_QUALITY));
        EXPECT_TRUE(Enabled(*page, IDC_LILIN_FPS));
        EXPECT_FALSE(page->IsModified());

        // Changing only the recording codec uses the same question with both codecs named, and the
        // video codecs go out again unchanged as jpeg-h264.
        Pick(*page, CCameraVideoPage::kRecordingFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 3u);
        EXPECT_EQ(boxes.texts[2], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to h264 ?");
        EXPECT_TRUE(RecorderHas("14:0", "record_codec='h264' video_codecs='jpeg-h264'"));
        EXPECT_EQ(page->LoadedRecordingCodec(), u"h264");
    });
}

// The H.264 rates are fractions of the M-JPEG rate: entry n is the M-JPEG rate divided by n. At 25
// the fifth entry is 25 / 5 = 5.00. The recorder stores the n, not the rate, which is why the page
// can keep the position when the M-JPEG rate changes.
TEST_F(VideoPagesLSimTest, FlexWATCHRatesFollowTheMjpegRateAndTheStreamsReachTheRecorder)
{
    EXPECT_EQ(Open(u"15:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageFlexWATCHVideo>(catalogue, u"CPageFlexWATCHVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_FLEX_VIDEO_FORMAT), u"jpeg-h264");
        EXPECT_EQ(page->Shown(IDC_FLEX_RECORDING_FORMAT), u"jpeg");
        // One list entry stands for two sizes, the first for 60 Hz and the second for 50 Hz. The
        // camera's light frequency decides which one is stored: this entry goes to the recorder as
        // width 720 and height 576, and the H.264 entry as 352 by 288.
        EXPECT_EQ(page->Shown(IDC_FLEX_MJPEG_RESOLUTION), u"720x480/720x576") << "720 x 576 at 50 Hz";
        EXPECT_EQ(page->Shown(IDC_FLEX_H264_RESOLUTION), u"352x240/352x288");
        EXPECT_EQ(page->Shown(IDC_FLEX_MJPEG_FPS), u"25");
        EXPECT_EQ(page->Items(IDC_FLEX_H264_FPS).size(), 25u);
        EXPECT_EQ(page->Shown(IDC_FLEX_H264_FPS), u"5.00") << "the fifth rate of 25";
        EXPECT_EQ(Text(*page, IDC_FLEX_GOP_VALUE), u"30");
        EXPECT_TRUE(Enabled(*page, IDC_FLEX_RECORDING_FORMAT)) << "a pair of codecs";
        EXPECT_TRUE(Enabled(*page, IDC_FLEX_H264_QUALITY)) << "VBR";
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_BITRATE));
        EXPECT_TRUE(Enabled(*page, IDC_FLEX_VIDEO_MODE));
        EXPECT_FALSE(page->IsModified());

        Pick(*page, IDC_FLEX_MJPEG_FPS, u"12.5");
        EXPECT_EQ(page->Items(IDC_FLEX_H264_FPS).front(), u"12.50") << "the H.264 rates follow";
        // The list ends where the divided rate would fall below one: 12.5 / 12 is 1.04 and stays,
        // 12.5 / 13 is 0.96 and is left out. At 25 the same rule gives 25 entries.
        EXPECT_EQ(page->Items(IDC_FLEX_H264_FPS).size(), 12u);
        EXPECT_EQ(page->Shown(IDC_FLEX_H264_FPS), u"2.50") << "the same position";
        // 6.25 is 12.5 / 2, the second entry, so the recorder is expected to hold fps='2' below
        // and not '6.25'.
        Pick(*page, IDC_FLEX_H264_FPS, u"6.25");
        // Rate control decides which of two controls is usable: the quality under VBR, the bit
        // rate under CBR. The disabled one is still part of the stream, as the quality='2' sent
        // with mode='cbr' shows.
        Pick(*page, IDC_FLEX_RATE_CONTROL, u"cbr");
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_H264_QUALITY));
        EXPECT_TRUE(Enabled(*page, IDC_FLEX_BITRATE));
        Pick(*page, IDC_FLEX_BITRATE, u"2048");
        CWnd* gop = page->GetDlgItem(IDC_FLEX_GOP);
        // A trackbar does not notify its parent when its position is set by message. The
        // WM_HSCROLL that a user's drag would cause is therefore sent by hand, with the slider's
        // handle in lParam so that the page can tell which control moved. Without it the text
        // beside the slider would stay at 30.
        gop->SendMessage(TBM_SETPOS, TRUE, 45);
        page->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(gop->GetSafeHwnd()));
        EXPECT_EQ(Text(*page, IDC_FLEX_GOP_VALUE), u"45");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("15:0", "<wq:mjpeg_setting width='720' height='576' fps='12.5' quality='Medium'/>"));
        EXPECT_TRUE(RecorderHas("15:0", "<wq:h264_setting width='352' height='288' fps='2' mode='cbr' bitrate='2048'"
                                        " quality='2' gop_length='45'/>"));

        // The video mode is asked: No changes and sends nothing, Yes sends the video section at once.
        const std::string before = cameras.Detail("15:0");
        boxes.answer = IDNO;
        Pick(*page, IDC_FLEX_VIDEO_MODE, u"Corridor");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Mode] to Corridor?");
        EXPECT_EQ(page->Shown(IDC_FLEX_VIDEO_MODE), u"Normal");
        // The camera's whole XML is compared and not only video_mode, so the refusal is shown to
        // have sent no other part of the video section either.
        EXPECT_EQ(cameras.Detail("15:0"), before);
        boxes.answer = IDYES;
        Pick(*page, IDC_FLEX_VIDEO_MODE, u"Corridor");
        // Before the recorder's change notice, which loads the page again from the camera.
        EXPECT_TRUE(page->IsModified()) << "the next save sends the video section again";
        EXPECT_TRUE(RecorderHas("15:0", "video_mode='Corridor'"));
        // The page is not read again until the client's copy has the new mode. Shown then has to
        // be Corridor after the reload; a reload from an old copy would have put Normal back.
        ASSERT_TRUE(PumpUntil([&] {
            auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(Stored(u"15:0"));
            return flex != nullptr && flex->video.video_mode == u"Corridor";
        }));
        EXPECT_EQ(page->Shown(IDC_FLEX_VIDEO_MODE), u"Corridor");

        // boxes.answer is still IDYES from the video mode. The question names the video codec
        // only, yet the recording codec must move from jpeg to h264 with it, since a camera
        // without an M-JPEG stream cannot record one.
        Pick(*page, IDC_FLEX_VIDEO_FORMAT, u"h264");
        ASSERT_EQ(boxes.texts.size(), 3u);
        EXPECT_EQ(boxes.texts[2], u"Would you like to change [Video Codec] to h264?");
        EXPECT_TRUE(RecorderHas("15:0", "record_codec='h264' video_codecs='h264'"));
        // The recorder's notices of both changes come back and load the page again from the camera.
        ASSERT_TRUE(PumpUntil([&] {
            auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(Stored(u"15:0"));
            return flex != nullptr && flex->video.video_codecs == u"h264";
        }));
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_MJPEG_FPS)) << "no M-JPEG stream now";
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_RECORDING_FORMAT));
    }), IDCANCEL);

    // The GOP length was sent by the Apply, before the mode and the codec were. Finding 45 here
    // shows that the two later requests did not write an older stream over it.
    ASSERT_TRUE(PumpUntil([&] {
        auto* flex = dynamic_cast<wq::CEleChannelFlexWATCH*>(Stored(u"15:0"));
        return flex != nullptr && flex->video.h264_setting.gop_length == u"45";
    }));
    Open(u"15:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageFlexWATCHVideo>(catalogue, u"CPageFlexWATCHVideo");
        ASSERT_NE(page, nullptr);
        // The M-JPEG stream is off by now, but its rate is still loaded and shown, because the
        // H.264 rate is worked out from it: the stored 2 becomes 12.5 / 2 = 6.25.
        EXPECT_EQ(page->Shown(IDC_FLEX_MJPEG_FPS), u"12.5");
        EXPECT_EQ(page->Shown(IDC_FLEX_H264_FPS), u"6.25");
        EXPECT_EQ(page->Shown(IDC_FLEX_BITRATE), u"2048");
        EXPECT_EQ(Text(*page, IDC_FLEX_GOP_VALUE), u"45");
    });
}

// Takes two cameras that leave the usual path: one whose entries hold a single size instead of a
// pair, and one for which no size can be chosen at all.
TEST_F(VideoPagesLSimTest, FlexWATCHSingleSizeModelAndACameraWithoutLightFrequency)
{
    Open(u"16:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageFlexWATCHVideo>(catalogue, u"CPageFlexWATCHVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_VIDEO_MODE)) << "the model has one video mode";
        EXPECT_EQ(page->Shown(IDC_FLEX_MJPEG_RESOLUTION), u"640x480");
        // This entry has no slash, so its one size is used whatever the light frequency is. The
        // rate of 15 is not picked here and must go along as it was loaded.
        Pick(*page, IDC_FLEX_MJPEG_RESOLUTION, u"320x240");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("16:0", "<wq:mjpeg_setting width='320' height='240' fps='15'"));
    });
    Open(u"17:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageFlexWATCHVideo>(catalogue, u"CPageFlexWATCHVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->Items(IDC_FLEX_MJPEG_RESOLUTION).empty()) << "no light frequency to choose the sizes by";
        EXPECT_TRUE(page->Items(IDC_FLEX_H264_FPS).empty());
        EXPECT_FALSE(Enabled(*page, IDC_FLEX_MJPEG_RESOLUTION));
        const std::string before = cameras.Detail("17:0");
        // The name is the only edit, made while the lists of sizes and H.264 rates are empty. An
        // Apply that built the streams from those lists would lose the 720 by 576 at 25 that the
        // last check looks for.
        page->SetDlgItemText(IDC_FLEX_NAME, u"Weir North");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(PumpUntil([&] { return Stored(u"17:0")->GetName() == u"Weir North"; }));
        EXPECT_NE(cameras.Detail("17:0").find("<wq:mjpeg_setting width='720' height='576' fps='25'"), std::string::npos)
            << "the streams stay as the camera holds them";
    });
}

// The custom size is a second size kept beside the listed one, with a flag that says which is in
// force. The test goes from listed to custom, through the refusals, and back to listed.
TEST_F(VideoPagesLSimTest, MobotixCustomSizeIsCheckedAgainstTheModelsLargestAndReachesTheRecorder)
{
    EXPECT_EQ(Open(u"18:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageMobotixVideo>(catalogue, u"CPageMobotixVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_MOBOTIX_SIZE), u"640x480");
        EXPECT_EQ(page->Items(IDC_MOBOTIX_SIZE).back(), u"Custom Size");
        EXPECT_FALSE(page->GetDlgItem(IDC_MOBOTIX_CUSTOM_SIZE)->IsWindowVisible());
        // The edit is hidden but already filled with the stored 800x600, so a switch to Custom
        // Size starts from the camera's last custom size and not from an empty field.
        EXPECT_EQ(Text(*page, IDC_MOBOTIX_CUSTOM_SIZE), u"800x600");
        EXPECT_TRUE(Enabled(*page, IDC_MOBOTIX_CAMERA_SELECTION));
        EXPECT_FALSE(Enabled(*page, CCameraVideoPage::kRecordingFormatList)) << "JPEG only";
        EXPECT_FALSE(page->IsModified());

        Pick(*page, IDC_MOBOTIX_SIZE, u"Custom Size");
        EXPECT_TRUE(page->GetDlgItem(IDC_MOBOTIX_CUSTOM_SIZE)->IsWindowVisible());
        // One bad entry and the exact text of the box it must raise. The text matters because it
        // tells which part of the size was refused.
        struct Refusal {
            const char* typed;
            const char16_t* box;
        };
        // The limits are the model's 1280 by 960. 1281 is one too wide and 0 is one too low.
        // "640480" has no x to split at, so its form is refused. "64ax480" does split, but its
        // first part is not a number, and that is reported as a width out of range.
        const Refusal refusals[] = {
            {"1281x960", u"Custom size width range is 1 to 1280"},
            {"1280x0", u"Custom size height range is 1 to 960"},
            {"640480", u"Custom size format is invalid!"},
            {"64ax480", u"Custom size width range is 1 to 1280"},
        };
        for (const Refusal& refusal : refusals) {
            // Cleared in each round, so that the count of one belongs to this entry alone and
            // boxes.texts[0] is its own box.
            boxes.texts.clear();
            Type(*page, IDC_MOBOTIX_CUSTOM_SIZE, refusal.typed, IDC_MOBOTIX_FPS);
            EXPECT_FALSE(dialog.Apply()) << refusal.typed;
            ASSERT_EQ(boxes.texts.size(), 1u) << refusal.typed;
            EXPECT_EQ(boxes.texts[0], refusal.box) << refusal.typed;
        }
        boxes.texts.clear();
        // Both parts stand exactly on their limits, which shows that the range includes its upper
        // end. The empty box list after the Apply is the proof of acceptance.
        Type(*page, IDC_MOBOTIX_CUSTOM_SIZE, "1280x960", IDC_MOBOTIX_FPS);
        Pick(*page, IDC_MOBOTIX_FPS, u"25");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(boxes.texts.empty());
        EXPECT_TRUE(RecorderHas("18:0", "enabled_custom_size='Y'"));
        EXPECT_TRUE(RecorderHas("18:0", "custom_size_width='1280'"));
        const std::string detail = cameras.Detail("18:0");
        EXPECT_NE(detail.find("width='640'"), std::string::npos) << "the listed size stays as stored";
        EXPECT_NE(detail.find("fps='25'"), std::string::npos);

        // A listed size again: the custom edit is hidden and no longer checked.
        Pick(*page, IDC_MOBOTIX_SIZE, u"320x240");
        // 9999x9999 would be refused for its width if the custom size were in force. That Apply
        // succeeds shows the check follows the entry chosen in the size list, not the text left in
        // the edit.
        page->SetDlgItemText(IDC_MOBOTIX_CUSTOM_SIZE, u"9999x9999");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("18:0", "enabled_custom_size='N'"));
        EXPECT_TRUE(RecorderHas("18:0", "width='320'"));
    }), IDCANCEL);
}

// The camera stores Left while the model's only choice is Auto. The page has to show both and
// still write back Left, so a disabled list must not decide what is saved.
TEST_F(VideoPagesLSimTest, MobotixWithoutALensChoiceShowsAutoAndOneLensFollowsTheLeftMode)
{
    Open(u"19:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageMobotixVideo>(catalogue, u"CPageMobotixVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Items(IDC_MOBOTIX_CAMERA_SELECTION), LilinItems({u"Auto", u"Left"}))
            << "the camera's own value shown beside the only choice";
        EXPECT_FALSE(Enabled(*page, IDC_MOBOTIX_CAMERA_SELECTION));
        EXPECT_FALSE(Enabled(*page, IDC_MOBOTIX_DISPLAY_RIGHT));
        EXPECT_TRUE(Enabled(*page, IDC_MOBOTIX_DISPLAY_LEFT));
        // With one lens the right mode cannot be picked, so the page copies the left mode into it;
        // the pick on the left is the only way to change the right one here.
        Pick(*page, IDC_MOBOTIX_DISPLAY_LEFT, u"Panorama");
        EXPECT_EQ(page->Shown(IDC_MOBOTIX_DISPLAY_RIGHT), u"Panorama") << "one lens";
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("19:0", "display_mode_left='Panorama'"));
        EXPECT_TRUE(RecorderHas("19:0", "camera_selection='Left'")) << "the disabled choice keeps the stored value";
    });
}

// The lists form a chain: the resolution decides the bit rates, and resolution and bit rate
// together decide the frame rates. A value already shown is kept at each step as long as the new
// list still has it.
TEST_F(VideoPagesLSimTest, ICanTekRatesFollowTheResolutionAndTheCodecsAreOnlyShown)
{
    EXPECT_EQ(Open(u"20:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageiCanTekVideo>(catalogue, u"CPageiCanTekVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_ICANTEK_RESOLUTION), u"1280x1024");
        EXPECT_EQ(page->Items(IDC_ICANTEK_VIDEO_RATE), LilinItems({u"2000", u"4000"}));
        EXPECT_EQ(page->Shown(IDC_ICANTEK_VIDEO_RATE), u"2000");
        EXPECT_EQ(page->Items(IDC_ICANTEK_FPS).front(), u"10") << "1 to 10 at 1280x1024 and 2000";
        EXPECT_EQ(page->Shown(IDC_ICANTEK_FPS), u"5");
        EXPECT_FALSE(page->IsModified());

        Pick(*page, IDC_ICANTEK_RESOLUTION, u"640x480");
        EXPECT_EQ(page->Items(IDC_ICANTEK_VIDEO_RATE), LilinItems({u"1000", u"2000"}));
        EXPECT_EQ(page->Shown(IDC_ICANTEK_VIDEO_RATE), u"2000") << "kept while allowed";
        EXPECT_EQ(page->Items(IDC_ICANTEK_FPS).size(), 26u) << "30 down to 5";
        EXPECT_EQ(page->Shown(IDC_ICANTEK_FPS), u"5");
        // 25 could not be picked before, as 1280x1024 at 2000 stops at 10. Its arrival in the
        // recorder shows that the list was rebuilt for the new size and not only its display.
        Pick(*page, IDC_ICANTEK_FPS, u"25");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("20:0", "<wq:mjpeg_setting fps='25' bitrate='2000' width='640' height='480'/>"));

        // On other pages such a pick asks and sends at once. Here the codec lists only display, so
        // a pick must raise no box and leave the page unmarked.
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        EXPECT_TRUE(boxes.texts.empty()) << "nothing is asked";
        EXPECT_FALSE(page->IsModified()) << "nor marked";
    }), IDCANCEL);
}

TEST_F(VideoPagesLSimTest, DynaColorFrameRatesFollowTheResolutionAndTheCodecGoesWithItsOwnRequest)
{
    EXPECT_EQ(Open(u"21:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageDynaColorVideo>(catalogue, u"CPageDynaColorVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_DYNA_TV_SYSTEM), u"NTSC");
        EXPECT_FALSE(Enabled(*page, IDC_DYNA_TV_SYSTEM));
        EXPECT_EQ(page->Items(IDC_DYNA_H264_FPS), LilinItems({u"30.0", u"28.0", u"25.0", u"1.0"}));
        EXPECT_EQ(page->Shown(IDC_DYNA_H264_FPS), u"30.0");
        EXPECT_EQ(page->Shown(IDC_DYNA_JPEG_FPS), u"15.0") << "the stored rate shown as stored";
        EXPECT_EQ(page->Items(CCameraVideoPage::kRecordingFormatList), LilinItems({u"h264"}));
        EXPECT_TRUE(Enabled(*page, IDC_DYNA_H264_RESOLUTION));
        EXPECT_FALSE(Enabled(*page, IDC_DYNA_JPEG_RESOLUTION));
        EXPECT_FALSE(page->IsModified());

        // 1280 is not needed to see the rule: at the smaller size the list starts at 15.0, so the
        // 30.0 shown so far has no entry and the first one replaces it.
        Pick(*page, IDC_DYNA_H264_RESOLUTION, u"640x480");
        EXPECT_EQ(page->Items(IDC_DYNA_H264_FPS), LilinItems({u"15.0", u"13.0", u"10.0", u"1.0"}));
        EXPECT_EQ(page->Shown(IDC_DYNA_H264_FPS), u"15.0") << "30 is not offered: the first rate";
        Pick(*page, IDC_DYNA_H264_GOV, u"45");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("21:0", "<wq:h264_setting resolution='640x480' fps='15.0' compress='high' mode='cbr'"
                                        " gov='45' streaming_protocol='rtsp'/>"));
        // The M-JPEG controls are disabled while the camera runs h264 only. Their stream must pass
        // through the Apply with its stored 15.0, although no one could have edited it.
        EXPECT_TRUE(RecorderHas("21:0", "<wq:mjpeg_setting resolution='640x480' fps='15.0'")) << "kept as stored";

        boxes.answer = IDNO;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        // Going from h264 to the pair proposes jpeg for recording, even though h264 was shown and
        // is part of the pair.
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"h264");
        // No has to restore the entries as well as the selection: the recording list held h264
        // alone before the pick and must not keep the jpeg that the pair would have added.
        EXPECT_EQ(page->Items(CCameraVideoPage::kRecordingFormatList), LilinItems({u"h264"}));

        boxes.answer = IDYES;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        EXPECT_TRUE(RecorderHas("21:0", "record_codec='jpeg' video_codecs='jpeg-h264' video_format='NTSC'"));
        ASSERT_TRUE(PumpUntil([&] {
            auto* dyna = dynamic_cast<wq::CEleChannelDynaColor*>(Stored(u"21:0"));
            return dyna != nullptr && dyna->video.video_codecs == u"jpeg-h264";
        }));
        EXPECT_EQ(page->LoadedVideoCodec(), u"jpeg-h264");
        EXPECT_TRUE(Enabled(*page, CCameraVideoPage::kRecordingFormatList));
        EXPECT_TRUE(Enabled(*page, IDC_DYNA_JPEG_RESOLUTION));
        EXPECT_FALSE(Enabled(*page, IDC_DYNA_MPEG4_RESOLUTION));
    }), IDCANCEL);
}

// Ranges and lists depend on the frame rate and the aspect ratio. For the 1280x720 stream the
// upper bit rate is 8192 at 30, 4096 at 15 and 1024 at 5, and the longest GOP is 30 at 15 but 15
// at 5.
TEST_F(VideoPagesLSimTest, SanyoListsAndRangesFollowTheProfilesTablesAndTheCodecIsSentAtOnce)
{
    EXPECT_EQ(Open(u"22:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageSanyoVideo>(catalogue, u"CPageSanyoVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Items(IDC_SANYO_SCAN_MODE), LilinItems({u"1080p 30", u"1080i 60"})) << "NTSC at 16:9";
        EXPECT_EQ(page->Items(IDC_SANYO_H264_RESOLUTION), LilinItems({u"1920x1080", u"1280x720"}));
        EXPECT_EQ(page->Shown(IDC_SANYO_H264_RESOLUTION), u"1280x720");
        EXPECT_EQ(page->Items(IDC_SANYO_H264_FPS), LilinItems({u"30", u"15", u"5"}));
        EXPECT_EQ(page->Shown(IDC_SANYO_H264_FPS), u"15");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_RANGE), u"64~4096");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_BITRATE), u"2048") << "the camera's bit rate shown as stored";
        EXPECT_EQ(Text(*page, IDC_SANYO_GOP_RANGE), u"1~30");
        EXPECT_EQ(Text(*page, IDC_SANYO_GOP), u"30");
        EXPECT_FALSE(Enabled(*page, IDC_SANYO_H264_QUALITY)) << "the bit rate has the priority";
        EXPECT_TRUE(Enabled(*page, IDC_SANYO_H264_BITRATE));
        EXPECT_FALSE(Enabled(*page, IDC_SANYO_MJPEG_RESOLUTION)) << "no M-JPEG stream";
        EXPECT_FALSE(Enabled(*page, IDC_SANYO_RECORDING_FORMAT));
        EXPECT_FALSE(page->IsModified());

        // 5000 is above the 4096 allowed at 15. The refusal leaves the typed text in place, which
        // the next steps use to see what a change of range does to it.
        Type(*page, IDC_SANYO_H264_BITRATE, "5000", IDC_SANYO_GOP);
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"H.264 bit rate value range is 64~4096 !");
        Pick(*page, IDC_SANYO_H264_FPS, u"30");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_RANGE), u"64~8192");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_BITRATE), u"5000") << "held by the new range";
        // At 5 the range ends at 1024, so 5000 no longer fits and becomes 64, the low end and not
        // the nearest limit. The GOP goes the same way: 30 is outside 1~15 and becomes 1.
        Pick(*page, IDC_SANYO_H264_FPS, u"5");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_RANGE), u"64~1024");
        EXPECT_EQ(Text(*page, IDC_SANYO_H264_BITRATE), u"64") << "a value the range does not hold goes to its low end";
        EXPECT_EQ(Text(*page, IDC_SANYO_GOP_RANGE), u"1~15");
        EXPECT_EQ(Text(*page, IDC_SANYO_GOP), u"1");
        Type(*page, IDC_SANYO_H264_BITRATE, "512", IDC_SANYO_GOP);
        EXPECT_TRUE(dialog.Apply());
        // The quality is disabled while the bit rate has the priority, yet its stored 2 is sent
        // with the stream.
        EXPECT_TRUE(RecorderHas("22:0", "<wq:h264_setting width='1280' height='720' fps='5' mode='BITRATE' quality='2'"
                                        " bitrate='512' gop='1'"));

        boxes.texts.clear();
        boxes.answer = IDYES;
        Pick(*page, IDC_SANYO_VIDEO_FORMAT, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264?");
        EXPECT_TRUE(RecorderHas("22:0", "video_codecs='jpeg-h264' record_codec='jpeg'"));
        ASSERT_TRUE(PumpUntil([&] {
            // Read by section and field name instead of through the Sanyo class. The null test
            // comes first because the value is taken from the pointer in the same expression.
            const wq::CEleChannel* sanyo = Stored(u"22:0");
            return sanyo != nullptr && sanyo->GetValue(u"video", u"video_codecs") == u"jpeg-h264";
        }));
        EXPECT_TRUE(Enabled(*page, IDC_SANYO_MJPEG_RESOLUTION));
        EXPECT_TRUE(Enabled(*page, IDC_SANYO_RECORDING_FORMAT));
        EXPECT_EQ(page->Shown(IDC_SANYO_RECORDING_FORMAT), u"jpeg");

        // 4:3: its scan modes, and the largest size for the M-JPEG stream, sent over HTTP.
        Pick(*page, IDC_SANYO_ASPECT_RATIO, u"4:3");
        EXPECT_EQ(page->Items(IDC_SANYO_SCAN_MODE), LilinItems({u"1200p 30"}));
        EXPECT_EQ(page->Items(IDC_SANYO_MJPEG_RESOLUTION), LilinItems({u"2288x1712", u"1600x1200"}));
        EXPECT_EQ(page->Items(IDC_SANYO_H264_RESOLUTION), LilinItems({u"1600x1200"}))
            << "the largest size is the M-JPEG stream's at 4:3 only";
        // RTSP is set first on purpose. Only then does HTTP after the next pick prove that the
        // largest size changed the protocol, and not that HTTP was there all along.
        Pick(*page, IDC_SANYO_MJPEG_PROTOCOL, u"RTSP");
        Pick(*page, IDC_SANYO_MJPEG_RESOLUTION, u"2288x1712");
        EXPECT_EQ(page->Shown(IDC_SANYO_MJPEG_PROTOCOL), u"HTTP");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("22:0", "aspect_ratio='4:3' interlace='1200p 30'"));
        EXPECT_TRUE(RecorderHas("22:0", "<wq:mjpeg_setting width='2288' height='1712'"));
    }), IDCANCEL);
}

// Size and frame rate limit each other on this page. This test takes the direction from size to
// rate; the next one also takes the direction from rate to size.
TEST_F(VideoPagesLSimTest, ToshibaFrameRatesFollowTheSizeAndTheStreamReachesTheRecorder)
{
    EXPECT_EQ(Open(u"23:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageToshibaVideo>(catalogue, u"CPageToshibaVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Items(CCameraVideoPage::kVideoFormatList), LilinItems({u"jpeg"}));
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"jpeg");
        EXPECT_TRUE(Enabled(*page, CCameraVideoPage::kVideoFormatList));
        EXPECT_FALSE(Enabled(*page, CCameraVideoPage::kRecordingFormatList)) << "M-JPEG records itself";
        EXPECT_EQ(page->Items(IDC_TOSHIBA_RESOLUTION), LilinItems({u"1280x960", u"640x480", u"320x240", u"160x120"}));
        EXPECT_EQ(page->Items(IDC_TOSHIBA_COMPRESSION),
                  LilinItems({u"Low", u"mid-Low", u"Standard", u"mid-High", u"High"}));
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS), LilinItems({u"30.0", u"15.0", u"7.5", u"3.0", u"2.0", u"1.0"}));
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_RESOLUTION), u"640x480");
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_COMPRESSION), u"Standard");
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"15.0");
        EXPECT_EQ(Text(*page, 1417), u"Door");
        EXPECT_FALSE(page->IsModified());

        // The largest size allows the slower rates only: 15.0 gives way to 7.5.
        Pick(*page, IDC_TOSHIBA_RESOLUTION, u"1280x960");
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS), LilinItems({u"7.5", u"3.0", u"2.0", u"1.0"}));
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"7.5");
        Pick(*page, IDC_TOSHIBA_FPS, u"2.0");
        Pick(*page, IDC_TOSHIBA_COMPRESSION, u"High");
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("23:0", "<wq:mjpeg_setting width='1280' height='960' fps='2.0' compression='High'/>"));
        EXPECT_FALSE(page->IsModified());

        // A smaller size offers every rate again and keeps the one shown.
        Pick(*page, IDC_TOSHIBA_RESOLUTION, u"320x240");
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS).size(), 6u);
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"2.0");
    }), IDCANCEL);

    // Waits for the width, which the single Apply sent together with the rate and the compression,
    // so the rest of the stream has arrived with it.
    ASSERT_TRUE(PumpUntil([&] {
        auto* toshiba = dynamic_cast<wq::CEleChannelToshiba*>(Stored(u"23:0"));
        return toshiba != nullptr && toshiba->videoSetting.mjpeg.width == u"1280";
    }));
    Open(u"23:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageToshibaVideo>(catalogue, u"CPageToshibaVideo");
        ASSERT_NE(page, nullptr);
        // The 320x240 picked last was never applied. The dialog was cancelled with it, so the
        // camera must still show the applied 1280x960.
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_RESOLUTION), u"1280x960");
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS), LilinItems({u"7.5", u"3.0", u"2.0", u"1.0"}));
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"2.0");
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_COMPRESSION), u"High");
        EXPECT_FALSE(page->IsModified());
    });
}

// The camera holds a pair the page itself would not offer, 1280x960 at 30.0. Loading must not
// correct it, and saving something else must not either; only a pick in one of the two lists may.
TEST_F(VideoPagesLSimTest, AToshibaRateTheSizeDoesNotAllowIsShownAsStoredUntilTheOperatorChangesIt)
{
    EXPECT_EQ(Open(u"24:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageToshibaVideo>(catalogue, u"CPageToshibaVideo");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_RESOLUTION), u"1280x960");
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"30.0") << "a load changes nothing of the camera";
        // The rate that is not allowed is added behind the allowed ones, out of order, just so
        // that the stored value can be shown.
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS), LilinItems({u"7.5", u"3.0", u"2.0", u"1.0", u"30.0"}));
        EXPECT_FALSE(page->IsModified());

        // Another change is applied without touching the stream.
        page->SetDlgItemText(1417, u"Hall East");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("24:0", "channel_name='Hall East'"));
        EXPECT_NE(cameras.Detail("24:0").find("width='1280' height='960' fps='30.0'"), std::string::npos)
            << cameras.Detail("24:0");

        // A fast rate chosen at the largest size takes the next smaller size.
        Pick(*page, IDC_TOSHIBA_FPS, u"30.0");
        // 30.0 was already shown, but picking it makes it the operator's wish, and then the size
        // has to give way. 640x480 is the next size below 1280x960, and all six rates are offered
        // there.
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_RESOLUTION), u"640x480");
        EXPECT_EQ(page->Items(IDC_TOSHIBA_FPS).size(), 6u);
        EXPECT_EQ(page->Shown(IDC_TOSHIBA_FPS), u"30.0");
        EXPECT_TRUE(page->IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("24:0", "width='640' height='480' fps='30.0'"));
    }), IDCANCEL);
}

TEST_F(VideoPagesLSimTest, AToshibaCameraHoldingAnotherCodecIsAskedAndSentItsCodecRequestOnYes)
{
    Open(u"25:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto* page = ShowPage<CPageToshibaVideo>(catalogue, u"CPageToshibaVideo");
        ASSERT_NE(page, nullptr);
        // The page offers jpeg alone, so mpeg4 is in the list only because this camera holds it,
        // added behind the regular entry.
        EXPECT_EQ(page->Items(CCameraVideoPage::kVideoFormatList), LilinItems({u"jpeg", u"mpeg4"}))
            << "the camera's codec is shown as it holds it";
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4");
        // Stream and codec updates reach the broker under one request name. They are told apart by
        // the payload: a stream update carries an mjpeg_setting element, a codec request does not.
        // The count runs over the requests received so far, so it is compared before and after the
        // Yes.
        const auto codecRequests = [&] {
            size_t count = 0;
            for (const wq::sim::ReceivedRequest& request : recorder->broker().received())
                count += request.name == "Update.Vantor.Camera-Toshiba.Video" &&
                                 request.payload.find("<wq:mjpeg_setting") == std::string::npos
                             ? 1
                             : 0;
            return count;
        };

        boxes.answer = IDNO;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        EXPECT_EQ(page->Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4") << "No brings the camera's codec back";
        EXPECT_EQ(page->Shown(CCameraVideoPage::kRecordingFormatList), u"mpeg4");
        EXPECT_EQ(codecRequests(), 0u);

        boxes.answer = IDYES;
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_TRUE(RecorderHas("25:0", "record_codec='jpeg' video_codecs='jpeg'"));
        EXPECT_EQ(codecRequests(), 1u) << "the camera's own codec request";
        // Two things have to be true before the page is read: the client's copy has the new codec,
        // and the page no longer waits for the answer to its request. Checking the first alone
        // could catch the page before its reload.
        ASSERT_TRUE(PumpUntil([&] {
            auto* toshiba = dynamic_cast<wq::CEleChannelToshiba*>(Stored(u"25:0"));
            return toshiba != nullptr && toshiba->videoSetting.video_codecs == u"jpeg" && !page->AwaitsCodecAnswer();
        }));
        EXPECT_EQ(page->LoadedVideoCodec(), u"jpeg");
        EXPECT_FALSE(Enabled(*page, CCameraVideoPage::kRecordingFormatList));
        EXPECT_NE(cameras.Detail("25:0").find("width='320' height='240' fps='7.5'"), std::string::npos)
            << "the stream stays as it was";

        // The codec it holds now, chosen again, asks nothing.
        Pick(*page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        // The count stays at two although boxes.answer is still IDYES. A question asked here would
        // have been answered and counted, so the page compares the pick with the codec it has
        // loaded before it asks.
        EXPECT_EQ(boxes.texts.size(), 2u);
    });
}

} // namespace
} // namespace pelion::settings::test
