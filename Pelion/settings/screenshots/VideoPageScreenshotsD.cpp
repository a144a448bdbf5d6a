// Pictures of the recording pages of the maker's virtual and generic devices, of its simulated
// camera's basic and advanced pages and of the IQEye video page in the camera settings dialog,
// signed in to a simulated recorder with one device of each, drawn off-screen on a screen of
// 1366 x 768 (`make screenshots`): each device selected in turn, on its page's tab; then the
// per-stream dialog of the IQEye camera's main stream.

#include "Pelion/settings/camera/video/CDlgIQEyeVideoSettings.h"
#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasD.h"
#include "TarselKernel/channels/CEleChannelIQEye.h"

#include <QTimer>

int main(int argc, char** argv)
{
    namespace shots = pelion::settings::shots;
    const std::vector<shots::CameraShot> list = {
        {u"31:0", false, u"CPageWQDVVideo", "video-page-wqdv"},
        {u"32:0", false, u"CPageWQDGVideo", "video-page-wqdg"},
        {u"33:0", false, u"CPageWqFakeBasic", "camera-page-wqfake-basic"},
        {u"33:0", false, u"CPageWqFakeAdvance", "camera-page-wqfake-advance"},
        {u"34:0", true, u"CPageIQEyeVideo", "video-page-iqeye"},
    };
    shots::CameraShotExtras extras;
    extras.afterwards = [](const shots::CameraLookup& channel) {
        auto* iqeye = dynamic_cast<wq::CEleChannelIQEye*>(channel(u"34:0"));
        if (iqeye == nullptr)
            return;
        CDlgIQEyeVideoSettings streams;
        streams.SetTarget(0, iqeye, nullptr, nullptr);
        QTimer::singleShot(0, [&] {
            shots::SettleCameraShots(200);
            shots::SaveCameraShot(streams, "dialog-iqeye-stream-settings");
            streams.EndDialog(IDCANCEL);
        });
        streams.DoModal();
    };
    return shots::ShootCameraPages(argc, argv, "wq-video-pages-d-shots", [](wq::sim::SimCameraModel& cameras) {
        return pelion::settings::test::AddVideoDevicesD(cameras);
    }, list, extras);
}
