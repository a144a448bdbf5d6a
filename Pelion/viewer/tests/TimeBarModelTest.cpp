/*
 * Drives the time bar's model without a real window: a fake host supplies the clock and records
 * timers, seeks, loops and range requests, while the tests feed in timestamps, states and mouse
 * positions. Timers do not run by themselves, so an animation or scroll advances when a test calls
 * OnTimer. The fixture lays the bar out at 1052 by 76, which gives a main strip of 1000 pixels for
 * 300 s, or 0.3 s per pixel; most expected values follow from that scale.
 */
#include "Pelion/viewer/timebar/TimeBarModel.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// A whole number of seconds, so cutting a timestamp to seconds leaves it unchanged.
constexpr double kNow = 1700000000.0;

// A window and viewer that record what the model asks of them.
class FakeHost final : public ITimeBarHost {
public:
    // Stands still until a test moves it, which makes live lag and live edge exact.
    double now = kNow;
    // Timers now running, by id, with their period. Stopping one erases it, so presence here means
    // that it runs.
    std::map<uint32_t, uint32_t> timers;
    int invalidations = 0;
    bool shown = true;
    bool exists = true;
    int direction = 1;
    bool control = true;
    std::vector<double> seeks;
    std::vector<std::tuple<bool, double, double>> loops;
    std::vector<std::tuple<double, double, bool>> ranges;
    bool pump = false;

    double Now() override { return now; }
    void StartTimer(uint32_t id, uint32_t ms) override { timers[id] = ms; }
    void StopTimer(uint32_t id) override { timers.erase(id); }
    void Invalidate() override { ++invalidations; }
    bool IsShown() override { return shown; }
    bool Exists() override { return exists; }
    void RangeOfInterest(double b, double e, bool force) override { ranges.emplace_back(b, e, force); }
    void StartLivePump() override { pump = true; }
    void StopLivePump() override { pump = false; }
    int PlayDirection() override { return direction; }
    bool HasControl() override { return control; }
    void SeekTo(double t) override { seeks.push_back(t); }
    void SetLooping(bool on, double b, double e) override { loops.emplace_back(on, b, e); }
    void Capture(bool) override {}
};

// Runs a timer until it stops (an animation runs ten steps).
void RunTimer(FakeHost& host, TimeBarModel& bar, uint32_t id)
{
    // Ends when the model stops its timer; the bound of 100 keeps a timer that is never stopped
    // from hanging the test.
    for (int i = 0; i < 100 && host.timers.count(id); ++i)
        bar.OnTimer(id);
}

class TimeBarModelTest : public ::testing::Test {
protected:
    void SetUp() override { bar.Layout(1052, 76); }

    // Declared before the bar, whose constructor takes a reference to it; members are built in
    // this order.
    FakeHost host;
    TimeBarModel bar{TimeBarModel::kFullBar, host};
};

TEST_F(TimeBarModelTest, ConstructionCentresAroundNow)
{
    EXPECT_EQ(bar.pivot().tCursor, kNow);
    EXPECT_EQ(bar.pivot().tMainStart, kNow - 150);
    EXPECT_EQ(bar.pivot().tMainEnd, kNow + 150);
    EXPECT_EQ(bar.sliderStart, kNow - 750);
    EXPECT_EQ(bar.sliderEnd, kNow + 750);
    EXPECT_TRUE(bar.resetOnNextTimestamp);
    // Full bar layout: buttons, nail strip, main strip, overview strip.
    EXPECT_EQ(bar.mainStrip.left, 52);
    EXPECT_EQ(bar.mainStrip.top, 12);
    EXPECT_EQ(bar.mainStrip.bottom, 64);
    EXPECT_EQ(bar.overviewStrip.top, 64);
    // 150 s after the strip's start is 500 pixels, added to the left edge at 52.
    EXPECT_EQ(bar.MainX(kNow), 552);
    EXPECT_EQ(bar.MainTime(552), kNow);
}

TEST_F(TimeBarModelTest, SliderMustHoldTheMainRangeAndOffsetDoesNotCheck)
{
    const double start = bar.sliderStart, end = bar.sliderEnd;
    EXPECT_FALSE(bar.setSlider(kNow, kNow));
    EXPECT_FALSE(bar.setSlider(kNow - 100, kNow + 1000)); //< starts after the main range
    EXPECT_FALSE(bar.setSlider(kNow - 1000, kNow + 100)); //< ends before it
    EXPECT_FALSE(bar.setSlider(1, kNow + 1000));          //< before the earliest time
    EXPECT_EQ(bar.sliderStart, start);
    EXPECT_EQ(bar.sliderEnd, end);
    // Both ends move to kNow + 250 and kNow + 1750, which leaves the main range outside the
    // slider, and the call still succeeds.
    EXPECT_TRUE(bar.offsetSlider(1000, 1000));
    EXPECT_EQ(bar.sliderStart, start + 1000);
    // Would put the start at 250, so the call is refused.
    EXPECT_FALSE(bar.offsetSlider(-kNow, 0));
}

