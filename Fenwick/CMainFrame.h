#pragma once

// The tool's main window: a multi-document frame with command bars (the menu bar, the "Standard"
// bar and the "THEME Bar" with its theme combo box), a status bar, a tab per open recording file,
// and the storage index dialogs opened from it, which it destroys with itself.
// Thread: the GUI thread.

#include "platform/toolkit/frame/CXTPMDIFrameWnd.h"
#include "platform/toolkit/frame/CXTPStatusBar.h"
#include "platform/toolkit/frame/CXTPTabClientWnd.h"

#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDlgFmfViewer;
class CDocTemplate;
class CRecentFileList;

class CMainFrame : public CXTPMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
    DECLARE_MESSAGE_MAP()

public:
    CMainFrame();
    ~CMainFrame() override;

    /** The folder of the theme files: the program's folder and "Styles/". */
    static std::u16string ThemeFolder();
    /** Loads theme `index` of the combo box; 3 loads "Vista.cjstyles" with "NormalBlack.INI",
     *  then "Fresco.msstyles". FALSE when the skin manager found no such file. */
    BOOL LoadTheme(int index);

    /** Opens a storage index in a new index dialog that the frame keeps. */
    CDlgFmfViewer* OpenIndex(const CString& path, CDocTemplate* docTemplate);
    const std::vector<std::unique_ptr<CDlgFmfViewer>>& IndexDialogs() const { return m_indexDialogs; }

    CXTPStatusBar& StatusBar() { return m_statusBar; }
    CXTPTabClientWnd& TabClient() { return m_tabClient; }

    /** The File menu lists these recent files from now on. */
    void ShowRecentFiles(const CRecentFileList& files);

    void OnMDIChildrenChanged() override;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnCreateControl(WPARAM, LPARAM lParam);
    afx_msg void OnViewToolBar();
    afx_msg void OnUpdateViewToolBar(CCmdUI* ui);
    afx_msg void OnViewStatusBar();
    afx_msg void OnUpdateViewStatusBar(CCmdUI* ui);

private:
    void SetMenuFor(bool withDocuments, bool force = false);
    CXTPCommandBar* StandardBar() const;

    CXTPStatusBar m_statusBar;
    CXTPTabClientWnd m_tabClient;
    std::vector<std::unique_ptr<CDlgFmfViewer>> m_indexDialogs;
    int m_menuShown = 0;
    std::vector<CString> m_recentFiles;
};
