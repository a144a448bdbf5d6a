/*
 * Turns mouse and timer events into hover, drag and scroll state, and passes selections and moves
 * to the attached owner. A press makes the hit pattern current, moves carry the drag from Pressed
 * through Moving to Dragging, and the release hands the drop index to the owner. Scrolling counts
 * down in Tick, and m_firstRow changes on the last step. The pattern count is asked of the owner
 * each time, so the row and the buttons are recomputed when needed.
 */
#include "Pelion/pattern/control/TourListStripModel.h"

#include <algorithm>

void TourListStripModel::SetOwner(ITourListOwner* owner)
{
    m_owner = owner;
    m_hover = -1;
    m_dropIndex = -1;
    m_drag = Drag::Idle;
    ScrollToCurrent();
}

void TourListStripModel::SetColumnCount(int32_t columns)
{
    m_columns = std::max(columns, 1);
    UpdateScrollButtons();
}

int32_t TourListStripModel::HitTest(int32_t x, int32_t y) const
{
    const int32_t count = Count();
    if (count <= 0 || x < 0)
        return -1;
    // Items are 43 pixels wide at a pitch of 44, so the last pixel of each pitch hits nothing.
    const int32_t column = x / kPitchX;
    if (column >= m_columns || x - column * kPitchX >= kItemSize)
        return -1;
    // The y of row 0, far above the strip when scrolled; it includes the sliding offset, so hits
    // follow the animation. With first row 1 and offset -6, top is -49, and y = 40 falls in row 89
    // / 43 = 2.
    const int32_t top = m_offset - kItemSize * m_firstRow;
    if (y < top)
        return -1;
    const int32_t row = (y - top) / kItemSize;
    const int32_t index = row * m_columns + column;
    return index < count ? index : -1;
}

int32_t TourListStripModel::GetDropIndex(int32_t x) const
{
    const int32_t count = Count();
    if (count <= 0)
        return -1;
    // Counts the columns whose middle lies at or left of x. With 12 columns and first row 1, x =
    // 70 passes 22 and 66 but not 110, giving 14. In a partly filled last row the result can
    // exceed the count; MoveTourPattern clamps it.
    int32_t columns = 0;
    for (int32_t c = 0; c < m_columns && c < count; ++c)
        if (x >= kPitchX * c + kPitchX / 2)
            ++columns;
    return m_columns * m_firstRow + columns;
}

bool TourListStripModel::ButtonDown(int32_t x, int32_t y)
{
    const int32_t hit = HitTest(x, y);
    if (m_owner == nullptr || hit < 0)
        return true;
    // The drag starts only once the hit pattern is current, because MoveTourPattern takes no
    // source and moves the current one. A pattern that is already current is not selected again.
    if (hit == m_owner->GetTourIndex() || m_owner->currentPosition(hit)) {
        m_pressX = x;
        m_pressY = y;
        m_drag = Drag::Pressed;
    }
    return true;
}

bool TourListStripModel::MouseMove(int32_t x, int32_t y)
{
    bool repaint = false;
    if (m_drag == Drag::Pressed && (x != m_pressX || y != m_pressY))
        m_drag = Drag::Moving;
    if (m_drag == Drag::Moving || m_drag == Drag::Dragging || m_drag == Drag::Releasing) {
        const int32_t before = m_dropIndex;
        // The first move away from the press point only reaches Dragging, in DragStep below; the
        // drop index is computed from the next move on.
        if (m_drag == Drag::Dragging)
            m_dropIndex = GetDropIndex(x);
        DragStep();
        repaint = repaint || before != m_dropIndex;
    }
    if (x != m_lastX || y != m_lastY) {
        m_lastX = x;
        m_lastY = y;
        const int32_t hover = HitTest(x, y);
        repaint = repaint || hover != m_hover;
        m_hover = hover;
    }
    return repaint;
}

void TourListStripModel::DragStep()
{
    if (m_owner == nullptr || Count() <= 0)
        return;
    switch (m_drag) {
    case Drag::Moving:
        m_drag = Drag::Dragging;
        break;
    case Drag::Releasing:
        if (m_dropIndex != -1)
            m_owner->MoveTourPattern(uint32_t(m_dropIndex));
        m_dropIndex = -1;
        m_drag = Drag::Idle;
        break;
    default:
        break;
    }
}

bool TourListStripModel::ButtonUp()
{
    if (m_drag == Drag::Idle)
        return false;
    m_drag = Drag::Releasing;
    DragStep();
    m_drag = Drag::Idle; // also when detached: a drag never outlives the button
    return true;
}

// The drop index must be cleared before DragStep, whose Releasing case moves the pattern for any
// value but -1.
bool TourListStripModel::MouseLeave()
{
    const bool repaint = m_hover != -1;
    m_hover = -1;
    if (m_drag != Drag::Idle) {
        // Leaving ends the drag without moving anything.
        m_dropIndex = -1;
        m_drag = Drag::Releasing;
        DragStep();
        m_drag = Drag::Idle;
    }
    return repaint;
}

void TourListStripModel::UpdateScrollButtons()
{
    const int32_t count = Count();
    // With 12 columns, 24 patterns give last row 1 and 25 give 2. Clamping m_firstRow keeps a
    // shortened tour from showing an empty row.
    const int32_t lastRow = count >= 1 ? (count - 1) / m_columns : 0;
    m_firstRow = std::min(m_firstRow, lastRow);
    m_upEnabled = count > 0 && m_firstRow > 0;
    m_downEnabled = count > 0 && m_firstRow < lastRow;
}

bool TourListStripModel::RollUp()
{
    UpdateScrollButtons();
    if (!m_upEnabled)
        return false;
    StartAnimation(m_firstRow - 1);
    return true;
}

bool TourListStripModel::RollDown()
{
    UpdateScrollButtons();
    if (!m_downEnabled)
        return false;
    StartAnimation(m_firstRow + 1);
    return true;
}

void TourListStripModel::ScrollToCurrent()
{
    if (m_owner != nullptr && m_owner->GetTourIndex() >= 0) {
        const int32_t row = m_owner->GetTourIndex() / m_columns;
        if (row != m_firstRow)
            StartAnimation(row);
    }
    UpdateScrollButtons();
}

void TourListStripModel::StartAnimation(int32_t targetRow)
{
    m_targetRow = targetRow;
    m_stepsLeft = kScrollSteps;
}

bool TourListStripModel::Tick()
{
    if (m_stepsLeft <= 0)
        return false;
    if (--m_stepsLeft == 0) {
        m_offset = 0;
        // The row changes in the same tick that clears the offset; the update then clamps it,
        // should patterns have gone during the animation.
        m_firstRow = m_targetRow;
        UpdateScrollButtons();
        return false;
    }
    // The step grows with the distance: from row 0 to row 2 it is -12 pixels a tick.
    m_offset += kScrollStepPixels * (m_firstRow - m_targetRow);
    return true;
}

void TourListStripModel::SelectVisibleItem(uint32_t slot)
{
    // Slot 3 with first row 1 and 12 columns is position 15; the range is not checked here, so the
    // owner must refuse a position past the end.
    if (m_owner != nullptr)
        m_owner->currentPosition(int32_t(slot) + m_firstRow * m_columns);
}
