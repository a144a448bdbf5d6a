#include "Nimbra/overlay/COverlayWindows.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "Pelion/pattern/window/IPatternCtrlView.h"
#include "Pelion/viewer/cell/CViewerWndPanel.h"
#include "Pelion/viewer/panels/CSpeedCtrlPanel.h"
#include "Pelion/viewer/panels/CVideoControlPanel.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "TarselCommon/auth/CAuthManager.h"
#include "sdrv/viewer/ViewerDisplayOption.h"
#include "sdrv/viewer/testing/FakeViewerOperator.h"
#include "xutil/wq_unicode.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/Menu.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"
#include "platform/mfc/tests/TypeKeys.h"
#include "Pelion/pattern/tests/PatternTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace pattern_test;

/** Records what the pattern window tells its control window. */
struct RecordingControl final : IPatternCtrlView {
    std::vector<std::string> calls;
    bool highAllowed = true;
    int quality = -1;
    bool touring = false;
    void SetLayoutMode(bool on) override { calls.push_back(on ? "layout mode" : "tour mode"); }
    void SelectLayoutName(const std::u16string&) override { calls.push_back("select"); }
    void SetQualityButtons(int q) override { quality = q; }
    void EnableHighQuality(bool on) override { highAllowed = on; }
    void SetVcpCheck(bool) override {}
    void SetOsdCheck(bool) override {}
    void SetTouring(bool on) override { touring = on; }
    void UpdateButtons() override { calls.push_back("update"); }
    void NextLayout() override { calls.push_back("next layout"); }
    void SetWide(bool) override {}
    void SelectByNumberKey(unsigned key) override { calls.push_back("number " + std::to_string(key)); }
};

CRect WindowRectIn(CWnd& cell, CWnd& parent)
{
    CRect r;
    cell.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

class PatternWindowTest : public ::testing::Test {
protected:
    void Make(uint32_t cells, const std::u16string& layout, CRect rect = CRect(0, 0, 1000, 700))
    {
        ASSERT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1400, 1000), nullptr, 0));
        wnd = std::make_unique<CPatternWnd>(cells, layout, false);
        auto loader = std::make_unique<MemoryLoader>();
        tourLoader = loader.get();
        wnd->SetTourListLoader(std::move(loader));
        ASSERT_TRUE(wnd->CreatePattern(rect, &host, 1));
        wnd->SetPatternCtrlWnd(&control);
        wnd->updateLayout();
        Pump();
    }
    void TearDown() override
    {
        CPatternWnd::SetStopSyncAsker({});
        wnd.reset();
        if (host.GetSafeHwnd())
            host.DestroyWindow();
    }
    bool Visible(int32_t viewer) { return wnd->Cell(size_t(viewer - 1))->GetSafeHwnd() && wnd->Cell(size_t(viewer - 1))->IsWindowVisible(); }

    CWnd host;
    RecordingControl control;
    MemoryLoader* tourLoader = nullptr;
    std::unique_ptr<CPatternWnd> wnd;
};

TEST_F(PatternWindowTest, SixteenCellsPlaceTheLayoutsBlocksAndFillTheRest)
{
    Make(16, u"MEGAPIXEL-2");
    // Six blocks; the first spans 2 x 2 of the 3 x 3 grid, the others keep no place.
    for (int32_t v = 1; v <= 6; ++v)
        EXPECT_TRUE(Visible(v)) << v;
    for (int32_t v = 7; v <= 16; ++v)
        EXPECT_FALSE(Visible(v)) << v;
    const CRect first = WindowRectIn(*wnd->Cell(0), *wnd);
    const CRect second = WindowRectIn(*wnd->Cell(1), *wnd);
    EXPECT_EQ(first.Width(), 2 * second.Width());
    EXPECT_EQ(first.Height(), 2 * second.Height());

    wnd->ChangeLayout(u"STANDARD-3");
    const CRect cell = WindowRectIn(*wnd->Cell(4), *wnd);
    EXPECT_EQ(cell.Width(), 332);
    EXPECT_EQ(cell.Height(), 231);
    RECT right, bottom;
    wnd->GetFillers(right, bottom);
    EXPECT_GT(right.right - right.left, 0);
    EXPECT_GT(bottom.bottom - bottom.top, 0);

    // A layout that is not offered leaves the cells where they were.
    wnd->ChangeLayout(u"NO-SUCH");
    EXPECT_EQ(WindowRectIn(*wnd->Cell(4), *wnd), cell);
}

TEST_F(PatternWindowTest, ChangedRightsOfTheAccountShowThePatternAgain)
{
    Make(16, u"4x4");
    control.calls.clear();
    // The rights manager posts its notice to the windows registered with it: the pattern window
    // opens its cells again, so that each asks the rights it now has.
    wq::CAuthManager::GetInstance().NotificationAuthUpdated();
    Pump();
    EXPECT_NE(std::find(control.calls.begin(), control.calls.end(), "select"), control.calls.end());
}

TEST_F(PatternWindowTest, ControlBarTakesItsStripByTheWindowsWidth)
{
    Make(16, u"STANDARD-2", CRect(0, 0, 1300, 800));
    wnd->ShowControlBar(true);
    EXPECT_EQ(wnd->ControlBarHeight(), CPatternWnd::kWideControlBar);
    CRect bar = WindowRectIn(*wnd->ControlPanel(), *wnd);
    EXPECT_EQ(bar.Height(), CPatternWnd::kWideControlBar);
    EXPECT_LE(WindowRectIn(*wnd->Cell(3), *wnd).bottom, bar.top);
    wnd->MoveWindow(0, 0, 1200, 800);
    EXPECT_EQ(wnd->ControlBarHeight(), CPatternWnd::kNarrowControlBar);
    bar = WindowRectIn(*wnd->ControlPanel(), *wnd);
    EXPECT_EQ(bar.Height(), CPatternWnd::kNarrowControlBar);
}

