// The HikVision video page in the page container dialog against the simulated recorder, as an
// operator uses it: open the camera, pick the video tab, change the resolution, choose "User
// Define" and type a bandwidth, move the I-frame slider, Apply, the recorder's camera holds them;
// open the camera again and the page shows what the recorder holds; a camera bandwidth chosen
// afterwards keeps the custom value stored.

#include "Pelion/settings/camera/video/CPageHalden2Video.h"
#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"
#include "Pelion/settings/camera/video/CPageHikVisionVideoV2.h"
#include "Pelion/settings/camera/video/CPagePelco2Video.h"
#include "Pelion/settings/camera/video/CPageSamsung2Video.h"
#include "Pelion/settings/camera/video/CPageSamsung2Video33.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/camera/CameraPageSimFixture.h"
#include "Pelion/settings/tests/camera/VideoCamerasC.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannelHikVision.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/mfc/Controls.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

#include <type_traits>

namespace pelion::settings::test {
namespace {

using namespace pelion::settings::res;
using pelion::test::RunModal;
namespace video = pelion::settings::video;

// Drives the video pages of several camera makers inside the container dialog and compares two
// sides after each step: what the controls show and what the simulated recorder stores. Open runs
// a test's steps while the dialog is modal, Slide, Pick and Tick play the operator, and
// RecorderHas looks for attribute text in the recorder's copy of a camera. Ordinary edits wait for
// Apply, whereas codec changes and the sub-stream switch are put as a question and sent on Yes.
// The answer to such questions is set in boxes.answer beforehand and stays in force until a test
// changes it; boxes.texts collects the questions and refusals shown.
class VideoPagesCSimTest : public CameraPageSimFixture {
protected:
    bool AddCameras(wq::sim::SimCameraModel& model) override { return AddVideoCamerasC(model); }
    std::vector<std::pair<const char16_t*, bool>> Awaited() const override
    {
        // These are the main channels the tests below open. The sub-stream 2:1 is not in the list;
        // AlsoReady looks for it through its parent.
        return {{u"1:0", true}, {u"2:0", true}, {u"3:0", true}, {u"4:0", true}, {u"5:0", true}, {u"6:0", true}, {u"7:0", true}};
    }
    bool AlsoReady() const override
    {
        // The sub-stream of the second camera is listed with its settings.
        const wq::CEleChannel* gate = Stored(u"2:0");
        // The count is tested first, so GetSubChannel(0) is not reached while the list is still
        // empty. An entry without detail counts as not ready too, because the sub-stream test
        // reads its resolutions and bandwidth as soon as the page is open.
        return gate->GetSubChannelCount() >= 1 && gate->GetSubChannel(0)->has_detail;
    }
    // Shows one page of one camera and runs act on it. type_identity_t keeps Page out of template
    // deduction: a lambda can then convert to std::function, and Page comes from the explicit
    // argument or the default. Id, name and Page belong together, so a test for another maker's
    // page passes all three.
    template <class Page = CPageHikVisionVideo>
    void Open(const std::function<void(CProPageContainerDialog&, std::type_identity_t<Page>&)>& act, const char16_t* id = u"1:0",
              const char16_t* name = u"CPageHikVisionVideo")
    {
        // A new dialog is built per call, so a second Open in the same test shows what the page
        // loads afresh, not controls left over from the first.
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            // The cast gives null both when there is no such page and when the page is of another
            // class, so a name that does not fit Page ends at the assertion below. An ASSERT in
            // here leaves the lambda, not the test: the statements after Open still run.
            auto* page = dynamic_cast<Page*>(dialog.Catalogue().Page(name));
            ASSERT_NE(page, nullptr);
            // The tab has to be in front before act runs, because IsWindowVisible reports a
            // control as hidden while its parent page is hidden, and several tests check
            // visibility.
            ASSERT_TRUE(ShowTabOf(dialog.Catalogue(), *page)) << "the video tab";
            act(dialog, *page);
        });
    }
    // Plays a drag of a slider. Setting the position by message does not notify the parent, so the
    // two scroll messages a real drag would cause are sent by hand: tracking with the position in
    // the high word, then the end of the scroll. The last parameter carries the slider's handle,
    // which tells the page which slider moved.
    static void Slide(CWnd& page, int slider, int position)
    {
        CWnd* control = page.GetDlgItem(slider);
        control->SendMessage(TBM_SETPOS, TRUE, position);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    // Opens the two-stream page on 2:0, the camera whose first sub-channel AlsoReady has seen with
    // its detail.
    void OpenSub(const std::function<void(CProPageContainerDialog&, CPageHikVisionVideoV2&)>& act)
    {
        Open<CPageHikVisionVideoV2>(act, u"2:0", u"CPageHikVisionVideoV2");
    }
};

// Two dialogs in turn on camera 1:0. The first edits and applies; the second must show the same
// values from what was stored, then switches back to a bandwidth of the camera without losing the
// typed one.
TEST_F(VideoPagesCSimTest, TheStreamAndAUserDefinedBandwidthReachTheRecorderAndShowWhenOpenedAgain)
{
    const HikVisionStreamIds& ids = kHikVisionMainStream;
    Open([&](CProPageContainerDialog& dialog, CPageHikVisionVideo& page) {
        EXPECT_EQ(page.GetControlText(ids.codec), u"h264");
        EXPECT_EQ(page.Shown(ids.resolution), u"704x576");
        EXPECT_EQ(page.Items(ids.bandwidth), (std::vector<CString>{u"512", u"1024", u"2048", u"User Define"}));
        EXPECT_EQ(page.Shown(ids.bandwidth), u"1024");
        EXPECT_FALSE(page.GetDlgItem(ids.custom)->IsWindowVisible()) << "a camera bandwidth: no box";
        EXPECT_EQ(page.Shown(ids.gov), u"IP");
        EXPECT_FALSE(page.GetDlgItem(ids.gov)->IsWindowEnabled()) << "the camera's GOP structure is shown only";
        EXPECT_EQ(page.GetDlgItem(ids.slider)->SendMessage(TBM_GETRANGEMAX), 400);
        EXPECT_EQ(page.GetControlText(ids.sliderText), u"50");
        // Filling the controls on opening must not count as an edit, or the page would look
        // changed before the operator touched it.
        EXPECT_FALSE(page.IsModified());

        Pick(page, ids.resolution, u"352x288");
        Pick(page, ids.bandwidth, u"User Define");
        EXPECT_TRUE(page.GetDlgItem(ids.custom)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(ids.custom)->IsWindowEnabled());
        // Nothing has been typed yet, and the box holds 3000 while the list showed 1024: the
        // custom bandwidth is a value of its own, not a copy of the camera's.
        EXPECT_EQ(page.GetControlText(ids.custom), u"3000");
        page.SetDlgItemText(ids.custom, u"2500");
        Slide(page, ids.slider, 75);
        // The label follows the scroll messages sent by Slide; moving the slider alone would not
        // tell the page.
        EXPECT_EQ(page.GetControlText(ids.sliderText), u"75");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        // The flag and the bandwidth are looked for as one piece of text, so they must stand side
        // by side in this order. The camera's 1024 stays stored beside the custom 2500, and the
        // flag tells which of the two applies.
        EXPECT_TRUE(RecorderHas("1:0", "enable_custom_bitrate='Y' bitrate='1024'")) << cameras.Detail("1:0");
        EXPECT_TRUE(RecorderHas("1:0", "custom_bitrate='2500'"));
        EXPECT_TRUE(RecorderHas("1:0", "i_interval='75'"));
        EXPECT_TRUE(RecorderHas("1:0", "resolution='352x288'"));
        EXPECT_FALSE(page.IsModified());
    });

    Open([&](CProPageContainerDialog& dialog, CPageHikVisionVideo& page) {
        // The new page may still receive the recorder's change after it opens, so the test pumps
        // messages until the resolution has arrived. It is an ASSERT because the checks that
        // follow would otherwise compare values that have not settled.
        ASSERT_TRUE(PumpUntil([&] { return page.Shown(ids.resolution) == u"352x288"; }, 5000));
        EXPECT_EQ(page.Shown(ids.bandwidth), u"User Define");
        EXPECT_TRUE(page.GetDlgItem(ids.custom)->IsWindowVisible());
        EXPECT_EQ(page.GetControlText(ids.custom), u"2500");
        EXPECT_EQ(page.GetControlText(ids.sliderText), u"75");
        EXPECT_FALSE(page.IsModified());

        // A camera bandwidth again: the custom value stays stored for later.
        Pick(page, ids.bandwidth, u"2048");
        EXPECT_FALSE(page.GetDlgItem(ids.custom)->IsWindowVisible());
        EXPECT_TRUE(dialog.Apply());
        // Only the flag and the camera bandwidth change here. The 2500 checked next is what the
        // box can offer when the operator goes back to the custom choice.
        EXPECT_TRUE(RecorderHas("1:0", "enable_custom_bitrate='N' bitrate='2048'")) << cameras.Detail("1:0");
        EXPECT_TRUE(RecorderHas("1:0", "custom_bitrate='2500'"));
    });
}

// Follows the sub-stream 2:1 of camera 2:0 through its whole cycle: refused, switched on, edited
// together with the main stream, switched off. The switch goes out at once after the question,
// while resolution and bandwidth wait for Apply.
TEST_F(VideoPagesCSimTest, TheSubStreamIsSwitchedOnAskedAndSentAtOnceAndACustomBandwidthIsChecked)
{
    const HikVisionStreamIds& main = kHikVisionMainStream;
    const HikVisionStreamIds& sub = kHikVisionSubStream;
    OpenSub([&](CProPageContainerDialog& dialog, CPageHikVisionVideoV2& page) {
        ASSERT_NE(page.SubElement(), nullptr);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_UNCHECKED);
        EXPECT_FALSE(page.GetDlgItem(sub.resolution)->IsWindowEnabled()) << "the sub-stream is off";
        // The list is filled although the control is disabled, so switching the stream on later
        // only has to enable it.
        EXPECT_EQ(page.Items(sub.resolution), (std::vector<CString>{u"352x288", u"176x144"}));
        EXPECT_EQ(page.Shown(sub.bandwidth), u"512");
        EXPECT_FALSE(page.IsModified());

        // No: the box is cleared again and nothing is sent.
        boxes.answer = IDNO;
        // The count is taken before the tick, so that one more text afterwards proves exactly one
        // question. The check on it is an ASSERT because back() needs an entry to read.
        const size_t before = boxes.texts.size();
        Tick(page, IDC_HIKVISION_SUB_ENABLE, true);
        ASSERT_EQ(boxes.texts.size(), before + 1);
        EXPECT_EQ(boxes.texts.back(), u"Would you like to enable sub channel 1?");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_UNCHECKED);
        // The element itself must be untouched as well as the box; otherwise a later Apply could
        // still send the change the operator refused.
        EXPECT_EQ(page.SubElement()->video.enabled, u"N");

        // Yes: both elements at once, the sub-stream on.
        boxes.answer = IDYES;
        Tick(page, IDC_HIKVISION_SUB_ENABLE, true);
        EXPECT_TRUE(RecorderHas("2:1", "<wq:video channel_id='2:1' enabled='Y'")) << cameras.Detail("2:1");
        // The recorder holds the change before the dialog's own element does. The test waits for
        // the element, since the box and the enabled state checked next depend on it.
        ASSERT_TRUE(CaughtUp([&] { return page.SubElement()->video.enabled == u"Y"; }));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_CHECKED);
        EXPECT_TRUE(page.GetDlgItem(sub.resolution)->IsWindowEnabled());
        EXPECT_EQ(page.SubElement()->modified_sections, 0u) << "sent: nothing waits for Apply";

