// The Pelco, Samsung, Panasonic, Halden and Tessar video pages in the page container dialog
// against the simulated recorder, as an operator uses them: open the camera, pick the video tab,
// change the stream, Apply, the recorder's camera holds it; open the camera again and the page
// shows what the recorder holds.

#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/camera/video/CPageHaldenVideo.h"
#include "Pelion/settings/camera/video/CPagePanasonicVideo.h"
#include "Pelion/settings/camera/video/CPagePelcoVideo.h"
#include "Pelion/settings/camera/video/CPageSamsungVideo.h"
#include "Pelion/settings/camera/video/CPageTessarVideo.h"
#include "Pelion/settings/camera/video/VideoPageResourceE.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasE.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHalden.h"
#include "TarselKernel/channels/CEleChannelPelco.h"
#include "TarselKernel/channels/CEleChannelSamsung.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/Controls.h"
#include "platform/toolkit/tab/CXTPTabControl.h"

#include <QApplication>
#include <QTest>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
using Texts = std::vector<CString>;

class VideoPagesESimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasE(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        return {{u"21:0", false}, {u"22:0", false}, {u"23:0", true}, {u"24:0", true}, {u"25:0", true}, {u"26:0", true},
                {u"26:1", false}, {u"26:2", false}, {u"27:0", true}, {u"28:0", true}};
    }
    template <class Page>
    void OpenPage(const char16_t* id, const char16_t* name,
                  const std::function<void(CProPageContainerDialog&, Page&)>& act)
    {
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<Page*>(dialog.Catalogue().Page(name));
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(ShowTabOf(dialog.Catalogue(), *page));
            act(dialog, *page);
        });
    }
    void OpenPelco(const char16_t* id, const std::function<void(CProPageContainerDialog&, CPagePelcoVideo&)>& act)
    {
        OpenPage<CPagePelcoVideo>(id, u"CPagePelcoVideo", act);
    }
    void OpenSamsung(const char16_t* id,
                     const std::function<void(CProPageContainerDialog&, CPageSamsungVideo&)>& act)
    {
        OpenPage<CPageSamsungVideo>(id, u"CPageSamsungVideo", act);
    }
    static int SliderValue(CWnd& page, int id, UINT message = TBM_GETPOS)
    {
        return static_cast<int>(page.GetDlgItem(id)->SendMessage(message, 0, 0));
    }
};

