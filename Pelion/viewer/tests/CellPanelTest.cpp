// The signal library's headers first: Qt's keyword macros would break them.
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/control/IPatternEventHandler.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "testing/support/ManualClock.h"

#include <gtest/gtest.h>

#include <memory>

using viewer_test::Pump;
using viewer_test::RecordingPattern;

namespace {

// One cell with viewer id 4 fills part of a host window and reports to a recording pattern. The
// expected call strings that mention 4 refer to this cell.
class CellPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        cell.SetEventHandler(&pattern);
        cell.SetViewerId(4);
        ASSERT_TRUE(cell.CreateCell(CRect(0, 0, 320, 240), &parent, 1));
    }
    void TearDown() override
    {
        // The cell's window goes before its host's, so the child is never left to be torn down
        // along with its parent.
        cell.DestroyWindow();
        parent.DestroyWindow();
    }

    CWnd parent;
    RecordingPattern pattern;
    CViewerWndPanel cell;
};

TEST_F(CellPanelTest, LayoutKeepsTheBorderAndRoomForTheTimeBar)
{
    CRect viewer;
    cell.GetViewer()->GetWindowRect(&viewer);
    // The cell is 320 by 240 and the border takes 6 pixels from each dimension, leaving 314 by
    // 234.
    EXPECT_EQ(viewer.Width(), 314);
    EXPECT_EQ(viewer.Height(), 234);
    cell.ShowControlPanel(true);
    cell.GetViewer()->GetWindowRect(&viewer);
    // The time bar's height comes out of the viewer alone. The last check then puts the bar's top
    // exactly on the viewer's bottom edge, with neither gap nor overlap.
    EXPECT_EQ(viewer.Height(), 234 - CViewerWndPanel::kTimeBarHeight);
    CRect bar;
    cell.GetTimeBar()->GetWindowRect(&bar);
    EXPECT_EQ(bar.Height(), CViewerWndPanel::kTimeBarHeight);
    EXPECT_EQ(bar.top, viewer.bottom);
}

TEST_F(CellPanelTest, BorderFollowsSelection)
{
    const wq::DisplayOptionValues values = wq::ViewerDisplayOption::instance().values();
    EXPECT_EQ(cell.GetBorderColour(), values.unselectedBorderColour);
    cell.SetSelected(true, true);
    EXPECT_EQ(cell.GetBorderColour(), values.selectedBorderColour);
    // The first argument selects the cell and the second tells whether the selection is active; a
    // selected but inactive cell has a colour of its own.
    cell.SetSelected(true, false);
    EXPECT_EQ(cell.GetBorderColour(), values.selectedBorderInactiveColour);
}

TEST_F(CellPanelTest, IdHintKeepsWhatIsNotGiven)
{
    cell.SetIdHint(2, 5, 12);
    EXPECT_EQ(cell.GetIdHint(), u"M02-V05-C012");
    // Zero keeps the monitor and viewer numbers, but for the channel only -1 keeps the old value.
    // A channel of 0 removes that part, so the next call turns M02-V05-C012 into M02-V05.
    cell.SetIdHint(0, 0, -1);
    EXPECT_EQ(cell.GetIdHint(), u"M02-V05-C012");
    cell.SetIdHint(0, 0, 0);
    EXPECT_EQ(cell.GetIdHint(), u"M02-V05");
}

TEST_F(CellPanelTest, DroppedPayloadsReachThePatternAndTheViewer)
{
    viewer_dnd::ApplyDrop(cell, viewer_dnd::ParseDropXml(
                                    u"<wq:msgbody xmlns:wq='urn:x'><wq:swap source_monitor='1' source_viewer='2'/></wq:msgbody>"));
    // A swap goes to the pattern alone, named by the receiving cell 4 and then the source 2.
    EXPECT_EQ(pattern.calls, (std::vector<std::string>{"swap 4 2"}));
    viewer_dnd::ApplyDrop(cell, viewer_dnd::ParseDropXml(
                                    u"<wq:msgbody xmlns:wq='urn:x'><wq:channel vantor_ip='10.0.0.3' vantor_stream_port='6' "
                                    u"channel_id='2:0'/></wq:msgbody>"));
    // A channel drop is handled by the cell itself: its record takes the stream type and address,
    // and the pattern only hears that cell 4 wants the focus.
    EXPECT_EQ(cell.GetViewerInfo().GetViewerType(), ViewerInfo::kTypeStream);
    EXPECT_EQ(cell.GetViewerInfo().Connection().address, u"10.0.0.3");
    EXPECT_EQ(pattern.calls.back(), "focus 4");
}

