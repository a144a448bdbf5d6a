#pragma once

// The time bar's canvas on GDI+: draws the calls into the graphics object it is given.

#include "Pelion/viewer/timebar/TimeBarCanvas.h"

namespace Gdiplus {
class Graphics;
}

class GdiplusTimeBarCanvas final : public ITimeBarCanvas {
public:
    /** `fontFace`: the GUI profile's user-interface face. */
    GdiplusTimeBarCanvas(Gdiplus::Graphics& graphics, const std::u16string& fontFace);

    void FillRect(int x, int y, int width, int height, uint32_t argb) override;
    void FillVerticalGradient(int x, int y, int width, int height, uint32_t top, uint32_t bottom, bool bell) override;
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t argb, float width) override;
    void DrawRect(int x, int y, int width, int height, uint32_t argb, bool dashed) override;
    void FillTriangle(POINT a, POINT b, POINT c, uint32_t argb) override;
    void DrawText(const std::u16string& text, int x, int y, uint32_t argb, float points) override;
    void DrawTextCentred(const std::u16string& text, const RECT& box, uint32_t argb) override;

private:
    Gdiplus::Graphics& m_graphics;
    std::u16string m_fontFace;
};
