#pragma once

// The inspection tool's application object: one multi-document template (a recording file per
// window), the main frame, the command line (a file named on it opens as a recording file),
// File > Open, which opens a recording file (".ava") as a document and a storage index (".fmf")
// in an index dialog, and the four recent recording files, kept in the user's profile under
// "Local AppWizard-Generated Applications".
// Thread: the GUI thread.

#include "platform/mfc/AppProfile.h"
#include "platform/mfc/WinApp.h"

class CMultiDocTemplate;

class CFenwickApp : public CWinApp {
    DECLARE_MESSAGE_MAP()

public:
    CFenwickApp();
    ~CFenwickApp() override;

    /** Makes the template and the main frame and carries out the command line; FALSE when
     *  the main frame could not be made. */
    BOOL InitInstance() override;

    /** Opens a path by its extension, compared without regard to case: "ava" as a document,
     *  "fmf" in a new index dialog; anything else does nothing. */
    void OpenPath(const CString& path);

    CMultiDocTemplate* DocTemplate() const { return m_docTemplate; }
    const CRecentFileList& RecentFiles() const { return m_recentFiles; }
    /** Puts a recording file first in the recent-file list, stores the list and shows it. */
    void AddToRecentFileList(const CString& path);

    afx_msg void OnFileNewNothing();
    afx_msg void OnFileOpen();
    afx_msg void OnAppAbout();
    /** File > recent file: opens it as a recording file; a file that is gone leaves the list. */
    afx_msg void OnOpenRecentFile(UINT id);

private:
    void ShowRecentFiles();

    CMultiDocTemplate* m_docTemplate = nullptr;
    CAppProfile m_profile;
    CRecentFileList m_recentFiles;
};
