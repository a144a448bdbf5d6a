#pragma once

// The main view's pattern window until the patterns library provides it: a list of the
// recorders' channels with their status, and the last message it was asked to show.

#include "Pelion/app/view/PatternHost.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/Wnd.h"

#include <functional>

namespace wq {
class TarselBackground;
}

class CPatternPlaceholder : public CWnd, public pelion::PatternHost {
    DECLARE_MESSAGE_MAP()

public:
    explicit CPatternPlaceholder(wq::TarselBackground* kernel) : m_kernel(kernel) {}
    BOOL Create(CWnd* parent, UINT id);

    CWnd* Window() override { return this; }
    void SetFullViewMode(bool full) override { m_fullView = full; }
    void SetDefaultPtzMode(bool on) override { m_defaultPtz = on; }
    int GetTourInterval() const override { return m_tourMs; }
    void SetTourInterval(int ms) override { m_tourMs = ms; }
    void SetAutoToLiveInterval(int seconds) override { m_autoToLive = seconds; }
    void ShowAlarmMessage(int level, const CString& title, const CString& text) override;
    void ShowAlarmPopup(const CString& recorder, int port, const CString& pattern) override;
    void RemoveChannel(const CString& recorder, const CString& channelId) override;
    void SetMonitorId(int id) override { m_monitorId = id; }
    void InitDisplayMode(const CString&) override {}
    void Resume() override { Refresh(); }
    void Suspend() override {}
    void CloseAll() override {}
    void Refresh() override;

    int RowCount() const { return m_list.m_hWnd != nullptr ? m_list.GetItemCount() : 0; }
    CString LastMessage() const { return m_message; }
    bool IsFullView() const { return m_fullView; }
    int AutoToLive() const { return m_autoToLive; }

    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    wq::TarselBackground* m_kernel;
    CListCtrl m_list;
    CString m_message;
    bool m_fullView = false;
    bool m_defaultPtz = false;
    int m_tourMs = 10000;
    int m_autoToLive = 0;
    int m_monitorId = 0;
};
