/*
 * Maps points and names to layout indices and runs the row scroll as a small countdown.
 * StartScroll checks the target row and arms the countdown, Tick slides the offset, and the last
 * tick changes m_topRow, on which HitTest and SelectInRow base their indices. Selecting a layout
 * does not scroll by itself.
 */
#include "Pelion/pattern/control/LayoutPickerModel.h"

#include "Pelion/pattern/model/PatternText.h"

// A null list becomes an empty one and a column count below 1 becomes 1, so Count() and the
// divisions by m_columns need no checks.
LayoutPickerModel::LayoutPickerModel(std::shared_ptr<const std::vector<std::u16string>> names, int32_t columns)
    : m_names(names ? std::move(names) : std::make_shared<const std::vector<std::u16string>>()),
      m_columns(columns > 0 ? columns : 1)
{
    m_downEnabled = Count() > m_columns;
}

int32_t LayoutPickerModel::HitTest(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= m_columns * kPitchX)
        return -1;
    const int32_t index = x / kPitchX + (y / kPitchY + m_topRow) * m_columns;
    return index < Count() ? index : -1;
}

int32_t LayoutPickerModel::SelectInRow(int32_t column) const
{
    if (column < 0 || column >= m_columns)
        return -1;
    const int32_t index = column + m_columns * m_topRow;
    return index < Count() ? index : -1;
}

int32_t LayoutPickerModel::SelectNext()
{
    if (Count() == 0)
        return -1;
    // With nothing selected, -1 + 1 gives the first layout.
    m_selected = (m_selected + 1) % Count();
    return m_selected;
}

LayoutPickerModel::Scroll LayoutPickerModel::SelectName(const std::u16string& name)
{
    for (int32_t i = 0; i < Count(); ++i) {
        if (!wq::pattern::EqualsNoCase((*m_names)[size_t(i)], name))
            continue;
        m_selected = i;
        const int32_t row = i / m_columns;
        return row > m_topRow ? Scroll::Down : row < m_topRow ? Scroll::Up : Scroll::None;
    }
    return Scroll::None;
}

bool LayoutPickerModel::StartScroll(Scroll direction)
{
    const int32_t target = m_topRow + (direction == Scroll::Down ? 1 : direction == Scroll::Up ? -1 : 0);
    if (direction == Scroll::None || target < 0 || target >= Rows())
        return false;
    // The buttons already describe the target row, while m_topRow stays at the old one until the
    // last tick.
    m_upEnabled = target > 0;
    m_downEnabled = target < Rows() - 1;
    m_direction = direction;
    m_stepsLeft = kScrollSteps;
    return true;
}

bool LayoutPickerModel::Tick()
{
    if (m_stepsLeft <= 0)
        return false;
    // Five ticks shift the rows by 6 pixels each, to 30; the sixth resets the offset and changes
    // the row together.
    if (m_stepsLeft == 1) {
        m_topRow += m_direction == Scroll::Down ? 1 : -1;
        m_offset = 0;
        m_stepsLeft = 0;
        return false;
    }
    m_offset += m_direction == Scroll::Down ? -kScrollStepPixels : kScrollStepPixels;
    --m_stepsLeft;
    return true;
}

int32_t LayoutPickerModel::ImageOf(int32_t index) const
{
    // Selection wins over hover: layout 4 has pictures 12, 13 and 14, and shows 14 when it is
    // both.
    return 3 * index + (index == m_selected ? 2 : index == m_hover ? 1 : 0);
}
