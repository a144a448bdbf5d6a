// The HikVision video page in the page container dialog against the simulated recorder, as an
// operator uses it: open the camera, pick the video tab, change the resolution, choose "User
// Define" and type a bandwidth, move the I-frame slider, Apply, the recorder's camera holds them;
// open the camera again and the page shows what the recorder holds; a camera bandwidth chosen
// afterwards keeps the custom value stored.

#include "Pelion/settings/camera/video/CPageHikVisionVideo.h"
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
            return dock != nullptr && dock->has_detail && dock->profile != nullptr && dock->profile->IsReady();
        }));
    }
    wq::CEleChannel* Stored(const char16_t* id) const
    {
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        return container != nullptr ? container->FindChannelById(id) : nullptr;
    }
    void Open(const std::function<void(CProPageContainerDialog&, CPageHikVisionVideo&)>& act)
    {
        CProPageContainerDialog dialog(Stored(u"1:0"), nullptr, nullptr, controller.get());
        RunModal(dialog, [&] {
            auto* page = dynamic_cast<CPageHikVisionVideo*>(dialog.Catalogue().Page(u"CPageHikVisionVideo"));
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
    bool RecorderHas(const std::string& text, uint32_t ms = 20000)
    {
        return PumpUntil([&] { return cameras.Detail("1:0").find(text) != std::string::npos; }, ms);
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

} // namespace
} // namespace pelion::settings::test