TEST_F(PatternWindowTest, SwapMovesViewersBetweenBlocksAndFocusFollows)
{
    Make(16, u"STANDARD-2");
    const CRect topLeft = WindowRectIn(*wnd->Cell(0), *wnd);
    const CRect bottomRight = WindowRectIn(*wnd->Cell(3), *wnd);
    EXPECT_TRUE(wnd->SwapViewersChecked(1, 4));
    EXPECT_EQ(WindowRectIn(*wnd->Cell(3), *wnd), topLeft);
    EXPECT_EQ(WindowRectIn(*wnd->Cell(0), *wnd), bottomRight);
    EXPECT_EQ(wnd->FocusIndex(), 3);
    EXPECT_TRUE(wnd->IsFocusSet());
    EXPECT_TRUE(wnd->SwapViewersChecked(3, 3));
    EXPECT_FALSE(wnd->SwapViewersChecked(0, 2));
    EXPECT_FALSE(wnd->SwapViewersChecked(2, 17));
    // The table the pattern now keeps is what a save writes.
    PatternInfo saved;
    wnd->GetPattern(saved);
    EXPECT_EQ(saved.viewerIds[0], 4);
    EXPECT_EQ(saved.viewerIds[3], 1);
    EXPECT_EQ(saved.viewers.size(), 4u);
}

TEST_F(PatternWindowTest, FocusAfterAPatternIsTheFirstBlocksViewerUntilTheUserChooses)
{
    Make(16, u"STANDARD-2");
    PatternInfo p = Entry(u"A", u"STANDARD-2");
    std::swap(p.viewerIds[0], p.viewerIds[2]);
    wnd->SetPattern(p);
    EXPECT_EQ(wnd->FocusIndex(), 2);
    EXPECT_FALSE(wnd->IsFocusSet());
    wnd->OnViewerFocus(2);
    EXPECT_EQ(wnd->FocusIndex(), 1);
    EXPECT_TRUE(wnd->IsFocusSet());
    EXPECT_FALSE(wnd->changeFocus(17));
    EXPECT_EQ(wnd->FocusIndex(), 1);
}

TEST_F(PatternWindowTest, MaximiseShowsTheFocusedCellOverTheWholeArea)
{
    Make(16, u"STANDARD-2");
    const CRect normal = WindowRectIn(*wnd->Cell(2), *wnd);
    EXPECT_TRUE(wnd->ToggleMaximize(3));
    EXPECT_TRUE(wnd->IsMaximized(3));
    EXPECT_FALSE(wnd->IsMaximized(4));
    EXPECT_TRUE(Visible(3));
    EXPECT_FALSE(Visible(1));
    EXPECT_GT(WindowRectIn(*wnd->Cell(2), *wnd).Width(), 2 * normal.Width() - 10);
    EXPECT_TRUE(wnd->ToggleMaximize(3));
    EXPECT_EQ(WindowRectIn(*wnd->Cell(2), *wnd), normal);
    EXPECT_TRUE(Visible(1));
    EXPECT_FALSE(wnd->ToggleMaximize(0));
    EXPECT_FALSE(wnd->ToggleMaximize(17));
}

TEST_F(PatternWindowTest, QualityFollowsTheSpeedBound)
{
    Make(64, u"STANDARD-4");
    wnd->SetQuality(0);
    EXPECT_EQ(wnd->Quality(), 0);
    EXPECT_TRUE(control.highAllowed);
    wnd->ChangeLayout(u"3x6");
    EXPECT_EQ(wnd->Quality(), 1);
    EXPECT_FALSE(control.highAllowed);
    EXPECT_EQ(control.quality, 1);
    wnd->SetQuality(0); // refused above the bound
    EXPECT_EQ(wnd->Quality(), 1);
    wnd->SetQuality(2);
    wnd->CycleQuality();
    EXPECT_EQ(wnd->Quality(), 1); // low cycles to medium above the bound
    wnd->ChangeLayout(u"STANDARD-3");
    wnd->SetQuality(2);
    wnd->CycleQuality();
    EXPECT_EQ(wnd->Quality(), 0);
    wnd->SetQualityByLetter(u"L");
    EXPECT_EQ(wnd->Quality(), 2);
    wnd->SetQualityByLetter(u"h"); // case-sensitive: cycles
    EXPECT_EQ(wnd->Quality(), 0);
}

TEST_F(PatternWindowTest, MediumQualityGivesTheFullStreamToTheFocusedCellOnly)
{
    Make(16, u"STANDARD-2");
    wnd->OnViewerFocus(2);
    wnd->SetQuality(1);
    EXPECT_TRUE(wnd->HasFullStream(1));
    EXPECT_FALSE(wnd->HasFullStream(0));
    wnd->OnViewerFocus(3);
    EXPECT_FALSE(wnd->HasFullStream(1));
    EXPECT_TRUE(wnd->HasFullStream(2));
}

TEST_F(PatternWindowTest, ToursStepThroughTheListAndEditsKeepTheIndex)
{
    Make(16, u"STANDARD-2");
    EXPECT_TRUE(wnd->AddPatternToTour(u"A"));
    EXPECT_EQ(wnd->GetTourIndex(), 0u);
    EXPECT_TRUE(wnd->AddPatternToTour(u"B"));
    EXPECT_TRUE(wnd->AddPatternToTour(u"C"));
    EXPECT_EQ(wnd->GetTourIndex(), 2u);
    EXPECT_FALSE(wnd->AddPatternToTour(u"b")); // a name another entry has
    EXPECT_EQ(wnd->GetTourCount(), 3u);
    EXPECT_EQ(tourLoader->saves, 3);

    wnd->SetLayoutMode(false);
    EXPECT_FALSE(wnd->IsLayoutMode());
    wnd->NextTourPattern(); // from the last entry to the first
    EXPECT_EQ(wnd->GetTourIndex(), 0u);
    EXPECT_EQ(wnd->Display().name, u"A");

    wnd->StartTour();
    EXPECT_TRUE(wnd->IsTouring());
    EXPECT_TRUE(control.touring);
    EXPECT_FALSE(wnd->RenamePattern(u"Z")); // refused while touring
    wnd->OnViewerFocus(1);                  // a user action stops the tour
    EXPECT_FALSE(wnd->IsTouring());

    // Moving entry 1 of three to position 3 puts it last.
    ASSERT_TRUE(wnd->currentPosition(1));
    wnd->MoveTourPattern(3);
    EXPECT_EQ(wnd->GetTourIndex(), 2u);
    EXPECT_EQ(wnd->TourList().patterns[2].name, u"B");
    EXPECT_EQ(wnd->Display().name, u"B");

    wnd->deleteCurrentLayout();
    EXPECT_EQ(wnd->GetTourIndex(), 1u);
    EXPECT_EQ(wnd->Display().name, u"C");
    EXPECT_FALSE(wnd->currentPosition(5));

    // Numbered selections: beyond the list nothing, 0 in tour mode steps.
    wnd->SelectTourPattern(9);
    EXPECT_EQ(wnd->GetTourIndex(), 1u);
    wnd->SelectTourPattern(0);
    EXPECT_EQ(wnd->GetTourIndex(), 0u);
    wnd->SelectLayout(0); // back to layout mode
    EXPECT_TRUE(wnd->IsLayoutMode());
    wnd->SelectLayout(0); // in layout mode: the picker's next layout
    EXPECT_EQ(control.calls.back(), "next layout");
    wnd->SelectLayout(3);
    EXPECT_EQ(wnd->Display().layout, wnd->OfferedLayoutNames()[2]);
}

