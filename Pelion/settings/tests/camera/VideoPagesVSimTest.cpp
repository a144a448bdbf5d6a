// The ActiVS and Vivotek video pages in the page container dialog against the simulated recorder,
// as an operator uses them: open the camera, pick the video tab, change the streams, Apply, the
// recorder's camera holds it; change the codec (No sends nothing, Yes sends at once); open the
// camera again and the page shows what the recorder holds.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageActiVSVideo.h"
#include "Pelion/settings/camera/video/CPageVivotekVideo.h"
#include "Pelion/settings/camera/video/VideoPageResourceV.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasV.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/channels/CEleChannelActi.h"
#include "TarselKernel/channels/CEleChannelVivotek.h"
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
using Items = std::vector<CString>;

// Builds a list of numbers as the pages show their rates and qualities, from the highest down to
// 1: CountDown(5) is 5, 4, 3, 2, 1. The order counts, since comparing two vectors compares place
// by place. Zero or less gives an empty list.
Items CountDown(int high)
{
    Items items;
    for (int n = high; n >= 1; --n)
        items.push_back(CString(std::to_string(n).c_str()));
    return items;
}

// Drives two pages whose lists depend on one another: a resolution, rate or priority refills other
// lists, and a value no longer offered is replaced by the first item. Each case applies stream
// values, answers a codec question with No and later with Yes, closes the dialog, waits until the
// kernel's copy of the channel has the result and opens it again. Settle stands between a save and
// the next step that relies on the saved values.
class VideoPagesVSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasV(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"21:0", true}, {u"22:0", true}};
    }
    /** Clicks a radio button as the user does: it becomes the checked one of its group. */
    static void Click(CWnd& page, int radio, int other)
    {
        // CheckDlgButton touches the named button alone, so the other one is cleared by hand; this
        // fits a group of two. The message goes last, when both buttons already show the new state
        // the page will read.
        page.CheckDlgButton(radio, BST_CHECKED);
        page.CheckDlgButton(other, BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(radio, BN_CLICKED), 0);
    }
    // IsWindowVisible is also false when a parent window is hidden, so the page's tab has to be in
    // front before this says anything about the control.
    static bool Visible(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowVisible() != FALSE; }
    /** Waits for the recorder's notice of a change to come back into the kernel's copy, as an
     *  operator's next step comes after it. */
    void Settle(const std::function<bool()>& arrived)
    {
        ASSERT_TRUE(PumpUntil(arrived));
        // The predicate is never true, so this pumps messages for the whole 300 and lets whatever
        // follows the awaited change be handled too; the result is of no interest. A failed wait
        // above skips it, and the caller still goes on.
        PumpUntil([] { return false; }, 300);
    }
};