        // A custom bandwidth outside the profile's range is refused, naming the bandwidth.
        Pick(page, main.bandwidth, u"User Define");
        // 20 lies below the lower bound of 32 that the message names. The texts are cleared before
        // Apply, so a size of 1 proves that this one refusal was the only message.
        page.SetDlgItemText(main.custom, u"20");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Bandwidth"), -1) << boxes.texts[0].ToUtf8();
        EXPECT_NE(boxes.texts[0].Find(u"32~8192"), -1) << boxes.texts[0].ToUtf8();
        page.SetDlgItemText(main.custom, u"64");
        // The valid 64 belongs to the main stream and the resolution to the sub-stream, so this
        // one Apply has to save two elements: 2:0 and 2:1 are both checked below.
        Pick(page, sub.resolution, u"176x144");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("2:0", "custom_bitrate='64'")) << cameras.Detail("2:0");
        EXPECT_TRUE(RecorderHas("2:1", "resolution='176x144'")) << cameras.Detail("2:1");
        EXPECT_EQ(page.SubElement()->GetName(), u"Gate - Sub1");
        // Waits until the local element holds the applied resolution, so that switching off starts
        // from a settled state.
        ASSERT_TRUE(CaughtUp([&] { return page.SubElement()->video.mpeg4_setting.resolution == u"176x144"; }));

        // Off again: asked, and sent at once.
        // (When the sub-stream records on a schedule by now, a second question asks to stop it first.)
        boxes.texts.clear();
        Tick(page, IDC_HIKVISION_SUB_ENABLE, false);
        ASSERT_FALSE(boxes.texts.empty());
        // front() is used here, unlike back() above, because a second question may follow the one
        // being checked.
        EXPECT_EQ(boxes.texts.front(), u"Would you like to disable sub channel 1?");
        EXPECT_TRUE(RecorderHas("2:1", "<wq:video channel_id='2:1' enabled='N'")) << cameras.Detail("2:1");
        // The recorder's notices of the two sends reload the page; it ends with the stream off.
        ASSERT_TRUE(CaughtUp([&] { return page.SubElement()->video.enabled == u"N"; }));
        // The switch-off has already reached the element, but the controls follow when the page
        // reloads. The test therefore polls the control and does not read it once.
        EXPECT_TRUE(PumpUntil([&] { return page.GetDlgItem(sub.resolution)->IsWindowEnabled() == FALSE; }, 10000));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_UNCHECKED);
    });
}

