#pragma once

// The region-of-interest rectangle of the video adjustment, apart from its window: a grid of
// square cells over the sensor, shown scaled into the image area, and a rectangle that the mouse
// drags and resizes and the arrow keys step, always snapped to whole cells. Sensor rectangles
// are in sensor pixels, client rectangles in the image area's pixels (a 3-pixel margin round the
// picture).

#include "platform/mfc/Geometry.h"

#include <vector>

namespace pelion {

class VideoAdjustGrid {
public:
    static constexpr int kMargin = 3;
    static constexpr int kGrip = 16;

    enum class Cursor { None, Hand, SizeNwse };

    VideoAdjustGrid(int sensorWidth, int sensorHeight, int cellSize, bool fixedSize, const CRect& initial);

    /** Lays the grid and the rectangle out for an image area of that client size; forgets the
     *  corner cells (the arrow keys wait for the next mouse action). */
    void Layout(int clientWidth, int clientHeight);
    bool NeedsLayout() const { return m_needsLayout; }

    void ButtonDown(CPoint point);
    /** A move of the pointer; `inside` says whether it is in the client area. The cursor to
     *  show (None: leave it). */
    Cursor MouseMove(CPoint point, bool inside);
    void ButtonUp();
    /** Resets the rectangle to the whole sensor when the point is inside it and the size may
     *  change; the next paint lays out again. */
    void DoubleClick(CPoint point);
    /** Steps the rectangle one cell (VK_UP/DOWN/LEFT/RIGHT) when its corner cells are known and
     *  the step stays on the grid; false when nothing moved. */
    bool ArrowKey(unsigned virtualKey);

    const CRect& ImageRect() const { return m_image; }
    const CRect& MovingRect() const { return m_moving; }
    const CRect& Grip() const { return m_grip; }
    int Rows() const { return static_cast<int>(m_rows.size()); }
    int Columns() const { return m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size()); }
    bool CornersKnown() const { return m_topRow >= 0 && m_leftColumn >= 0 && m_bottomRow >= 0 && m_rightColumn >= 0; }
    bool FixedSize() const { return m_fixed; }
    /** A cell's rectangles. */
    CRect SensorCell(int row, int column) const { return m_rows[size_t(row)][size_t(column)].sensor; }
    CRect ClientCell(int row, int column) const { return m_rows[size_t(row)][size_t(column)].client; }

    /** A picture of w x h in a work area of W x H: shrunk by one factor for both sides so that
     *  the window, w + 32 by h + 80, fits when it does not already. */
    static CSize FitPicture(int w, int h, int workWidth, int workHeight);

private:
    struct Cell {
        CRect sensor;
        CRect client;
    };
    /** Finds the cells of the two corners; true when either was found. */
    bool HitTest(CPoint topLeft, CPoint bottomRight, const Cell** topLeftCell, const Cell** bottomRightCell);
    void UpdateGrip() { m_grip = CRect(m_moving.right - kGrip, m_moving.bottom - kGrip, m_moving.right, m_moving.bottom); }
    int RightLimit() const { return m_clientWidth - kMargin; }
    int BottomLimit() const { return m_clientHeight - kMargin; }

    int m_sensorWidth;
    int m_sensorHeight;
    int m_cell;
    bool m_fixed;
    CRect m_image;
    CRect m_moving;
    CRect m_grip;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    std::vector<std::vector<Cell>> m_rows;
    int m_topRow = -1, m_leftColumn = -1, m_bottomRow = -1, m_rightColumn = -1;
    CPoint m_last;
    bool m_needsLayout = true;
    bool m_dragging = false;
    bool m_resizing = false;
    bool m_moved = false;
    bool m_outside = false;
};

} // namespace pelion