TEST_F(PatternWindowTest, TheTourStepShowsTheNextEntryAndKeepsTouring)
{
    Make(16, u"STANDARD-2");
    wnd->AddPatternToTour(u"A");
    wnd->StartTour(); // one entry: no tour
    EXPECT_FALSE(wnd->IsTouring());
    wnd->AddPatternToTour(u"B");
    wnd->StartTour();
    ASSERT_TRUE(wnd->IsTouring());
    EXPECT_FALSE(wnd->IsLayoutMode());
    const size_t start = wnd->GetTourIndex();
    wnd->SendMessage(WM_TIMER, CPatternWnd::kTourTimer);
    EXPECT_NE(wnd->GetTourIndex(), start);
    EXPECT_TRUE(wnd->IsTouring());
    wnd->SendMessage(WM_TIMER, CPatternWnd::kTourTimer);
    EXPECT_EQ(wnd->GetTourIndex(), start);
    EXPECT_TRUE(wnd->StopTour());
    EXPECT_FALSE(wnd->StopTour());
    EXPECT_FALSE(control.touring);
}

TEST_F(PatternWindowTest, SynchronisedPlaybackIsConfirmedBeforeALayoutChange)
{
    Make(16, u"STANDARD-2");
    wnd->SetSyncPlayback(true);
    EXPECT_TRUE(wnd->IsSynchronised());
    CPatternWnd::SetStopSyncAsker([](CWnd*) { return false; });
    EXPECT_FALSE(wnd->ChangeLayout(u"STANDARD-3"));
    EXPECT_EQ(wnd->Display().layout, u"STANDARD-2");
    EXPECT_TRUE(wnd->IsSynchronised());
    CPatternWnd::SetStopSyncAsker([](CWnd*) { return true; });
    EXPECT_TRUE(wnd->ChangeLayout(u"STANDARD-3"));
    EXPECT_FALSE(wnd->IsSynchronised());
}

TEST_F(PatternWindowTest, FullScreenMovesIntoTheContainerWhichRefusesToClose)
{
    Make(16, u"STANDARD-2");
    wnd->ToggleFullScreen(false);
    EXPECT_TRUE(wnd->IsFullScreen());
    EXPECT_EQ(wnd->GetParent(), &wnd->FullScreenWindow());
    // It covers the work area of the screen that shows the pattern.
    MONITORINFO screen{sizeof(MONITORINFO), {}, {}, 0};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromWindow(wnd->GetSafeHwnd(), MONITOR_DEFAULTTONULL), &screen));
    CRect container;
    wnd->FullScreenWindow().GetWindowRect(&container);
    EXPECT_EQ(container, CRect(screen.rcWork));
    wnd->FullScreenWindow().SendMessage(WM_CLOSE);
    EXPECT_TRUE(wnd->FullScreenWindow().GetSafeHwnd() != nullptr);
    wnd->ToggleFullScreen(false);
    EXPECT_FALSE(wnd->IsFullScreen());
    EXPECT_EQ(wnd->GetParent(), &host);
    EXPECT_FALSE(wnd->FullScreenWindow().IsWindowVisible());
}

TEST_F(PatternWindowTest, EmptyCellsAreDarkThroughoutNotTheToolkitsWindowColour)
{
    Make(16, u"STANDARD-2");
    for (int32_t viewer : {2, 4}) {
        const QImage shot = wq::mfc::GrabWindow(wnd->Cell(size_t(viewer - 1))->m_hWnd);
        ASSERT_FALSE(shot.isNull());
        int light = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                light += shot.pixelColor(x, y).lightness() > 100;
        EXPECT_EQ(light, 0) << viewer; // the picture, the time bar's strip and the border
    }
}

TEST_F(PatternWindowTest, NetworkCommandsActOnTheFocusedBlockWithinTheRules)
{
    Make(16, u"STANDARD-2");
    EXPECT_EQ(wnd->BlockCount(), 4);
    wnd->FocusBlock(3);
    EXPECT_EQ(wnd->FocusIndex(), 2);
    // Focus lost to another monitor: no cell marked.
    wnd->SetFocusSet(false, 0);
    EXPECT_FALSE(wnd->IsFocusSet());
    wnd->MoveFocusByDirection(u"up"); // without the focus marking nothing moves
    EXPECT_EQ(wnd->FocusIndex(), 2);
    wnd->SetFocusSet(true, 3);
    wnd->MoveFocusByDirection(u"up");
    EXPECT_EQ(wnd->FocusIndex(), 0);
    wnd->MoveFocusByDirection(u"right");
    EXPECT_EQ(wnd->FocusIndex(), 1);
    wnd->MoveFocusByDirection(u"right"); // the edge
    EXPECT_EQ(wnd->FocusIndex(), 1);
    wnd->MoveFocusByDirection(u"sideways");
    EXPECT_EQ(wnd->FocusIndex(), 1);
    // Without a unit list no recorder is known; without a pipeline no right is granted.
    EXPECT_FALSE(wnd->IsKnownRecorder(u"127.0.0.1", 4000));
    EXPECT_FALSE(wnd->IsAllowed(IRemotePatternTarget::Right::Ptz));
    wnd->SetRecorderCheck([](const std::u16string& a, int32_t) { return a == u"127.0.0.1"; });
    EXPECT_TRUE(wnd->IsKnownRecorder(u"127.0.0.1", 4000));
}

