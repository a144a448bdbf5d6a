// The main frame's start, log-on cycle and timers.

#include "Pelion/app/windows/CMainFrame.h"

#include <log4cpp/Category.hh>

#include "Pelion/app/frame/PlayerLauncher.h"
#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/app/services/KioskLock.h"
#include "Pelion/app/windows/FrameKioskDesktop.h"
#include "Pelion/shell/fade/CFadeWnd.h"
#include "Pelion/app/windows/CDlgLogon.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/CStartupWindow.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/net/CMulticastSocket.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/EleXml.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/units/BkLogger.h"
#include "TarselKernel/units/CVantorUnit.h"
#include "platform/hotkeys/GlobalHotKeys.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/Keyboard.h"
#include "xutil/logging.h"
#include "xutil/network.h"

#include <algorithm>
#include <utility>

using wq::ele::Tr;

using wq::wm_BK_MSG_ALARM_PATTERN_POPUP;
using wq::wm_BK_MSG_CHANNEL_STATE_UPDATE;
using wq::wm_BK_MSG_CONTROL_SYSTEM_SERVICE;
using wq::wm_BK_MSG_ELEMENT_UPDATE;
using wq::wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED;
using wq::wm_BK_MSG_NEW_ALARM_CREATE;
using wq::wm_BK_MSG_NVR_DISCONNECT_ALARM;
using wq::wm_BK_MSG_PELION_XML_UPDATE;
using wq::wm_BK_MSG_Vantor_CONNECTION_INFO;
using wq::wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED;

namespace {

constexpr DWORD kMinimizeBox = 0x00020000; //< kMinimizeBox
constexpr DWORD kMaximizeBox = 0x00010000; //< kMaximizeBox

/** The kernel messages the frame registers for at its start, in this order. */
const UINT* FrameKernelMessages(size_t& count)
{
    static const UINT kMessages[] = {
        wm_BK_MSG_Vantor_CONNECTION_INFO,       wm_BK_MSG_NEW_ALARM_CREATE,  wm_BK_MSG_MULTI_MONITOR_CONFIG_CHANGED,
        wm_BK_MSG_ALARM_PATTERN_POPUP,          wm_BK_MSG_ELEMENT_UPDATE,    wm_BK_MSG_CHANNEL_STATE_UPDATE,
        wm_BK_MSG_PELION_XML_UPDATE,            wm_BK_MSG_Vantor_CUSTOM_CONFIG_CHANGED,
        wm_BK_MSG_NVR_DISCONNECT_ALARM,         wm_BK_MSG_CONTROL_SYSTEM_SERVICE,
    };
    count = std::size(kMessages);
    return kMessages;
}

} // namespace

LRESULT CMainFrame::OnMulticastReceived(WPARAM, LPARAM)
{
    std::shared_ptr<CMulticastSocketPkt> packet;
    if (m_multicast)
        m_multicast->PopFrontPacket(packet);
    return 0;
}

LRESULT CMainFrame::OnInitialMainFrame(WPARAM, LPARAM)
{
    m_kernel->SetMainWindow(m_hWnd);
    size_t count = 0;
    const UINT* messages = FrameKernelMessages(count);
    for (size_t i = 0; i < count; ++i)
        m_kernel->RegMessage(m_hWnd, messages[i]);
    wq::CAuthManager::GetInstance().RegWindow(m_hWnd);
    // The workstations' group; what arrives there is only taken off the queue.
    m_multicast = std::make_unique<CMulticastSocket>();
    if (!m_multicast->JoinGroup(this, u"233.0.0.1", 5150, 0, FALSE))
        m_multicast.reset();
    m_kernel->StartService();
    SwitchMode(1);
    CDisplayNameHelper::GetInstance().SetShowAddress(Setting(u"show_ip").CompareNoCase(u"true") == 0);
    PostMessage(pelion::uMsgLogonDialog);
    RegisterHotKeys();
    m_mailslot = std::make_unique<pelion::PelionMailslotServer>(static_cast<pelion::MailslotServices&>(*this));
    if (m_mailslot->Create(m_mailslotName))
        SetTimer(kMailslotTimer, kMailslotMs);
    ApplyWindowOptions();
    return 1;
}

