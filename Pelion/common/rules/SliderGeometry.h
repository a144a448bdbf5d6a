#pragma once

// Positions and pixels of the bitmap slider. The channel's usable length is its width less the
// two margins; a position maps linearly onto it. A range with no extent, or margins that leave no
// length, would divide by zero: such a slider maps every position to the left margin and every
// pixel to the minimum.

namespace pelion {

struct SliderGeometry {
    int minimum = 0;
    int maximum = 100;
    int width = 0;
    int marginLeft = 0;
    int marginRight = 0;

    int Length() const { return width - marginLeft - marginRight; }
    /** margin left + trunc((p - minimum) / (maximum - minimum) * length). */
    int PixelOfPosition(int position) const;
    /** trunc((x - margin left) / length * (maximum - minimum) + minimum). */
    int PositionOfPixel(int x) const;
    /** The position limited first to the maximum, then to the minimum. */
    int Clamp(int position) const;
    /** A pointer x limited to the channel between the margins. */
    int ClampPixel(int x) const;
    /** The position a key asks for (Page Up/Down by the page size, Home, End, arrows by one),
     *  limited to the range; `handled` false for any other key. */
    int PositionAfterKey(unsigned virtualKey, int position, int pageSize, bool& handled) const;
};

} // namespace pelion
