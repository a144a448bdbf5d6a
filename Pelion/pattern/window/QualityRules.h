#pragma once

// The decoding quality of a pattern window: high (every cell gets the full stream), medium (the
// focused cell only), low (none). High is allowed only while the layout has no more blocks than
// the viewer speed bound (what the workstation can decode).

#include <cstdint>
#include <string_view>

namespace wq::pattern {

enum class Quality : int32_t { High = 0, Medium = 1, Low = 2 };

/** Whether high quality is allowed for a layout of `blocks` blocks. */
inline bool HighQualityAllowed(size_t blocks, uint32_t speedBound)
{
    return blocks <= speedBound;
}
/** The quality a request leaves: high is refused above the bound (the current quality stays). */
Quality RequestQuality(Quality current, Quality wanted, size_t blocks, uint32_t speedBound);
/** The next quality of the quality key: high → medium → low → high (medium above the bound). */
Quality CycleQuality(Quality current, size_t blocks, uint32_t speedBound);
/** "H", "M", "L" exactly; any other text cycles. */
Quality QualityByLetter(std::u16string_view letter, Quality current, size_t blocks, uint32_t speedBound);
/** After a layout change: high becomes medium when the new layout is above the bound. */
Quality LimitQuality(Quality current, size_t blocks, uint32_t speedBound);
/** Whether a cell gets the full stream. */
inline bool FullStream(Quality quality, bool focusedCell)
{
    return quality == Quality::High || (quality == Quality::Medium && focusedCell);
}

} // namespace wq::pattern