TEST_F(TimeBarModelTest, TimestampsAreCheckedAndCutToWholeSeconds)
{
    // The upper limit itself is refused, while 2147481499.6 just below it is accepted and cut.
    EXPECT_EQ(bar.OnTimestamp(2147481500.0, true), -1);
    EXPECT_EQ(bar.OnTimestamp(0, true), -1);
    EXPECT_EQ(bar.OnTimestamp(kNow, false), -1);
    EXPECT_EQ(bar.OnTimestamp(2147481499.6, true), 0);
    EXPECT_EQ(bar.pivot().tCursor, 2147481499.0);
    // The first timestamp after a reset re-centres and forces a new range of interest 2 s later.
    EXPECT_EQ(bar.pivot().tMainStart, 2147481499.0 - 150);
    EXPECT_EQ(host.timers[TimeBarModel::kTimerForcedRange], 2000u);
    // Emptied so that the one entry checked next comes from the timer.
    host.ranges.clear();
    bar.OnTimer(TimeBarModel::kTimerForcedRange);
    ASSERT_EQ(host.ranges.size(), 1u);
    EXPECT_TRUE(std::get<2>(host.ranges[0]));
    EXPECT_EQ(std::get<0>(host.ranges[0]), bar.sliderStart);
    // Equal after cutting: nothing moves.
    const int before = host.invalidations;
    EXPECT_EQ(bar.OnTimestamp(2147481499.2, true), 0);
    EXPECT_EQ(host.invalidations, before);
    // Hidden: ignored.
    host.shown = false;
    // A hidden bar answers 0, not the -1 of a bad timestamp, but its cursor stays.
    EXPECT_EQ(bar.OnTimestamp(kNow, true), 0);
    EXPECT_EQ(bar.pivot().tCursor, 2147481499.0);
}

TEST_F(TimeBarModelTest, LiveFollowingMovesTheLiveEdgeEvenBackwards)
{
    bar.OnState(16 | 1, false);
    bar.OnTimestamp(kNow, true);
    bar.OnTimestamp(kNow - 5, true);
    EXPECT_EQ(bar.pivot().tCursor, kNow - 5);
    EXPECT_EQ(bar.liveEdge, kNow - 5);
    // The lag is the wall clock minus the live timestamp: the host still says kNow, the picture is
    // 5 s older.
    EXPECT_EQ(bar.ownPivot().tLiveLag, 5);
    // Far outside the main range: the bar glides back to put the cursor at its anchor.
    bar.OnTimestamp(kNow + 1000, true);
    ASSERT_EQ(bar.animationSteps, 10);
    RunTimer(host, bar, TimeBarModel::kTimerMainAnimation);
    EXPECT_NEAR(bar.pivot().tMainStart, kNow + 1000 - 60, 1e-6); //< forward: a fifth in from the left
    // The live pump: the edge moves with the wall clock from the last live timestamp.
    host.now = kNow + 1010.7;
    bar.OnLivePump();
    // The clock is cut to whole seconds, 1010.7 to 1010, before the lag is taken off.
    EXPECT_EQ(bar.liveEdge, kNow + 1010 - bar.ownPivot().tLiveLag);
}

TEST_F(TimeBarModelTest, StateStartsOrStopsThePump)
{
    bar.OnState(16 | 2, false);
    EXPECT_TRUE(host.pump);
    // While live pictures arrive they move the live edge themselves, as tested above, so the pump
    // stops.
    bar.OnState(16 | 1, false);
    EXPECT_FALSE(host.pump);
    bar.OnState(16 | 4, false);
    // The same live state with a true second argument starts the pump, and the edge stands at the
    // host's clock.
    bar.OnState(16 | 1, true);
    EXPECT_TRUE(host.pump);
    EXPECT_EQ(bar.liveEdge, kNow);
    // Cleared by hand so that an unwanted start would show.
    host.pump = false;
    bar.OnState(1, false); //< neither stream nor file viewer: nothing
    EXPECT_FALSE(host.pump);
}

