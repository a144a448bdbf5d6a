#pragma once

// The digital zoom window of a tile: a rectangle in video pixels kept as floats, so that panning
// by fractions of a pixel accumulates.

namespace wq {

struct FloatRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    void set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    /** Whole pixels (truncated). */
    int width() const { return static_cast<int>(right - left); }
    int height() const { return static_cast<int>(bottom - top); }
    float centerX() const { return (left + right) / 2.0f; }
    float centerY() const { return (top + bottom) / 2.0f; }
    void offset(float dx, float dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // The bounding moves shift the whole rectangle, keeping its size.
    void boundLeft(float bound)
    {
        if (left < bound)
            offset(bound - left, 0.0f);
    }
    void boundTop(float bound)
    {
        if (top < bound)
            offset(0.0f, bound - top);
    }
    void boundRight(float bound)
    {
        if (right > bound)
            offset(bound - right, 0.0f);
    }
    void boundBottom(float bound)
    {
        if (bottom > bound)
            offset(0.0f, bound - bottom);
    }
};

} // namespace wq
