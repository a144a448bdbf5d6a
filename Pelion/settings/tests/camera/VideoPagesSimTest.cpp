// The video pages in the page container dialog against the simulated recorder, as an operator
// uses them: open the camera, pick the video tab, change resolution and frame rate, Apply, the
// recorder's camera holds them; change the codec, answer the question, the recorder holds the
// codecs at once; open the camera again and the page shows what the recorder holds.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageArecontVideoV2.h"
#include "Pelion/settings/camera/video/CPageAxisVideoV2.h"
#include "Pelion/settings/camera/video/CPageQuironVideoV2.h"
#include "Pelion/settings/camera/video/CPageSonyVideoV2.h"
#include "Pelion/settings/camera/video/CPageZavioVideo.h"
#include "Pelion/settings/camera/video/VideoPageResourceA.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/kit/Resource.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasA.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelArecont.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/channels/CEleChannel.h"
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

// Follows settings from the page's controls to the simulated recorder, and in some cases back
// again. A case opens one channel's dialog, and its callback gets the dialog and the page
// catalogue, works the controls and looks at what the recorder then holds. Two ways of sending are
// covered: plain values wait for Apply, while a codec, a sub-stream switch and the sensor window
// go out by themselves. Message boxes take their answer from boxes.answer and leave their wording
// in boxes.texts, so the answer has to be set before the step that asks.
class VideoPagesSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasA(model) && AddArecontCameraA(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"1:0", true}, {u"2:0", false}, {u"3:0", true}, {u"4:0", true}, {u"5:0", true}, {u"6:0", false}};
    }
    bool AlsoReady() const override
    {
        // Sub-streams are separate elements under the main channel, here two of them. The count is
        // tested first because && then keeps GetSubChannel(1) from being asked for an index that
        // does not exist yet. Stored's result is used directly, so 5:0 must already be in the
        // kernel's copy when this runs.
        const wq::CEleChannel* arecont = Stored(u"5:0");
        return arecont->GetSubChannelCount() == 2 && arecont->GetSubChannel(1)->has_detail;
    }
    /** Moves a slider to a position and lets go of it, as the control tells its page. */
    static void Slide(CWnd& page, int slider, int position)
    {
        CWnd* control = page.GetDlgItem(slider);
        // TBM_SETPOS moves the thumb without telling the parent, so the two WM_HSCROLL messages
        // after it are what makes the page take notice: first a drag with the position in the high
        // word, then the release. The slider's handle goes in LPARAM because a page with several
        // sliders gets the same message from each of them.
        control->SendMessage(TBM_SETPOS, TRUE, position);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    /** Presses a key on a control that has the focus, as the user does (a space clicks a radio). */
    static void Press(CWnd& page, int id, Qt::Key key)
    {
        // The key goes to whatever widget Qt reports as focused, not to the control by its id, so
        // the focus has to be moved first.
        page.GetDlgItem(id)->SetFocus();
        QWidget* focus = QApplication::focusWidget();
        // A failed ASSERT returns from this helper only. The case goes on, so a lost focus shows
        // up here first and then perhaps as failed expectations in the caller.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    static CString Shown(CCameraVideoPage& page, int list) { return page.Shown(list); }
};

TEST_F(VideoPagesSimTest, AxisResolutionFrameRateAndCodecReachTheRecorderAndShowWhenOpenedAgain)
{
    // The steps run while the dialog is open, and the comparison with IDCANCEL comes after it has
    // closed. Apply inside the callback does not end the dialog or turn its result into IDOK.
    EXPECT_EQ(Open(u"1:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        // The catalogue finds the page by its name and the cast is unchecked, so the string and
        // the type have to name the same class.
        auto& page = static_cast<CPageAxisVideoV2&>(*catalogue.Page(u"CPageAxisVideoV2"));
        // ASSERT leaves the callback, not the test: code after Open still runs when this fails.
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_TRUE(page.SupportsH264());
        EXPECT_EQ(Shown(page, CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        EXPECT_TRUE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled()) << "a pair";
        EXPECT_TRUE(page.GetDlgItem(IDC_AXIS_H264_RESOLUTION)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_AXIS_MPEG4_RESOLUTION)->IsWindowEnabled()) << "no MPEG-4 in the pair";
        EXPECT_EQ(page.Items(IDC_AXIS_H264_FPS).size(), 30u);
        EXPECT_FALSE(page.IsModified());

        // Refilling keeps the chosen rate where it can: the list shrinks from 30 entries to 25,
        // and 10 is still among them. The resolution is picked before the rate because picking it
        // rebuilds the list that the rate is chosen from.
        Pick(page, IDC_AXIS_H264_RESOLUTION, u"1280x720");
        EXPECT_EQ(page.Items(IDC_AXIS_H264_FPS).size(), 25u) << "the rates of the new resolution";
        EXPECT_EQ(Shown(page, IDC_AXIS_H264_FPS), u"10") << "still offered: kept";
        Pick(page, IDC_AXIS_H264_FPS, u"25");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("1:0", "fps='25' resolution='1280x720'"));
        EXPECT_FALSE(page.IsModified());

        // No keeps the codecs and sends nothing; Yes sends the codecs at once.
        boxes.answer = IDNO;
        // The question comes up while Pick runs, so its text is already there on the next line. A
        // single format leaves one choice for recording, hence jpeg is proposed for both although
        // h264 was recording.
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        EXPECT_EQ(Shown(page, CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(Shown(page, CCameraVideoPage::kRecordingFormatList), u"h264");
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        EXPECT_TRUE(RecorderHas("1:0", "video_codecs='h264' record_codec='h264'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"h264") << "loaded again";
        EXPECT_FALSE(page.IsModified());
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled()) << "a single codec";
        EXPECT_FALSE(page.GetDlgItem(IDC_AXIS_JPEG_RESOLUTION)->IsWindowEnabled());
    }), IDCANCEL);

    Open(u"1:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageAxisVideoV2&>(*catalogue.Page(u"CPageAxisVideoV2"));
        // The other values are compared only once the page has loaded the codec the first session
        // sent, so the wait comes first.
        ASSERT_TRUE(PumpUntil([&] { return page.LoadedVideoCodec() == u"h264"; }, 5000));
        EXPECT_EQ(Shown(page, IDC_AXIS_H264_RESOLUTION), u"1280x720");
        EXPECT_EQ(Shown(page, IDC_AXIS_H264_FPS), u"25");
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(VideoPagesSimTest, TheCameraSettingsDialogAppliesTheVideoPage)
{
    CDlgCameraModifySetting dialog(nullptr, controller.get());
    dialog.SetChannelList({Stored(u"1:0")->GetGuid()});
    RunModal(dialog, [&] {
        auto& page = static_cast<CPageAxisVideoV2&>(*dialog.Catalogue().Page(u"CPageAxisVideoV2"));
        ASSERT_TRUE(ShowTabOf(dialog.Catalogue(), page));
        Pick(page, IDC_AXIS_H264_RESOLUTION, u"1280x720");
        EXPECT_TRUE(page.IsModified());
        CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
        // Sends what a clicked button sends its parent: the id and BN_CLICKED in WPARAM, the
        // button's handle in LPARAM. The dialog's own command handling is thereby part of the
        // case, which a direct call would pass by.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgCameraModifySetting::kApply, BN_CLICKED),
                           reinterpret_cast<LPARAM>(apply->GetSafeHwnd()));
        EXPECT_TRUE(RecorderHas("1:0", "resolution='1280x720'", 3000));
        EXPECT_FALSE(page.IsModified());
        boxes.answer = IDYES; //< the quit question
    });
}

// Each bad value is mended before the next is tried, so each refusal has one cause. The texts are
// not cleared in between, and the count therefore grows from 1 to 2.
TEST_F(VideoPagesSimTest, AxisRefusesABadFrameSizeOrGovLengthOnlyWhereTheUserCanEditIt)
{
    Open(u"1:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageAxisVideoV2&>(*catalogue.Page(u"CPageAxisVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        // CheckDlgButton changes the state of a button and sends nothing, so both radios are set
        // by hand and WM_COMMAND follows for the page to react to the new mode.
        page.CheckDlgButton(IDC_AXIS_FRAME_UNLIMITED, BST_UNCHECKED);
        page.CheckDlgButton(IDC_AXIS_FRAME_LIMITED, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AXIS_FRAME_LIMITED, BN_CLICKED), 0);
        // The text starts with digits, so a conversion that stops at the first letter would read
        // 80 and let it through; the whole text has to be a number.
        page.SetDlgItemText(IDC_AXIS_FRAME_SIZE, u"80abc");
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Frame Size(Kbyte/frame) is illegal!"), -1) << boxes.texts[0].ToUtf8();
        page.SetDlgItemText(IDC_AXIS_FRAME_SIZE, u"64");
        page.SetDlgItemText(IDC_AXIS_H264_GOV, u"0");
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_NE(boxes.texts[1].Find(u"GOV Length is illegal!"), -1) << boxes.texts[1].ToUtf8();
        page.SetDlgItemText(IDC_AXIS_H264_GOV, u"64");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("1:0", "max_frame_size='64'"));
    });
}

