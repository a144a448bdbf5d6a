// The main frame's watch over the machine and the recorders' pending replies: the resource
// monitor's overload alarms, the write filter's checks, the waiting dialog and the recorders'
// service notices.

#include "Pelion/app/windows/CMainFrame.h"

#include "Nimbra/dialogs/CDlgAlarmMsg.h"
#include "Pelion/app/frame/FrameRules.h"
#include "Pelion/app/frame/WriteFilter.h"
#include "Pelion/app/windows/CPelionView.h"
#include "Pelion/app/windows/FrameMessages.h"
#include "Pelion/common/controls/CWqdPopupControl.h"
#include "Pelion/common/dialogs/CDlgWaitingJr.h"
#include "Pelion/common/dialogs/TarselControlsKernel.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "TarselCommon/services/ResourceMonitor.h"
#include "TarselKernel/controller/KernelNotice.h"
#include "TarselKernel/controller/TarselBackground.h"
#include "TarselKernel/elements/KernelTags.h"
#include "TarselKernel/messages/VantorMessageNames.h"
#include "TarselKernel/elements/EleXml.h"

using wq::ele::Tr;

namespace {

constexpr UINT kWarningTopmost = 0x40030; //< warning icon, topmost

} // namespace

void CMainFrame::StartResourceMonitor()
{
    wq::ResourceMonitor* monitor = wq::ResourceMonitor::instance();
    try {
        if (!monitor->init())
            return;
        // The alarms reach this window as posted messages: the monitor's thread touches no window.
        monitor->SetAlarmWindow(m_hWnd);
        m_resourceMonitor = monitor->startSVC();
    } catch (const std::exception&) {
        // Without its settings or its thread the monitor stays off; the program goes on.
        monitor->SetAlarmWindow(nullptr);
    }
}

void CMainFrame::StopResourceMonitor()
{
    if (!m_resourceMonitor)
        return;
    wq::ResourceMonitor* monitor = wq::ResourceMonitor::instance();
    monitor->SetAlarmWindow(nullptr);
    monitor->stopSVC();
    m_resourceMonitor = false;
}

LRESULT CMainFrame::OnResourceAlarm(WPARAM wParam, LPARAM lParam)
{
    const int kind = static_cast<int>(wParam);
    const int usage = static_cast<int>(static_cast<uint64_t>(lParam) >> 32);
    const int seconds = static_cast<int>(static_cast<uint64_t>(lParam) & 0xFFFFFFFFu);
    HandleResourceAlarm(kind, usage, seconds);
    return 0;
}

void CMainFrame::HandleResourceAlarm(int kind, int usage, int seconds)
{
    if (m_logonInProgress || (kind != 0 && kind != 1) || m_currentMode != 1)
        return;
    const wq::ResourceMonitor* monitor = wq::ResourceMonitor::instance();
    CPelionView* view = MainView();
    pelion::PatternHost* pattern = view != nullptr ? view->Pattern() : nullptr;
    if (pelion::IsHeavyLoad(kind, usage, seconds, monitor->getMemoryBurstBound(), monitor->getCpuDisconnectBound())) {
        if (pattern != nullptr)
            pattern->CloseAll();
        wq::_MessageBox::Show(this, Tr(u"@#All video will be disconnected because of system loading too heavy@@1-44-090901"),
                              wq::CAppTitle::GetTitle(), kWarningTopmost);
        return;
    }
    if (pattern != nullptr)
        pattern->SlowDownTour();
    const bool showSlowDown = m_kernel != nullptr && m_kernel->IsShowPatternSpeedSlowDownDlg();
    if (showSlowDown && m_slowDownDialog && m_slowDownDialog->GetSafeHwnd() != nullptr) {
        m_slowDownDialog->InsertAlarmMsg(48, Tr(u"@#[Warning]@@1-44-100401"), Tr(u"@#Pattern will slow down speed@@1-44-090120"));
        if (!m_slowDownDialog->IsWindowVisible()) {
            m_slowDownDialog->CenterWindow();
            m_slowDownDialog->ShowWindow(SW_SHOW);
        }
    }
    m_walls->SendToAll(wq::CLumoViewControlHelper::CreateSlowDownPatternSpeed(showSlowDown, static_cast<unsigned>(seconds)));
}

void CMainFrame::SetWriteFilter(std::unique_ptr<pelion::WriteFilter> filter)
{
    m_writeFilter = std::move(filter);
}

bool CMainFrame::ShowWriteFilterWarning(bool& open, const WCHAR* instruction)
{
    if (open)
        return false; // the warning is on screen already
    open = true;
    wq::_MessageBox::Show(this, Tr(instruction), Tr(u"@#Warning@@1-FBWF Notify Dialog-100426"), 0x30);
    open = false;
    return true;
}

bool CMainFrame::CheckWriteFilterEnabled()
{
    if (!m_writeFilter)
        return false;
    const std::optional<bool> enabled = m_writeFilter->IsEnabled();
    if (!enabled || *enabled)
        return false;
    return ShowWriteFilterWarning(m_writeFilterStateOpen,
                                  u"@#FBWF is disabled and it have potential harm for your system. Please enable FBWF "
                                  u"to protect your system@@1-FBWF Notify Dialog-100426");
}

bool CMainFrame::CheckWriteFilterCache()
{
    if (!m_writeFilter)
        return false;
    const std::optional<pelion::WriteFilter::Usage> usage = m_writeFilter->MemoryUsage();
    if (!usage || !pelion::WriteFilterCacheNearlyFull(usage->thresholdBytes, usage->directoryBytes, usage->fileBytes))
        return false;
    return ShowWriteFilterWarning(m_writeFilterCacheOpen,
                                  u"@#FBWF threshold cache is too small. Please restart your system@@1-FBWF Notify Dialog-100426");
}

LRESULT CMainFrame::OnWaiting(WPARAM wParam, LPARAM)
{
    if (wParam == 1 || wParam == 5) {
        m_waitingCancellable = wParam == 5;
        KillTimer(kWaitingTimer);
        SetTimer(kWaitingTimer, kWaitingMs);
    } else {
        KillTimer(kWaitingTimer);
    }
    return 0;
}

LRESULT CMainFrame::OnDebugMessage(WPARAM, LPARAM)
{
    ShowWaitingDialog(1, false);
    return 0;
}

bool CMainFrame::ShowWaitingDialog(int kind, bool cancellable)
{
    if (kind != 1 || m_kernel == nullptr || m_kernel->IsAllVantorNoWating() || CDlgWaitingJr::s_nOpenCount != 0)
        return false;
    pelion::TarselControlsKernel controls(*m_kernel);
    CWnd* owner = CWnd::FromHandle(::GetActiveWindow());
    CDlgWaitingJr dialog(controls, owner != nullptr ? owner : this);
    dialog.EnableCancel(cancellable);
    CString texts;
    if (m_kernel->GetMsgString(texts) && !texts.IsEmpty())
        dialog.SetContent(texts);
    if (m_waitingHook)
        m_waitingHook(dialog);
    if (dialog.DoModal() == IDCANCEL && m_waitingCancelTarget != nullptr && m_waitingCancelTarget->m_hWnd != nullptr)
        m_waitingCancelTarget->PostMessage(pelion::wm_DLG_WAITINGJR_CANCLE);
    return true;
}

LRESULT CMainFrame::OnControlSystemService(WPARAM, LPARAM lParam)
{
    if (const auto* notice = wq::NoticeObject<wq::RPCNotifyTag>(lParam))
        CWqdPopupManager::GetInstance().ShowNotice(*notice, NoticeCorner());
    return 0;
}
