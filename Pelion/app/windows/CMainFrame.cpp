#include "Pelion/app/windows/CMainFrame.h"
#include "platform/webview/WebBrowser.h"

#include "Nimbra/app/CNimbraApp.h"
#include "Pelion/alarm/search/AlarmSearchForm.h"
#include "Pelion/alarm/wizard/CCreateAlarmRuleWizard.h"
#include "Pelion/alarm/view/CAlarmView.h"
#include "Nimbra/app/Resource.h"
#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Pelion/app/frame/AlarmSound.h"
#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/frame/WriteFilter.h"
#include "Pelion/app/services/KioskLock.h"
#include "Pelion/shell/fade/CFadeWnd.h"
#include "Pelion/app/windows/CAppLogger.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionInfo.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/CSideTreeHost.h"
#include "Pelion/settings/dialogs/AccountDialogRunner.h"
#include "Pelion/settings/kit/CProPageContainerFormView.h"
#include "Pelion/app/windows/CStartupWindow.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "Pelion/app/windows/FrameKioskDesktop.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/KeyPrompts.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/shell/hwm/Root.h"
#include "Pelion/shell/hwm/TarselBKMediator.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "Pelion/shell/tabs/CTreeTabs.h"
#include "Pelion/shell/trees/CTreeCtrlView.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "Pelion/shell/trees/AccountDialogOpener.h"
#include "Pelion/shell/trees/AlarmRuleWizardOpener.h"
#include "Pelion/event/objsearch/EventSearchForms.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/net/CMulticastSocket.h"
#include "Pelion/spooler/manager/CSpoolerManager.h"
#include "Pelion/spooler/window/CSpoolerWnd.h"
#include "TarselCommon/services/ResourceMonitor.h"
#include "TarselKernel/camera/CCameraUtility.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/hotkeys/GlobalHotKeys.h"
#include "platform/sound/WavePlayer.h"
#include "platform/mfc/video/LayerWindowHost.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/stream_source/StreamPorts.h"
#include "platform/toolkit/controls/CXTPMultiMonitor.h"
#include "platform/toolkit/frame/CXTPDockingPaneLayout.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "platform/toolkit/popup/CXTPPopupControl.h"
#include "platform/mfc/Controls.h"
using wq::wm_BK_MSG_ALARM_PATTERN_POPUP;
using wq::wm_BK_MSG_CHANNEL_STATE_UPDATE;
using wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED;
using wq::wm_BK_MSG_NEW_ALARM_CREATE;
using wq::wm_BK_MSG_NVR_DISCONNECT_ALARM;
using wq::wm_BK_MSG_PELION_XML_UPDATE;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_SHOW_ERROR_REPORT;
using wq::wm_BK_MSG_SHOW_FAILURE_MESSAGE;
using wq::wm_BK_MSG_SHOW_SUCCESS_MESSAGE;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;
using wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED;


using namespace pelion::res;
using wq::wm_BK_MSG_CONTROL_SYSTEM_SERVICE;
using wq::wm_BK_MSG_SHOW_DEBUG_MESSAGE;
using wq::wm_DLG_WAITING;

