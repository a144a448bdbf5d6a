// Pictures of the ActiVS and Vivotek video pages in the camera settings dialog, signed in to a
// simulated recorder with one camera of each, drawn off-screen on a screen of 1366 x 768
// (`make screenshots`): each camera selected in turn, on its video tab.

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/tests/camera/VideoCamerasV.h"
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
#include <filesystem>
#include <fstream>

namespace {

QString g_videoFolderV;
int g_videoFailedV = 0;

void VideoSettleV(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void VideoSaveV(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_videoFolderV, name))
        ++g_videoFailedV;
}

/** Picks the tab that shows the page. */
bool VideoShowTabV(CSettingPageCatalog& catalogue, const char16_t* page)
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

int main(int argc, char** argv)
{
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / "wq-video-pages-v-screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_videoFolderV = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_videoFolderV))
        return 1;
    const wq::test::ProgramInstall install("wq-video-pages-v-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_videoFailedV;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        if (!pelion::settings::test::AddVideoCamerasV(cameras))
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
            const std::pair<const WCHAR*, bool> ids[] = {{u"21:0", true}, {u"22:0", true}};
            const auto ready = [&] {
                for (const auto& [id, profiled] : ids) {
                    const wq::CEleChannel* camera = channel(id);
                    if (camera == nullptr || !camera->has_detail ||
                        (profiled && (camera->profile == nullptr || !camera->profile->IsReady())))
                        return false;
                }
                return true;
            };
            if (!wq::win::PumpMessagesUntil(ready, 20000)) {
                std::fprintf(stderr, "screenshots: the recorder's cameras did not come\n");
                return 1;
            }
            VideoSettleV(300);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            std::vector<GUID> guids;
            for (const auto& [id, profiled] : ids)
                guids.push_back(channel(id)->GetGuid());
            dialog.SetChannelList(guids);
            QTimer::singleShot(0, [&] {
                struct Shot {
                    const char16_t* page;
                    const char* name;
                };
                const Shot shots[] = {{u"CPageActiVSVideo", "video-page-activs"},
                                      {u"CPageVivotekVideo", "video-page-vivotek"}};
                CTreeCtrl& tree = dialog.Tree();
                HTREEITEM item = tree.GetRootItem();
                for (const Shot& shot : shots) {
                    tree.SelectItem(item);
                    VideoSettleV(300);
                    if (!VideoShowTabV(dialog.Catalogue(), shot.page)) {
                        std::fprintf(stderr, "screenshots: no video tab for %s\n", shot.name);
                        ++g_videoFailedV;
                    } else {
                        VideoSettleV(150);
                        VideoSaveV(dialog, shot.name);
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
    return g_videoFailedV == 0 ? 0 : 1;
}