// Shows the two ways a change leaves the page on camera 3:0: profile and image size go with Apply,
// a codec goes as soon as its question is answered with Yes.
TEST_F(VideoPagesCSimTest, PelcoImageSizeAndProfileReachTheRecorderAndACodecChangeIsAskedAndSentAtOnce)
{
    Open<CPagePelco2Video>([&](CProPageContainerDialog& dialog, CPagePelco2Video& page) {
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"mpeg4");
        EXPECT_TRUE(page.GetDlgItem(CCameraVideoPage::kRecordingFormatList)->IsWindowEnabled()) << "a pair";
        EXPECT_EQ(page.Items(IDC_PELCO2_FPS).size(), 30u);
        EXPECT_EQ(page.Shown(IDC_PELCO2_FPS), u"15.0");
        EXPECT_EQ(page.GetControlText(IDC_PELCO2_BITRATE), u"2048") << "High, stream 1";
        EXPECT_FALSE(page.IsModified());

        // The size range and the bit rate are derived from the profile: going from High to Low
        // takes the bit rate from 2048 to 512 without either field being edited.
        Pick(page, IDC_PELCO2_PROFILE, u"Low");
        EXPECT_EQ(page.GetControlText(IDC_PELCO2_VIDEO_SIZE), u"320x240") << "the third range";
        EXPECT_EQ(page.GetControlText(IDC_PELCO2_BITRATE), u"512");
        Pick(page, IDC_PELCO2_IMAGE_SIZE, u"320x240");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("3:0", "profile='Low'")) << cameras.Detail("3:0");
        EXPECT_TRUE(RecorderHas("3:0", "width='320' height='240'"));

        // A single codec proposes itself as the recorded one; No shows the stored pair again.
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_EQ(boxes.texts.back(), u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        // One pick proposed a change to both lists, so No has to put both back. Otherwise the page
        // would show a pair that the recorder does not hold.
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"mpeg4");
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        EXPECT_TRUE(RecorderHas("3:0", "video_codecs='jpeg'")) << cameras.Detail("3:0");
        // The page must have taken over the new codec too, because the enabled state of the stream
        // controls checked next depends on it.
        EXPECT_EQ(page.LoadedVideoCodec(), u"jpeg");
        EXPECT_FALSE(page.GetDlgItem(IDC_PELCO2_PROFILE)->IsWindowEnabled()) << "no MPEG-4 stream";
        EXPECT_TRUE(page.GetDlgItem(IDC_PELCO2_IMAGE_SIZE)->IsWindowEnabled());
        EXPECT_FALSE(page.IsModified());
    }, u"3:0", u"CPagePelco2Video");
}

