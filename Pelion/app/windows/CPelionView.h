#pragma once

// The view of the main program: the live-video workspace. It holds the pattern window over its
// whole area, applies the client settings that concern it, shows kernel events there, keeps the
// map pages told of channel and digital I/O states, and is the program's CMapOperation.

#include "Pelion/app/view/CMapOperation.h"
#include "Pelion/app/view/PatternHost.h"
#include "platform/mfc/View.h"

#include <memory>
#include <vector>

namespace wq {
class TarselBackground;
class CEleChannel;
} // namespace wq

class CEventLogView;

class CPelionView : public CView, public CMapOperation {
    DECLARE_DYNCREATE(CPelionView)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT kPatternId = 1;

    CPelionView();
    ~CPelionView() override;

    /** The kernel controller (the program's unless a test gives its own). */
    static void SetKernel(wq::TarselBackground* kernel);

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;

    void SetMonitorId(int id);
    void InitDisplayMode();
    void ShowAlarmPattern(const CString& recorder, int port, const CString& pattern);
    void ShowRecorderDisconnected(LPCTSTR text);
    void ApplySettings();
    pelion::PatternHost* Pattern() const { return m_pattern.get(); }
    /** Shows what the working mode (1 to 4) shows here: the event-log view in mode 4 (made when
     *  first needed), else the pattern window. */
    void ShowMode(int mode);
    /** The event-log view; null until the event-log mode first showed it. */
    CEventLogView* EventLogView() const { return m_eventLog; }

    // CMapOperation
    void AddMapView(CMapView* view) override;
    void RemoveMapView(CMapView* view) override;
    bool QueryDeviceInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId,
                         MapDeviceInfo* info) override;
    CString GetDragString(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId) override;
    bool GetDragInfo(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, CString& address, CString& port,
                     CString& outChannelId) override;
    void DoubleClickElement(LPCTSTR type, LPCTSTR recorderAddress, LPCTSTR channelId, LPCTSTR pointId) override;
    bool IsMapAutoFit(CString mapUrl) override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnElementsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnChannelState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnElementUpdate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStorageError(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnDisconnectAlarm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAlarmMessage(WPARAM wParam, LPARAM lParam);

private:
    wq::CEleChannel* FindChannel(LPCTSTR recorderAddress, LPCTSTR channelId) const;
    /** The registered map views whose windows still exist; the others leave the list. */
    std::vector<CMapView*> LiveMapViews();

    int m_monitorId = 0;
    std::unique_ptr<pelion::PatternHost> m_pattern;
    CEventLogView* m_eventLog = nullptr; //< a view: its window's end deletes it
    std::vector<CMapView*> m_mapViews;
};
