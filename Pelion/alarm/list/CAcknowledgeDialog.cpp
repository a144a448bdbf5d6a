/*
 * Hands the acknowledgement over from inside the dialog's construction callback, then lets the
 * first timer tick past 200 ms after that call has returned close the dialog.
 */
#include "Pelion/alarm/list/CAcknowledgeDialog.h"

#include "Pelion/common/dialogs/CommonResources.h"

CAcknowledgeDialog::CAcknowledgeDialog(CWnd* owner, std::function<void()> send)
    : CNoBeepTaskDialog(owner), m_send(std::move(send))
{
    SetMainInstruction(pelion::Trans(u"@#Acknowledging...@@2-Acknowledging message-100330"));
    SetContent(pelion::Trans(u"@#It will take a while to do acknowledging, please wait.@@2-Acknowledging content-100330"));
    // A marquee and the timer; no cancelling, not placed over the owner.
    ModifyFlags(TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW,
                TDF_SHOW_MARQUEE_PROGRESS_BAR | TDF_CALLBACK_TIMER);
}

void CAcknowledgeDialog::OnDialogConstructed()
{
    SetProgressBarMarquee(TRUE);
    EnableButton(IDCLOSE, FALSE);
    EnableButton(IDCANCEL, FALSE);
    if (m_send)
        m_send();
    m_done = true;
}

void CAcknowledgeDialog::OnTimer(DWORD elapsedMs, BOOL& reset)
{
    if (elapsedMs <= 200)
        return;
    reset = TRUE;
    // A tick that arrives while m_send is still running finds m_done false and leaves the dialog
    // open for a later one.
    if (m_done)
        EndDialog(IDCLOSE);
}
