// Pictures of the HikVision and second-generation Pelco video pages in the camera settings
// dialog, signed in to a simulated recorder with two HikVision cameras, a Pelco, a Halden and a
// three Samsung ones, drawn off-screen on a screen of 1366 x 768 (`make screenshots`): the
// one-stream HikVision camera on its video tab, with a camera bandwidth and with "User Define",
// the camera with a sub-stream on its page of two streams, the Pelco, the Halden and the Samsung
// cameras (newer firmware, and the older firmware's two modes).

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasC.h"
#include "platform/mfc/Controls.h"

namespace {

/** The user's own bandwidth: the list's last choice shows its box beside the list. */
void ChooseUserDefinedBandwidth(CWnd& page)
{
    constexpr int kBandwidthList = 2334;
    auto* bandwidth = static_cast<CComboBox*>(page.GetDlgItem(kBandwidthList));
    bandwidth->SetCurSel(bandwidth->GetCount() - 1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(kBandwidthList, CBN_SELCHANGE), reinterpret_cast<LPARAM>(bandwidth->GetSafeHwnd()));
}

} // namespace

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"1:0", true, u"CPageHikVisionVideo", "video-page-hikvision"},
        {u"1:0", true, u"CPageHikVisionVideo", "video-page-hikvision-user-define", &ChooseUserDefinedBandwidth},
        {u"2:0", true, u"CPageHikVisionVideoV2", "video-page-hikvision-sub-stream"},
        {u"3:0", true, u"CPagePelco2Video", "video-page-pelco2"},
        {u"4:0", true, u"CPageHalden2Video", "video-page-halden2"},
        {u"5:0", true, u"CPageSamsung2Video33", "video-page-samsung2-ipolis33"},
        {u"6:0", true, u"CPageSamsung2Video", "video-page-samsung2-ipolis"},
        {u"7:0", true, u"CPageSamsung2Video", "video-page-samsung2-neti"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-c-shots", [](wq::sim::SimCameraModel& cameras) {
        return pelion::settings::test::AddVideoCamerasC(cameras);
    }, shots);
}