TEST_F(VideoPagesSimTest, QuironMonitorSizeNarrowsTheRatesAndTheCodecChangeFollowsTheStreamValues)
{
    Open(u"2:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageQuironVideoV2&>(*catalogue.Page(u"CPageQuironVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(Shown(page, IDC_QUIRON_COMPRESSION), u"Standard") << "the ratio of the stored value";
        EXPECT_EQ(Shown(page, IDC_QUIRON_MONITOR_FPS), u"30.0");
        EXPECT_FALSE(page.GetDlgItem(IDC_QUIRON_MPEG4_SIZE)->IsWindowEnabled()) << "JPEG alone";
        // The rate shown was 30.0. The larger size does not offer it, so the page falls to the
        // first item of the refilled list, 15.0, and Apply then saves that rate although it was
        // never picked.
        Pick(page, IDC_QUIRON_MONITOR, u"1280x960");
        EXPECT_EQ(page.Items(IDC_QUIRON_MONITOR_FPS).front(), u"15.0") << "no 30.0 at the large size";
        EXPECT_EQ(Shown(page, IDC_QUIRON_MONITOR_FPS), u"15.0");
        // The list shows words while the recorder stores a number: High is saved as compression 5.
        Pick(page, IDC_QUIRON_COMPRESSION, u"High");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("2:0", "width='1280' height='960' fps='15.0' compression='5'"));

        boxes.answer = IDYES;
        // JPEG was streamed alone before and is part of the new pair, so it stays the proposed
        // recording codec. With two codecs the recording list becomes a real choice and is
        // enabled.
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-mpeg4, [Recording Codec] to jpeg ?");
        EXPECT_TRUE(RecorderHas("2:0", "record_codec='jpeg' video_codecs='jpeg-mpeg4'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"jpeg-mpeg4");
        EXPECT_TRUE(page.GetDlgItem(IDC_QUIRON_MPEG4_SIZE)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled());
    });
    Open(u"2:0", [&](CProPageContainerDialog&, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageQuironVideoV2&>(*catalogue.Page(u"CPageQuironVideoV2"));
        ASSERT_TRUE(PumpUntil([&] { return page.LoadedVideoCodec() == u"jpeg-mpeg4"; }, 5000));
        EXPECT_EQ(Shown(page, IDC_QUIRON_MONITOR), u"1280x960");
        EXPECT_EQ(Shown(page, IDC_QUIRON_COMPRESSION), u"High");
    });
}

