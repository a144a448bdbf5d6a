// The pipeline's signal headers come before Qt's, whose keyword macros they would meet.
#include "sdrv/viewer/testing/FakeViewerOperator.h"

#include "Pelion/viewer/control/IViewerEventHandler.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/dnd/IDragDropHandler.h"
#include "Pelion/viewer/model/ViewerInfo.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/window/CViewerWnd.h"
#include "platform/mfc/Cursor.h"
#include "platform/mfc/QtBridge.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using viewer_test::Pump;

namespace {

// Stands in for both sides of a viewer's cell, its event handler and its drop target, and counts
// just two things: clicks passed up to the cell and drags started. The other answers are fixed, so
// no drop is accepted and no test depends on the cell's state.
struct Cell final : IViewerEventHandler, IDragDropHandler {
    int clicks = 0;
    int drags = 0;
    bool OnViewerClicked() override { return ++clicks > 0; }
    bool QueryHost() override { return false; }
    void SetHighlight(int32_t) override {}
    void SetSelected(bool) override {}
    void Close() override {}
    void Refresh() override {}
    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override { return FALSE; }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override { return DROPEFFECT_NONE; }
    void StartDrag() override { ++drags; }
    void OnDragRegion(const ViewerRoi*) override {}
};

// Input enters through the Qt widget of a real viewer window, and the outcome is read from the
// fake operator's log as text lines such as ptzMove(O,100,100,0). The viewer starts as a live
// stream with pan-tilt-zoom authority, so a test has only to take away what it wants refused.
class ViewerMouseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(viewer.CreateViewer(CRect(0, 0, 320, 240), &parent, 1));
        viewer.SetEventHandler(&cell);
        viewer.SetDragDropHandler(&cell);
        info.SetViewerType(ViewerInfo::kTypeStream);
        info.SetLive(true);
        fake->answers.ptzAuthority = true;
        // Pumping before the log is cleared keeps calls caused by creation and set-up out of a
        // test's counts.
        Pump();
        fake->clearCalls();
    }
    void TearDown() override
    {
        viewer.DestroyWindow();
        parent.DestroyWindow();
    }

    QWidget* Widget() { return wq::mfc::WidgetOf(viewer); }
    // Mouse input arrives at the window under the pointer, as the user's does.
    void Press(QPoint at, Qt::KeyboardModifiers keys = {}) { QTest::mousePress(Widget(), Qt::LeftButton, keys, at); }
    void Release(QPoint at, Qt::KeyboardModifiers keys = {}) { QTest::mouseRelease(Widget(), Qt::LeftButton, keys, at); }
    // The event names no button as changed but the left one as held, which is how a drag differs
    // from a plain move. sendEvent returns after the viewer has handled it.
    void DragTo(QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), Widget()->mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Widget(), &move);
    }
    // The delta is Qt's angle in eighths of a degree: 120 is one notch, and a negative value turns
    // the other way.
    void Wheel(int delta, QPoint at = QPoint(100, 100))
    {
        QWheelEvent wheel(QPointF(at), Widget()->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Widget(), &wheel);
    }
    // Keys go to the widget that has the focus.
    void Key(Qt::Key key)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key);
    }
    // Whole lines are compared, so a zoom step of 10 is not counted as one of -10. The local copy
    // gives both iterators the same list.
    int Count(const std::string& line) const
    {
        const std::vector<std::string> calls = fake->calls();
        return int(std::count(calls.begin(), calls.end(), line));
    }
    /** Runs the window's timers until the line was called (bounded). */
    bool WaitFor(const std::string& line)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (Count(line) == 0 && std::chrono::steady_clock::now() < end)
            QTest::qWait(5);
        // Counted again because the line may have come during the last wait, just as the time ran
        // out.
        return Count(line) > 0;
    }
    // The message is sent, not posted, so the timer's work is done on return and a test need not
    // wait for its period.
    void Tick(UINT_PTR timer) { ::SendMessageW(viewer.GetSafeHwnd(), WM_TIMER, timer, 0); }

    std::shared_ptr<wq::test::FakeViewerOperator> fake = std::make_shared<wq::test::FakeViewerOperator>();
    ViewerInfo info{3};
    CWnd parent;
    // Takes the address of info and a share of fake, so both must be declared above it.
    CViewerWnd viewer{&info, fake};
    Cell cell;
};

