#include "Pelion/app/frame/PopupPlacement.h"

namespace pelion {

namespace {

bool Overlap(const PopupBox& a, const PopupBox& b)
{
    return a.x - a.width < b.x && b.x - b.width < a.x && a.y - a.height < b.y && b.y - b.height < a.y;
}

} // namespace

PopupBox PlacePopup(PopupBox start, const std::vector<PopupBox>& open)
{
    // Each pass moves the pop-up above what it overlaps; at most one pass per open pop-up can
    // move it, so the walk ends.
    for (size_t pass = 0; pass <= open.size(); ++pass) {
        bool moved = false;
        for (const PopupBox& other : open) {
            if (Overlap(start, other)) {
                start.y = other.y - other.height;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return start;
}

} // namespace pelion
