/*
 * Converts between slider positions and channel pixels and limits both to their ranges. The two
 * conversions do not clamp, so values from outside should pass through Clamp or ClampPixel first.
 */
#include "Pelion/common/rules/SliderGeometry.h"

#include "platform/mfc/MfcTypes.h"

namespace pelion {

int SliderGeometry::PixelOfPosition(int position) const
{
    const int range = maximum - minimum;
    if (range == 0 || Length() <= 0)
        return marginLeft;
    // Doubles keep the fraction that integer division would drop. With range 0 to 100, left margin
    // 10 and length 200, position 25 lands on pixel 60.
    const double fraction = static_cast<double>(position - minimum) / static_cast<double>(range);
    return marginLeft + static_cast<int>(fraction * Length());
}

int SliderGeometry::PositionOfPixel(int x) const
{
    if (Length() <= 0 || maximum == minimum)
        return minimum;
    const double fraction = static_cast<double>(x - marginLeft) / static_cast<double>(Length());
    // Truncation in both directions can lose a step: with no margins, length 150 and range 0 to
    // 100, position 33 gives pixel 49, which maps back to 32.
    return static_cast<int>(fraction * (maximum - minimum) + minimum);
}

int SliderGeometry::Clamp(int position) const
{
    if (position > maximum)
        position = maximum;
    if (position < minimum)
        position = minimum;
    return position;
}

int SliderGeometry::ClampPixel(int x) const
{
    if (x > width - marginRight)
        x = width - marginRight;
    // Testing the left margin last makes it win when the margins leave no length, matching the
    // pixel PixelOfPosition falls back to.
    if (x < marginLeft)
        x = marginLeft;
    return x;
}

int SliderGeometry::PositionAfterKey(unsigned virtualKey, int position, int pageSize, bool& handled) const
{
    handled = true;
    switch (virtualKey) {
    // Page and arrow steps may overshoot, and Clamp brings them back: 95 plus a page of 10 stops
    // at a maximum of 100.
    case VK_PRIOR: return Clamp(position - pageSize);
    case VK_NEXT: return Clamp(position + pageSize);
    case VK_END: return Clamp(maximum);
    case VK_HOME: return Clamp(minimum);
    case VK_RIGHT:
    case VK_DOWN: return Clamp(position + 1);
    case VK_LEFT:
    case VK_UP: return Clamp(position - 1);
    // An unhandled key returns the position untouched, without clamping.
    default: handled = false; return position;
    }
}

} // namespace pelion
