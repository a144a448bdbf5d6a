// Draws the viewer's strips off-screen and writes one PNG per picture into the folder given on
// the command line: the video control panel with its time bar (recorded ranges, alarms, motion,
// nails and cursor), a cell's compact time bar and the time bar's legend; and a viewer cell on the
// real tile controller showing the recorder simulator's live video above its control strip.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/viewer/ViewerOperator.h"
#include "testing/recorder-sim/stream/StreamService.h"

#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/video/VideoWnd.h"
#include "sdrv/viewer/IPlaybackControl.h"
#include "testing/support/WindowShot.h"
#include "xutil/timestamp.h"
#include "xutil/wq_init_guard.h"

#include <QApplication>
#include <QDir>

#include <chrono>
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

/** A cell and its control strip on the real tile controller, live from the simulator. */
void SaveLiveViewer()
{
    wq::sim::StreamServiceOptions options;
    options.accounts = {{"operator", "screenshot"}};
    options.liveWidth = 640;
    options.liveHeight = 480;
    wq::sim::StreamService service(options);
    if (!service.start("127.0.0.1", 0)) {
        std::fprintf(stderr, "screenshots: the recorder simulator does not start\n");
        return;
    }
    CViewerWnd::SetOperatorFactory([] { return std::make_shared<wq::ViewerOperator>(); });
    {
        CWnd host;
        host.CreateEx(0, nullptr, u"viewer", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1250, 592), nullptr, 0);
        // The tiles present through the process-wide renderer, which starts on a video window of
        // its own (as on the program's main window): the device presents only into video windows.
        CVideoWnd engineWindow;
        engineWindow.Create(&host, CRect(0, 0, 16, 16), 3, WS_CHILD);
        wq::RenderEngine* engine = wq::RenderEngine::acquire(engineWindow.m_hWnd);
        const bool rendering = engine != nullptr;
        const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine && !engine->isActive() && std::chrono::steady_clock::now() < started)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        CViewerWndPanel cell;
        CVideoControlPanel panel(0);
        cell.CreateCell(CRect(305, 0, 945, 500), &host, 1);
        panel.CreatePanel(CRect(0, 500, 1250, 592), &host, 2);
        cell.AttachControlPanel(&panel);
        cell.SetSelected(true, true);
        cell.GetViewer()->OpenStreamAs(u"127.0.0.1", service.port(), wq::ChannelId{1, 0}, u"operator", u"screenshot",
                                       true);
        // A few seconds of live pictures, bounded.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        double first = 0;
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const double now = cell.GetViewerInfo().GetSeekTime();
            if (first == 0 && now > 1.6e9)
                first = now;
            if (first != 0 && now > first + 2)
                break;
        }
        if (first == 0)
            std::fprintf(stderr, "screenshots: no live pictures from the simulator\n");
        Save(host, "viewer_live_cell");
        panel.SetPlaybackSource(nullptr);
        cell.DestroyWindow();
        if (rendering)
            wq::RenderEngine::release();
    }
    CViewerWnd::SetOperatorFactory({});
    wq::DescribeManager_::instance().closeAll();
}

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

    // The recorder's describe answers are XML: the foundation's libraries start first (no
    // product descriptor is needed for the pictures).
    wq::WQInitGuard::init("");
    SaveLiveViewer();
    wq::WQInitGuard::fini();
    return 0;
}