TEST_F(VideoPagesSimTest, ZavioQualityModeResolutionAndCodecReachTheRecorder)
{
    Open(u"3:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageZavioVideo&>(*catalogue.Page(u"CPageZavioVideo"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        EXPECT_TRUE(page.GetDlgItem(IDC_ZAVIO_H264_RESOLUTION)->IsWindowVisible()) << "the camera has H.264";
        EXPECT_TRUE(page.GetDlgItem(IDC_ZAVIO_JPEG_QUALITY)->IsWindowEnabled()) << "fixed quality";
        EXPECT_FALSE(page.GetDlgItem(IDC_ZAVIO_H264_BITRATE)->IsWindowEnabled()) << "automatic";
        EXPECT_FALSE(page.GetDlgItem(IDC_ZAVIO_MPEG4_RESOLUTION)->IsWindowEnabled()) << "no MPEG-4 in the pair";
        // A space on the focused radio takes the path of a real key press. Before it the bit rate
        // list is disabled, so the pick of 1024 has to come after.
        Press(page, IDC_ZAVIO_H264_FIXED_BITRATE, Qt::Key_Space);
        EXPECT_TRUE(page.GetDlgItem(IDC_ZAVIO_H264_BITRATE)->IsWindowEnabled());
        Pick(page, IDC_ZAVIO_H264_BITRATE, u"1024");
        Pick(page, IDC_ZAVIO_H264_RESOLUTION, u"1280x720");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        // The quality is sent along with the bit rate: fixed_mode says which of the two counts,
        // and the other still has a value.
        EXPECT_TRUE(RecorderHas("3:0", "<wq:h264_setting width='1280' height='720' fixed_mode='bitrate' fixed_quality='1' "
                                       "fixed_bitrate='1024'"));

        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to h264, [Recording Codec] to h264 ?");
        EXPECT_TRUE(RecorderHas("3:0", "video_codecs='h264' record_codec='h264'"));
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"h264"}));
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_ZAVIO_JPEG_RESOLUTION)->IsWindowEnabled());
    });
}

