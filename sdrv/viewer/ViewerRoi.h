#pragma once

// A region of interest of a viewer window: a part of one sensor picture, in fractions of it, with
// how the window wants it drawn over the picture.

#include <cstdint>
#include <string>

namespace wq {

struct ViewerRoi {
    static constexpr int32_t kRelativeToSensor = 2;

    int32_t sensorIndex = 0;
    int32_t kind = kRelativeToSensor;
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    uint32_t colour = 0; //< ARGB of its outline; 0 takes the display options' region border colour
    std::u16string name; //< drawn inside its top edge; empty draws no label
};

} // namespace wq
