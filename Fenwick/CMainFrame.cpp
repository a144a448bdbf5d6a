/*
 * Builds the frame's parts in OnCreate in a fixed order: status bar, command bars, menu, two tool
 * bars, saved layout, tabs. A failure up to the tool bars returns -1, which cancels the window.
 * From then on the menu follows the MDI children: SetMenuFor swaps it and records the shown kind
 * in m_menuShown. The bar layout is saved on close under the name it is loaded from at creation.
 */
#include "Fenwick/CMainFrame.h"

#include "Fenwick/CControlComboThemes.h"
#include "Fenwick/CDlgFmfViewer.h"
#include "Fenwick/FenwickIds.h"
#include "Fenwick/FenwickResources.h"
#include "platform/mfc/AppProfile.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/CommandIds.h"
#include "platform/mfc/Menu.h"
#include "platform/toolkit/XTPMessages.h"
#include "platform/toolkit/controls/CXTPSkinManager.h"

#include <filesystem>
#include <system_error>

using namespace fenwick;

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
// MakeMenu still adds these commands, so the list is applied after each menu is set. The calls
// pass the length as a literal 3, which must change together with this array.
const UINT kHiddenCommands[] = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_WINDOW_CASCADE};

} // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CXTPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(XTPWM_COMMANDBARS_CUSTOMCONTROL, &CMainFrame::OnCreateControl)
    ON_COMMAND(ID_VIEW_TOOLBAR, &CMainFrame::OnViewToolBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CMainFrame::OnUpdateViewToolBar)
    ON_COMMAND(ID_VIEW_STATUS_BAR, &CMainFrame::OnViewStatusBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CMainFrame::OnUpdateViewStatusBar)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // OnCreate loads its tool bars by ID, so the resources have to be registered before the window
    // is created.
    RegisterResources();
    // The look the program starts with, before its window exists.
    LoadTheme(3);
}

CMainFrame::~CMainFrame() = default;

std::u16string CMainFrame::ThemeFolder()
{
    // With the error_code overload a failed lookup does not throw; the result is then the relative
    // "Styles/". A program at /opt/fenwick/app gives "/opt/fenwick/Styles/".
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string folder = ec ? std::string() : program.parent_path().string() + "/";
    return wq::afx::FromUtf8(folder + "Styles/");
}

BOOL CMainFrame::LoadTheme(int index)
{
    // 0 to 2 index kThemes directly, and 3 takes the separate branch below.
    if (index < 0 || index > 3)
        return FALSE;
    const std::u16string folder = ThemeFolder();
    CXTPSkinManager* skins = XTPSkinManager();
    BOOL loaded = FALSE;
    if (index == 3) {
        skins->LoadSkin((folder + u"Vista.cjstyles").c_str(), u"NormalBlack.INI");
        loaded = skins->LoadSkin((folder + u"Fresco.msstyles").c_str());
    } else {
        loaded = skins->LoadSkin((folder + CControlComboThemes::kThemes[index]).c_str());
    }
    // The constructor calls this before there is a window; the skin is then only loaded, with
    // nothing to repaint.
    if (m_hWnd) {
        skins->ApplyWindow(m_hWnd);
        if (CXTPCommandBars* bars = GetCommandBars())
            bars->RedrawCommandBars();
        RedrawWindow();
    }
    return loaded;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CXTPMDIFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_statusBar.Create(this) || !m_statusBar.SetIndicators(kIndicators, 4))
        return -1;
    if (!InitCommandBars())
        return -1;
    CXTPCommandBars* bars = GetCommandBars();
    // m_menuShown starts at 0, which matches neither kind, so this first call always builds a
    // menu.
    SetMenuFor(false);
    CXTPToolBar* standard = bars->Add(u"Standard", xtpBarTop);
    if (!standard || !standard->LoadToolBar(IDR_MAINFRAME))
        return -1;
    CXTPToolBar* themes = bars->Add(u"THEME Bar", xtpBarTop);
    if (!themes || !themes->LoadToolBar(IDR_TOOLBAR_THEME))
        return -1;
    bars->HideCommands(kHiddenCommands, 3);
    // Runs after both bars are added, so that the saved state finds the bars it describes.
    bars->LoadCommandBars(u"CommandBars");
    m_tabClient.Attach(this);
    RecalcLayout();
    return 0;
}