TEST_F(PatternWindowTest, NeighboursFollowTheBlocksOfUnevenLayouts)
{
    Make(16, u"MEGAPIXEL-2");
    // Block 1 spans 2 x 2 at the top left; blocks 2 and 3 are the right column's top two.
    EXPECT_EQ(wnd->NeighbourBlock(1, 0x27), 2);
    EXPECT_EQ(wnd->NeighbourBlock(1, 0x28), 4);
    EXPECT_EQ(wnd->NeighbourBlock(3, 0x25), 1);
    EXPECT_EQ(wnd->NeighbourBlock(3, 0x26), 2);
    EXPECT_EQ(wnd->NeighbourBlock(6, 0x28), 6);
}

TEST_F(PatternWindowTest, RemovingACameraClosesItsCellsAndForgetsItEverywhere)
{
    Make(16, u"STANDARD-2");
    PatternInfo p = Entry(u"A", u"STANDARD-2");
    ViewerInfo one(1), two(2);
    one.SetViewerType(ViewerInfo::kTypeStream);
    one.SetConnection(u"10.0.0.5", 4000, wq::MakeChannel(3, 1));
    two.SetViewerType(ViewerInfo::kTypeStream);
    two.SetConnection(u"10.0.0.6", 4000, wq::MakeChannel(3, 1));
    p.viewers = {one, two};
    wnd->SetPattern(p);
    wnd->AddPatternToTour(u"A");
    wnd->RemoveCamera(u"10.0.0.5", u"3:2");
    EXPECT_EQ(wnd->Display().viewers[0].Connection().address, u"");
    EXPECT_EQ(wnd->Display().viewers[1].Connection().address, u"10.0.0.6");
    EXPECT_EQ(wnd->TourList().patterns[0].viewers[0].Connection().address, u"");
}

/** Cells with a recording pipeline stand-in: what the window asks of each tile's pipeline. */
class PatternWindowPipelineTest : public PatternWindowTest {
protected:
    void SetUp() override
    {
        CViewerWnd::SetOperatorFactory([this] {
            auto op = std::make_shared<wq::test::FakeViewerOperator>();
            op->answers.changeSeeks = true;
            operators.push_back(op);
            return op;
        });
    }
    void TearDown() override
    {
        PatternWindowTest::TearDown();
        CViewerWnd::SetOperatorFactory({});
        operators.clear();
    }
    std::vector<std::shared_ptr<wq::test::FakeViewerOperator>> operators;
};

TEST_F(PatternWindowPipelineTest, QualityAndRemoteCommandsReachTheTilesPipelines)
{
    Make(16, u"STANDARD-2");
    ASSERT_EQ(operators.size(), 16u);
    wnd->SetQuality(2);
    EXPECT_TRUE(operators[0]->called("setStreamOption(0"));
    operators[1]->clearCalls();
    wnd->FocusBlock(2);
    wnd->MovePtz(1, -1, 0);
    wnd->GotoPreset(4);
    EXPECT_TRUE(operators[1]->called("movePtz(1,-1,0"));
    EXPECT_TRUE(operators[1]->called("callPreset(4"));
    operators[1]->answers.ptzAuthority = false;
    EXPECT_FALSE(wnd->IsAllowed(IRemotePatternTarget::Right::Ptz));
    operators[1]->answers.ptzAuthority = true;
    EXPECT_TRUE(wnd->IsAllowed(IRemotePatternTarget::Right::Ptz));
    wnd->OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(2, 0), true);
    EXPECT_TRUE(operators[1]->called("openStream"));
}

// The display option is announced by a posted message: the cells of every open pattern follow
// it, an alarm pop-up's cells keep their time bars hidden, and a cell in step keeps its time bar.
TEST_F(PatternWindowPipelineTest, OpenCellsFollowAChangedDisplayOption)
{
    wq::ViewerDisplayOption& option = wq::ViewerDisplayOption::instance();
    const wq::DisplayOptionValues before = option.values();
    struct Restore {
        const wq::DisplayOptionValues& values;
        ~Restore() { wq::ViewerDisplayOption::instance().setValues(values); }
    } restore{before};
    ASSERT_FALSE(before.timeLineShown) << "the time line is off unless the user turns it on";
    Make(16, u"STANDARD-2");
    CPatternWnd popup(4, u"STANDARD-2", true);
    ASSERT_TRUE(popup.CreatePattern(CRect(0, 0, 400, 300), &host, 2));
    popup.updateLayout();
    Pump();
    const auto shown = [&](CPatternWnd& pattern, size_t i) {
        return pattern.Cell(i)->IsTimeBarShown() && pattern.Cell(i)->GetTimeBar()->IsWindowVisible();
    };
    const auto allShown = [&](bool on) {
        for (size_t i = 0; i < 4; ++i)
            if (shown(*wnd, i) != on)
                return false;
        return true;
    };
    ASSERT_TRUE(allShown(false));

    wq::DisplayOptionValues values = before;
    values.timeLineShown = true;
    values.channelNameShown = false;
    values.timeStampShown = true;
    option.setValues(values);
    option.notifyWindows();
    ASSERT_TRUE(PumpUntil([&] { return allShown(true); }, std::chrono::seconds(20)));
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(operators[i]->displayFlags() & 0x8000u, 0u) << i;
        EXPECT_NE(operators[i]->displayFlags() & 0x200u, 0u) << i;
        CRect cell, viewer;
        wnd->Cell(i)->GetClientRect(&cell);
        wnd->Cell(i)->GetViewer()->GetClientRect(&viewer);
        EXPECT_EQ(viewer.Height(), cell.Height() - 6 - CViewerWndPanel::kTimeBarHeight) << i;
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(shown(popup, i)) << i;

    values.timeLineShown = false;
    option.setValues(values);
    option.notifyWindows();
    ASSERT_TRUE(PumpUntil([&] { return allShown(false); }, std::chrono::seconds(20)));
    wnd->SetSyncPlayback(true);
    EXPECT_TRUE(allShown(true)) << "in step, every cell has its time bar";
    wnd->SetSyncPlayback(false);
    EXPECT_TRUE(allShown(false));
}

