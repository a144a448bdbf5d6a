// Pictures of the Bosch, Infinova and second-generation Quiron video pages in the camera settings
// dialog, signed in to a simulated recorder with one camera of each (`make screenshots`): each
// camera selected in turn, on its video tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasB.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"11:0", false, u"CPageBoschVideo", "video-page-bosch"},
        {u"12:0", false, u"CPageInfinovaVideo", "video-page-infinova"},
        {u"13:0", true, u"CPageQuiron2Video", "video-page-quiron2"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-b-shots",
                                                     &pelion::settings::test::AddVideoCamerasB, shots);
}
