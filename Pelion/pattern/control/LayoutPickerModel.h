#pragma once

// What the layout picker of the pattern control window shows and does, without its window: the
// grid of layout pictures (44 pixels across, 43 down, `columns` per row), the picture under the
// mouse, the selected layout, the top row shown and the row-scrolling animation (six 40 ms ticks,
// 6 pixels each, then the next row). The picker window draws this state and sends the pattern
// window the index that the model returns.
//
// User-interface thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LayoutPickerModel {
public:
    static constexpr int32_t kPitchX = 44;
    static constexpr int32_t kPitchY = 43;
    static constexpr int32_t kPictureSize = 43;
    static constexpr int32_t kScrollSteps = 6;
    static constexpr int32_t kScrollStepPixels = 6;
    static constexpr uint32_t kTickMs = 40;

    enum class Scroll { None = 1, Up, Down };

    /** `names`: the pattern window's offered layout names, shared for the picker's life. */
    explicit LayoutPickerModel(std::shared_ptr<const std::vector<std::u16string>> names, int32_t columns = 12);

    int32_t Count() const { return int32_t(m_names->size()); }
    int32_t Columns() const { return m_columns; }
    int32_t Rows() const { return Count() == 0 ? 0 : (Count() + m_columns - 1) / m_columns; }

    /** The picture under a point of the picker (the animation offset ignored); -1 when none. */
    int32_t HitTest(int32_t x, int32_t y) const;
    /** The index a click at column `column` of the top row asks for; -1 past the last name. */
    int32_t SelectInRow(int32_t column) const;
    /** Selects the next layout (wrapping) and returns its index; -1 without names. */
    int32_t SelectNext();
    /** Selects the first name equal to `name` (ASCII letters without case) and answers the one
     *  row step towards it that the picker then takes; None when the name is not offered or its
     *  row is shown. */
    Scroll SelectName(const std::u16string& name);

    /** Starts scrolling one row; false when there is no row that way. */
    bool StartScroll(Scroll direction);
    /** One animation tick; true while more ticks follow. */
    bool Tick();
    bool Scrolling() const { return m_stepsLeft > 0; }

    bool UpEnabled() const { return m_upEnabled; }
    bool DownEnabled() const { return m_downEnabled; }
    int32_t TopRow() const { return m_topRow; }
    /** The vertical offset of the sliding rows, in pixels. */
    int32_t Offset() const { return m_offset; }
    int32_t Hover() const { return m_hover; }
    void SetHover(int32_t index) { m_hover = index; }
    int32_t Selected() const { return m_selected; }
    /** The picture of layout i in the image list: normal 3i, under the mouse 3i + 1, selected
     *  3i + 2. */
    int32_t ImageOf(int32_t index) const;

private:
    std::shared_ptr<const std::vector<std::u16string>> m_names;
    int32_t m_columns;
    int32_t m_hover = -1;
    int32_t m_selected = -1;
    int32_t m_topRow = 0;
    int32_t m_stepsLeft = 0;
    int32_t m_offset = 0;
    Scroll m_direction = Scroll::None;
    bool m_upEnabled = false;
    bool m_downEnabled = false;
};