TEST_F(VideoPagesSimTest, SonySizesLimitTheRatesAPairNarrowsItsSizesAndTheFrameRateChainsFollow)
{
    Open(u"4:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageSonyVideoV2&>(*catalogue.Page(u"CPageSonyVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.Generation(), 5);
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList).size(), 6u) << "a single codec";
        EXPECT_FALSE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled());
        EXPECT_EQ(Shown(page, IDC_SONY_JPEG_BANDWIDTH), u"Unlimited");
        EXPECT_EQ(Shown(page, IDC_SONY_MPEG4_BITRATE), u"700") << "a stored bit rate the profile lacks is shown";
        EXPECT_EQ(Shown(page, IDC_SONY_JPEG_QUALITY), u"5");
        // Makes sure detection is on beforehand, as the enable='N' expected after the codec change
        // would otherwise prove nothing.
        ASSERT_NE(cameras.Detail("4:0").find("enable='Y'"), std::string::npos);

        // 320x240 offers nothing above 15, so the 30 shown before gives way to the first item.
        Pick(page, IDC_SONY_JPEG_SIZE, u"320x240");
        EXPECT_EQ(page.Items(IDC_SONY_JPEG_FPS), (std::vector<CString>{u"15", u"10", u"5"}));
        EXPECT_EQ(Shown(page, IDC_SONY_JPEG_FPS), u"15") << "30 is no longer offered";
        Pick(page, IDC_SONY_JPEG_BANDWIDTH, u"4.0");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("4:0", "<wq:mjpeg_setting width='320' height='240' bandwidth='4.0' fps='15'"));

        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?");
        EXPECT_TRUE(RecorderHas("4:0", "record_codec='jpeg' video_codecs='jpeg-h264'"));
        EXPECT_TRUE(RecorderHas("4:0", "enable='N' mode='on' window_id='1'")) << "no object detection with H.264";
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        // The pair's children: the JPEG size picks the H.264 sizes; on this generation the JPEG
        // frame rate picks the H.264 limit of the chain.
        EXPECT_EQ(page.Items(IDC_SONY_H264_SIZE), (std::vector<CString>{u"1280x960", u"640x480"}));
        EXPECT_EQ(page.Items(IDC_SONY_H264_FPS), (std::vector<CString>{u"5"})) << "15/10/5 at the third JPEG rate";
        // The place of the JPEG rate in its list selects the limit, and the H.264 list holds the
        // rates up to it: 30 is first and gives 15, 10, 5; 25 is second and gives 10, 5; 15 was
        // third and gave 5 alone.
        Pick(page, IDC_SONY_JPEG_FPS, u"30");
        EXPECT_EQ(page.Items(IDC_SONY_H264_FPS), (std::vector<CString>{u"15", u"10", u"5"}));
        Pick(page, IDC_SONY_JPEG_FPS, u"25");
        EXPECT_EQ(page.Items(IDC_SONY_H264_FPS), (std::vector<CString>{u"10", u"5"}));
        // This result depends on the pick before: with no limit for this place the list stays as
        // 25 left it, instead of being emptied.
        Pick(page, IDC_SONY_JPEG_FPS, u"5");
        EXPECT_EQ(page.Items(IDC_SONY_H264_FPS), (std::vector<CString>{u"10", u"5"})) << "no fifth limit: unchanged";
        Pick(page, IDC_SONY_JPEG_SIZE, u"640x480");
        EXPECT_EQ(page.Items(IDC_SONY_H264_SIZE), (std::vector<CString>{u"640x480"}));
    });
}

