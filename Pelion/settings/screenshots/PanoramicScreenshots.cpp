// Pictures of a panoramic camera's image, motion and video pages in the camera settings dialog and of its
// per-lens exposure dialog, signed in to a simulated recorder with one such camera, drawn off-screen on a
// screen of 1366 x 768 (`make screenshots`).

#include "Pelion/settings/camera/panoramic/CPageArecont360Image.h"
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
#include "testing/recorder-sim/cameras/SimPanoramic.h"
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

QString g_panoramicFolder;
int g_panoramicFailed = 0;

void PanoramicSettle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void PanoramicSave(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_panoramicFolder, name))
        ++g_panoramicFailed;
}

bool PanoramicShowTab(CSettingPageCatalog& catalogue, const char16_t* page)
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
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / "wq-panoramic-screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_panoramicFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_panoramicFolder))
        return 1;
    const wq::test::ProgramInstall install("wq-panoramic-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_panoramicFailed;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        if (!cameras.AddChannel("1:0", wq::sim::kPanoramicModel, "Dome"))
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
            const auto channel = [&]() -> wq::CEleChannel* {
                const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
                return container != nullptr ? container->FindChannelById(u"1:0") : nullptr;
            };
            const auto ready = [&] {
                const wq::CEleChannel* camera = channel();
                return camera != nullptr && camera->has_detail && camera->profile != nullptr && camera->profile->IsReady();
            };
            if (!wq::win::PumpMessagesUntil(ready, 20000)) {
                std::fprintf(stderr, "screenshots: the panoramic camera did not come\n");
                return 1;
            }
            PanoramicSettle(300);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            dialog.SetChannelList({channel()->GetGuid()});
            QTimer::singleShot(0, [&] {
                dialog.Tree().SelectItem(dialog.Tree().GetRootItem());
                PanoramicSettle(300);
                if (!PanoramicShowTab(dialog.Catalogue(), u"CPageArecont360Image")) {
                    std::fprintf(stderr, "screenshots: no panoramic image tab\n");
                    ++g_panoramicFailed;
                    dialog.EndDialog(IDCANCEL);
                    return;
                }
                PanoramicSettle(150);
                PanoramicSave(dialog, "panoramic-image-page");
                if (PanoramicShowTab(dialog.Catalogue(), u"CPageArecont360Motion")) {
                    PanoramicSettle(150);
                    PanoramicSave(dialog, "panoramic-motion-page");
                } else {
                    std::fprintf(stderr, "screenshots: no panoramic motion tab\n");
                    ++g_panoramicFailed;
                }
                if (PanoramicShowTab(dialog.Catalogue(), u"CPageArecont360Video")) {
                    PanoramicSettle(150);
                    PanoramicSave(dialog, "panoramic-video-page");
                } else {
                    std::fprintf(stderr, "screenshots: no panoramic video tab\n");
                    ++g_panoramicFailed;
                }
                PanoramicShowTab(dialog.Catalogue(), u"CPageArecont360Image");
                auto* page = static_cast<CPageArecont360Image*>(dialog.Catalogue().Page(u"CPageArecont360Image"));
                CDlgArecont360AdvancedImageSettings& exposure = page->AdvancedDialog();
                page->PrepareAdvanced(1);
                QTimer::singleShot(0, [&] {
                    PanoramicSettle(200);
                    PanoramicSave(exposure, "panoramic-exposure-dialog");
                    exposure.EndDialog(IDCANCEL);
                });
                exposure.DoModal();
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_panoramicFailed == 0 ? 0 : 1;
}
