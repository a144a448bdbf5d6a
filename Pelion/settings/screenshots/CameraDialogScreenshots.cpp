// Pictures of the camera settings dialog signed in to a simulated recorder with a Toshiba and a
// Panasonic camera, drawn off-screen on a screen of 1366 x 768, the smallest screen the dialog is
// laid out for: it is cut to it, the pages scroll (`make screenshots`): each camera selected in
// turn on its connection tab, and the first on its alarm tab.

#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"

int main(int argc, char** argv)
{
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"1:0", false, u"CPageToshibaConnection", "camera-settings-dialog"},
        {u"1:0", false, u"CPageChannelAlarm", "camera-settings-dialog-alarm"},
        {u"2:0", false, u"CPagePanasonicConnection", "camera-settings-dialog-second-camera"},
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-camera-dialog-shots", [](wq::sim::SimCameraModel& cameras) {
        return cameras.AddChannel("1:0", "Toshiba:IK-WB16A", "Door") && cameras.AddChannel("2:0", "Panasonic:WV-SC385", "Yard");
    }, shots);
}
