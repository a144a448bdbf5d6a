// Pictures of the manual add dialog signed in to a simulated recorder with its camera network,
// drawn off-screen (`make screenshots`): the input of each family (recording file, video
// server, generic device) and an IP camera with two listed rows, one with its snapshot and one
// whose camera cannot be reached.

#include "Pelion/settings/install/CDlgManualAddCamera.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/recorder-sim/cameras/SimInstallModel.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <filesystem>

namespace {

using pelion::install::CDlgManualAddCamera;
namespace mres = pelion::install::mres;

QString g_manualFolder;
// Counts what went wrong without ending the run; above 0 it makes the exit code 1.
int g_manualFailed = 0;

void ManualSettle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void ManualSave(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_manualFolder, name))
        ++g_manualFailed;
}

void ManualPick(CDlgManualAddCamera& dialog, CComboBox& combo, int id, const WCHAR* text)
{
    // SetCurSel alone sends no notification, so the CBN_SELCHANGE a user's pick would cause is
    // sent by hand: the control's id in the low word, the code in the high word, the combo's
    // handle in lParam.
    combo.SetCurSel(combo.FindStringExact(-1, text));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

void ManualChoose(CDlgManualAddCamera& dialog, const WCHAR* vendor, const WCHAR* model)
{
    // Vendor first: SendMessage returns only when the dialog has handled it, so the model is
    // looked up in the list as that left it.
    ManualPick(dialog, dialog.Vendors(), mres::IDC_MANUAL_VENDOR, vendor);
    ManualPick(dialog, dialog.Models(), mres::IDC_MANUAL_MODEL, model);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Read after QApplication, which takes the options it knows out of argc and argv, so argv[1]
    // is the first argument left for the program.
    g_manualFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_manualFolder))
        return 1;
    const wq::test::ProgramInstall install("wq-manual-add-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_manualFailed;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        // Built on the camera model and declared after it, so it is destroyed first; both are
        // installed before the recorder starts.
        wq::sim::SimInstallModel network(cameras);
        wq::sim::RecorderSim sim(options);
        cameras.Install(sim.replies(), sim.broker());
        network.Install(sim.replies(), sim.broker());
        if (!sim.start())
            return 1;
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        {
            wq::TarselBackground kernel;
            wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
            if (unit == nullptr)
                return 1;
            // Lets the messages that follow the sign-in be handled before the vendor mask is read
            // for the dialog.
            ManualSettle(300);
            CDlgManualAddCamera dialog(unit->m_vantorGuid, kernel.GetSupportedVendorMask(*unit), kernel);
            // Queued before DoModal, which blocks, so it runs in the dialog's loop. One dialog
            // serves the four pictures, and each step starts from the fields as the step before
            // left them.
            QTimer::singleShot(0, [&] {
                ManualSettle(200);
                ManualChoose(dialog, u"WQD", u"WQD:fake");
                dialog.SetDlgItemText(mres::IDC_MANUAL_SOURCE_FILE, u"/video/entrance.ava");
                ManualSettle(100);
                ManualSave(dialog, "manual-add-recording-file");

                ManualChoose(dialog, u"WQD", u"WQD:virtual");
                dialog.Address().SetAddress(192, 168, 1, 60);
                dialog.SetDlgItemText(mres::IDC_MANUAL_ACCOUNT, u"admin");
                dialog.SetDlgItemText(mres::IDC_MANUAL_PASSWORD, u"admin");
                dialog.SetDlgItemText(mres::IDC_MANUAL_CHANNEL_ID, u"1:0");
                ManualSettle(100);
                ManualSave(dialog, "manual-add-video-server");

                ManualChoose(dialog, u"WQD", u"WQD:generic");
                dialog.SetDlgItemText(mres::IDC_MANUAL_URL, u"/stream1");
                ManualSettle(100);
                ManualSave(dialog, "manual-add-generic-device");

                ManualChoose(dialog, u"Axis", u"Axis:P1344");
                dialog.Address().SetAddress(10, 0, 5, 20);
                dialog.SetDlgItemText(mres::IDC_MANUAL_ACCOUNT, u"admin");
                dialog.SetDlgItemText(mres::IDC_MANUAL_PASSWORD, u"admin");
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(mres::IDC_MANUAL_ADD, BN_CLICKED), 0);
                dialog.Address().SetAddress(10, 9, 9, 9);
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(mres::IDC_MANUAL_ADD, BN_CLICKED), 0);
                CXListCtrl& list = dialog.List();
                // Both rows must have their picture, the unreachable camera's as well. When 10
                // seconds pass without them the failure is counted and the dialog is drawn all the
                // same.
                if (!wq::win::PumpMessagesUntil(
                        [&] { return list.HasItemPicture(0, 13) && list.HasItemPicture(1, 13); }, 10000)) {
                    std::fprintf(stderr, "screenshots: the snapshots did not come\n");
                    ++g_manualFailed;
                }
                ManualSettle(200);
                ManualSave(dialog, "manual-add-ip-camera");
                // Ends the modal loop; without it DoModal below would not return and the run would
                // hang.
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
        // The controller is gone by now, its block having ended, while the simulator still stands
        // until the next brace.
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    return g_manualFailed == 0 ? 0 : 1;
}