TEST_F(VideoPagesESimTest, PelcoSizeNarrowsTheRatesAndGovAndTheStreamReachesTheRecorder)
{
    OpenPelco(u"21:0", [&](CProPageContainerDialog& dialog, CPagePelcoVideo& page) {
        EXPECT_EQ(page.Items(CCameraVideoPage::kVideoFormatList), (Texts{u"jpeg", u"h264", u"jpeg-h264"}));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Texts{u"jpeg", u"h264"}));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        EXPECT_EQ(page.Items(IDC_PELCO_H264_SIZE), (Texts{u"1920x1080", u"2048x1536"}));
        EXPECT_EQ(page.Shown(IDC_PELCO_H264_FPS), u"5.0");
        EXPECT_EQ(Text(page, IDC_PELCO_H264_GOV_VALUE), u"24");
        EXPECT_EQ(SliderValue(page, IDC_PELCO_H264_GOV, TBM_GETRANGEMAX), 24);
        EXPECT_EQ(page.Shown(IDC_PELCO_JPEG_SIZE), u"1280x720");
        EXPECT_EQ(page.Items(IDC_PELCO_JPEG_BITRATE), (Texts{u"3072", u"2048", u"1536", u"1024"}));
        EXPECT_TRUE(Enabled(page, IDC_PELCO_H264_SIZE));
        EXPECT_TRUE(Enabled(page, IDC_PELCO_JPEG_SIZE));
        EXPECT_FALSE(Enabled(page, IDC_PELCO_MPEG4_SIZE)) << "the IXE models stream no MPEG-4";
        EXPECT_FALSE(Enabled(page, IDC_PELCO_MPEG4_QOS));
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_PELCO_H264_SIZE, u"2048x1536");
        EXPECT_EQ(page.Items(IDC_PELCO_H264_FPS), (Texts{u"3.0"}));
        EXPECT_EQ(page.Shown(IDC_PELCO_H264_FPS), u"3.0");
        EXPECT_EQ(SliderValue(page, IDC_PELCO_H264_GOV, TBM_GETRANGEMAX), 12);
        EXPECT_EQ(Text(page, IDC_PELCO_H264_GOV_VALUE), u"4") << "24 is outside 4~12";
        EXPECT_EQ(page.Shown(IDC_PELCO_JPEG_SIZE), u"1280x720") << "the partner keeps its choices";
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("21:0", "width='2048' height='1536' bitrate='2048' fps='3.0'  i_frame_interval='4'"));
    });
    ASSERT_TRUE(PumpUntil([&] {
        auto* pelco = dynamic_cast<wq::CEleChannelPelco*>(Stored(u"21:0"));
        return pelco != nullptr && pelco->video.h264_setting.width == u"2048";
    }));
    OpenPelco(u"21:0", [&](CProPageContainerDialog&, CPagePelcoVideo& page) {
        EXPECT_EQ(page.Shown(IDC_PELCO_H264_SIZE), u"2048x1536");
        EXPECT_EQ(Text(page, IDC_PELCO_H264_GOV_VALUE), u"4");
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(VideoPagesESimTest, PelcoQosOfTheStreamedCodecIsCheckedAndACodecChangeValidatesBeforeItSends)
{
    OpenPelco(u"21:0", [&](CProPageContainerDialog& dialog, CPagePelcoVideo& page) {
        Type(page, IDC_PELCO_H264_QOS, "0", IDC_RECORD_CHANNEL_NAME);
        EXPECT_TRUE(page.IsModified());
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Qos is illegal!");

        // Yes to the codec question: the bad value is named and nothing is sent.
        boxes.texts.clear();
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kRecordingFormatList, u"jpeg");
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?");
        EXPECT_EQ(boxes.texts[1], u"Qos is illegal!");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"h264") << "the loaded codec again";
        EXPECT_EQ(page.LoadedRecordingCodec(), u"h264");

        Type(page, IDC_PELCO_H264_QOS, "255", IDC_RECORD_CHANNEL_NAME);
        boxes.texts.clear();
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kRecordingFormatList, u"jpeg");
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        EXPECT_EQ(Text(page, IDC_PELCO_H264_QOS), u"255") << "No keeps the other edits";

        boxes.texts.clear();
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        EXPECT_TRUE(boxes.texts.empty()) << "the loaded format again asks nothing";

        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"h264");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to h264, [Recording Codec] to h264 ?");
        EXPECT_TRUE(RecorderHas("21:0", "qos='255'"));
        EXPECT_TRUE(RecorderHas("21:0", "record_codec='h264' video_codecs='h264'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"h264");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Texts{u"h264"}));
        EXPECT_FALSE(Enabled(page, IDC_PELCO_JPEG_SIZE)) << "no JPEG stream now";
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(VideoPagesESimTest, PelcoIxs0cLocksItsH264OptionsAndTheGovSliderSetsItsValueWhenReleased)
{
    OpenPelco(u"22:0", [&](CProPageContainerDialog& dialog, CPagePelcoVideo& page) {
        EXPECT_EQ(page.Items(CCameraVideoPage::kVideoFormatList).size(), 6u) << "the default table's formats";
        EXPECT_EQ(page.Shown(IDC_PELCO_H264_FPS), u"25.0") << "the stored 25 in the list's spelling";
        EXPECT_FALSE(Enabled(page, IDC_PELCO_GOP_STRUCTURE));
        EXPECT_FALSE(Enabled(page, IDC_PELCO_PROFILE));
        EXPECT_TRUE(Enabled(page, IDC_PELCO_RATE_CONTROL));
        // A bad MPEG-4 Qos of a group the format does not stream never blocks a save.
        page.SetDlgItemText(IDC_PELCO_MPEG4_QOS, u"0");

        page.GetDlgItem(IDC_PELCO_H264_GOV)->SetFocus();
        QWidget* slider = QApplication::focusWidget();
        ASSERT_NE(slider, nullptr);
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_TRUE(PumpUntil([&] { return Text(page, IDC_PELCO_H264_GOV_VALUE) == u"31"; }));
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("22:0", "i_frame_interval='31' rate_control='CBR'"));
    });
}

TEST_F(VideoPagesESimTest, SamsungQualityFollowsTheMatrixAndTheStreamsReachTheRecorder)
{
    OpenSamsung(u"23:0", [&](CProPageContainerDialog& dialog, CPageSamsungVideo& page) {
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Texts{u"jpeg", u"mpeg4"}));
        EXPECT_TRUE(Enabled(page, CCameraVideoPage::kRecordingFormatList)) << "a pair chooses its recorded codec";
        EXPECT_FALSE(Enabled(page, IDC_SAMSUNG_VIDEO_SYSTEM));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_VIDEO_SYSTEM), u"NTSC");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_COMPRESSION), (Texts{u"1", u"4", u"7", u"10"}));
        EXPECT_EQ(page.Items(IDC_SAMSUNG_GOP_SIZE).size(), 5u);
        // The stored quality 3 is the third item; its texts are the matrix row of 640x480 at 15.
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_QUALITY), (Texts{u"2M", u"1.5M", u"1M"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_QUALITY), u"1M");
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_SAMSUNG_MPEG4_RESOLUTION, u"320x240");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_QUALITY), (Texts{u"1M", u"768K", u"512K"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_QUALITY), u"512K") << "the index stays";
        Pick(page, IDC_SAMSUNG_MPEG4_QUALITY, u"768K");
        Pick(page, IDC_SAMSUNG_JPEG_RESOLUTION, u"320x240");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("23:0", "<wq:mpeg4_setting resolution='320x240' fps='15' quality='2' compression='4'"));
        EXPECT_TRUE(RecorderHas("23:0", "<wq:mjpeg_setting resolution='320x240' fps='15' quality='3'/>"));

        // A bandwidth limit takes the qualities and rates out of the user's hands.
        Pick(page, IDC_SAMSUNG_BANDWIDTH, u"2M");
        for (const int list : {IDC_SAMSUNG_JPEG_QUALITY, IDC_SAMSUNG_JPEG_FPS, IDC_SAMSUNG_MPEG4_QUALITY,
                               IDC_SAMSUNG_MPEG4_FPS})
            EXPECT_FALSE(Enabled(page, list)) << list;
        Pick(page, IDC_SAMSUNG_BANDWIDTH, u"Unlimited");
        EXPECT_TRUE(Enabled(page, IDC_SAMSUNG_MPEG4_FPS));

        boxes.texts.clear();
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"mpeg4");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to mpeg4, [Recording Codec] to mpeg4 ?");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"jpeg");

        boxes.texts.clear();
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        EXPECT_TRUE(boxes.texts.empty()) << "the loaded format asks nothing";

        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"mpeg4");
        EXPECT_TRUE(RecorderHas("23:0", "record_codec='mpeg4' video_codecs='mpeg4'"));
        EXPECT_EQ(page.LoadedVideoCodec(), u"mpeg4");
        EXPECT_FALSE(Enabled(page, CCameraVideoPage::kRecordingFormatList)) << "a single codec records itself";
        EXPECT_FALSE(page.IsModified());
    });
    ASSERT_TRUE(PumpUntil([&] {
        auto* samsung = dynamic_cast<wq::CEleChannelSamsung*>(Stored(u"23:0"));
        return samsung != nullptr && samsung->videoSetting.video_codecs == u"mpeg4";
    }));
    OpenSamsung(u"23:0", [&](CProPageContainerDialog&, CPageSamsungVideo& page) {
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_RESOLUTION), u"320x240");
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_QUALITY), u"768K");
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_JPEG_RESOLUTION), u"320x240");
        EXPECT_FALSE(page.IsModified());
    });
}

