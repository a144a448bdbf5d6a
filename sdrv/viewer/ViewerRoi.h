#pragma once

// A region of interest of a viewer window: a part of one sensor picture, in fractions of it.

#include <cstdint>

namespace wq {

struct ViewerRoi {
    static constexpr int32_t kRelativeToSensor = 2;

    int32_t sensorIndex = 0;
    int32_t kind = kRelativeToSensor;
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

} // namespace wq
