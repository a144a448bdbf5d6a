/*
 * Drives the strip's model without a window, passing it mouse positions and timer ticks directly.
 * The model asks its owner for the pattern count and the current index, and reports clicks and
 * drops back to it. A fake owner records those reports as text, so a test can compare exactly
 * which calls were made and in what order.
 */
#include "Pelion/pattern/control/TourListStripModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FakeTour : public ITourListOwner {
public:
    explicit FakeTour(int32_t count) : count(count) {}
    int32_t GetTourIndex() const override { return current; }
    bool currentPosition(int32_t position) override
    {
        // Recorded before the refusal, so a test also sees requests that were turned down.
        calls.push_back("current " + std::to_string(position));
        if (refuse || position < 0 || position >= count)
            return false;
        current = position;
        return true;
    }
    void MoveTourPattern(uint32_t position) override { calls.push_back("move " + std::to_string(position)); }
    int32_t PatternCount() const override { return count; }

    int32_t count;
    int32_t current = 0;
    bool refuse = false;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST(TourListStripModel, RollingDownShowsTheLastPatternAlone)
{
    FakeTour tour(13);
    TourListStripModel strip;
    strip.SetOwner(&tour);
    EXPECT_FALSE(strip.UpEnabled());
    EXPECT_TRUE(strip.DownEnabled());
    ASSERT_TRUE(strip.RollDown());
    std::vector<int32_t> offsets;
    // Each tick that returns true has moved the strip by 6. The sixth returns false; by then the
    // row has changed and the offset is back at 0.
    while (strip.Tick())
        offsets.push_back(strip.Offset());
    EXPECT_EQ(offsets, (std::vector<int32_t>{-6, -12, -18, -24, -30}));
    EXPECT_EQ(strip.FirstVisibleRow(), 1);
    EXPECT_EQ(strip.Offset(), 0);
    EXPECT_TRUE(strip.UpEnabled());
    EXPECT_FALSE(strip.DownEnabled());
    // Twelve patterns fill a row, so of 13 the last, index 12, stands alone in row 1, and the
    // place beside it is empty.
    EXPECT_EQ(strip.HitTest(5, 5), 12);
    EXPECT_EQ(strip.HitTest(44 + 5, 5), -1);
    strip.SelectVisibleItem(0);
    EXPECT_EQ(tour.calls, (Calls{"current 12"}));

    FakeTour empty(0);
    strip.SetOwner(&empty);
    EXPECT_FALSE(strip.UpEnabled());
    EXPECT_FALSE(strip.DownEnabled());
    EXPECT_EQ(strip.FirstVisibleRow(), 0);
}

TEST(TourListStripModel, ClicksMakeCurrentAndDragsMoveTheCurrentPattern)
{
    FakeTour tour(5);
    tour.current = 1;
    TourListStripModel strip;
    strip.SetOwner(&tour);

    // The current pattern is not asked again, but the click arms a drag.
    strip.ButtonDown(44 + 10, 10);
    EXPECT_TRUE(tour.calls.empty());
    EXPECT_EQ(strip.DragState(), TourListStripModel::Drag::Pressed);
    strip.MouseMove(44 + 12, 10);  // moving
    strip.MouseMove(44 + 14, 10);  // dragging begins
    strip.MouseMove(4 * 44 + 30, 10); // over the right half of the fifth item
    // Position 206 is 30 into the fifth item, which starts at 176, and so past its middle at 22.
    // The drop goes behind it, at 5, one beyond the last index.
    EXPECT_EQ(strip.DropIndex(), 5);
    strip.ButtonUp();
    EXPECT_EQ(tour.calls, (Calls{"move 5"}));
    EXPECT_EQ(strip.DragState(), TourListStripModel::Drag::Idle);
    tour.calls.clear();

    // Another pattern is made current first; press and release without a move changes nothing.
    strip.ButtonDown(3 * 44 + 5, 5);
    strip.ButtonUp();
    EXPECT_EQ(tour.calls, (Calls{"current 3"}));
    tour.calls.clear();

    // Leaving during a drag ends it without moving anything.
    strip.ButtonDown(3 * 44 + 5, 5);
    strip.MouseMove(3 * 44 + 9, 5);
    strip.MouseMove(10, 5);
    strip.MouseLeave();
    // Pattern 3 is already current from the step before, so the press made no call either.
    EXPECT_TRUE(tour.calls.empty());
    EXPECT_EQ(strip.DragState(), TourListStripModel::Drag::Idle);

    // A refused click starts no drag.
    tour.refuse = true;
    strip.ButtonDown(2 * 44 + 5, 5);
    EXPECT_EQ(strip.DragState(), TourListStripModel::Drag::Idle);
    EXPECT_EQ(strip.HitTest(43, 5), -1); // the separator column
}

TEST(TourListStripModel, DropIndexCountsHalfItemsAndGoesPastTheEnd)
{
    FakeTour tour(3);
    TourListStripModel strip;
    strip.SetOwner(&tour);
    EXPECT_EQ(strip.GetDropIndex(0), 0);
    EXPECT_EQ(strip.GetDropIndex(21), 0);
    // Items are 44 wide, so the index changes at 22. Positions far to the right stop at the
    // pattern count.
    EXPECT_EQ(strip.GetDropIndex(22), 1);
    EXPECT_EQ(strip.GetDropIndex(500), 3);
    TourListStripModel detached;
    EXPECT_EQ(detached.GetDropIndex(10), -1);
    tour.current = 2;
    FakeTour many(30);
    many.current = 25;
    strip.SetOwner(&many);
    // Runs the roll towards the current pattern to its end. Pattern 25 is in row 2, which starts
    // at 24, so the drop position 22 below gives 24 + 1 = 25.
    while (strip.Tick()) {
    }
    EXPECT_EQ(strip.FirstVisibleRow(), 2);
    EXPECT_EQ(strip.GetDropIndex(22), 25);
}

} // namespace
