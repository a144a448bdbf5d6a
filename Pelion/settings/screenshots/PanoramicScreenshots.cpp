// Pictures of a panoramic camera's image, motion and video pages in the camera settings dialog and of its
// per-lens exposure dialog, signed in to a simulated recorder with one such camera, drawn off-screen on a
// screen of 1366 x 768 (`make screenshots`).

#include "Pelion/settings/camera/panoramic/CPageArecont360Image.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimPanoramic.h"

#include <QTimer>

int main(int argc, char** argv)
{
    namespace shots = pelion::settings::shots;
    const std::vector<shots::CameraShot> list = {
        {u"1:0", true, u"CPageArecont360Image", "panoramic-image-page"},
        {u"1:0", true, u"CPageArecont360Motion", "panoramic-motion-page"},
        {u"1:0", true, u"CPageArecont360Video", "panoramic-video-page"},
    };
    shots::CameraShotExtras extras;
    // The exposure dialog of the second lens, opened from the image page.
    extras.whileOpen = [](CDlgCameraModifySetting& dialog) {
        if (!shots::ShowCameraShotPage(dialog, u"CPageArecont360Image")) {
            shots::FailCameraShot("no panoramic image tab");
            return;
        }
        auto* page = static_cast<CPageArecont360Image*>(dialog.Catalogue().Page(u"CPageArecont360Image"));
        CDlgArecont360AdvancedImageSettings& exposure = page->AdvancedDialog();
        page->PrepareAdvanced(1);
        QTimer::singleShot(0, [&] {
            shots::SettleCameraShots(200);
            shots::SaveCameraShot(exposure, "panoramic-exposure-dialog");
            exposure.EndDialog(IDCANCEL);
        });
        exposure.DoModal();
    };
    return shots::ShootCameraPages(argc, argv, "wq-panoramic-shots", [](wq::sim::SimCameraModel& cameras) {
        return cameras.AddChannel("1:0", wq::sim::kPanoramicModel, "Dome");
    }, list, extras);
}
