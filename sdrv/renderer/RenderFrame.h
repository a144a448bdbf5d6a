#pragma once

// The description of one redraw of a video window: the pictures with their places, and what is
// drawn over them (lines and polygons with labels, a direction arrow, texts and indicator icons).
// A window's video renderer builds a new one for every draw on its own thread and submits it; the
// render thread reads it afterwards, so nothing in it points back into its maker except the
// shared pictures.

#include "platform/d3d9/D3D9.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace UMC {
class VideoData;
}

namespace wq {

/** One picture and where it goes, in window pixels. The picture may be null. When the window
 *  shows it much smaller than it is, `shown` is the picture already averaged down by `reduction`
 *  (2 or 4) on the composing thread, and the render thread draws that one instead. */
struct VideoItem {
    VideoItem() = default;
    VideoItem(std::shared_ptr<const UMC::VideoData> picture, RECT destination)
        : picture(std::move(picture)), destination(destination)
    {
    }

    std::shared_ptr<const UMC::VideoData> picture;
    RECT destination{};
    std::shared_ptr<const UMC::VideoData> shown;
    int reduction = 1;
};

/** Position (window pixels, z 0) and ARGB colour: the fixed-function vertex the overlays use. */
struct RenderVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    uint32_t colour = 0;
};
static_assert(sizeof(RenderVertex) == 16, "position and diffuse colour, as the device reads them");

struct PolylineItem {
    std::vector<RenderVertex> points;
    bool showLabel = false;
    RECT labelRect{};
    uint32_t labelFormat = 0; //< DT_* flags
    uint32_t labelColour = 0;
    std::u16string label;
    bool pointsOnly = false; //< single pixels instead of a line
    bool fill = false;       //< also fill the polygon translucently (more than two points)
};

struct TextItem {
    bool regularFont = false; //< false: the bold font of the window's style
    RECT rect{};
    uint32_t format = 0; //< DT_* flags
    uint32_t colour = 0;
    std::u16string text;
};

/** Icon kinds: 1 recording, 2 motion, 3 pan-tilt-zoom, 4 digital zoom. */
struct IconItem {
    int32_t kind = 0;
    float x = 0.0f; //< window pixels of the top-left corner
    float y = 0.0f;
    uint32_t colour = 0xFFFFFFFFu; //< modulates the icon
};

struct RenderFrame {
    HWND window = nullptr;   //< informative: the renderer uses the handle given to submit
    bool fresh = false;      //< set by submit, cleared when drawn
    RECT clientRect{};       //< the window's client area; narrower than 400 selects the small style
    RECT videoRect{};        //< where the maker shows video (it places icons from it)
    float arrowStartX = 0.0f;
    float arrowStartY = 0.0f;
    bool hasPicture = false; //< the maker's own mark
    RECT cropRect{};         //< the part of each picture to show, in picture pixels
    std::map<int32_t, VideoItem> videos; //< drawn in ascending key order
    std::vector<PolylineItem> polylines;
    bool arrowShown = false;
    float arrowEndX = 0.0f;
    float arrowEndY = 0.0f;
    std::vector<TextItem> texts;
    std::vector<IconItem> icons;
};

} // namespace wq