// Covers the peak bit rate of camera 4:0, whose lower bound moves with the target, and the
// difference between a field that is left and one that is still being edited when the save runs.
TEST_F(VideoPagesCSimTest, HaldenPeakBitrateFollowsTheTargetAndTheStreamReachesTheRecorder)
{
    Open<CPageHalden2Video>([&](CProPageContainerDialog& dialog, CPageHalden2Video& page) {
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HALDEN2_CBR), BST_CHECKED);
        EXPECT_TRUE(page.GetDlgItem(IDC_HALDEN2_BITRATE)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_HALDEN2_QUALITY)->IsWindowEnabled()) << "CBR";
        EXPECT_EQ(page.GetControlText(IDC_HALDEN2_PEAK), u"400") << "the stored peak, shown as stored";
        EXPECT_EQ(page.PeakMinimum(), 307);
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_HALDEN2_BITRATE, u"512");
        // The bound is 512 x 1.2 = 614.4, shown as 614. The stored peak of 400 was above the
        // former minimum of 307 but is below the new one, so it is raised to 614.
        EXPECT_EQ(page.GetControlText(IDC_HALDEN2_PEAK), u"614");
        EXPECT_EQ(page.GetControlText(IDC_HALDEN2_PEAK_RANGE), u"(614~6000)");
        // Left with a value below the minimum, the peak goes back to it.
        page.SetDlgItemText(IDC_HALDEN2_PEAK, u"600");
        // Setting the text from code does not move the focus, so the notice of leaving the field
        // is sent by hand, with the control id in the low word and the code in the high word.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HALDEN2_PEAK, EN_KILLFOCUS), 0);
        EXPECT_EQ(page.GetControlText(IDC_HALDEN2_PEAK), u"614");
        // A GOP typed out of range and not left is refused by the save.
        page.SetDlgItemText(IDC_HALDEN2_GOP, u"91");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"GOP Size"), -1) << boxes.texts[0].ToUtf8();
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HALDEN2_GOP, EN_KILLFOCUS), 0);
        EXPECT_EQ(page.GetControlText(IDC_HALDEN2_GOP), u"1");
        Pick(page, IDC_HALDEN2_SEQUENCE, u"IBP");
        EXPECT_TRUE(dialog.Apply());
        for (const char* held : {"target_bitrate='512'", "peak_bitrate='614'", "gop='1'", "sequence='IBP'"})
            EXPECT_TRUE(RecorderHas("4:0", held)) << held << " in " << cameras.Detail("4:0");

        // JPEG, asked and sent at once: the bit rate and CBR close, and the stream goes VBR.
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        EXPECT_TRUE(RecorderHas("4:0", "video_codecs='jpeg'")) << cameras.Detail("4:0");
        EXPECT_TRUE(RecorderHas("4:0", "record_codec='jpeg'"));
        // Nobody picked VBR: it comes with the codec. The stream had been CBR, a choice that is
        // closed once the stream is JPEG.
        EXPECT_TRUE(RecorderHas("4:0", "quality_mode='VBR'"));
        EXPECT_FALSE(page.GetDlgItem(IDC_HALDEN2_BITRATE)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_HALDEN2_CBR)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(IDC_HALDEN2_RESOLUTION)->IsWindowEnabled());
        EXPECT_FALSE(page.IsModified());
    }, u"4:0", u"CPageHalden2Video");
}

