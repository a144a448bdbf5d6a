#include "Pelion/common/dialogs/CDlgWaitingJr.h"

#include "Pelion/common/dialogs/CommonResources.h"
#include "Pelion/common/rules/TaskBoxStyle.h"

int CDlgWaitingJr::s_nOpenCount = 0;

CDlgWaitingJr::CDlgWaitingJr(pelion::ControlsKernel& kernel, CWnd* parent)
    : CNoBeepTaskDialog(parent), m_kernel(kernel), m_text(pelion::Trans(u"@#Retrieve Data from Orvalis@@1-38-090220"))
{
    AddButton(pelion::Trans(u"@#Cancel@@1-1-100310"), IDCANCEL);
    ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION, TDF_SHOW_MARQUEE_PROGRESS_BAR | TDF_CALLBACK_TIMER);
    SetMainIcon(TD_INFORMATION_ICON);
    SetMainInstruction(m_text);
}

void CDlgWaitingJr::EnableCancel(BOOL enable)
{
    m_cancelEnabled = enable;
    if (GetSafeHwnd() != nullptr)
        EnableButton(IDCANCEL, enable);
}

void CDlgWaitingJr::OnDialogConstructed()
{
    EnableButton(IDCANCEL, m_cancelEnabled);
    SetProgressBarMarquee(TRUE, 60);
    SetProgressBarState(PBST_NORMAL);
    m_steps = 0;
    ++s_nOpenCount;
}

void CDlgWaitingJr::OnDialogDestroyed() { --s_nOpenCount; }

void CDlgWaitingJr::OnTimer(DWORD elapsedMs, BOOL& reset)
{
    if (elapsedMs <= 1000)
        return;
    reset = TRUE;
    SetMainInstruction(pelion::TaskBoxStyle::WaitingText(m_text, m_steps));
    ++m_steps;
    if (m_steps > pelion::TaskBoxStyle::kMaxWaitingSteps || m_kernel.IsAllVantorNoWating())
        EndDialog(IDOK);
}
