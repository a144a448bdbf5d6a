/*
 * Checks the slider's conversion between positions and pixels, its clamping and its key steps.
 * Positions are spread over the length less both margins, and results are truncated, so a round
 * trip can lose one. Ranges or lengths that leave no room fall back to the lower end.
 */
#include "Pelion/common/rules/SliderGeometry.h"

#include "platform/mfc/MfcTypes.h"

#include <gtest/gtest.h>

using pelion::SliderGeometry;

TEST(SliderGeometry, PositionsAndPixels)
{
    const SliderGeometry g{0, 100, 61, 1, 1};
    EXPECT_EQ(30, g.PixelOfPosition(50)); // 1 + trunc(0.5 * 59)
    EXPECT_EQ(1, g.PixelOfPosition(0));
    EXPECT_EQ(60, g.PixelOfPosition(100));
    EXPECT_EQ(50, g.PositionOfPixel(30) + 1); // trunc(29 / 59 * 100) = 49
    EXPECT_EQ(100, g.Clamp(150));
    EXPECT_EQ(0, g.Clamp(-5));
    EXPECT_EQ(60, g.ClampPixel(90));
    EXPECT_EQ(1, g.ClampPixel(-3));
}

TEST(SliderGeometry, AZeroRangeOrLengthDividesByNothing)
{
    const SliderGeometry flat{40, 40, 61, 1, 1};
    EXPECT_EQ(1, flat.PixelOfPosition(40));
    EXPECT_EQ(40, flat.PositionOfPixel(30));
    // The margins take 12 of 10 pixels, so the travel is negative: each pixel gives position 0,
    // each position the left margin, 6.
    const SliderGeometry squeezed{0, 100, 10, 6, 6};
    EXPECT_EQ(6, squeezed.PixelOfPosition(70));
    EXPECT_EQ(0, squeezed.PositionOfPixel(8));
}

TEST(SliderGeometry, KeysStepWithinTheRange)
{
    const SliderGeometry g{0, 100, 61, 1, 1};
    struct Case {
        unsigned key;
        int from, expected;
    } cases[] = {{VK_PRIOR, 5, 0}, {VK_NEXT, 95, 100}, {VK_END, 3, 100}, {VK_HOME, 0, 0},
                 {VK_RIGHT, 7, 8}, {VK_DOWN, 100, 100}, {VK_LEFT, 7, 6}, {VK_UP, 0, 0}};
    for (const Case& c : cases) {
        // Starts as the opposite of what is expected, so the method has to set it itself.
        bool handled = false;
        // The page step is 10: from 5 back gives 0 and from 95 on gives 100, both held at the
        // ends.
        EXPECT_EQ(c.expected, g.PositionAfterKey(c.key, c.from, 10, handled)) << c.key;
        EXPECT_TRUE(handled);
    }
    bool handled = true;
    EXPECT_EQ(7, g.PositionAfterKey('A', 7, 10, handled));
    EXPECT_FALSE(handled);
}
