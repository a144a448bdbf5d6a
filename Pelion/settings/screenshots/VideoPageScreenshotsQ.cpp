// Pictures of the video page of IQEye cameras with sub-channels in the camera settings dialog,
// signed in to a simulated recorder with such a camera (`make screenshots`): its video tab, and
// the dialogs it opens: sub-stream 1's encoder parameters, the sensor window and the main
// stream's cropping window on the camera's snapshot.

#include "Pelion/settings/camera/video/CPageIQEyeVideoV2.h"
#include "Pelion/settings/camera/video/VideoPageResourceQ.h"
#include "Pelion/settings/screenshots/CameraPageShots.h"
#include "Pelion/settings/tests/camera/VideoCamerasQ.h"
#include "platform/win/MessagePump.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

/** The modal dialog open now (null: none). */
CWnd* IQEyeShotsModalQ()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return nullptr;
    return CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(modal->property("wqHwnd").toULongLong())));
}

/** Presses the page's button and draws the dialog it opens once it has settled, then closes it. */
void IQEyeShotsDialogQ(CWnd& page, int button, const char* name, const pelion::settings::shots::ShotSaver& save)
{
    QTimer::singleShot(0, [name, save] {
        wq::win::PumpMessagesUntil([] { return false; }, 600);
        if (CWnd* dialog = IQEyeShotsModalQ()) {
            save(*dialog, name);
            dialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
        }
    });
    page.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace pelion::settings::res;
    using pelion::settings::shots::CameraShot;
    const std::vector<CameraShot> shots = {
        {u"35:0", true, u"CPageIQEyeVideoV2", "video-page-iqeye-v2"},
    };
    const auto dialogs = [](const CameraShot&, CWnd& page, const pelion::settings::shots::ShotSaver& save) {
        IQEyeShotsDialogQ(page, kIQEyeStreamsQ[1].params, "dialog-iqeye-v2-stream-settings", save);
        IQEyeShotsDialogQ(page, IDC_IQEYEQ_SENSOR, "dialog-iqeye-sensor-settings", save);
        IQEyeShotsDialogQ(page, kIQEyeStreamsQ[0].size, "dialog-iqeye-v2-cropping", save);
    };
    return pelion::settings::shots::ShootCameraPages(argc, argv, "wq-video-pages-q-shots",
                                                     &pelion::settings::test::AddVideoCamerasQ, shots,
                                                     pelion::settings::shots::CameraShotExtras{.afterShot = dialogs});
}
