// The main program against the simulated recorder, offscreen: the log-on dialog with its
// countdown, retry, time-out clamp and the recorders' check boxes, the frame with its three panes and its minimum size, the
// mailslot server answering, the kiosk lock's covering frame, and the shut-down. Discovery at
// log-on has a test program of its own (LogonDiscoveryTest).

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/IViewerOperator.h"

#include "Pelion/app/tests/ReceiverLogs.h"
#include "Pelion/app/frame/ResultBox.h"
#include "Pelion/app/frame/WriteFilter.h"
#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/CMainFrame.h"
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "Pelion/app/windows/CMainPattern.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionInfo.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/CStartupWindow.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "Pelion/common/controls/CWqdPopupControl.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/app/windows/Templates.h"
#include "Pelion/app/windows/CAboutDlg.h"
#include "Pelion/app/windows/WorkstationAnnouncer.h"
#include "Pelion/alarm/view/CAlarmView.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTreeCtrlDevice.h"
#include "TarselKernel/elements/CAlarmObj.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/CEleMapHierarchy.h"
#include "TarselKernel/util/TarselUtility.h"
#include "discovery/ssdp_message.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"
#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Pelion/pattern/control/CLayoutExpresser.h"
#include "Pelion/pattern/control/CPatternCtrlWnd.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/shell/fade/CFadeWnd.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "Pelion/common/controls/CWqdTabControl.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTreeCtrlDevice.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"
#include "Pelion/settings/camera/CameraResource.h"
#include "Pelion/settings/catalog/CSettingPageCatalog.h"
#include "Pelion/settings/dialogs/CDlgCameraModifySetting.h"
#include "Pelion/settings/kit/CProPageContainerFormView.h"
#include "TarselKernel/elements/CEleAccount.h"
#include "TarselKernel/elements/CEleSchedule.h"
#include "TarselKernel/elements/CEleVantor.h"
#include "TarselKernel/elements/CElementContainer.h"
#include "platform/toolkit/tab/CXTPTabControl.h"
#include "platform/mfc/WndClassName.h"
#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/event/view/CEventLogView.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/config/ConfigManager.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/services/ResourceMonitor.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselCommon/monitor/CMonitors.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/hotkeys/GlobalHotKeys.h"
#include "platform/ipc/Mailslot.h"
#include "platform/mfc/HeaderCtrl.h"
#include "platform/mfc/KeyboardGrab.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/Menu.h"
#include "platform/text/TextConversion.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "platform/win/MessagePump.h"
#include "testing/recorder-sim/RecorderSim.h"
#include "testing/recorder-sim/cameras/SimCameraModel.h"
#include "testing/support/ProgramInstallEnvironment.h"
#include "testing/support/ScopedEnv.h"
#include "testing/support/TempDir.h"
#include "testing/support/ThreadUses.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QTest>
#include <QAbstractButton>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <optional>

using wq::wm_BK_MSG_LOGON_AUTH_FAIL;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;

namespace {

/** The shown window of that class, null when none. */
template <class Window>
Window* ShownWindow()
{
    Window* found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
            auto* one = dynamic_cast<Window*>(CWnd::FromHandlePermanent(window));
            if (one == nullptr || !::IsWindowVisible(window))
                return TRUE;
            *reinterpret_cast<Window**>(out) = one;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

using namespace pelion::res;
using wq::test::ThreadsNamed;

/** The install folder for the whole test program, with the workstation edition, which lists
 *  recorders at log-on. */
const bool kInstallRegistered =
    (::testing::AddGlobalTestEnvironment(new wq::test::ProgramInstallEnvironment("wq-pelion", "Marden")), true);

bool PumpUntil(const std::function<bool()>& done, uint32_t ms = 20000)
{
    return wq::win::PumpMessagesUntil(done, ms);
}

/** The load thresholds of the program under test: the defaults, but a processor bound the
 *  machine's load can never pass. The monitor reads the whole machine's load, and a loaded test
 *  machine must not switch the video off or raise load warnings in the middle of a test. */
class QuietBounds final : public wq::ResourceBoundsStore {
public:
    int query(wq::ResourceBounds& bounds) override
    {
        bounds = wq::ResourceBounds{};
        bounds.cpu_upper_bound = 100;
        return 1;
    }
    int add(const wq::ResourceBounds&) override { return 1; }
};

/** The workstation's announcer as the tests see it: what it was started with, how often stopped. */
class RecordingAnnouncer final : public pelion::WorkstationAnnouncer {
public:
    bool Start(const wq::SSDPContext& context) override
    {
        started.push_back(context);
        return true;
    }
    bool Stop() override { return ++stops, true; }
    std::vector<wq::SSDPContext> started;
    int stops = 0;
};

class PelionProgramTest : public ::testing::Test {
protected:
    /** With `video`, the simulator's stream port and two cameras beside the broker; on
     *  `brokerPort` when given (a recorder back after a loss). */
    void StartSimulator(bool video, uint16_t brokerPort = 0)
    {
        wq::sim::RecorderSimOptions options;
        options.brokerPort = brokerPort;
        options.replyFolder = WQ_SIM_REPLIES;
        options.accounts = {{"admin", "secret"}};
        options.stream = video;
        // The recorder's rights, alarms and streams cover its cameras, as the program's do.
        for (const auto& [id, model] : CameraModels()) {
            options.admin.channels.push_back(id);
            options.streamOptions.channelCount = std::max(options.streamOptions.channelCount, wq::ParseChannel(id).number);
        }
        sim = std::make_unique<wq::sim::RecorderSim>(options);
        if (video) {
            for (const auto& [id, model] : CameraModels())
                ASSERT_TRUE(cameras.AddChannel(id, model, "Camera " + id));
            cameras.Install(sim->replies(), sim->broker());
        }
        ASSERT_TRUE(sim->start()) << sim->error();
    }
    void SetUp() override
    {
        wq::ResourceMonitor::instance()->setBoundsStore(std::make_shared<QuietBounds>());
        StartSimulator(WantsVideo());
        ASSERT_TRUE(wq::ConfigManager::instance()->open((wq::test::ProgramInstallEnvironment::Root() / "config").string()));
        kernel = std::make_unique<wq::TarselBackground>();
        // The shut-down is checked for the recorder's log-out: a grace that a loaded machine
        // cannot run out of.
        kernel->SetLogoutGraceMs(10000);
        kernel->LoadDb();
        kernel->DeleteAllNvr();
        kernel->AddNvr(u"127.0.0.1", sim->brokerPort(), true, 10, 180);
        wq::ConfigPelion* config = kernel->GetPelionConfig();
        ASSERT_NE(config, nullptr);
        config->general.SetAt(u"auto_sign_in_username", u"admin");
        config->general.SetAt(u"auto_sign_in_password", u"secret");
        config->general.SetAt(u"viewmode", u"full");
        config->general.SetAt(u"tourperiod", u"15");
    }
    void TearDown() override
    {
        // A test that stopped half-way leaves its program up: it goes before its kernel, or its
        // windows would stay registered for the kernel's notices with a kernel that is gone.
        if (frameWindow != nullptr && ::IsWindow(frameWindow))
            ::DestroyWindow(frameWindow);
        kernel.reset();
        wq::ConfigManager::instance()->close();
        sim.reset();
        wq::CAuthManager::GetInstance().ResetAll();
        wq::ResourceMonitor::instance()->setBoundsStore(nullptr);
    }

    virtual bool WantsVideo() const { return false; }
    /** The simulator's cameras (with video): channel id and vendor model. */
    virtual std::vector<std::pair<std::string, std::string>> CameraModels() const
    {
        return {{"1:0", "Axis:P1344"}, {"2:0", "Axis:P1344"}};
    }

    /** The program on the test's kernel and simulator, serving `mailslot`; its log-on dialog
     *  signs in at the countdown's first tick. */
    void Prepare(CPelionApp& app, const char16_t* mailslot)
    {
        app.SetFoundationStarted(true);
        app.SetAnnouncer(announcer); // nothing of the tests goes to the network
        app.SetKernel(kernel.get());
        app.SetBrokerPort(sim->brokerPort());
        app.SetMailslotName(mailslot);
        app.SetLogonHook([this](CDlgLogon& dialog) {
            frameWindow = dialog.m_pOwnerWnd != nullptr ? dialog.m_pOwnerWnd->GetSafeHwnd() : nullptr;
            // The countdown's clock moves five seconds per look: the first tick signs in.
            dialog.SetClock([this] { return clockNow += 5; });
            EXPECT_TRUE(dialog.m_pBackground == kernel.get());
        });
    }
    int64_t clockNow = 1000;
    HWND frameWindow = nullptr; //< the program's frame, once its log-on began
    std::shared_ptr<RecordingAnnouncer> announcer = std::make_shared<RecordingAnnouncer>();

    /** The program started and signed in: its frame, once shown (null when it was not). */
    CMainFrame* StartSignedIn(CPelionApp& app, const char16_t* mailslot)
    {
        Prepare(app, mailslot);
        if (!app.InitInstance())
            return nullptr;
        CMainFrame* frame = app.Frame();
        return PumpUntil([&] { return frame->m_hWnd != nullptr && frame->IsWindowVisible(); }) ? frame : nullptr;
    }
    /** The monitor settings' key ("monitor%d") of the test program's screen of that width, and
     *  its work area; empty when there is none. */
    static CString MonitorKeyOfWidth(int width, CRect* work = nullptr)
    {
        CMonitors monitors;
        for (int i = 0; i < monitors.GetCount(); ++i) {
            CRect area;
            monitors.GetMonitor(i).GetWorkAreaRect(&area);
            if (area.Width() != width)
                continue;
            if (work != nullptr)
                *work = area;
            CString key;
            key.Format(u"monitor%d", i);
            return key;
        }
        return CString();
    }
    /** Ends the program without asking; true once its frame has gone. */
    static bool EndProgram(CMainFrame* frame)
    {
        const HWND window = frame->m_hWnd;
        frame->PostMessage(pelion::WM_PELION_CLOSE_APP);
        return PumpUntil([&] { return !::IsWindow(window); }, 20000);
    }

    wq::sim::SimCameraModel cameras;
    std::unique_ptr<wq::sim::RecorderSim> sim;
    std::unique_ptr<wq::TarselBackground> kernel;
    pelion::test::RecordingBoxes boxes;
};

TEST_F(PelionProgramTest, SignsInWithTheCountdownShowsTheFrameAndServesItsMailslot)
{
    CPelionApp app;
    Prepare(app, u"WqdMailSlotPELIONTest");
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->IsWindowVisible()); // hidden until the first log-on

    ASSERT_TRUE(PumpUntil([&] { return frame->m_hWnd != nullptr && frame->IsWindowVisible(); }));
    EXPECT_FALSE(frame->IsLogonInProgress());
    EXPECT_EQ(frame->CurrentMode(), 1);
    ASSERT_NE(kernel->GetVantorUnit(u"127.0.0.1"), nullptr);
    EXPECT_TRUE(PumpUntil([&] { return kernel->GetVantorUnit(u"127.0.0.1")->IsVantorConnected(); }));

    // Three panes around the view: side panel, spooler and information panel.
    CXTPDockingPaneManager* panes = frame->PaneManager();
    ASSERT_NE(panes, nullptr);
    for (UINT id : {IDP_SIDE, IDP_SPOOLER, IDP_INFO})
        EXPECT_NE(panes->FindPane(id), nullptr) << id;
    EXPECT_TRUE(PumpUntil([&] { return panes->FindPane(IDP_INFO)->IsValid() == TRUE; }));
    // The spooler stands below the side panel in its column, high enough for a row of its
    // 100-pixel tiles above its 35-pixel tool bar.
    ASSERT_TRUE(PumpUntil([&] { return panes->FindPane(IDP_SPOOLER)->IsValid() == TRUE; }));
    const CRect sideArea = panes->FindPane(IDP_SIDE)->GetPaneRect();
    const CRect spoolerArea = panes->FindPane(IDP_SPOOLER)->GetPaneRect();
    EXPECT_EQ(spoolerArea.left, sideArea.left);
    EXPECT_EQ(spoolerArea.Width(), sideArea.Width());
    EXPECT_GE(spoolerArea.top, sideArea.bottom);
    EXPECT_GE(spoolerArea.Height(), 100 + 35);
    // The frame cannot be made smaller than 640 x 550.
    MINMAXINFO limits{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 640);
    EXPECT_EQ(limits.ptMinTrackSize.y, 550);
    CPelionView* view = frame->MainView();
    ASSERT_NE(view, nullptr);
    // The pattern window fills the view, its tool bar the tour-list bar; the settings reached it.
    auto* pattern = dynamic_cast<CMainPattern*>(view->Pattern());
    ASSERT_NE(pattern, nullptr);
    ASSERT_NE(pattern->Pattern(), nullptr);
    EXPECT_EQ(pattern->Pattern()->GetParent(), view);
    ASSERT_NE(pattern->ToolBar(), nullptr);
    EXPECT_EQ(frame->TourListBar()->Child(), pattern->ToolBarWindow());
    EXPECT_EQ(pattern->ToolBar()->GetParent(), frame->TourListBar());
    EXPECT_EQ(pattern->GetTourInterval(), 15000);
    EXPECT_TRUE(pattern->Pattern()->IsLayoutMode()); // no tour list stored for this user

    // A storage error shows in the alarm window with its heading.
    CString storage(u"Disk 2 failed");
    const wq::KernelNotice error = wq::MakeNotice(&storage);
    view->SendMessage(wq::wm_BK_MSG_STORAGE_ERROR, 0, reinterpret_cast<LPARAM>(&error));
    ASSERT_NE(pattern->AlarmWindow(), nullptr);
    EXPECT_TRUE(pattern->AlarmWindow()->IsWindowVisible());
    const CString alarms = pattern->AlarmWindow()->MessageList().Text();
    EXPECT_NE(alarms.Find(u"[Fatal] "), -1) << alarms.ToUtf8();
    EXPECT_NE(alarms.Find(u" - System Error"), -1) << alarms.ToUtf8();
    EXPECT_NE(alarms.Find(u"Disk 2 failed"), -1) << alarms.ToUtf8();

    // The account to sign in automatically next time is kept.
    CString kept;
    kernel->GetPelionConfig()->general.Lookup(u"auto_sign_in_username", kept);
    EXPECT_EQ(kept, CString(u"admin"));

    // The mailslot server answers a pattern query to the slot the request names.
    ASSERT_TRUE(frame->IsMailslotServing());
    wq::ipc::Mailslot reply;
    ASSERT_EQ(reply.Create("WqdMailSlotResTest", 0x8000, 0), ERROR_SUCCESS);
    wq::CLumoViewControlHelper::SendTo(u"WqdMailSlotPELIONTest",
                                       wq::CLumoViewControlHelper::CreateQueryPatternConfig(u"WqdMailSlotResTest"));
    std::string answer(0x8000, '\0');
    DWORD read = 0;
    ASSERT_TRUE(PumpUntil([&] { return reply.Read(answer.data(), DWORD(answer.size()), read) == ERROR_SUCCESS; }));
    answer.resize(read);
    EXPECT_NE(answer.find("'full'"), std::string::npos) << answer;
    EXPECT_NE(answer.find("'15'"), std::string::npos) << answer;

    // Ending without asking, step by step: the frame goes from the screen first (the log-out
    // grace and the writes after it wait with nothing shown); the video walls stop; the export
    // queue is saved while the recorder is still connected; the service stops (signed out and
    // disconnected); settings, maps and the pane layout as it was shown are saved; then its
    // window lets go of the hot keys, the mailslot, the rendering and the kiosk lock.
    using Step = CMainFrame::EndStep;
    std::vector<Step> steps;
    wq::CVantorUnit* unit = kernel->GetVantorUnit(u"127.0.0.1");
    const HWND window = frame->m_hWnd;
    frame->SetEndObserver([&](Step step) {
        steps.push_back(step);
        switch (step) {
        case Step::Hidden: EXPECT_FALSE(::IsWindowVisible(window)); break;
        case Step::QueueSaved: EXPECT_TRUE(unit->IsVantorConnected()); break;
        case Step::ServiceStopped:
            EXPECT_FALSE(unit->IsVantorConnected());
            EXPECT_FALSE(::IsWindowVisible(window)) << "the log-out grace ran with the frame on the screen";
            break;
        case Step::MailslotClosed: EXPECT_FALSE(frame->IsMailslotServing()); break;
        default: break;
        }
    });
    CXTPDockingPaneLayout shown(frame->PaneManager());
    frame->PaneManager()->GetLayout(&shown);
    ASSERT_TRUE(EndProgram(frame));
    CXTPDockingPaneLayout saved;
    ASSERT_TRUE(saved.Load(u"NormalLayout"));
    EXPECT_EQ(saved.State(), shown.State()) << "the panes as shown, not as the hidden frame has them";
    EXPECT_EQ(steps, (std::vector<Step>{Step::Hidden, Step::WallsStopped, Step::QueueSaved, Step::ServiceStopped,
                                        Step::SettingsSaved, Step::MapsSaved, Step::LayoutSaved, Step::HotKeysReleased,
                                        Step::MailslotClosed, Step::RenderingStopped, Step::KioskLifted}));
    EXPECT_TRUE(PumpUntil([&] {
        for (const auto& request : sim->broker().received())
            if (request.name == "Control.Vantor.Account.LogoutSystem")
                return true;
        return false;
    }));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(PelionProgramTest, WithWindowsLockedTheLogOnRunsOverTheFadedDesktopWhichLeavesItTheKeys)
{
    wq::ConfigPelion* config = kernel->GetPelionConfig();
    config->general.SetAt(u"hide_taskbar", u"false");
    config->general.SetAt(u"lock_windows", u"true");
    CPelionApp app;
    Prepare(app, u"WqdMailSlotPELIONTestCover");
    // Looked at from inside the modal log-on, at the countdown's tick that signs in.
    bool covered = false;
    bool coverHasFocus = false;
    CRect coverRect;
    app.SetLogonHook([&](CDlgLogon& dialog) {
        auto* frame = dynamic_cast<CMainFrame*>(dialog.m_pOwnerWnd);
        ASSERT_NE(frame, nullptr);
        frameWindow = frame->GetSafeHwnd();
        dialog.SetClock([&, frame] {
            if (CFadeWnd* cover = frame->LogonCover()) {
                covered = cover->IsWindowVisible() != FALSE;
                cover->GetWindowRect(&coverRect);
                coverHasFocus = ::GetFocus() == cover->GetSafeHwnd();
            }
            return clockNow += 5;
        });
    });
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.Frame();
    ASSERT_TRUE(PumpUntil([&] { return frame->m_hWnd != nullptr && frame->IsWindowVisible(); }));
    EXPECT_TRUE(covered);
    EXPECT_EQ(coverRect, CRect(CPoint(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)),
                               CSize(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN))));
    EXPECT_FALSE(coverHasFocus) << "the log-on dialog keeps the keys";
    EXPECT_EQ(frame->LogonCover(), nullptr) << "gone with the log-on";
    // A later log-on (a recorder lost) is covered again, and finds the frame minimised (aside
    // for a full screen, say): it comes back restored, not minimised where no task bar shows it.
    frame->ShowWindow(SW_MINIMIZE);
    covered = false;
    frame->PostMessage(pelion::uMsgLogonDialog);
    ASSERT_TRUE(PumpUntil([&] { return covered && !frame->IsLogonInProgress() && frame->IsWindowVisible(); }));
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_EQ(frame->LogonCover(), nullptr);
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

/** The program's top-level windows that show, but `except`. */
std::vector<HWND> ShownWindowsBut(HWND except)
{
    struct Walk {
        HWND except;
        std::vector<HWND> shown;
    } walk{except, {}};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& w = *reinterpret_cast<Walk*>(data);
            if (window != w.except && ::IsWindowVisible(window))
                w.shown.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    return walk.shown;
}

/** The texts of a dialog's push buttons that have one. */
std::vector<CString> ButtonTexts(CWnd& dialog)
{
    std::vector<CString> texts;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const LRESULT code = child->SendMessage(WM_GETDLGCODE);
        CString text;
        child->GetWindowText(text);
        if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0 && !text.IsEmpty())
            texts.push_back(text);
    }
    return texts;
}

