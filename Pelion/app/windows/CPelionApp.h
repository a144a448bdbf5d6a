#pragma once

// The application object of the main program: refuses a second instance (which brings the first
// forward), checks the machine, starts the foundation and logging, makes the hidden main frame
// with its document and view and posts it its start.

#include "platform/mfc/WinApp.h"

#include <functional>
#include <memory>
#include <string>

class CDlgLogon;
class CMainFrame;
class CTourListBar;
class CMapOperation;
class CPelionView;

namespace wq {
class CElementBase;
class CEleInfo;
} // namespace wq

namespace pelion {
class PlayerLauncher;
class WorkstationAnnouncer;
}

namespace wq {
class CEleChannel;
class TarselBackground;
} // namespace wq

class CPelionApp : public CWinApp {
public:
    /** The window class and single-instance name. */
    static constexpr const char* kInstanceName = "Velmora- Orvalis Management Tool";

    CPelionApp();
    ~CPelionApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    /** The kernel controller the frame uses, its settings loaded (the program's, loaded by the
     *  frame, unless a test gives its own). */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }
    /** The broker port the log-on dialog's recorders use (tests). */
    void SetBrokerPort(int port) { m_brokerPort = port; }
    /** Given to the frame: called with each log-on dialog before it opens (tests). */
    void SetLogonHook(std::function<void(CDlgLogon&)> hook) { m_logonHook = std::move(hook); }
    /** The mailslot the frame serves (tests give their own). */
    void SetMailslotName(std::u16string name) { m_mailslotName = std::move(name); }
    /** Skips the foundation's start (a test has started it). */
    void SetFoundationStarted(bool started) { m_foundationStarted = started; }
    /** What the workstation edition announces itself with (the process's announcer unless a
     *  test gives its own); before InitInstance. */
    void SetAnnouncer(std::shared_ptr<pelion::WorkstationAnnouncer> announcer) { m_announcer = std::move(announcer); }

    CMainFrame* Frame() const;
    CPelionView* MainView() const;
    CMapOperation* GetMapOperation() const;
    /** The frame's tour-list bar; null when there is no main window. */
    CTourListBar* GetFrameTourListBar() const;
    /** When the main view's pattern shows full screen, its window becomes the foreground window
     *  (it covers the frame, and the keys go where the operator looks). */
    void BringPatternToFront() const;
    /** 1 to 4 (the frame shows the view of the kind); the kind now shown. */
    int SwitchView(int kind);
    /** The main window's settings view shows the element's pages (null: the page in place of
     *  those the account may not see), with `second` picked below it. */
    void ForwardToSettingsView(wq::CElementBase* element, wq::CElementBase* second);
    /** The main window's settings view shows the information page of a folder of the trees. */
    void ForwardInformationToSettingsView(const wq::CEleInfo& info);

    /** Plays a recorded clip from `startTime` (seconds since 1970) in the stand-alone player:
     *  over its slot when it runs, else in a new player; a player that cannot be started is
     *  reported in a box and the request dropped. */
    void StartPlayerClip(const CString& address, int port, int channelNumber, int subIndex, double startTime);
    /** Plays the channel live in the stand-alone player, the same way. */
    void StartPlayerLive(const wq::CEleChannel* channel);
    /** Ends the player when one runs. */
    void StopPlayerProcess();
    /** The player's executable (the program folder's "LumoPlayer" unless a test gives another). */
    void SetPlayerProgram(std::string path);
    pelion::PlayerLauncher& Player() { return *m_player; }

    /** The About command: the about box, modal. */
    afx_msg void OnAppAbout();
    /** The framework's new document the first time only (the start makes it); later ones do
     *  nothing. */
    afx_msg void OnFileNew();
    /** Nothing: the program opens no document file. */
    afx_msg void OnFileOpen() {}

private:
    bool AcquireSingleInstance();
    /** The workstation edition's announcement, started once the frame stands. */
    void StartAnnouncer();
    bool StartFoundation();

    void StartPlayer(int result);
    wq::TarselBackground* KernelInUse() const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<pelion::PlayerLauncher> m_player;
    wq::TarselBackground* m_kernel = nullptr;
    int m_brokerPort = 60003;
    std::function<void(CDlgLogon&)> m_logonHook;
    std::u16string m_mailslotName;
    bool m_foundationStarted = false;
    bool m_ownsFoundation = false;
    bool m_ownsSettingsStore = false;
    int m_currentView = 1;
    std::shared_ptr<pelion::WorkstationAnnouncer> m_announcer;
    bool m_announcing = false;

    DECLARE_MESSAGE_MAP()
};