// On camera 5:0 the sizes of the three streams move together, and the JPEG rates on offer depend
// on the size and on the codec pair.
TEST_F(VideoPagesCSimTest, SamsungStreamsShareOneResolutionAndTheJpegRatesFollowIt)
{
    Open<CPageSamsung2Video33>([&](CProPageContainerDialog& dialog, CPageSamsung2Video33& page) {
        EXPECT_EQ(page.Items(CCameraVideoPage::kVideoFormatList), (std::vector<CString>{u"jpeg-mpeg4", u"jpeg-h264"}));
        // The recording list offers the two halves of the pair in use, jpeg-h264, so a recorded
        // codec is one the camera streams.
        EXPECT_EQ(page.Items(CCameraVideoPage::kRecordingFormatList), (std::vector<CString>{u"jpeg", u"h264"}));
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"h264");
        EXPECT_FALSE(page.GetDlgItem(IDC_SAMSUNG33_VIDEO_SYSTEM)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(IDC_SAMSUNG33_MPEG4_RESOLUTION)->IsWindowEnabled()) << "no MPEG-4 stream";
        // First size, the top H.264 rate: the two highest JPEG rates are not offered.
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_JPEG_FPS), (std::vector<CString>{u"20", u"15"}));
        EXPECT_EQ(page.Shown(IDC_SAMSUNG33_JPEG_FPS), u"15");
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_SAMSUNG33_H264_RESOLUTION, u"320x240");
        EXPECT_EQ(page.Shown(IDC_SAMSUNG33_JPEG_RESOLUTION), u"320x240") << "one shared resolution";
        // The MPEG-4 list follows although it is disabled, so the shared size is already right if
        // that stream comes into use.
        EXPECT_EQ(page.Shown(IDC_SAMSUNG33_MPEG4_RESOLUTION), u"320x240");
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_JPEG_FPS).size(), 4u);
        // 30 can be picked only now: at the first size the list held just 20 and 15, at 320x240 it
        // has four entries.
        Pick(page, IDC_SAMSUNG33_JPEG_FPS, u"30");
        EXPECT_TRUE(dialog.Apply());
        for (const char* held : {"<wq:mjpeg_setting resolution='320x240' fps='30'", "<wq:h264_setting resolution='320x240'"})
            EXPECT_TRUE(RecorderHas("5:0", held)) << held << " in " << cameras.Detail("5:0");

        // A combination is asked; Yes sends it at once.
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg-mpeg4");
        ASSERT_FALSE(boxes.texts.empty());
        // The recorded codec was h264, which is no part of jpeg-mpeg4, so the question proposes a
        // new one along with the pair.
        EXPECT_EQ(boxes.texts.back(), u"Would you like to change [Video Codec] to jpeg-mpeg4, [Recording Codec] to jpeg ?");
        EXPECT_TRUE(RecorderHas("5:0", "video_codecs='jpeg-mpeg4'")) << cameras.Detail("5:0");
        EXPECT_TRUE(PumpUntil([&] { return page.LoadedVideoCodec() == u"jpeg-mpeg4"; }, 5000));
        // The list is built again for the new pair and now has three entries; the 30 stored a
        // moment ago is not among them.
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_JPEG_FPS), (std::vector<CString>{u"25", u"20", u"15"}));
        EXPECT_TRUE(page.GetDlgItem(IDC_SAMSUNG33_MPEG4_RESOLUTION)->IsWindowEnabled());
    }, u"5:0", u"CPageSamsung2Video33");
}