TEST_F(PelionProgramTest, EachLostRecorderHidesTheWholeDisplayUnderTheLogOnDialogWhichHasTheKeys)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONLost");
    ASSERT_NE(frame, nullptr);
    auto* main = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern());
    ASSERT_NE(main, nullptr);
    CPatternWnd* pattern = main->Pattern();
    const uint16_t port = sim->brokerPort();

    // Looked at from inside the modal log-on, at the countdown's first tick; the recorder then
    // comes back and the next tick signs in.
    struct Seen {
        bool dialogShown = false;
        bool dialogActive = false;
        bool focusInDialog = false;
        std::vector<HWND> others; //< the program's other windows that showed
        std::vector<CString> buttons;
    };
    std::optional<Seen> seen;
    frame->SetLogonHook([&](CDlgLogon& dialog) {
        dialog.SetClock([&, looks = 0]() mutable {
            if (++looks == 2) {
                seen.emplace();
                seen->dialogShown = dialog.IsWindowVisible() != FALSE;
                seen->dialogActive = ::GetForegroundWindow() == dialog.GetSafeHwnd();
                seen->focusInDialog = ::IsChild(dialog.GetSafeHwnd(), ::GetFocus()) != FALSE;
                seen->others = ShownWindowsBut(dialog.GetSafeHwnd());
                // the kiosk's cover over the desktop lies beneath the dialog, where it belongs
                if (CFadeWnd* cover = frame->LogonCover())
                    std::erase(seen->others, cover->GetSafeHwnd());
                seen->buttons = ButtonTexts(dialog);
                StartSimulator(false, port);
            }
            return clockNow += looks >= 2 ? 5 : 0;
        });
    });
    const auto loseTheRecorder = [&](const char* round) {
        SCOPED_TRACE(round);
        seen.reset();
        sim->stop();
        // (the log-on runs inside the pump: what it saw is read once it has ended)
        ASSERT_TRUE(PumpUntil([&] { return seen && !frame->IsLogonInProgress() && frame->IsWindowVisible(); }))
            << (seen ? "the frame did not come back" : "no log-on after the loss");
        EXPECT_TRUE(seen->dialogShown);
        EXPECT_TRUE(seen->dialogActive);
        EXPECT_TRUE(seen->focusInDialog);
        CString others;
        for (HWND window : seen->others) {
            WCHAR text[128] = {};
            ::GetWindowTextW(window, text, 128);
            others += CString(u"'") + text + u"' ";
        }
        EXPECT_TRUE(seen->others.empty()) << "other windows over or beside the dialog: " << others.ToUtf8();
        // One button, reading "Cancel" while the countdown runs: nothing else reads the same.
        std::vector<CString> unique = seen->buttons;
        std::sort(unique.begin(), unique.end());
        CString texts;
        for (const CString& text : seen->buttons)
            texts += text + u"|";
        EXPECT_TRUE(std::unique(unique.begin(), unique.end()) == unique.end()) << "buttons " << texts.ToUtf8();
        // Back with the sign-in: the alarm window tells of the loss over the frame.
        ASSERT_NE(main->AlarmWindow(), nullptr);
        EXPECT_TRUE(main->AlarmWindow()->IsWindowVisible());
        EXPECT_NE(main->AlarmWindow()->MessageList().Text().Find(u"Disconnected"), -1);
    };
    loseTheRecorder("the frame on show");
    // Over the frame the alarm window has the keys, so that Return closes it.
    EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == main->AlarmWindow()->GetSafeHwnd(); }, 5000))
        << "the keys are not with the alarm window";
    // The next time the pattern shows full screen, above everything else: it goes too, and
    // comes back with the keys.
    pattern->ToggleFullScreen(false);
    ASSERT_TRUE(pattern->FullScreenWindow().IsWindowVisible());
    loseTheRecorder("the pattern full screen");
    EXPECT_TRUE(pattern->IsFullScreen());
    EXPECT_TRUE(pattern->FullScreenWindow().IsWindowVisible());
    EXPECT_TRUE(PumpUntil([&] { return ::GetForegroundWindow() == pattern->FullScreenWindow().GetSafeHwnd(); }, 5000))
        << "the keys are not with the full-screen pattern";
    pattern->ToggleFullScreen(false);

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST(LogonCoverTest, WithAScreenAboveAndLeftOfThePrimaryThePictureStartsAtTheDesktopsCorner)
{
    // The test program has a screen above and left of the primary one. (The log-on test above
    // checks that the cover spans the whole desktop.)
    const CRect desktop(CPoint(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN)),
                        CSize(GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    ASSERT_LT(desktop.left, 0);
    ASSERT_LT(desktop.top, 0);
    // A display as the window layer gives it: desktop coordinates, black but for a white square
    // on that screen and a grey one at the primary screen's corner.
    CDC screen;
    ASSERT_TRUE(screen.CreateCompatibleDC(nullptr));
    CBitmap shown;
    ASSERT_TRUE(shown.CreateBitmap(desktop.Width(), desktop.Height(), 1, 32, nullptr));
    CBitmap* before = screen.SelectObject(&shown);
    screen.SetViewportOrg(-desktop.left, -desktop.top);
    screen.FillSolidRect(&desktop, RGB(0, 0, 0));
    screen.FillSolidRect(desktop.left + 10, desktop.top + 10, 20, 20, RGB(255, 255, 255));
    screen.FillSolidRect(0, 0, 20, 20, RGB(128, 128, 128));

    const HBITMAP shot = CMainFrame::CaptureDesktop(screen.m_hDC);
    screen.SelectObject(before);
    ASSERT_NE(shot, nullptr);
    BITMAP info{};
    ASSERT_NE(::GetObjectW(shot, sizeof info, &info), 0);
    ASSERT_EQ(CSize(info.bmWidth, info.bmHeight), desktop.Size());
    std::vector<uint32_t> pixels(size_t(info.bmWidth) * size_t(info.bmHeight));
    ASSERT_NE(::GetBitmapBits(shot, LONG(pixels.size() * 4), pixels.data()), 0);
    ::DeleteObject(shot);
    const auto at = [&](int x, int y) { return pixels[size_t(y - desktop.top) * size_t(info.bmWidth) + size_t(x - desktop.left)] & 0xFFFFFFu; };
    EXPECT_EQ(at(desktop.left + 15, desktop.top + 15), 0xFFFFFFu);
    EXPECT_EQ(at(10, 10), 0x808080u);
    EXPECT_EQ(at(desktop.left + 5, desktop.top + 5), 0u);
}

TEST_F(PelionProgramTest, OnAScreenAtLeast3360PixelsWideTheMaximisedFrameTakesTheLeftHalf)
{
    // The test program's screens: one exactly 3360 pixels wide, one a pixel narrower.
    CRect wide;
    CRect narrower;
    const CString wideKey = MonitorKeyOfWidth(3360, &wide);
    const CString narrowerKey = MonitorKeyOfWidth(3359, &narrower);
    ASSERT_FALSE(wideKey.IsEmpty());
    ASSERT_FALSE(narrowerKey.IsEmpty());

    // The monitor settings put the frame on the wide screen.
    wq::ConfigPelion* config = kernel->GetPelionConfig();
    config->monitor.RemoveAll();
    config->monitor.SetAt(wideKey, u"pelion");
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONWide");
    ASSERT_NE(frame, nullptr);
    CRect placed;
    frame->GetWindowRect(&placed);
    EXPECT_EQ(placed, CRect(wide.left - 4, wide.top - 4, wide.left + 1680 + 4, wide.bottom + 4));

    // Moved to a screen a pixel narrower, the maximised frame covers its whole work area.
    config->monitor.RemoveAll();
    config->monitor.SetAt(narrowerKey, u"pelion");
    frame->SendMessage(wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED, 0, 0);
    EXPECT_TRUE(frame->IsZoomed());
    frame->GetWindowRect(&placed);
    EXPECT_TRUE(placed.left <= narrower.left && placed.right >= narrower.right) << placed.left << " " << placed.right;

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

/** Runs `act` on the next modal window once it is up (polling every 10 ms, at most ten seconds);
 *  `act` closes it. */
void WhenModal(std::function<void(QWidget* modal)> act, QWidget* besides = nullptr)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), besides, tries, weak = std::weak_ptr<std::function<void()>>(poll)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == besides) {
            if (++*tries < 1000)
                if (auto next = weak.lock())
                    QTimer::singleShot(10, [next] { (*next)(); });
            return;
        }
        act(modal);
        // A window that the act left open is closed, so that the test goes on (and fails).
        const QPointer<QWidget> still(modal);
        QTimer::singleShot(5000, [still] {
            if (still && QApplication::activeModalWidget() == still) {
                ADD_FAILURE() << "the modal window stayed open";
                still->close();
            }
        });
    };
    QTimer::singleShot(0, [poll] { (*poll)(); });
}

