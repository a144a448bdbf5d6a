// Draws the viewer's strips off-screen and writes one PNG per picture into the folder given on
// the command line: the video control panel with its time bar (recorded ranges, alarms, motion,
// nails and cursor), a cell's compact time bar and the time bar's legend.

#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"
#include "platform/mfc/QtBridge.h"
#include "sdrv/viewer/IPlaybackControl.h"
#include "testing/support/WindowShot.h"
#include "xutil/timestamp.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <set>

namespace {

constexpr double kNow = 1700000000.0;

QString g_folder;

void Save(CWnd& wnd, const char* name)
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    wq::test::SaveWindowShot(wnd.m_hWnd, g_folder, name);
}

class FixedClock final : public wq::Clock {
public:
    wq::TimeValue Now() const override { return wq::TimeValue(int32_t(kNow)); }
};

// A playback viewer at a fixed time that can do everything.
class StillViewer final : public wq::IPlaybackControl, public IPlaybackState {
public:
    void OpenFile(const std::wstring&, const std::wstring&) override {}
    void OpenStream(const std::wstring&, int32_t, wq::ChannelId, bool) override {}
    void Reset() override {}
    void Seek(bool, double, wq::TimeValue, double) override {}
    void SeekTo(wq::TimeValue, double) override {}
    void SwitchToLive() override {}
    void SetSpeed(bool, double) override {}
    void SetLooping(bool, wq::TimeValue, wq::TimeValue, int32_t) override {}
    void Step(bool) override {}
    void Pause() override {}
    void EnableReadingData() override {}
    void SetFullDecode(bool) override {}
    bool IsCapable(int32_t capability) override { return capability >= 1 && capability <= 7; }
    void ManualRecord(double) override {}
    void ExportClip(int32_t, int32_t) override {}
    void OnSnapshot() override {}

    int32_t GetMouseMode() override { return 0; }
    bool IsForward() override { return true; }
    double GetSpeed() override { return 2.0; }
    bool IsFullDecode() override { return false; }
    bool IsSynchronised() override { return false; }
    bool GetLoopRange(double& b, double& e) override { return b = e = 0, false; }
    std::u16string GetChannelName() override { return u"Entrance 2"; }
    uint32_t GetStateFlags() override { return 16 | 2; }
    bool GetOperatorFlag() override { return false; }
    bool IsVideoLost() override { return false; }
    double GetCurrentTime() override { return kNow; }
    bool AddListener(IPlaybackListener* listener) override { return listeners.insert(listener), true; }
    void RemoveListener(IPlaybackListener* listener) override { listeners.erase(listener); }
    bool Notify(uint32_t message) override
    {
        for (IPlaybackListener* listener : listeners)
            listener->OnPlaybackMessage(message);
        return true;
    }
    std::set<IPlaybackListener*> listeners;
};

// A recorder's day around kNow: schedule recording, an alarm recording, motion and alarm marks.
class DayProfiler final : public wq::IProfilerSource {
public:
    bool Reg(wq::IProfilerListener*) override { return true; }
    void UnReg(wq::IProfilerListener*) override {}
    void notify(uint32_t) override {}
    void updateRangeOfInterest(wq::IProfilerListener*, double, double, bool) override {}
    void queryProfilerData(double, double, bool) override {}
    void fill(wq::IProfilerListener* listener) override
    {
        const int64_t t = int64_t(kNow);
        listener->setRecordingStarts({{t - 4000, kNow + 4000}});
        listener->setRanges({{t - 3000, {kNow - 60, 16}}, {t - 30, {kNow + 3000, 16}}}, 2);
        listener->setRanges({{t - 95, {kNow - 40, 16}}}, 8);
        wq::ProfilerActivity motion;
        for (int i = 0; i < 60; ++i)
            motion[t - 120 + 4 * i] = (i * 37) % 100;
        listener->setMotionActivity(motion);
        listener->setAlarmMarks({{kNow - 95, true}, {kNow + 70, true}});
    }
};

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    QDir().mkpath(g_folder);

    StillViewer viewer;
    DayProfiler profiler;
    FixedClock clock;

    CVideoControlPanel panel(0);
    panel.GetTimeBar()->SetClock(&clock);
    panel.SetViewer(&viewer);
    panel.SetProfilerSource(&profiler);
    if (panel.CreatePanel(CRect(0, 0, 1250, 92), nullptr, 0, WS_POPUP | WS_VISIBLE)) {
        panel.SetPlaybackSource(&viewer);
        viewer.Notify(viewer_msg::UpdateState());
        viewer.Notify(viewer_msg::UpdateTimestamp());
        Save(panel, "viewer_control_panel");
        panel.GetTimeBar()->Model().nails.left = 300;
        panel.GetTimeBar()->Model().nails.right = 420;
        panel.GetTimeBar()->CWnd::Invalidate(FALSE);
        Save(*panel.GetTimeBar(), "viewer_time_bar");
        if (CTimeBarIndicator* legend = panel.GetTimeBar()->Legend()) {
            legend->ShowWindow(SW_SHOWNA);
            Save(*legend, "viewer_time_bar_legend");
        }
        panel.SetPlaybackSource(nullptr);
        panel.DestroyWindow();
    }

    CTimeBarCtrlGdiplus cell(TimeBarModel::kCellBar);
    cell.SetClock(&clock);
    cell.SetProfilerSource(&profiler);
    if (cell.CreatePanel(CRect(0, 0, 480, 14), nullptr, 0, WS_POPUP | WS_VISIBLE)) {
        cell.SetViewer(&viewer);
        cell.SetPlaybackSource(&viewer);
        viewer.Notify(viewer_msg::UpdateTimestamp());
        Save(cell, "viewer_cell_time_bar");
        cell.SetPlaybackSource(nullptr);
        cell.DestroyWindow();
    }
    return 0;
}