TEST_F(VideoPagesVSimTest, ActiStreamsFollowTheTablesReachTheRecorderAndLeavingJpegSwitchesTheMotionWindowsOff)
{
    EXPECT_EQ(Open(u"21:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageActiVSVideo&>(*catalogue.Page(u"CPageActiVSVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(IDC_ACTI_VIDEO_SYSTEM), u"NTSC");
        EXPECT_FALSE(Enabled(page, IDC_ACTI_VIDEO_SYSTEM)) << "shown, never edited";
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList).size(), 5u);
        EXPECT_FALSE(Enabled(page, CCameraVideoPage::kRecordingFormatList)) << "a single codec";
        EXPECT_TRUE(Enabled(page, IDC_ACTI_JPEG_RESOLUTION));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_MPEG4_RESOLUTION));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_H264_FPS));
        EXPECT_TRUE(Visible(page, IDC_ACTI_MOTION_WARNING)) << "the camera detects no motion under JPEG";
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_RESOLUTION), (Items{u"640x480", u"320x240", u"160x120"}));
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_RESOLUTION), u"320x240");
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_FPS), CountDown(15)) << "the variable JPEG entry of 320x240";
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_FPS), u"10");
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_QUALITY), CountDown(5));
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_QUALITY), u"3");
        EXPECT_EQ(page.Shown(IDC_ACTI_MPEG4_BITRATE), u"512K");
        EXPECT_FALSE(page.IsModified());

        // A new resolution shows the stored rate while it is offered; a new mode refills the rates.
        Pick(page, IDC_ACTI_JPEG_RESOLUTION, u"640x480");
        // The stored 10 decides what is shown after each refill: it is among the 30 entries for
        // 640x480 and stays, and it is missing from the 5 for 160x120.
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_FPS), CountDown(30));
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_FPS), u"10");
        Pick(page, IDC_ACTI_JPEG_RESOLUTION, u"160x120");
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_FPS), CountDown(5));
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_FPS), u"5") << "the stored 10 is not offered: the first item";
        Pick(page, IDC_ACTI_JPEG_MODE, u"Constant");
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_FPS), CountDown(5));
        // The resolution goes first, because it refills the rates: 25 exists at 640x480 but not
        // among the 5 rates of 160x120.
        Pick(page, IDC_ACTI_JPEG_RESOLUTION, u"640x480");
        Pick(page, IDC_ACTI_JPEG_FPS, u"25");
        Pick(page, IDC_ACTI_JPEG_QUALITY, u"5");
        // Another streaming method than TCP streams a constant rate only.
        Pick(page, IDC_ACTI_JPEG_METHOD, u"UDP");
        EXPECT_EQ(page.Items(IDC_ACTI_JPEG_MODE), (Items{u"Constant"}));
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        // The rate and quality picked before the change to UDP survive it; the mode was already
        // Constant by then.
        EXPECT_TRUE(RecorderHas("21:0", "<wq:mjpeg_setting resolution='640x480' streaming_method='UDP' quality='5' "
                                        "fps='25' frame_rate_mode='Constant'/>"))
            << cameras.Detail("21:0");
        EXPECT_TRUE(RecorderHas("21:0", "bitrate='512K' max_bitrate='UNLIMITED' fps='30'")) << "the MPEG-4 stream as held";
        EXPECT_FALSE(page.IsModified());
        // The next Apply is to find nothing changed, so the kernel's copy must first have the
        // values just saved. dynamic_cast gives null for another channel type, which keeps the
        // wait going.
        Settle([&] {
            auto* acti = dynamic_cast<wq::CEleChannelActi*>(Stored(u"21:0"));
            return acti != nullptr && acti->video.mjpeg_setting.resolution == u"640x480";
        });

        // Saved with nothing changed: no video section goes out.
        EXPECT_TRUE(dialog.Apply());
        // The mask looks at one bit, so other sections of the element may be marked without
        // failing this.
        EXPECT_EQ(Stored(u"21:0")->modified_sections & 0x8u, 0u);

        // The codec question: No sends nothing and shows the stored codec again.
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to h264, [Recording Codec] to h264 ?");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg");
        EXPECT_TRUE(RecorderHas("21:0", "video_codecs='jpeg'"));
        // The motion window is still on after No. That is the state the Yes further down starts
        // from, so the enabled='N' expected there is a real change.
        EXPECT_TRUE(RecorderHas("21:0", "enabled='Y'"));

        // A pair proposes its JPEG part when the recording codec was not one of its two.
        boxes.texts.clear();
        // The answer is still No, so only the wording of the question is looked at and the stored
        // codec remains jpeg.
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?");

        // Yes: leaving JPEG switches the motion windows off in the same send, once.
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        EXPECT_TRUE(RecorderHas("21:0", "record_codec='h264' video_codecs='h264'"));
        // The window's place and size are sent as 0 together with the switch, while a sensitivity
        // and a threshold still go with them.
        EXPECT_TRUE(RecorderHas("21:0", "enabled='N' xpos='0' ypos='0' width='0' height='0' sensitivity='70' "
                                        "threshold='10'"))
            << cameras.Detail("21:0");
        EXPECT_EQ(page.LoadedVideoCodec(), u"h264");
        EXPECT_FALSE(Visible(page, IDC_ACTI_MOTION_WARNING));
        EXPECT_TRUE(Enabled(page, IDC_ACTI_H264_RESOLUTION));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_JPEG_RESOLUTION));
        // The H.264 stream's variable bit rate leaves only its quality editable.
        EXPECT_TRUE(Enabled(page, IDC_ACTI_H264_QUALITY));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_H264_MAX_BITRATE));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_H264_BITRATE));
        // The controls open one after another: the constant mode enables the maximum, and only the
        // maximum UNLIMITED enables the bit rate itself. The picks have to keep this order for 4M
        // to be chosen from an enabled list.
        Pick(page, IDC_ACTI_H264_BITRATE_MODE, u"Constant Bit Rate");
        EXPECT_FALSE(Enabled(page, IDC_ACTI_H264_QUALITY));
        EXPECT_TRUE(Enabled(page, IDC_ACTI_H264_MAX_BITRATE));
        EXPECT_FALSE(Enabled(page, IDC_ACTI_H264_BITRATE)) << "a numeric maximum";
        Pick(page, IDC_ACTI_H264_MAX_BITRATE, u"UNLIMITED");
        EXPECT_TRUE(Enabled(page, IDC_ACTI_H264_BITRATE));
        Pick(page, IDC_ACTI_H264_BITRATE, u"4M");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("21:0", "bitrate='4M' max_bitrate='UNLIMITED' fps='30' frame_rate_mode='Constant' "
                                        "bitrate_mode='Constant Bit Rate'"));
    }), IDCANCEL);

    ASSERT_TRUE(PumpUntil([&] {
        auto* acti = dynamic_cast<wq::CEleChannelActi*>(Stored(u"21:0"));
        // Codecs and bit rate went out in two separate sends, so both are awaited before the page
        // is opened again.
        return acti != nullptr && acti->video.video_codecs == u"h264" && acti->video.h264_setting.bitrate == u"4M";
    }));
    Open(u"21:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageActiVSVideo&>(*catalogue.Page(u"CPageActiVSVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"h264");
        EXPECT_EQ(page.Shown(IDC_ACTI_H264_BITRATE), u"4M");
        // The JPEG values saved earlier are kept although the camera now streams H.264 alone.
        EXPECT_EQ(page.Shown(IDC_ACTI_JPEG_RESOLUTION), u"640x480");
        EXPECT_EQ(page.Items(IDC_ACTI_H264_RESOLUTION), (Items{u"1280x720", u"640x480"}));
        EXPECT_FALSE(Visible(page, IDC_ACTI_MOTION_WARNING));
        EXPECT_FALSE(page.IsModified());
    });
}