/** Clicks the button of the window that reads `text`, with the mouse; false when there is none. */
bool ClickButton(QWidget* window, const QString& text)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible()) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return true;
        }
    return false;
}

TEST_F(PelionProgramTest, TheWorkstationAnnouncesItselfWhileItRunsAndItsCommandsOpenTheirDialogs)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONCommands");
    ASSERT_NE(frame, nullptr);
    // The workstation edition announces its address and the network pattern's endpoint.
    ASSERT_EQ(announcer->started.size(), 1u);
    const wq::SSDPContext& context = announcer->started[0];
    EXPECT_EQ(context.location, "http://" + wq::TarselUtility::GetFirstLocalIP().ToUtf8() + ":80/bin/devicedesc.dll");
    EXPECT_EQ(context.headers.at(wq::SSDPOwnHeader("WQNP")), "239.1.1.1:2000");
    EXPECT_EQ(context.headers.at(wq::SSDPOwnHeader("PRODUCTNAME")), "Marden");
    EXPECT_EQ(announcer->stops, 0);

    // About, along the frame's command route: the about box, closed with its button.
    QString caption;
    WhenModal([&](QWidget* modal) {
        caption = modal->windowTitle();
        EXPECT_TRUE(ClickButton(modal, QStringLiteral("OK")));
    });
    frame->SendMessage(WM_COMMAND, pelion::res::ID_APP_ABOUT);
    EXPECT_EQ(caption.toStdString(), "About");
    // A new document after the start's makes nothing: the same frame, view and document.
    CPelionView* view = frame->MainView();
    CDocument* document = frame->GetActiveDocument();
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    EXPECT_EQ(AfxGetMainWnd(), frame);
    EXPECT_EQ(frame->MainView(), view);
    EXPECT_EQ(frame->GetActiveDocument(), document);

    // In the configuration mode the station's menu in the device tree opens the remote system
    // control manager.
    EXPECT_EQ(frame->SwitchMode(2), 2);
    ASSERT_TRUE(PumpUntil([&] { return frame->SidePanel() != nullptr; }));
    auto* tabs = dynamic_cast<CTabContainer*>(frame->SidePanel());
    ASSERT_NE(tabs, nullptr);
    auto* devices = dynamic_cast<CTreeCtrlDevice*>(tabs->ConfigurationTrees().Device());
    ASSERT_NE(devices, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return devices->IsWindowVisible() && devices->Tree().GetRootItem() != nullptr; }));
    CTipTreeCtrl& tree = devices->Tree();
    const HTREEITEM station = tree.GetRootItem();
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(station, &label, TRUE));
    CPoint point = label.CenterPoint();
    tree.ClientToScreen(&point);
    QWidget* top = wq::mfc::WidgetOf(*frame);
    const QPoint onStation = top->mapFromGlobal(QPoint(point.x, point.y));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, onStation);
    ASSERT_EQ(tree.GetSelectedItem(), station);
    // The station's menu offers the manager; choosing it (the menu's command) opens it.
    const auto entries = devices->ContextMenuEntries();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [](const auto& e) { return e.id == CTreeCtrlDevice::kCmdRemoteControl; });
    ASSERT_NE(entry, entries.end());
    EXPECT_TRUE(entry->enabled);
    EXPECT_EQ(entry->text, CString(u"Remote System Control Manager..."));
    QString opened;
    WhenModal([&](QWidget* modal) {
        opened = modal->windowTitle();
        EXPECT_TRUE(ClickButton(modal, QStringLiteral("Cancel")));
    });
    devices->SendMessage(WM_COMMAND, CTreeCtrlDevice::kCmdRemoteControl);
    EXPECT_EQ(opened.toStdString(), "Remote System Control Manager");

    // The end stops the announcement.
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
    EXPECT_EQ(announcer->stops, 1);
}

TEST_F(PelionProgramTest, OtherMonitorsGetTheirAlarmViewAndWallsAndHearOfSettingsAndMaps)
{
    // The monitor settings: the frame on the first screen, an alarm view on the wide one, a
    // video wall on the one beside it.
    int alarmIndex = -1;
    int wallIndex = -1;
    CRect alarmWork;
    {
        CMonitors monitors;
        for (int i = 0; i < monitors.GetCount(); ++i) {
            CRect work;
            monitors.GetMonitor(i).GetWorkAreaRect(&work);
            if (work.Width() == 3360)
                alarmIndex = i, alarmWork = work;
            else if (work.Width() == 3359)
                wallIndex = i;
        }
    }
    ASSERT_GE(alarmIndex, 0);
    ASSERT_GE(wallIndex, 0);
    wq::ConfigPelion* config = kernel->GetPelionConfig();
    config->monitor.RemoveAll();
    const auto key = [](int index) {
        CString text;
        text.Format(u"monitor%d", index);
        return text;
    };
    config->monitor.SetAt(key(alarmIndex), u"alarm_mode");
    config->monitor.SetAt(key(wallIndex), u"lumo_view");
    wq::testing::TempDir record;
    wq::testing::ScopedEnv out("WQ_VIDEOWALL_RECORD", record.path());
    const auto wallLog = [&] {
        const auto logs = pelion::test::ReceiverLogs(record.path());
        return logs.empty() ? std::string() : logs[0];
    };

    CPelionApp app;
    Prepare(app, u"WqdMailSlotPELIONMonitors");
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.Frame();
    frame->SetVideoWallProgram(WQ_VIDEOWALL_RECEIVER);
    ASSERT_TRUE(PumpUntil([&] { return frame->m_hWnd != nullptr && frame->IsWindowVisible(); }));

    // The alarm monitor shows an alarm view of its own, a top-level window over its work area.
    ASSERT_EQ(frame->ExtraWindows().size(), 1u);
    auto* alarms = dynamic_cast<CAlarmView*>(frame->ExtraWindows()[0]);
    ASSERT_NE(alarms, nullptr);
    EXPECT_TRUE(alarms->IsWindowVisible());
    EXPECT_FALSE(alarms->GetStyle() & WS_CHILD);
    EXPECT_EQ(alarms->GetParent(), nullptr);
    CRect placed;
    alarms->GetWindowRect(&placed);
    EXPECT_TRUE(placed.left <= alarmWork.left && placed.right >= alarmWork.right && placed.top <= alarmWork.top)
        << placed.left << "," << placed.top << " " << placed.Width() << "x" << placed.Height();
    EXPECT_EQ(frame->Walls().Count(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !wallLog().empty(); }));

    // A log-on cycle hides the alarm view and the wall while the dialog is up.
    bool hiddenMeanwhile = false;
    frame->SetLogonHook([&](CDlgLogon& dialog) {
        dialog.SetClock([&] {
            hiddenMeanwhile = !alarms->IsWindowVisible();
            return clockNow += 5;
        });
    });
    frame->PostMessage(pelion::uMsgLogonDialog);
    ASSERT_TRUE(PumpUntil([&] { return hiddenMeanwhile && !frame->IsLogonInProgress() && frame->IsWindowVisible(); }));
    EXPECT_TRUE(alarms->IsWindowVisible());

    // Changed settings reach the wall; so does a map's fitting, by the map's address.
    CString name(u"Floor");
    CString file(u"/maps/floor.htm");
    kernel->AddMapToHierarchy(name, file, 1);
    wq::CEleMap* map = nullptr;
    for (const auto& element : kernel->GetMapHierarchy()->maps)
        if (auto* each = dynamic_cast<wq::CEleMap*>(element.get()); each != nullptr && each->file == file)
            map = each;
    ASSERT_NE(map, nullptr);
    const wq::KernelNotice notice = wq::MakeNotice(map);
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, reinterpret_cast<LPARAM>(&notice));
    ASSERT_TRUE(PumpUntil([&] { return wallLog().find("map_config_updated") != std::string::npos; })) << wallLog();
    const std::string log = wallLog();
    EXPECT_NE(log.find("auto_fit='true' mapurl='/maps/floor.htm'"), std::string::npos) << log;
    EXPECT_NE(log.find("pattern_config_updated"), std::string::npos) << log;
    EXPECT_NE(log.find("show='false'"), std::string::npos) << log;
    EXPECT_NE(log.find("show='true'"), std::string::npos) << log;

    // An alarm notice: its close button shows its picture (a grey cross), not a letter.
    kernel->EnableAlarmNotification(true);
    wq::CAlarmObj alarm;
    alarm.display_state = u"ACTIVE";
    alarm.begin_time = u"2026-01-02 03:04:05";
    const wq::KernelNotice alarmNotice = wq::MakeNotice(&alarm);
    const size_t before = frame->OpenPopupCount();
    frame->SendMessage(wq::wm_BK_MSG_NEW_ALARM_CREATE, 0, reinterpret_cast<LPARAM>(&alarmNotice));
    ASSERT_EQ(frame->OpenPopupCount(), before + 1);
    const CXTPPopupControl* popup = frame->PopupAt(before);
    ASSERT_NE(popup, nullptr);
    const QImage shot = wq::mfc::GrabWindow(popup->m_hWnd);
    EXPECT_EQ(shot.pixelColor(209, 11), QColor(96, 96, 96)) << "the middle of the close button";

    // A flood of alarms: a few notices show, and the newest counts the alarms beyond them.
    for (int i = 0; i < 7; ++i)
        frame->SendMessage(wq::wm_BK_MSG_NEW_ALARM_CREATE, 0, reinterpret_cast<LPARAM>(&alarmNotice));
    ASSERT_EQ(frame->OpenPopupCount(), CMainFrame::kNoticesShown);
    const CXTPPopupControl* newest = frame->PopupAt(CMainFrame::kNoticesShown - 1);
    CString more;
    for (int i = 0; i < newest->GetItemCount(); ++i)
        if (newest->GetItem(i)->GetCaption().Find(u"more") >= 0)
            more = newest->GetItem(i)->GetCaption();
    const int counted = 8 - static_cast<int>(CMainFrame::kNoticesShown - before);
    EXPECT_EQ(more, CString(u"and ") + CString(std::to_string(counted).c_str()) + u" more");

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

