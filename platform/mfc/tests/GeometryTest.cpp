/*
 * Checks CRect's size, centre, hit testing, intersection, shrinking and emptiness on small fixed
 * rectangles.
 */
#include "platform/mfc/Geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(GeometryTest, RectangleArithmetic)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20))); // right edge excluded
    CRect i;
    EXPECT_FALSE(i.IntersectRect(r, CRect(200, 0, 300, 10)));
    EXPECT_TRUE(i.IsRectNull());
    // Each side moves inward by its own amount: 10+3, 20+0, 110-1, 70-3.
    r.DeflateRect(3, 0, 1, 3);
    EXPECT_EQ(r, CRect(13, 20, 109, 67));
    // Zero width alone makes it empty, despite the height of 4.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
}

} // namespace
