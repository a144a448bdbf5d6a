#include "Pelion/pattern/control/LayoutPickerModel.h"
#include "Pelion/pattern/layout/CLayoutSource_.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const std::vector<std::u16string>> Offered(uint32_t viewers)
{
    return std::make_shared<const std::vector<std::u16string>>(CLayoutSource_::Instance().GetLayoutNames(viewers));
}

TEST(LayoutPickerModel, TwoRowsSlideOverFiveFramesThenShowTheNextRow)
{
    LayoutPickerModel picker(Offered(64));
    ASSERT_EQ(picker.Rows(), 2);
    EXPECT_FALSE(picker.UpEnabled());
    EXPECT_TRUE(picker.DownEnabled());
    ASSERT_TRUE(picker.StartScroll(LayoutPickerModel::Scroll::Down));
    std::vector<int32_t> offsets;
    while (picker.Tick())
        offsets.push_back(picker.Offset());
    EXPECT_EQ(offsets, (std::vector<int32_t>{-6, -12, -18, -24, -30}));
    EXPECT_EQ(picker.TopRow(), 1);
    EXPECT_EQ(picker.Offset(), 0);
    EXPECT_TRUE(picker.UpEnabled());
    EXPECT_FALSE(picker.DownEnabled());
    EXPECT_FALSE(picker.StartScroll(LayoutPickerModel::Scroll::Down)); // no third row
}

TEST(LayoutPickerModel, SelectingANameMovesOneRowTowardsIt)
{
    LayoutPickerModel picker(Offered(64), 11);
    ASSERT_EQ(picker.Rows(), 3);
    EXPECT_EQ(picker.SelectName(u"2x4"), LayoutPickerModel::Scroll::Down); // row 2, one step only
    EXPECT_EQ(picker.Selected(), 22);
    ASSERT_TRUE(picker.StartScroll(LayoutPickerModel::Scroll::Down));
    while (picker.Tick()) {
    }
    EXPECT_EQ(picker.TopRow(), 1);
    EXPECT_TRUE(picker.DownEnabled()); // a third row is still below
    EXPECT_EQ(picker.SelectName(u"standard-2"), LayoutPickerModel::Scroll::Up);
    EXPECT_EQ(picker.Selected(), 1);
    EXPECT_EQ(picker.SelectName(u"NO-SUCH"), LayoutPickerModel::Scroll::None);
    EXPECT_EQ(picker.Selected(), 1);
    EXPECT_EQ(picker.ImageOf(1), 5);
    picker.SetHover(2);
    EXPECT_EQ(picker.ImageOf(2), 7);
    EXPECT_EQ(picker.ImageOf(3), 9);
}

TEST(LayoutPickerModel, ClicksAndRowSelectionsOnlyNameOfferedLayouts)
{
    LayoutPickerModel picker(Offered(4)); // seven names in one row
    EXPECT_EQ(picker.HitTest(0, 0), 0);
    EXPECT_EQ(picker.HitTest(6 * 44 + 10, 20), 6);
    EXPECT_EQ(picker.HitTest(7 * 44 + 10, 20), -1); // right of the last picture
    EXPECT_EQ(picker.HitTest(10, 43), -1);         // below the only row
    EXPECT_EQ(picker.SelectInRow(3), 3);
    EXPECT_EQ(picker.SelectInRow(7), -1);
    EXPECT_EQ(picker.SelectNext(), 0);
    for (int i = 0; i < 6; ++i)
        picker.SelectNext();
    EXPECT_EQ(picker.SelectNext(), 0); // wraps
    LayoutPickerModel empty(Offered(0));
    EXPECT_EQ(empty.SelectNext(), -1);
    EXPECT_FALSE(empty.DownEnabled());
}

} // namespace