/** A write filter that answers what the test sets. */
class FakeWriteFilter final : public pelion::WriteFilter {
public:
    std::optional<bool> enabled;
    std::optional<Usage> usage;
    std::optional<bool> IsEnabled() override { return enabled; }
    std::optional<Usage> MemoryUsage() override { return usage; }
};

/** Boxes that also note whether the frame had ended its start (its mailslot served, among the
 *  last steps) when each one opened. */
class StartAwareBoxes final : public pelion::test::RecordingBoxes {
public:
    explicit StartAwareBoxes(CPelionApp& app) : m_app(app) {}
    int Show(CWnd* parent, const WCHAR* text, const WCHAR* title, unsigned int style) override
    {
        CMainFrame* frame = m_app.Frame();
        afterStart.push_back(frame != nullptr && frame->IsMailslotServing());
        return RecordingBoxes::Show(parent, text, title, style);
    }
    std::vector<bool> afterStart;

private:
    CPelionApp& m_app;
};

TEST_F(PelionProgramTest, TheFrameWatchesTheLoadTheWriteFilterTheRecordersNoticesAndItsModes)
{
    CPelionApp app;
    kernel->GetPelionConfig()->general.SetAt(u"enable_restore", u"true"); // a frame that can be sized
    kernel->GetPelionConfig()->monitor.RemoveAll(); // on the first screen, whatever a test before chose
    std::optional<StartAwareBoxes> startBoxes(std::in_place, app); // until the start's boxes are read
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONWatch");
    ASSERT_NE(frame, nullptr);
    // The start-up picture went when the log-on dialog opened; the tour-list bar is up in
    // monitor mode; the resource monitor runs.
    ASSERT_NE(frame->StartupWindow(), nullptr);
    EXPECT_FALSE(frame->StartupWindow()->GetStyle() & WS_VISIBLE);
    ASSERT_NE(frame->TourListBar(), nullptr);
    EXPECT_EQ(app.GetFrameTourListBar(), frame->TourListBar());
    EXPECT_TRUE(frame->TourListBar()->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(frame->IsResourceMonitorRunning());
    // From here the test raises the load alarms itself: the monitor's own, which a loaded
    // machine may raise at any moment, no longer reach the frame (one posted already is
    // delivered now and its box set aside).
    wq::ResourceMonitor::instance()->SetAlarmWindow(nullptr);
    wq::win::PumpMessages();
    for (size_t i = boxes.texts.size(); i-- > 0;)
        if (boxes.texts[i].Find(u"system loading too heavy") != -1) {
            boxes.texts.erase(boxes.texts.begin() + static_cast<std::ptrdiff_t>(i));
            boxes.styles.erase(boxes.styles.begin() + static_cast<std::ptrdiff_t>(i));
        }

    // Offscreen no global hot key can be registered: one box names the keys that failed, shown
    // once the frame's start has ended instead of holding it up. A hot key pressed sends its
    // user-key trigger to the recorders.
    std::vector<CString> refusals;
    std::vector<bool> refusalsAfterStart;
    for (size_t i = 0; i < startBoxes->texts.size(); ++i)
        if (startBoxes->texts[i].Find(u"Register Hot Key Failed") != -1) {
            refusals.push_back(startBoxes->texts[i]);
            refusalsAfterStart.push_back(startBoxes->afterStart[i]);
        }
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].Find(u"Register Hot Key Failed - F6, F7, F8"), -1) << refusals[0].ToUtf8();
    EXPECT_TRUE(refusalsAfterStart[0]);
    for (const CString& text : startBoxes->texts)
        if (text.Find(u"system loading too heavy") == -1 && text.Find(u"Register Hot Key Failed") == -1)
            ADD_FAILURE() << "an unexpected box: " << text.ToUtf8();
    startBoxes.reset();
    EXPECT_TRUE(boxes.texts.empty());
    frame->SendMessage(wq::hotkeys::WM_HOTKEY, 3, 0);
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& request : sim->broker().received())
            if (request.name == "Control.Vantor.Alarm.UserKeyTriggerEvent")
                return true;
        return false;
    }));

    // The frame cannot be made smaller than 640 x 550.
    MINMAXINFO limits{};
    frame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 640);
    EXPECT_EQ(limits.ptMinTrackSize.y, 550);
    frame->ShowWindow(SW_RESTORE);
    frame->MoveWindow(CRect(0, 0, 300, 200));
    CRect small;
    frame->GetWindowRect(&small);
    EXPECT_GE(small.Width(), 640);
    EXPECT_GE(small.Height(), 550);

    // A frame that may be sized can be moved and restored from maximised; once the settings keep
    // it in place, the system menu greys Move and Size and a restore from maximised does nothing.
    HMENU system = frame->GetSystemMenu(FALSE)->GetSafeHmenu();
    EXPECT_EQ(::GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(::GetMenuState(system, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    kernel->GetPelionConfig()->general.SetAt(u"enable_restore", u"false");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_NE(::GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(::GetMenuState(system, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(frame->IsZoomed());
    kernel->GetPelionConfig()->general.SetAt(u"enable_restore", u"true");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_EQ(::GetMenuState(system, SC_MOVE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(frame->IsZoomed());

    // Recorder names follow the address setting as soon as the settings change.
    for (const bool show : {false, true, false}) {
        kernel->GetPelionConfig()->general.SetAt(u"show_ip", show ? u"TRUE" : u"false");
        frame->SendMessage(wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, 0, 0);
        EXPECT_EQ(CDisplayNameHelper::GetInstance().IsShowAddress(), show);
    }
    kernel->GetPelionConfig()->general.SetAt(u"show_ip", u"true");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_TRUE(CDisplayNameHelper::GetInstance().IsShowAddress());

    // Memory at 89 % for 10 seconds slows the tour down, which the slow-down window says while
    // its notices are wanted; at 90 % all video is closed, and said.
    const UINT slowDownShow = ::RegisterWindowMessageW(u"PATTERN_SPEED_SLOW_DOWN_DLG_SHOW_UPDATED");
    frame->SendMessage(slowDownShow, 1, 0);
    EXPECT_TRUE(kernel->IsShowPatternSpeedSlowDownDlg());
    frame->HandleResourceAlarm(1, 89, 10);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0].ToUtf8();
    ASSERT_NE(frame->SlowDownDialog(), nullptr);
    EXPECT_TRUE(frame->SlowDownDialog()->IsWindowVisible());
    EXPECT_EQ(frame->SlowDownDialog()->GetCount(), 1);
    frame->SendMessage(slowDownShow, 7, 0); // neither answer: ignored
    EXPECT_TRUE(kernel->IsShowPatternSpeedSlowDownDlg());
    frame->SendMessage(slowDownShow, 0, 0);
    EXPECT_FALSE(kernel->IsShowPatternSpeedSlowDownDlg());
    frame->HandleResourceAlarm(1, 90, 10);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"All video will be disconnected"), -1);
    EXPECT_EQ(boxes.styles[0], 0x40030u);

    // Other modes take no load alarm, hide the tour-list bar, and the event log has no spooler.
    EXPECT_EQ(frame->SwitchMode(4), 4);
    frame->HandleResourceAlarm(1, 95, 40);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_FALSE(frame->TourListBar()->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(frame->PaneManager()->FindPane(IDP_SPOOLER)->IsClosed());
    // The event-log mode shows the event-log view over the pattern; monitoring brings it back.
    CWnd* events = frame->MainView()->EventLogView();
    ASSERT_NE(events, nullptr);
    EXPECT_TRUE(events->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(frame->SwitchMode(1), 1);
    EXPECT_FALSE(events->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(frame->PaneManager()->FindPane(IDP_SPOOLER)->IsClosed());
    EXPECT_TRUE(frame->TourListBar()->GetStyle() & WS_VISIBLE);

    // The write filter: off, or its cache at nine tenths, is a warning; a filter that cannot be
    // asked, or a cache below, is none.
    auto filter = std::make_unique<FakeWriteFilter>();
    FakeWriteFilter& fake = *filter;
    frame->SetWriteFilter(std::move(filter));
    EXPECT_FALSE(frame->CheckWriteFilterEnabled());
    EXPECT_FALSE(frame->CheckWriteFilterCache());
    fake.enabled = true;
    fake.usage = pelion::WriteFilter::Usage{100ull << 20, 40ull << 20, (49ull << 20) + 0xFFFFF};
    EXPECT_FALSE(frame->CheckWriteFilterEnabled());
    EXPECT_FALSE(frame->CheckWriteFilterCache());
    fake.enabled = false;
    fake.usage->fileBytes = 50ull << 20;
    EXPECT_TRUE(frame->CheckWriteFilterEnabled());
    EXPECT_TRUE(frame->CheckWriteFilterCache());
    ASSERT_EQ(boxes.texts.size(), 3u);
    EXPECT_NE(boxes.texts[1].Find(u"FBWF is disabled"), -1);
    EXPECT_NE(boxes.texts[2].Find(u"FBWF threshold cache is too small"), -1);

    // A recorder's service notice pops up in the corner.
    wq::RPCNotifyTag notice;
    notice.address = u"127.0.0.1";
    notice.name = u"Recorder";
    notice.state = u"SystemReboot";
    notice.seconds = 30;
    const wq::KernelNotice payload = wq::MakeNotice(&notice);
    const size_t notices = CWqdPopupManager::GetInstance().OpenCount();
    frame->SendMessage(wq::wm_BK_MSG_CONTROL_SYSTEM_SERVICE, 0, reinterpret_cast<LPARAM>(&payload));
    EXPECT_EQ(CWqdPopupManager::GetInstance().OpenCount(), notices + 1);

    // The recorders' results: a success, a failure and an error report, each in its box.
    std::vector<pelion::ResultBox> results;
    CMainFrame::SetResultBoxRunner([&results](CWnd*, const pelion::ResultBox& box) {
        results.push_back(box);
        return IDOK;
    });
    kernel->MainWndShowMessage(wq::wm_BK_MSG_SHOW_SUCCESS_MESSAGE, u"Saved");
    kernel->MainWndShowMessage(wq::wm_BK_MSG_SHOW_FAILURE_MESSAGE, u"Refused");
    wq::ErrorReportTag report;
    report.messageName = u"Config.Vantor.Set";
    report.text = u"The recorder is busy";
    kernel->ShowErrorReportMessage(wq::wm_BK_MSG_SHOW_ERROR_REPORT, report);
    EXPECT_TRUE(PumpUntil([&] { return results.size() == 3; }));
    CMainFrame::SetResultBoxRunner({});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].kind, pelion::ResultBox::Kind::Success);
    EXPECT_EQ(results[0].instruction, CString(u"Saved"));
    EXPECT_EQ(results[1].kind, pelion::ResultBox::Kind::Failure);
    EXPECT_EQ(results[1].instruction, CString(u"Refused"));
    EXPECT_EQ(results[2].kind, pelion::ResultBox::Kind::ErrorReport);
    EXPECT_EQ(results[2].instruction, CString(u"The recorder is busy"));

    // The pattern's full screen puts the frame aside and back.
    const UINT fullScreen = ::RegisterWindowMessageW(u"wm_PATTERN_WND_FULL_SCREEN");
    frame->SendMessage(fullScreen, 0, 0);
    EXPECT_TRUE(frame->IsIconic());
    frame->SendMessage(fullScreen, 1, 0);
    EXPECT_FALSE(frame->IsIconic());

    // The signed-in account's rights, once the recorder has sent them, loaded the user's spooler
    // elements; later changes of the rights only tell the video walls.
    EXPECT_TRUE(PumpUntil([&] { return frame->IsSpoolerLoaded(); }));
    frame->SendMessage(::RegisterWindowMessageW(u"MSG_AUTHORIZATION_CHANGED"), 0, 0);
    EXPECT_TRUE(frame->IsSpoolerLoaded());

    // Once no recorder owes a reply there is no waiting dialog, and none of another kind.
    ASSERT_TRUE(PumpUntil([&] { return kernel->IsAllVantorNoWating(); }));
    EXPECT_FALSE(frame->ShowWaitingDialog(1, true));
    EXPECT_FALSE(frame->ShowWaitingDialog(2, true));

    // The kiosk lock's hidden task bar: the frame covers its whole screen without a border, and
    // with Alt-Tab disabled holds the keyboard; it gets its border and place back and lets go of
    // the keyboard when the settings are lifted.
    CRect framed;
    frame->GetWindowRect(&framed);
    wq::ConfigPelion* config = kernel->GetPelionConfig();
    config->general.SetAt(u"hide_taskbar", u"true");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), nullptr); // the keys that switch away are left alone
    config->general.SetAt(u"disable_alt_tab", u"true");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frame->m_hWnd);
    MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(frame->m_hWnd, MONITOR_DEFAULTTOPRIMARY), &screen));
    CRect covering;
    frame->GetWindowRect(&covering);
    EXPECT_EQ(covering, CRect(screen.rcMonitor));
    EXPECT_FALSE(frame->GetStyle() & WS_CAPTION);
    // While the pattern's full screen has put the frame aside, its full-screen window holds the
    // keyboard; the frame, restored, holds it again.
    auto* mainPattern = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern());
    ASSERT_NE(mainPattern, nullptr);
    CPatternWnd* patternWindow = mainPattern->Pattern();
    patternWindow->ToggleFullScreen(false);
    ASSERT_TRUE(PumpUntil([&] { return frame->IsIconic(); }));
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), patternWindow->FullScreenWindow().m_hWnd);
    patternWindow->ToggleFullScreen(false);
    ASSERT_TRUE(PumpUntil([&] { return !frame->IsIconic(); }));
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frame->m_hWnd);
    {
        // Another pattern's full screen (an alarm pop-up's, in a window of its own): its
        // full-screen window holds the keyboard meanwhile, even when another window is active by
        // the time the frame hears of it (the window system activates on its own time).
        CWnd popup;
        ASSERT_TRUE(popup.CreateEx(0, u"Popup", u"Popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        CPatternWnd other(1, u"STANDARD-1", true);
        ASSERT_TRUE(other.CreatePattern(CRect(0, 0, 400, 300), &popup, 1));
        other.ToggleFullScreen(false);
        popup.SetForegroundWindow();
        ASSERT_TRUE(PumpUntil([&] { return frame->IsIconic(); }));
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), other.FullScreenWindow().m_hWnd);
        other.ToggleFullScreen(false);
        ASSERT_TRUE(PumpUntil([&] { return !frame->IsIconic(); }));
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frame->m_hWnd);
        // Both in full screen at once, the main pattern's first: the frame hears of each in
        // turn, and stays aside until both have ended.
        patternWindow->ToggleFullScreen(false);
        other.ToggleFullScreen(false);
        ASSERT_TRUE(PumpUntil([&] { return wq::mfc::GetKeyboardGrab() == other.FullScreenWindow().m_hWnd; }));
        EXPECT_TRUE(frame->IsIconic());
        other.ToggleFullScreen(false);
        ASSERT_TRUE(PumpUntil([&] { return wq::mfc::GetKeyboardGrab() == patternWindow->FullScreenWindow().m_hWnd; }));
        EXPECT_TRUE(frame->IsIconic());
        patternWindow->ToggleFullScreen(false);
        ASSERT_TRUE(PumpUntil([&] { return !frame->IsIconic(); }));
        EXPECT_EQ(wq::mfc::GetKeyboardGrab(), frame->m_hWnd);
    }
    config->general.SetAt(u"hide_taskbar", u"false");
    config->general.SetAt(u"disable_alt_tab", u"false");
    frame->SendMessage(wq::wm_BK_MSG_PELION_XML_UPDATE, 0, 0);
    EXPECT_EQ(wq::mfc::GetKeyboardGrab(), nullptr);
    CRect back;
    frame->GetWindowRect(&back);
    EXPECT_EQ(back, framed);
    EXPECT_TRUE(frame->GetStyle() & WS_CAPTION);

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

