#pragma once

// The busy dialog of an install run: a progress bar over the run's cameras, a text that gains a
// dot every tick while the run is busy, and one button that stays disabled until the run ends,
// when it becomes Next. Escape and the close box do not end it: a run cannot be cancelled.

#include "Pelion/common/dialogs/CNoBeepTaskDialog.h"

namespace pelion::install {

class CDlgCancelBusyControlJr : public CNoBeepTaskDialog {
public:
    static constexpr int BusyButtonId = 337;

    explicit CDlgCancelBusyControlJr(CWnd* owner);
    ~CDlgCancelBusyControlJr() override;
    CDlgCancelBusyControlJr(const CDlgCancelBusyControlJr&) = delete;
    CDlgCancelBusyControlJr& operator=(const CDlgCancelBusyControlJr&) = delete;

    /** Makes the button Next, enabled or not; the run is busy while it is not. */
    void EnableNext(BOOL enable);
    /** 0 in progress, 1 completed, 2 completed with failures; other states change nothing. */
    void ShowResult(int state);
    void SetRange(int low, int high);

    bool Busy() const { return m_busy; }
    int Dots() const { return m_dots; }
    int State() const { return m_state; }

protected:
    void OnDialogConstructed() override;
    void OnTimer(DWORD elapsedMs, BOOL& reset) override;

private:
    bool m_busy = true;
    int m_dots = 0;
    short m_rangeMin = 0;
    short m_rangeMax = 100;
    int m_state = 0;
    HICON m_icon = nullptr;
};

} // namespace pelion::install
