/*
 * Runs a screenshots program from set-up to exit code: a simulated recorder is started, a
 * controller signs in to it, and once the cameras named by the shots have come the real settings
 * dialog is opened and driven from inside its own modal loop. A recorder or sign-in that fails
 * returns 1 at once, while a picture that fails is counted and the run goes on. The helpers share
 * the folder and the count, so the folder is set before the first picture.
 */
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <fstream>

namespace {

QString g_shotsFolder;
int g_shotsFailed = 0;

/** Picks the tab that shows the page. */
bool ShotsShowTab(CSettingPageCatalog& catalogue, const char16_t* page)
{
    CWnd* shown = catalogue.Page(page);
    // The page's own visibility tells which tab holds it, so tabs are tried from 0 up. For a page
    // on the third tab, 0 and 1 are passed over and 2 stays in front. A null page skips the loop
    // and gives false; a page no tab shows leaves the last tab selected.
    for (int tab = 0; shown != nullptr && tab < catalogue.TabWindow()->GetItemCount(); ++tab) {
        catalogue.TabWindow()->SetCurSel(tab);
        if (shown->IsWindowVisible())
            return true;
    }
    return false;
}

} // namespace

namespace pelion::settings::shots {

void SettleCameraShots(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void SaveCameraShot(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_shotsFolder, name))
        ++g_shotsFailed;
}

bool ShowCameraShotPage(CDlgCameraModifySetting& dialog, const char16_t* page)
{
    return ShotsShowTab(dialog.Catalogue(), page);
}

void FailCameraShot(const char* what)
{
    std::fprintf(stderr, "screenshots: %s\n", what);
    ++g_shotsFailed;
}

int ShootCameraPages(int argc, char** argv, const char* program,
                     const std::function<bool(wq::sim::SimCameraModel&)>& addCameras,
                     const std::vector<CameraShot>& shots, const CameraShotExtras& extras)
{
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / (std::string(program) + "-screens.json");
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    // Set before QApplication is built, since Qt picks its platform then. The layout file is
    // already complete: the stream above is a temporary, closed at the end of its statement.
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
        // Outlives the simulator it is installed in, being declared first; the cameras are added
        // before the recorder starts, so they are there when the controller signs in.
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
            // Searches anew on each call and gives null while the container is not there yet, so
            // the wait below can ask from the start. Of use only inside this block.
            const CameraLookup channel = [&](const char16_t* id) -> wq::CEleChannel* {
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
            // Once this passes, each camera of the list has been found with its detail, which is
            // why the code below uses the lookup's result without a null test.
            if (!wq::win::PumpMessagesUntil(ready, 20000)) {
                std::fprintf(stderr, "screenshots: the recorder's cameras did not come\n");
                return 1;
            }
            SettleCameraShots(300);

            // The dialog lists each camera once, in the order the shots first name them.
            CDlgCameraModifySetting dialog(nullptr, &kernel);
            // listed[i] and guids[i] belong to one camera. Shots of 1:0, 1:0 and 2:0 give two
            // entries, so the third shot is one sibling past the tree's root item. The views
            // compare text, not pointers.
            std::vector<std::u16string_view> listed;
            std::vector<GUID> guids;
            for (const CameraShot& shot : shots)
                if (std::find(listed.begin(), listed.end(), shot.channel) == listed.end()) {
                    listed.push_back(shot.channel);
                    guids.push_back(channel(shot.channel)->GetGuid());
                }
            dialog.SetChannelList(guids);
            // DoModal blocks until EndDialog, so the work is queued first and runs in the dialog's
            // loop; the locals it captures by reference are still alive then.
            QTimer::singleShot(0, [&] {
                CTreeCtrl& tree = dialog.Tree();
                bool shown = false;
                for (const CameraShot& shot : shots) {
                    // A change leaves `shown` as it was, so several may follow one page and build
                    // on each other. If that page found no tab they are all passed over, and only
                    // the page's failure is counted.
                    if (shot.change) {
                        // A change of the page the shot before drew.
                        if (!shown)
                            continue;
                        shot.change(*dialog.Catalogue().Page(shot.page));
                        SettleCameraShots(150);
                        SaveCameraShot(dialog, shot.name);
                        continue;
                    }
                    HTREEITEM item = tree.GetRootItem();
                    for (size_t i = 0; listed[i] != shot.channel; ++i)
                        item = tree.GetNextSiblingItem(item);
                    tree.SelectItem(item);
                    SettleCameraShots(300);
                    shown = ShotsShowTab(dialog.Catalogue(), shot.page);
                    if (!shown) {
                        std::fprintf(stderr, "screenshots: no tab shows the page of %s\n", shot.name);
                        ++g_shotsFailed;
                    } else {
                        SettleCameraShots(150);
                        SaveCameraShot(dialog, shot.name);
                        if (extras.afterShot)
                            extras.afterShot(shot, *dialog.Catalogue().Page(shot.page), &SaveCameraShot);
                    }
                }
                if (extras.whileOpen)
                    extras.whileOpen(dialog);
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
            // Still inside the controller's block, so the lookup passed on can find cameras.
            if (extras.afterwards)
                extras.afterwards(channel);
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_shotsFailed == 0 ? 0 : 1;
}

} // namespace pelion::settings::shots
