#pragma once

// Image lists of solid 16 x 16 images for the tests of the controls that draw them.

#include "platform/mfc/ImageList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wq::mfc::test {

/** Fills `list` with solid 16 x 16 images of these colours, in order. */
inline void FillSolid(CImageList& list, const std::vector<COLORREF>& colours)
{
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    const int width = 16 * static_cast<int>(colours.size());
    std::vector<uint32_t> bits(static_cast<size_t>(width) * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colours[static_cast<size_t>(x / 16)];
            bits[static_cast<size_t>(y * width + x)] = 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
        }
    CBitmap strip;
    ASSERT_TRUE(strip.CreateBitmap(width, 16, 1, 32, bits.data()));
    ASSERT_EQ(list.Add(&strip, RGB(255, 0, 255)), 0);
}

} // namespace wq::mfc::test
