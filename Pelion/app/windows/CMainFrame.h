#pragma once

#include "Pelion/app/windows/AlarmNotices.h"

// The one top-level window of the main program: three docking panes (the side panel on the
// left, the spooler at the bottom, the information panel at the top) around the current view,
// the application log window, the start and log-on cycle, the timers, the mailslot server and
// the notifications of the kernel controller. Split by concern over CMainFrame_<Concern>.cpp.

#include "Pelion/app/frame/PelionMailslotServer.h"
#include "Pelion/app/frame/VideoWalls.h"
#include "platform/mfc/FrameWnd.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CAlarmView;
class CAppLogger;
class CProPageContainerFormView;
class FrameKioskDesktop;
class CXTPPopupControl;
class CDlgPatternSpeedSlowDown;
class CMulticastSocket;
class CDlgLogon;
class CPelionInfo;
class CSideTreeHost;
class CPelionView;
class CXTPDockingPaneManager;
class CDlgWaitingJr;
class CStartupWindow;
class CFadeWnd;
class CTourListBar;
namespace wq {
class CSpoolerManager;
}

namespace pelion {
enum class KeyPrompt;
class AlarmSound;
class PlayerLauncher;
struct ResultBox;
class WriteFilter;
} // namespace pelion

namespace wq {
class TarselBackground;
namespace hotkeys {
class GlobalHotKeys;
}
namespace sound {
class WavePlayer;
}
} // namespace wq

class CMainFrame : public CFrameWnd, private pelion::MailslotServices {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    // Window timers.
    /** The smallest the frame can be made. */
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 550;
    static constexpr UINT_PTR kWaitingTimer = 1;
    static constexpr UINT kWaitingMs = 600;
    static constexpr UINT_PTR kWriteFilterStateTimer = 9;
    static constexpr UINT_PTR kWriteFilterCacheTimer = 10;
    static constexpr UINT kWriteFilterMs = 180000;
    static constexpr UINT_PTR kReconnectTimer = 2;
    static constexpr UINT kReconnectMs = 5000;
    static constexpr UINT_PTR kMailslotTimer = 3;
    static constexpr UINT kMailslotMs = 50;
    static constexpr UINT_PTR kPlayerAccountTimer = 11;
    static constexpr UINT kPlayerAccountMs = 100;
    /** While the alarm sound loops: how often the frame tells it whether to go on. */
    static constexpr UINT_PTR kAlarmSoundTimer = 12;
    static constexpr UINT kAlarmSoundMs = 500;
    /** How long a new player has to make its slot before its account is forgotten. */
    static constexpr int kPlayerAccountTries = 100;

    CMainFrame();
    ~CMainFrame() override;

    /** The kernel controller the frame uses from its start on (the program's unless a test
     *  gives its own); set before the start message. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }
    wq::TarselBackground* Kernel() const { return m_kernel; }
    /** The broker port of the recorders the log-on dialog lists (60003; tests give their own). */
    void SetBrokerPort(int port) { m_brokerPort = port; }
    /** Called with each log-on dialog before it opens (tests set its clock). */
    void SetLogonHook(std::function<void(CDlgLogon&)> hook) { m_logonHook = std::move(hook); }
    /** The mailslot the server reads (the program's unless a test gives its own). */
    void SetMailslotName(std::u16string name) { m_mailslotName = std::move(name); }