TEST_F(PatternWindowPipelineTest, ARegionOfOneCellIsShownByAnotherThroughThePattern)
{
    Make(16, u"STANDARD-2");
    CViewerWndPanel* source = wnd->Cell(0);
    CViewerWndPanel* target = wnd->Cell(1);
    EXPECT_EQ(wnd->FindCell(1), source);
    EXPECT_EQ(wnd->FindCell(17), nullptr);
    EXPECT_EQ(wnd->FindCell(0), nullptr);
    ViewerRoi* door = source->GetViewer()->AddRoi(u"door", 0.1f, 0.1f, 0.4f, 0.4f);
    // What a dropped region payload names: viewer 1's first region, onto viewer 2.
    ASSERT_TRUE(target->MakeRoiViewerOf(1, 0));
    EXPECT_EQ(target->GetViewer()->GetShownRoi(), door);
    EXPECT_EQ(target->GetViewer()->GetRoiSource(), source->GetViewer());
    EXPECT_TRUE(operators[0]->called("addListener"));
    // A loaded viewer's saved link goes through the pattern too; a cell never shows its own region.
    EXPECT_FALSE(wnd->MakeRoiViewer(1, 1, door));
    EXPECT_FALSE(wnd->MakeRoiViewer(3, 20, door));
}

/** A click on a button of a cell's live/playback selector, as the user makes it. */
void Click(CButtonST& button)
{
    QWidget* widget = wq::mfc::WidgetOf(button);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->isVisible()) << "the selector is not on screen";
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(widget->width() / 2, widget->height() / 2));
    Pump();
}

// With the selector switched on, each cell floats it over the stream it opens in the stream's
// mode; a choice there moves the tile's pipeline and becomes the viewer's live flag in the
// copied pattern; the return to live and closing the cells take it back.
TEST_F(PatternWindowPipelineTest, TheTypeSelectorFollowsEachCellsStreamAndDecidesItsMode)
{
    Make(16, u"STANDARD-2");
    PatternInfo pattern(u"STANDARD-2");
    pattern.SetViewerCount(16);
    pattern.AddViewers(4);
    pattern.viewers[0].SetViewerType(ViewerInfo::kTypeStream);
    pattern.viewers[0].SetConnection(u"127.0.0.1", 4000, wq::MakeChannel(1, 0));
    pattern.viewers[1] = pattern.viewers[0];
    pattern.viewers[1].SetViewerId(2);
    pattern.viewers[1].SetLive(false);
    pattern.viewers[1].SetSeekTime(1.5e9);
    pattern.viewers[1].SetForward(false);
    pattern.viewers[1].SetSpeed(4);
    wnd->SetPattern(pattern);
    EXPECT_EQ(wnd->Cell(0)->TypeSelector(), nullptr) << "switched off: no selector";

    wnd->EnableTypeSelector(true);
    wnd->SetPattern(PatternInfo(u"STANDARD-1"));
    wnd->SetPattern(pattern);
    // The tiles' pipelines report what they opened before the choices below.
    for (const auto& op : operators)
        ASSERT_TRUE(op->waitIdle());
    Pump();
    CViewerTypeSelectorDlg* live = wnd->Cell(0)->TypeSelector();
    CViewerTypeSelectorDlg* playback = wnd->Cell(1)->TypeSelector();
    ASSERT_NE(live, nullptr);
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(wnd->Cell(2)->TypeSelector(), nullptr) << "an empty cell offers no choice";
    EXPECT_TRUE(live->IsWindowVisible());
    EXPECT_TRUE(live->getMode());
    EXPECT_FALSE(playback->getMode());
    CRect cell, own;
    wnd->Cell(0)->GetWindowRect(&cell);
    live->GetWindowRect(&own);
    EXPECT_NEAR(own.CenterPoint().x, cell.CenterPoint().x, 1) << "centred on its cell";
    EXPECT_NEAR(own.CenterPoint().y, cell.CenterPoint().y, 1);
    PatternInfo copied = wnd->CopyPattern();
    EXPECT_TRUE(copied.viewers[0].IsLive());
    EXPECT_FALSE(copied.viewers[1].IsLive());

    operators[0]->clearCalls();
    Click(live->PlaybackButton());
    ASSERT_TRUE(operators[0]->waitIdle());
    Pump();
    EXPECT_TRUE(operators[0]->called("changePlayback(0,1")) << "backward at the viewer's speed";
    operators[1]->clearCalls();
    Click(playback->LiveButton());
    ASSERT_TRUE(operators[1]->waitIdle());
    Pump();
    EXPECT_TRUE(operators[1]->called("switchToLive"));
    copied = wnd->CopyPattern();
    EXPECT_FALSE(copied.viewers[0].IsLive());
    EXPECT_TRUE(copied.viewers[1].IsLive());

    // The return to live: the first viewer's record still says playback, so its tile goes live
    // and its selector says so.
    ASSERT_FALSE(wnd->Cell(0)->GetViewerInfo().IsLive());
    operators[0]->clearCalls();
    wnd->SendMessage(RegisterWindowMessageW(u"WQ_PATTERN_MSG_AUTO_TO_LIVE"), 0, 0);
    EXPECT_TRUE(operators[0]->called("switchToLive"));
    EXPECT_TRUE(live->getMode());

    wnd->CloseAll();
    EXPECT_FALSE(live->IsWindowVisible());
    EXPECT_FALSE(wnd->Cell(0)->IsTypeSelectorShown());
}

// A mode changed without the selector, by a playback key sent to the focused viewer or by the
// control bar, is what the selector shows and what the copied viewer stores.
TEST_F(PatternWindowPipelineTest, AModeChangedByAKeyOrTheControlBarIsWhatTheSelectorShowsAndTheViewerStores)
{
    Make(16, u"STANDARD-2");
    wnd->EnableTypeSelector(true);
    CViewerWndPanel& cell = *wnd->Cell(0);
    cell.OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(2, 0), 1, true);
    const auto settle = [&] {
        Pump();
        ASSERT_TRUE(operators[0]->waitIdle());
        Pump();
    };
    const auto stored = [&] { return wnd->CopyPattern().viewers[0].ToPopupXml(1); };
    settle();
    ASSERT_TRUE(cell.TypeSelector()->getMode());
    wnd->OnViewerFocus(1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, wq::mfc::WidgetOf(*cell.GetViewer()));

    QTest::keyClick(focus, Qt::Key_S); //< backwards from the picture shown
    settle();
    EXPECT_TRUE(operators[0]->called("changePlayback(0,1"));
    EXPECT_FALSE(cell.TypeSelector()->getMode());
    EXPECT_EQ(stored().rfind(u"<wq:playback id='1' channel='2:0' seek_time=", 0), 0u) << wq::Utf16ToUtf8(stored());

    QTest::keyClick(focus, Qt::Key_Space); //< the control bar
    CButtonST& toLive = *wnd->ControlPanel()->GetButton(CVideoControlPanel::kToLive);
    ASSERT_TRUE(toLive.IsWindowVisible());
    ASSERT_TRUE(toLive.IsWindowEnabled());
    Click(toLive);
    settle();
    EXPECT_TRUE(cell.TypeSelector()->getMode());
    EXPECT_EQ(stored(), u"<wq:playlive id='1' channel='2:0' />");
}

