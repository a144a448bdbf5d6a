/*
 * Drives the real time bar window through messages and mouse events, with a fake viewer, a fixed
 * clock and a one-record profiler around it. Input goes in as viewer notifications, window
 * commands or Qt events, and the results are read from the bar's model, from the calls the fake
 * viewer logged or from the painted pixels. Sent messages and events are handled before the call
 * returns, while posted ones need Pump before anything can be checked. The display options, the
 * message box and the colour chooser are shared by the whole process, so tests that replace or
 * change them put them back.
 */
#include "Nimbra/button/CButtonST.h"
#include "Nimbra/controls/ColourChooser.h"
#include "Pelion/viewer/control/ViewerMessages.h"
#include "Pelion/viewer/tests/ViewerTestSupport.h"
#include "Pelion/viewer/timebar/CTimeBarCtrlGdiplus.h"
#include "Pelion/viewer/timebar/CTimeBarIndicator.h"
#include "Pelion/viewer/timebar/TimeBarDisplayOption.h"
#include "TarselCommon/controls/CMessageBox.h"
#include "platform/mfc/QtBridge.h"
#include "xutil/timestamp.h"

#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using viewer_test::FakeViewer;
using viewer_test::Pump;

namespace {

constexpr double kWindowNow = 1700000000.0;

// Time stands still, so the positions and ranges derived from it can be compared exactly. The
// value still fits the 32-bit seconds it is cast to.
class FixedClock final : public wq::Clock {
public:
    wq::TimeValue Now() const override { return wq::TimeValue(int32_t(kWindowNow)); }
};

// A profiler that hands over one alarm record and counts the bar's requests.
class OneRecordProfiler final : public wq::IProfilerSource {
public:
    int ranges = 0;
    int fills = 0;
    bool Reg(wq::IProfilerListener*) override { return true; }
    void UnReg(wq::IProfilerListener*) override {}
    void notify(uint32_t) override {}
    void updateRangeOfInterest(wq::IProfilerListener*, double, double, bool) override { ++ranges; }
    void queryProfilerData(double, double, bool) override {}
    // Answers within the call itself: the listener has its record, 60 s at full level and of kind
    // 8, before fill returns.
    void fill(wq::IProfilerListener* listener) override
    {
        ++fills;
        listener->setRanges(wq::ProfilerRanges{{int64_t(kWindowNow), {kWindowNow + 60, 16}}}, 8);
    }
};

class TimeBarWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TimeBarDisplayOption::Instance().ResetToDefaults();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1100, 120), nullptr, 0));
        // The clock and the profiler are attached before the window is created, so from its first
        // moment it works with the fixed time and the single record.
        bar.SetClock(&clock);
        bar.SetProfilerSource(&profiler);
        // The size gives a main strip of 1000 pixels from x = 52 for 300 s, which puts the middle
        // of the range at x = 552.
        ASSERT_TRUE(bar.CreatePanel(CRect(0, 0, 1052, 76), &parent, 1));
        // The same fake plays both roles, so seeks and loop commands end up in one call log, in
        // the order they were made.
        bar.SetViewer(&viewer);
        bar.SetPlaybackSource(&viewer);
        Pump();
    }
    void TearDown() override
    {
        // The child window goes before its parent, while the clock, profiler and viewer it points
        // to still exist.
        bar.DestroyWindow();
        parent.DestroyWindow();
        TimeBarDisplayOption::Instance().ResetToDefaults();
    }

    // Returns only after the message loop has run, so a test can check the bar's reaction right
    // away.
    void Post(uint32_t message)
    {
        viewer.NotifyAll(message);
        Pump();
    }
    QWidget* Widget() { return wq::mfc::WidgetOf(bar); }

    // The helpers stand before the bar, so they are destroyed after it and its pointers to them
    // stay valid for its whole life.
    FixedClock clock;
    OneRecordProfiler profiler;
    FakeViewer viewer;
    CWnd parent;
    CTimeBarCtrlGdiplus bar{TimeBarModel::kFullBar};
};

TEST_F(TimeBarWindowTest, FollowsTimestampsPostedByTheViewer)
{
    // The fraction must be dropped: 7200.4 s past the fixed time puts the cursor at 7200. Half of
    // the 300 s range then lies before it, hence the 150 below.
    viewer.currentTime = kWindowNow + 7200.4;
    Post(viewer_msg::UpdateTimestamp());
    EXPECT_EQ(bar.Model().pivot().tCursor, kWindowNow + 7200);
    EXPECT_TRUE(bar.Model().indicatorValid);
    EXPECT_EQ(bar.Model().pivot().tMainStart, kWindowNow + 7200 - 150); //< first timestamp re-centres
    // A reset takes the cursor back to the clock's time, not to the last timestamp received.
    Post(viewer_msg::Reset());
    EXPECT_FALSE(bar.Model().indicatorValid);
    EXPECT_EQ(bar.Model().pivot().tCursor, kWindowNow);
}

