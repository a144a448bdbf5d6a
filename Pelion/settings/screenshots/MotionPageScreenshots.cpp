// Pictures of the motion pages in the camera settings dialog, signed in to a simulated recorder with
// a camera of each motion page's vendor, the live preview showing the simulator's video through the
// real tile controller with the page's windows or cells drawn over it, on a screen of 1366 x 768
// (`make screenshots`): one picture a vendor, its motion tab in front.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/renderer/RenderEngine.h"

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CConfigViewerHost.h"
#include "Pelion/settings/tests/camera/MotionSimCameras.h"
#include "Pelion/settings/tests/camera/MotionSimCamerasB.h"
#include "Pelion/viewer/window/ConfigViewerPreview.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/mfc/video/VideoWnd.h"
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
#include <filesystem>
#include <fstream>

namespace {

QString g_folder;
int g_failed = 0;

void Settle(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

/** The vendor's part of a model text, in lower case, for the picture's name. */
std::string MotionShotName(const char* vmodel)
{
    std::string name(vmodel);
    // The vendor's part, and the model's where one vendor has two motion pages.
    const std::string vendor = name.substr(0, name.find(':'));
    name = vendor == "Halden" ? vendor + "-" + name.substr(name.find(':') + 1) : vendor;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return "camera-motion-" + name;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / "wq-motion-page-screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    const wq::test::ProgramInstall install("wq-motion-page-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_failed;
    CConfigViewerHost::SetViewerFactory(ConfigViewerPreviewFactory());
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        wq::sim::SimCameraModel cameras;
        std::vector<pelion::settings::test::MotionSimCamera> motionCameras = pelion::settings::test::MotionSimCameras();
        for (auto& second : pelion::settings::test::MotionSimCamerasB())
            motionCameras.push_back(std::move(second));
        for (const auto& camera : motionCameras) {
            const std::string id(camera.id);
            cameras.AddChannel(id, camera.vmodel, "Camera " + id.substr(0, id.find(':')));
            cameras.Edit(id, camera.seed);
        }
        // The cameras are the recorder's channels: its rights and its live streams.
        options.admin.channels = cameras.ChannelIds();
        options.streamOptions.channelCount = uint32_t(motionCameras.size());
        wq::sim::RecorderSim sim(options);
        cameras.Install(sim.replies(), sim.broker());
        if (!sim.start())
            return 1;
        // The previews sign in to the stream with the account signed in, as in the program.
        wq::CAuthManager::GetInstance().SetCurrentAccount(u"admin", u"secret", u"127.0.0.1", u"1");
        for (const auto& camera : motionCameras)
            wq::CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", CString(camera.id).GetString(),
                                                        u"CAMERA_VIEW_LIVE", 1);
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        {
            // The process's controller, which the dialog's previews ask for the camera's recorder.
            wq::TarselBackground& kernel = *wq::TarselBackground::GetInstance();
            wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
            if (unit == nullptr)
                return 1;
            const auto channel = [&](const char* id) {
                const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
                return container != nullptr ? container->FindChannelById(CString(id)) : nullptr;
            };
            if (!wq::win::PumpMessagesUntil([&] {
                    for (const auto& camera : motionCameras)
                        if (channel(camera.id) == nullptr || !channel(camera.id)->has_detail)
                            return false;
                    return true;
                }, 20000)) {
                std::fprintf(stderr, "screenshots: the recorder's cameras did not come\n");
                return 1;
            }
            wq::win::PumpMessagesUntil([&] { return kernel.IsAllVantorNoWating(); }, 20000);

            // The previews present through the process-wide renderer, started on a video window of
            // its own as on the program's main window.
            CWnd host;
            host.CreateEx(0, nullptr, u"", WS_POPUP, CRect(0, 0, 16, 16), nullptr, 0);
            CVideoWnd engineWindow;
            engineWindow.Create(&host, CRect(0, 0, 16, 16), 3, WS_CHILD);
            wq::RenderEngine* engine = wq::RenderEngine::acquire(engineWindow.m_hWnd);
            wq::win::PumpMessagesUntil([&] { return engine == nullptr || engine->isActive(); }, 10000);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            std::vector<GUID> guids;
            for (const auto& camera : motionCameras)
                guids.push_back(channel(camera.id)->GetGuid());
            dialog.SetChannelList(guids);
            QTimer::singleShot(0, [&] {
                Settle(300);
                CTreeCtrl& tree = dialog.Tree();
                HTREEITEM item = tree.GetRootItem();
                for (const auto& camera : motionCameras) {
                    if (item == nullptr)
                        break;
                    tree.SelectItem(item);
                    Settle(300);
                    CWnd* page = dialog.Catalogue().Page(camera.page);
                    CXTPTabControl* tabs = dialog.Catalogue().TabWindow();
                    for (int i = 0; page != nullptr && tabs != nullptr && i < tabs->GetItemCount() &&
                                    !page->IsWindowVisible();
                         ++i)
                        tabs->SetCurSel(i);
                    if (page == nullptr || !page->IsWindowVisible()) {
                        std::fprintf(stderr, "screenshots: no motion tab for %s\n", camera.vmodel);
                        ++g_failed;
                    } else {
                        // Long enough for live pictures to arrive and be drawn with the overlay.
                        Settle(2500);
                        if (!wq::test::SaveWindowShot(dialog.m_hWnd, g_folder, MotionShotName(camera.vmodel).c_str()))
                            ++g_failed;
                    }
                    item = tree.GetNextSiblingItem(item);
                }
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
            if (engine != nullptr)
                wq::RenderEngine::release();
            host.DestroyWindow();
        }
        wq::ConfigManager::instance()->close();
    }
    CConfigViewerHost::SetViewerFactory(nullptr);
    wq::DescribeManager_::instance().closeAll();
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_failed == 0 ? 0 : 1;
}
