// Pictures of the ActiVS and Vivotek video pages in the camera settings dialog, signed in to a
// simulated recorder with one camera of each, drawn off-screen on a screen of 1366 x 768
// (`make screenshots`): each camera selected in turn, on its video tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasV.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"21:0", true, u"CPageActiVSVideo", "video-page-activs"},
        {u"22:0", true, u"CPageVivotekVideo", "video-page-vivotek"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-v-shots", [](wq::sim::SimCameraModel& cameras) {
        return pelion::settings::test::AddVideoCamerasV(cameras);
    }, shots);
}
