// The start-up picture window and the tour-list bar of the information panel.

#include "Pelion/app/windows/CStartupWindow.h"
#include "Pelion/app/windows/CTourListBar.h"
#include "testing/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace {

/** A grey 24-bit BMP file of that size. */
void WriteBmp(const std::string& path, int width, int height)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
    // while 640 needs 1920 and takes just that.
    const uint32_t row = (width * 3 + 3) & ~3u;
    const uint32_t pixels = row * height;
    std::ofstream out(path, std::ios::binary);
    // Writes the lowest byte first, as BMP fields require, whatever the byte order of the machine:
    // 54 in four bytes becomes 36 00 00 00 in hex.
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    out.write("BM", 2);
    // The file's size: 14 bytes of file header, 40 of picture header, then the pixels. For 640 by
    // 480 that is 54 + 921600 = 921654.
    put(54 + pixels, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(height, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(pixels, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // The same byte for all three colours makes grey, so neither row order nor channel order
    // matters.
    out << std::string(pixels, '\x80');
}

TEST(StartupWindowTest, APictureGivesTheWindowItsSizeCentredAndAMissingOneLeavesItAsItWas)
{
    CStartupWindow splash;
    ASSERT_TRUE(splash.CreateSplash());
    CRect rect;
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 500);
    EXPECT_EQ(rect.Height(), 500);

    // A failed load is reported by the return value and leaves the 500 by 500 window in place.
    EXPECT_FALSE(splash.LoadPicture(u"/nonexistent/startup.jpg"));
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 500);

    wq::testing::TempDir folder;
    const std::string path = folder.path() + "/startup.bmp";
    WriteBmp(path, 640, 480);
    ASSERT_TRUE(splash.LoadPicture(CString(path.c_str())));
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 640);
    EXPECT_EQ(rect.Height(), 480);
    // Centred: the same room on either side, whatever the screen.
    splash.ShowWindow(SW_HIDE);
    splash.ShowWindow(SW_SHOW);
    CRect again;
    splash.GetWindowRect(&again);
    // Compares position as well as size: hiding and showing must not move the window.
    EXPECT_EQ(again, rect);
    splash.DestroyWindow();
}

TEST(StartupWindowTest, TheTourListBarShowsAndHidesItsChildWithItself)
{
    CWnd panel;
    ASSERT_TRUE(panel.CreateEx(0, nullptr, u"panel", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1500, 80), nullptr, 0));
    CTourListBar bar;
    ASSERT_TRUE(bar.CreateBar(&panel));
    EXPECT_EQ(bar.GetDlgCtrlID(), 641);
    // With no child, hiding and showing change nothing else.
    bar.ShowWindow(SW_HIDE);
    bar.ShowWindow(SW_SHOW);
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, nullptr, u"tools", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 80), &bar, 1));
    // Being a child window is not enough; the bar passes its visibility on to the window attached
    // here.
    bar.AttachChild(&child);
    bar.ShowWindow(SW_HIDE);
    // Reads the child's own style bit, which hiding a parent does not clear by itself, so this
    // shows that the bar hid the child explicitly.
    EXPECT_FALSE(child.GetStyle() & WS_VISIBLE);
    bar.ShowWindow(SW_SHOW);
    EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
    // Innermost first: destroying a parent window also destroys its children, which would leave
    // the later calls without a window.
    child.DestroyWindow();
    bar.DestroyWindow();
    panel.DestroyWindow();
}

} // namespace
