// Pictures of the camera installation dialogs signed in to a simulated recorder whose network
// holds cameras of several vendors, drawn off-screen (`make screenshots`): the auto-find dialog
// with the Axis cameras it found and their snapshots, its login dialog, the model choice for a
// camera of a model the recorder does not know, the install run's busy dialog in progress
// and completed, and the dialog's video-server layout with every input of two servers.

#include "Pelion/settings/install/CDlgAutoFindCamera.h"
#include "Pelion/settings/install/CDlgCancelBusyControlJr.h"
#include "Pelion/settings/install/CDlgChangeInstallModel.h"
#include "Pelion/settings/install/InstallResources.h"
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

namespace {

using pelion::install::CDlgAutoFindCamera;
using pelion::install::CDlgCancelBusyControlJr;
using pelion::install::CDlgChangeInstallModel;
namespace findShotRes = pelion::install::res;

QString g_findShotFolder;
int g_findShotFailed = 0;

void FindShotSettle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void FindShotSave(HWND window, const char* name)
{
    if (window == nullptr || !wq::test::SaveWindowShot(window, g_findShotFolder, name))
        ++g_findShotFailed;
}

/** Every family the vendor list offers, and the maker's video server. */
constexpr uint32_t kFindShotFamilies = (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6) | (1u << 8) |
                                       (1u << 11) | (1u << 12) | (1u << 13) | (1u << 14) | (1u << 15) | (1u << 16) |
                                       (1u << 17) | (1u << 18) | (1u << 19) | (1u << 20) | (1u << 22) | (1u << 23) |
                                       (1u << 24) | (1u << 25) | (1u << 26) | (1u << 27) | (1u << 29);

void FindShotDialogs(wq::TarselBackground& kernel, wq::CVantorUnit& unit)
{
    CDlgAutoFindCamera dialog(unit.m_vantorGuid, kFindShotFamilies, kernel);
    QTimer::singleShot(0, [&] {
        FindShotSettle(200);
        CComboBox& vendors = dialog.Vendors();
        vendors.SetCurSel(vendors.FindStringExact(-1, u"Axis"));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(findShotRes::IDC_AUTO_FIND_VENDOR, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(vendors.GetSafeHwnd()));
        dialog.SetLastLogin(u"admin", u"admin");
        // The login dialog is up while the search button's handler waits for it.
        QTimer::singleShot(0, [] {
            FindShotSettle(200);
            const HWND login = ::GetActiveWindow();
            FindShotSave(login, "auto-find-login-dialog");
            ::PostMessageW(login, WM_COMMAND, IDOK, 0);
        });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(findShotRes::IDC_AUTO_FIND_SEARCH, BN_CLICKED), 0);
        CAutoFindListCtrl& list = dialog.List();
        if (!wq::win::PumpMessagesUntil([&] { return list.GetItemCount() == 2 && list.HasItemPicture(0, 9) &&
                                                     list.HasItemPicture(1, 9); },
                                        20000)) {
            std::fprintf(stderr, "screenshots: the found cameras or their snapshots did not come\n");
            ++g_findShotFailed;
        }
        list.SetCheckbox(0, 0, 1);
        FindShotSettle(300);
        FindShotSave(dialog.m_hWnd, "auto-find-dialog");

        CDlgChangeInstallModel choice(u"Axis:Q1755", u"192.168.1.203", u"Axis", unit.GetIp(), 1, kernel);
        QTimer::singleShot(0, [&] {
            FindShotSettle(200);
            FindShotSave(choice.m_hWnd, "install-change-model-dialog");
            choice.EndDialog(IDCANCEL);
        });
        choice.DoModal();

        CDlgCancelBusyControlJr busy(&dialog);
        busy.SetRange(0, 2);
        QTimer::singleShot(0, [&] {
            FindShotSettle(200);
            busy.SetProgressBarPos(1);
            FindShotSettle(100);
            FindShotSave(busy.m_hWnd, "install-busy-dialog");
            busy.SetProgressBarPos(2);
            busy.EnableNext(TRUE);
            busy.ShowResult(1);
            FindShotSettle(200);
            FindShotSave(busy.m_hWnd, "install-busy-dialog-completed");
            busy.ClickButton(CDlgCancelBusyControlJr::BusyButtonId);
        });
        busy.DoModal(FALSE);
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}


/** The video-server layout: one row per input of each server found, with its picture (the
 *  server whose password changed shows the refusal's picture). */
void FindShotServerDialog(wq::TarselBackground& kernel, wq::CVantorUnit& unit)
{
    CDlgAutoFindCamera dialog(unit.m_vantorGuid, kFindShotFamilies, kernel);
    QTimer::singleShot(0, [&] {
        FindShotSettle(200);
        CComboBox& vendors = dialog.Vendors();
        vendors.SetCurSel(vendors.FindStringExact(-1, u"WQD:virtual"));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(findShotRes::IDC_AUTO_FIND_VENDOR, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(vendors.GetSafeHwnd()));
        dialog.SetLastLogin(u"admin", u"admin");
        QTimer::singleShot(0, [] {
            FindShotSettle(200);
            ::PostMessageW(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        });
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(findShotRes::IDC_AUTO_FIND_SEARCH, BN_CLICKED), 0);
        CAutoFindListCtrl& list = dialog.List();
        const bool shown = wq::win::PumpMessagesUntil(
            [&] {
                if (list.GetItemCount() != 6 || kernel.GetPendingImageCount() != 0)
                    return false;
                for (int row = 0; row < 4; ++row)
                    if (!list.HasItemPicture(row, 11))
                        return false;
                return true;
            },
            20000);
        if (!shown) {
            std::fprintf(stderr, "screenshots: the video servers' inputs or their pictures did not come\n");
            ++g_findShotFailed;
        }
        list.SetCheckbox(1, 0, 1);
        FindShotSettle(300);
        FindShotSave(dialog.m_hWnd, "auto-find-dialog-video-servers");
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    g_findShotFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_findShotFolder))
        return 1;
    const wq::test::ProgramInstall install("wq-auto-find-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_findShotFailed;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        cameras.AddChannel("1:0", "Axis:P1344", "Door");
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
            FindShotSettle(300);
            FindShotDialogs(kernel, *unit);
            FindShotServerDialog(kernel, *unit);
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    return g_findShotFailed == 0 ? 0 : 1;
}