TEST_F(VideoPagesESimTest, SamsungM300JpegResolutionPicksTheRatesAndTheJpegRateLimitsTheMpeg4Rate)
{
    OpenSamsung(u"24:0", [&](CProPageContainerDialog& dialog, CPageSamsungVideo& page) {
        EXPECT_EQ(page.Items(IDC_SAMSUNG_JPEG_FPS), (Texts{u"12", u"6", u"Auto"})) << "the list of 2048x1536";
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_JPEG_FPS), u"6");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_FPS), (Texts{u"12", u"6", u"3", u"1"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_FPS), u"6");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_QUALITY), (Texts{u"c1", u"c2", u"c3"})) << "the row of 6";

        Pick(page, IDC_SAMSUNG_JPEG_RESOLUTION, u"1600x1200");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_JPEG_FPS), (Texts{u"19", u"10", u"Auto"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_JPEG_FPS), u"10") << "the index stays";
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_FPS), (Texts{u"19", u"10", u"3", u"1"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG_MPEG4_FPS), u"19");
        Pick(page, IDC_SAMSUNG_JPEG_FPS, u"19");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_FPS), (Texts{u"3", u"1"}));
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_QUALITY), (Texts{u"d1", u"d2", u"d3"}));
        Pick(page, IDC_SAMSUNG_JPEG_FPS, u"Auto");
        EXPECT_EQ(page.Items(IDC_SAMSUNG_MPEG4_FPS), (Texts{u"Auto"}));
        EXPECT_FALSE(Enabled(page, IDC_SAMSUNG_MPEG4_FPS));
        Pick(page, IDC_SAMSUNG_JPEG_FPS, u"10");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("24:0", "<wq:mjpeg_setting resolution='1600x1200' fps='10' quality='2'/>"));
        EXPECT_TRUE(RecorderHas("24:0", "<wq:mpeg4_setting resolution='640x480' fps='19'"));
    });
}

