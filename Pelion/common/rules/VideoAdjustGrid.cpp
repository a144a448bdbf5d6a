/*
 * Keeps one rectangle over a grid of sensor cells in two forms, m_image in sensor units and
 * m_moving in client pixels, and changes it by mouse and arrow keys. Layout builds the grid and
 * derives m_moving from m_image, so it comes first and again after a size change or DoubleClick.
 * ButtonDown chooses dragging or resizing, MouseMove carries it out, and ButtonUp snaps a dragged
 * rectangle to the cells. HitTest records the corner cells' indices, which ArrowKey then steps.
 */
#include "Pelion/common/rules/VideoAdjustGrid.h"

#include "platform/mfc/MfcTypes.h"

#include <algorithm>

namespace pelion {

VideoAdjustGrid::VideoAdjustGrid(int sensorWidth, int sensorHeight, int cellSize, bool fixedSize, const CRect& initial)
    : m_sensorWidth(sensorWidth), m_sensorHeight(sensorHeight), m_cell(cellSize), m_fixed(fixedSize), m_image(initial)
{
}

void VideoAdjustGrid::Layout(int clientWidth, int clientHeight)
{
    m_clientWidth = clientWidth;
    m_clientHeight = clientHeight;
    // The old indices and cells belong to the previous grid, so they go before any early return;
    // cell pointers obtained from HitTest end here too.
    m_topRow = m_leftColumn = m_bottomRow = m_rightColumn = -1;
    m_rows.clear();
    m_needsLayout = false;
    if (m_sensorWidth <= 0 || m_sensorHeight <= 0)
        return;
    // The small addition keeps a product that falls just under a whole number from being truncated
    // a pixel short, such as 19.9999999 becoming 19 instead of 20.
    const double scaleX = static_cast<double>(clientWidth - 2 * kMargin) / m_sensorWidth + 0.00001;
    const double scaleY = static_cast<double>(clientHeight - 2 * kMargin) / m_sensorHeight + 0.00001;
    m_moving = CRect(kMargin + static_cast<int>(m_image.left * scaleX), kMargin + static_cast<int>(m_image.top * scaleY),
                     kMargin + static_cast<int>(m_image.right * scaleX),
                     kMargin + static_cast<int>(m_image.bottom * scaleY));
    UpdateGrip();
    if (m_cell <= 0)
        return;
    // Only whole cells count: a sensor height of 1080 with cells of 50 gives 21 rows, and the last
    // 30 units belong to no cell.
    const int rows = m_sensorHeight / m_cell;
    const int columns = m_sensorWidth / m_cell;
    m_rows.assign(static_cast<size_t>(rows), std::vector<Cell>(static_cast<size_t>(columns)));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            Cell& cell = m_rows[size_t(i)][size_t(j)];
            cell.sensor = CRect(j * m_cell, i * m_cell, (j + 1) * m_cell, (i + 1) * m_cell);
            // Each edge is computed from its own index rather than from a rounded cell width, so
            // neighbours share the same edge without gaps and rounding does not add up. Cell
            // widths may therefore differ by a pixel.
            cell.client = CRect(static_cast<int>(j * m_cell * scaleX), static_cast<int>(i * m_cell * scaleY),
                                static_cast<int>((j + 1) * m_cell * scaleX), static_cast<int>((i + 1) * m_cell * scaleY));
            cell.client.OffsetRect(kMargin, kMargin);
        }
    }
}

// Looks up the cells under two corner points. True means at least one was found, so callers must
// still check the pointer they use. The row and column members change only for a corner that was
// found; the other keeps its earlier indices.
bool VideoAdjustGrid::HitTest(CPoint topLeft, CPoint bottomRight, const Cell** topLeftCell,
                              const Cell** bottomRightCell)
{
    *topLeftCell = *bottomRightCell = nullptr;
    if (bottomRight.x < topLeft.x || bottomRight.y < topLeft.y)
        return false;
    for (int i = 0; i < Rows(); ++i) {
        for (int j = 0; j < Columns(); ++j) {
            const Cell& cell = m_rows[size_t(i)][size_t(j)];
            // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs
            // to the next cell only.
            if (cell.client.PtInRect(bottomRight)) {
                *bottomRightCell = &cell;
                m_bottomRow = i;
                m_rightColumn = j;
            }
            if (cell.client.PtInRect(topLeft)) {
                *topLeftCell = &cell;
                m_topRow = i;
                m_leftColumn = j;
            }
        }
    }
    return *topLeftCell != nullptr || *bottomRightCell != nullptr;
}