// In this mode the quality is a level from 20 down to 1, and the target is typed within a range
// that depends on the picture size.
TEST_F(VideoPagesCSimTest, SamsungIpolisShowsCompressionLevelsAndBoundsTheTargetBySize)
{
    Open<CPageSamsung2Video>([&](CProPageContainerDialog& dialog, CPageSamsung2Video& page) {
        EXPECT_EQ(page.Mode(), video::Samsung2Mode::Ipolis);
        const std::vector<CString> quality = page.Items(IDC_SAMSUNG33_JPEG_QUALITY);
        ASSERT_EQ(quality.size(), 20u);
        EXPECT_EQ(page.Shown(IDC_SAMSUNG33_JPEG_QUALITY), u"20 (Worst)") << "a stored 20: the first level";
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_JPEG_FPS).size(), 30u);
        EXPECT_EQ(page.Shown(IDC_SAMSUNG33_JPEG_FPS), u"15");
        EXPECT_EQ(page.GetControlText(IDC_SAMSUNG2_H264_TARGET), u"5000");
        EXPECT_EQ(page.GetControlText(IDC_SAMSUNG2_H264_TARGET_RANGE), u"(100~6000Kbps)");
        EXPECT_TRUE(page.GetDlgItem(IDC_SAMSUNG2_H264_TARGET)->IsWindowEnabled()) << "CBR on a streamed H.264";
        EXPECT_FALSE(page.GetDlgItem(IDC_SAMSUNG2_MPEG4_TARGET)->IsWindowEnabled()) << "no MPEG-4 stream";
        EXPECT_FALSE(page.IsModified());

        Pick(page, IDC_SAMSUNG33_H264_RESOLUTION, u"320x240");
        EXPECT_EQ(page.GetControlText(IDC_SAMSUNG2_H264_TARGET_RANGE), u"(100~3000Kbps)");
        // 5000 was within 100 to 6000 but lies above the new upper bound of 3000, so the field is
        // cut down to that bound.
        EXPECT_EQ(page.GetControlText(IDC_SAMSUNG2_H264_TARGET), u"3000") << "beyond the new range";
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_H264_FPS).size(), 15u);
        // The text starts with digits but has a letter in it. It must be refused as a whole and
        // not be read as 30.
        page.SetDlgItemText(IDC_SAMSUNG2_H264_TARGET, u"30a1");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Target Bitrate"), -1) << boxes.texts[0].ToUtf8();
        page.SetDlgItemText(IDC_SAMSUNG2_H264_TARGET, u"2500");
        Pick(page, IDC_SAMSUNG33_JPEG_QUALITY, u"1 (Best)");
        Pick(page, IDC_SAMSUNG2_H264_PROFILE, u"Baseline");
        // H.264 allows CABAC only above the Baseline profile, so that profile leaves a single
        // entropy coding, and the save must store it without a pick.
        EXPECT_EQ(page.Items(IDC_SAMSUNG2_H264_ENTROPY), (std::vector<CString>{u"CAVLC"}));
        EXPECT_TRUE(dialog.Apply());
        // The JPEG stream keeps 640x480 while H.264 goes to 320x240: on this page the sizes are
        // separate, unlike the shared one of CPageSamsung2Video33.
        for (const char* held : {"target_bitrate='2500'", "resolution='320x240'", "entropy_coding='CAVLC'",
                                 "<wq:mjpeg_setting resolution='640x480' fps='15' quality='1'"})
            EXPECT_TRUE(RecorderHas("6:0", held)) << held << " in " << cameras.Detail("6:0");
    }, u"6:0", u"CPageSamsung2Video");
}

