// The main frame's kernel notifications and its modes.

#include "Pelion/app/windows/CMainFrame.h"

#include "Pelion/app/windows/CPelionApp.h"
#include "Pelion/app/windows/CPelionInfo.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "Pelion/app/windows/Resource.h"
#include "platform/toolkit/frame/CXTPDockingPaneManager.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/common/dialogs/CWqdOneEditDialog.h"
#include "Pelion/common/rules/CloseKey.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/language/CMultiLanguage2.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"

namespace {

CString Trans(const WCHAR* key)
{
    return CString(wq::CMultiLanguage2::Trans(key));
}

} // namespace

bool CMainFrame::ConfirmWithCloseKey(const WCHAR* setting, const WCHAR* question, const WCHAR* okText)
{
    // The close key is kept as a salted digest; a typed key is checked against it, never
    // compared in clear.
    const CString stored = Setting(setting).CompareNoCase(u"true") == 0 ? Setting(u"close_key") : CString();
    const auto key = pelion::CloseKey::FromStored(stored.ToUtf8());
    if (key && key->HasKey()) {
        CWqdComfirmStringDialog confirm(this, *key);
        return confirm.DoModal() == IDOK;
    }
    return wq::_MessageBox::ShowOkCancel(this, Trans(question), wq::CAppTitle::GetTitle(), Trans(okText), nullptr) == IDOK;
}

int CMainFrame::SwitchMode(int mode)
{
    if (mode == m_currentMode)
        return m_currentMode;
    if (mode == 2 && Setting(u"check_config").CompareNoCase(u"true") == 0 &&
        !ConfirmWithCloseKey(u"check_config", u"@#You are about to enter configuration mode@@1-confirm change mode dialog-100330",
                             u"@#Confirm@@1-confirm change mode dialog-100330"))
        return m_currentMode;
    if (auto* app = dynamic_cast<CPelionApp*>(AfxGetApp()))
        m_currentMode = app->SwitchView(mode);
    else
        m_currentMode = mode;
    // The event-log mode has no room for the spooler; the tour list is for monitoring only.
    if (m_panes) {
        if (m_currentMode == 4)
            m_panes->ClosePane(pelion::res::IDP_SPOOLER);
        else
            m_panes->ShowPane(pelion::res::IDP_SPOOLER);
    }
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
    wq::_MessageBox::Show(this, text, wq::CAppTitle::GetTitle(), success ? 0x40 /*information*/ : 0x10 /*error*/);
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

LRESULT CMainFrame::OnSettingsChanged(WPARAM, LPARAM)
{
    ApplyWindowOptions();
    ApplyKioskLock();
    m_walls->SendToAll(wq::CLumoViewControlHelper::CreateNotifyPatternConfigUpdated(
        Setting(u"viewmode").str(), Setting(u"tourperiod").str(), Setting(u"default_ptz_mode").str(),
        Setting(u"autotolive").str()));
    return 0;
}
