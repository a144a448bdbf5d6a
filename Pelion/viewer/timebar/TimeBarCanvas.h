#pragma once

// What the time bar draws with: a few calls in pixels and ARGB colours. The window draws onto
// GDI+ bitmaps through GdiplusTimeBarCanvas; tests record the calls.

#include "platform/win/GdiTypes.h"

#include <cstdint>
#include <string>

class ITimeBarCanvas {
public:
    virtual ~ITimeBarCanvas() = default;
    virtual void FillRect(int x, int y, int width, int height, uint32_t argb) = 0;
    /** Top colour to bottom colour; `bell`: the sigma-bell blend (focus 0.7, scale 1). */
    virtual void FillVerticalGradient(int x, int y, int width, int height, uint32_t top, uint32_t bottom, bool bell) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, uint32_t argb, float width) = 0;
    /** A one-pixel outline; `dashed` with dash offset 40. */
    virtual void DrawRect(int x, int y, int width, int height, uint32_t argb, bool dashed) = 0;
    virtual void FillTriangle(POINT a, POINT b, POINT c, uint32_t argb) = 0;
    /** Text at a point in the UI font of `points` size. */
    virtual void DrawText(const std::u16string& text, int x, int y, uint32_t argb, float points) = 0;
    /** Text centred in a box in the 8-point UI font. */
    virtual void DrawTextCentred(const std::u16string& text, const RECT& box, uint32_t argb) = 0;
};