// The same page class in its other mode: the target is chosen from levels, and the level number is
// stored, not the rate shown beside it.
TEST_F(VideoPagesCSimTest, SamsungNetiShowsBitrateLevelsAndKeepsAStoredTargetNoLevelMatches)
{
    Open<CPageSamsung2Video>([&](CProPageContainerDialog& dialog, CPageSamsung2Video& page) {
        EXPECT_EQ(page.Mode(), video::Samsung2Mode::Neti);
        EXPECT_EQ(page.Items(IDC_SAMSUNG33_H264_QUALITY), (std::vector<CString>{u"50", u"40", u"30", u"20", u"10"}));
        const std::vector<CString> levels = page.Items(IDC_SAMSUNG2_H264_TARGET_LEVEL);
        ASSERT_EQ(levels.size(), 10u);
        EXPECT_EQ(levels.front(), u"10 (4096 Kbps)");
        EXPECT_EQ(page.Shown(IDC_SAMSUNG2_H264_TARGET_LEVEL), u"") << "a stored 0 matches no level";
        Pick(page, IDC_SAMSUNG2_H264_GOP, u"3");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("7:0", "gopsize='3'")) << cameras.Detail("7:0");
        // With no level selected, a save made for another reason must leave the stored target
        // alone. Writing the empty selection or a first entry would change a setting the operator
        // never touched.
        EXPECT_NE(cameras.Detail("7:0").find("target_bitrate='0'"), std::string::npos) << "kept";

        Pick(page, IDC_SAMSUNG2_H264_TARGET_LEVEL, u"8 (2560 Kbps)");
        EXPECT_TRUE(dialog.Apply());
        // The entry reads 8 (2560 Kbps), and 8 is what the recorder receives.
        EXPECT_TRUE(RecorderHas("7:0", "target_bitrate='8'")) << cameras.Detail("7:0");
    }, u"7:0", u"CPageSamsung2Video");
}