    /** The start: kernel registrations, service, mode, log-on request and mailslot. */
    LRESULT OnInitialMainFrame(WPARAM wParam, LPARAM lParam);
    /** One log-on cycle: the modal log-on dialog, then the frame shown. */
    LRESULT OnLogonDialog(WPARAM wParam, LPARAM lParam);
    /** Ends the program without asking: stop, save, layout, close. */
    void ShutDown();
    /** The steps of the end, in the order they run: ShutDown's, then the window's destruction's. */
    enum class EndStep {
        Hidden,
        WallsStopped,
        QueueSaved,
        ServiceStopped,
        SettingsSaved,
        MapsSaved,
        LayoutSaved,
        HotKeysReleased,
        MailslotClosed,
        RenderingStopped,
        KioskLifted,
    };
    /** Told after each step of the end (tests). */
    void SetEndObserver(std::function<void(EndStep)> observer) { m_endObserver = std::move(observer); }
    /** 1 monitor, 2 configuration, 3 alarm, 4 event log; the mode now active. */
    int SwitchMode(int mode);
    int CurrentMode() const { return m_currentMode; }
    void ReconnectRecorders();
    /** Hands the account to the player just started as soon as its slot takes it (tries every
     *  100 ms for ten seconds, then forgets it). */
    void WatchPlayerAccount(pelion::PlayerLauncher& player);
    /** Starts the video walls the monitor settings give (after the first log-on and when the
     *  monitor settings change). */
    void ApplyMonitorLayout(bool maximize);
    /** The roles this run gives the monitors from the stored ones (see MonitorRolesForRun);
     *  `changed`: whether the layout differs from the stored one. */
    std::vector<CString> RunMonitorRoles(bool* changed) const;
    /** Moves the frame, while it is hidden, onto the work area of the monitor that shows it:
     *  what it shows before its first sign-in (a message) opens where it will be. */
    void PlaceOnOwnMonitor();
    /** The program that a video wall runs (the program folder's "LumoView" unless a test gives
     *  another). */
    void SetVideoWallProgram(std::string path) { m_wallProgram = std::move(path); }
    const pelion::VideoWalls& Walls() const { return *m_walls; }
    /** The windows the monitor settings put on other monitors (the alarm views of the
     *  "alarm_mode" monitors), top-level; they go with the next layout or the frame. */
    const std::vector<CWnd*>& ExtraWindows() const { return m_extraWindows; }
    /** Shows or hides the extra windows, and tells the video walls to show or hide. */
    void ShowExtraWindows(bool show);
    /** An open alarm notice (tests). */
    const CXTPPopupControl* PopupAt(size_t index) const { return m_notices->At(index); }
    bool IsLogonInProgress() const { return m_logonInProgress; }
    bool IsMailslotServing() const { return m_mailslot && m_mailslot->IsOpen(); }

    CPelionView* MainView() const;
    /** The alarm page, made when the alarm mode is first shown (null before). */
    CAlarmView* AlarmView() const { return m_alarmView; }
    /** The settings view of the configuration mode: the read-only pages of the element selected
     *  in the side trees. Made when first needed (`make`), null before. */
    CProPageContainerFormView* SettingsView(bool make = false);
    CStartupWindow* StartupWindow() const { return m_startupWindow.get(); }
    CTourListBar* TourListBar() const { return m_tourListBar.get(); }