TEST_F(TimeBarModelTest, ZoomButtonAndWheelLimits)
{
    bar.Zoom(10800);
    EXPECT_EQ(bar.pivot().tMainEnd - bar.pivot().tMainStart, 10800);
    RunTimer(host, bar, TimeBarModel::kTimerOverviewAnimation);
    // The main range changes at once while the overview glides. At 300 s the overview held five
    // times the main range; at 10800 s the factor is about 4.905, giving some 52977 s around the
    // same centre.
    EXPECT_NEAR(bar.sliderEnd - bar.sliderStart, 10800 * (5 - 8100.0 / 85500), 1e-4);
    EXPECT_NEAR((bar.sliderEnd + bar.sliderStart) / 2, kNow, 1e-6);

    bar.Zoom(60);
    // A positive turn zooms in, but 60 s is the shortest range, so nothing changes.
    bar.Wheel(120, POINT{300, 30});
    EXPECT_EQ(bar.pivot().tMainEnd - bar.pivot().tMainStart, 60);
    bar.pivot().setMainRange(kNow - 43200, kNow + 43200);
    // Zooming out stops at a whole day, 86400 s.
    bar.Wheel(-120, POINT{300, 30});
    EXPECT_EQ(bar.pivot().tMainEnd - bar.pivot().tMainStart, 86400);
    bar.Wheel(120, POINT{300, 30});
    // One notch inwards keeps four fifths of the range: 69120 s.
    EXPECT_NEAR(bar.pivot().tMainEnd - bar.pivot().tMainStart, 86400 * 0.8, 1e-6);
}

TEST_F(TimeBarModelTest, RubberBandNarrowerThanTenSecondsChangesNothing)
{
    const double start = bar.pivot().tMainStart;
    // 1000 pixels show 300 s: 30 pixels are 9 s.
    bar.Press(POINT{100, 30});
    // Mode 4 is the rubber band, begun by a press in the main strip away from the cursor.
    EXPECT_EQ(bar.dragMode, 4);
    bar.Move(POINT{130, 40});
    bar.Release(POINT{130, 40});
    EXPECT_EQ(bar.pivot().tMainStart, start);
    // 100 pixels are 30 s: becomes the 60 s around the middle.
    bar.Press(POINT{100, 30});
    bar.Move(POINT{200, 40});
    bar.Release(POINT{200, 40});
    // The middle pixel is 150, 98 pixels into the strip, so 29.4 s after its start. The new range
    // then begins 0.6 s before the old one.
    const double middle = start + (150 - 52) * 0.3;
    EXPECT_NEAR(bar.pivot().tMainStart, middle - 30, 1e-6);
    EXPECT_NEAR(bar.pivot().tMainEnd, middle + 30, 1e-6);
}

TEST_F(TimeBarModelTest, DraggingTheCursorSeeksOnRelease)
{
    bar.OnTimestamp(kNow, true);
    // The glide must finish first, or the cursor's pixel read next would still change.
    RunTimer(host, bar, TimeBarModel::kTimerMainAnimation);
    const int x = bar.indicatorX;
    // A press three pixels beside the cursor still takes hold of it.
    bar.Press(POINT{x + 3, 30});
    EXPECT_EQ(bar.dragMode, 5);
    bar.Move(POINT{x - 100, 30});
    EXPECT_TRUE(host.seeks.empty()); //< nothing while dragging
    bar.Release(POINT{x - 100, 30});
    ASSERT_EQ(host.seeks.size(), 1u);
    // The target is the pointer's own position, 100 pixels or 30 s back. The distance moved, 103
    // pixels, would give 30.9 s and miss the tolerance.
    EXPECT_NEAR(host.seeks[0], kNow - 30, 0.5);
}

TEST_F(TimeBarModelTest, NailsCrossAndLoopRestartsOverTheNewRange)
{
    bar.nails.left = 200;
    bar.nails.right = 300;
    bar.Press(POINT{202, 5});
    EXPECT_EQ(bar.dragMode, 1);
    bar.Move(POINT{350, 5});
    // Pulled past the right nail, the left one stays at 350 and the drag goes on with the right
    // nail; the mode changes from 1 to 2.
    EXPECT_EQ(bar.dragMode, 2);
    EXPECT_EQ(bar.nails.left, 350);
    EXPECT_EQ(bar.nails.right, 350);
    bar.Move(POINT{400, 5});
    EXPECT_EQ(bar.nails.right, 400);
    bar.Release(POINT{400, 5});
    EXPECT_TRUE(host.loops.empty()); //< not looping: nothing sent

    // Tells the model that looping is on, which makes the next release send a loop.
    bar.OnLoop(true, bar.NailStart(), bar.NailEnd());
    bar.Press(POINT{375, 5});
    // A press between the nails, at 350 and 400, moves both together; 20 pixels take the left one
    // to 370.
    EXPECT_EQ(bar.dragMode, 3);
    bar.Move(POINT{395, 5});
    bar.Release(POINT{395, 5});
    ASSERT_EQ(host.loops.size(), 1u);
    EXPECT_TRUE(std::get<0>(host.loops[0]));
    EXPECT_EQ(std::get<1>(host.loops[0]), bar.NailStart());
    EXPECT_GT(bar.NailStart(), bar.MainTime(365)); //< moved by the drag
    // The seek goes to the new start just computed, not to the range reported before.
    ASSERT_EQ(host.seeks.size(), 1u);
    EXPECT_EQ(host.seeks[0], std::get<1>(host.loops[0]));
}