TEST_F(TimeBarWindowTest, DoubleClickSeeksThroughTheControl)
{
    // Read before the click, since the seek moves the cursor and may change what the pixel stands
    // for.
    const double picked = bar.Model().MainTime(552);
    QTest::mouseDClick(Widget(), Qt::LeftButton, {}, QPoint(552, 30));
    Pump();
    ASSERT_FALSE(viewer.calls.empty());
    EXPECT_EQ(viewer.calls.back(), "SeekTo " + std::to_string(int(picked)));
    EXPECT_EQ(bar.Model().pivot().tCursor, picked);
}

TEST_F(TimeBarWindowTest, DraggingTheCursorSeeksOnlyOnRelease)
{
    viewer.currentTime = kWindowNow;
    // Set by hand, as no timestamp has reached this bar and its cursor would otherwise not count
    // as valid.
    bar.Model().indicatorValid = true;
    const int x = bar.Model().indicatorX;
    // Two pixels beside the cursor still take hold of it. The move then goes 100 pixels left,
    // which is 30 s.
    QTest::mousePress(Widget(), Qt::LeftButton, {}, QPoint(x + 2, 30));
    // Built by hand so that the event states that the left button is held during the move.
    QMouseEvent move(QEvent::MouseMove, QPointF(x - 98, 30), Widget()->mapToGlobal(QPointF(x - 98, 30)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Widget(), &move);
    // 5 is the mode while the cursor is dragged, 0 the idle one. The viewer must hear nothing
    // until the button is released, and then exactly one seek.
    EXPECT_EQ(bar.Model().dragMode, 5);
    EXPECT_TRUE(viewer.calls.empty());
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, QPoint(x - 98, 30));
    Pump();
    ASSERT_EQ(viewer.calls.size(), 1u);
    EXPECT_EQ(viewer.calls[0].substr(0, 7), "SeekTo ");
    EXPECT_EQ(bar.Model().dragMode, 0);
}

