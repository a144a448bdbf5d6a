/*
 * Checks the arithmetic of the adjustment grid without any window: client points go in through the
 * mouse and key calls, and rectangles come back in client or sensor pixels. A layout must come
 * first, since it fixes the size of a cell on screen. Arrow keys work only after a mouse action
 * has made the corners known, and a double click on a resizable grid discards both layout and
 * corners. Each test builds its own grid, so no state passes between them.
 */
#include "Pelion/common/rules/VideoAdjustGrid.h"

#include "platform/mfc/MfcTypes.h"

#include <gtest/gtest.h>

using pelion::VideoAdjustGrid;

namespace {

/** A 1600 x 1200 sensor in 64-pixel cells shown at half size: 800 + 6 by 600 + 6 pixels, so one
 *  cell is 32 client pixels (plus the 3-pixel margin). */
VideoAdjustGrid HalfSize(bool fixed = false)
{
    // The starting rectangle is 10 by 7 cells. Taking the two margins off, 800 / 25 columns gives
    // the 32 pixels per cell.
    VideoAdjustGrid grid(1600, 1200, 64, fixed, CRect(0, 0, 640, 448));
    grid.Layout(806, 606);
    return grid;
}

void Drag(VideoAdjustGrid& grid, CPoint from, CPoint to)
{
    grid.ButtonDown(from);
    grid.MouseMove(to, true);
    grid.ButtonUp();
}

} // namespace

TEST(VideoAdjustGrid, TheGridCoversWholeCellsOnly)
{
    const VideoAdjustGrid grid = HalfSize();
    EXPECT_EQ(25, grid.Columns()); // 1600 / 64
    EXPECT_EQ(18, grid.Rows());    // 1152 of 1200 rows; the last 48 belong to no cell
    // The row comes first: column 24 starts at 24 * 64 = 1536 and row 17 at 17 * 64 = 1088.
    EXPECT_EQ(CRect(1536, 1088, 1600, 1152), grid.SensorCell(17, 24));
    EXPECT_EQ(CRect(3, 3, 35, 35), grid.ClientCell(0, 0));
    // Ten cells across end at 3 + 320 = 323 and seven down at 3 + 224 = 227. The grip is the
    // 16-pixel square in that corner.
    EXPECT_EQ(CRect(3, 3, 323, 227), grid.MovingRect());
    EXPECT_EQ(CRect(307, 211, 323, 227), grid.Grip());
    EXPECT_FALSE(grid.CornersKnown());
}

TEST(VideoAdjustGrid, AMovedRectangleSnapsToTheCellUnderItsCorner)
{
    VideoAdjustGrid grid = HalfSize();
    // The left edge goes to 53, which is 50 pixels past the margin and so in column 1; the top
    // goes to 23, still in row 0.
    Drag(grid, CPoint(100, 100), CPoint(150, 120)); // by 50 x 20 client pixels
    EXPECT_EQ(CRect(35, 3, 355, 227), grid.MovingRect());
    EXPECT_EQ(CRect(64, 0, 704, 448), grid.ImageRect());
    EXPECT_TRUE(grid.CornersKnown());
}

TEST(VideoAdjustGrid, ArrowKeysStepWholeCellsAndStopAtTheEdge)
{
    VideoAdjustGrid grid = HalfSize();
    EXPECT_FALSE(grid.ArrowKey(VK_RIGHT)); // not until a mouse action
    // One pixel is enough to make the corners known, yet the rectangle snaps back to where it was.
    Drag(grid, CPoint(100, 100), CPoint(101, 101));
    ASSERT_TRUE(grid.ArrowKey(VK_RIGHT));
    EXPECT_EQ(CRect(64, 0, 704, 448), grid.ImageRect());
    EXPECT_FALSE(grid.ArrowKey(VK_UP));
    // The right edge is at 704, so 14 steps reach 1600; the remaining presses are refused and must
    // not shrink the rectangle.
    for (int i = 0; i < 30; ++i)
        grid.ArrowKey(VK_RIGHT);
    EXPECT_EQ(1600, grid.ImageRect().right);
    EXPECT_FALSE(grid.ArrowKey(VK_RIGHT));
    EXPECT_EQ(640, grid.ImageRect().Width());
}

TEST(VideoAdjustGrid, ResizingFollowsTheGripToWholeCells)
{
    VideoAdjustGrid grid = HalfSize();
    grid.ButtonDown(CPoint(315, 220));
    EXPECT_EQ(VideoAdjustGrid::Cursor::SizeNwse, grid.MouseMove(CPoint(400, 300), true));
    grid.ButtonUp();
    // The pointer is in column 397 / 32 = 12 and row 297 / 32 = 9. Those cells are included, so
    // the edges are 13 * 64 = 832 and 10 * 64 = 640.
    EXPECT_EQ(CRect(0, 0, 832, 640), grid.ImageRect());
    // A pointer above or left of the top-left corner changes nothing.
    VideoAdjustGrid moved = HalfSize();
    // Moves two cells right and down first, so that there is room above and left of the corner to
    // point at.
    Drag(moved, CPoint(100, 100), CPoint(180, 180));
    const CRect before = moved.ImageRect();
    moved.ButtonDown(CPoint(moved.Grip().left + 2, moved.Grip().top + 2));
    moved.MouseMove(CPoint(10, 10), true);
    moved.ButtonUp();
    EXPECT_EQ(before, moved.ImageRect());
}

TEST(VideoAdjustGrid, AFixedSizeHasNoGripAndNoReset)
{
    VideoAdjustGrid grid = HalfSize(true);
    grid.ButtonDown(CPoint(315, 220)); // on the grip: moves instead
    // 32 pixels are one whole cell: the rectangle shifts and its width stays 640.
    grid.MouseMove(CPoint(347, 220), true);
    grid.ButtonUp();
    EXPECT_EQ(640, grid.ImageRect().Width());
    grid.DoubleClick(CPoint(100, 100));
    EXPECT_FALSE(grid.NeedsLayout());

    VideoAdjustGrid free = HalfSize();
    Drag(free, CPoint(100, 100), CPoint(101, 101));
    free.DoubleClick(CPoint(100, 100));
    EXPECT_TRUE(free.NeedsLayout());
    // The reset covers the full sensor, including the last 48 rows that belong to no cell.
    EXPECT_EQ(CRect(0, 0, 1600, 1200), free.ImageRect());
    free.Layout(806, 606);
    EXPECT_FALSE(free.ArrowKey(VK_LEFT)); // corners unknown again
}

TEST(VideoAdjustGrid, MovesStayInsideTheArea)
{
    VideoAdjustGrid grid = HalfSize();
    // The left edge would be at 3 - 40 = -37.
    Drag(grid, CPoint(100, 100), CPoint(60, 60)); // left and up beyond the margin: refused
    EXPECT_EQ(CRect(0, 0, 640, 448), grid.ImageRect());
}

TEST(VideoAdjustGrid, LargePicturesShrinkByOneFactor)
{
    EXPECT_EQ(CSize(800, 600), VideoAdjustGrid::FitPicture(800, 600, 1920, 1030));
    // Height is the tighter limit: 1030 - 80 leaves 950 for 1920 rows, a factor of about 0.49,
    // while the width would allow about 0.74.
    const CSize fitted = VideoAdjustGrid::FitPicture(2560, 1920, 1920, 1030);
    EXPECT_LE(fitted.cy + 80, 1030);
    EXPECT_LE(fitted.cx + 32, 1920);
    EXPECT_NEAR(2560.0 / 1920.0, static_cast<double>(fitted.cx) / fitted.cy, 0.01);
}
