// The fade window: its tone ramp and toning arithmetic, and the covered window disabled while
// it is covered.

#include "Pelion/common/tests/DialogTestSupport.h"
#include "Pelion/shell/fade/CFadeWnd.h"
#include "platform/mfc/Gdi.h"

#include <gtest/gtest.h>

namespace pelion::shell::test {
namespace {

// Index 0 is the black end of the ramp and index 255 the white end, although white is passed
// first.
TEST(FadeWnd, WhiteAndBlackMakeAGreyRampAndTonedPixelsTakeTheirLuminancesGrey)
{
    CFadeWnd fade(nullptr, RGB(255, 255, 255), RGB(0, 0, 0));
    // The expected entries fit index * 255 / 256 rounded down: 128 gives 127 and 255 gives 254, so
    // the ramp stops one short of pure white.
    EXPECT_EQ(fade.Colors()[0], RGB(0, 0, 0));
    EXPECT_EQ(fade.Colors()[128], RGB(127, 127, 127));
    EXPECT_EQ(fade.Colors()[255], RGB(254, 254, 254));

    // BGRA: pure red, pure white, and red again toned at 0 %.
    std::vector<uint32_t> pixels{0xFFFF0000u, 0xFFFFFFFFu};
    // Tone rewrites the vector in place, and the alpha byte stays FF.
    fade.Tone(pixels, 100);
    EXPECT_EQ(pixels[0], 0xFF333333u) << "red's luminance 53 gives grey 52, blended fully: 51";
    // White loses a little more than one rounding: FC is 252, three below 255.
    EXPECT_EQ(pixels[1], 0xFFFCFCFCu);
    std::vector<uint32_t> untouched{0xFFFF0000u};
    fade.Tone(untouched, 0);
    EXPECT_EQ(untouched[0], 0xFFFE0000u) << "0 % keeps the colour (the arithmetic's own rounding down)";
}

TEST(FadeWnd, TheCoveredWindowIsDisabledUntilTheFadeGoes)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, u"behind", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    const uint32_t pixels[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
    HBITMAP shot = ::CreateBitmap(2, 2, 1, 32, pixels);
    {
        CFadeWnd fade(nullptr, RGB(255, 255, 255), RGB(0, 0, 0));
        EXPECT_TRUE(fade.SetBitmap(shot));
        EXPECT_TRUE(fade.Create(&host, FALSE));
        EXPECT_NE(fade.GetSafeHwnd(), nullptr);
        // Create, not SetBitmap, is given the window to cover, and that window is disabled while
        // the fade is up.
        EXPECT_FALSE(host.IsWindowEnabled());
        fade.Close();
        EXPECT_EQ(fade.GetSafeHwnd(), nullptr);
    }
    // Read after both Close and the destructor, so the test does not tell which of them enables
    // the host again.
    EXPECT_TRUE(host.IsWindowEnabled());

    CFadeWnd bare(nullptr, RGB(255, 255, 255), RGB(0, 0, 0));
    // A FALSE from Create does not mean that there is no window: without a bitmap the handle still
    // exists, so Close is needed here too.
    EXPECT_FALSE(bare.Create(&host, FALSE)) << "without an image";
    EXPECT_NE(bare.GetSafeHwnd(), nullptr) << "the window stays";
    EXPECT_FALSE(bare.Create(nullptr, FALSE));
    bare.Close();
    ::DeleteObject(shot);
    host.DestroyWindow();
}

} // namespace
} // namespace pelion::shell::test