    /** A resource alarm of the monitor (kind 0 processor, 1 memory; usage in percent; seconds
     *  over the bound): a heavy load closes all video and says so, a lighter one slows the tour
     *  down. Only in monitor mode and outside a log-on. */
    void HandleResourceAlarm(int kind, int usage, int seconds);
    bool IsResourceMonitorRunning() const { return m_resourceMonitor; }
    /** The write filter the checks ask (this system's unless a test gives its own). */
    void SetWriteFilter(std::unique_ptr<pelion::WriteFilter> filter);
    /** Warns when the write filter is off; true when a warning was shown. */
    bool CheckWriteFilterEnabled();
    /** Warns when the write filter's cache is nine tenths full; true when a warning was shown. */
    bool CheckWriteFilterCache();
    /** The waiting dialog while recorders still owe replies (kind 1 only; none while one is
     *  open); true when it was shown. */
    bool ShowWaitingDialog(int kind, bool cancellable);
    /** The window told when the waiting dialog is cancelled (the camera search); null: none. */
    void SetWaitingCancelTarget(CWnd* target) { m_waitingCancelTarget = target; }
    /** Called with each waiting dialog before it opens (tests). */
    void SetWaitingHook(std::function<void(CDlgWaitingJr&)> hook) { m_waitingHook = std::move(hook); }
    CPelionInfo* InfoPanel() const { return m_infoPanel.get(); }
    /** The side tabs (null until their pane first shows). */
    CWnd* SidePanel() const { return m_sidePanel.get(); }
    CAppLogger* LogWindow() const { return m_logWindow.get(); }
    CXTPDockingPaneManager* PaneManager() const { return m_panes.get(); }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void RecalcLayout(BOOL notify = TRUE) override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnModeMonitor();
    afx_msg void OnModeConfig();
    afx_msg void OnShowLogger();
    afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCloseApp(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnConnectionInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDisconnectAlarm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowSuccess(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowFailure(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRestore(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChannelState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMonitorConfigChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAlarmPatternPopup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewAlarm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopupNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReapPopups(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnResourceAlarm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHotKey(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnHotKeysRefused(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnWaiting(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDebugMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnControlSystemService(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnErrorReport(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSlowDownShowUpdated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPatternFullScreen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMulticastReceived(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAuthorizationChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);
    /** The alarm pop-ups still open. */
    size_t OpenPopupCount() const { return m_notices->OpenCount(); }
    /** Alarm notices on the screen at most: the newest counts the alarms beyond. */
    static constexpr size_t kNoticesShown = pelion::AlarmNotices::kShown;
    /** How many alarm sound loops were started, and whether one runs. */
    int AlarmSoundsStarted() const { return m_alarmSoundsStarted; }
    bool AlarmSoundPlaying() const;
    /** Runs a result box in place of its task dialog (tests); empty: the dialog again. */
    using ResultBoxRunner = std::function<int(CWnd* owner, const pelion::ResultBox& box)>;
    static void SetResultBoxRunner(ResultBoxRunner runner);
    /** The window of the notices that the pattern tour was slowed down (null before the frame). */
    CDlgPatternSpeedSlowDown* SlowDownDialog() const { return m_slowDownDialog.get(); }
    /** The group the frame joins at its start; what arrives there is dropped. */
    CMulticastSocket* MulticastSocket() const { return m_multicast.get(); }
    /** The cover over the desktop while the log-on runs (null: none). */
    CFadeWnd* LogonCover() const { return m_logonCover.get(); }
    /** A picture of the whole desktop from `screen`, a device context of the display in desktop
     *  coordinates; its top-left corner is the desktop's. Null when it cannot be taken. */
    static HBITMAP CaptureDesktop(HDC screen);
    bool IsSpoolerLoaded() const { return m_spoolerLoaded; }

private:
    // pelion::MailslotServices
    CString Setting(const WCHAR* key) override;
    bool IsMapAutoFit(const CString& mapUrl) override;
    CMapOperation* MapOperation() override;
    bool HasChannelRight(const CString& recorder, const CString& channel, const WCHAR* function) override;
    bool ExportClip(const CString& recorder, const CString& channel, int64_t start, int64_t end) override;
    bool SnapshotPath(const CString& recorder, const CString& channel, CString& folder, int& format) override;
    std::u16string PermissionString() override;
    void Reply(const std::u16string& slot, const std::u16string& message) override;

    void CreatePanes();
    /** A station whose users keep maps has the map views' web engine started with the frame,
     *  before the program answers anything: its start (a few hundred milliseconds) would
     *  otherwise hold the window when the first map opens. Stations without maps never start it
     *  until one is added. */
    void PrepareMapBrowsers();
    /** Ends the video walls and destroys the extra windows. */
    void StopVideoWalls();
    /** The alarm page in place of the main view in the alarm mode, the main view otherwise. */
    void ShowAlarmView(bool show);
    /** The settings view in place of the main view (its previews stop when it goes). */
    void ShowSettingsView(bool show);
    void CreateInfoPanel();
    /** Puts the panes in the order Tab goes through them. */
    void PlacePanesForKeys();
    void StartResourceMonitor();
    void RegisterHotKeys();
    CString m_refusedHotKeys; //< the keys the last registration could not take, until told
    void StopResourceMonitor();
    bool ShowWriteFilterWarning(bool& open, const WCHAR* instruction);
    void ApplyWindowOptions();
    void ApplyKioskLock();
    /** With the kiosk lock's lock-windows flag, covers the desktop with that picture faded
     *  until the log-on succeeds. */
    void CoverDesktop();
    /** Hides every other window of the program that is up (the pattern's full screen, the
     *  alarm window, dialogs left open) for the log-on, and shows them again after it. */
    void HideWindowsForLogon();
    void ShowWindowsAfterLogon();
    /** Asks the question of `prompt`, with the close key when `setting` is "true" and a key is set. */
    bool ConfirmWithCloseKey(const WCHAR* setting, pelion::KeyPrompt prompt);
    void ShowCachedMessage(WPARAM id, bool success);
    void StartAlarmSound();
    void RefreshAlarmSoundAgain();
    void OnAlarmSoundTimer();
    void StopAlarmSound();
    /** Where the frame's notices stack up from: the corner of its part of its monitor. */
    CPoint NoticeCorner();

    wq::TarselBackground* m_kernel = nullptr;
    std::unique_ptr<CXTPDockingPaneManager> m_panes;
    std::unique_ptr<CPelionInfo> m_infoPanel;
    std::unique_ptr<CTourListBar> m_tourListBar;
    std::unique_ptr<CStartupWindow> m_startupWindow;
    std::unique_ptr<pelion::WriteFilter> m_writeFilter;
    std::unique_ptr<wq::hotkeys::GlobalHotKeys> m_hotKeys;
    CWnd* m_waitingCancelTarget = nullptr;
    std::function<void(CDlgWaitingJr&)> m_waitingHook;
    bool m_waitingCancellable = false;
    bool m_writeFilterStateOpen = false;
    bool m_writeFilterCacheOpen = false;
    bool m_resourceMonitor = false;
    std::unique_ptr<CAppLogger> m_logWindow;
    std::shared_ptr<FrameKioskDesktop> m_kioskDesktop; //< the kiosk lock's desktop: this frame
    std::unique_ptr<CFadeWnd> m_logonCover; //< over the desktop while the log-on dialog runs
    std::vector<HWND> m_hiddenForLogon; //< the windows the log-on hid, to show again after it
    std::unique_ptr<CSideTreeHost> m_sideTreeHost;
    std::unique_ptr<CWnd> m_sidePanel; //< the side tabs
    CAlarmView* m_alarmView = nullptr; //< a view: deletes itself with its window
    CProPageContainerFormView* m_settingsView = nullptr; //< a view: deletes itself with its window
    /** The export queue: made with the controller, before the views' windows ask for it; it
     *  outlives its window (the panel below), which is its listener. */
    std::unique_ptr<wq::CSpoolerManager> m_spooler;
    std::unique_ptr<CWnd> m_spoolerPanel;
    std::unique_ptr<pelion::PelionMailslotServer> m_mailslot;
    std::u16string m_mailslotName;
    std::unique_ptr<pelion::VideoWalls> m_walls;
    std::vector<CWnd*> m_extraWindows; //< views: each deletes itself with its window
    std::string m_wallProgram;
    // The player before the loop: the loop's interrupt reaches the player while it stops.
    std::unique_ptr<wq::sound::WavePlayer> m_wavePlayer; //< made at the first sound
    std::unique_ptr<pelion::AlarmSound> m_alarmSound;
    std::atomic<bool> m_alarmSoundAgain{false}; //< read by the sound thread between plays
    std::atomic<bool> m_alarmSoundFailureLogged{false};
    int m_alarmSoundsStarted = 0;
    std::unique_ptr<pelion::AlarmNotices> m_notices = std::make_unique<pelion::AlarmNotices>(*this);
    std::function<void(CDlgLogon&)> m_logonHook;
    std::function<void(EndStep)> m_endObserver;
    void Ended(EndStep step)
    {
        if (m_endObserver)
            m_endObserver(step);
    }
    int m_brokerPort = 60003;
    int m_currentMode = 0;
    bool m_logonInProgress = false;
    bool m_firstLogonDone = false;
    bool m_shuttingDown = false;
    pelion::PlayerLauncher* m_playerAccount = nullptr;
    int m_playerAccountTries = 0;
    bool m_renderEngine = false; //< holds a user count of the shared renderer
    std::unique_ptr<CDlgPatternSpeedSlowDown> m_slowDownDialog;
    std::unique_ptr<CMulticastSocket> m_multicast;
    bool m_spoolerLoaded = false;
};
