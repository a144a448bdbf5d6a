#pragma once

// What a motion settings page edits over the live picture and the window's renderer draws: the
// cells of a motion grid and the motion windows. The page owns the lists and changes them under
// their own lock; the renderer reads them under that lock while it composes a draw.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace wq {

struct MotionGridCell {
    float left = 0.0f; //< fractions of the picture
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool selected = false; //< under the current drag selection
    bool flagged = false;
    bool enabled = false;
};

struct MotionGrid {
    std::mutex lock;
    std::vector<MotionGridCell> cells; //< guarded by lock
};

struct MotionWindow {
    bool inUse = false;
    int32_t type = 0; //< 0 or 1
    bool selected = false;
    std::u16string name;
    int32_t left = 0; //< picture pixels
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t referenceWidth = 0; //< the picture size the rectangle is given for (0: the stream's)
    int32_t referenceHeight = 0;
    bool moved = false;   //< the last drag moved it
    bool resized = false; //< the last drag resized it
};

struct MotionWindowList {
    std::mutex lock;
    int32_t editedType = 0; //< guarded by lock, as the rest
    bool showAll = false;
    std::vector<MotionWindow> windows;
};

} // namespace wq
