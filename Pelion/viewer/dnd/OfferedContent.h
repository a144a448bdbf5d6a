#pragma once

// What a cell's menu offers to show in the cell: a camera or a map of the program's trees, with
// the payload its drag out of the tree carries (DragDropPayload.h), under a heading (a camera's
// recorder). Chosen, it does what that drag's drop on the cell does.

#include <string>

namespace viewer_dnd {

struct OfferedContent {
    enum class Kind { kCamera = 1, kMap };
    Kind kind = Kind::kCamera;
    std::u16string heading;
    std::u16string text;
    std::u16string payload;
};

} // namespace viewer_dnd
