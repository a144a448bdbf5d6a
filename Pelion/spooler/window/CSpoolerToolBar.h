#pragma once

// The bar along the bottom of the spooler window: a check box that ticks or clears all tiles,
// and two image buttons, Download (the save dialog for the ticked jobs) and Delete (removes the
// ticked jobs after a question).
//
// Threads: user-interface thread.

#include "Pelion/spooler/window/CSpoolerCheckBox.h"
#include "platform/mfc/Controls.h"

#include <functional>
#include <memory>

class CButtonST;

namespace wq {

class CSpoolerItemContainer;
struct SpoolerPlayer;

class CSpoolerToolBar : public CWnd {
public:
    static constexpr int kDownloadId = 1075;
    static constexpr int kDeleteId = 1074;
    static constexpr int kAllId = 1079;
    static constexpr COLORREF kBackground = RGB(57, 79, 101);

    CSpoolerToolBar();
    ~CSpoolerToolBar() override;

    bool CreateToolBar(CWnd* parent);
    void SetContainer(CSpoolerItemContainer* container) { m_container = container; }
    /** The player ended before Download and Delete (none: nothing to end). */
    void SetPlayer(const SpoolerPlayer* player) { m_player = player; }
    /** Download and Delete act on ticked tiles, All on any tile. */
    void UpdateStates();
    CWnd* GetControl(int id);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    DECLARE_MESSAGE_MAP()

private:
    void Delete();

    std::unique_ptr<CButtonST> m_download;
    std::unique_ptr<CButtonST> m_delete;
    CSpoolerToolBarButton m_all;
    CSpoolerItemContainer* m_container = nullptr;
    const SpoolerPlayer* m_player = nullptr;
    void StopPlayer();
};

} // namespace wq
