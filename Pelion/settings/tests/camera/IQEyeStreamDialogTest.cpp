// The per-stream video settings dialog of second-generation IQEye cameras: the groups a stream's
// codec enables, the H.264 values a stream carrying H.264 hands to the other streams on OK,
// Cancel writing nothing, and a slider whose drag has not ended keeping its value.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/settings/camera/video/CDlgIQEyeVideoSettings.h"
#include "Pelion/settings/camera/video/VideoPageResourceD.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

#include <gtest/gtest.h>

namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;

// Opens the dialog on one of three channels, works its controls while it is up, and checks the
// channels once it has closed. SetUp gives all three streams H.264 values and hangs the profile
// tree with its lists and ranges on the main channel. SetTarget names the stream by index and must
// come before each RunModal, whose callback acts as the user. Values reach the channels only when
// the callback sends IDOK.
class IQEyeStreamDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto model = std::make_shared<wq::CCameraProfileTag>(u"IQeye:IQ862");
        model->SetReady(true);
        auto video = std::make_shared<wq::CCameraProfileTag>(u"wq:video");
        video->SetReady(true);
        video->attributes.SetAt(u"sensor_size", u"1600x1200,1280x720");
        video->attributes.SetAt(u"fps", u"15,30");
        auto jpeg = std::make_shared<wq::CCameraProfileTag>(u"wq:mjpeg_setting");
        jpeg->attributes.SetAt(u"quality", u"1,2,3");
        jpeg->attributes.SetAt(u"downsampling", u"1,2");
        auto h264 = std::make_shared<wq::CCameraProfileTag>(u"wq:h264_setting");
        h264->attributes.SetAt(u"resolution", u"1280x720,640x480");
        h264->attributes.SetAt(u"rate_control_mode", u"CBR,VBR");
        h264->attributes.SetAt(u"preference", u"Quality,Speed");
        h264->attributes.SetAt(u"deblocking", u"ON,OFF");
        h264->attributes.SetAt(u"fps", u"1~30");
        h264->attributes.SetAt(u"bitrate", u"64~8000");
        h264->attributes.SetAt(u"I_interval", u"1~300");
        video->children.push_back(jpeg);
        video->children.push_back(h264);
        model->children.push_back(video);
        // Only the main channel carries the profile; the sub-streams have none of their own, even
        // when the dialog is opened for one of them.
        main.profile = model;
        int n = 0;
        for (wq::CEleChannelIQEye* stream : {&main, &sub1, &sub2}) {
            wq::CEleChannelIQEye_video_setting& v = stream->video;
            v.video_codecs = u"h264";
            v.width = u"1280";
            v.height = u"720";
            // The braces fill the members in declaration order and every value is a string, so a
            // member inserted into either struct would shift the values without a compile error.
            v.mjpeg_setting = {u"2", u"10", u"1", u"0", u"0", u"640", u"480"};
            // Only the main stream starts at 1280x720, so a resolution wrongly copied to the
            // others would show.
            v.h264_setting = {n == 0 ? u"1280x720" : u"640x480", u"20", u"60", u"VBR", u"2000", u"Quality", u"ON"};
            ++n;
        }
    }
    static CString Text(CWnd& dialog, int id)
    {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static void Pick(CWnd& dialog, int list, int item)
    {
        // CB_SETCURSEL raises no CBN_SELCHANGE, so a picked item counts only because the dialog
        // reads its lists on OK.
        dialog.GetDlgItem(list)->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }

    wq::CEleChannelIQEye main{nullptr}, sub1{nullptr}, sub2{nullptr};
};

