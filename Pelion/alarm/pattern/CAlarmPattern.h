#pragma once

// The upper pane of the alarm view: one pattern window that plays what the alarm list's focused
// row names. For an alarm it asks the controller for the alarm's details and, when they come,
// shows its recorded clips from the alarm's begin time and its live channels (one cell, or four
// for more than one video); for a video-object search hit it plays the hit's channel from the
// hit's start at once. Details of any other alarm than the one asked for last are ignored.
//
// User-interface thread only; the controller's messages are sent during the call.

#include "Pelion/alarm/list/CAlarmList.h"
#include "Pelion/alarm/pattern/AlarmPatternBuilder.h"
#include "platform/mfc/RuntimeClass.h"
#include "platform/mfc/View.h"

#include <memory>
#include <optional>

class CPatternWnd;
class PatternInfo;

namespace wq {
class CAlarmObj;
class TarselBackground;
} // namespace wq

class CAlarmPattern : public CView, public IAlarmPatternView {
    DECLARE_DYNCREATE(CAlarmPattern)
    DECLARE_MESSAGE_MAP()

public:
    CAlarmPattern();
    ~CAlarmPattern() override;

    /** The controller (the process's unless a test gives one); before Create. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // IAlarmPatternView
    void ShowAlarm(const CString& address, const CString& alarmId, const CString& volumeId) override;
    void ShowSearchHit(const CString& address, const CString& channel, const COleDateTime& start) override;
    void Clear() override;

    /** The details of an alarm: the pattern follows when they are the shown alarm's. */
    void BuildAlarmPattern(const wq::CAlarmObj& alarm);
    /** The program settings that shape the pattern (view mode, PTZ mode, tour period). */
    void ApplySettings();

    CPatternWnd* PatternWindow() const { return m_pattern.get(); }
    bool FullView() const { return m_fullView; }

    afx_msg LRESULT OnAlarmInfo(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSettingsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowControlBar(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNoAction(WPARAM wParam, LPARAM lParam);

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnDestroy();

private:
    wq::TarselBackground* Kernel();
    /** How the viewers of `address`'s pattern are made; none when the controller knows no such
     *  recorder. */
    std::optional<pelion::alarm::AlarmPatternSettings> SettingsFor(const CString& address);
    void Apply(const PatternInfo& pattern);

    wq::TarselBackground* m_kernel = nullptr;
    std::unique_ptr<CPatternWnd> m_pattern;
    size_t m_viewerCount = 1;
    CString m_address, m_alarmId, m_volumeId;
    bool m_fullView = false;
    bool m_registered = false;
};