void VideoAdjustGrid::ButtonDown(CPoint point)
{
    // The grip is tested first, so a point in both the grip and the rectangle resizes; a fixed
    // size skips the grip.
    if (!m_fixed && m_grip.PtInRect(point))
        m_resizing = true;
    else if (m_moving.PtInRect(point))
        m_dragging = true;
    else
        return;
    m_last = point;
}

VideoAdjustGrid::Cursor VideoAdjustGrid::MouseMove(CPoint point, bool inside)
{
    if (m_resizing) {
        if (point.x != m_moving.right || point.y != m_moving.bottom) {
            // Limiting the point to the area lets a pointer beyond the edge still reach the
            // outermost cells.
            point.x = std::max(0, std::min(static_cast<int>(point.x), RightLimit()));
            point.y = std::max(0, std::min(static_cast<int>(point.y), BottomLimit()));
            const Cell* topLeft = nullptr;
            const Cell* bottomRight = nullptr;
            HitTest(m_moving.TopLeft(), point, &topLeft, &bottomRight);
            // The corner jumps to the whole cell under the pointer, in pixels and sensor units
            // together, so m_image is already right and ButtonUp has nothing to snap. A point
            // above or left of the rectangle's top left finds no cell and leaves the size as it
            // was.
            if (bottomRight != nullptr) {
                m_moving.right = bottomRight->client.right;
                m_moving.bottom = bottomRight->client.bottom;
                m_image.right = bottomRight->sensor.right;
                m_image.bottom = bottomRight->sensor.bottom;
            }
            UpdateGrip();
        }
        return Cursor::SizeNwse;
    }
    if (m_dragging) {
        int dx = point.x - m_last.x;
        int dy = point.y - m_last.y;
        // Updated even when the step is refused below, so the next step is measured from the
        // latest pointer position.
        m_last = point;
        if (!inside) {
            m_outside = true;
        } else if (m_outside) {
            // Back in after leaving: the rectangle jumps to the pointer, kept inside the area.
            m_outside = false;
            const int width = m_moving.Width();
            const int height = m_moving.Height();
            m_moving = CRect(point.x, point.y, point.x + width, point.y + height);
            if (m_moving.right > RightLimit()) {
                m_moving.right = RightLimit();
                m_moving.left = RightLimit() - width + kMargin;
            }
            if (m_moving.bottom > BottomLimit()) {
                m_moving.bottom = BottomLimit();
                m_moving.top = BottomLimit() - height + kMargin;
            }
            UpdateGrip();
            // The jump has already placed the rectangle at the pointer; applying the step as well
            // would move it twice.
            dx = dy = 0;
        }
        // Both axes are judged together: a diagonal step that would cross one limit is dropped
        // whole, including the part along the other axis.
        const bool allowed = (dx <= 0 || m_moving.right + dx <= RightLimit())
            && (dx >= 0 || m_moving.left + dx >= kMargin) && (dy <= 0 || m_moving.bottom + dy <= BottomLimit())
            && (dy >= 0 || m_moving.top + dy >= kMargin);
        if (allowed && (dx != 0 || dy != 0)) {
            // A drag shifts only the pixel rectangle and its grip; m_image stays behind until
            // ButtonUp, and m_moved tells it that there is something to snap.
            m_moving.OffsetRect(dx, dy);
            m_grip.OffsetRect(dx, dy);
            m_moved = true;
        }
        return Cursor::Hand;
    }
    if (!m_fixed && m_grip.PtInRect(point))
        return Cursor::SizeNwse;
    if (m_moving.PtInRect(point))
        return Cursor::Hand;
    return Cursor::None;
}