TEST_F(VideoPagesESimTest, PanasonicKeepsAStoredRateItsRangeLacksAndTheRatesFollowTheResolution)
{
    OpenPage<CPagePanasonicVideo>(u"25:0", u"CPagePanasonicVideo", [&](CProPageContainerDialog& dialog,
                                                                        CPagePanasonicVideo& page) {
        EXPECT_EQ(page.Shown(IDC_PANASONIC_MPEG4_RESOLUTION), u"320x240");
        EXPECT_EQ(page.Shown(IDC_PANASONIC_FPS), u"25") << "shown as stored, though 320x240 goes to 15";
        EXPECT_EQ(page.Items(IDC_PANASONIC_FPS).size(), 16u);
        EXPECT_EQ(page.Items(IDC_PANASONIC_MAX_BITRATE), (Texts{u"128", u"256"}));
        EXPECT_FALSE(Enabled(page, IDC_PANASONIC_JPEG_RESOLUTION)) << "no JPEG stream";
        EXPECT_FALSE(Enabled(page, CCameraVideoPage::kRecordingFormatList));
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_PANASONIC_MPEG4_RESOLUTION, u"640x480");
        EXPECT_EQ(page.Items(IDC_PANASONIC_FPS).size(), 30u);
        EXPECT_EQ(page.Shown(IDC_PANASONIC_FPS), u"25") << "offered at this size";
        Pick(page, IDC_PANASONIC_MPEG4_RESOLUTION, u"320x240");
        EXPECT_EQ(page.Items(IDC_PANASONIC_FPS).size(), 15u);
        EXPECT_EQ(page.Shown(IDC_PANASONIC_FPS), u"1");
        Pick(page, IDC_PANASONIC_MAX_BITRATE, u"128");
        Pick(page, IDC_PANASONIC_MIN_BITRATE, u"128");
        Pick(page, IDC_PANASONIC_MAX_BITRATE, u"128");
        EXPECT_EQ(page.Shown(IDC_PANASONIC_MIN_BITRATE), u"128");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("25:0", "width='320' height='240' max_bitrate='128' min_bitrate='128' fps='1'"));

        boxes.texts.clear();
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-mpeg4, [Recording Codec] to mpeg4 ?");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"mpeg4");
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        EXPECT_TRUE(RecorderHas("25:0", "record_codec='mpeg4' video_codecs='jpeg-mpeg4'"));
        EXPECT_TRUE(Enabled(page, IDC_PANASONIC_JPEG_RESOLUTION)) << "both streams now";
        EXPECT_TRUE(Enabled(page, CCameraVideoPage::kRecordingFormatList));
    });
}