TEST_F(TimeBarModelTest, LoopOfAnEmptyRangeIsRefused)
{
    bar.nails.left = bar.nails.right = 300;
    EXPECT_FALSE(bar.ToggleLoop());
    EXPECT_TRUE(host.loops.empty());
    host.control = false;
    bar.nails.right = 400;
    // Without control the toggle of a valid range still returns true, but no loop reaches the
    // host.
    EXPECT_TRUE(bar.ToggleLoop());
    EXPECT_TRUE(host.loops.empty());
}

TEST_F(TimeBarModelTest, ThumbEdgesKeepSixtySecondsAndArrowsScroll)
{
    const double end = bar.pivot().tMainEnd;
    bar.Press(POINT{bar.thumb.left, 70});
    EXPECT_EQ(bar.dragMode, 6);
    // The move is ignored as a whole: the range stays at 300 s and is not trimmed to 60.
    bar.Move(POINT{bar.thumb.right - 5, 70}); //< would leave less than 60 s
    EXPECT_EQ(bar.pivot().tMainEnd, end);
    EXPECT_EQ(bar.pivot().tMainEnd - bar.pivot().tMainStart, 300);
    bar.Release(POINT{bar.thumb.right - 5, 70});

    const double start = bar.pivot().tMainStart;
    const double overview = bar.sliderEnd - bar.sliderStart;
    bar.Press(POINT{bar.overviewStrip.right - 5, 70});
    EXPECT_EQ(bar.dragMode, 9);
    EXPECT_EQ(host.timers[TimeBarModel::kTimerScrollRight], 60u);
    bar.OnTimer(TimeBarModel::kTimerScrollRight);
    bar.OnTimer(TimeBarModel::kTimerScrollRight);
    // Each tick scrolls by an eightieth of the overview: 18.75 s for 1500 s, so 37.5 s after two.
    EXPECT_NEAR(bar.pivot().tMainStart, start + 2 * overview / 80, 1e-6);
    bar.Release(POINT{bar.overviewStrip.right - 5, 70});
    // Releasing the button must stop the timer, or the bar would scroll on.
    EXPECT_FALSE(host.timers.count(TimeBarModel::kTimerScrollRight));
}

TEST_F(TimeBarModelTest, DoubleClickSeeksButNotOnArrowsOrNails)
{
    bar.DoubleClick(POINT{bar.overviewStrip.left + 3, 70});
    // Height 5 lies in the nail strip, above the main strip that begins at 12.
    bar.DoubleClick(POINT{300, 5});
    EXPECT_TRUE(host.seeks.empty());
    bar.DoubleClick(POINT{552, 30});
    ASSERT_EQ(host.seeks.size(), 1u);
    EXPECT_EQ(host.seeks[0], kNow);
    host.control = false;
    // Without control the double click sends no further seek.
    bar.DoubleClick(POINT{600, 30});
    EXPECT_EQ(host.seeks.size(), 1u);
}

TEST(TimeBarSync, FullBarCopiesItsPivotIntoTheSharedOneAndCellBarsStayPut)
{
    FakeHost host;
    TimeBarModel full(TimeBarModel::kFullBar, host);
    full.Layout(1052, 76);
    // Set on the bar's own pivot before syncing, so that the copy into the shared one can be seen.
    full.ownPivot().setMainRange(kNow - 1000, kNow - 700);
    full.SetSync(true);
    EXPECT_EQ(TimeBarPivot::Shared().tMainStart, kNow - 1000);
    EXPECT_EQ(&full.pivot(), &TimeBarPivot::Shared());

    FakeHost cellHost;
    TimeBarModel cell(TimeBarModel::kCellBar, cellHost);
    cell.Layout(300, 14);
    cell.SetSync(true);
    // A synced cell bar must not move the shared range, since the full bar shows the same pivot.
    cell.centreOnCursor();
    EXPECT_EQ(cell.animationSteps, 0);
    EXPECT_EQ(cell.pivot().tMainStart, kNow - 1000); //< the shared pivot, untouched by the cell bar
    // The shared pivot outlives both bars, so each leaves it before it is destroyed.
    full.SetSync(false);
    cell.SetSync(false);
}

} // namespace