class PelionVideoTest : public PelionProgramTest {
protected:
    bool WantsVideo() const override { return true; }
};

TEST_F(PelionVideoTest, TheMainPatternShowsTheCamerasLiveAndKeepsThemWhileTheViewIsHidden)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONVideo");
    ASSERT_NE(frame, nullptr);
    auto* main = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern());
    ASSERT_NE(main, nullptr);
    CPatternWnd* pattern = main->Pattern();

    // The recorder's cameras arrive and fill the empty pattern's first blocks in order: their
    // pictures' times reach the cells' records.
    auto cell = [&](size_t block) -> CViewerWndPanel* {
        return pattern->Cell(size_t(pattern->Display().viewerIds.at(block) - 1));
    };
    auto live = [&](size_t block, uint32_t channel) {
        const ViewerInfo& info = cell(block)->GetViewerInfo();
        return info.IsLive() && info.GetSeekTime() > 1.6e9 && info.Connection().channel.number == channel;
    };
    // What the first two blocks show, for a failure's message.
    auto shown = [&] {
        std::string text;
        for (size_t block : {0u, 1u}) {
            const ViewerInfo& info = cell(block)->GetViewerInfo();
            text += " block " + std::to_string(block) + ": type " + std::to_string(info.GetViewerType()) + " channel " +
                    std::to_string(info.Connection().channel.number) + (info.IsLive() ? " live" : " playback") +
                    " at " + std::to_string(info.GetSeekTime());
            if (wq::IViewerOperator* op = cell(block)->GetViewer()->GetOperator())
                text += " state " + std::to_string(op->getState());
            text += ";";
        }
        return text;
    };
    ASSERT_TRUE(PumpUntil([&] { return live(0, 1) && live(1, 2); }, 30000)) << shown();
    EXPECT_EQ(cell(0)->GetViewerInfo().Connection().port, sim->streamPort());
    EXPECT_TRUE(cell(0)->IsWindowVisible());
    // The renderer draws them into the cells' own pixels (its device is made on the frame).
    EXPECT_TRUE(PumpUntil([&] { return cell(0)->GetViewer()->PresentedFrames() > 0; }));

    // A hidden view shows no video; shown again, it shows the same cameras.
    frame->MainView()->ShowWindow(SW_HIDE);
    EXPECT_EQ(cell(0)->GetViewerInfo().GetViewerType(), ViewerInfo::kTypeNone);
    frame->MainView()->ShowWindow(SW_SHOW);
    ASSERT_TRUE(PumpUntil([&] { return live(0, 1) && live(1, 2); }, 30000)) << shown();

    // An alarm of a simulated camera reaches the frame as an alarm notice pop-up, and starts the
    // alarm sound, which loops while alarms are active; with no audio output here the loop ends
    // after its first play instead of spinning.
    kernel->EnableAlarmNotification(true);
    wq::testing::TempDir sounds;
    const std::string wave = sounds.path() + "/alarm.wav";
    {
        const unsigned char header[] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                        1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x80, 0x3E, 0, 0, 2, 0, 16, 0,
                                        'd', 'a', 't', 'a', 0x80, 0x3E, 0, 0};
        std::ofstream out(wave, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out << std::string(0x3E80, '\0'); // one second of silence
    }
    kernel->GetPelionConfig()->alarm.SetAt(u"enablesound", u"TRUE");
    kernel->GetPelionConfig()->alarm.SetAt(u"soundplay", u"continue");
    kernel->GetPelionConfig()->alarm.SetAt(u"soundpath", CString(platform::text::ToUtf16(wave).c_str()));
    kernel->EnableAlarmMute(false);
    const size_t popups = frame->OpenPopupCount();
    wq::sim::SimAlarm alarm;
    alarm.channel = "1";
    sim->admin().raiseAlarm(alarm);
    EXPECT_TRUE(PumpUntil([&] { return frame->OpenPopupCount() > popups; })) << "no alarm pop-up";
    EXPECT_EQ(frame->AlarmSoundsStarted(), 1);
    EXPECT_TRUE(PumpUntil([&] { return !frame->AlarmSoundPlaying(); }, 15000));

    // A map's double click on a camera plays it live in the stand-alone player, which is told
    // where over its command line and gets the account over its slot; without the player
    // program a box says so.
    app.SetPlayerProgram("/nonexistent/LumoPlayer");
    boxes.texts.clear(); // the hot keys' refusal at the start
    frame->MainView()->DoubleClickElement(u"channel", u"127.0.0.1", u"2:0", u"");
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Cannot find LumoPlayer"), -1);
    {
        wq::testing::TempDir record;
        wq::testing::ScopedEnv out("WQ_VIDEOWALL_RECORD", record.path());
        app.SetPlayerProgram(WQ_VIDEOWALL_RECEIVER);
        frame->MainView()->DoubleClickElement(u"channel", u"127.0.0.1", u"2:0", u"");
        std::string log;
        ASSERT_TRUE(PumpUntil([&] {
            const auto logs = pelion::test::ReceiverLogs(record.path());
            log = logs.empty() ? std::string() : logs[0];
            return log.find("set_account") != std::string::npos;
        })) << log;
        EXPECT_NE(log.find("ip:127.0.0.1 port:" + std::to_string(sim->streamPort()) + " channel:2:0"), std::string::npos)
            << log;
        EXPECT_NE(log.find("secret"), std::string::npos);
        EXPECT_EQ(log.substr(0, log.find('\n')).find("secret"), std::string::npos);
        app.StopPlayerProcess();
    }

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

/** A click where `on` shows, sent to its top-level window as the window system does. */
void ClickOn(CWnd& on, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget* widget = wq::mfc::WidgetOf(on);
    ASSERT_NE(widget, nullptr);
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, at));
}