TEST_F(CellPanelTest, HidingAStreamThatStepsResumesNothing)
{
    // This is a reference to the cell's own record, so the setters below stage a playback state
    // without any stream being opened.
    ViewerInfo& info = cell.GetViewerInfo();
    info.SetViewerType(ViewerInfo::kTypeStream);
    info.SetLive(false);
    info.SetSpeed(0);
    cell.ShowWindow(SW_HIDE);
    EXPECT_EQ(cell.GetResumeState(), cell_rules::kResumeNothing);
    // The resume state is decided at the moment of hiding, so the cell is shown again before each
    // new case. Speed 0 gives nothing to resume, speed 2 gives playback, and showing the cell
    // clears the state.
    cell.ShowWindow(SW_SHOW);
    info.SetSpeed(2);
    cell.ShowWindow(SW_HIDE);
    EXPECT_EQ(cell.GetResumeState(), cell_rules::kResumePlayback);
    cell.ShowWindow(SW_SHOW);
    EXPECT_EQ(cell.GetResumeState(), cell_rules::kResumeNothing);
}

TEST_F(CellPanelTest, ALoadedViewerGetsItsRegionsBackAndSavesThemAgain)
{
    ViewerInfo saved(9);
    saved.SetViewerType(ViewerInfo::kTypeStream);
    saved.SetConnection(u"10.0.0.9", 60001, wq::ChannelId{2, 0});
    saved.SetLive(true);
    saved.SetShowRoi(false);
    ViewerRoi drawn;
    drawn.left = drawn.paramLeft = 0.25f;
    ViewerRoi shown = drawn;
    shown.linkedViewer = 7;
    // The order matters to the checks below: index 0 is the plain region and index 1 the one
    // linked to viewer 7.
    saved.Rois() = {drawn, shown};
    cell.LoadViewer(saved, 1);
    EXPECT_EQ(cell.GetViewer()->GetRois().size(), 2u);
    // Loading asks the pattern to link viewer 7 to a region of cell 4. The 4 is the cell's own id,
    // not the 9 of the saved record.
    EXPECT_EQ(pattern.calls.back(), "roi viewer 7 of 4");
    EXPECT_FALSE(cell.GetViewerInfo().IsShowRoi());
    // The pattern did not link it: the link is not saved again.
    const std::vector<ViewerRoi>& again = cell.GetViewerInfo().Rois();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].linkedViewer, 0);
    EXPECT_FLOAT_EQ(again[0].left, 0.25f);
}

// A selector asked for before the cell has a window comes with the window; it goes and comes
// with the cell, and a map or closing the cell takes it away.
TEST(CellTypeSelectorTest, ComesWithTheWindowAndGoesWithTheStream)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    CViewerWndPanel cell;
    cell.EnableTypeSelector(true);
    ViewerInfo stored(1);
    stored.SetViewerType(ViewerInfo::kTypeStream);
    stored.SetConnection(u"10.0.0.3", 4000, wq::ChannelId{2, 0});
    stored.SetLive(false);
    stored.SetSeekTime(1.5e9);
    // The record is loaded while the cell has no window, so the selector cannot exist yet and has
    // to pick up the stored mode when CreateCell makes it.
    cell.LoadViewer(stored, 1);
    EXPECT_EQ(cell.TypeSelector(), nullptr);
    ASSERT_TRUE(cell.CreateCell(CRect(0, 0, 320, 240), &parent, 1));
    ASSERT_NE(cell.TypeSelector(), nullptr);
    EXPECT_TRUE(cell.TypeSelector()->IsWindowVisible());
    // The mode is true for live and false for playback, and the stored record is not live.
    EXPECT_FALSE(cell.TypeSelector()->getMode()) << "shown in the mode of the stored viewer";
    // The record says what was stored until the pipeline reports otherwise.
    EXPECT_FALSE(cell.GetViewerInfo().IsLive());
    EXPECT_EQ(cell.GetViewerInfo().GetSeekTime(), 1.5e9);

    cell.ShowWindow(SW_HIDE);
    EXPECT_FALSE(cell.TypeSelector()->IsWindowVisible());
    cell.ShowWindow(SW_SHOW);
    EXPECT_TRUE(cell.TypeSelector()->IsWindowVisible());
    // The cell itself stays visible here, so the selector must follow the content as well as the
    // window: a map hides it, and the stream opened next brings it back in live mode.
    cell.OpenMap(u"http://maps.local/lobby.htm");
    EXPECT_FALSE(cell.TypeSelector()->IsWindowVisible());
    cell.OpenStream(u"10.0.0.3", 4000, wq::ChannelId{2, 0});
    EXPECT_TRUE(cell.TypeSelector()->IsWindowVisible());
    EXPECT_TRUE(cell.TypeSelector()->getMode());
    cell.Close();
    EXPECT_FALSE(cell.TypeSelector()->IsWindowVisible());
    cell.ShowWindow(SW_HIDE);
    cell.ShowWindow(SW_SHOW);
    EXPECT_FALSE(cell.TypeSelector()->IsWindowVisible()) << "a closed cell shows no choice again";
    cell.DestroyWindow();
    parent.DestroyWindow();
}

