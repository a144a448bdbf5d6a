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
class CMapOperation;
class CPelionView;

namespace wq {
class TarselBackground;
}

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

    CMainFrame* Frame() const;
    CPelionView* MainView() const;
    CMapOperation* GetMapOperation() const;
    /** 1 to 4; only the main view exists so far, so every kind shows it. */
    int SwitchView(int kind);

private:
    bool AcquireSingleInstance();
    bool StartFoundation();

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    wq::TarselBackground* m_kernel = nullptr;
    int m_brokerPort = 60003;
    std::function<void(CDlgLogon&)> m_logonHook;
    std::u16string m_mailslotName;
    bool m_foundationStarted = false;
    bool m_ownsFoundation = false;
    bool m_ownsSettingsStore = false;
    int m_currentView = 1;
};