TEST_F(PelionVideoTest, AnEmptyCellOffersItsMenuAlsoOnceItsCameraIsDisconnectedAndAfterAnAlarmPopUp)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONMenu");
    ASSERT_NE(frame, nullptr);
    auto* main = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern());
    ASSERT_NE(main, nullptr);
    CPatternWnd* pattern = main->Pattern();
    const auto cell = [&](size_t block) { return pattern->Cell(size_t(pattern->Display().viewerIds.at(block) - 1)); };
    ASSERT_TRUE(PumpUntil([&] { return cell(0)->GetViewerInfo().GetViewerType() == ViewerInfo::kTypeStream; }, 30000));

    // A right click in the block's picture drops its menu down; `keys` go to the menu, as typed.
    const auto menuOf = [&](size_t block, std::vector<Qt::Key> keys = {}) {
        auto shown = std::make_shared<QStringList>();
        wq::mfc::test::InMenus({[shown, keys](QMenu* menu) {
            for (const QAction* action : menu->actions())
                if (!action->isSeparator())
                    *shown << action->text();
            for (Qt::Key key : keys)
                QTest::keyClick(menu, key);
            if (menu->isVisible())
                menu->close();
        }});
        CWnd* viewer = cell(block)->GetViewer();
        CRect client;
        viewer->GetClientRect(&client);
        ClickOn(*viewer, QPoint(client.CenterPoint().x, client.CenterPoint().y), Qt::RightButton);
        EXPECT_TRUE(PumpUntil([&] { return !shown->isEmpty(); }, 5000)) << "no menu in block " << block;
        return shown->join("|").toStdString();
    };
    // An empty cell's menu: the file to open and, once the trees list them, the cameras and maps
    // to show in it, as many of the two as the trees hold by then.
    const auto empty = [](const std::string& menu) {
        const QStringList entries = QString::fromStdString(menu).split('|');
        return entries.front() == "Open AVA File" && std::all_of(entries.begin() + 1, entries.end(), [](const QString& e) {
                   return e == "Show Camera" || e == "Show Map";
               });
    };
    const std::string third = menuOf(2);
    EXPECT_TRUE(empty(third)) << third;
    // The camera's cell: its last entry disconnects it, and the cell is an empty one again.
    const std::string camera = menuOf(0, {Qt::Key_Up, Qt::Key_Return});
    EXPECT_NE(camera.find("|Disconnect"), std::string::npos) << camera;
    ASSERT_TRUE(PumpUntil([&] { return cell(0)->GetViewerInfo().GetViewerType() == ViewerInfo::kTypeNone; }));
    const std::string emptied = menuOf(0);
    EXPECT_TRUE(empty(emptied)) << emptied;

    // A recorder's alarm pattern pops up in that cell for a moment (its cells offer no menu while
    // it shows); the view it gives back offers every cell's menu again, the empty ones' too.
    kernel->EnableAlarmPopup(true);
    wq::AlarmPopupItemTag popup{u"127.0.0.1", sim->streamPort(),
                                u"<wq:video_pattern_popup pattern_id='STANDARD-1' duration='200'>"
                                u"<wq:playlive id='1' channel='2:0' /></wq:video_pattern_popup>"};
    const wq::KernelNotice notice = wq::MakeNotice(&popup);
    frame->SendMessage(wq::wm_BK_MSG_ALARM_PATTERN_POPUP, 0, reinterpret_cast<LPARAM>(&notice));
    ASSERT_TRUE(pattern->IsAlarmPopupShown());
    ASSERT_TRUE(PumpUntil([&] { return !pattern->IsAlarmPopupShown(); }));
    for (size_t block = 0; block < 4; ++block)
        EXPECT_EQ(menuOf(block).substr(0, 13), "Open AVA File") << "block " << block;

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(PelionVideoTest, OneByOneThenTheAlarmModeAndBackThenFourByFourShowsEveryCameraAgain)
{
    // On a screen wide enough for the whole tool bar.
    const CString key = MonitorKeyOfWidth(3359);
    ASSERT_FALSE(key.IsEmpty());
    kernel->GetPelionConfig()->monitor.RemoveAll();
    kernel->GetPelionConfig()->monitor.SetAt(key, u"pelion");
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONModes");
    ASSERT_NE(frame, nullptr);
    auto* main = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern());
    ASSERT_NE(main, nullptr);
    CPatternWnd* pattern = main->Pattern();
    const auto live = [&](size_t block, uint32_t channel) {
        const size_t cell = size_t(pattern->Display().viewerIds.at(block) - 1);
        const ViewerInfo& info = pattern->Cell(cell)->GetViewerInfo();
        return pattern->Cell(cell)->IsWindowVisible() && info.IsLive() && info.Connection().channel.number == channel;
    };
    ASSERT_TRUE(PumpUntil([&] { return live(0, 1) && live(1, 2); }, 30000));

    // The operator's clicks: the layout strip's first picture (1x1), the alarm mode's button and
    // the monitoring one in the information panel, the strip's fourth picture (4x4).
    CPatternCtrlWnd* bar = main->ToolBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->Picker(), nullptr);
    const auto layout = [&](int index) { ClickOn(*bar->Picker(), QPoint(index * 44 + 10, 10)); };
    const auto mode = [&](int button) {
        CWnd* on = frame->InfoPanel()->GetDlgItem(button);
        ASSERT_NE(on, nullptr);
        ClickOn(*on, QPoint(10, 10));
    };
    layout(0);
    ASSERT_EQ(pattern->Display().layout, u"STANDARD-1");
    mode(IDC_INFO_MODE_ALARM);
    ASSERT_EQ(frame->CurrentMode(), 3);
    mode(IDC_INFO_MODE_DISPLAY);
    ASSERT_EQ(frame->CurrentMode(), 1);
    layout(3);
    ASSERT_EQ(pattern->Display().layout, u"STANDARD-4");
    EXPECT_TRUE(PumpUntil([&] { return live(0, 1) && live(1, 2); }, 30000)) << "a camera was lost on the way";

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(PelionVideoTest, StartedAndEndedAgainInOneProcessItLeavesNoDescribeSessionThreadBehind)
{
    const size_t before = ThreadsNamed("wq-describe");
    for (int round = 0; round < 2; ++round) {
        CPelionApp app;
        CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONAgain");
        ASSERT_NE(frame, nullptr);
        // The live cameras' viewers open the recorder's describe session.
        ASSERT_TRUE(PumpUntil([&] { return ThreadsNamed("wq-describe") > before; }, 30000)) << "round " << round;
        ASSERT_TRUE(EndProgram(frame));
        EXPECT_EQ(app.ExitInstance(), 1);
        // A joined thread leaves the process's task list a moment after the join returns.
        EXPECT_TRUE(PumpUntil([&] { return ThreadsNamed("wq-describe") == before; })) << "round " << round;
    }
}

/** The program's windows of class `T` under `parent`, depth first. */
template <class T>
void WindowsOf(HWND parent, std::vector<T*>& found)
{
    for (HWND w = ::GetWindow(parent, GW_CHILD); w != nullptr; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (auto* object = dynamic_cast<T*>(CWnd::FromHandlePermanent(w)))
            found.push_back(object);
        WindowsOf(w, found);
    }
}

TEST_F(PelionProgramTest, EveryTreeOnItsPageOfTheSidePanelTakesTheOperatorsClick)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONTrees");
    ASSERT_NE(frame, nullptr);
    // The trees fill as the recorder's replies come, after the frame shows: all of them first.
    ASSERT_TRUE(PumpUntil([&] { return frame->IsSpoolerLoaded() && kernel->IsAllVantorNoWating(); }));
    std::vector<CTreeTabs*> tabs;
    WindowsOf(frame->GetSafeHwnd(), tabs);
    ASSERT_FALSE(tabs.empty());
    int clicked = 0;
    // The watching trees, then the configuration ones: each tab in turn, its tree's last item
    // clicked where it shows, through the frame's window.
    for (int mode : {1, 2}) {
        ASSERT_EQ(frame->SwitchMode(mode), mode);
        for (CTreeTabs* side : tabs) {
            if (!side->IsWindowVisible())
                continue;
            for (int tab = 0; tab < side->Tabs().GetItemCount(); ++tab) {
                side->Tabs().SetCurSel(tab);
                wq::win::PumpMessages();
                for (CTreeCtrlView* view : {side->Device(), side->Camera(), side->Map(), side->Storage(), side->System()}) {
                    if (view == nullptr || !view->IsWindowVisible())
                        continue;
                    WCHAR kind[16] = {};
                    ::GetClassNameW(view->GetSafeHwnd(), kind, 16);
                    SCOPED_TRACE(testing::Message() << "mode " << mode << " tab " << tab << " on a " << CString(kind).ToUtf8());
                    CTipTreeCtrl& tree = view->Tree();
                    HTREEITEM item = tree.GetRootItem();
                    if (item == nullptr)
                        continue; // nothing to click: no map, say
                    tree.Expand(item, TVE_EXPAND);
                    if (HTREEITEM child = tree.GetChildItem(item))
                        item = child;
                    tree.SelectItem(nullptr);
                    CRect label;
                    ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
                    ClickOn(tree, QPoint(label.CenterPoint().x, label.CenterPoint().y));
                    EXPECT_EQ(tree.GetSelectedItem(), item);
                    EXPECT_EQ(::GetFocus(), tree.GetSafeHwnd()) << "the click gave the tree the keys";
                    ++clicked;
                }
            }
        }
    }
    EXPECT_GE(clicked, 4) << "the device, map, system and storage trees at least";

    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(PelionVideoTest, TheAdministratorMayRecordSnapAndExportEveryLiveCamera)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONRights");
    ASSERT_NE(frame, nullptr);
    CPatternWnd* pattern = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern())->Pattern();
    for (size_t block : {0u, 1u}) {
        CViewerWnd* viewer = pattern->Cell(size_t(pattern->Display().viewerIds.at(block) - 1))->GetViewer();
        // The recorder's rights name its cameras as its channel list does; a viewer asks for them
        // so, and its stream's authority arrives with the describe session.
        ASSERT_TRUE(PumpUntil([&] {
            return viewer->GetOperator() != nullptr && viewer->GetOperator()->hasManualRecordAuthority();
        }, 30000)) << "block " << block;
        EXPECT_TRUE(viewer->IsCapable(6)) << "snapshot, block " << block;
        EXPECT_TRUE(viewer->IsCapable(7)) << "export, block " << block;
    }
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

TEST_F(PelionVideoTest, ARecorderBackOnAnotherStreamPortPlaysThereAgain)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONRestart");
    ASSERT_NE(frame, nullptr);
    CPatternWnd* pattern = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern())->Pattern();
    auto viewer = [&](size_t block) {
        return pattern->Cell(size_t(pattern->Display().viewerIds.at(block) - 1))->GetViewer();
    };
    ASSERT_TRUE(PumpUntil([&] { return viewer(0)->PresentedFrames() > 0 && viewer(1)->PresentedFrames() > 0; }, 30000));
    const uint16_t before = sim->streamPort();

    // The recorder restarts with another stream port: the program signs in again, reads the new
    // port, and both tiles, opened with the old one, play from the new one.
    ASSERT_TRUE(sim->restart(0)) << sim->error();
    ASSERT_NE(sim->streamPort(), before);
    ASSERT_TRUE(PumpUntil([&] { return sim->stream()->streamCount(wq::sim::kLiveStream) >= 2; }, 60000))
        << "live streams on the new port: " << sim->stream()->streamCount(wq::sim::kLiveStream);
    const int shown = viewer(0)->PresentedFrames();
    EXPECT_TRUE(PumpUntil([&] { return viewer(0)->PresentedFrames() > shown; }, 30000)) << "no new picture";
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

class PelionSevenCamerasTest : public PelionVideoTest {
protected:
    std::vector<std::pair<std::string, std::string>> CameraModels() const override
    {
        std::vector<std::pair<std::string, std::string>> cameras;
        for (const char* id : {"10:0", "1:0", "2:0", "3:0", "4:0", "5:0", "6:0"})
            cameras.emplace_back(id, "Axis:P1344");
        return cameras;
    }
};

