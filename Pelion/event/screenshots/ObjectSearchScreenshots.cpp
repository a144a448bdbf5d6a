// Draws the foreign-object search conditions and their setup dialog off-screen, on a controller
// logged on to the recorder simulator with two cameras, the viewers showing the simulator's live
// video through the real tile controller, and writes them as PNG files into the folder given on
// the command line.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "pictures/Pictures.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/viewer/ViewerOperator.h"

#include "Pelion/event/dialogs/EventResources.h"
#include "Pelion/event/dialogs/Resource.h"
#include "Pelion/event/objsearch/CDlgSearchCondition.h"
#include "Pelion/event/objsearch/CMissingObjSearch.h"
#include "Pelion/pattern/player/CSmartSearchPlayer.h"
#include "Pelion/shell/tests/SimCameras.h"
#include "Pelion/viewer/window/CViewerWndSmartSearch.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/mfc/video/VideoWnd.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/SimulatorSignIn.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

namespace {

QString g_folder;
int g_failed = 0;

void Save(CWnd& window, const char* name)
{
    // Long enough for live pictures to arrive and be drawn.
    wq::win::PumpMessagesUntil([] { return false; }, 2500);
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_folder, name))
        ++g_failed;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    const wq::test::ProgramInstall install("wq-object-search-shots", "Orvalis");
    wq::pictures::WritePictures(install.root() / "resource/images");
    wq::WQInitGuard::init(install.productFile().string());
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        wq::sim::RecorderSim sim(options);
        if (!sim.start())
            return 1;
        pelion::shell::test::ListSimCameras(sim);
        wq::ConfigManager::instance()->open((install.root() / "config").string());
        wq::TarselBackground kernel;
        wq::CVantorUnit* unit = wq::test::SignInToSimulator(kernel, sim.brokerPort());
        if (unit == nullptr)
            return 1;
        wq::win::PumpMessagesUntil([&] {
            const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
            return container != nullptr && container->FindChannelById(u"2:0") != nullptr;
        }, 20000);
        wq::win::PumpMessagesUntil([&] { return kernel.IsAllVantorNoWating(); }, 20000);

        CWnd host;
        host.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 330, 560), nullptr, 0);
        // The viewers present through the process-wide renderer, started on a video window of its
        // own as on the program's main window.
        CVideoWnd engineWindow;
        engineWindow.Create(&host, CRect(0, 0, 16, 16), 3, WS_CHILD);
        wq::RenderEngine* engine = wq::RenderEngine::acquire(engineWindow.m_hWnd);
        wq::win::PumpMessagesUntil([&] { return engine == nullptr || engine->isActive(); }, 10000);
        {
            CMissingObjSearch form(CMissingObjSearch::kForeignObject, &host, &kernel);
            if (form.Create(&host)) {
                form.MoveWindow(0, 0, 330, 560);
                form.ShowWindow(SW_SHOW);
                Save(host, "object-search-conditions");

                // The setup dialog, shown as the Setup button shows it, taken while it is up.
                form.SetSetupRunner([](CDlgSearchCondition& setup) {
                    pelion::event::EventResources resources;
                    if (!setup.Create(pelion::event::res::IDD_SEARCH_CONDITION, nullptr))
                        return INT_PTR(IDCANCEL);
                    setup.ShowWindow(SW_SHOW);
                    Save(setup, "object-search-setup");
                    setup.DestroyWindow();
                    return INT_PTR(IDCANCEL);
                });
                form.OpenSetup();
                form.DestroyWindow();
            } else {
                ++g_failed;
            }
        }
        if (engine != nullptr)
            wq::RenderEngine::release();
        host.DestroyWindow();
    }
    CViewerWnd::SetOperatorFactory({});
    wq::DescribeManager_::instance().closeAll();
    wq::ConfigManager::instance()->close();
    wq::WQInitGuard::fini();
    return g_failed == 0 ? 0 : 1;
}
