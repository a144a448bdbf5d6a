#pragma once

// The spooler's docking-pane window: the tiles of the jobs above (CSpoolerItemContainer) and the
// tool bar along the bottom edge (35 pixels). It is the manager's listener, so its tiles follow
// the list; Download opens the save dialog for the ticked jobs (while it is open the tiles and
// the bar take no input), Delete removes the ticked jobs.
//
// Threads: user-interface thread; the manager's notices arrive as posted registered messages.

#include "Pelion/spooler/window/SpoolerPlayer.h"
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
    static constexpr UINT_PTR kSaveTimer = 2;
    static constexpr UINT kTimerMs = 100;

    /** Becomes `manager`'s listener. */
    explicit CSpoolerWnd(CSpoolerManager* manager);
    ~CSpoolerWnd() override;

    bool Create(CWnd* parent, const RECT& rect, UINT id = 0);
    CSpoolerItemContainer& GetContainer() { return *m_container; }
    CSpoolerToolBar& GetToolBar() { return *m_toolBar; }
    /** The program's player, for clip tiles and before saving or deleting. */
    void SetPlayer(SpoolerPlayer player);
    /** Timer 2: while the save dialog is in use the tiles and the bar are disabled. */
    void PollSaveDialog();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnAdded(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUpdated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReset(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSpoolerManager* m_manager;
    SpoolerPlayer m_player;
    std::unique_ptr<CSpoolerItemContainer> m_container;
    std::unique_ptr<CSpoolerToolBar> m_toolBar;
};

} // namespace wq