TEST_F(PelionSevenCamerasTest, AFirstStartShowsEveryCameraInOrderInALayoutThatHoldsThem)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONSeven");
    ASSERT_NE(frame, nullptr);
    CPatternWnd* pattern = dynamic_cast<CMainPattern*>(frame->MainView()->Pattern())->Pattern();
    auto channelOf = [&](size_t block) {
        return pattern->Cell(size_t(pattern->Display().viewerIds.at(block) - 1))->GetViewerInfo().Connection().channel.number;
    };
    // The six blocks of the first layout cannot hold seven cameras: the next square one can.
    ASSERT_TRUE(PumpUntil([&] { return pattern->Display().layout == u"STANDARD-3" && channelOf(6) != 0; }, 30000))
        << platform::text::ToUtf8(pattern->Display().layout);
    std::vector<uint32_t> shown;
    for (size_t block = 0; block < 9; ++block)
        shown.push_back(channelOf(block));
    EXPECT_EQ(shown, (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 10, 0, 0})) << "by channel number";
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

/** A Toshiba camera, whose connection page the settings show, beside an Axis one. */
class PelionSettingsTest : public PelionProgramTest {
protected:
    bool WantsVideo() const override { return true; }
    std::vector<std::pair<std::string, std::string>> CameraModels() const override
    {
        return {{"1:0", "Toshiba:IK-WB16A"}, {"2:0", "Axis:P1344"}};
    }
    /** The visible tree of the side panel that shows an element for which `wanted` holds,
     *  turned to its tab, and the item; null when none shows one. */
    static CTreeCtrlView* TreeShowing(CMainFrame* frame, const std::function<bool(const wq::CElementBase*)>& wanted,
                                      HTREEITEM& item)
    {
        std::vector<CTreeTabs*> sides;
        WindowsOf(frame->GetSafeHwnd(), sides);
        for (CTreeTabs* side : sides) {
            if (!side->IsWindowVisible())
                continue;
            for (int tab = 0; tab < side->Tabs().GetItemCount(); ++tab) {
                side->Tabs().SetCurSel(tab);
                wq::win::PumpMessages();
                for (CTreeCtrlView* view : {side->Device(), side->System(), side->Storage()}) {
                    if (view == nullptr || !view->IsWindowVisible())
                        continue;
                    if ((item = Find(view->Tree(), view->Tree().GetRootItem(), wanted)) != nullptr)
                        return view;
                }
            }
        }
        return nullptr;
    }
    static HTREEITEM Find(CTipTreeCtrl& tree, HTREEITEM item, const std::function<bool(const wq::CElementBase*)>& wanted)
    {
        for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
            if (wanted(tree.GetElementOfItem(item)))
                return item;
            tree.Expand(item, TVE_EXPAND);
            if (HTREEITEM below = Find(tree, tree.GetChildItem(item), wanted))
                return below;
        }
        return nullptr;
    }
    /** Clicks the item where it shows, as the operator picks it. */
    static void Pick(CTreeCtrlView& view, HTREEITEM item)
    {
        CTipTreeCtrl& tree = view.Tree();
        CRect label;
        ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
        ClickOn(tree, QPoint(label.CenterPoint().x, label.CenterPoint().y));
        ASSERT_EQ(tree.GetSelectedItem(), item);
    }
    template <class Element>
    static std::function<bool(const wq::CElementBase*)> Of()
    {
        return [](const wq::CElementBase* element) { return dynamic_cast<const Element*>(element) != nullptr; };
    }
    static std::vector<std::string> Captions(CSettingPageCatalog& catalogue)
    {
        std::vector<std::string> captions;
        for (int i = 0; i < catalogue.TabWindow()->GetItemCount(); ++i)
            captions.push_back(catalogue.TabWindow()->GetItem(i)->GetCaption().ToUtf8());
        return captions;
    }
};

TEST_F(PelionSettingsTest, TheConfigurationModeShowsTheSettingsOfWhatIsPickedAndACameraOpensInItsDialog)
{
    CPelionApp app;
    CMainFrame* frame = StartSignedIn(app, u"WqdMailSlotPELIONSettings");
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(PumpUntil([&] {
        const wq::CVantorUnit* unit = kernel->GetVantorUnit(u"127.0.0.1");
        const wq::CElementContainer* container = wq::CElementContainer::Of(unit);
        const wq::CEleChannel* door = container != nullptr ? container->FindChannelById(u"1:0") : nullptr;
        return door != nullptr && door->has_detail;
    }));

    ASSERT_EQ(frame->SwitchMode(2), 2);
    CProPageContainerFormView* view = frame->SettingsView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_FALSE(frame->MainView()->IsWindowVisible());
    CSettingPageCatalog& pages = *view->Catalogue();

    // The recorder, an account and a schedule picked in the side trees.
    HTREEITEM item = nullptr;
    CTreeCtrlView* tree = TreeShowing(frame, Of<wq::CEleVantor>(), item);
    ASSERT_NE(tree, nullptr);
    Pick(*tree, item);
    const std::vector<std::string> recorder = Captions(pages);
    EXPECT_NE(std::find(recorder.begin(), recorder.end(), "Mail Setting"), recorder.end());
    ASSERT_NE(tree = TreeShowing(frame, Of<wq::CEleAccount>(), item), nullptr);
    Pick(*tree, item);
    EXPECT_EQ(Captions(pages), (std::vector<std::string>{"Information"}));
    EXPECT_EQ(pages.ShownElement()->GetGuid(), tree->Tree().GetElementOfItem(item)->GetGuid());
    ASSERT_NE(tree = TreeShowing(frame, Of<wq::CEleSchedule>(), item), nullptr);
    Pick(*tree, item);
    ASSERT_NE(pages.ShownElement(), nullptr);
    EXPECT_EQ(pages.ShownElement()->GetGuid(), tree->Tree().GetElementOfItem(item)->GetGuid())
        << "the schedule's tree (its page is not built yet)";

    // The camera: its pages, read-only, in the view; its dialog from Modify Camera.
    ASSERT_NE(tree = TreeShowing(frame, [](const wq::CElementBase* element) {
        const auto* channel = dynamic_cast<const wq::CEleChannel*>(element);
        return channel != nullptr && channel->vmodel == u"Toshiba:IK-WB16A";
    }, item), nullptr);
    Pick(*tree, item);
    EXPECT_EQ(Captions(pages), (std::vector<std::string>{"Connection Setting", "Video Setting", "Image Adjustment",
                                                         "Storage", "Alarm"}));
    ASSERT_FALSE(pages.ShownPages().empty());
    EXPECT_FALSE(pages.ShownPages().front()->GetDlgItem(pelion::settings::res::IDC_CAMERA_HTTP_PORT)->IsWindowEnabled()) << "read-only here";

    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = ShownWindow<CDlgCameraModifySetting>();
        ASSERT_NE(dialog, nullptr);
        opened = true;
        CBasicPage* connection = dialog->Catalogue().ShownPages().front();
        CWnd* port = connection->GetDlgItem(pelion::settings::res::IDC_CAMERA_HTTP_PORT);
        port->SetFocus();
        port->SendMessage(EM_SETSEL, 0, -1);
        QTest::keyClicks(QApplication::focusWidget(), "8090");
        dialog->UpdateButtons();
        CWnd* apply = dialog->GetDlgItem(CDlgCameraModifySetting::kApply);
        ClickOn(*apply, QPoint(5, 5));
        EXPECT_TRUE(PumpUntil([&] { return cameras.Detail("1:0").find("http_port='8090'") != std::string::npos; }));
        boxes.answer = IDYES; //< the quit question
        dialog->PostMessage(WM_COMMAND, IDCANCEL);
    });
    tree->SendMessage(WM_COMMAND, CTreeCtrlDevice::kCmdModifyChannel);
    EXPECT_TRUE(opened);
    boxes.answer = IDOK;

    ASSERT_EQ(frame->SwitchMode(1), 1);
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_TRUE(frame->MainView()->IsWindowVisible());
    ASSERT_TRUE(EndProgram(frame));
    EXPECT_EQ(app.ExitInstance(), 1);
}

class LogonDialogTest : public PelionProgramTest {
protected:
    /** The dialog, modeless, on the test's kernel; the rows come from the kernel's recorders. */
    std::unique_ptr<CDlgLogon> Open(const WCHAR* user, const WCHAR* password)
    {
        auto dialog = std::make_unique<CDlgLogon>(user, password, nullptr);
        dialog->m_pBackground = kernel.get();
        dialog->SetBrokerPort(sim->brokerPort());
        dialog->SetClock([this] { return clock; });
        pelion::AppResources resources;
        EXPECT_TRUE(dialog->Create(IDD_LOGON, nullptr));
        return dialog;
    }
    int64_t clock = 5000;
};