// At the return to live a hidden cell that would play on resumes live, and its selector says
// live; one paused in playback stays there, and so do its selector and its record.
TEST(CellTypeSelectorTest, AHiddenCellsSelectorFollowsWhatTheReturnToLiveDoes)
{
    for (const bool paused : {false, true}) {
        // A pipeline that reports what it is asked to play, as the selector shows the reports.
        const auto fake = std::make_shared<wq::test::FakeViewerOperator>();
        // The factory and the test share one fake, so settle can wait on the same operator that
        // the cell drives. A new one is made for each round, which keeps reports of the first case
        // out of the second.
        CViewerWnd::SetOperatorFactory([fake] { return fake; });
        // The first pump lets pending requests reach the fake, the wait lets it finish its
        // reports, and the second pump delivers them to the cell. Checking earlier could read the
        // selector before a report had arrived.
        const auto settle = [&] {
            Pump();
            ASSERT_TRUE(fake->waitIdle());
            Pump();
        };
        CWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        CViewerWndPanel cell;
        cell.EnableTypeSelector(true);
        ASSERT_TRUE(cell.CreateCell(CRect(0, 0, 320, 240), &parent, 1));
        ViewerInfo stored(1);
        stored.SetViewerType(ViewerInfo::kTypeStream);
        stored.SetConnection(u"10.0.0.3", 4000, wq::ChannelId{2, 0});
        stored.SetLive(false);
        // Speed 2 with paused false counts as playing on and must end live; the same record with
        // paused true must stay in playback. Both checks therefore expect the opposite of paused.
        stored.SetSpeed(2);
        stored.SetPaused(paused);
        cell.LoadViewer(stored, 1);
        settle();
        ASSERT_NE(cell.TypeSelector(), nullptr);
        ASSERT_FALSE(cell.TypeSelector()->getMode());
        cell.ShowWindow(SW_HIDE);
        // The return to live is asked for while the cell is hidden, so its effect can be seen only
        // after the cell is shown and the reports have settled.
        cell.ReturnToLive();
        cell.ShowWindow(SW_SHOW);
        settle();
        EXPECT_EQ(cell.TypeSelector()->getMode(), !paused) << "paused: " << paused;
        EXPECT_EQ(cell.GetViewerInfo().IsLive(), !paused) << "paused: " << paused;
        cell.DestroyWindow();
        parent.DestroyWindow();
        CViewerWnd::SetOperatorFactory({});
    }
}

// A cell on a stream whose pipeline reports as the real one does, from a thread of its own.
class CellPipelineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] { return fake; });
        cell = std::make_unique<CViewerWndPanel>();
        // The factory is needed only while the cell is constructed. Clearing it at once keeps
        // later viewers from sharing this fake.
        CViewerWnd::SetOperatorFactory({});
        // The bar gets the manual clock before its window exists and before a stream opens, so no
        // time is taken from the real clock in between.
        cell->GetTimeBar()->SetClock(&clock);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(cell->CreateCell(CRect(0, 0, 320, 240), &parent, 1));
        cell->OpenStream(u"10.0.0.3", 4000, wq::ChannelId{2, 0}, 1, true);
    }
    void TearDown() override
    {
        // The cell goes first, while its host window, the clock and the fake are all still there.
        cell.reset();
        parent.DestroyWindow();
    }
    /** Lets the pipeline's worker emit, then delivers what it posted. */
    void Settle()
    {
        // Reports come from the worker's thread and are posted to this one, so the worker has to
        // be idle before the pump; in the other order a late report would stay undelivered.
        ASSERT_TRUE(fake->waitIdle());
        Pump();
    }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    wq::testing::ManualClock clock{wq::TimeValue(1700000000, 0)};
    CWnd parent;
    std::unique_ptr<CViewerWndPanel> cell;
};

// Live video without pictures (the channel lost its video) gives the time bar no timestamps: the
// bar takes its live edge from the clock, as the channel's report tells it.
TEST_F(CellPipelineTest, ALiveChannelWithoutVideoMovesTheTimeBarByTheClock)
{
    // The loss of video is set before the state is emitted, so it is already in force when the
    // cell handles the report.
    fake->answers.videoLost = true;
    wq::PlaybackStatus live;
    live.state = wq::PlaybackStatus::kPlaying;
    live.live = true;
    fake->emitPlaybackState(live);
    Settle();
    // Exact equality is possible because the manual clock stands at 1700000000 until a test moves
    // it, so the bar and the check read the same instant.
    EXPECT_EQ(cell->GetTimeBar()->Model().liveEdge, clock.Now().ToSeconds());
}

} // namespace
