#pragma once

// The progress dialog of the alarm list's many-alarm acknowledgement: a marquee under
// "Acknowledging..." that cannot be cancelled; once it is up it hands the acknowledgement to the
// controller, and its timer closes it after the send.
//
// User-interface thread only.

#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"

#include <functional>

class CAcknowledgeDialog : public CNoBeepTaskDialog {
public:
    /** `send` runs once, when the dialog has been built. */
    CAcknowledgeDialog(CWnd* owner, std::function<void()> send);

    bool IsDone() const { return m_done; }

protected:
    void OnDialogConstructed() override;
    void OnTimer(DWORD elapsedMs, BOOL& reset) override;

private:
    std::function<void()> m_send;
    bool m_done = false;
};