// Cells that play in step take every playback command together, the selector's choices as
// much as the keys: one choice moves every synchronised viewer, and each selector and each
// copied viewer shows the mode its own viewer took. Out of step, a choice moves its cell alone.
TEST_F(PatternWindowPipelineTest, InStepAChoiceOnOneSelectorMovesEveryViewerAndEverySelectorShowsIt)
{
    Make(16, u"STANDARD-2");
    wnd->EnableTypeSelector(true);
    for (size_t i = 0; i < 3; ++i)
        wnd->Cell(i)->OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(uint32_t(i + 1), 0), 1, true);
    const auto settle = [&] {
        Pump();
        for (const auto& op : operators)
            ASSERT_TRUE(op->waitIdle());
        Pump();
    };
    const auto modes = [&] {
        std::string shown;
        const PatternInfo copied = wnd->CopyPattern();
        for (size_t i = 0; i < 3; ++i) {
            shown += wnd->Cell(i)->TypeSelector()->getMode() ? 'L' : 'P';
            shown += copied.viewers[i].IsLive() ? 'L' : 'P';
        }
        return shown;
    };
    settle();
    ASSERT_EQ(modes(), "LLLLLL");
    wnd->SetSyncPlayback(true);
    settle();
    ASSERT_EQ(modes(), "LLLLLL") << "the cells align on the focused one, live";

    Click(wnd->Cell(1)->TypeSelector()->PlaybackButton());
    settle();
    EXPECT_EQ(modes(), "PPPPPP") << "selector and record of each cell, in order";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(operators[i]->called("changePlayback(0,1")) << i;

    // The keys of the focused cell go through the same synchronised playback.
    wnd->OnViewerFocus(3);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, wq::mfc::WidgetOf(*wnd->Cell(2)->GetViewer()));
    QTest::keyClick(focus, Qt::Key_Q);
    settle();
    EXPECT_EQ(modes(), "LLLLLL");

    // The return to live visits every cell: each tile is asked once, not once for every cell.
    Click(wnd->Cell(0)->TypeSelector()->PlaybackButton());
    settle();
    ASSERT_EQ(modes(), "PPPPPP");
    for (const auto& op : operators)
        op->clearCalls();
    wnd->SendMessage(RegisterWindowMessageW(u"WQ_PATTERN_MSG_AUTO_TO_LIVE"), 0, 0);
    settle();
    EXPECT_EQ(modes(), "LLLLLL");
    for (size_t i = 0; i < 3; ++i) {
        const std::vector<std::string> calls = operators[i]->calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "switchToLive(0)"), 1) << i;
    }

    wnd->SetSyncPlayback(false);
    settle();
    for (const auto& op : operators)
        op->clearCalls();
    Click(wnd->Cell(0)->TypeSelector()->PlaybackButton());
    settle();
    EXPECT_EQ(modes(), "PPLLLL");
    EXPECT_FALSE(operators[1]->called("changePlayback"));
}

// A right click on an empty cell of an ordinary pattern drops its viewer's menu down with what
// opens something in the cell: at first, and also in a cell that an alarm pop-up used while the
// view showed a layout without it (the pop-up's cells offer no menu while it shows).
TEST_F(PatternWindowPipelineTest, ARightClickOnAnEmptyCellOffersItsMenu)
{
    Make(16, u"STANDARD-2");
    // What the menu shows; the menu is closed again. A cell without a menu is asked directly, as
    // a right click there would leave a watch for a menu behind.
    const auto menuOf = [&](size_t cell) {
        CMenu built;
        wnd->Cell(cell)->GetViewer()->BuildContextMenu(built);
        QWidget* viewer = wq::mfc::WidgetOf(*wnd->Cell(cell)->GetViewer());
        if (built.GetMenuItemCount() == 0 || !viewer || !viewer->isVisible())
            return std::string(built.GetMenuItemCount() == 0 ? "(no menu)" : "(not shown)");
        auto shown = std::make_shared<QStringList>();
        wq::mfc::test::InMenus({[shown](QMenu* m) {
            for (const QAction* a : m->actions())
                *shown << (a->isSeparator() ? QString("-") : a->text());
            m->close();
        }});
        QTest::mouseClick(viewer, Qt::RightButton, {}, viewer->rect().center());
        PumpUntil([&] { return !shown->isEmpty(); });
        return shown->join("|").toStdString();
    };
    EXPECT_EQ(menuOf(2), "Open AVA File");

    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-1"));
    PatternInfo alarm(u"STANDARD-2");
    alarm.SetViewerCount(4);
    alarm.AddViewers(4);
    ASSERT_TRUE(wnd->ShowAlarmPopup(u"127.0.0.1", 4000, alarm));
    EXPECT_EQ(menuOf(2), "(no menu)") << "a pop-up's cell";
    wnd->CloseAlarmPopup();
    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-2"));
    for (size_t cell = 0; cell < 4; ++cell)
        EXPECT_EQ(menuOf(cell), "Open AVA File") << "cell " << cell + 1;
}