namespace {

const UINT kResourceAlarm = wq::ResourceMonitor::AlarmMessage();
const UINT kSlowDownShowUpdated = RegisterWindowMessageW(u"PATTERN_SPEED_SLOW_DOWN_DLG_SHOW_UPDATED");
const UINT kPatternFullScreen = RegisterWindowMessageW(u"wm_PATTERN_WND_FULL_SCREEN");
const UINT kAuthorizationChanged = RegisterWindowMessageW(u"MSG_AUTHORIZATION_CHANGED");
const UINT kMulticastReceived = CMulticastSocket::ReceivedMessage();

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_SETFOCUS()
    ON_WM_TIMER()
    ON_COMMAND(ID_MODE_MONITOR, &CMainFrame::OnModeMonitor)
    ON_COMMAND(ID_MODE_CONFIG, &CMainFrame::OnModeConfig)
    ON_COMMAND(ID_VIEW_LOGGER, &CMainFrame::OnShowLogger)
    ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, &CMainFrame::OnDockingPaneNotify)
    ON_MESSAGE(pelion::WM_PELION_CLOSE_APP, &CMainFrame::OnCloseApp)
    ON_REGISTERED_MESSAGE(pelion::uMsgInitialMainFrame, &CMainFrame::OnInitialMainFrame)
    ON_REGISTERED_MESSAGE(pelion::uMsgLogonDialog, &CMainFrame::OnLogonDialog)
    ON_REGISTERED_MESSAGE(pelion::uMsgPelionAppRestore, &CMainFrame::OnRestore)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CONNECTION_INFO, &CMainFrame::OnConnectionInfo)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_NVR_DISCONNECT_ALARM, &CMainFrame::OnDisconnectAlarm)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_SHOW_SUCCESS_MESSAGE, &CMainFrame::OnShowSuccess)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_SHOW_FAILURE_MESSAGE, &CMainFrame::OnShowFailure)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_PELION_XML_UPDATE, &CMainFrame::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED, &CMainFrame::OnSettingsChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CHANNEL_STATE_UPDATE, &CMainFrame::OnChannelState)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED, &CMainFrame::OnMonitorConfigChanged)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ALARM_PATTERN_POPUP, &CMainFrame::OnAlarmPatternPopup)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_NEW_ALARM_CREATE, &CMainFrame::OnNewAlarm)
    ON_MESSAGE(XTPWM_POPUPCONTROL_NOTIFY, &CMainFrame::OnPopupNotify)
    ON_MESSAGE(pelion::WM_PELION_REAP_POPUPS, &CMainFrame::OnReapPopups)
    ON_REGISTERED_MESSAGE(kResourceAlarm, &CMainFrame::OnResourceAlarm)
    ON_MESSAGE(wq::hotkeys::WM_HOTKEY, &CMainFrame::OnHotKey)
    ON_MESSAGE(pelion::WM_PELION_HOTKEYS_REFUSED, &CMainFrame::OnHotKeysRefused)
    ON_REGISTERED_MESSAGE(wm_DLG_WAITING, &CMainFrame::OnWaiting)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_SHOW_DEBUG_MESSAGE, &CMainFrame::OnDebugMessage)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_CONTROL_SYSTEM_SERVICE, &CMainFrame::OnControlSystemService)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_SHOW_ERROR_REPORT, &CMainFrame::OnErrorReport)
    ON_REGISTERED_MESSAGE(wm_BK_MSG_ELEMENT_UPDATE, &CMainFrame::OnElementUpdate)
    ON_REGISTERED_MESSAGE(kSlowDownShowUpdated, &CMainFrame::OnSlowDownShowUpdated)
    ON_REGISTERED_MESSAGE(kPatternFullScreen, &CMainFrame::OnPatternFullScreen)
    ON_REGISTERED_MESSAGE(kMulticastReceived, &CMainFrame::OnMulticastReceived)
    ON_REGISTERED_MESSAGE(kAuthorizationChanged, &CMainFrame::OnAuthorizationChanged)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
    : m_mailslotName(wq::CLumoViewControlHelper::strMailSlotPELION),
      m_walls(std::make_unique<pelion::VideoWalls>())
{
    m_writeFilter = pelion::WriteFilter::System();
}