// The page has a priority. Frame rate first caps the frame size at 640x480 and leaves 30 rates;
// quality first offers the larger size too and caps the rate at 15. Switching between them refills
// the lists, which is why the size is chosen again afterwards.
TEST_F(VideoPagesVSimTest, VivotekChoicesFollowSizeRateAndOptionCustomValuesAreMendedAndTheStreamsReachTheRecorder)
{
    EXPECT_EQ(Open(u"22:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageVivotekVideo&>(*catalogue.Page(u"CPageVivotekVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4-h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Items{u"mpeg4", u"h264"}));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        EXPECT_TRUE(Enabled(page, CCameraVideoPage::kRecordingFormatList));
        EXPECT_FALSE(Enabled(page, IDC_VIVOTEK_JPEG_SIZE)) << "no JPEG stream";
        EXPECT_TRUE(page.Checked(IDC_VIVOTEK_RATE_FIRST));
        EXPECT_EQ(Text(page, IDC_VIVOTEK_QUALITY_FIRST), u"Video quality first (MAX 15fps)");
        EXPECT_EQ(Text(page, IDC_VIVOTEK_RATE_FIRST), u"Video frame rate first (MAX frame size 640x480)");
        EXPECT_EQ(page.Items(IDC_VIVOTEK_MPEG4_SIZE), (Items{u"640x480"})) << "frame rate first: sizes from the cap";
        EXPECT_EQ(page.Items(IDC_VIVOTEK_MPEG4_FPS), CountDown(30));
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_FPS), u"10");
        // Periods come in two sets chosen by the frame rate. The 10 shown here falls in 6~30 and
        // gives 10 and 30; the 4 picked further down gives 1 and 2.
        EXPECT_EQ(page.Items(IDC_VIVOTEK_MPEG4_PERIOD), (Items{u"10", u"30"})) << "the periods of 6~30";
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_PERIOD), u"30");
        EXPECT_EQ(Text(page, IDC_VIVOTEK_MPEG4_PERIOD_LABEL), u"Key frame interval:") << "counts below 201";
        EXPECT_EQ(Text(page, IDC_VIVOTEK_H264_PERIOD_LABEL), u"Intra frame period(ms):");
        // A stored number that is no list item appears as customize, with the number in a field of
        // its own. The H.264 bit rate of 3000 works the same way.
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_QUALITY), u"customize") << "55 is not among the items";
        EXPECT_EQ(Text(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM), u"55");
        EXPECT_TRUE(page.Checked(IDC_VIVOTEK_MPEG4_FIXED));
        EXPECT_TRUE(Enabled(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM));
        EXPECT_FALSE(Enabled(page, IDC_VIVOTEK_MPEG4_BITRATE)) << "fixed quality";
        EXPECT_TRUE(page.Checked(IDC_VIVOTEK_H264_CBR));
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_H264_BITRATE), u"customize");
        EXPECT_EQ(Text(page, IDC_VIVOTEK_H264_BITRATE_CUSTOM), u"3000");
        EXPECT_EQ(Text(page, IDC_VIVOTEK_H264_BITRATE_RANGE), u"Kbps [20~8000]");
        EXPECT_FALSE(Enabled(page, IDC_VIVOTEK_H264_QUALITY));
        EXPECT_FALSE(page.IsModified());

        // Out of range when it loses the focus: the maximum.
        Type(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM, "0", IDC_VIVOTEK_MPEG4_FPS);
        // Zero is below the range, yet the field goes to the top value 99 and not to the lowest
        // one. The 60 typed next is within range and stays.
        EXPECT_EQ(Text(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM), u"99");
        Type(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM, "60", IDC_VIVOTEK_MPEG4_FPS);
        EXPECT_EQ(Text(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM), u"60");
        // A low rate chooses the other periods.
        Pick(page, IDC_VIVOTEK_MPEG4_FPS, u"4");
        EXPECT_EQ(page.Items(IDC_VIVOTEK_MPEG4_PERIOD), (Items{u"1", u"2"}));
        // The 30 shown before is not in the new list, so the first item takes its place; that 1 is
        // what Apply saves as i_period.
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_PERIOD), u"1");
        Pick(page, IDC_VIVOTEK_MPEG4_PROTOCOL, u"tcp");
        EXPECT_TRUE(dialog.Apply());
        // The bit rate of 512 goes out beside the quality although its list is disabled, so a save
        // writes the whole stream setting and not just what was changed.
        EXPECT_TRUE(RecorderHas("22:0", "<wq:mpeg4_setting resolution='640x480' fps='4' i_period='1' "
                                        "rate_control_mode='vbr' bitrate='512' quality='60' streaming_protocol='tcp'/>"))
            << cameras.Detail("22:0");
        EXPECT_TRUE(RecorderHas("22:0", "rate_control_mode='cbr' bitrate='3000'")) << "the H.264 stream as held";
        Settle([&] {
            auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(Stored(u"22:0"));
            return vivotek != nullptr && vivotek->videoSetting.mpeg4_setting.fps == u"4";
        });

        // Quality first: the frame rates start at the cap, whatever the size allows.
        Click(page, IDC_VIVOTEK_QUALITY_FIRST, IDC_VIVOTEK_RATE_FIRST);
        // The 1280x1024 size was held back by the other priority. The lists fall to their first
        // item, which moves the MPEG-4 rate from 4 to 15 and with it the periods back to 10 and
        // 30.
        EXPECT_EQ(page.Items(IDC_VIVOTEK_H264_SIZE), (Items{u"1280x1024", u"640x480"}));
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_H264_SIZE), u"1280x1024") << "the first item of each list";
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_FPS), u"15");
        EXPECT_EQ(page.Items(IDC_VIVOTEK_MPEG4_PERIOD), (Items{u"10", u"30"})) << "the periods follow the rate";
        Pick(page, IDC_VIVOTEK_H264_SIZE, u"640x480");
        // With the frame rate first, 640x480 offered 30 rates for MPEG-4; under quality first this
        // size stops at 15.
        EXPECT_EQ(page.Items(IDC_VIVOTEK_H264_FPS), CountDown(15));
        // The codec question: No restores the codecs.
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-mpeg4, [Recording Codec] to jpeg ?");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4-h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Items{u"mpeg4", u"h264"}));
        // The refused codec change leaves the other edits in place, so this Apply still saves the
        // priority, size and rate chosen before the question.
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("22:0", "option='quality'"));
        EXPECT_TRUE(RecorderHas("22:0", "<wq:h264_setting resolution='640x480' fps='15'"));
        Settle([&] {
            auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(Stored(u"22:0"));
            return vivotek != nullptr && vivotek->videoSetting.option == u"quality";
        });

        // Yes: the values first, then the codecs at once.
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        EXPECT_TRUE(RecorderHas("22:0", "record_codec='h264' video_codecs='h264'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"h264");
        EXPECT_FALSE(Enabled(page, IDC_VIVOTEK_MPEG4_SIZE));
        EXPECT_FALSE(Enabled(page, CCameraVideoPage::kRecordingFormatList));
        EXPECT_FALSE(page.IsModified());
    }), IDCANCEL);

    ASSERT_TRUE(PumpUntil([&] {
        auto* vivotek = dynamic_cast<wq::CEleChannelVivotek*>(Stored(u"22:0"));
        // The codec change was the last send of the session, and the one before it was already
        // awaited inside the callback.
        return vivotek != nullptr && vivotek->videoSetting.video_codecs == u"h264";
    }));
    Open(u"22:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageVivotekVideo&>(*catalogue.Page(u"CPageVivotekVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_TRUE(page.Checked(IDC_VIVOTEK_QUALITY_FIRST));
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_H264_SIZE), u"640x480");
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_H264_FPS), u"15");
        EXPECT_EQ(Text(page, IDC_VIVOTEK_MPEG4_QUALITY_CUSTOM), u"60");
        // The rate 15 and the period 10 below come from the switch to quality first: as first
        // items of their lists they replaced the saved 4 and 1 without being picked.
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_FPS), u"15");
        EXPECT_EQ(page.Shown(IDC_VIVOTEK_MPEG4_PERIOD), u"10");
        EXPECT_FALSE(page.IsModified());
    });
}

} // namespace
} // namespace pelion::settings::test
