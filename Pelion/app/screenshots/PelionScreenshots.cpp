// Pictures of the main program, drawn off-screen (`make screenshots`): the log-on dialog and the
// main frame signed in to a simulated recorder.

#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/CMainFrame.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/WorkstationAnnouncer.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "pictures/Pictures.h"
#include "platform/mfc/QtBridge.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/support/ProgramInstall.h"
#include "testing/support/SilentBoxes.h"
#include "testing/support/WindowShot.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
// Main sets the folder once, before Save runs; g_failed gathers failures from both Save and main
// and decides the exit status.
QString g_folder;
int g_failed = 0;

// A failed save is only counted, so the remaining pictures are still attempted.
void Save(HWND window, const char* name)
{
    if (!wq::test::SaveWindowShot(window, g_folder, name))
        ++g_failed;
}

} // namespace

namespace {

/** The workstation's announcer of a program that only draws its windows. */
class SilentAnnouncer final : public pelion::WorkstationAnnouncer {
public:
    // Both calls report success without touching the context, so a start or stop never looks
    // failed to the caller.
    bool Start(const wq::SSDPContext&) override { return true; }
    bool Stop() override { return true; }
};

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, which reads the variable when it is constructed. The final 0
    // keeps a platform already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qt(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    if (!QDir().mkpath(g_folder))
        return 1;
    const wq::test::ProgramInstall install("wq-pelion-shots", "Marden");
    wq::pictures::WritePictures(install.root() / "resource/images");
    const fs::path root = install.root();
    const wq::test::SilentBoxes boxes;
    wq::WQInitGuard::init(install.productFile().string());
    {
        // This block bounds the lifetimes: the application, kernel and simulator are destroyed at
        // its end, before the configuration is closed and the init guard is finished.
        wq::sim::RecorderSimOptions options;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = false;
        wq::sim::RecorderSim sim(options);
        if (!sim.start())
            return 1;
        wq::ConfigManager::instance()->open((root / "config").string());
        wq::TarselBackground kernel;
        kernel.LoadDb();
        // Whatever LoadDb brought in is dropped, so the simulated recorder added next is the only
        // one configured.
        kernel.DeleteAllNvr();
        kernel.AddNvr(u"127.0.0.1", sim.brokerPort(), true, 10, 180);
        // The name and password have to match the account given to the simulator above.
        kernel.GetPelionConfig()->general.SetAt(u"auto_sign_in_username", u"admin");
        kernel.GetPelionConfig()->general.SetAt(u"auto_sign_in_password", u"secret");

        {
            // The dialog is drawn on its own, before any CPelionApp exists, so it gets the kernel
            // and the resources directly. The scope ends both before the application is built.
            CDlgLogon dialog(u"admin", u"", nullptr);
            dialog.m_pBackground = &kernel;
            pelion::AppResources resources;
            if (dialog.Create(pelion::res::IDD_LOGON, nullptr)) {
                dialog.ShowWindow(SW_SHOW);
                Save(dialog.m_hWnd, "pelion_logon");
                dialog.DestroyWindow();
            }
        }

        CPelionApp app;
        app.SetAnnouncer(std::make_shared<SilentAnnouncer>()); // pictures announce nothing on the network
        app.SetFoundationStarted(true);
        // The application borrows the kernel by plain address. The kernel is declared earlier in
        // this block and is therefore destroyed after it.
        app.SetKernel(&kernel);
        app.SetBrokerPort(sim.brokerPort());
        app.SetMailslotName(u"WqdMailSlotPELIONShots");
        int64_t now = 0;
        // The dialog's clock is a counter that moves on by 5 at each reading (5, 10, 15), so its
        // timing depends on the number of readings and not on real time.
        app.SetLogonHook([&](CDlgLogon& dialog) { dialog.SetClock([&] { return now += 5; }); });
        if (app.InitInstance()) {
            CMainFrame* frame = app.Frame();
            wq::win::PumpMessagesUntil([&] { return frame->IsWindowVisible() != FALSE; }, 20000);
            // The condition is never true, so the pump keeps handling messages until its limit.
            wq::win::PumpMessagesUntil([&] { return false; }, 1500); // the panel's first refresh
            frame->MoveWindow(CRect(0, 0, 1280, 800));
            // Lets the messages caused by the new size be handled before the picture is taken.
            wq::win::PumpMessagesUntil([&] { return false; }, 200);
            Save(frame->m_hWnd, "pelion_main_frame");
            // The handle is copied first because the wait below must not go through the frame,
            // which may be gone once the window closes.
            const HWND window = frame->m_hWnd;
            // Posted, not sent: the message is handled inside the pump below, which then waits for
            // the window to disappear.
            frame->PostMessage(pelion::WM_PELION_CLOSE_APP);
            wq::win::PumpMessagesUntil([&] { return !::IsWindow(window); }, 20000);
        } else {
            ++g_failed;
        }
        app.ExitInstance();
    }
    wq::ConfigManager::instance()->close();
    wq::WQInitGuard::fini();
    return g_failed == 0 ? 0 : 1;
}