// The main view hides its pattern while another mode shows and brings it back: the cameras of
// the cells that the layout on show left out are kept too, and come back (live, as they were
// before their cells were hidden) when a layout places their cells again; until then their cells
// hold no stream. Hidden twice before that, they are still kept.
TEST_F(PatternWindowPipelineTest, AViewHiddenInOneByOneGivesEveryCameraBackToTheNextLayout)
{
    Make(16, u"STANDARD-4");
    PatternInfo pattern(u"STANDARD-4");
    pattern.SetViewerCount(16);
    pattern.AddViewers(16);
    for (uint32_t i = 0; i < 16; ++i) {
        pattern.viewers[i].SetViewerType(ViewerInfo::kTypeStream);
        pattern.viewers[i].SetConnection(u"127.0.0.1", 4000, wq::MakeChannel(i + 1, 0));
    }
    wnd->SetPattern(pattern);
    const auto settle = [&] {
        Pump();
        for (const auto& op : operators)
            ASSERT_TRUE(op->waitIdle());
        Pump();
    };
    const auto shown = [&](size_t i) { return wnd->Cell(i)->GetViewerInfo().ToPopupXml(int32_t(i + 1)); };
    const auto live = [](size_t i) {
        return u"<wq:playlive id='" + wq::Utf8ToUtf16(std::to_string(i + 1)) + u"' channel='" +
               wq::Utf8ToUtf16(std::to_string(i + 1)) + u":0' />";
    };
    settle();
    ASSERT_EQ(shown(15), live(15));

    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-1"));
    settle();
    EXPECT_TRUE(operators[1]->called("pause")) << "a hidden cell pauses its stream";
    for (int round = 0; round < 2; ++round) {
        wnd->Suspend();
        wnd->Resume();
        settle();
    }
    EXPECT_EQ(shown(0), live(0));
    EXPECT_TRUE(Visible(1));
    for (size_t i = 1; i < 16; ++i)
        EXPECT_EQ(wnd->Cell(i)->GetViewerInfo().GetViewerType(), ViewerInfo::kTypeNone) << "cell " << i + 1;

    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-4"));
    settle();
    for (size_t i = 0; i < 16; ++i) {
        EXPECT_TRUE(Visible(int32_t(i + 1))) << "cell " << i + 1;
        EXPECT_EQ(shown(i), live(i)) << "cell " << i + 1;
    }

    // A camera removed while its cell waits does not come back.
    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-1"));
    wnd->Suspend();
    wnd->Resume();
    wnd->RemoveCamera(u"127.0.0.1", u"3:0");
    ASSERT_TRUE(wnd->ChangeLayout(u"STANDARD-2"));
    settle();
    EXPECT_EQ(shown(1), live(1));
    EXPECT_EQ(wnd->Cell(2)->GetViewerInfo().GetViewerType(), ViewerInfo::kTypeNone);
}

/** Keys as they arrive at the pattern window's pre-translation. */
class PatternKeysTest : public PatternWindowPipelineTest {
protected:
    bool Key(UINT key, UINT message = WM_KEYDOWN, LPARAM lParam = 0)
    {
        MSG msg{wnd->GetSafeHwnd(), message, key, lParam, 0, {}};
        return wnd->PreTranslateMessage(&msg);
    }
    wq::test::FakeViewerOperator& Focused() { return *operators[size_t(wnd->FocusIndex())]; }
};

TEST_F(PatternKeysTest, WithoutAFocusedCellKeysAreSwallowed)
{
    Make(16, u"STANDARD-2");
    ASSERT_FALSE(wnd->IsFocusSet());
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(Key('Z'));
    EXPECT_FALSE(wnd->IsMaximizedNow());
}

TEST_F(PatternKeysTest, TheKeyTableActsOnTheFocusedCell)
{
    Make(16, u"STANDARD-2");
    wnd->OnViewerFocus(2);
    wnd->Cell(1)->OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(2, 0), 1, true);
    struct Case {
        UINT key;
        const char* call;
    };
    const Case cases[] = {{'A', "step(0"}, {'D', "step(1"}, {'Q', "switchToLive"}, {VK_NUMPAD0, "callPreset(0"},
                          {VK_NUMPAD9, "movePtz(5,5,0"}, {VK_ADD, "movePtz(0,0,5"}};
    for (const Case& c : cases) {
        Focused().clearCalls();
        EXPECT_TRUE(Key(c.key)) << c.call;
        EXPECT_TRUE(Focused().called(c.call)) << c.call;
    }
    // The same keypad move twice is sent once; the key's release stops the camera.
    Focused().clearCalls();
    Key(UINT(0x64) /* keypad 4 */);
    Key(UINT(0x64) /* keypad 4 */);
    EXPECT_EQ(Focused().calls().size(), 1u);
    EXPECT_TRUE(Key(UINT(0x64) /* keypad 4 */, WM_KEYUP));
    EXPECT_TRUE(Focused().called("movePtz(0,0,0"));

    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(wnd->IsMaximizedNow());
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_TRUE(Key(VK_SPACE));
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_TRUE(Key('P'));
    EXPECT_EQ(wnd->Quality(), 1);
    EXPECT_TRUE(Key(VK_RIGHT)); // from block 2, the top row's right end: stays
    EXPECT_EQ(wnd->FocusIndex(), 1);
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(wnd->FocusIndex(), 3);
    EXPECT_TRUE(Key(VK_LEFT));
    EXPECT_EQ(wnd->FocusIndex(), 2);
    EXPECT_TRUE(Key('3')); // a number goes to the tool bar
    EXPECT_EQ(control.calls.back(), "number 51");
    EXPECT_FALSE(Key('Z'));
}

TEST_F(PatternKeysTest, EscapeLeavesAMaximisedCellFirst)
{
    // Escape goes back from a maximised cell to the whole pattern; without one it switches full
    // screen, as before.
    Make(16, u"STANDARD-2");
    wnd->OnViewerFocus(2);
    EXPECT_TRUE(Key(VK_RETURN));
    ASSERT_TRUE(wnd->IsMaximizedNow());
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_FALSE(wnd->IsMaximizedNow());
    EXPECT_FALSE(wnd->IsFullScreen()) << "Escape took the maximised cell full screen";
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_TRUE(wnd->IsFullScreen());
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_FALSE(wnd->IsFullScreen());
}

