#pragma once

// Where a new alarm pop-up goes: at the position the operator last moved one to (its
// bottom-right corner), moved up above every open pop-up it would cover, so that pop-ups stack.

#include <optional>
#include <vector>

namespace pelion {

struct PopupBox {
    int x = 0; //< right edge
    int y = 0; //< bottom edge
    int width = 0;
    int height = 0;
};

/** The bottom-right corner of a new pop-up of the size given that starts at `corner` and is
 *  moved up until it overlaps none of `open`. */
PopupBox PlacePopup(PopupBox start, const std::vector<PopupBox>& open);

} // namespace pelion