TEST_F(VideoPagesESimTest, HaldenChecksOnlyTheBitRatesInUseRenamesItsSubStreamsAndSwitchesOneOnAtOnce)
{
    using pelion::settings::res::kHaldenStreams;
    const auto& main = kHaldenStreams[0];
    const auto& sub1 = kHaldenStreams[1];
    const auto& sub2 = kHaldenStreams[2];
    ASSERT_NE(dynamic_cast<wq::CEleChannelHalden*>(Stored(u"26:0")), nullptr);
    OpenPage<CPageHaldenVideo>(u"26:0", u"CPageHaldenVideo", [&](CProPageContainerDialog& dialog,
                                                                  CPageHaldenVideo& page) {
        ASSERT_NE(page.StreamElement(1), nullptr);
        ASSERT_NE(page.StreamElement(2), nullptr);
        EXPECT_EQ(std::pair(page.BitRates().minimum, page.BitRates().maximum), std::pair(64, 8000));
        EXPECT_TRUE(page.Checked(sub1.enable));
        EXPECT_FALSE(page.Checked(sub2.enable));
        EXPECT_FALSE(Enabled(page, sub2.resolution)) << "a sub-stream switched off";
        EXPECT_EQ(page.Items(sub2.codec), (Texts{u"h264"}));
        EXPECT_EQ(page.Items(main.fps).size(), 15u) << "the rates of the first main resolution";
        EXPECT_EQ(page.Shown(main.fps), u"15");
        EXPECT_TRUE(Enabled(page, main.bitrate)) << "H.264 at a constant bit rate";
        EXPECT_FALSE(Enabled(page, sub1.bitrate)) << "VBR";
        EXPECT_TRUE(Enabled(page, sub1.quality));
        EXPECT_FALSE(page.IsModified());

        Type(page, main.bitrate, "9000", main.codec);
        page.SetDlgItemText(sub1.bitrate, u"12a");
        page.SetDlgItemText(sub2.bitrate, u"0");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Target bit rate(kbit/s) is illegal!") << "the main stream's, over the profile's 8000";
        Type(page, main.bitrate, "4000", main.codec);
        page.SetDlgItemText(sub1.bitrate, u"2000");
        page.SetDlgItemText(sub2.bitrate, u"2000");
        Pick(page, main.resolution, u"640x480");
        EXPECT_EQ(page.Items(sub1.fps).size(), 30u) << "every stream's rates follow the main resolution";
        EXPECT_EQ(page.Shown(sub1.fps), u"15");
        Type(page, IDC_RECORD_CHANNEL_NAME, "Gate", main.codec);
        EXPECT_TRUE(dialog.Apply()) << "a bad bit rate of a stream that does not use it blocks nothing";
        EXPECT_TRUE(RecorderHas("26:0", "width='640' height='480'"));
        EXPECT_TRUE(RecorderHas("26:0", "TargetBitrate='4000'"));
        EXPECT_TRUE(RecorderHas("26:1", "Gate - Sub1"));
        EXPECT_TRUE(RecorderHas("26:2", "Gate - Sub2"));
        EXPECT_NE(cameras.Detail("26:2").find("enabled='N'"), std::string::npos);

        // Sub-stream 2 switched on: asked, then the three streams are sent at once.
        boxes.texts.clear();
        boxes.answer = IDYES;
        page.CheckDlgButton(sub2.enable, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(sub2.enable, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(sub2.enable)->GetSafeHwnd()));
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to enable sub channel 2?");
        EXPECT_TRUE(RecorderHas("26:2", "enabled='Y'"));
        EXPECT_TRUE(Enabled(page, sub2.resolution));
        // The camera has no storage: the send still keeps what every stream records by.
        EXPECT_FALSE(page.IsModified());
        for (const char* stream : {"26:0", "26:1", "26:2"})
            EXPECT_NE(cameras.Detail(stream).find("rec_schedule='1'"), std::string::npos) << stream;
    });
}

