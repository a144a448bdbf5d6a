// Pictures of the camera settings dialog signed in to a simulated recorder with a Toshiba and a
// Panasonic camera, drawn off-screen on a screen of 1366 x 768 (`make screenshots`): each camera
// selected in turn on its connection tab, and the first on its alarm tab.

#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

QString g_folder;
int g_failed = 0;

void Settle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void Save(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_folder, name))
        ++g_failed;
}

} // namespace

int main(int argc, char** argv)
{
    // The smallest screen the dialog is laid out for: it is cut to it, the pages scroll.
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / "wq-camera-dialog-screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    const wq::test::ProgramInstall install("wq-camera-dialog-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_failed;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        cameras.AddChannel("1:0", "Toshiba:IK-WB16A", "Door");
        cameras.AddChannel("2:0", "Panasonic:WV-SC385", "Yard");
        wq::sim::RecorderSim sim(options);
        cameras.Install(sim.replies(), sim.broker());
        if (!sim.start())
            return 1;
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        {
            wq::TarselBackground kernel;
            wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
            if (unit == nullptr)
                return 1;
            const auto channel = [&](const WCHAR* id) {
                const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
                return container != nullptr ? container->FindChannelById(id) : nullptr;
            };
            if (!wq::win::PumpMessagesUntil([&] { return channel(u"1:0") != nullptr && channel(u"1:0")->has_detail &&
                                                        channel(u"2:0") != nullptr && channel(u"2:0")->has_detail; },
                                            20000)) {
                std::fprintf(stderr, "screenshots: the recorder's cameras did not come\n");
                return 1;
            }
            Settle(300);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            dialog.SetChannelList({channel(u"1:0")->GetGuid(), channel(u"2:0")->GetGuid()});
            QTimer::singleShot(0, [&] {
                Settle(300);
                Save(dialog, "camera-settings-dialog");
                dialog.Catalogue().TabWindow()->SetCurSel(1);
                Settle(150);
                Save(dialog, "camera-settings-dialog-alarm");
                dialog.Catalogue().TabWindow()->SetCurSel(0);
                CTreeCtrl& tree = dialog.Tree();
                tree.SelectItem(tree.GetNextSiblingItem(tree.GetRootItem()));
                Settle(300);
                Save(dialog, "camera-settings-dialog-second-camera");
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_failed == 0 ? 0 : 1;
}
