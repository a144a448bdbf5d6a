#pragma once

// The time bar under a video tile: a stretch of recording time with the kinds of recording and
// events found there, where the played picture is, and the drags, wheel, double click and menu
// that move, zoom and pick times in it. Kind 0 is a cell's compact bar; kind 1 the full bar of a
// control strip, with zoom buttons, nail bar, overview strip, legend and tool tip. The decisions
// are TimeBarModel's and the drawing TimeBarPainter's; this window wires them to the viewer,
// the profiler, the timers and the mouse.

#include "Pelion/viewer/panels/CBaseCtrlPanel.h"
#include "Pelion/viewer/timebar/TimeBarModel.h"
#include "platform/mfc/Menu.h"
#include "sdrv/viewer/ProfilerWindowListener.h"

#include <array>
#include <memory>

class CButtonST;
class CTimeBarIndicator;
class TimeBarPainter;
namespace wq {
class Clock;
}

/**
 * User-interface thread only, apart from `onNotify`, which the profiler calls on its own thread
 * and which only posts a message to this window.
 */
class CTimeBarCtrlGdiplus : public CBaseCtrlPanel, public wq::ProfilerWindowListener, private ITimeBarHost {
    DECLARE_MESSAGE_MAP()
public:
    enum Command : UINT {
        kToCursor = 50031, kDisplayOption = 50032, kShowNailBar = 50033, kShowRuler = 50034, kExport = 50035, kLoop = 50036,
        kZoomFirst = 50044, kZoomLast = 50049,
    };
    /** The live edge moves every half second while live video has no fresher timestamp. */
    static constexpr UINT kTimerLivePump = 3009;

    explicit CTimeBarCtrlGdiplus(int kind);
    ~CTimeBarCtrlGdiplus() override;

    void SetViewer(wq::IPlaybackControl* control) override;
    void SetPlaybackSource(IPlaybackState* source) override;
    void SetProfilerSource(wq::IProfilerSource* source);
    void SetSync(bool on);
    /** The clock of the wall-clock times (tests pass their own; null: the system's). */
    void SetClock(const wq::Clock* clock);

    TimeBarModel& Model() { return *m_model; }
    /** The context menu as it would be shown now (full bar only). */
    void BuildContextMenu(CMenu& menu);
    CTimeBarIndicator* Legend() { return m_legend.get(); }
    /** The loop command; shows the refusal box when the nail range is empty. */
    void RunLoopCommand();
    void RunExportCommand();

    // IProfilerListener: the setters draw while the bar paints.
    void onQueryPending() override {}
    void setMotionActivity(const wq::ProfilerActivity& activity) override;
    void setStates(const wq::ProfilerStates& states) override;
    void setAlarmMarks(const wq::ProfilerAlarmMarks& marks) override;
    void setRecordingStarts(const wq::ProfilerRecordingStarts& starts) override;
    void setRanges(const wq::ProfilerRanges& ranges, int32_t typeBit) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnEnable(BOOL enable);
    void OnShowWindow(BOOL show, UINT status);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnTimestamp(WPARAM, LPARAM);
    LRESULT OnState(WPARAM, LPARAM);
    LRESULT OnLooping(WPARAM, LPARAM);
    LRESULT OnReset(WPARAM, LPARAM);
    LRESULT OnSpecifySeek(WPARAM, LPARAM);
    LRESULT OnVideoLoss(WPARAM, LPARAM);
    LRESULT OnRedraw(WPARAM, LPARAM);
    LRESULT OnLivePumpMessage(WPARAM, LPARAM);
    LRESULT OnHideDisplayOption(WPARAM, LPARAM);

private:
    // ITimeBarHost
    double Now() override;
    void StartTimer(uint32_t id, uint32_t ms) override;
    void StopTimer(uint32_t id) override;
    void Invalidate() override;
    bool IsShown() override;
    bool Exists() override;
    void RangeOfInterest(double begin, double end, bool force) override;
    void StartLivePump() override;
    void StopLivePump() override;
    int PlayDirection() override;
    bool HasControl() override;
    void SeekTo(double t) override;
    void SetLooping(bool on, double begin, double end) override;
    void Capture(bool on) override;

    void ToggleLegend();
    void PlaceZoomButtons();

    std::unique_ptr<TimeBarModel> m_model;
    wq::IProfilerSource* m_profiler = nullptr;
    const wq::Clock* m_clock = nullptr;
    TimeBarPainter* m_painter = nullptr; //< set while the bar paints its dirty range
    std::array<std::unique_ptr<CButtonST>, 6> m_zoomButtons;
    std::unique_ptr<CTimeBarIndicator> m_legend;
    bool m_pumpRunning = false;
    ULONG_PTR m_gdiplusToken = 0;
};