namespace {

/** The hot keys that send a user-key trigger to every recorder: id, key and its name. */
struct HotKey {
    int id;
    UINT virtualKey;
    const WCHAR* name;
};
constexpr HotKey kHotKeys[] = {{2, VK_F6, u"F6"}, {3, VK_F7, u"F7"}, {4, VK_F8, u"F8"}};

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.pelion");
}

constexpr uint32_t kCodeHotKeys = 0x04110105;

} // namespace

void CMainFrame::RegisterHotKeys()
{
    m_hotKeys = std::make_unique<wq::hotkeys::GlobalHotKeys>();
    CString failed;
    for (const HotKey& key : kHotKeys)
        if (!m_hotKeys->Register(m_hWnd, key.id, 0, key.virtualKey))
            failed += (failed.IsEmpty() ? u"" : u", ") + CString(key.name);
    if (failed.IsEmpty())
        return;
    // Refused keys are common (no X server grab offscreen or on Wayland): the start goes on, and
    // the box comes from the message loop once it has ended.
    WQ_LOG(Log(), 300, kCodeHotKeys, "Register Hot Key Failed - %s", failed.ToUtf8().c_str());
    m_refusedHotKeys = failed;
    PostMessage(pelion::WM_PELION_HOTKEYS_REFUSED);
}

LRESULT CMainFrame::OnHotKeysRefused(WPARAM, LPARAM)
{
    // Before the first sign-in the frame is hidden: the message opens on the monitor the frame
    // shows on, not wherever the window system puts a window without a place.
    PlaceOnOwnMonitor();
    if (!m_refusedHotKeys.IsEmpty())
        wq::_MessageBox::Show(this, Tr(u"@#Register Hot Key Failed -@@2-44-100401") + u" " + m_refusedHotKeys,
                              wq::CAppTitle::GetTitle(), 0x10);
    m_refusedHotKeys.Empty();
    return 0;
}

LRESULT CMainFrame::OnHotKey(WPARAM wParam, LPARAM)
{
    for (const HotKey& key : kHotKeys)
        if (static_cast<int>(wParam) == key.id && m_kernel != nullptr)
            m_kernel->ControlVantorAlarmUserKeyTriggerEvent(key.name);
    return 0;
}

void CMainFrame::ApplyWindowOptions()
{
    if (Setting(u"enable_minimize") == u"true")
        ModifyStyle(0, kMinimizeBox);
    else
        ModifyStyle(kMinimizeBox, 0);
    const bool restore = Setting(u"enable_restore") == u"true";
    if (restore)
        ModifyStyle(0, WS_THICKFRAME | kMaximizeBox);
    else
        ModifyStyle(WS_THICKFRAME | kMaximizeBox, 0);
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const UINT state = MF_BYCOMMAND | (restore ? MF_ENABLED : MF_GRAYED);
        menu->EnableMenuItem(SC_MOVE, state);
        menu->EnableMenuItem(SC_SIZE, state);
    }
}

void CMainFrame::ApplyKioskLock()
{
    if (m_kernel == nullptr || m_kernel->GetPelionConfig() == nullptr)
        return;
    pelion::KioskLock& lock = pelion::KioskLock::Instance();
    if (!m_kioskDesktop) {
        m_kioskDesktop = std::make_shared<FrameKioskDesktop>(*this);
        lock.SetDesktop(m_kioskDesktop);
    }
    lock.Configure(m_kernel->GetPelionConfig()->general, wq::IsEmbeddedPlatform());
    lock.Apply();
}

HBITMAP CMainFrame::CaptureDesktop(HDC screen)
{
    // From the desktop's own top-left corner, where the cover will lie: the display's device
    // context takes desktop coordinates.
    const CRect desktop = CFadeWnd::DesktopRect();
    if (desktop.IsRectEmpty() || screen == nullptr)
        return nullptr;
    HDC copy = ::CreateCompatibleDC(screen);
    HBITMAP picture = copy != nullptr ? ::CreateCompatibleBitmap(screen, desktop.Width(), desktop.Height()) : nullptr;
    if (picture != nullptr) {
        const HGDIOBJ before = ::SelectObject(copy, picture);
        ::BitBlt(copy, 0, 0, desktop.Width(), desktop.Height(), screen, desktop.left, desktop.top, SRCCOPY);
        ::SelectObject(copy, before);
    }
    if (copy != nullptr)
        ::DeleteDC(copy);
    return picture;
}

