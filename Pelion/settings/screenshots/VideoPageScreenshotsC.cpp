// Pictures of the HikVision and second-generation Pelco video pages in the camera settings
// dialog, signed in to a simulated recorder with two HikVision cameras, a Pelco, a Halden and a
// three Samsung ones, drawn
// off-screen on a screen of 1366 x 768 (`make screenshots`): the one-stream HikVision camera on
// its video tab, with a camera bandwidth and with "User Define", the camera with a sub-stream on
// its page of two streams, the Pelco, the Halden and the Samsung cameras (newer firmware, and the
// older firmware's two modes).

#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/tests/camera/VideoCamerasC.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/channels/CCameraProfileTag.h"
#include "TarselKernel/channels/CEleChannel.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "pictures/Pictures.h"
#include "platform/mfc/Controls.h"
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

QString g_videoFolderC;
int g_videoFailedC = 0;

void VideoSettleC(uint32_t ms) { wq::win::PumpMessagesUntil([] { return false; }, ms); }

void VideoSaveC(CWnd& window, const char* name)
{
    if (!wq::test::SaveWindowShot(window.m_hWnd, g_videoFolderC, name))
        ++g_videoFailedC;
}

/** Picks the tab that shows the page. */
bool VideoShowTabC(CSettingPageCatalog& catalogue, const char16_t* page)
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
    const std::filesystem::path screens = std::filesystem::temp_directory_path() / "wq-video-pages-c-screens.json";
    std::ofstream(screens) << R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
        "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.string()).c_str(), 1);
    QApplication app(argc, argv);
    g_videoFolderC = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_videoFolderC))
        return 1;
    const wq::test::ProgramInstall install("wq-video-pages-c-shots", "Marden");
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    if (!wq::pictures::WritePictures(install.root() / "resource/images"))
        ++g_videoFailedC;
    {
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::SimCameraModel cameras;
        if (!pelion::settings::test::AddVideoCamerasC(cameras))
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
            const std::pair<const WCHAR*, bool> ids[] = {{u"1:0", true}, {u"2:0", true}, {u"3:0", true}, {u"4:0", true},
                                                         {u"5:0", true}, {u"6:0", true}, {u"7:0", true}};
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
            VideoSettleC(300);

            CDlgCameraModifySetting dialog(nullptr, &kernel);
            std::vector<GUID> guids;
            for (const auto& [id, profiled] : ids)
                guids.push_back(channel(id)->GetGuid());
            dialog.SetChannelList(guids);
            QTimer::singleShot(0, [&] {
                dialog.Tree().SelectItem(dialog.Tree().GetRootItem());
                VideoSettleC(300);
                if (!VideoShowTabC(dialog.Catalogue(), u"CPageHikVisionVideo")) {
                    std::fprintf(stderr, "screenshots: no HikVision video tab\n");
                    ++g_videoFailedC;
                } else {
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-hikvision");
                    // The user's own bandwidth: its box beside the list.
                    CWnd* page = dialog.Catalogue().Page(u"CPageHikVisionVideo");
                    auto* bandwidth = static_cast<CComboBox*>(page->GetDlgItem(2334));
                    bandwidth->SetCurSel(bandwidth->GetCount() - 1);
                    page->SendMessage(WM_COMMAND, MAKEWPARAM(2334, CBN_SELCHANGE),
                                      reinterpret_cast<LPARAM>(bandwidth->GetSafeHwnd()));
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-hikvision-user-define");
                }
                // The camera with a sub-stream.
                dialog.Tree().SelectItem(dialog.Tree().GetNextSiblingItem(dialog.Tree().GetRootItem()));
                VideoSettleC(300);
                if (!VideoShowTabC(dialog.Catalogue(), u"CPageHikVisionVideoV2")) {
                    std::fprintf(stderr, "screenshots: no HikVision sub-stream video tab\n");
                    ++g_videoFailedC;
                } else {
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-hikvision-sub-stream");
                }
                // The second-generation Pelco camera.
                dialog.Tree().SelectItem(dialog.Tree().GetNextSiblingItem(
                    dialog.Tree().GetNextSiblingItem(dialog.Tree().GetRootItem())));
                VideoSettleC(300);
                if (!VideoShowTabC(dialog.Catalogue(), u"CPagePelco2Video")) {
                    std::fprintf(stderr, "screenshots: no Pelco video tab\n");
                    ++g_videoFailedC;
                } else {
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-pelco2");
                }
                // The second-generation Halden camera.
                dialog.Tree().SelectItem(dialog.Tree().GetNextSiblingItem(dialog.Tree().GetNextSiblingItem(
                    dialog.Tree().GetNextSiblingItem(dialog.Tree().GetRootItem()))));
                VideoSettleC(300);
                if (!VideoShowTabC(dialog.Catalogue(), u"CPageHalden2Video")) {
                    std::fprintf(stderr, "screenshots: no Halden video tab\n");
                    ++g_videoFailedC;
                } else {
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-halden2");
                }
                // The second-generation Samsung camera of the newer firmware.
                HTREEITEM samsung = dialog.Tree().GetRootItem();
                for (int i = 0; i < 4 && samsung != nullptr; ++i)
                    samsung = dialog.Tree().GetNextSiblingItem(samsung);
                dialog.Tree().SelectItem(samsung);
                VideoSettleC(300);
                if (!VideoShowTabC(dialog.Catalogue(), u"CPageSamsung2Video33")) {
                    std::fprintf(stderr, "screenshots: no Samsung video tab\n");
                    ++g_videoFailedC;
                } else {
                    VideoSettleC(150);
                    VideoSaveC(dialog, "video-page-samsung2-ipolis33");
                }
                // The second-generation Samsung cameras of the older firmware.
                const std::pair<int, const char*> older[] = {{5, "video-page-samsung2-ipolis"}, {6, "video-page-samsung2-neti"}};
                for (const auto& [place, name] : older) {
                    HTREEITEM item = dialog.Tree().GetRootItem();
                    for (int i = 0; i < place && item != nullptr; ++i)
                        item = dialog.Tree().GetNextSiblingItem(item);
                    dialog.Tree().SelectItem(item);
                    VideoSettleC(300);
                    if (!VideoShowTabC(dialog.Catalogue(), u"CPageSamsung2Video")) {
                        std::fprintf(stderr, "screenshots: no Samsung video tab for %s\n", name);
                        ++g_videoFailedC;
                    } else {
                        VideoSettleC(150);
                        VideoSaveC(dialog, name);
                    }
                }
                dialog.EndDialog(IDCANCEL);
            });
            dialog.DoModal();
        }
        wq::ConfigManager::instance()->close();
    }
    wq::WQInitGuard::fini();
    std::filesystem::remove(screens);
    return g_videoFailedC == 0 ? 0 : 1;
}