TEST_F(VideoPagesESimTest, HaldenSubStreamSwitchedOffWhileRecordingStopsItsScheduleFirst)
{
    using pelion::settings::res::kHaldenStreams;
    const auto& sub1 = kHaldenStreams[1];
    OpenPage<CPageHaldenVideo>(u"26:0", u"CPageHaldenVideo", [&](CProPageContainerDialog&, CPageHaldenVideo& page) {
        const auto click = [&] {
            page.SendMessage(WM_COMMAND, MAKEWPARAM(sub1.enable, BN_CLICKED),
                             reinterpret_cast<LPARAM>(page.GetDlgItem(sub1.enable)->GetSafeHwnd()));
        };
        // No: the sub-stream stays on, nothing is sent.
        boxes.texts.clear();
        boxes.answer = IDNO;
        page.CheckDlgButton(sub1.enable, BST_UNCHECKED);
        click();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to disable sub channel 1?");
        EXPECT_TRUE(page.Checked(sub1.enable));
        EXPECT_NE(cameras.Detail("26:1").find("enabled='Y'"), std::string::npos);

        // Yes twice: it records by schedule "1", so its recording is stopped first.
        boxes.texts.clear();
        boxes.answer = IDYES;
        page.CheckDlgButton(sub1.enable, BST_UNCHECKED);
        click();
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[1], u"Would you like to stop recording sub channel 1 first?");
        EXPECT_TRUE(RecorderHas("26:1", "enabled='N'"));
        EXPECT_TRUE(RecorderHas("26:1", "rec_schedule='0'"));
        EXPECT_FALSE(page.Checked(sub1.enable));
        EXPECT_FALSE(Enabled(page, sub1.resolution));
    });
}

TEST_F(VideoPagesESimTest, HaldenWithoutSubStreamsShowsThemOffAndSavesTheMainStream)
{
    using pelion::settings::res::kHaldenStreams;
    OpenPage<CPageHaldenVideo>(u"27:0", u"CPageHaldenVideo", [&](CProPageContainerDialog& dialog,
                                                                  CPageHaldenVideo& page) {
        EXPECT_EQ(page.StreamElement(1), nullptr);
        EXPECT_EQ(page.StreamElement(2), nullptr);
        for (int sub = 1; sub < 3; ++sub) {
            EXPECT_FALSE(page.Checked(kHaldenStreams[sub].enable));
            EXPECT_FALSE(Enabled(page, kHaldenStreams[sub].enable));
            EXPECT_FALSE(Enabled(page, kHaldenStreams[sub].codec));
        }
        EXPECT_FALSE(Enabled(page, kHaldenStreams[0].bitrate)) << "M-JPEG uses no bit rate";
        EXPECT_TRUE(Enabled(page, kHaldenStreams[0].quality));
        Pick(page, kHaldenStreams[0].quality, u"5");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("27:0", "<wq:mjpeg_setting GOV.Length='30' FPS='15' Compression='5'/>"));
    });
}