CMainFrame::~CMainFrame()
{
    if (m_logWindow && m_logWindow->m_hWnd != nullptr)
        m_logWindow->DestroyWindow();
    if (m_renderEngine)
        wq::RenderEngine::release();
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTW& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    // The start-up picture until the log-on dialog opens.
    m_startupWindow = std::make_unique<CStartupWindow>();
    if (m_startupWindow->CreateSplash())
        m_startupWindow->LoadPicture(wq::TarselUtility::GetPelionExeFolder() + u"../resource/images/startup.jpg");
    // The alarm side tab's search form comes from the alarm page; the object-search and event-log
    // forms come from the event library.
    pelion::shell::SetSearchFormMaker([this](pelion::shell::SearchForm kind, CAlarmTabPanel& panel,
                                             const std::shared_ptr<CConfirmChecker>& checker) {
        return kind == pelion::shell::SearchForm::kAlarm ? pelion::alarm::MakeAlarmSearchForm(panel)
                                                         : pelion::event::MakeSearchForm(kind, panel, checker, m_kernel);
    });
    pelion::shell::SetAlarmRuleWizardOpener(&CCreateAlarmRuleWizard::Run);
    pelion::shell::SetAccountDialogOpener(
        [](wq::CElementBase& element, int mode, CWnd* parent, wq::TarselBackground* controller) {
            pelion::settings::RunAccountDialog(element, mode, parent, controller);
        });
    CreatePanes();
    CreateInfoPanel();
    // The shared renderer of every video window, on a render thread of its own. Its device is
    // made on this window, so the device layer's window host must know the window first.
    CRect client;
    GetClientRect(&client);
    wq::mfc::video::LayerWindowHost::Install()->SetWindow(m_hWnd, client.Width(), client.Height());
    m_renderEngine = wq::RenderEngine::acquire(m_hWnd) != nullptr;
    // The kernel's local settings and configured recorders; a test's kernel comes loaded.
    if (m_kernel == nullptr) {
        m_kernel = wq::TarselBackground::GetInstance();
        m_kernel->LoadDb();
    }
    PrepareMapBrowsers();
    // The title panel came before the kernel: from now on it counts the kernel's active alarms
    // and shows and switches its alarm pop-up and sound (without it the count read 0 for ever).
    if (m_infoPanel) {
        m_infoPanel->m_pBackground = m_kernel;
        if (m_infoPanel->GetSafeHwnd() != nullptr)
            m_infoPanel->ShowAlarmSwitches();
    }
    // The export queue, on this controller; it follows the formats of the program settings.
    m_spooler = std::make_unique<wq::CSpoolerManager>(m_kernel, this);
    // The hardware monitor's model and its mediator, polling at the configured interval.
    wq::vms::apl::Root::GetInstance()->Initialize(m_kernel);
    if (const wq::ConfigPelion* config = m_kernel->GetPelionConfig(); config != nullptr && config->hwmUpdateFrequency > 0)
        wq::vms::apl::TarselBKMediator::SetPollingInterval(static_cast<float>(config->hwmUpdateFrequency));
    // The notices that the pattern tour was slowed down; its box tells whether to show more.
    {
        nimbra::ResourceBracket templates;
        m_slowDownDialog = std::make_unique<CDlgPatternSpeedSlowDown>(this);
        if (m_slowDownDialog->Create(nimbra::res::IDD_SPEED_SLOWDOWN, this))
            m_slowDownDialog->SetDontShowNextTimeListener(this);
        else
            m_slowDownDialog.reset();
    }
    m_logWindow = std::make_unique<CAppLogger>();
    if (m_logWindow->Create(this))
        m_logWindow->ShowWindow(SW_HIDE);
    // The log window shows the application log's messages (on this thread).
    wq::CAppLoggerHelper::GetInstance()->SetInterface(m_logWindow.get());
    StartResourceMonitor();
    return 0;
}

void CMainFrame::CreateInfoPanel()
{
    if (m_infoPanel)
        return;
    m_infoPanel = std::make_unique<CPelionInfo>();
    m_infoPanel->m_pBackground = m_kernel;
    m_infoPanel->m_switchMode = [this](int mode) { return SwitchMode(mode); };
    if (!m_infoPanel->Create(this))
        return;
    // The bar that hosts the main view's pattern tool bar.
    m_tourListBar = std::make_unique<CTourListBar>();
    if (!m_tourListBar->CreateBar(m_infoPanel.get()))
        m_tourListBar.reset();
}

void CMainFrame::CreatePanes()
{
    m_panes = std::make_unique<CXTPDockingPaneManager>();
    if (!m_panes->InstallDockingPanes(this))
        return;
    CXTPDockingPane* side = m_panes->CreatePane(IDP_SIDE, CRect(0, 0, 350, 120), xtpPaneDockLeft);
    // The spooler shares the side panel's column, below it, by their sizes.
    m_panes->CreatePane(IDP_SPOOLER, CRect(0, 0, 350, 50), xtpPaneDockBottom, side);
    CXTPDockingPane* info = m_panes->CreatePane(IDP_INFO, CRect(0, 0, 250, 80), xtpPaneDockTop);
    for (CXTPDockingPane* pane : {side, m_panes->FindPane(IDP_SPOOLER), info})
        if (pane != nullptr)
            pane->SetOptions(xtpPaneNoCloseable | xtpPaneNoHideable | xtpPaneNoFloatable);
    if (info != nullptr) {
        info->SetMinTrackSize(CSize(500, 80));
    }
}