// Each key toggles its mode: O gives the character 'O' and mode 1, Z gives 'D' and mode 2.
TEST_F(ViewerMouseTest, TheKeysSwitchTheModesAndTellTheStrips)
{
    Press(QPoint(10, 10));
    Release(QPoint(10, 10));
    ASSERT_EQ(QApplication::focusWidget(), Widget()); //< a click focuses the viewer
    Key(Qt::Key_O);
    EXPECT_EQ(viewer.GetMouseModeChar(), 'O');
    EXPECT_EQ(info.GetMouseMode(), 1);
    EXPECT_EQ(Count("enterMouseMode(O)"), 1);
    Key(Qt::Key_O);
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    EXPECT_EQ(Count("leaveMouseMode(O)"), 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(viewer.GetMouseModeChar(), 'D');
    EXPECT_EQ(info.GetMouseMode(), 2);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    Key(Qt::Key_Z);
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    // No digital zoom of a multi-sensor stream, no pan-tilt-zoom without the right.
    fake->answers.multiSensor = true;
    // The same key worked a moment ago, so the viewer must ask for the stream's abilities at each
    // key press and not keep an earlier answer.
    Key(Qt::Key_Z);
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    fake->answers.ptzAuthority = false;
    Key(Qt::Key_O);
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    EXPECT_FALSE(viewer.HasPtz());
    EXPECT_FALSE(viewer.IsPtzAvailable());
}

TEST_F(ViewerMouseTest, ADragMovesTheCameraOnlyBeyondTheDeadZoneAndStopsAfterRelease)
{
    viewer.SetMouseMode(1);
    Press(QPoint(100, 100));
    EXPECT_EQ(Count("ptzMove(O,100,100,0)"), 1); //< at once
    DragTo(QPoint(102, 101));                      //< 2² + 1² = 5: not enough
    // The dead zone is measured from the press at (100, 100) as a squared distance, so its limit
    // lies between the 5 refused here and the 8 accepted below.
    Tick(CViewerWnd::kPtzMoveTimer);
    EXPECT_EQ(Count("ptzMove(O,102,101,0)"), 0);
    DragTo(QPoint(102, 102)); //< 8
    Tick(CViewerWnd::kPtzMoveTimer);
    EXPECT_EQ(Count("ptzMove(O,102,102,0)"), 1);
    Tick(CViewerWnd::kPtzArrowTimer);
    EXPECT_EQ(Count("setPtzArrow(102,102)"), 1);
    // The release clears the arrow at once, but the stop comes from a timer; hence a count for the
    // one and a wait for the other.
    Release(QPoint(102, 102));
    EXPECT_EQ(Count("setPtzArrow(0,0)"), 1);
    EXPECT_TRUE(WaitFor("ptzMove(O,0,0,0)")); //< the stop, 33 ms later
    // A click on the left edge still moves: only (0, 0) means no point.
    fake->clearCalls();
    Press(QPoint(0, 50));
    EXPECT_EQ(Count("ptzMove(O,0,50,0)"), 1);
    Release(QPoint(0, 50));
}

TEST_F(ViewerMouseTest, ACtrlClickCentresTheCameraInsteadOfMovingIt)
{
    viewer.SetMouseMode(1);
    fake->clearCalls();
    Press(QPoint(60, 40), Qt::ControlModifier);
    EXPECT_TRUE(WaitFor("ptzMoveToCenter(O,60,40)"));
    Release(QPoint(60, 40), Qt::ControlModifier);
    // Gives a late move the chance to reach the log before the loop looks for one.
    Pump();
    // The opening bracket in the prefix matters: without it the expected ptzMoveToCenter line
    // would match too.
    for (const std::string& call : fake->calls())
        EXPECT_NE(call.rfind("ptzMove(", 0), 0u) << call;
}

TEST_F(ViewerMouseTest, WheelNotchesOfOneTurnMakeOneZoomStepThenAStop)
{
    viewer.SetMouseMode(1);
    fake->clearCalls();
    Wheel(120);
    Wheel(120);
    Wheel(120);
    EXPECT_TRUE(WaitFor("ptzMove(O,0,0,10)"));
    EXPECT_TRUE(WaitFor("ptzMove(O,0,0,0)"));
    // Counted only after the stop has come, so a second step from the same turn would show.
    EXPECT_EQ(Count("ptzMove(O,0,0,10)"), 1);
    Wheel(-120);
    EXPECT_TRUE(WaitFor("ptzMove(O,0,0,-10)"));
    Wheel(0); //< nothing
    Pump();
    EXPECT_EQ(Count("ptzMove(O,0,0,-10)"), 1);
}

TEST_F(ViewerMouseTest, DigitalZoomPansByTheMouseAndZoomsByTheWheel)
{
    viewer.SetMouseMode(2);
    fake->clearCalls();
    // Here each notch counts and the call is made at once: 240 / 120 gives two levels, -120 / 120
    // gives minus one.
    Wheel(240);
    EXPECT_EQ(Count("changeZoomLevel(D,2)"), 1);
    Wheel(-120);
    EXPECT_EQ(Count("changeZoomLevel(D,-1)"), 1);
    Press(QPoint(50, 50));
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_SIZEALL));
    DragTo(QPoint(60, 45));
    EXPECT_EQ(Count("ptzMove(D,10,-5,0)"), 1);
    // Pans are measured from the last point, not from the press: 63 - 60 = 3 and 45 - 45 = 0.
    // Measured from the press at (50, 50) it would be (13, -5), and the picture would move twice.
    Release(QPoint(63, 45));
    EXPECT_EQ(Count("ptzMove(D,3,0,0)"), 1);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
    EXPECT_EQ(viewer.GetMouseModeChar(), 'D'); //< a device mode stays
}

