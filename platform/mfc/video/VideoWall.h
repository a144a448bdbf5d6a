#pragma once

// Test and picture support: a window of 4 x 4 video windows, and a device that presents a
// frame of a given colour with a bar whose place tells the tiles apart.

#include "platform/mfc/MfcApi.h"
#include "platform/mfc/video/VideoWnd.h"

#include <array>
#include <memory>

namespace wq::mfc::video {

class WQ_MFC_API VideoWall {
public:
    static constexpr int kTiles = 16;

    /** A top-level window of `width` x `height` split into 4 x 4 video windows. */
    VideoWall(int width, int height);
    ~VideoWall();
    VideoWall(const VideoWall&) = delete;
    VideoWall& operator=(const VideoWall&) = delete;

    CWnd& Window() { return m_window; }
    CVideoWnd& Tile(int index) { return *m_tiles[static_cast<size_t>(index)]; }
    /** Presents one test frame into every tile through one software device: tile i gets
     *  TileColour(i) with a white bar at height i; false when the device cannot be made. */
    bool PresentTestFrames();
    static uint32_t TileColour(int index);

private:
    CWnd m_window;
    std::array<std::unique_ptr<CVideoWnd>, kTiles> m_tiles;
};

} // namespace wq::mfc::video
