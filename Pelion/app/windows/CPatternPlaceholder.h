#pragma once

// The main view's pattern window until the patterns library provides it: one viewer cell with
// live video over a list of the recorders' channels with their status. The first channel of a
// connected recorder plays as soon as there is one; a double click on a row plays that channel.

#include "Pelion/app/view/PatternHost.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Wnd.h"

#include <memory>
#include <vector>

class CViewerWndPanel;

namespace wq {
class TarselBackground;
}

/** User-interface thread only. */
class CPatternPlaceholder : public CWnd, public pelion::PatternHost {
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kListHeight = 150;

    explicit CPatternPlaceholder(wq::TarselBackground* kernel);
    ~CPatternPlaceholder() override;
    BOOL Create(CWnd* parent, UINT id);

    CWnd* Window() override { return this; }
    void SetFullViewMode(bool full) override;
    void SetDefaultPtzMode(bool on) override;
    int GetTourInterval() const override { return m_tourMs; }
    void SetTourInterval(int ms) override { m_tourMs = ms; }
    void SetAutoToLiveInterval(int seconds) override { m_autoToLive = seconds; }
    void ShowAlarmMessage(int level, const CString& title, const CString& text) override;
    void ShowAlarmPopup(const CString& recorder, int port, const CString& pattern) override;
    void RemoveChannel(const CString& recorder, const CString& channelId) override;
    void SetMonitorId(int id) override { m_monitorId = id; }
    void InitDisplayMode(const CString&) override {}
    void Resume() override;
    void Suspend() override;
    void CloseAll() override;
    void SlowDownTour() override {} //< one cell: no tour
    void Refresh() override;

    int RowCount() const { return m_list.m_hWnd != nullptr ? m_list.GetItemCount() : 0; }
    CString LastMessage() const { return m_message; }
    bool IsFullView() const { return m_fullView; }
    int AutoToLive() const { return m_autoToLive; }
    /** The cell (null before Create). */
    CViewerWndPanel* Cell() const { return m_cell.get(); }
    /** Plays the channel of that list row in the cell; false for a row without a channel. */
    bool PlayRow(int row);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnRowDoubleClick(NMHDR* header, LRESULT* result);

private:
    /** What a list row plays: its recorder's stream address and port, and the channel. */
    struct RowChannel {
        CString address;
        int port = 0;
        CString channelId;
    };
    void Layout(int cx, int cy);
    bool Play(const RowChannel& channel);

    wq::TarselBackground* m_kernel;
    std::unique_ptr<CViewerWndPanel> m_cell;
    CListCtrl m_list;
    std::vector<RowChannel> m_rows;
    RowChannel m_playing;
    CString m_message;
    bool m_fullView = false;
    bool m_suspended = false;
    bool m_autoPlay = true; //< the first channel plays once there is one
    int m_tourMs = 10000;
    int m_autoToLive = 0;
    int m_monitorId = 0;
};