void CMainFrame::PlacePanesForKeys()
{
    // Tab goes through the panes as they show, top to bottom and left to right: the information
    // panel (the mode buttons, the pattern's tool bar), the side tabs, the mode's view, the
    // spooler. The frame's Tab follows its children's order; the site of the docks stays first.
    CWnd* previous = GetWindow(GW_CHILD);
    for (CWnd* pane : {static_cast<CWnd*>(m_infoPanel.get()), m_sidePanel.get(), GetDlgItem(AFX_IDW_PANE_FIRST),
                       static_cast<CWnd*>(m_settingsView), static_cast<CWnd*>(m_alarmView),
                       static_cast<CWnd*>(m_spoolerPanel.get())}) {
        if (pane == nullptr || pane->GetSafeHwnd() == nullptr || previous == nullptr)
            continue;
        if (pane->GetSafeHwnd() != previous->GetSafeHwnd())
            pane->SetWindowPos(previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = pane;
    }
}

LRESULT CMainFrame::OnDockingPaneNotify(WPARAM wParam, LPARAM lParam)
{
    auto* pane = reinterpret_cast<CXTPDockingPane*>(lParam);
    if (wParam != XTP_DPN_SHOWWINDOW || pane == nullptr || pane->IsValid())
        return 0;
    const struct Placed {
        CMainFrame* frame;
        ~Placed() { frame->PlacePanesForKeys(); }
    } placed{this};
    switch (pane->GetID()) {
    case IDP_INFO:
        CreateInfoPanel();
        pane->Attach(m_infoPanel.get());
        pane->SetOptions(xtpPaneNoCloseable | xtpPaneNoFloatable | xtpPaneNoCaption);
        return 1;
    case IDP_SIDE:
        if (!m_sidePanel) {
            m_sideTreeHost = std::make_unique<CSideTreeHost>(m_kernel, this);
            auto tabs = std::make_unique<CTabContainer>(m_kernel, m_sideTreeHost.get());
            if (tabs->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, IDP_SIDE)) {
                if (m_kernel != nullptr)
                    tabs->InitialUpdate();
                tabs->SwitchMode(m_currentMode);
                // The cells' menus offer what the watching trees drag into a cell.
                CTreeTabs* watching = &tabs->WatchingTrees();
                CViewerWnd::SetContentOffer([watching] {
                    std::vector<viewer_dnd::OfferedContent> offered;
                    for (const CTreeCtrlView* tree : {watching->Camera(), watching->Map()})
                        if (tree != nullptr && tree->GetSafeHwnd() != nullptr)
                            for (viewer_dnd::OfferedContent& item : tree->OfferedContent())
                                offered.push_back(std::move(item));
                    return offered;
                });
            }
            m_sidePanel = std::move(tabs);
        }
        pane->Attach(m_sidePanel.get());
        pane->SetOptions(xtpPaneNoCloseable | xtpPaneNoCaption);
        return 1;
    case IDP_SPOOLER: {
        // The export queue's window: its tiles follow the spooler manager's list.
        auto& panel = m_spoolerPanel;
        if (!panel) {
            auto spooler = std::make_unique<wq::CSpoolerWnd>(m_spooler.get());
            spooler->SetPlayer({[](const std::u16string& address, int port, int number, int sub, double start, double) {
                                    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
                                        app->StartPlayerClip(address.c_str(), port, number, sub, start);
                                },
                                [] {
                                    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
                                        app->StopPlayerProcess();
                                }});
            CRect client;
            GetClientRect(&client);
            if (spooler->Create(this, client))
                panel = std::move(spooler);
        }
        if (!panel)
            return 0;
        pane->Attach(panel.get());
        pane->SetOptions(xtpPaneNoCloseable | xtpPaneNoCaption);
        return 1;
    }
    default:
        return 0;
    }
}

