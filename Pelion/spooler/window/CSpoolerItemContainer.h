#pragma once

// The upper area of the spooler window: one tile per spooler job, flowing left to right in rows
// with 5-pixel margins and gaps. It removes the ticked tiles together with their jobs (and their
// files in the spooler folder) and keeps the tiles' progress current. Alarms and search hits
// dropped on it (the spooler drag format) become clip exports: a search hit at once, round its
// trigger time; an alarm once the recorder has told its recorded clips.
//
// Threads: user-interface thread.

#include "platform/mfc/Wnd.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wq {

class CSpoolerElement;
class CSpoolerItem;
class CSpoolerManager;
class CSpoolerSaveItemDlg;
struct SpoolerPlayer;

class CSpoolerItemContainer : public CWnd {
public:
    static constexpr COLORREF kBackground = RGB(180, 205, 231);
    static constexpr int kMargin = 5;
    static constexpr UINT_PTR kRefreshTimer = 1;
    static constexpr UINT kRefreshMs = 500;

    explicit CSpoolerItemContainer(CSpoolerManager* manager);
    ~CSpoolerItemContainer() override;

    bool Create(CWnd* parent, const RECT& rect);
    /** Adds a tile for the job unless one shows it already. */
    void AddItem(const std::shared_ptr<CSpoolerElement>& job);
    void RemoveAllItems();
    /** Removes the ticked tiles and their jobs, then saves the list. */
    void RemoveCheckedItems();
    int GetItemCount() const { return static_cast<int>(m_tiles.size()); }
    int GetCheckedCount() const;
    void CheckAll(bool checked);
    const std::vector<std::shared_ptr<CSpoolerItem>>& GetItems() const { return m_tiles; }
    /** Places the tiles in rows across the client width. */
    void Layout();
    /** Opens the save dialog for the ticked tiles (or asks the user to tick some). */
    void SaveCheckedItems();
    /** Whether a save batch is open; a hidden save dialog is shown again meanwhile. */
    bool PollSaveDialog();
    CSpoolerSaveItemDlg& GetSaveDialog() { return *m_saveDialog; }
    /** What double-clicked clip tiles play in (the program's player; none in tests). */
    void SetPlayer(const SpoolerPlayer* player) { m_player = player; }
    /** What a drop of the spooler drag format does with its text. */
    void HandleDropText(const std::u16string& text);
    size_t GetPendingAlarmCount() const { return m_pendingAlarms.size(); }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg LRESULT OnRemoveItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAlarmInfo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    class DropTarget;

    void UpdateScrollRange(int rows);

    CSpoolerManager* m_manager;
    std::vector<std::shared_ptr<CSpoolerItem>> m_tiles;
    std::unique_ptr<CSpoolerSaveItemDlg> m_saveDialog;
    const SpoolerPlayer* m_player = nullptr;
    int m_scrollY = 0; //< how far the tiles are scrolled up
    std::unique_ptr<DropTarget> m_dropTarget;
    /** (recorder address, alarm id) of the alarms whose clips were asked for. */
    std::vector<std::pair<std::u16string, std::u16string>> m_pendingAlarms;
    bool m_busy = false; //< an alarm reply is being handled (its boxes pump messages)
};

} // namespace wq
