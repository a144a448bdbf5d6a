#pragma once

// The application object: one per program, made before the windows. It is the last target of
// the command route (after the active view, its document and the frame), runs the program's
// message loop and does the idle work: after input, once the queue is empty, OnIdle runs and
// the frames bring their command items up to date (WM_IDLEUPDATECMDUI). Thread: the GUI thread.

#include "platform/afx/Collections.h"
#include "platform/mfc/MfcApi.h"
#include "platform/mfc/Wnd.h"

#include <optional>
#include <string>
#include <vector>

class CCommandLineInfo;
class CDocTemplate;
class CDocument;

class WQ_MFC_API CWinApp : public CCmdTarget {
public:
    /** Becomes the program's application object (AfxGetApp) until destroyed. */
    explicit CWinApp(const WCHAR* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /** Makes the main window; FALSE ends the program. */
    virtual BOOL InitInstance() { return TRUE; }
    /** The program's exit code. */
    virtual int ExitInstance() { return 0; }
    /** Runs the message loop until the main window is gone or the loop is quit, then
     *  ExitInstance. */
    virtual int Run();
    /** Idle work after the queue emptied; `count` counts the calls since the last input. TRUE
     *  asks for another call. The base updates the main window's command items. */
    virtual BOOL OnIdle(LONG count);
    /** Keys and mouse messages of every window before their windows: the window's and its
     *  parents' PreTranslateMessage (the main window's last). */
    virtual BOOL PreTranslateMessage(MSG* msg);

    // ---- documents
    /** The application owns the template from now on (deleted with the application). */
    void AddDocTemplate(CDocTemplate* docTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& position) const;
    /** A new document of the first template (the frame and view with it). */
    afx_msg void OnFileNew();
    /** Opens `path` with the template whose file extension it has, else the first; null when
     *  no template opened it. */
    virtual CDocument* OpenDocumentFile(const WCHAR* path);
    /** Closes every window and ends the program (ID_APP_EXIT). */
    afx_msg void OnAppExit();
    /** Whether every document of every template may close. */
    virtual BOOL SaveAllModified();
    /** Closes every document of every template. */
    void CloseAllDocuments(BOOL endSession);

    // ---- the command line
    /** Hands the program's arguments (its own name aside) to `info`'s ParseParam. An argument
     *  that begins with '-', or with '/' and is a single word that names nothing on disk
     *  ("/nologo"), is an option; an absolute path ("/home/op/clip.ava") is a plain argument. */
    void ParseCommandLine(CCommandLineInfo& info);
    /** The arguments ParseCommandLine reads from now on instead of the process's own (the
     *  program's name aside): a program run inside another process, or a test. */
    void SetCommandLine(std::vector<std::u16string> arguments);
    /** Carries out what the command line asks: a new document (through the command route, so
     *  that a program's own ID_FILE_NEW handler runs, else OnFileNew) or the file opened. FALSE
     *  when that failed or left the program without a main window. */
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    CWnd* m_pMainWnd = nullptr;
    CString m_strAppName;
    /** How the main window shows first (ShowWindow's command); used once by its frame. */
    int m_nCmdShow = SW_SHOWNORMAL;

private:
    std::vector<CDocTemplate*> m_templates;
    std::optional<std::vector<std::u16string>> m_arguments;

    DECLARE_MESSAGE_MAP()
};

/** The application object, or null when the program has none. */
WQ_MFC_API CWinApp* AfxGetApp();
/** Ends the program's message loop (CWinApp::Run); asked for while no such loop runs, the next
 *  Run returns at once. Modal loops go on. */
WQ_MFC_API void PostQuitMessage(int exitCode);

namespace wq::mfc {
/** Asks for the idle work once the queue is empty (the layer asks after every input event). */
WQ_MFC_API void ScheduleIdle();
} // namespace wq::mfc