void CMainFrame::RecalcLayout(BOOL notify)
{
    if (!m_panes || m_hWnd == nullptr) {
        CFrameWnd::RecalcLayout(notify);
        return;
    }
    m_panes->RecalcFrameLayout();
    // The view takes what the open panes leave.
    CRect area;
    GetClientRect(&area);
    for (int i = 0; i < m_panes->GetPaneCount(); ++i) {
        CXTPDockingPane* pane = m_panes->GetPaneAt(i);
        if (pane == nullptr || pane->IsClosed())
            continue;
        const CRect r = pane->GetPaneRect();
        switch (pane->GetDirection()) {
        case xtpPaneDockLeft: area.left = std::max(area.left, r.right); break;
        case xtpPaneDockRight: area.right = std::min(area.right, r.left); break;
        case xtpPaneDockTop: area.top = std::max(area.top, r.bottom); break;
        case xtpPaneDockBottom: area.bottom = std::min(area.bottom, r.top); break;
        }
    }
    if (CWnd* view = GetDlgItem(AFX_IDW_PANE_FIRST))
        view->MoveWindow(&area);
    if (m_alarmView != nullptr && m_alarmView->m_hWnd != nullptr)
        m_alarmView->MoveWindow(&area);
    if (m_settingsView != nullptr && m_settingsView->m_hWnd != nullptr)
        m_settingsView->MoveWindow(&area);
}

CProPageContainerFormView* CMainFrame::SettingsView(bool make)
{
    if (m_settingsView != nullptr || !make || m_hWnd == nullptr)
        return m_settingsView;
    auto* view = new CProPageContainerFormView(m_kernel);
    CRect area;
    if (CWnd* main = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        main->GetWindowRect(&area);
        ScreenToClient(&area);
    }
    if (!view->Create(nullptr, nullptr, WS_CHILD, area, this, AFX_IDW_PANE_FIRST + 1)) {
        delete view;
        return nullptr;
    }
    m_settingsView = view;
    m_settingsView->OnInitialUpdate();
    PlacePanesForKeys();
    return m_settingsView;
}

void CMainFrame::ShowSettingsView(bool show)
{
    CProPageContainerFormView* view = SettingsView(show);
    if (view == nullptr)
        return;
    if (!show) {
        // A camera's live preview runs only while its pages are in sight.
        const bool shown = view->IsWindowVisible() != FALSE;
        view->StopViewers();
        view->ShowWindow(SW_HIDE);
        if (CWnd* main = GetDlgItem(AFX_IDW_PANE_FIRST); main != nullptr && shown)
            main->ShowWindow(SW_SHOW);
        return;
    }
    if (CWnd* main = GetDlgItem(AFX_IDW_PANE_FIRST))
        main->ShowWindow(SW_HIDE);
    view->ShowWindow(SW_SHOW);
    RecalcLayout();
}

void CMainFrame::ShowAlarmView(bool show)
{
    if (show && m_alarmView == nullptr) {
        auto* view = new CAlarmView;
        view->SetKernel(m_kernel);
        CRect area;
        if (CWnd* main = GetDlgItem(AFX_IDW_PANE_FIRST)) {
            main->GetWindowRect(&area);
            ScreenToClient(&area);
        }
        if (!view->Create(nullptr, nullptr, WS_CHILD, area, this, AFX_IDW_PANE_FIRST + 3)) {
            delete view;
            return;
        }
        m_alarmView = view;
        m_alarmView->OnInitialUpdate();
        m_alarmView->ModifyStyleEx(0, WS_EX_CONTROLPARENT); // a pane of the frame for the keys
        PlacePanesForKeys();
    }
    if (m_alarmView == nullptr)
        return;
    if (CWnd* main = GetDlgItem(AFX_IDW_PANE_FIRST))
        main->ShowWindow(show ? SW_HIDE : SW_SHOW);
    m_alarmView->ShowWindow(show ? SW_SHOW : SW_HIDE);
    if (show) {
        RecalcLayout();
        m_alarmView->FocusNewestActive();
    }
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    CFrameWnd::OnSize(type, cx, cy);
    if (auto* host = wq::mfc::video::LayerWindowHost::Installed())
        host->SetWindow(m_hWnd, cx, cy);
    RecalcLayout();
    // A frame restored from the task bar takes the kiosk's keyboard again.
    if (m_kioskDesktop)
        m_kioskDesktop->SyncKeyboard();
    // The rule goes by the width of the frame's whole screen, not of what docks leave of it.
    MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
    if (!GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &screen))
        return;
    const CRect work = XTPMultiMonitor()->GetWorkArea(this);
    if (const auto half = pelion::HalfScreenRect(work, CRect(screen.rcMonitor).Width(), IsZoomed() != FALSE))
        MoveWindow(&*half);
}