TEST_F(ViewerMouseTest, InNormalModeAPressAndMoveDragsTheViewerAndADoubleClickGoesToTheCell)
{
    Press(QPoint(30, 30));
    DragTo(QPoint(40, 30));
    DragTo(QPoint(50, 30));
    Release(QPoint(50, 30));
    EXPECT_EQ(cell.drags, 1); //< one drag per press
    // The count of 1 also shows that the plain press and release before it did not reach the cell
    // as a click.
    QTest::mouseDClick(Widget(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(cell.clicks, 1);
    for (const std::string& call : fake->calls())
        EXPECT_EQ(call.find("ptzMove"), std::string::npos) << call;
}

TEST_F(ViewerMouseTest, ResetLeavesTheModeAndTheKeypadMovesTheCamera)
{
    viewer.SetMouseMode(1);
    viewer.Reset();
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    EXPECT_EQ(info.GetMouseMode(), 0);
    // The keypad's call is logged as movePtz, unlike the mouse's ptzMove, and needs no mouse mode.
    viewer.MovePtz(3, -2, 0);
    EXPECT_EQ(fake->calls().back(), "movePtz(3,-2,0)");
}

// The fixture is not used because it always supplies an operator. With a null one, presses must
// pass without a call and both modes must be refused, leaving the character at 0.
TEST(ViewerMouseNoOperatorTest, ClicksWithoutAPipelineDoNothing)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    ViewerInfo info{1};
    CViewerWnd viewer(&info, nullptr);
    ASSERT_TRUE(viewer.CreateViewer(CRect(0, 0, 100, 100), &parent, 1));
    info.SetViewerType(ViewerInfo::kTypeStream);
    QWidget* widget = wq::mfc::WidgetOf(viewer);
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
    viewer.SetMouseMode(1);
    viewer.SetMouseMode(2);
    EXPECT_EQ(viewer.GetMouseModeChar(), 0);
    EXPECT_FALSE(viewer.IsPtzAvailable());
    viewer.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
