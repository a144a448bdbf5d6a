// End to end: a cell with its viewer window and a control strip on the real tile controller,
// against the recorder simulator: live video reaches the strip's time bar, a double click on the
// time bar plays the recordings from that time, the speed panel changes the speed, a region of the
// picture shown in a second cell is zoomed from there, and the export button hands the nail range
// of the recorder channel to the export handler.

// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/tests/sources/SourceFixture.h"
#include "sdrv/viewer/ViewerOperator.h"
#include "wqsp2/wqcp2_describe_resp.h"

#include "Nimbra/button/CButtonST.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/SpoolerHandlers.h"
#include "Pelion/viewer/panels/CSpeedCtrlPanel.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

#include "platform/mfc/QtBridge.h"

#include <chrono>

namespace wq::testing {
namespace {

/** Pumps the window thread until `ready` or the bound. */
bool PumpUntil(const std::function<bool()>& ready, int seconds = 30)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

struct ExportRecorder final : IExportClipHandler {
    std::vector<std::pair<int32_t, int32_t>> clips;
    void ExportClip(const std::u16string&, const std::u16string&, int32_t begin, int32_t end, int32_t) override
    {
        clips.emplace_back(begin, end);
    }
};

class ViewerSimTest : public SimulatorTest {
protected:
    void SetUp() override
    {
        auto o = options();
        o.authorities[{1, 0}] = sim::ChannelAuthority{true, true, false, true, true};
        o.describeChannel = [](DescribeChannelRecord& d) {
            if (d.id == Channel::retval{1, 0})
                d.active_alarm_summary = 2;
        };
        startSimulator(o);
        CViewerWnd::SetOperatorFactory([] { return std::make_shared<ViewerOperator>(); });
        cell = std::make_unique<CViewerWndPanel>();
        roiCell = std::make_unique<CViewerWndPanel>();
        panel = std::make_unique<CVideoControlPanel>(0);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"pattern", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 500), nullptr, 0));
        ASSERT_TRUE(cell->CreateCell(CRect(0, 0, 640, 400), &parent, 1));
        ASSERT_TRUE(panel->CreatePanel(CRect(0, 400, 1300, 492), &parent, 2));
        ASSERT_TRUE(roiCell->CreateCell(CRect(660, 0, 980, 240), &parent, 3));
        cell->AttachControlPanel(panel.get());
        cell->GetViewer()->SetExportClipHandler(&exports);
    }
    void TearDown() override
    {
        panel->SetPlaybackSource(nullptr);
        panel.reset();
        roiCell.reset();
        cell.reset();
        parent.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
        DescribeManager_::instance().closeAll();
        service.reset();
        CAuthManager::GetInstance().ResetAll();
    }

    CWnd parent;
    std::unique_ptr<CViewerWndPanel> cell;
    std::unique_ptr<CViewerWndPanel> roiCell; //< shows a region of the cell's picture
    std::unique_ptr<CVideoControlPanel> panel;
    ExportRecorder exports;
};

// The recorder reports two active alarms on the channel: the cell's border takes the alarm blink.
TEST_F(ViewerSimTest, TheChannelsActiveAlarmsLightTheCellsAlarmBorder)
{
    cell->GetViewer()->OpenStreamAs(u"127.0.0.1", service->port(), ChannelId{1, 0}, u"operator", u"s3cret&<pass>", true);
    EXPECT_TRUE(PumpUntil([&] {
        cell->SetBlinkPhase(true); // the pattern's blink tick
        return cell->IsAlarmBlinkOn();
    }));
}

TEST_F(ViewerSimTest, LiveThenPlaybackFromTheTimeBarAtAnotherSpeedThenExport)
{
    ViewerInfo& info = cell->GetViewerInfo();
    CTimeBarCtrlGdiplus& bar = *panel->GetTimeBar();
    cell->GetViewer()->OpenStreamAs(u"127.0.0.1", service->port(), ChannelId{1, 0}, u"operator", u"s3cret&<pass>", true);

    // Live pictures: their times reach the record and the strip's time bar.
    ASSERT_TRUE(PumpUntil([&] { return bar.Model().indicatorValid && info.IsLive() && info.GetSeekTime() > 1.6e9; }))
        << info.GetSeekTime();

    // A region of the live picture, shown enlarged in the second cell, which gets its pictures and
    // zooms out of it with the wheel in pan-tilt-zoom mode.
    CViewerWnd& source = *cell->GetViewer();
    CPoint at(100, 80);
    ASSERT_TRUE(source.CreateRoiAt(at));
    ::ViewerRoi* region = source.GetSelectedRoi(); // the window's record, not the pipeline's
    ASSERT_TRUE(roiCell->CopyRoiFrom(cell.get(), region));
    ViewerInfo& roiInfo = roiCell->GetViewerInfo();
    EXPECT_EQ(roiInfo.GetViewerType(), ViewerInfo::kTypeRoi);
    ASSERT_TRUE(PumpUntil([&] { return roiInfo.GetSeekTime() > 1.6e9; })) << roiInfo.GetSeekTime();
    CViewerWnd& zoomer = *roiCell->GetViewer();
    zoomer.SetMouseMode(1);
    ASSERT_EQ(zoomer.GetMouseModeChar(), CViewerWnd::kModePtz);
    const float width = region->right - region->left;
    QWidget* zoomWidget = wq::mfc::WidgetOf(zoomer);
    QWheelEvent wheel(QPointF(100, 100), zoomWidget->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(zoomWidget, &wheel);
    ASSERT_TRUE(PumpUntil([&] { return region->right - region->left > width; })) << width;
    EXPECT_LE(region->right, 1.0f);

    // A double click on the time bar, on a time of the recordings, plays from there.
    const double start = kRecordingStart.ToSeconds();
    bar.Model().pivot().setMainRange(start - 150, start + 150);
    const int x = bar.Model().MainX(start + 2);
    bar.Model().DoubleClick(POINT{x, bar.Model().mainStrip.top + 5});
    ASSERT_TRUE(PumpUntil([&] { return !info.IsLive() && info.GetSeekTime() >= start && info.GetSeekTime() < start + 60; }))
        << info.GetSeekTime();
    // The strip follows the viewer's state message, which the window gets after the pipeline
    // wrote the record.
    EXPECT_TRUE(PumpUntil([&] { return panel->GetButton(CVideoControlPanel::kPlayForth)->IsWindowEnabled(); }));

    // Twice the speed from the speed panel.
    panel->GetSpeedPanel()->SelectSpeed(3);
    ASSERT_TRUE(PumpUntil([&] { return info.GetSpeed() == 2.0; })) << info.GetSpeed();

    // The export button hands the nail range to the export handler, with the account's right.
    CAuthManager::GetInstance().AddUserAuth(u"127.0.0.1", u"1:0", u"CAMERA_EXPORT", 1);
    bar.Model().nails.left = bar.Model().MainX(start);
    bar.Model().nails.right = bar.Model().MainX(start + 60);
    panel->SendMessage(WM_COMMAND, CVideoControlPanel::kFirstButton + CVideoControlPanel::kExportButton, 0);
    ASSERT_EQ(exports.clips.size(), 1u);
    EXPECT_NEAR(exports.clips[0].second - exports.clips[0].first, 60, 1);
}

} // namespace
} // namespace wq::testing