void CMainFrame::OnSysCommand(UINT id, LPARAM lParam)
{
    // A frame the settings keep in place is neither moved nor restored from maximised; a
    // minimised one still comes back.
    const UINT command = id & 0xFFF0;
    if ((command == SC_MOVE || command == SC_RESTORE) && !IsIconic() && Setting(u"enable_restore") != u"true")
        return;
    CFrameWnd::OnSysCommand(id, lParam);
}

void CMainFrame::OnSetFocus(CWnd* oldWnd)
{
    CFrameWnd::OnSetFocus(oldWnd);
    // Watching, a full-screen pattern lies over the frame: the keys belong there.
    if (m_currentMode == 1)
        if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
            app->BringPatternToFront();
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CFrameWnd::OnGetMinMaxInfo(info);
    info->ptMinTrackSize = POINT{kMinWidth, kMinHeight};
}

CPelionView* CMainFrame::MainView() const
{
    return dynamic_cast<CPelionView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
}

void CMainFrame::OnShowLogger()
{
    if (m_logWindow && m_logWindow->m_hWnd != nullptr)
        m_logWindow->ShowWindow(SW_SHOW);
}

void CMainFrame::OnClose()
{
    if (!ConfirmWithCloseKey(u"check_close", pelion::KeyPrompt::CloseProgram))
        return;
    wq::CAppLoggerHelper::GetInstance()->SetInterface(nullptr);
    ShutDown();
}

LRESULT CMainFrame::OnCloseApp(WPARAM, LPARAM)
{
    if (m_kernel != nullptr)
        m_kernel->ClearWaiting();
    ShutDown();
    return 0;
}

void CMainFrame::PrepareMapBrowsers()
{
    if (m_kernel != nullptr && m_kernel->StationHasMaps())
        wq::webview::PrepareBrowsers();
}

void CMainFrame::ShutDown()
{
    if (m_shuttingDown)
        return;
    m_shuttingDown = true;
    // The pane layout as the operator left it, read while the frame still shows (the panes of a
    // hidden frame read as closed); it is written at the end.
    std::optional<CXTPDockingPaneLayout> layout;
    if (m_panes) {
        layout.emplace(m_panes.get());
        m_panes->GetLayout(&*layout);
    }
    // Nothing of the program stays on the screen while it signs out of the recorders (their
    // log-out grace) and writes what it keeps: those waits are nobody's.
    ShowWindow(SW_HIDE);
    ShowExtraWindows(false);
    HideWindowsForLogon();
    Ended(EndStep::Hidden);
    StopVideoWalls();
    m_walls->Close(); // a hung wall's messages are dropped; its write under way ends within its wait
    Ended(EndStep::WallsStopped);
    // The queue as it stands, saved while the recorders still run: a running export resumes
    // from its last packet at the next start. Written by the settings store's writer, which
    // the store's close waits for.
    if (m_spooler)
        m_spooler->SaveToDb(true);
    Ended(EndStep::QueueSaved);
    if (m_kernel != nullptr) {
        m_kernel->StopService();
        Ended(EndStep::ServiceStopped);
        m_kernel->SavePELIONConfigToDB(true);
        Ended(EndStep::SettingsSaved);
        m_kernel->SaveMapToDB(nullptr, true);
        Ended(EndStep::MapsSaved);
    }
    if (layout)
        layout->Save(u"NormalLayout");
    Ended(EndStep::LayoutSaved);
    DestroyWindow();
}

