// Pictures of the Axis, Quiron, Zavio, Sony and Arecont video pages in the camera settings
// dialog, signed in to a simulated recorder with one camera of each (`make screenshots`): each
// camera selected in turn, on its video tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasA.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"1:0", true, u"CPageAxisVideoV2", "video-page-axis"},
        {u"2:0", false, u"CPageQuironVideoV2", "video-page-quiron"},
        {u"3:0", true, u"CPageZavioVideo", "video-page-zavio"},
        {u"4:0", true, u"CPageSonyVideoV2", "video-page-sony"},
        {u"5:0", true, u"CPageArecontVideoV2", "video-page-arecont"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-shots", [](wq::sim::SimCameraModel& cameras) {
        return pelion::settings::test::AddVideoCamerasA(cameras) && pelion::settings::test::AddArecontCameraA(cameras);
    }, shots);
}