LRESULT CMainFrame::OnCreateControl(WPARAM, LPARAM lParam)
{
    auto* request = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
    // ID_THEME_COMBO is the one command in the theme bar's resource. FALSE leaves other controls
    // to the toolkit.
    if (!request || request->nID != ID_THEME_COMBO)
        return FALSE;
    request->pControl = new CControlComboThemes(this);
    return TRUE;
}

void CMainFrame::ShowRecentFiles(const CRecentFileList& files)
{
    m_recentFiles.clear();
    for (int i = 0; i < files.GetCount(); ++i)
        m_recentFiles.push_back(files[i]);
    // The kind of menu stays the same, so without force SetMenuFor would return early and the new
    // list would not appear.
    SetMenuFor(m_menuShown == 2, true);
}

void CMainFrame::SetMenuFor(bool withDocuments, bool force)
{
    const int wanted = withDocuments ? 2 : 1;
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars || (m_menuShown == wanted && !force))
        return;
    CMenu menu;
    // The local CMenu takes over the handle that MakeMenu hands out and destroys it on return.
    menu.Attach(MakeMenu(withDocuments ? IDR_FenwickTYPE : IDR_MAINFRAME, m_recentFiles));
    bars->SetMenu(u"Menu Bar", menu.m_hMenu);
    bars->HideCommands(kHiddenCommands, 3);
    m_menuShown = wanted;
}

void CMainFrame::OnMDIChildrenChanged()
{
    CXTPMDIFrameWnd::OnMDIChildrenChanged();
    // Opening a second document leaves the wanted kind at 2, so the menu is rebuilt only when the
    // first child appears or the last one goes.
    SetMenuFor(!GetMDIChildren().empty());
}

CDlgFmfViewer* CMainFrame::OpenIndex(const CString& path, CDocTemplate* docTemplate)
{
    auto dialog = std::make_unique<CDlgFmfViewer>();
    dialog->SetFmfPath(path);
    dialog->SetDocTemplate(docTemplate);
    // On failure the unique_ptr frees the dialog, and it never enters the list.
    if (!dialog->Create(IDD_DLG_FMF_VIEWER, this))
        return nullptr;
    dialog->ShowWindow(SW_SHOW);
    m_indexDialogs.push_back(std::move(dialog));
    // The caller gets a non-owning pointer. It survives growth of the vector, because the dialog
    // itself is on the heap, and ends when OnDestroy clears the list.
    return m_indexDialogs.back().get();
}

void CMainFrame::OnClose()
{
    // Saved before the base class handles the close, since that may destroy the window and its
    // bars.
    if (CXTPCommandBars* bars = GetCommandBars())
        bars->SaveCommandBars(u"CommandBars");
    CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    // Windows go before their C++ objects; a dialog whose window is already gone has a null handle
    // and is skipped.
    for (auto& dialog : m_indexDialogs)
        if (dialog->m_hWnd)
            dialog->DestroyWindow();
    m_indexDialogs.clear();
    CXTPMDIFrameWnd::OnDestroy();
}

CXTPCommandBar* CMainFrame::StandardBar() const
{
    CXTPCommandBars* bars = GetCommandBars();
    for (int i = 0; bars && i < bars->GetCount(); ++i)
        if (bars->GetAt(i)->GetTitle() == CString(u"Standard"))
            return bars->GetAt(i);
    return nullptr;
}

void CMainFrame::OnViewToolBar()
{
    if (CXTPCommandBar* bar = StandardBar()) {
        bar->SetVisible(!bar->IsVisible());
        RecalcLayout();
    }
}

void CMainFrame::OnUpdateViewToolBar(CCmdUI* ui)
{
    CXTPCommandBar* bar = StandardBar();
    ui->Enable(bar != nullptr);
    ui->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMainFrame::OnViewStatusBar()
{
    m_statusBar.SetVisible(!m_statusBar.IsVisible());
    RecalcLayout();
}

void CMainFrame::OnUpdateViewStatusBar(CCmdUI* ui)
{
    ui->SetCheck(m_statusBar.IsVisible() ? 1 : 0);
}
