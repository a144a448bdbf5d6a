// The main frame's kernel notifications and its modes.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/spooler/manager/CSpoolerManager.h"

#include "Pelion/app/frame/ResultBox.h"
#include "Pelion/app/services/CDisplayNameHelper.h"
#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionInfo.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "Pelion/app/windows/FrameKioskDesktop.h"
#include "Pelion/app/windows/Resource.h"
#include "Pelion/shell/tabs/CTabContainer.h"
#include "TarselKernel/elements/CEleMap.h"
#include "TarselKernel/elements/EleXml.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/app/windows/KeyPrompts.h"
#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/util/TarselUtility.h"
#include "platform/mfc/Resource.h"

using wq::ele::Tr;

namespace {

CMainFrame::ResultBoxRunner& BoxRunner()
{
    static CMainFrame::ResultBoxRunner runner;
    return runner;
}

/** The box as a task dialog, modal; its icon from the file when there is one (else none, or the
 *  warning icon of an error report). */
int RunResultBox(CWnd* owner, const pelion::ResultBox& box)
{
    if (BoxRunner())
        return BoxRunner()(owner, box);
    CNoBeepTaskDialog dialog(box.owned ? owner : nullptr);
    dialog.SetWindowTitle(box.title.IsEmpty() ? wq::CAppTitle::GetTitle().GetString() : box.title.GetString());
    dialog.SetMainInstruction(box.instruction);
    HICON icon = nullptr;
    if (!box.iconFile.empty()) {
        const int size = GetSystemMetrics(SM_CXICON);
        icon = static_cast<HICON>(LoadImageW(nullptr, box.iconFile.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
    }
    if (icon != nullptr)
        dialog.SetMainIcon(icon);
    else if (box.kind == pelion::ResultBox::Kind::ErrorReport)
        dialog.SetMainIcon(TD_WARNING_ICON);
    dialog.EnableCancellation(box.cancellable);
    dialog.SetCommonButtons(TRUE, FALSE, FALSE, FALSE, FALSE, FALSE);
    dialog.SetDefaultButton(IDOK);
    const int result = static_cast<int>(dialog.DoModal());
    if (icon != nullptr)
        DestroyIcon(icon);
    return result;
}

} // namespace

void CMainFrame::SetResultBoxRunner(ResultBoxRunner runner)
{
    BoxRunner() = std::move(runner);
}

bool CMainFrame::ConfirmWithCloseKey(const WCHAR* setting, pelion::KeyPrompt prompt)
{
    // The close key is kept as a salted digest; a typed key is checked against it, never
    // compared in clear.
    const CString stored = Setting(setting).CompareNoCase(u"true") == 0 ? Setting(u"close_key") : CString();
    const auto key = pelion::CloseKey::FromStored(stored.ToUtf8());
    return pelion::AskKeyPrompt(this, prompt, key ? &*key : nullptr);
}

int CMainFrame::SwitchMode(int mode)
{
    if (mode == m_currentMode)
        return m_currentMode;
    if (mode == 2 && Setting(u"check_config").CompareNoCase(u"true") == 0 &&
        !ConfirmWithCloseKey(u"check_config", pelion::KeyPrompt::EnterConfiguration))
        return m_currentMode;
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
        m_currentMode = app->SwitchView(mode);
    else
        m_currentMode = mode;
    if (m_currentMode != 2)
        ShowSettingsView(false);
    ShowAlarmView(m_currentMode == 3);
    if (m_currentMode == 2)
        ShowSettingsView(true);
    if (CPelionView* view = MainView())
        view->ShowMode(m_currentMode);
    // The event-log mode has no room for the spooler; the tour list is for monitoring only.
    if (m_panes) {
        if (m_currentMode == 4)
            m_panes->ClosePane(pelion::res::IDP_SPOOLER);
        else
            m_panes->ShowPane(pelion::res::IDP_SPOOLER);
    }
    if (auto* tabs = dynamic_cast<CTabContainer*>(m_sidePanel.get()); tabs != nullptr && tabs->m_hWnd != nullptr)
        tabs->SwitchMode(m_currentMode);
    if (m_tourListBar && m_tourListBar->m_hWnd != nullptr)
        m_tourListBar->ShowWindow(m_currentMode == 1 ? SW_SHOW : SW_HIDE);
    if (m_infoPanel && m_infoPanel->m_hWnd != nullptr)
        m_infoPanel->SetModeCheck(m_currentMode);
    return m_currentMode;
}

void CMainFrame::OnModeMonitor()
{
    SwitchMode(1);
}

void CMainFrame::OnModeConfig()
{
    SwitchMode(2);
}

void CMainFrame::ShowCachedMessage(WPARAM id, bool success)
{
    if (m_kernel == nullptr)
        return;
    const CString text = m_kernel->GetVantorMessage(static_cast<unsigned long>(id));
    m_kernel->DeleteVantorMessage(static_cast<unsigned long>(id));
    RunResultBox(this, pelion::ResultMessageBox(success, text, wq::TarselUtility::GetPelionExeFolder().str()));
}

LRESULT CMainFrame::OnErrorReport(WPARAM wParam, LPARAM)
{
    if (m_kernel == nullptr)
        return 0;
    const wq::ErrorReportTag report = m_kernel->GetVantorErrMessage(static_cast<unsigned long>(wParam));
    m_kernel->DeleteVantorErrMessage(static_cast<unsigned long>(wParam));
    RunResultBox(this, pelion::ErrorReportBox(report));
    return 0;
}

LRESULT CMainFrame::OnSlowDownShowUpdated(WPARAM wParam, LPARAM)
{
    if (m_kernel != nullptr && (wParam == 0 || wParam == 1))
        m_kernel->SetShowPatternSpeedSlowDownDlg(wParam == 1, true);
    return 0;
}

LRESULT CMainFrame::OnPatternFullScreen(WPARAM wParam, LPARAM lParam)
{
    // A pattern's full-screen window (the message's) takes the screen: the frame steps aside
    // until it ends, and a kiosk's hold on the keyboard goes to that window meanwhile. A frame
    // that a log-on cycle has hidden stays hidden either way.
    const HWND window = reinterpret_cast<HWND>(lParam);
    if (!m_kioskDesktop) {
        if (IsWindowVisible())
            ShowWindow(wParam != 0 ? SW_RESTORE : SW_MINIMIZE);
    } else if (wParam != 0) {
        m_kioskDesktop->StepBack(window);
    } else {
        m_kioskDesktop->StepAside(window);
    }
    return 0;
}

LRESULT CMainFrame::OnAuthorizationChanged(WPARAM, LPARAM)
{
    // The video walls ask for the account's rights again.
    m_walls->SendToAll(wq::CLumoViewControlHelper::CreateRespQueryUserPermission(u""));
    if (!m_spoolerLoaded && m_kernel != nullptr) {
        // The older spooler files are imported once, then the user's spooler elements are read.
        if (m_spooler)
            m_spooler->ConvertXmlToDb();
        m_kernel->LoadSpoolerFromDB();
        m_spoolerLoaded = true;
    }
    return 0;
}

LRESULT CMainFrame::OnShowSuccess(WPARAM wParam, LPARAM)
{
    ShowCachedMessage(wParam, true);
    return 0;
}

LRESULT CMainFrame::OnShowFailure(WPARAM wParam, LPARAM)
{
    ShowCachedMessage(wParam, false);
    return 0;
}

LRESULT CMainFrame::OnDisconnectAlarm(WPARAM wParam, LPARAM lParam)
{
    if (const CString* text = wq::NoticeObject<CString>(lParam)) {
        if (CPelionView* view = MainView())
            view->ShowRecorderDisconnected(*text);
    }
    if (wParam == 0)
        PostMessage(pelion::uMsgLogonDialog);
    return 0;
}

LRESULT CMainFrame::OnSettingsChanged(WPARAM, LPARAM lParam)
{
    // Recorder names follow the address setting without a restart (the trees rename their
    // recorders on the same notice).
    CDisplayNameHelper::GetInstance().SetShowAddress(Setting(u"show_ip").CompareNoCase(u"true") == 0);
    ApplyWindowOptions();
    ApplyKioskLock();
    m_walls->SendToAll(wq::CLumoViewControlHelper::CreateNotifyPatternConfigUpdated(
        Setting(u"viewmode").str(), Setting(u"tourperiod").str(), Setting(u"default_ptz_mode").str(),
        Setting(u"autotolive").str()));
    // A map's settings saved: the walls showing it follow its fitting. They know a map by its
    // address, as they ask for its settings (wq:query_map_config) and as the controller keeps
    // its fitting.
    if (const auto* map = wq::NoticeObject<wq::CEleMap>(lParam))
        m_walls->SendToAll(wq::CLumoViewControlHelper::CreateNotifyMapConfigUpdated(
            IsMapAutoFit(map->file) ? u"true" : u"false", map->file.str()));
    return 0;
}
