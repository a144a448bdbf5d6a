#pragma once

// What the tour-list strip of the pattern tool bar shows and does, without its window: the tour
// patterns as 43-pixel items in rows of `columns` (one row visible), the item under the mouse,
// row scrolling with its animation (six 40 ms ticks, then the row jumps into place), clicks that
// make a pattern current and the drag that moves the current pattern to another place of the
// tour. The strip window draws this state and forwards its mouse and timer events here.
//
// User-interface thread only.

#include <cstdint>

/** What the strip asks of the pattern window. */
class ITourListOwner {
public:
    virtual ~ITourListOwner() = default;
    /** The current tour position; -1 when none. */
    virtual int32_t GetTourIndex() const = 0;
    /** Makes the pattern at that position current; false when the window refuses. */
    virtual bool currentPosition(int32_t position) = 0;
    /** Moves the current pattern before `position` (counted before its removal, clamped to the
     *  end) and makes it current. */
    virtual void MoveTourPattern(uint32_t position) = 0;
    /** The number of tour patterns. */
    virtual int32_t PatternCount() const = 0;
};

class TourListStripModel {
public:
    static constexpr int32_t kPitchX = 44;
    static constexpr int32_t kItemSize = 43;
    static constexpr int32_t kScrollSteps = 6;
    static constexpr int32_t kScrollStepPixels = 6;
    static constexpr uint32_t kTickMs = 40;

    enum class Drag { Idle = 1, Pressed, Moving, Dragging, Releasing };

    /** Attaches to a pattern window (null: detached). */
    void SetOwner(ITourListOwner* owner);
    /** Items per row (12 or 11). */
    void SetColumnCount(int32_t columns);
    int32_t Columns() const { return m_columns; }

    /** The tour position whose item contains the point; -1 when none. */
    int32_t HitTest(int32_t x, int32_t y) const;
    /** The position before which a pattern dropped at `x` would go; -1 when detached. */
    int32_t GetDropIndex(int32_t x) const;

    /** Mouse events; each answers whether the strip must repaint. */
    bool ButtonDown(int32_t x, int32_t y);
    bool MouseMove(int32_t x, int32_t y);
    bool ButtonUp();
    bool MouseLeave();
    Drag DragState() const { return m_drag; }
    int32_t DropIndex() const { return m_dropIndex; }
    int32_t Hover() const { return m_hover; }

    /** Enables the scroll buttons for the rows there are (and clamps the first visible row). */
    void UpdateScrollButtons();
    bool RollUp();
    bool RollDown();
    /** Brings the current pattern's row into view (animated). */
    void ScrollToCurrent();
    /** One animation tick; true while more ticks follow. */
    bool Tick();
    bool Scrolling() const { return m_stepsLeft > 0; }
    bool UpEnabled() const { return m_upEnabled; }
    bool DownEnabled() const { return m_downEnabled; }
    int32_t FirstVisibleRow() const { return m_firstRow; }
    int32_t Offset() const { return m_offset; }

    /** Makes the pattern at `slot` of the visible row current. */
    void SelectVisibleItem(uint32_t slot);

private:
    int32_t Count() const { return m_owner ? m_owner->PatternCount() : 0; }
    void StartAnimation(int32_t targetRow);
    void DragStep();

    ITourListOwner* m_owner = nullptr;
    int32_t m_columns = 12;
    int32_t m_hover = -1;
    int32_t m_dropIndex = -1;
    Drag m_drag = Drag::Idle;
    int32_t m_pressX = 0, m_pressY = 0;
    int32_t m_lastX = 0, m_lastY = 0;
    int32_t m_firstRow = 0;
    int32_t m_targetRow = 0;
    int32_t m_stepsLeft = 0;
    int32_t m_offset = 0; //< the sliding row's offset; each strip has its own
    bool m_upEnabled = false;
    bool m_downEnabled = false;
};
