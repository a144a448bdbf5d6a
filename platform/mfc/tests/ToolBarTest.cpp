/*
 * Follows a toolbar resource from raw bytes to painted pixels. The first test parses byte
 * sequences directly, good and malformed; the second registers toolbar and bitmap resources under
 * shared numbers, loads them into a bar and checks its buttons, sizes, lookups and picture. Both
 * build their resource bytes with the same helper.
 */
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/QtBridge.h"
#include "platform/mfc/tests/GuiTestApp.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Packs each number into two bytes, low byte first, so 16 becomes 10 00 in hex; bits above the
// sixteenth are lost.
Bytes Words(const std::vector<unsigned>& words)
{
    Bytes out;
    for (unsigned w : words) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    return out;
}

struct Button {
    UINT id;
    UINT style;
    int image;
};

Button InfoOf(const CToolBar& bar, int index)
{
    // Zeroed first, so a field that GetButtonInfo does not write reads as 0 and not as garbage.
    Button b{};
    bar.GetButtonInfo(index, b.id, b.style, b.image);
    return b;
}

} // namespace

TEST(ToolBarTest, ResourcesAreReadWithinTheirBytes)
{
    wq::mfc::ToolBarResource parsed;
    // In order: version, image width, image height, number of buttons, then one command per
    // button, where 0 stands for a separator.
    const Bytes good = Words({1, 16, 15, 3, 10, 0, 11});
    ASSERT_TRUE(wq::mfc::ParseToolBarResource(good.data(), good.size(), parsed));
    EXPECT_EQ(parsed.imageWidth, 16);
    EXPECT_EQ(parsed.imageHeight, 15);
    EXPECT_EQ(parsed.commands, (std::vector<UINT>{10, 0, 11}));

    const std::vector<Bytes> bad{
        {},
        Words({1, 16, 15}),                 // header cut
        Words({2, 16, 15, 0}),              // another version
        Words({1, 0, 15, 0}),               // no width
        Words({1, 16, 2000, 0}),            // too tall
        Words({1, 16, 15, 3, 10, 0}),       // fewer buttons than it says
        Words({1, 16, 15, 0xFFFF}),         // far more buttons than bytes
    };
    // The bad inputs all go into the result that already holds the good read, so the size check at
    // the end covers every one of them.
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(wq::mfc::ParseToolBarResource(bad[i].data(), bad[i].size(), parsed)) << i;
    EXPECT_FALSE(wq::mfc::ParseToolBarResource(nullptr, 8, parsed));
    EXPECT_EQ(parsed.commands.size(), 3u); // a failed read leaves the result as it was
}

TEST(ToolBarTest, LoadsButtonsSizesAndTheBitmapOfTheSameName)
{
    const HINSTANCE module = wq::mfc::RegisterResourceModule(u"toolbar-test.dll", {});
    // LoadToolBar is given only a number, so the module must be the current one for its resources
    // to be found.
    wq::mfc::ResourceScope scope(module);
    wq::mfc::RegisterResource(module, RT_TOOLBAR, MAKEINTRESOURCEW(7), Words({1, 16, 15, 4, 0, 20, 21, 22}));
    // The strip is 48 wide for three images of 16, though there are four buttons, because the
    // separator has none. Each pixel is index 1, the second colour, which the painted face is
    // checked for below.
    wq::mfc::RegisterResource(module, RT_BITMAP, MAKEINTRESOURCEW(7),
        wq::mfc::MakeDibResource(48, 15, 4, {RGB(192, 192, 192), RGB(200, 0, 0)}, std::vector<std::uint32_t>(48 * 15, 1)));
    wq::mfc::RegisterResource(module, RT_TOOLBAR, MAKEINTRESOURCEW(8), Words({1, 16, 15, 1, 30})); // no bitmap

    CToolBar bar;
    ASSERT_TRUE(bar.Create(nullptr));
    // Two ways to fail: 8 has buttons but no bitmap, 9 has no resource at all.
    EXPECT_FALSE(bar.LoadToolBar(8));
    EXPECT_FALSE(bar.LoadToolBar(9));
    EXPECT_EQ(bar.GetCount(), 0); // a failed load changes nothing

    ASSERT_TRUE(bar.LoadToolBar(7));
    ASSERT_EQ(bar.GetCount(), 4);
    // The 16 x 15 image plus 7 in each direction.
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    ASSERT_NE(bar.GetBitmap(), nullptr);
    EXPECT_EQ(wq::mfc::BitmapImage(bar.GetBitmap()).width(), 48);

    const Button separator = InfoOf(bar, 0);
    EXPECT_EQ(separator.id, 0u);
    EXPECT_EQ(separator.style, TBBS_SEPARATOR);
    const Button last = InfoOf(bar, 3);
    EXPECT_EQ(last.id, 22u);
    EXPECT_EQ(last.style, TBBS_BUTTON);
    EXPECT_EQ(last.image, 2); // separators take no image
    EXPECT_EQ(bar.CommandToIndex(21), 2);
    EXPECT_EQ(bar.CommandToIndex(99), -1);
    // 0 is the separator's id, yet looking it up does not find the separator at index 0.
    EXPECT_EQ(bar.CommandToIndex(0), -1);
    EXPECT_EQ(bar.GetItemID(1), 20u);
    // Index 4 is one past the end and gives 0, the same as a separator, so 0 alone does not tell
    // the two apart.
    EXPECT_EQ(bar.GetItemID(4), 0u);
    const Button outside = InfoOf(bar, -1);
    EXPECT_EQ(outside.id, 0u);
    EXPECT_EQ(outside.image, 0);

    // the window paints its face and images
    bar.MoveWindow(0, 0, 120, 30);
    const QImage face = wq::mfc::WidgetOf(bar)->grab().toImage();
    EXPECT_EQ(face.pixelColor(1, 1), QColor(240, 240, 240));
    EXPECT_EQ(face.pixelColor(14, 8), QColor(200, 0, 0)); // the first button's image, after the separator
    bar.DestroyWindow();
}