void VideoAdjustGrid::ButtonUp()
{
    m_dragging = m_resizing = m_outside = false;
    // A plain click or a resize never sets m_moved, so neither is snapped.
    if (!m_moved)
        return;
    m_moved = false;
    const Cell* topLeft = nullptr;
    const Cell* bottomRight = nullptr;
    // One pixel is taken off because right and bottom are exclusive; the bare corner of an aligned
    // rectangle would fall in the next cell. The top-left cell is checked separately, since
    // HitTest also succeeds on the other corner alone.
    if (HitTest(m_moving.TopLeft(), CPoint(m_moving.right - 1, m_moving.bottom - 1), &topLeft, &bottomRight)
        && topLeft != nullptr) {
        // Both rectangles are offset rather than rebuilt, so each keeps its size while its top
        // left moves to the cell's corner.
        m_moving.OffsetRect(topLeft->client.left - m_moving.left, topLeft->client.top - m_moving.top);
        m_image.OffsetRect(topLeft->sensor.left - m_image.left, topLeft->sensor.top - m_image.top);
        // The corner cells were found before the snap, when the last pixel could lie one cell
        // further on; find them again for the snapped rectangle, so that the arrow keys keep
        // its size.
        HitTest(m_moving.TopLeft(), CPoint(m_moving.right - 1, m_moving.bottom - 1), &topLeft, &bottomRight);
    }
    UpdateGrip();
}

void VideoAdjustGrid::DoubleClick(CPoint point)
{
    if (m_fixed || !m_moving.PtInRect(point))
        return;
    // Only the sensor rectangle grows to the full sensor here; m_moving keeps its old pixels until
    // the caller sees m_needsLayout and runs Layout.
    m_image = CRect(0, 0, m_sensorWidth, m_sensorHeight);
    m_needsLayout = true;
}

bool VideoAdjustGrid::ArrowKey(unsigned virtualKey)
{
    if (!CornersKnown())
        return false;
    int dr = 0, dc = 0;
    switch (virtualKey) {
    // Each direction tests the leading edge of the rectangle: Up looks at the top row, Down at the
    // bottom row. At the border the step stays 0 and the call returns false with nothing changed.
    case VK_UP: dr = m_topRow - 1 >= 0 ? -1 : 0; break;
    case VK_DOWN: dr = m_bottomRow + 1 < Rows() ? 1 : 0; break;
    case VK_LEFT: dc = m_leftColumn - 1 >= 0 ? -1 : 0; break;
    case VK_RIGHT: dc = m_rightColumn + 1 < Columns() ? 1 : 0; break;
    default: return false;
    }
    if (dr == 0 && dc == 0)
        return false;
    // Opposite corners shift by the same amount, so the rectangle keeps its number of rows and
    // columns.
    m_topRow += dr;
    m_bottomRow += dr;
    m_leftColumn += dc;
    m_rightColumn += dc;
    const Cell& first = m_rows[size_t(m_topRow)][size_t(m_leftColumn)];
    const Cell& last = m_rows[size_t(m_bottomRow)][size_t(m_rightColumn)];
    // Rebuilding from the cells instead of offsetting keeps the edges on the grid even where cells
    // differ by a pixel.
    m_moving = CRect(first.client.left, first.client.top, last.client.right, last.client.bottom);
    m_image = CRect(first.sensor.left, first.sensor.top, last.sensor.right, last.sensor.bottom);
    UpdateGrip();
    return true;
}

CSize VideoAdjustGrid::FitPicture(int w, int h, int workWidth, int workHeight)
{
    if ((workWidth < w + 32 || workHeight < h + 80) && w > 0 && h > 0) {
        // The factor that makes the picture itself fit beside the window's 32 and 80 pixels;
        // scaling the picture by the ratio of the whole window left it too tall.
        const double s = std::max(0.0, std::min(static_cast<double>(workHeight - 80) / h,
                                                static_cast<double>(workWidth - 32) / w));
        return CSize(static_cast<int>(w * s), static_cast<int>(h * s));
    }
    return CSize(w, h);
}

} // namespace pelion