TEST_F(VideoPagesESimTest, TessarChecksATypedBitRateOnlyWhileItRatesTheStreamAndKeepsWhatItsListsLack)
{
    OpenPage<CPageTessarVideo>(u"28:0", u"CPageTessarVideo", [&](CProPageContainerDialog& dialog,
                                                                  CPageTessarVideo& page) {
        EXPECT_TRUE(page.BitRate(false).typed);
        EXPECT_EQ(Text(page, IDC_TESSAR_MPEG4_RANGE), u"(64~6000)");
        EXPECT_TRUE(page.GetDlgItem(IDC_TESSAR_MPEG4_BITRATE)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_TESSAR_MPEG4_BITRATE_LIST)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(IDC_TESSAR_H264_BITRATE_LIST)->IsWindowVisible()) << "a list of bit rates";
        EXPECT_EQ(page.Items(IDC_TESSAR_H264_BITRATE_LIST), (Texts{u"512", u"1024", u"2048"}));
        EXPECT_EQ(page.Shown(IDC_TESSAR_MPEG4_FPS), u"7") << "shown as stored, though NTSC offers 30 and 15";
        EXPECT_EQ(page.Items(IDC_TESSAR_JPEG_RESOLUTION), (Texts{u"720x480", u"352x240"}));
        EXPECT_FALSE(Enabled(page, IDC_TESSAR_H264_RESOLUTION)) << "jpeg-mpeg4 streams no H.264";
        EXPECT_TRUE(page.Checked(IDC_TESSAR_MPEG4_BY_QUALITY));
        EXPECT_FALSE(Enabled(page, IDC_TESSAR_MPEG4_BITRATE));
        EXPECT_FALSE(page.GetDlgItem(IDC_TESSAR_VALUE)->IsWindowVisible());
        EXPECT_FALSE(page.IsModified());

        // The stored 8000 is out of range, but the stream is rated by quality: nothing blocks.
        Pick(page, IDC_TESSAR_JPEG_QUALITY, u"Low");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("28:0", "<wq:mjpeg_setting resolution='720x480' quality='Low' fps='15'/>"));
        EXPECT_TRUE(RecorderHas("28:0", "fps='7'")) << "the MPEG-4 rate kept";

        Pick(page, IDC_TESSAR_MPEG4_QUALITY, u"Customize");
        EXPECT_TRUE(page.GetDlgItem(IDC_TESSAR_VALUE)->IsWindowVisible());
        EXPECT_EQ(page.Items(IDC_TESSAR_VALUE).size(), 10u);
        page.CheckDlgButton(IDC_TESSAR_MPEG4_BY_QUALITY, BST_UNCHECKED);
        page.CheckDlgButton(IDC_TESSAR_MPEG4_BY_BITRATE, BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TESSAR_MPEG4_BY_BITRATE, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_TESSAR_MPEG4_BY_BITRATE)->GetSafeHwnd()));
        EXPECT_TRUE(Enabled(page, IDC_TESSAR_MPEG4_BITRATE));
        EXPECT_FALSE(Enabled(page, IDC_TESSAR_MPEG4_QUALITY));
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], u"Bitrate is illegal!");

        // The codec change checks the page first: refused, the stored codecs are shown again.
        boxes.texts.clear();
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        ASSERT_EQ(boxes.texts.size(), 2u);
        EXPECT_EQ(boxes.texts[0], u"Would you like to change [Video Codec] to jpeg-h264, [Recording Codec] to jpeg ?");
        EXPECT_EQ(boxes.texts[1], u"Bitrate is illegal!");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (Texts{u"jpeg", u"mpeg4"}));

        Type(page, IDC_TESSAR_MPEG4_BITRATE, "6000", IDC_RECORD_CHANNEL_NAME);
        boxes.texts.clear();
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-h264");
        EXPECT_EQ(boxes.texts.size(), 1u);
        EXPECT_TRUE(RecorderHas("28:0", "enable_bitrate='1' bitrate='6000'"));
        EXPECT_TRUE(RecorderHas("28:0", "record_codec='jpeg' video_codecs='jpeg-h264'"));
        EXPECT_TRUE(Enabled(page, IDC_TESSAR_H264_RESOLUTION)) << "the H.264 group now";
        EXPECT_FALSE(Enabled(page, IDC_TESSAR_MPEG4_RESOLUTION));
    });
}

} // namespace
} // namespace pelion::settings::test
