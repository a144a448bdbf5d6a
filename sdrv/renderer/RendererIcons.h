#pragma once

// The four indicator icons of the video windows, as 32 x 32 PNG images with alpha, made once in
// memory: "MotionIcon", "RecordingIcon", "PTZIcon" and "DgtZoomIcon".

#include <string>
#include <vector>

namespace wq {

struct RendererIcon {
    const char* name;
    std::vector<unsigned char> png;
};

/** In the order the renderer loads them: motion, recording, pan-tilt-zoom, digital zoom. */
const std::vector<RendererIcon>& RendererIcons();

} // namespace wq