void CMainFrame::OnDestroy()
{
    CViewerWnd::SetContentOffer({}); // the trees go with the frame
    StopVideoWalls(); // the extra windows are top-level: they do not go with the frame by themselves
    KillTimer(kMailslotTimer);
    KillTimer(kReconnectTimer);
    StopAlarmSound();
    StopResourceMonitor();
    m_hotKeys.reset(); // ids 2, 3 and 4 let go
    Ended(EndStep::HotKeysReleased);
    if (m_startupWindow && m_startupWindow->m_hWnd != nullptr)
        m_startupWindow->DestroyWindow();
    if (m_mailslot)
        m_mailslot->Close();
    Ended(EndStep::MailslotClosed);
    m_multicast.reset();
    if (m_slowDownDialog && m_slowDownDialog->GetSafeHwnd() != nullptr)
        m_slowDownDialog->DestroyWindow();
    wq::CAppLoggerHelper::GetInstance()->SetInterface(nullptr);
    if (m_kernel != nullptr)
        m_kernel->SetMainWindow(nullptr);
    wq::stream_ports::Reset(); // the recorders whose ports were followed go with the frame
    if (m_renderEngine)
        if (wq::RenderEngine* engine = wq::RenderEngine::instance())
            engine->stop();
    Ended(EndStep::RenderingStopped);
    if (auto* host = wq::mfc::video::LayerWindowHost::Installed())
        host->RemoveWindow(m_hWnd);
    pelion::KioskLock::Instance().Release();
    if (m_kioskDesktop)
        pelion::KioskLock::Instance().SetDesktop(nullptr);
    m_logonCover.reset();
    Ended(EndStep::KioskLifted);
    CFrameWnd::OnDestroy();
}

// ---- what the mailslot server needs of the program ----------------------------------------

CString CMainFrame::Setting(const WCHAR* key)
{
    CString value;
    if (m_kernel != nullptr && m_kernel->GetPelionConfig() != nullptr)
        m_kernel->GetPelionConfig()->general.Lookup(key, value);
    return value;
}

bool CMainFrame::IsMapAutoFit(const CString& mapUrl)
{
    return m_kernel != nullptr && m_kernel->IsMapAutoFit(mapUrl) != 0;
}

CMapOperation* CMainFrame::MapOperation()
{
    return MainView();
}

bool CMainFrame::HasChannelRight(const CString& recorder, const CString& channel, const WCHAR* function)
{
    return wq::CAuthManager::GetInstance().IsFunctionAuth_Channel(recorder.GetString(), channel.GetString(), function) != 0;
}

bool CMainFrame::ExportClip(const CString& recorder, const CString& channel, int64_t start, int64_t end)
{
    if (!m_spooler || start < 0 || end > INT32_MAX || start >= end)
        return false;
    return m_spooler
        ->ExportClip(recorder.str(), channel.str(), wq::TimeValue(int32_t(start)), wq::TimeValue(int32_t(end)), true)
        .empty();
}

bool CMainFrame::SnapshotPath(const CString& recorder, const CString& channel, CString& path, int& format)
{
    if (!m_spooler)
        return false;
    int number = 0;
    int sub = 0;
    wq::CCameraUtility::ParseChannelId(channel.GetString(), number, sub);
    const std::string name =
        m_spooler->GetChannelName(recorder.str(), wq::MakeChannel(uint32_t(number), uint32_t(sub)));
    return m_spooler->makeSnapshotPath(CString(name.c_str()), &path, &format);
}

std::u16string CMainFrame::PermissionString()
{
    return wq::CAuthManager::GetInstance().GetPermissionString();
}

void CMainFrame::Reply(const std::u16string& slot, const std::u16string& message)
{
    // The asker reads its fresh reply slot at once: a full one has nobody waiting on it, and the
    // slot's name comes from the request, so the user-interface thread does not wait for room.
    wq::CLumoViewControlHelper::SendWithin(slot, message, 0);
}