TEST_F(IQEyeStreamDialogTest, TheMainStreamsH264ValuesGoToEveryStreamOnOkAndCancelWritesNothing)
{
    CDlgIQEyeVideoSettings dialog;
    dialog.SetTarget(0, &main, &sub1, &sub2);
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_TRUE(dialog.GetDlgItem(CDlgIQEyeVideoSettings::kNote)->IsWindowVisible());
                  EXPECT_TRUE(Enabled(dialog, IDC_IQEYE_BITRATE));
                  EXPECT_FALSE(Enabled(dialog, IDC_IQEYE_DOWNSAMPLING)) << "no Motion JPEG stream";
                  EXPECT_FALSE(Enabled(dialog, IDC_IQEYE_H264_SIZE));
                  EXPECT_EQ(Text(dialog, IDC_IQEYE_BITRATE_TEXT), u"2000");
                  // 5000 lies inside the profile's 64~8000 and differs from the stored 2000, so it
                  // can be told apart in every stream afterwards.
                  dialog.EndDrag(IDC_IQEYE_BITRATE, 5000);
                  // Item 0 of the list CBR,VBR replaces the stored VBR.
                  Pick(dialog, IDC_IQEYE_RATE_CONTROL, 0);
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    // The frame rate was not touched and is 20 everywhere, while bitrate and rate control must now
    // match in all three streams, not just in the one the dialog was opened for.
    for (const wq::CEleChannelIQEye* stream : {&main, &sub1, &sub2}) {
        EXPECT_EQ(stream->video.h264_setting.bitrate, u"5000");
        EXPECT_EQ(stream->video.h264_setting.rate_control_mode, u"CBR");
        EXPECT_EQ(stream->video.h264_setting.fps, u"20");
    }
    EXPECT_EQ(sub1.video.h264_setting.resolution, u"640x480") << "the resolution is each stream's own";

    dialog.SetTarget(1, &main, &sub1, &sub2);
    // This callback never sends IDOK, so the run ends as IDCANCEL. The 5000 expected below is what
    // the first run stored; a leaked edit would read 100.
    EXPECT_EQ(RunModal(dialog, [&] { dialog.EndDrag(IDC_IQEYE_BITRATE, 100); }), IDCANCEL);
    EXPECT_EQ(sub1.video.h264_setting.bitrate, u"5000") << "Cancel writes nothing";
}

TEST_F(IQEyeStreamDialogTest, AJpegSubStreamKeepsItsOwnValuesAndAnUnfinishedDragKeepsTheOldValue)
{
    // Only this stream changes codec. Main and the second sub-stream still carry H.264, yet the
    // H.264 group must be grey, so it is the target's own codec that decides.
    sub1.video.video_codecs = u"jpeg";
    sub1.video.mjpeg_setting.width = u"320";
    sub1.video.mjpeg_setting.height = u"240";
    CDlgIQEyeVideoSettings dialog;
    dialog.SetTarget(1, &main, &sub1, &sub2);
    EXPECT_EQ(RunModal(dialog, [&] {
                  EXPECT_FALSE(dialog.GetDlgItem(CDlgIQEyeVideoSettings::kNote)->IsWindowVisible());
                  EXPECT_FALSE(Enabled(dialog, IDC_IQEYE_BITRATE)) << "no H.264 stream";
                  EXPECT_TRUE(Enabled(dialog, IDC_IQEYE_DOWNSAMPLING));
                  EXPECT_FALSE(Enabled(dialog, IDC_IQEYE_QUALITY)) << "a sub-stream's quality is the main stream's";
                  EXPECT_EQ(Text(dialog, IDC_IQEYE_JPEG_SIZE), u"320x240") << "a size the list lacks, added";
                  // Drag moves the slider without ending the move, unlike EndDrag in the test
                  // above. Until the end arrives the text stays at 10, and OK stores 10 rather
                  // than 25.
                  dialog.Drag(IDC_IQEYE_JPEG_FPS, 25);
                  EXPECT_EQ(Text(dialog, IDC_IQEYE_JPEG_FPS_TEXT), u"10");
                  // Item 1 of the list 1,2 is the value 2, which differs from the stored 1 and so
                  // proves that OK did write this stream.
                  Pick(dialog, IDC_IQEYE_DOWNSAMPLING, 1);
                  dialog.SendMessage(WM_COMMAND, IDOK, 0);
              }),
              IDOK);
    EXPECT_EQ(sub1.video.mjpeg_setting.fps, u"10") << "the drag did not end";
    EXPECT_EQ(sub1.video.mjpeg_setting.downsampling, u"2");
    EXPECT_EQ(main.video.h264_setting.bitrate, u"2000") << "a JPEG stream hands nothing on";
    // Main started with the same downsampling of 1, so a 2 here would mean that the sub-stream's
    // choice had spread.
    EXPECT_EQ(main.video.mjpeg_setting.downsampling, u"1");
}

} // namespace
