/*
 * Works out in plain arithmetic where a tile's picture lies, which part of the video a zoom level
 * shows, and how many PTZ steps a window point is from the picture's centre. The functions share
 * no state, and PtzStep expects a rectangle like the one PictureRectIn returns.
 */
#include "sdrv/viewer/ViewerGeometry.h"

#include <algorithm>

namespace wq {

RECT PictureRectIn(int mode, int windowWidth, int windowHeight, int videoWidth, int videoHeight)
{
    if (mode != 0 || videoWidth <= 0 || videoHeight <= 0)
        return {0, 0, windowWidth, windowHeight};
    // The smaller ratio makes both sides fit. A 1600x900 video in an 800x600 window gives min(0.5,
    // 0.67) = 0.5, so 800x450, centred from top 75 to bottom 525.
    const double scale = std::min(double(windowWidth) / videoWidth, double(windowHeight) / videoHeight);
    RECT r{0, 0, LONG(videoWidth * scale), LONG(videoHeight * scale)};
    const LONG dx = (windowWidth - r.right) / 2;
    const LONG dy = (windowHeight - r.bottom) / 2;
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

FloatRect ZoomWindow(const FloatRect& zoom, int level, int videoWidth, int videoHeight)
{
    const float cx = zoom.CenterX();
    const float cy = zoom.CenterY();
    // The level is a shift count for half the window: 720 wide at level 2 gives 180 each side of
    // the centre, 360 in all.
    const float halfWidth = float(videoWidth >> level);
    const float halfHeight = float(videoHeight >> level);
    FloatRect r;
    r.Set(cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
    r.KeepLeftAtLeast(0.0f);
    r.KeepTopAtLeast(0.0f);
    r.KeepRightAtMost(float(videoWidth));
    r.KeepBottomAtMost(float(videoHeight));
    return r;
}

bool PtzStep(const RECT& picture, int x, int y, int grid, int limit, int& pan, int& tilt)
{
    const int stepWidth = (picture.right - picture.left) / grid;
    const int stepHeight = (picture.bottom - picture.top) / grid;
    // Integer division gives 0 when the picture has fewer pixels than the grid has steps.
    // Returning here avoids dividing by zero and leaves pan and tilt untouched.
    if (stepWidth <= 0 || stepHeight <= 0)
        return false;
    const int centreX = (picture.left + picture.right) / 2;
    const int centreY = (picture.top + picture.bottom) / 2;
    // Truncated toward zero in floating point, then limited.
    const double rawPan = double(x - centreX) / stepWidth;
    // The operands are swapped against the pan line because window y grows downwards while
    // positive tilt is up.
    const double rawTilt = double(centreY - y) / stepHeight;
    // Limiting comes before the cast, so the value always fits an int. With a 440 pixel picture
    // and grid 22 a step is 20 pixels: 110 pixels right of centre is 5.5, cut to 5.
    pan = int(std::clamp(rawPan, double(-limit), double(limit)));
    tilt = int(std::clamp(rawTilt, double(-limit), double(limit)));
    return true;
}

} // namespace wq
