// The HikVision video page in the page container dialog against the simulated recorder, as an
// operator uses it: open the camera, pick the video tab, change the resolution, choose "User
// Define" and type a bandwidth, move the I-frame slider, Apply, the recorder's camera holds them;
// open the camera again and the page shows what the recorder holds; a camera bandwidth chosen
// afterwards keeps the custom value stored.

#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"
#include "Pelion/settings/camera/video/CPageHikVisionVideoV2.h"
#include "Pelion/settings/camera/video/CPagePelco2Video.h"
#include "Pelion/settings/camera/video/VideoPageResourceC.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/kit/CProPageContainerDialog.h"
#include "Pelion/settings/tests/KernelFixture.h"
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

class VideoPagesCSimTest : public KernelFixture {
protected:
    void InstallModels(wq::sim::RecorderSim& sim) override
    {
        ASSERT_TRUE(AddVideoCamerasC(cameras));
        cameras.Install(sim.replies(), sim.broker());
    }
    void SetUp() override
    {
        KernelFixture::SetUp();
        if (HasFatalFailure())
            return;
        unit = &LogOn();
        ASSERT_TRUE(PumpUntil([&] {
            const wq::CEleChannel* dock = Stored(u"1:0");
            const wq::CEleChannel* gate = Stored(u"2:0");
            return dock != nullptr && dock->has_detail && dock->profile != nullptr && dock->profile->IsReady() &&
                   gate != nullptr && gate->has_detail && gate->GetSubChannelCount() >= 1 &&
                   gate->GetSubChannel(0)->has_detail && gate->profile != nullptr && gate->profile->IsReady() &&
                   Stored(u"3:0") != nullptr && Stored(u"3:0")->has_detail && Stored(u"3:0")->profile != nullptr &&
                   Stored(u"3:0")->profile->IsReady();
        }));
    }
    wq::CEleChannel* Stored(const char16_t* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(id) : nullptr;
    }
    template <class Page = CPageHikVisionVideo>
    void Open(const std::function<void(CProPageContainerDialog&, std::type_identity_t<Page>&)>& act, const char16_t* id = u"1:0",
              const char16_t* name = u"CPageHikVisionVideo")
    {
        CProPageContainerDialog dialog(Stored(id), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<Page*>(dialog.Catalogue().Page(name));
            ASSERT_NE(page, nullptr);
            CSettingPageCatalog& catalogue = dialog.Catalogue();
            bool shown = false;
            for (int tab = 0; tab < catalogue.TabWindow()->GetItemCount() && !shown; ++tab) {
                catalogue.TabWindow()->SetCurSel(tab);
                shown = page->IsWindowVisible() != FALSE;
            }
            ASSERT_TRUE(shown) << "the video tab";
            act(dialog, *page);
        });
    }
    static void Pick(CWnd& page, int list, const char16_t* text)
    {
        auto* box = static_cast<CComboBox*>(page.GetDlgItem(list));
        ASSERT_NE(box, nullptr);
        const int item = box->FindStringExact(-1, text);
        ASSERT_GE(item, 0) << CString(text).ToUtf8();
        box->SetCurSel(item);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box->GetSafeHwnd()));
    }
    static void Slide(CWnd& page, int slider, int position)
    {
        CWnd* control = page.GetDlgItem(slider);
        control->SendMessage(TBM_SETPOS, TRUE, position);
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
        page.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
    }
    bool RecorderHas(const std::string& text, uint32_t ms = 20000, const char* id = "1:0")
    {
        return PumpUntil([&] { return cameras.Detail(id).find(text) != std::string::npos; }, ms);
    }
    void OpenSub(const std::function<void(CProPageContainerDialog&, CPageHikVisionVideoV2&)>& act)
    {
        Open<CPageHikVisionVideoV2>(act, u"2:0", u"CPageHikVisionVideoV2");
    }
    static void Click(CWnd& page, int id, bool on)
    {
        page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }

    wq::sim::SimCameraModel cameras;
    wq::CVantorUnit* unit = nullptr;
};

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
        EXPECT_FALSE(page.IsModified());

        Pick(page, ids.resolution, u"352x288");
        Pick(page, ids.bandwidth, u"User Define");
        EXPECT_TRUE(page.GetDlgItem(ids.custom)->IsWindowVisible());
        EXPECT_TRUE(page.GetDlgItem(ids.custom)->IsWindowEnabled());
        EXPECT_EQ(page.GetControlText(ids.custom), u"3000");
        page.SetDlgItemText(ids.custom, u"2500");
        Slide(page, ids.slider, 75);
        EXPECT_EQ(page.GetControlText(ids.sliderText), u"75");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("enable_custom_bitrate='Y' bitrate='1024'")) << cameras.Detail("1:0");
        EXPECT_TRUE(RecorderHas("custom_bitrate='2500'"));
        EXPECT_TRUE(RecorderHas("i_interval='75'"));
        EXPECT_TRUE(RecorderHas("resolution='352x288'"));
        EXPECT_FALSE(page.IsModified());
    });

    Open([&](CProPageContainerDialog& dialog, CPageHikVisionVideo& page) {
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
        EXPECT_TRUE(RecorderHas("enable_custom_bitrate='N' bitrate='2048'")) << cameras.Detail("1:0");
        EXPECT_TRUE(RecorderHas("custom_bitrate='2500'"));
    });
}

