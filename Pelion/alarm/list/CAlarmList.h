#pragma once

// The lower pane of the alarm view: three tabs listing the alarms the operator has to handle
// (Active), the results of an alarm search (Search) and the hits of a video-object search. The
// kernel controller's messages fill the pages; the tool bars acknowledge and export; the focused
// row drives the alarm pattern above, through a 500 ms debounce so that scrolling through the
// list does not open video for every row passed.
//
// User-interface thread only; the controller's messages are sent during the call and their
// payload is read only then.

#include "Pelion/alarm/export/AlarmExport.h"
#include "platform/afx/AfxTime.h"
#include "platform/mfc/RuntimeClass.h"
#include "platform/mfc/View.h"

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CAlarmActDlg;
class CAlarmListPanel;
class CAlarmRecord;
class CWqdTabControl;
class CXTPReportRow;

namespace wq {
class CAlarmObjContainer;
class TarselBackground;
}

/** What the list asks of the alarm pattern above it. */
class IAlarmPatternView {
public:
    virtual ~IAlarmPatternView() = default;
    virtual void ShowAlarm(const CString& address, const CString& alarmId, const CString& volumeId) = 0;
    /** `start`: the hit's start as local time. */
    virtual void ShowSearchHit(const CString& address, const CString& channel, const COleDateTime& start) = 0;
    virtual void Clear() = 0;
};

class CAlarmList : public CView {
    DECLARE_DYNCREATE(CAlarmList)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr UINT_PTR kPatternTimer = 3;
    static constexpr UINT kPatternMs = 500;
    static constexpr UINT_PTR kFocusTimer = 4;
    static constexpr UINT kFocusMs = 50;
    static constexpr int kPageCount = 3;

    CAlarmList();
    ~CAlarmList() override;

    /** The controller the list uses (the process's unless a test gives one); before Create. */
    void SetKernel(wq::TarselBackground* kernel) { m_kernel = kernel; }
    /** The window holding the list keeps its whole tree out of the skin: the initial update then
     *  leaves the list as it is instead of giving it the look only for the holder to take it back
     *  (each pass polishes every control of the three pages anew). Before OnInitialUpdate. */
    void KeepOutOfSkin() { m_skinned = false; }

    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // ---- operations of the alarm view
    void SetAlarmPattern(WORD index, IAlarmPatternView* pattern);
    /** Called when the shell shows the alarm view: the newest active alarm takes the focus. */
    void FocusNewestActive();
    /** The Active or Search page is shown with a selection: the pattern timer starts again. */
    void RestartPatternTimerIfSelected();
    /** The detail dialog comes to the top when it is open. */
    void BringDialogsToTop();

    // ---- pages
    int CurrentPage() const;
    void SelectPage(int page);
    CAlarmListPanel& Panel(int page) const { return *m_panels[static_cast<size_t>(page)]; }
    CAlarmListPanel& CurrentPanel() const { return Panel(CurrentPage()); }

    // ---- commands
    /** Acknowledges every selected alarm of the current page with one comment. */
    void OnBtnAck();
    /** Writes the current page as a CSV file the operator chooses. */
    void ExportToFile();
    /** Selects (or deselects) every row of the current page; the focused row stays selected. */
    void SelectAll(bool on);
    /** Video Object Search page: removes the selected hits and their thumbnails. */
    void ClearSelected();
    /** Double click on a row of the Active or Search page: the detail dialog. */
    void OpenDetail(CXTPReportRow* row);
    /** The focused row of the current page to the pattern (or the pattern cleared). */
    void ShowSelectedInPattern();
    /** (Re)starts the 500 ms debounce before the pattern follows the focus. */
    void RestartPatternTimer();

    // ---- what the commands ask of the operator (tests answer in their place)
    struct AckUi {
        /** The comment for `count` alarms; none when cancelled. */
        std::function<std::optional<CString>(size_t count)> askComment;
        /** Runs `send` under the progress dialog. */
        std::function<void(const std::function<void()>& send)> runProgress;
        /** The result dialog naming the refusing recorders. */
        std::function<void(const CString& content)> showDenied;
    };
    void SetAckUi(AckUi ui);
    void SetExportUi(pelion::alarm::ExportUi ui);
    /** Runs the detail dialog on a page's report (modal); tests answer in its place. */
    using DetailRunner = std::function<void(CAlarmActDlg& dialog)>;
    void SetDetailRunner(DetailRunner runner) { m_runDetail = std::move(runner); }
    CAlarmActDlg& DetailDialog() { return *m_detail; }

    /** The controller in use; null when there is none. */
    wq::TarselBackground* Kernel();

    // Kernel messages.
    afx_msg LRESULT OnNewAlarm(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAlarmUpdated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSearchResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnClearSearchList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActiveAlarms(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnVolumeDisabled(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnObjectSearchResult(WPARAM wParam, LPARAM lParam);
    /** The next slice of the Active page's rows (posted to itself while a rebuild runs). */
    afx_msg LRESULT OnBuildSlice(WPARAM wParam, LPARAM lParam);
    /** How long one slice of the Active page's rows builds: the thread answers in between. */
    static constexpr std::chrono::milliseconds kSliceBudget{20};

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR id);

private:
    void RebuildActive();
    /** Every unit's active alarms, in the units' order (for a rebuild and its slices). */
    std::vector<const wq::CAlarmObjContainer*> ActiveAlarmLists();
    void LimitMessage(const CString& text);

    wq::TarselBackground* m_kernel = nullptr;
    std::unique_ptr<CWqdTabControl> m_tabs;
    std::array<std::unique_ptr<CAlarmListPanel>, kPageCount> m_panels;
    std::unique_ptr<CAlarmActDlg> m_detail;
    IAlarmPatternView* m_pattern = nullptr;
    CFont m_font;
    AckUi m_ackUi;
    pelion::alarm::ExportUi m_exportUi;
    DetailRunner m_runDetail;
    bool m_registered = false;
    bool m_skinned = true;
};