TEST_F(VideoPagesSimTest, ArecontStreamsRenameSubStreamSwitchAndSensorWindowReachTheRecorder)
{
    // The index is the same throughout: 0 is the main stream, 1 and 2 the sub-streams, for the
    // control ids, for StreamElement and in the recorder's channel numbers 5:0, 5:1 and 5:2.
    const ArecontStreamIds& main = kArecontStreams[0];
    const ArecontStreamIds& sub1 = kArecontStreams[1];
    const ArecontStreamIds& sub2 = kArecontStreams[2];
    Open(u"5:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageArecontVideoV2&>(*catalogue.Page(u"CPageArecontVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(Shown(page, IDC_ARECONT_SENSOR_SIZE), u"2048x1536");
        EXPECT_FALSE(page.GetDlgItem(IDC_ARECONT_SENSOR_X)->IsWindowEnabled()) << "the full sensor does not move";
        EXPECT_EQ(page.FrameLimit(), 15) << "the rate of the first sensor size";
        EXPECT_TRUE(page.GetDlgItem(IDC_ARECONT_GOV)->IsWindowEnabled()) << "the main stream is H.264";
        EXPECT_TRUE(page.GetDlgItem(sub1.format)->IsWindowEnabled());
        EXPECT_FALSE(page.IsDlgButtonChecked(sub2.enable));
        EXPECT_FALSE(page.GetDlgItem(sub2.format)->IsWindowEnabled()) << "switched off";
        EXPECT_EQ(Shown(page, main.bitrate), u"Unlimited");
        EXPECT_FALSE(page.GetDlgItem(sub1.bitrate)->IsWindowEnabled()) << "an M-JPEG stream has no bit rate";

        // The quality of sub-stream 1, one keyboard step, and a new name for the three streams.
        Slide(page, sub1.quality, 11);
        EXPECT_EQ(page.GetControlText(sub1.qualityText), u"11");
        // One name is typed for the camera, and each sub-stream gets it with its own ending. 5:2
        // is renamed although it is switched off.
        page.SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Pier North");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("5:1", "quality='11' fps='15'"));
        EXPECT_TRUE(RecorderHas("5:1", "Pier North - Sub1"));
        EXPECT_TRUE(RecorderHas("5:2", "Pier North - Sub2"));
        EXPECT_NE(cameras.Detail("5:2").find("enabled='N'"), std::string::npos);

        // Sub-stream 2 switched on: asked, sent at once.
        boxes.answer = IDYES;
        // Cleared before the step that asks, so that a count of 1 belongs to that step alone.
        boxes.texts.clear();
        Press(page, sub2.enable, Qt::Key_Space);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to enable sub channel 2?");
        EXPECT_TRUE(RecorderHas("5:2", "enabled='Y'"));
        // The recorder having the value is not yet enough: the page's own element has to show it
        // too, and the controls are looked at after that.
        ASSERT_TRUE(CaughtUp([&] { return page.StreamElement(2)->video.enabled == u"Y"; }));
        EXPECT_TRUE(page.GetDlgItem(sub2.format)->IsWindowEnabled());

        // A codec of sub-stream 1: its frame rate goes with it.
        boxes.texts.clear();
        Pick(page, sub1.format, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change sub1's [Video Codec] to h264?");
        EXPECT_TRUE(RecorderHas("5:1", "record_codec='h264' video_codecs='h264'"));
        ASSERT_TRUE(CaughtUp([&] { return page.StreamElement(1)->video.video_codecs == u"h264"; }));
        EXPECT_TRUE(page.GetDlgItem(sub1.bitrate)->IsWindowEnabled());

        // A smaller sensor window: ranges, a pending change refused by a save, then Set.
        Pick(page, IDC_ARECONT_SENSOR_SIZE, u"1280x1024");
        // The ranges are what the window leaves free on the full sensor: 2048 - 1280 = 768 across
        // and 1536 - 1024 = 512 down. A window of full size leaves 0, which is why the position
        // could not be edited at first.
        EXPECT_EQ(page.SensorRanges(), (std::pair{768, 512}));
        EXPECT_TRUE(page.GetDlgItem(IDC_ARECONT_SENSOR_SET)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(IDC_ARECONT_SENSOR_X)->IsWindowEnabled());
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Please confirm the sensor change first");
        // 800 lies above the limit of 768. SetDlgItemText does not move the focus, so EN_KILLFOCUS
        // is sent by hand to start the check, and the field goes back to 0 and not to the nearest
        // limit.
        page.SetDlgItemText(IDC_ARECONT_SENSOR_X, u"800");
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ARECONT_SENSOR_X, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_ARECONT_SENSOR_X)->GetSafeHwnd()));
        EXPECT_EQ(page.GetControlText(IDC_ARECONT_SENSOR_X), u"0") << "beyond the range";
        // 768 is the last position allowed: 768 + 1280 reaches the sensor's edge at 2048. Set
        // sends the change without Apply, and the main stream's size follows the window to
        // 1280x1024.
        page.SetDlgItemText(IDC_ARECONT_SENSOR_X, u"768");
        Press(page, IDC_ARECONT_SENSOR_SET, Qt::Key_Space);
        EXPECT_TRUE(RecorderHas("5:0", "sensor_width='1280' sensor_height='1024' sensor_x='768'"));
        EXPECT_TRUE(RecorderHas("5:0", "width='1280' height='1024'"));
        EXPECT_TRUE(RecorderHas("5:1", "rec_schedule='0'")) << "the sub-streams stop recording";
        ASSERT_TRUE(CaughtUp([&] { return page.StreamElement(0)->video.sensor_x == u"768"; }));
        EXPECT_FALSE(page.SensorChangePending());
        EXPECT_FALSE(page.IsModified());
    });
}