TEST_F(VideoPagesCSimTest, TheSubStreamIsSwitchedOnAskedAndSentAtOnceAndACustomBandwidthIsChecked)
{
    const HikVisionStreamIds& main = kHikVisionMainStream;
    const HikVisionStreamIds& sub = kHikVisionSubStream;
    OpenSub([&](CProPageContainerDialog& dialog, CPageHikVisionVideoV2& page) {
        ASSERT_NE(page.SubElement(), nullptr);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_UNCHECKED);
        EXPECT_FALSE(page.GetDlgItem(sub.resolution)->IsWindowEnabled()) << "the sub-stream is off";
        EXPECT_EQ(page.Items(sub.resolution), (std::vector<CString>{u"352x288", u"176x144"}));
        EXPECT_EQ(page.Shown(sub.bandwidth), u"512");
        EXPECT_FALSE(page.IsModified());

        // No: the box is cleared again and nothing is sent.
        boxes.answer = IDNO;
        const size_t before = boxes.texts.size();
        Click(page, IDC_HIKVISION_SUB_ENABLE, true);
        ASSERT_EQ(boxes.texts.size(), before + 1);
        EXPECT_EQ(boxes.texts.back(), u"Would you like to enable sub channel 1?");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_UNCHECKED);
        EXPECT_EQ(page.SubElement()->video.enabled, u"N");

        // Yes: both elements at once, the sub-stream on.
        boxes.answer = IDYES;
        Click(page, IDC_HIKVISION_SUB_ENABLE, true);
        EXPECT_TRUE(RecorderHas("enabled='Y'", 20000, "2:1")) << cameras.Detail("2:1");
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_HIKVISION_SUB_ENABLE), BST_CHECKED);
        EXPECT_TRUE(page.GetDlgItem(sub.resolution)->IsWindowEnabled());
        EXPECT_EQ(page.SubElement()->modified_sections, 0u) << "sent: nothing waits for Apply";

        // A custom bandwidth outside the profile's range is refused, naming the bandwidth.
        Pick(page, main.bandwidth, u"User Define");
        page.SetDlgItemText(main.custom, u"20");
        boxes.texts.clear();
        EXPECT_FALSE(dialog.Apply());
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_NE(boxes.texts[0].Find(u"Bandwidth"), -1) << boxes.texts[0].ToUtf8();
        EXPECT_NE(boxes.texts[0].Find(u"32~8192"), -1) << boxes.texts[0].ToUtf8();
        page.SetDlgItemText(main.custom, u"64");
        Pick(page, sub.resolution, u"176x144");
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("custom_bitrate='64'", 20000, "2:0")) << cameras.Detail("2:0");
        EXPECT_TRUE(RecorderHas("resolution='176x144'", 20000, "2:1")) << cameras.Detail("2:1");
        EXPECT_EQ(page.SubElement()->GetName(), u"Gate - Sub1");

        // Off again: asked, and sent at once.
        Click(page, IDC_HIKVISION_SUB_ENABLE, false);
        EXPECT_EQ(boxes.texts.back(), u"Would you like to disable sub channel 1?");
        EXPECT_TRUE(RecorderHas("enabled='N'", 20000, "2:1")) << cameras.Detail("2:1");
        EXPECT_FALSE(page.GetDlgItem(sub.resolution)->IsWindowEnabled());
    });
}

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

        Pick(page, IDC_PELCO2_PROFILE, u"Low");
        EXPECT_EQ(page.GetControlText(IDC_PELCO2_VIDEO_SIZE), u"320x240") << "the third range";
        EXPECT_EQ(page.GetControlText(IDC_PELCO2_BITRATE), u"512");
        Pick(page, IDC_PELCO2_IMAGE_SIZE, u"320x240");
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(dialog.Apply());
        EXPECT_TRUE(RecorderHas("profile='Low'", 20000, "3:0")) << cameras.Detail("3:0");
        EXPECT_TRUE(RecorderHas("width='320' height='240'", 20000, "3:0"));

        // A single codec proposes itself as the recorded one; No shows the stored pair again.
        boxes.answer = IDNO;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        ASSERT_FALSE(boxes.texts.empty());
        EXPECT_EQ(boxes.texts.back(), u"Would you like to change [Video Codec] to jpeg, [Recording Codec] to jpeg ?");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kVideoFormatList), u"jpeg-mpeg4");
        EXPECT_EQ(page.Shown(CCameraVideoPage::kRecordingFormatList), u"mpeg4");
        boxes.answer = IDYES;
        Pick(page, CCameraVideoPage::kVideoFormatList, u"jpeg");
        EXPECT_TRUE(RecorderHas("video_codecs='jpeg'", 20000, "3:0")) << cameras.Detail("3:0");
        EXPECT_EQ(page.LoadedVideoCodec(), u"jpeg");
        EXPECT_FALSE(page.GetDlgItem(IDC_PELCO2_PROFILE)->IsWindowEnabled()) << "no MPEG-4 stream";
        EXPECT_TRUE(page.GetDlgItem(IDC_PELCO2_IMAGE_SIZE)->IsWindowEnabled());
        EXPECT_FALSE(page.IsModified());
    }, u"3:0", u"CPagePelco2Video");
}

} // namespace
} // namespace pelion::settings::test
