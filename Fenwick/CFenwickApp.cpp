/*
 * Starts the tool and routes each request to open a file. The document template and main frame are
 * made first, then the command line is carried out. Paths from File > Open are sorted by
 * extension, while recent files go straight to the template as recordings. The recent list is
 * written to the profile and shown in the frame again after each change made here.
 */
#include "Fenwick/CFenwickApp.h"

#include "Fenwick/CChildFrame.h"
#include "Fenwick/CFenwickDoc.h"
#include "Fenwick/CFenwickView.h"
#include "Fenwick/CMainFrame.h"
#include "Fenwick/FenwickIds.h"
#include "Fenwick/FenwickResources.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/CommandLineInfo.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/FileDialog.h"

#include <algorithm>
#include <cctype>

#include <filesystem>
#include <system_error>

using namespace fenwick;

namespace {

// Sets both the length of the stored list and the range of menu commands that reach
// OnOpenRecentFile, so the two cannot drift apart.
constexpr int kRecentFiles = 4;

} // namespace

BEGIN_MESSAGE_MAP(CFenwickApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, &CFenwickApp::OnFileNewNothing)
    ON_COMMAND(ID_FILE_OPEN, &CFenwickApp::OnFileOpen)
    ON_COMMAND(ID_APP_ABOUT, &CFenwickApp::OnAppAbout)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFiles - 1, &CFenwickApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CFenwickApp::CFenwickApp()
    : CWinApp(u"Fenwick"), m_profile(u"Local AppWizard-Generated Applications", u"Fenwick"),
      m_recentFiles(ID_FILE_MRU_FILE1, u"Recent File List", u"File%d", kRecentFiles)
{
}

CFenwickApp::~CFenwickApp() = default;

BOOL CFenwickApp::InitInstance()
{
    RegisterResources();
    // The list must be read before ShowRecentFiles below, which also needs m_pMainWnd to be set
    // already, since it finds the frame through it.
    m_recentFiles.ReadList(m_profile);
    m_docTemplate = new CMultiDocTemplate(IDR_FenwickTYPE, RUNTIME_CLASS(CFenwickDoc), RUNTIME_CLASS(CChildFrame),
        RUNTIME_CLASS(CFenwickView));
    // The application owns the template from here on; m_docTemplate is a plain pointer for later
    // use.
    AddDocTemplate(m_docTemplate);
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return FALSE;
    }
    m_pMainWnd = frame;
    ShowRecentFiles();
    CCommandLineInfo info;
    ParseCommandLine(info);
    ProcessShellCommand(info);
    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();
    return TRUE;
}

// The framework also sends this command at start-up when the command line names no file, so the
// tool then begins without a document window.
void CFenwickApp::OnFileNewNothing()
{
    // The tool only opens files: File > New makes nothing.
}

void CFenwickApp::OpenPath(const CString& path)
{
    std::string text = path.ToUtf8();
    const size_t slash = text.find_last_of('/');
    const size_t dot = text.rfind('.');
    // A dot before the last slash belongs to a folder: in "/rec.d/file" the dot is at 4 and the
    // slash at 6, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return;
    std::string extension = text.substr(dot + 1);
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // bytes of UTF-8 text can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "fmf") {
        if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
            frame->OpenIndex(path, m_docTemplate);
    } else if (extension == "ava") {
        if (m_docTemplate)
            m_docTemplate->OpenDocumentFile(path, TRUE);
    }
}

void CFenwickApp::OnFileOpen()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, 0, u"AVA Files (*.ava)|*.ava|FMF Files (*.fmf)|*.fmf|", m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return;
    OpenPath(dialog.GetPathName());
}

void CFenwickApp::OnAppAbout()
{
    CDialog about(IDD_ABOUTBOX, m_pMainWnd);
    about.DoModal();
}

void CFenwickApp::ShowRecentFiles()
{
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd))
        frame->ShowRecentFiles(m_recentFiles);
}

void CFenwickApp::AddToRecentFileList(const CString& path)
{
    m_recentFiles.Add(path.GetString());
    m_recentFiles.WriteList(m_profile);
    ShowRecentFiles();
}

void CFenwickApp::OnOpenRecentFile(UINT id)
{
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    // The path is copied because a successful open moves the file to the front of the list, after
    // which the index may name another entry.
    const CString path = m_recentFiles[index];
    if (path.IsEmpty() || !m_docTemplate)
        return;
    std::error_code ec;
    // The check decides whether the entry is dropped, not whether the open is tried, so the user
    // still gets the framework's response for a file that is gone.
    const bool there = std::filesystem::is_regular_file(path.ToUtf8(), ec);
    m_docTemplate->OpenDocumentFile(path, TRUE);
    if (!there) {
        m_recentFiles.Remove(index);
        m_recentFiles.WriteList(m_profile);
        ShowRecentFiles();
    }
}