// Two cameras in one case: 6:0, whose sub-streams the recorder does not list, and 5:0, which has
// both. The texts of the first session stay in boxes.texts until they are cleared in the second.
TEST_F(VideoPagesSimTest, ArecontKeepsItsOwnSnapshotAStreamsScheduleFlagAndABoxARefusalToggled)
{
    const ArecontStreamIds& main = kArecontStreams[0];
    const ArecontStreamIds& sub1 = kArecontStreams[1];
    Open(u"6:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageArecontVideoV2&>(*catalogue.Page(u"CPageArecontVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        EXPECT_EQ(page.StreamElement(1), nullptr) << "the recorder lists no sub-stream";
        for (const ArecontStreamIds* ids : {&kArecontStreams[1], &kArecontStreams[2]}) {
            EXPECT_FALSE(page.GetDlgItem(ids->enable)->IsWindowEnabled());
            EXPECT_FALSE(page.GetDlgItem(ids->format)->IsWindowEnabled());
        }
        Slide(page, main.quality, 12);
        EXPECT_TRUE(dialog.Apply()) << "the recorder's own name, untouched, blocks no save";
        EXPECT_TRUE(RecorderHas("6:0", "quality='12' fps='15'"));
        EXPECT_EQ(boxes.texts.size(), 0u);
        // The recorder's name holds a colon: typed over, the name keeps it; a character the name
        // rule refuses and the recorder's name lacks is refused.
        page.SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Quay 6/1");
        EXPECT_FALSE(dialog.Apply()) << "a name typed with a slash is refused";
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Channel Name is illegal!"), -1) << boxes.texts[0].ToUtf8();
        page.SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Quay 6:1 north");
        EXPECT_TRUE(dialog.Apply()) << "the recorder's own colon stays editable";
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(RecorderHas("6:0", "Quay 6:1 north")) << cameras.Detail("6:0");
    });

    Open(u"5:0", [&](CProPageContainerDialog& dialog, CSettingPageCatalog& catalogue) {
        auto& page = static_cast<CPageArecontVideoV2&>(*catalogue.Page(u"CPageArecontVideoV2"));
        ASSERT_TRUE(ShowTabOf(catalogue, page));
        // Only the reply to the page's own request is its snapshot.
        ASSERT_NE(page.SnapshotRequest(), GUID_NULL);
        static const char bytes[] = {'j', 'p', 'g'};
        wq::GenericGetImageTag other;
        other.guid = GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        other.data = bytes;
        other.dataSize = 3;
        wq::KernelNotice notice = wq::MakeNotice(&other);
        // SendMessage returns only after the page has handled the notice, so the local tag is
        // still alive while it is read and the result can be checked at once.
        page.SendMessage(wq::wm_BK_MSG_GENERIC_GETIMAGE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_TRUE(page.Snapshot().empty()) << "another window's picture";
        // The copy has the same three bytes and differs in its GUID alone, so the GUID decides
        // which picture is taken.
        wq::GenericGetImageTag own = other;
        own.guid = page.SnapshotRequest();
        notice = wq::MakeNotice(&own);
        page.SendMessage(wq::wm_BK_MSG_GENERIC_GETIMAGE, 0, reinterpret_cast<LPARAM>(&notice));
        EXPECT_EQ(page.Snapshot().size(), 3u);

        // A schedule chosen by hand in a sub-stream's list clears that element's flag only.
        page.StreamElement(0)->assigned_volume_changed = true;
        // Both flags start out true, otherwise clearing the wrong one could not be told from
        // clearing the right one.
        page.StreamElement(1)->assigned_volume_changed = true;
        auto* schedules = static_cast<CComboBox*>(page.GetDlgItem(sub1.schedule));
        ASSERT_GT(schedules->GetCount(), 0);
        // SetCurSel sends no notification, so CBN_SELCHANGE is sent to the page afterwards. The
        // list must hold an entry for index 0 to be valid.
        schedules->SetCurSel(0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(sub1.schedule, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(schedules->GetSafeHwnd()));
        EXPECT_FALSE(page.StreamElement(1)->assigned_volume_changed);
        EXPECT_TRUE(page.StreamElement(0)->assigned_volume_changed);
        // The flag was set by the case itself and is taken back before the saves below.
        page.StreamElement(0)->assigned_volume_changed = false;

        // A refused name keeps sub-stream 1 on, its box as it was, and sends nothing.
        page.SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"bad/name");
        boxes.texts.clear();
        // The space would switch the stream off. The name is refused before anything goes out, so
        // one box appears, the button is ticked again and the element stays at Y.
        Press(page, sub1.enable, Qt::Key_Space);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Channel Name is illegal!"), -1) << boxes.texts[0].ToUtf8();
        EXPECT_TRUE(page.IsDlgButtonChecked(sub1.enable));
        EXPECT_EQ(page.StreamElement(1)->video.enabled, u"Y");
        page.SetDlgItemText(IDC_RECORD_CHANNEL_NAME, u"Pier North");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("5:2", "Pier North - Sub2"));
        // Saved again with nothing changed (the rename included): no bit of the page anywhere.
        for (int i = 0; i < 3; ++i)
            page.StreamElement(i)->modified_sections = 0;
        // Called directly, past the dialog, with the section bits cleared just before. A bit found
        // afterwards would come from this save seeing a difference, and the rename must already
        // count as done.
        page.SaveChannels(page.StreamElement(0), page.StreamElement(1), page.StreamElement(2));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(page.StreamElement(i)->modified_sections, 0u) << "stream " << i;
    });
    // Looks once more after the dialog has closed: the refused switch did not reach the recorder
    // later either.
    EXPECT_NE(cameras.Detail("5:1").find("enabled='Y'"), std::string::npos);
}

} // namespace
} // namespace pelion::settings::test
