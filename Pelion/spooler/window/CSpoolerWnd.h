#pragma once

// The spooler's docking-pane window: the tiles of the jobs above (CSpoolerItemContainer) and the
// tool bar along the bottom edge (35 pixels). It is the manager's listener, so its tiles follow
// the list, and it runs the ticked exports one after another: Download starts the run, Download
// during a run pauses it (each clip keeps what it wrote and resumes from there), Delete cancels
// the ticked jobs.
//
// Threads: user-interface thread; the manager's notices arrive as posted registered messages.

#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

namespace wq {

class CSpoolerElement;
class CSpoolerItemContainer;
class CSpoolerManager;
class CSpoolerToolBar;

class CSpoolerWnd : public CWnd {
public:
    static constexpr int kToolBarHeight = 35;
    static constexpr UINT_PTR kStateTimer = 1;
    static constexpr UINT_PTR kRunTimer = 2;
    static constexpr UINT kTimerMs = 100;

    /** Becomes `manager`'s listener. */
    explicit CSpoolerWnd(CSpoolerManager* manager);
    ~CSpoolerWnd() override;

    bool Create(CWnd* parent, const RECT& rect, UINT id = 0);
    CSpoolerItemContainer& GetContainer() { return *m_container; }
    CSpoolerToolBar& GetToolBar() { return *m_toolBar; }
    /** Starts the ticked unfinished jobs one after another, or pauses the run in progress. */
    void StartOrPauseRun();
    bool IsRunning() const { return m_runIndex < m_run.size(); }
    /** One step of the run (the run timer's): moves on when the current job is done or failed. */
    void PollRun();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnAdded(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReset(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void StartCurrent();

    CSpoolerManager* m_manager;
    std::unique_ptr<CSpoolerItemContainer> m_container;
    std::unique_ptr<CSpoolerToolBar> m_toolBar;
    std::vector<std::shared_ptr<CSpoolerElement>> m_run;
    size_t m_runIndex = 0;
};

} // namespace wq
