// Pictures of the video page of IQEye cameras with sub-channels in the camera settings dialog,
// signed in to a simulated recorder with such a camera (`make screenshots`): its video tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasQ.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"35:0", true, u"CPageIQEyeVideoV2", "video-page-iqeye-v2"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-q-shots",
                                                     &pelion::settings::test::AddVideoCamerasQ, shots);
}
