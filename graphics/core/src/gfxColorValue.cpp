/*
 * Converts between four float channels and colours packed into 32 bits. The accessors differ only
 * in the order in which they pass the channels to pack and unpack, the first one landing in the
 * highest byte. Packing does not clamp, so a colour that may lie outside 0 to 1 needs saturate()
 * first.
 */
#include "graphics/core/include/gfxColorValue.h"

namespace wq::graphics {

const ColorValue ColorValue::Black(0, 0, 0, 1);
const ColorValue ColorValue::White(1, 1, 1, 1);
const ColorValue ColorValue::Red(1, 0, 0, 1);
const ColorValue ColorValue::Green(0, 1, 0, 1);
const ColorValue ColorValue::Blue(0, 0, 1, 1);
// Differs from Black in its alpha, which is 0 here and 1 there.
const ColorValue ColorValue::ZERO(0, 0, 0, 0);

namespace {

// The product of a float and 255 is exact in double precision; truncation and the low byte
// follow, so values outside [0, 1] wrap.
uint32_t toByte(float channel)
{
    // 0.5 gives 127.5 and so 127; 1.5 gives 382, whose low byte is 126. Going through a signed
    // integer keeps negative input defined.
    double scaled = double(channel) * 255.0;
    return uint32_t(static_cast<int64_t>(scaled)) & 0xFFu;
}

float fromByte(uint32_t value)
{
    const float inv255 = 1.0f / 255.0f;
    return float(value & 0xFFu) * inv255;
}

uint32_t pack(float c3, float c2, float c1, float c0)
{
    return (toByte(c3) << 24) | (toByte(c2) << 16) | (toByte(c1) << 8) | toByte(c0);
}

void unpack(uint32_t value, float& c3, float& c2, float& c1, float& c0)
{
    c3 = fromByte(value >> 24);
    c2 = fromByte(value >> 16);
    c1 = fromByte(value >> 8);
    c0 = fromByte(value);
}

float clamp01(float v)
{
    if (v < 0.0f)
        return 0.0f;
    if (v > 1.0f)
        return 1.0f;
    return v;
}

} // namespace

// For r 1, g 0.5, b 0, a 1 this gives 0xFF7F00FF, and getAsARGB gives 0xFFFF7F00.
uint32_t ColorValue::getAsRGBA() const { return pack(r, g, b, a); }
uint32_t ColorValue::getAsARGB() const { return pack(a, r, g, b); }
uint32_t ColorValue::getAsBGRA() const { return pack(b, g, r, a); }
uint32_t ColorValue::getAsABGR() const { return pack(a, b, g, r); }
void ColorValue::setAsRGBA(uint32_t value) { unpack(value, r, g, b, a); }
void ColorValue::setAsARGB(uint32_t value) { unpack(value, a, r, g, b); }
void ColorValue::setAsBGRA(uint32_t value) { unpack(value, b, g, r, a); }
void ColorValue::setAsABGR(uint32_t value) { unpack(value, a, b, g, r); }

void ColorValue::saturate()
{
    r = clamp01(r);
    g = clamp01(g);
    b = clamp01(b);
    a = clamp01(a);
}

} // namespace wq::graphics
