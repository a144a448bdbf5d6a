#pragma once

#include "graphics/core/include/gfxPrerequisites.h"

namespace wq::graphics {

/**
 * A colour of four floats; 1.0 is full intensity. Packing truncates channel x 255 toward zero
 * and keeps the low byte, without rounding or clamping (saturate() first for values outside
 * [0, 1]).
 */
class WQGRAPHICS_API ColorValue {
public:
    explicit ColorValue(float red = 1.0f, float green = 1.0f, float blue = 1.0f,
                        float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    uint32_t getAsRGBA() const;
    uint32_t getAsARGB() const;
    uint32_t getAsBGRA() const;
    uint32_t getAsABGR() const;
    void setAsRGBA(uint32_t value);
    void setAsARGB(uint32_t value);
    void setAsBGRA(uint32_t value);
    void setAsABGR(uint32_t value);
    void saturate();

    bool operator==(const ColorValue& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const ColorValue& o) const { return r != o.r || g != o.g || b != o.b || a != o.a; }

    float r, g, b, a;

    static const ColorValue Black;
    static const ColorValue White;
    static const ColorValue Red;
    static const ColorValue Green;
    static const ColorValue Blue;
    static const ColorValue ZERO;
};

/** Four edges; all four belong to the rectangle for contains(), the width is right - left. */
template <class T>
struct TRect {
    T left, top, right, bottom;

    TRect() : left(0), top(0), right(0), bottom(0) {}
    TRect(T l, T t, T r, T b) : left(l), top(t), right(r), bottom(b) {}

    T getWidth() const { return right - left; }
    T getHeight() const { return bottom - top; }
    bool contains(T x, T y) const { return left <= x && x <= right && top <= y && y <= bottom; }
};

// The unsigned instance is 32 bits wide, as the lock rectangles of surfaces are.
using SurfaceRect = TRect<uint32_t>;

/** What a surface lock returns: the size in texels, the byte distance between rows, the data. */
class WQGRAPHICS_API PixelRect {
public:
    PixelRect(uint32_t width, uint32_t height, uint32_t pitch, void* data)
        : m_width(width), m_height(height), m_pitch(pitch), m_data(data) {}
    uint32_t getWidth() const { return m_width; }
    uint32_t getHeight() const { return m_height; }
    uint32_t getPitch() const { return m_pitch; }
    void* getData() const { return m_data; }

private:
    uint32_t m_width;
    uint32_t m_height;
    uint32_t m_pitch;
    void* m_data;
};

} // namespace wq::graphics
