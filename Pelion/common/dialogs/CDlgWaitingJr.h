#pragma once

// The modal "retrieving data" dialog the main frame shows while recorders still owe replies: a
// marquee, a text that gains a dot a second (up to six, then again from none) and a Cancel
// button. It closes itself with IDOK once no recorder waits for a reply, or after 181 seconds.

#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"
#include "Pelion/common/dialogs/ControlsKernel.h"

class CDlgWaitingJr : public CNoBeepTaskDialog {
public:
    /** Waiting dialogs whose windows exist now; the main frame shows no second one. */
    static int s_nOpenCount;

    CDlgWaitingJr(pelion::ControlsKernel& kernel, CWnd* parent = nullptr);
    void EnableCancel(BOOL enable);
    int Steps() const { return m_steps; }

protected:
    void OnDialogConstructed() override;
    void OnDialogDestroyed() override;
    void OnTimer(DWORD elapsedMs, BOOL& reset) override;

private:
    pelion::ControlsKernel& m_kernel;
    CString m_text;
    int m_steps = 0;
    BOOL m_cancelEnabled = TRUE;
};