TEST_F(TimeBarWindowTest, WheelZoomsAroundTheRange)
{
    // An angle of 120 is one notch of the wheel. Turned forward it shortens the range to four
    // fifths, from 300 s to 240 s.
    QWheelEvent wheel(QPointF(552, 30), Widget()->mapToGlobal(QPointF(552, 30)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Widget(), &wheel);
    Pump();
    EXPECT_NEAR(bar.Model().pivot().tMainEnd - bar.Model().pivot().tMainStart, 240, 1e-6);
}

TEST_F(TimeBarWindowTest, ContextMenuEntriesFollowTheBarAndTheViewer)
{
    // Builds a new menu each time, without showing it, because the entries depend on the state of
    // the bar and the viewer at that moment. Separators report the id 0.
    const auto ids = [&] {
        CMenu menu;
        bar.BuildContextMenu(menu);
        std::vector<UINT> out;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            out.push_back(menu.GetMenuItemID(i));
        return out;
    };
    using B = CTimeBarCtrlGdiplus;
    const UINT separator = 0;
    EXPECT_EQ(ids(), (std::vector<UINT>{B::kToCursor, B::kDisplayOption, separator, B::kShowRuler, separator, B::kShowNailBar,
                                        B::kExport, B::kLoop}));
    // Without this capability the export entry is missing, which leaves seven of the eight.
    viewer.capabilities.erase(wq::IPlaybackControl::kCanExport);
    EXPECT_EQ(ids().size(), 7u);
    bar.SendMessage(WM_COMMAND, B::kShowNailBar, 0);
    EXPECT_FALSE(bar.Model().showNailBar);
    EXPECT_EQ(ids().back(), UINT(B::kShowNailBar)); //< no export or loop without the nail bar
    {
        CMenu menu;
        bar.BuildContextMenu(menu);
        EXPECT_EQ(menu.GetMenuState(B::kShowRuler, MF_BYCOMMAND) & MF_CHECKED, UINT(MF_CHECKED));
    }
}

TEST_F(TimeBarWindowTest, LoopCommandSendsTheNailRangeAndRefusesAnEmptyOne)
{
    // The nails are pixel positions; 100 pixels are 30 s. The viewer must first get the loop range
    // and then the seek to its start.
    bar.Model().nails.left = 200;
    bar.Model().nails.right = 300;
    bar.SendMessage(WM_COMMAND, CTimeBarCtrlGdiplus::kLoop, 0);
    ASSERT_EQ(viewer.calls.size(), 2u);
    EXPECT_EQ(viewer.calls[0], "SetLooping on " + std::to_string(int(bar.Model().NailStart())) + " " +
                                   std::to_string(int(bar.Model().NailEnd())));
    EXPECT_EQ(viewer.calls[1], "SeekTo " + std::to_string(int(bar.Model().NailStart())));

    // Stands in for the message box, so the refusal is counted instead of waiting for someone to
    // press a button.
    struct Recorder final : wq::_MessageBox::WqdMessageBoxImp {
        int shown = 0;
        int Show(CWnd*, const WCHAR*, const WCHAR*, unsigned) override { return ++shown, IDOK; }
        int ShowYesNo(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDNO; }
        int ShowOkCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override { return IDCANCEL; }
        int ShowYesNoCancel(CWnd*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*, const WCHAR*) override
        {
            return IDCANCEL;
        }
    } recorder;
    // The recorder lives only in this test, so the pointer to it must be replaced by the old one
    // before the test ends.
    wq::_MessageBox::WqdMessageBoxImp* const previous = wq::_MessageBox::pImp_;
    wq::_MessageBox::Set(&recorder);
    // Both nails on the same pixel make an empty range: one message is shown and no command
    // reaches the viewer.
    bar.Model().nails.right = 200;
    viewer.calls.clear();
    bar.SendMessage(WM_COMMAND, CTimeBarCtrlGdiplus::kLoop, 0);
    wq::_MessageBox::Set(previous);
    EXPECT_EQ(recorder.shown, 1);
    EXPECT_TRUE(viewer.calls.empty());
}

TEST_F(TimeBarWindowTest, PaintsTheProfilerRecordsThroughGdiplus)
{
    // The first timestamp centres the range on the record's start, so the record covers x = 552 to
    // 752.
    viewer.currentTime = kWindowNow;
    Post(viewer_msg::UpdateTimestamp());
    // Taken after the first painting may already have asked for records, so only later requests
    // count.
    const int before = profiler.fills;
    bar.UpdateWindow();
    bar.RedrawWindow();
    Pump();
    const QImage picture = Widget()->grab().toImage();
    EXPECT_GT(profiler.fills, before);
    // The alarm record (kWindowNow to kWindowNow + 60) in the alarm colour, right of the cursor.
    EXPECT_EQ(picture.pixel(600, 40) & 0xFFFFFF, 0xffff80u);
    EXPECT_NE(picture.pixel(500, 40) & 0xFFFFFF, 0xffff80u);
}

TEST_F(TimeBarWindowTest, LegendTogglesAKindAndNotifiesTheBars)
{
    CTimeBarIndicator* legend = bar.Legend();
    ASSERT_NE(legend, nullptr);
    bar.SendMessage(WM_COMMAND, CTimeBarCtrlGdiplus::kDisplayOption, 0);
    EXPECT_TRUE(legend->IsWindowVisible());
    // The command id is a base plus the number of the kind. Hiding a kind also disables its colour
    // button.
    legend->SendMessage(WM_COMMAND, CTimeBarIndicator::kCheckFirst + TimeBarDisplayOption::kAlarm, 0);
    EXPECT_FALSE(TimeBarDisplayOption::Instance().visible[TimeBarDisplayOption::kAlarm]);
    EXPECT_FALSE(legend->ColourButton(TimeBarDisplayOption::kAlarm)->IsWindowEnabled());

    // Answers at once with the key colour, so no dialog opens. The colour stored for the kind must
    // then be the one expected below.
    nimbra::SetColourChooser([](CWnd*, COLORREF& colour) {
        colour = CTimeBarIndicator::kTransparentKey;
        return true;
    });
    legend->SendMessage(WM_COMMAND, CTimeBarIndicator::kColourFirst + TimeBarDisplayOption::kMotion, 0);
    // An empty function takes the test's chooser out again, so it does not reach other tests.
    nimbra::SetColourChooser({});
    EXPECT_EQ(TimeBarDisplayOption::Instance().colours[TimeBarDisplayOption::kMotion], RGB(83, 141, 177));

    ::PostMessageW(bar.GetSafeHwnd(), viewer_msg::HideDisplayOption(), 0, 0);
    // The hide request was posted, not sent, so the legend is still visible until the loop has
    // run.
    Pump();
    EXPECT_FALSE(legend->IsWindowVisible());
}

} // namespace
