#pragma once

// The arithmetic of a tile's display: where the picture goes in the window, the digital zoom
// window inside the video, and the mechanical PTZ step of a window point. Pure functions, so
// that the rules are tested without a pipeline.

#include "sdrv/viewer/FloatRect.h"

#include "platform/win/GdiTypes.h"

namespace wq {

/** The picture's rectangle in a window: mode 0 keeps the aspect ratio (scaled by the smaller
 *  ratio, centred), any other mode stretches. Before the video has a size, the whole window. */
RECT PictureRectIn(int mode, int windowWidth, int windowHeight, int videoWidth, int videoHeight);

/** The zoom window of `level` (1 whole picture, 2 half, 3 a quarter) around the centre of
 *  `zoom`, moved inside the video. */
FloatRect ZoomWindow(const FloatRect& zoom, int level, int videoWidth, int videoHeight);

/** Pan and tilt of a window point on a grid of `grid` x `grid` steps over the picture, each
 *  limited to -limit..limit (positive tilt is up); false when the picture is too small for one
 *  step in either direction. */
bool PtzStep(const RECT& picture, int x, int y, int grid, int limit, int& pan, int& tilt);

} // namespace wq
