#include "platform/mfc/WinApp.h"

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/Document.h"
#include "platform/mfc/impl/InputPump.h"
#include "platform/mfc/impl/Positions.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// A quit asked for while no main loop runs waits for the next one; it never ends a modal loop
// (the toolkit would end the next loop of any kind at once).
int g_mainLoops = 0;
bool g_quitPending = false;

CWinApp*& TheApp()
{
    static CWinApp* app = nullptr;
    return app;
}

/** Whether an argument is an option rather than a plain argument. Options begin with '-' or
 *  '/', but so do absolute paths here: an argument with a second '/', or one that names
 *  something on disk, is a path. */
bool IsOption(const QString& arg)
{
    if (arg.size() < 2)
        return false;
    if (arg.startsWith(u'-'))
        return true;
    return arg.startsWith(u'/') && arg.indexOf(u'/', 1) < 0 && !QFileInfo::exists(arg);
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
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const WCHAR* appName) : m_strAppName(appName ? appName : u"")
{
    TheApp() = this;
}

CWinApp::~CWinApp()
{
    for (CDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    if (TheApp() == this)
        TheApp() = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* docTemplate)
{
    if (docTemplate && std::find(m_templates.begin(), m_templates.end(), docTemplate) == m_templates.end())
        m_templates.push_back(docTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const { return wq::mfc::detail::FirstPosition(m_templates); }

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& position) const
{
    return wq::mfc::detail::NextAt(m_templates, position);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

CDocument* CWinApp::OpenDocumentFile(const WCHAR* path)
{
    if (!path || m_templates.empty())
        return nullptr;
    // the template whose filter extension ends the path, else the first
    const CString file(path);
    CDocTemplate* chosen = m_templates.front();
    for (CDocTemplate* docTemplate : m_templates) {
        CString ext;
        if (docTemplate->GetDocString(ext, CDocTemplate::filterExt) && file.GetLength() >= ext.GetLength()
            && file.Right(ext.GetLength()).CompareNoCase(ext) == 0) {
            chosen = docTemplate;
            break;
        }
    }
    return chosen->OpenDocumentFile(path);
}

BOOL CWinApp::SaveAllModified()
{
    for (CDocTemplate* docTemplate : m_templates)
        if (!docTemplate->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (CDocTemplate* docTemplate : m_templates)
        docTemplate->CloseAllDocuments(endSession);
}

void CWinApp::OnAppExit()
{
    if (CWnd* main = m_pMainWnd ? m_pMainWnd : AfxGetMainWnd(); main && main->m_hWnd)
        main->SendMessage(WM_CLOSE);
}

void CWinApp::SetCommandLine(std::vector<std::u16string> arguments)
{
    m_arguments = std::move(arguments);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    QStringList args;
    if (m_arguments) {
        for (const std::u16string& argument : *m_arguments)
            args << QString::fromUtf16(argument.data(), qsizetype(argument.size()));
    } else if (QCoreApplication::instance()) {
        args = QCoreApplication::arguments();
        if (!args.isEmpty())
            args.removeFirst(); // the program's name
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        const bool flag = IsOption(arg);
        if (flag)
            arg.remove(0, 1);
        info.ParseParam(reinterpret_cast<const WCHAR*>(arg.utf16()), flag ? TRUE : FALSE, i + 1 == args.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // the program's own handler of the command if it maps one
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

int CWinApp::Run()
{
    if (m_pMainWnd && !AfxGetMainWnd())
        wq::mfc::SetMainWindow(m_pMainWnd);
    if (std::exchange(g_quitPending, false))
        return ExitInstance();
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        ++g_mainLoops;
        QApplication::exec();
        --g_mainLoops;
    }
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

void PostQuitMessage(int exitCode)
{
    if (g_mainLoops > 0)
        QCoreApplication::exit(exitCode);
    else
        g_quitPending = true;
}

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