// Puts the pages into the larger settings dialog with two cameras in its list, where the choice of
// page depends on the selected camera.
TEST_F(VideoPagesCSimTest, TheCameraSettingsDialogShowsTheHikVisionPageOfEachChannelAndAppliesIt)
{
    CDlgCameraModifySetting dialog(nullptr, controller.get());
    dialog.SetChannelList({Stored(u"1:0")->GetGuid(), Stored(u"2:0")->GetGuid()});
    RunModal(dialog, [&] {
        CSettingPageCatalog& catalogue = dialog.Catalogue();
        // Walks through the tabs until the page's window becomes visible, and returns false for a
        // page that is missing or that no tab brings up. It changes the selected tab as it goes:
        // on success the page stays in front, on failure the last tab does.
        const auto shows = [&](const char16_t* name) {
            CWnd* page = catalogue.Page(name);
            for (int tab = 0; page != nullptr && tab < catalogue.TabWindow()->GetItemCount(); ++tab) {
                catalogue.TabWindow()->SetCurSel(tab);
                if (page->IsWindowVisible())
                    return true;
            }
            return false;
        };
        // The first camera has no sub-channels: the one-stream page, and not the other.
        EXPECT_TRUE(shows(u"CPageHikVisionVideo"));
        EXPECT_FALSE(shows(u"CPageHikVisionVideoV2"));
        auto& page = static_cast<CPageHikVisionVideo&>(*catalogue.Page(u"CPageHikVisionVideo"));
        // The failed search for the other page may have left a different tab in front, so the
        // wanted one is brought back before the edit.
        shows(u"CPageHikVisionVideo");
        Pick(page, kHikVisionMainStream.fps, u"12");
        CWnd* apply = dialog.GetDlgItem(CDlgCameraModifySetting::kApply);
        // A click is played by sending the dialog the command a button sends its parent, with the
        // button's id, the click code and its handle.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgCameraModifySetting::kApply, BN_CLICKED),
                           reinterpret_cast<LPARAM>(apply->GetSafeHwnd()));
        EXPECT_TRUE(RecorderHas("1:0", "fps='12'", 3000)) << cameras.Detail("1:0");

        // The second has one: the page of two streams.
        dialog.Tree().SelectItem(dialog.Tree().GetNextSiblingItem(dialog.Tree().GetRootItem()));
        EXPECT_TRUE(PumpUntil([&] { return shows(u"CPageHikVisionVideoV2"); }, 5000));
        boxes.answer = IDYES; //< the quit question
    });
}

} // namespace
} // namespace pelion::settings::test