TEST_F(LogonDialogTest, StoredCredentialsCountDownFiveToOneAndPressingCancelStops)
{
    auto dialog = Open(u"admin", u"secret");
    EXPECT_TRUE(dialog->IsSigningIn());
    CString seen;
    for (int second = 1; second <= 4; ++second) {
        clock += 1;
        dialog->SendMessage(WM_TIMER, CDlgLogon::kCountdownTimer);
        seen += dialog->StatusText().Right(10);
    }
    EXPECT_NE(dialog->StatusText().Find(u"1"), -1);
    // IDOK reads "Cancel" now: pressing it stops the countdown, and nothing is signed in.
    dialog->SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dialog->IsSigningIn());
    clock += 5;
    dialog->SendMessage(WM_TIMER, CDlgLogon::kCountdownTimer);
    EXPECT_FALSE(kernel->GetVantorUnit(u"127.0.0.1")->IsBrokerClientRunning());
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, AFailedConnectionRetriesAfterTheCountdownAndAnAuthorizationErrorStops)
{
    auto dialog = Open(u"admin", u"secret");
    dialog->SendMessage(wm_BK_MSG_Vantor_CONNECTION_INFO, 2, 0);
    EXPECT_NE(dialog->StatusText().Find(u"Sign in failed"), -1);
    EXPECT_TRUE(dialog->IsSigningIn()); // a new countdown runs
    dialog->SendMessage(wm_BK_MSG_LOGON_AUTH_FAIL, 0, 0);
    EXPECT_NE(dialog->ErrorText().Find(u"authorization failed"), -1);
    EXPECT_FALSE(dialog->IsSigningIn());
    // With an error shown, a failed connection starts no new attempt.
    dialog->SendMessage(wm_BK_MSG_Vantor_CONNECTION_INFO, 2, 0);
    EXPECT_FALSE(dialog->IsSigningIn());
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, EachRowsCheckBoxIsItsRecordersEnabledFlagAndAllSetsThemAll)
{
    kernel->AddNvr(u"127.0.0.2", sim->brokerPort(), false, 11, 180);
    kernel->AddNvr(u"127.0.0.3", sim->brokerPort(), true, 12, 180);
    auto dialog = Open(u"", u"");
    auto* list = dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_LOGON_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 3);
    const auto header = reinterpret_cast<HWND>(list->SendMessage(LVM_GETHEADER));
    EXPECT_EQ(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 2) << "address and product";
    const auto ticks = [&] {
        std::vector<bool> shown;
        for (int row = 0; row < list->GetItemCount(); ++row)
            shown.push_back(list->GetCheck(row) != FALSE);
        return shown;
    };
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false, true}));

    // The operator clears the first row's box with Space on the list (row 0 is focused).
    dialog->ShowWindow(SW_SHOW);
    list->SetFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(dialog->Model().rows[0].checked);

    // "All", clicked where it shows, ticks every row, and clicked again clears them.
    CWnd* all = dialog->GetDlgItem(IDC_LOGON_ALL);
    ASSERT_NE(all, nullptr);
    QWidget* top = wq::mfc::WidgetOf(*dialog);
    const QPoint onAll = wq::mfc::WidgetOf(*all)->mapTo(top, QPoint(6, 6));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, onAll);
    EXPECT_EQ(ticks(), (std::vector<bool>{true, true, true}));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, onAll);
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false, false}));
    // ... and with no row ticked the workstation signs in nowhere.
    dialog->SetDlgItemText(IDC_LOGON_USER, u"admin");
    dialog->SetDlgItemText(IDC_LOGON_PASSWORD, u"secret");
    dialog->SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dialog->IsSigningIn());
    EXPECT_NE(dialog->ErrorText().Find(u"No selected NVR"), -1);

    // The boxes as the operator leaves them become the recorders' enabled flags.
    list->SetCheck(2, TRUE);
    dialog->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(kernel->GetVantorUnit(u"127.0.0.1")->m_connect);
    EXPECT_FALSE(kernel->GetVantorUnit(u"127.0.0.2")->m_connect);
    EXPECT_TRUE(kernel->GetVantorUnit(u"127.0.0.3")->m_connect);
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, ByKeysAloneTheOperatorSignsInStopsItAndIsAskedBeforeTheProgramEnds)
{
    const auto ids = [](const std::vector<HWND>& windows) {
        std::vector<int> found;
        for (HWND window : windows)
            found.push_back(window != nullptr ? ::GetDlgCtrlID(window) : 0);
        return found;
    };
    const auto buttonText = [](CWnd& dialog) {
        CString text;
        dialog.GetDlgItemText(IDOK, text);
        return text;
    };
    // No account kept: the keys start in the user name, and Tab walks the credentials, the list
    // with its buttons beside it, its options and the one button, and comes back.
    auto dialog = Open(u"", u"");
    dialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_LOGON_USER);
    EXPECT_EQ(ids(wq::mfc::test::TabRound()),
              (std::vector<int>{IDC_LOGON_PASSWORD, IDC_LOGON_AUTO, IDC_LOGON_LIST, IDC_LOGON_FIND, IDC_LOGON_ADD,
                                IDC_LOGON_REMOVE, IDC_LOGON_UP, IDC_LOGON_DOWN, IDC_LOGON_ALL, IDC_LOGON_TIMEOUT, IDOK,
                                IDC_LOGON_USER}));
    // Typed in, Enter signs in at once; the keys go to the button, the one control left to use,
    // and Enter there stops the sign-in again.
    wq::mfc::test::Type("admin");
    wq::mfc::test::Press(Qt::Key_Tab);
    wq::mfc::test::Type("secret");
    wq::mfc::test::Press(Qt::Key_Return);
    EXPECT_TRUE(dialog->IsSigningIn());
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDOK);
    EXPECT_EQ(buttonText(*dialog), u"Cancel");
    wq::mfc::test::Press(Qt::Key_Return);
    EXPECT_FALSE(dialog->IsSigningIn());
    EXPECT_EQ(buttonText(*dialog), u"Sign in");
    // The list's picture buttons take the keys as well: Space on Add opens the dialog that adds
    // a recorder, which Escape closes again.
    dialog->GotoDlgCtrl(dialog->GetDlgItem(IDC_LOGON_ADD));
    QWidget* added = nullptr;
    QTimer::singleShot(0, [&] {
        added = QApplication::activeModalWidget();
        wq::mfc::test::Press(Qt::Key_Escape);
    });
    wq::mfc::test::Press(Qt::Key_Space);
    EXPECT_NE(added, nullptr) << "no dialog to add a recorder";
    EXPECT_NE(added, wq::mfc::WidgetOf(*dialog));
    // once it has gone, the keys are back on the button
    EXPECT_TRUE(PumpUntil([&] { return ::GetFocus() == dialog->GetDlgItem(IDC_LOGON_ADD)->GetSafeHwnd(); }, 5000));
    // Escape asks before the program ends; refused, the dialog stays.
    boxes.answer = IDCANCEL;
    wq::mfc::test::Press(Qt::Key_Escape);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_NE(boxes.texts[0].Find(u"Are you sure to close application?"), -1);
    EXPECT_TRUE(dialog->IsWindowVisible());
    boxes.answer = IDOK;
    wq::mfc::test::Press(Qt::Key_Escape);
    EXPECT_FALSE(dialog->IsWindowVisible());
    dialog->DestroyWindow();

    // A kept account counts down with the keys on the button, which reads "Cancel": Space stops.
    dialog = Open(u"admin", u"secret");
    dialog->ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDOK);
    EXPECT_EQ(buttonText(*dialog), u"Cancel");
    wq::mfc::test::Press(Qt::Key_Space);
    EXPECT_FALSE(dialog->IsSigningIn());
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, WithACloseKeyClosingAsksForTheKeyAndSaysWhatItIsFor)
{
    // A clear key as an earlier version kept it: read as the key (and digested).
    kernel->GetPelionConfig()->general.SetAt(u"check_close", u"true");
    kernel->GetPelionConfig()->general.SetAt(u"close_key", u"night-key");
    auto dialog = Open(u"", u"");
    dialog->ShowWindow(SW_SHOW);
    struct Seen {
        bool opened = false;
        CString instruction, content, title, hint, ok;
        COLORREF hintColour = 0;
        WORD icon = 0;
        bool iconDrawn = false;
        bool skinned = false;
        bool stayedAfterAWrongKey = false;
    } seen;
    QTimer::singleShot(0, [&] {
        auto* confirm = ShownWindow<CWqdComfirmStringDialog>();
        if (confirm == nullptr)
            return;
        seen.opened = true;
        seen.instruction = confirm->m_strMainInstruction;
        seen.content = confirm->m_strContent;
        confirm->GetWindowText(seen.title);
        seen.hint = confirm->m_edit.GetBkgndText();
        seen.hintColour = confirm->m_edit.GetBkgndTextColour();
        if (CButton* ok = confirm->Button(IDOK))
            ok->GetWindowText(seen.ok);
        seen.icon = confirm->m_icon;
        seen.iconDrawn = confirm->Icon() != nullptr;
        seen.skinned = XTPSkinManager()->IsSkinned(confirm->m_hWnd) != FALSE;
        // The log-on password is not the key, nor the key in other letters.
        confirm->m_edit.SetWindowText(u"Night-key");
        confirm->SendMessage(WM_COMMAND, IDOK);
        seen.stayedAfterAWrongKey = confirm->IsWindowVisible() != FALSE;
        confirm->m_edit.SetWindowText(u"night-key");
        confirm->SendMessage(WM_COMMAND, IDOK);
    });
    wq::mfc::test::Press(Qt::Key_Escape);
    ASSERT_TRUE(seen.opened) << "no key was asked for";
    EXPECT_TRUE(boxes.texts.empty()) << "no plain question with a key set";
    EXPECT_EQ(seen.instruction, u"This needs confirmation");
    EXPECT_EQ(seen.content, u"Please enter the close key, it may not be the same as your login password");
    EXPECT_EQ(seen.title, wq::CAppTitle::GetTitle());
    EXPECT_EQ(seen.hint, u"Enter the close key here..");
    EXPECT_EQ(seen.hintColour, COLORREF(0xA0A0A0));
    EXPECT_EQ(seen.ok, u"Confirm and Close");
    EXPECT_EQ(seen.icon, CWqdOneEditDialog::kWarningIcon);
    EXPECT_TRUE(seen.iconDrawn) << "the warning icon's file";
    EXPECT_TRUE(seen.skinned) << "opened without the program's look";
    EXPECT_TRUE(seen.stayedAfterAWrongKey);
    EXPECT_FALSE(dialog->IsWindowVisible()) << "the right key ends the log-on";
    dialog->DestroyWindow();
}

/** Pixels that `kind` accepts in the right half of the window's picture (where an edit's hint
 *  runs on and a short text does not reach). */
int CountPixels(HWND window, const std::function<bool(const QColor&)>& kind)
{
    const QImage shot = wq::mfc::GrabWindow(window);
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = shot.width() / 2; x < shot.width(); ++x)
            count += kind(shot.pixelColor(x, y)) ? 1 : 0;
    return count;
}

TEST_F(LogonDialogTest, TheEmptyEditsShowTheirHintsAndARefusedEntryItsReasonInRed)
{
    auto dialog = Open(u"", u"");
    dialog->ShowWindow(SW_SHOW);
    const auto grey = [](const QColor& c) {
        return std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10 && c.red() > 110 && c.red() < 215;
    };
    const auto red = [](const QColor& c) { return c.red() > 200 && c.green() < 150 && c.blue() < 150; };
    CWnd* user = dialog->GetDlgItem(IDC_LOGON_USER);
    CWnd* password = dialog->GetDlgItem(IDC_LOGON_PASSWORD);
    EXPECT_GT(CountPixels(user->m_hWnd, grey), 10) << "the account hint";
    EXPECT_GT(CountPixels(password->m_hWnd, grey), 10) << "the password hint";
    password->SetWindowText(u"secret");
    EXPECT_EQ(CountPixels(password->m_hWnd, grey), 0) << "no hint over a text";
    // Signing in without a user name: the edit says why in red, and has the keys.
    EXPECT_EQ(CountPixels(user->m_hWnd, red), 0);
    dialog->SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dialog->IsSigningIn());
    EXPECT_GT(CountPixels(user->m_hWnd, red), 10);
    EXPECT_EQ(::GetFocus(), user->m_hWnd);
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, ADoubleClickCorrectsTheAddressOfARecorderAddedByHand)
{
    kernel->AddNvr(u"127.0.0.2", sim->brokerPort(), true, 11, 90);
    auto dialog = Open(u"", u"");
    dialog->ShowWindow(SW_SHOW);
    auto* list = dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_LOGON_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    // The operator double-clicks the second row and, in the dialog that opens with its address,
    // types another one and presses Enter.
    CString shownAddress;
    bool asked = false;
    std::function<void()> answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == wq::mfc::WidgetOf(*dialog)) {
            QTimer::singleShot(10, answer);
            return;
        }
        asked = true;
        if (CWnd* edit = CWnd::FromHandle(::GetFocus()))
            edit->GetWindowText(shownAddress);
        wq::mfc::test::Press(Qt::Key_End);
        for (int i = 0; i < 9; ++i)
            wq::mfc::test::Press(Qt::Key_Backspace);
        wq::mfc::test::Type("127.0.0.5");
        wq::mfc::test::Press(Qt::Key_Return);
    };
    QTimer::singleShot(0, answer);
    CRect row;
    ASSERT_TRUE(list->GetItemRect(1, &row, LVIR_LABEL));
    QWidget* top = wq::mfc::WidgetOf(*dialog);
    CPoint screen(row.left + 40, row.CenterPoint().y); // on the address, beside its check box
    list->ClientToScreen(&screen);
    const QPoint onRow = top->mapFromGlobal(QPoint(screen.x, screen.y));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, onRow);
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, onRow);
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemText(1, 0) == u"127.0.0.5"; }, 10000));
    EXPECT_TRUE(asked);
    EXPECT_EQ(shownAddress, CString(u"127.0.0.2"));
    EXPECT_EQ(list->GetItemText(0, 0), CString(u"127.0.0.1"));
    // The corrected recorder goes to the controller with the default heartbeat time-out.
    dialog->SendMessage(WM_COMMAND, IDCANCEL);
    wq::CVantorUnit* corrected = kernel->GetVantorUnit(u"127.0.0.5");
    ASSERT_NE(corrected, nullptr);
    EXPECT_EQ(corrected->m_heartbeatTimeout, 180);
    EXPECT_EQ(kernel->GetVantorUnit(u"127.0.0.2"), nullptr);
    dialog->DestroyWindow();
}

TEST_F(LogonDialogTest, TheDiscoveryTimeoutIsClampedWhenItsEditLosesTheFocus)
{
    auto dialog = Open(u"", u"");
    EXPECT_FALSE(dialog->IsSigningIn()); // no stored account: nothing starts
    CWnd* edit = dialog->GetDlgItem(IDC_LOGON_TIMEOUT);
    ASSERT_NE(edit, nullptr);
    for (const auto& [typed, kept] : {std::pair{u"75", u"60"}, std::pair{u"3", u"5"}}) {
        edit->SetWindowText(typed);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LOGON_TIMEOUT, EN_KILLFOCUS), reinterpret_cast<LPARAM>(edit->m_hWnd));
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text, CString(kept));
    }
    dialog->DestroyWindow();
}

} // namespace

