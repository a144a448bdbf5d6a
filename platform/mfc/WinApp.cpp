#include "platform/mfc/WinApp.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/impl/InputPump.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

/** Sends the message to the window and all its descendants, parents first. */
void SendToTree(HWND hwnd, UINT message, WPARAM w, LPARAM l)
{
    ::SendMessageW(hwnd, message, w, l);
    for (HWND child = ::GetWindow(hwnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        SendToTree(child, message, w, l);
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const WCHAR* appName) : m_strAppName(appName ? appName : u"")
{
    TheApp() = this;
}

CWinApp::~CWinApp()
{
    if (TheApp() == this)
        TheApp() = nullptr;
}

int CWinApp::Run()
{
    if (m_pMainWnd && !AfxGetMainWnd())
        wq::mfc::SetMainWindow(m_pMainWnd);
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG count)
{
    if (count > 0)
        return FALSE;
    CWnd* main = m_pMainWnd ? m_pMainWnd : AfxGetMainWnd();
    if (main && main->m_hWnd)
        SendToTree(main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) { return wq::mfc::detail::PreTranslateWalk(msg); }

CWinApp* AfxGetApp() { return TheApp(); }

void PostQuitMessage(int exitCode) { QCoreApplication::exit(exitCode); }

void wq::mfc::ScheduleIdle()
{
    static bool pending = false;
    if (pending || !QCoreApplication::instance())
        return;
    pending = true;
    // a zero timer fires once the events queued now have been handled
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        pending = false;
        if (CWinApp* app = AfxGetApp()) {
            LONG count = 0;
            while (app->OnIdle(count++) && count < 16) {
            }
        } else if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd) {
            SendToTree(main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
        }
    });
}