TEST_F(PatternKeysTest, TheControlStripsKeysAreItsOwnAndEscapeThereHidesIt)
{
    // Keys for the strip's controls (a button's Space and Return, the speeds' arrows) are not
    // the pattern's; Escape there hides the strip and gives the keys to the chosen cell.
    Make(16, u"STANDARD-2");
    wnd->OnViewerFocus(2);
    wnd->ShowControlBar(true);
    CWnd* minuteAgo = wnd->ControlPanel()->GetDlgItem(CVideoControlPanel::kFirstButton + CVideoControlPanel::k1MinAgo);
    ASSERT_NE(minuteAgo, nullptr);
    const auto stripKey = [&](UINT key) {
        MSG msg{minuteAgo->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        return wnd->PreTranslateMessage(&msg) != FALSE;
    };
    EXPECT_FALSE(stripKey(VK_SPACE));
    EXPECT_FALSE(stripKey(VK_RETURN));
    EXPECT_FALSE(stripKey(VK_RIGHT));
    EXPECT_TRUE(wnd->IsControlBarShown());
    EXPECT_FALSE(wnd->IsMaximizedNow());
    EXPECT_EQ(wnd->FocusIndex(), 1);
    EXPECT_TRUE(stripKey(VK_ESCAPE));
    EXPECT_FALSE(wnd->IsControlBarShown());
    EXPECT_EQ(::GetFocus(), wnd->Cell(1)->GetViewer()->GetSafeHwnd());
}

TEST_F(PatternKeysTest, AGivenCameraGoesIntoTheChosenCellAndTheKeysStayWhereTheyAre)
{
    // What a side tree gives by the keys (its drag's payload) goes into the chosen cell: the
    // first block's until the operator chooses another.
    Make(16, u"STANDARD-2");
    CWnd elsewhere;
    ASSERT_TRUE(elsewhere.CreateEx(0, nullptr, u"tree", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &host, 9));
    elsewhere.SetFocus();
    const std::u16string camera = u"<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='x'>"
                                  u"<wq:channel vantor_ip='127.0.0.1' vantor_stream_port='4000' channel_id='3:0'/></wq:msgbody>";
    ASSERT_TRUE(wnd->ShowInChosenCell(camera));
    EXPECT_EQ(wnd->Cell(0)->GetViewerInfo().Connection().GetChannelText(), u"3:0");
    EXPECT_EQ(::GetFocus(), elsewhere.GetSafeHwnd()) << "the keys left where the camera was chosen";
    wnd->OnViewerFocus(4);
    elsewhere.SetFocus();
    ASSERT_TRUE(wnd->ShowInChosenCell(camera));
    EXPECT_EQ(wnd->Cell(3)->GetViewerInfo().Connection().GetChannelText(), u"3:0");
    wnd->ShowWindow(SW_HIDE);
    EXPECT_FALSE(wnd->ShowInChosenCell(camera)) << "shown in a pattern not on show";
}

TEST_F(PatternKeysTest, AltKeysActOnEveryCellOfTheLayout)
{
    Make(16, u"STANDARD-2");
    wnd->OnViewerFocus(1);
    for (size_t i = 0; i < 4; ++i)
        wnd->Cell(i)->OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(uint32_t(i + 1), 0), 1, true);
    for (auto& op : operators)
        op->clearCalls();
    constexpr LPARAM kAlt = LPARAM(1) << 29;
    EXPECT_TRUE(Key('Q', WM_SYSKEYDOWN, kAlt));
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(operators[i]->called("switchToLive")) << i;
    EXPECT_FALSE(operators[4]->called("switchToLive"));
    // F10 alone records the focused cell for 30 seconds.
    EXPECT_TRUE(Key(VK_F10, WM_SYSKEYDOWN));
    EXPECT_TRUE(operators[0]->called("manualRecord(30"));
    EXPECT_FALSE(operators[1]->called("manualRecord"));
}

// K switches full decoding for the focused cell; the control bar's speed panel marks it at once.
TEST_F(PatternKeysTest, KSwitchesFullDecodingAndTheSpeedPanelShowsIt)
{
    Make(16, u"STANDARD-2");
    wnd->Cell(1)->OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(2, 0), 1, true);
    wnd->ShowControlBar(true);
    wnd->OnViewerFocus(2);
    ASSERT_EQ(QApplication::focusWidget(), wq::mfc::WidgetOf(*wnd->Cell(1)->GetViewer()));
    struct PaintCounter final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    QWidget* speed = wq::mfc::WidgetOf(*wnd->ControlPanel()->GetSpeedPanel());
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(speed->isVisible());
    Pump();
    speed->installEventFilter(&counter);
    const auto marked = [&] {
        const QImage shot = wq::mfc::GrabWindow(wnd->ControlPanel()->GetSpeedPanel()->m_hWnd);
        int yellow = 0;
        for (int y = 0; y < 14 && y < shot.height(); ++y)
            for (int x = 0; x < 20 && x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y); // the mark's yellow, smoothed at its edges
                yellow += c.red() > 180 && c.green() > 180 && c.blue() < 100;
            }
        return yellow > 0;
    };
    EXPECT_FALSE(marked());
    counter.paints = 0;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    EXPECT_TRUE(wnd->Cell(1)->GetViewer()->IsFullDecode());
    EXPECT_TRUE(PumpUntil([&] { return counter.paints > 0; })) << "the panel is drawn again";
    EXPECT_TRUE(marked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K);
    EXPECT_FALSE(wnd->Cell(1)->GetViewer()->IsFullDecode());
    EXPECT_FALSE(marked());
    speed->removeEventFilter(&counter);
}

// A stream's active alarms make its cell's border blink with the pattern.
TEST_F(PatternWindowPipelineTest, AStreamsActiveAlarmsBlinkItsCellsBorder)
{
    Make(16, u"STANDARD-2");
    wnd->KillTimer(CPatternWnd::kBlinkTimer); // the test ticks itself
    CViewerWndPanel& cell = *wnd->Cell(2);
    cell.OpenStream(u"127.0.0.1", 4000, wq::MakeChannel(3, 0), 1, true);
    operators[2]->emitAlarmCount(1);
    ASSERT_TRUE(operators[2]->waitIdle());
    bool seen[2] = {false, false};
    for (int tick = 0; tick < 2; ++tick) {
        Pump();
        wnd->SendMessage(WM_TIMER, CPatternWnd::kBlinkTimer);
        seen[cell.IsAlarmBlinkOn() ? 1 : 0] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "the border goes on and off in turn";
    EXPECT_FALSE(wnd->Cell(1)->IsAlarmBlinkOn()) << "a cell without alarms does not blink";
    // No alarm left: the border is put out and stays out.
    operators[2]->emitAlarmCount(0);
    ASSERT_TRUE(operators[2]->waitIdle());
    Pump();
    for (int tick = 0; tick < 2; ++tick) {
        wnd->SendMessage(WM_TIMER, CPatternWnd::kBlinkTimer);
        EXPECT_FALSE(cell.IsAlarmBlinkOn()) << tick;
    }
}

} // namespace