void CMainFrame::CoverDesktop()
{
    if (!pelion::KioskLock::Instance().IsLockWindows() || m_logonCover)
        return;
    // Taken now, with the frame and the start-up picture already hidden: the desktop as it is
    // without the program, and no picture of every screen kept while nothing needs it.
    HBITMAP desktop = nullptr;
    if (HDC screen = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr)) {
        desktop = CaptureDesktop(screen);
        ::DeleteDC(screen);
    }
    auto cover = std::make_unique<CFadeWnd>(nullptr, RGB(255, 255, 255), RGB(0, 0, 0));
    cover->SetBitmap(desktop); // a copy
    if (desktop != nullptr)
        ::DeleteObject(desktop);
    cover->Create(CWnd::GetDesktopWindow(), FALSE);
    if (cover->GetSafeHwnd() != nullptr)
        m_logonCover = std::move(cover);
}

void CMainFrame::HideWindowsForLogon()
{
    // The frame goes with all that shows over it: a window left up (the full-screen pattern or
    // an alarm window, both on top of every other) would cover the modal log-on dialog and take
    // clicks it cannot answer while the dialog runs.
    struct Walk {
        HWND frame;
        std::vector<HWND>& hidden;
    } walk{m_hWnd, m_hiddenForLogon};
    ::EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& w = *reinterpret_cast<Walk*>(data);
            if (window != w.frame && ::IsWindowVisible(window) &&
                std::find(w.hidden.begin(), w.hidden.end(), window) == w.hidden.end())
                w.hidden.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&walk));
    for (HWND window : m_hiddenForLogon)
        ::ShowWindow(window, SW_HIDE);
}

void CMainFrame::ShowWindowsAfterLogon()
{
    // Back as they were, without the keys: a full-screen pattern takes them, as it does whenever
    // the frame gets them, and the others then lie over it again (an alarm window still tells
    // of the loss).
    std::vector<HWND> hidden = std::exchange(m_hiddenForLogon, {});
    std::erase_if(hidden, [](HWND window) { return !::IsWindow(window); });
    for (HWND window : hidden)
        ::ShowWindow(window, SW_SHOWNA);
    const CPelionView* view = MainView();
    CWnd* full = view != nullptr && view->Pattern() != nullptr ? view->Pattern()->FullScreenWindow() : nullptr;
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()); app != nullptr && m_currentMode == 1)
        app->BringPatternToFront();
    HWND top = nullptr;
    for (HWND window : hidden)
        if (full == nullptr || window != full->GetSafeHwnd()) {
            ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            top = window;
        }
    // Over the frame, the window on top (the alarm window telling of the loss) takes the keys:
    // left without them, the operator could read it but neither close it from the keyboard nor
    // reach the frame. (Over a full-screen pattern the pattern keeps them.)
    if (top != nullptr && (full == nullptr || !full->IsWindowVisible()))
        ::SetForegroundWindow(top);
}

