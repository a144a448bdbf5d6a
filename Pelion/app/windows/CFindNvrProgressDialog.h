#pragma once

// The search for recorders from the log-on dialog: a task dialog with a progress bar that runs
// for the chosen time-out while the process's discovery control point listens. On each tick it
// walks the devices found; a recorder of the product line not yet listed is asked for its basic
// system information by the probe thread, and one that answers becomes a new unchecked row.
// The window never waits for a recorder.

#include "Pelion/app/logon/LogonModel.h"
#include "Pelion/app/logon/SystemBasicProbe.h"
#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"

#include <mutex>
#include <vector>

class CFindNvrProgressDialog : public CNoBeepTaskDialog {
public:
    /** Starts the control point (stopped again by the destructor). */
    CFindNvrProgressDialog(pelion::LogonModel& model, int timeoutSeconds, CWnd* parent,
                           pelion::SystemBasicProbe::Query query = pelion::SystemBasicProbe::RecorderQuery());
    ~CFindNvrProgressDialog() override;

    /** One pass over the control point's devices, and the answers that came since the last. */
    void DiscoveryPass();

protected:
    void OnDialogConstructed() override;
    void OnTimer(DWORD elapsedMs, BOOL& reset) override;
    void OnButtonClicked(int id, BOOL& closeDialog) override;

private:
    void TakeAnswers();

    pelion::LogonModel& m_model;
    int m_timeoutSeconds;
    bool m_controlPointStarted = false;
    std::mutex m_lock;
    std::vector<std::pair<CString, CString>> m_answers; //< guarded by m_lock
    pelion::SystemBasicProbe m_probe;
};
