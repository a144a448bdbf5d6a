#pragma once

// A rectangle of floats, left, top, right, bottom: the digital zoom window of a tile in video
// pixels (so that panning by fractions of a pixel accumulates) and the video regions the viewer
// operator lays out.

namespace wq {

struct FloatRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    /** Whole pixels (truncated). */
    int width() const { return static_cast<int>(right - left); }
    int height() const { return static_cast<int>(bottom - top); }
    float CenterX() const { return (left + right) / 2.0f; }
    float CenterY() const { return (top + bottom) / 2.0f; }
    void Offset(float dx, float dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // The keeping moves shift the whole rectangle, keeping its size.
    void KeepLeftAtLeast(float x)
    {
        if (x > left)
            Offset(x - left, 0.0f);
    }
    void KeepTopAtLeast(float y)
    {
        if (y > top)
            Offset(0.0f, y - top);
    }
    void KeepRightAtMost(float x)
    {
        if (x < right)
            Offset(x - right, 0.0f);
    }
    void KeepBottomAtMost(float y)
    {
        if (y < bottom)
            Offset(0.0f, y - bottom);
    }
};

} // namespace wq