LRESULT CMainFrame::OnLogonDialog(WPARAM, LPARAM)
{
    KillTimer(kWriteFilterStateTimer);
    KillTimer(kWriteFilterCacheTimer);
    if (m_logonInProgress || m_kernel == nullptr)
        return 0;
    m_logonInProgress = true;
    wq::CAppLoggerHelper::GetInstance()->WriteMessage(4, u"wParam == Vantor_DISCONNECTED");
    // The settings layer keeps the password protected on disk and hands it here in clear; it
    // stays in memory only.
    CDlgLogon dialog(Setting(u"auto_sign_in_username"), Setting(u"auto_sign_in_password"), nullptr);
    dialog.m_pOwnerWnd = this;
    dialog.m_pBackground = m_kernel;
    dialog.SetBrokerPort(m_brokerPort);
    if (m_logonHook)
        m_logonHook(dialog);
    wq::CAppLoggerHelper::GetInstance()->WriteMessage(4, u"Sign in DoModal");
    KillTimer(kReconnectTimer);
    if (m_startupWindow && m_startupWindow->m_hWnd != nullptr)
        m_startupWindow->ShowWindow(SW_HIDE);
    if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        ShowExtraWindows(false);
    }
    HideWindowsForLogon();
    ApplyKioskLock();
    CoverDesktop();
    if (dialog.DoModal() != IDOK)
        return 0; // the dialog's cancel has asked the frame to end the program
    m_logonCover.reset();
    SetTimer(kReconnectTimer, kReconnectMs);
    ShowWindow(SW_SHOW);
    if (!m_firstLogonDone) {
        m_firstLogonDone = true;
        if (CPelionView* view = MainView())
            view->InitDisplayMode();
        ApplyMonitorLayout(true);
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
        SetFocus();
    } else {
        ShowExtraWindows(true);
    }
    ShowWindowsAfterLogon();
    CString user, password;
    dialog.GetAutoSignInAccount(user, password);
    if (wq::ConfigPelion* config = m_kernel->GetPelionConfig()) {
        config->general.SetAt(u"auto_sign_in_username", user);
        config->general.SetAt(u"auto_sign_in_password", password);
    }
    m_logonInProgress = false;
    ApplyKioskLock();
    m_kernel->SavePELIONConfigToDB(true);
    // An embedded workstation writes through a write filter: it is checked every three minutes.
    if (wq::IsEmbeddedPlatform()) {
        SetTimer(kWriteFilterStateTimer, kWriteFilterMs);
        SetTimer(kWriteFilterCacheTimer, kWriteFilterMs);
    }
    if (CPelionView* view = MainView(); view != nullptr && view->Pattern() != nullptr)
        view->Pattern()->Refresh();
    return 0;
}

void CMainFrame::ReconnectRecorders()
{
    if (m_kernel == nullptr || m_kernel->NeedLogonDialog())
        return;
    for (int i = 0; i < m_kernel->GetVantorUnitCount(); ++i) {
        wq::CVantorUnit* unit = m_kernel->GetVantorUnit(i);
        if (unit != nullptr && unit->m_connect && !unit->IsVantorConnected() && !unit->IsBrokerClientRunning())
            unit->StartService();
    }
}

void CMainFrame::OnTimer(UINT_PTR id)
{
    switch (id) {
    case kReconnectTimer:
        ReconnectRecorders();
        break;
    case kMailslotTimer:
        if (m_mailslot)
            m_mailslot->ServeOne();
        break;
    case kWaitingTimer:
        KillTimer(kWaitingTimer);
        ShowWaitingDialog(1, m_waitingCancellable);
        break;
    case kWriteFilterStateTimer:
        CheckWriteFilterEnabled();
        break;
    case kWriteFilterCacheTimer:
        CheckWriteFilterCache();
        break;
    case kAlarmSoundTimer:
        OnAlarmSoundTimer();
        break;
    case kPlayerAccountTimer:
        if (m_playerAccount == nullptr || m_playerAccount->DeliverAccount() ||
            ++m_playerAccountTries >= kPlayerAccountTries) {
            if (m_playerAccount != nullptr && m_playerAccount->HasPendingAccount()) {
                m_playerAccount->DropPendingAccount();
                wq::CAppLoggerHelper::GetInstance()->WriteMessage(3, u"The player did not open its mailslot");
            }
            KillTimer(kPlayerAccountTimer);
            m_playerAccount = nullptr;
        }
        break;
    default:
        break;
    }
}

void CMainFrame::WatchPlayerAccount(pelion::PlayerLauncher& player)
{
    m_playerAccount = &player;
    m_playerAccountTries = 0;
    SetTimer(kPlayerAccountTimer, kPlayerAccountMs, nullptr);
}

LRESULT CMainFrame::OnConnectionInfo(WPARAM, LPARAM)
{
    wq::CAppLoggerHelper::GetInstance()->WriteMessage(4, u"OnVantorConnectionStatus");
    if (CPelionView* view = MainView(); view != nullptr && view->Pattern() != nullptr)
        view->Pattern()->Refresh();
    return 0;
}

LRESULT CMainFrame::OnRestore(WPARAM, LPARAM)
{
    // The second instance has ended; bring this one forward unless a log-on is running.
    if (!m_logonInProgress) {
        ShowWindow(SW_SHOW);
        SetFocus();
    }
    return 0;
}
