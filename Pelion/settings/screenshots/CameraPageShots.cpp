#include "Pelion/settings/screenshots/CameraPageShots.h"

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>

namespace {

QString g_shotsFolder;
int g_shotsFailed = 0;

void ShotsSettle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void ShotsSave(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_shotsFolder, name))
        ++g_shotsFailed;
}

/** Picks the tab that shows the page. */
bool ShotsShowTab(CSettingPageCatalog& catalogue, const char16_t* page)
{
    CWnd* shown = catalogue.Page(page);
    for (int tab = 0; shown != nullptr && tab < catalogue.TabWindow()->GetItemCount(); ++tab) {
        catalogue.TabWindow()->SetCurSel(tab);
        if (shown->IsWindowVisible())
            return true;
    }
    return false;
}

} // namespace

namespace pelion::settings::shots {

int ShootCameraPages(int argc, char** argv, const char* program,
                     const std::function<bool(wq::sim::SimCameraModel&)>& addCameras,
                     const std::vector<CameraShot>& shots, const PageDialogShots& dialogs)
{
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / (std::string(program) + "-screens.json");
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_shotsFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_shotsFolder))
        return 1;
    const wq::test::ProgramInstall install(program, "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_shotsFailed;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        if (!addCameras(cameras))
            return 1;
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
            const auto ready = [&] {
                for (const CameraShot& shot : shots) {
                    const wq::CEleChannel* camera = channel(shot.channel);
                    if (camera == nullptr || !camera->has_detail ||
                        (shot.profiled && (camera->profile == nullptr || !camera->profile->IsReady())))
                        return false;
                }
                return true;
            };
            if (!wq::win::PumpMessagesUntil(ready, 20000)) {
                std::fprintf(stderr, "screenshots: the recorder's cameras did not come\n");
                return 1;
            }
            ShotsSettle(300);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            std::vector<GUID> guids;
            for (const CameraShot& shot : shots)
                guids.push_back(channel(shot.channel)->GetGuid());
            dialog.SetChannelList(guids);
            QTimer::singleShot(0, [&] {
                CTreeCtrl& tree = dialog.Tree();
                HTREEITEM item = tree.GetRootItem();
                for (const CameraShot& shot : shots) {
                    tree.SelectItem(item);
                    ShotsSettle(300);
                    if (!ShotsShowTab(dialog.Catalogue(), shot.page)) {
                        std::fprintf(stderr, "screenshots: no video tab for %s\n", shot.name);
                        ++g_shotsFailed;
                    } else {
                        ShotsSettle(150);
                        ShotsSave(dialog, shot.name);
                        if (dialogs)
                            dialogs(shot, *dialog.Catalogue().Page(shot.page), &ShotsSave);
                    }
                    item = tree.GetNextSiblingItem(item);
                }
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_shotsFailed == 0 ? 0 : 1;
}

} // namespace pelion::settings::shots
