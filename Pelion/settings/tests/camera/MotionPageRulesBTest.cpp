// The rules of the slotted window pages, of the second-generation Halden window and of the Sanyo
// areas, without a window: each camera's units to the page's frame and back, the free slot, the
// default square, and the guards against hostile or missing profiles.

#include "Pelion/settings/camera/MotionPageRulesB.h"

#include <gtest/gtest.h>

namespace pelion::settings::motion {
namespace {

wq::MotionWindow InUse(bool enabled)
{
    wq::MotionWindow window;
    window.enabled = enabled;
    return window;
}

void ExpectEdges(const wq::MotionWindow& window, int left, int top, int right, int bottom)
{
    EXPECT_EQ(window.left, left);
    EXPECT_EQ(window.top, top);
    EXPECT_EQ(window.right, right);
    EXPECT_EQ(window.bottom, bottom);
}

TEST(MotionPageRulesBTest, TheFreeSlotIsTheLowestOutOfUseWithinTenAndTheList)
{
    struct Case {
        std::vector<bool> inUse;
        int slot;
    } const cases[] = {
        {{true, true, false, true}, 2},
        {{false}, 0},
        {std::vector<bool>(10, true), -1},
        {std::vector<bool>(4, true), -1},              // no slot past the list
        {[] { std::vector<bool> v(12, true); v[11] = false; return v; }(), -1}, // nor past ten
    };
    for (const Case& c : cases) {
        std::vector<wq::MotionWindow> windows;
        for (const bool used : c.inUse)
            windows.push_back(InUse(used));
        EXPECT_EQ(FreeWindowSlot(windows), c.slot) << c.inUse.size();
    }
}

TEST(MotionPageRulesBTest, HaldenRecordsGoThroughThePageFrameAndAnUnplacedWindowKeepsItsRectangle)
{
    wq::CEleChannelHalden_motion_group group;
    group.reset();
    group.id = u"3";
    group.enabled = u"y";
    group.Name = u"Gate";
    group.Left = u"20";
    group.Right = u"60";
    group.Top = u"20";
    group.Bottom = u"60";
    group.Trigger = u"40";
    group.Sensitivity = u"70";
    wq::MotionWindow window = HaldenWindow(group, kSlotPageFrame);
    ExpectEdges(window, 63, 83, 188, 250); // 62.5 rounds up
    EXPECT_TRUE(window.enabled) << "any case";
    EXPECT_EQ(window.name, u"Gate");
    EXPECT_EQ(window.value1, u"40");
    EXPECT_EQ(window.value2, u"70");

    // Unplaced: the camera's own rectangle, whatever the window holds; the id is the slot.
    window.left = 500;
    wq::CEleChannelHalden_motion_group saved = group;
    HaldenStore(window, 5, false, saved);
    EXPECT_EQ(saved.Left, u"20");
    EXPECT_EQ(saved.id, u"5");
    EXPECT_EQ(saved.enabled, u"Y");
    // Placed: through the window's own frame (the preview's picture size, here).
    window = HaldenWindow(group, kSlotPageFrame);
    window.frameWidth = 640;
    window.frameHeight = 480;
    window.left = 40;
    window.right = 120;
    window.top = 40;
    window.bottom = 120;
    HaldenStore(window, 3, true, saved);
    EXPECT_EQ(saved.Left, u"20");
    EXPECT_EQ(saved.Right, u"60");
    EXPECT_EQ(saved.Bottom, u"60");
    // A window without a frame is never divided by.
    window.frameWidth = 0;
    window.left = 999;
    HaldenStore(window, 3, true, saved);
    EXPECT_EQ(saved.Left, u"20");

    std::vector<wq::MotionWindow> listed{InUse(true), InUse(true), InUse(false)};
    listed[0].name = u"Gate";
    listed[2].name = u"Yard";
    EXPECT_TRUE(WindowNameTaken(listed, 1, u"GATE")) << "any case";
    EXPECT_FALSE(WindowNameTaken(listed, 0, u"Gate")) << "its own name";
    EXPECT_FALSE(WindowNameTaken(listed, 1, u"Yard")) << "a slot out of use has no name to take";
}

TEST(MotionPageRulesBTest, DynaColorWindowsAreSeenThroughTheProfilesFrameOnly)
{
    const FrameSize frame = DynaColorFrame(u"0~351", u"0~239");
    EXPECT_EQ(frame.width, 352);
    EXPECT_EQ(frame.height, 240);
    for (const auto& [left, top] : {std::pair{u"", u"0~239"}, std::pair{u"9~1", u"0~239"}, std::pair{u"a~b", u"0~9"}})
        EXPECT_TRUE(DynaColorFrame(left, top).IsEmpty()) << CString(left).ToUtf8();

    wq::CEleChannelDynaColor_motion_window record{u"7", u"Y", u"0", u"0", u"351", u"239"};
    wq::MotionWindow window = DynaColorWindow(record, frame, kSlotPageFrame);
    ExpectEdges(window, 0, 0, 997, 996);
    DynaColorStore(window, 2, true, frame, record);
    EXPECT_EQ(record.right, u"351");
    EXPECT_EQ(record.bottom, u"239");
    EXPECT_EQ(record.win_id, u"2") << "the id is the slot";

    // The default square of a new window: 20 to 60 camera pixels.
    wq::MotionWindow added;
    ASSERT_TRUE(PlaceDefaultWindow(added, frame, kSlotPageFrame));
    ExpectEdges(added, 57, 83, 170, 250);
    DynaColorStore(added, 0, true, frame, record);
    EXPECT_EQ(record.left, u"20");
    EXPECT_EQ(record.right, u"60");
    EXPECT_EQ(record.top, u"20");
    EXPECT_EQ(record.bottom, u"60");

    // No frame yet: nothing to place a window in, and a stored rectangle is never rewritten.
    EXPECT_FALSE(PlaceDefaultWindow(added, FrameSize{}, kSlotPageFrame));
    wq::MotionWindow blind = DynaColorWindow(record, FrameSize{}, kSlotPageFrame);
    ExpectEdges(blind, 0, 0, 0, 0);
    blind.moved = true;
    DynaColorStore(blind, 0, true, FrameSize{}, record);
    EXPECT_EQ(record.right, u"60");
    EXPECT_TRUE(WindowTooSmall(blind));
}

TEST(MotionPageRulesBTest, DynaColorValuesAreDigitsWithinTheirLimits)
{
    struct Case {
        const char16_t* text;
        bool legal;
    } const cases[] = {
        {u"10", true}, {u"1", true}, {u"12", false}, {u"0", false},
        {u"abc", false}, {u"", false}, {u"5x", false}, {u"-5", false}, {u"99999999999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DynaColorValueLegal(c.text, 1, 10), c.legal) << CString(c.text).ToUtf8();
}

TEST(MotionPageRulesBTest, TheSecondGenerationHaldenWindowLivesInTheProfilesShiftedSpace)
{
    const auto space = Halden2SpaceOf(u"0~320", u"0~240");
    ASSERT_TRUE(space);
    wq::CEleChannelHalden2_motion_group group{u"1", u"Y", u"24", u"120", u"32", u"160", u"50", u"100", u"20"};
    const auto window = Halden2Window(group, *space, kSlotPageFrame);
    ASSERT_TRUE(window);
    ExpectEdges(*window, 100, 100, 500, 500);
    wq::CEleChannelHalden2_motion_group saved = group;
    ASSERT_TRUE(Halden2Store(*window, *space, saved));
    EXPECT_EQ(saved.Left, u"32");
    EXPECT_EQ(saved.Right, u"160");
    EXPECT_EQ(saved.Top, u"24");
    EXPECT_EQ(saved.Bottom, u"120");

    // A space that starts above 0: its lowest value is the picture's edge, both ways.
    const auto shifted = Halden2SpaceOf(u"100~420", u"-240~0");
    wq::CEleChannelHalden2_motion_group inShifted{u"1", u"Y", u"-216", u"-120", u"132", u"260", u"", u"", u""};
    const auto moved = Halden2Window(inShifted, *shifted, kSlotPageFrame);
    ASSERT_TRUE(moved);
    ExpectEdges(*moved, 100, 100, 500, 500);
    ASSERT_TRUE(Halden2Store(*moved, *shifted, saved));
    EXPECT_EQ(saved.Left, u"132");
    EXPECT_EQ(saved.Top, u"-216");

    // Dragged past the space: held at its edges.
    wq::MotionWindow past = *window;
    past.left = -50;
    past.right = 1100;
    ASSERT_TRUE(Halden2Store(past, *space, saved));
    EXPECT_EQ(saved.Left, u"0");
    EXPECT_EQ(saved.Right, u"320");

    // No span, or no profile: nothing is divided by and nothing written.
    for (const auto& [left, top] : {std::pair{u"5~5", u"0~240"}, std::pair{u"0~320", u"9~3"}}) {
        const auto flat = Halden2SpaceOf(left, top);
        ASSERT_TRUE(flat);
        EXPECT_FALSE(Halden2Window(group, *flat, kSlotPageFrame));
        EXPECT_FALSE(Halden2Store(*window, *flat, saved));
    }
    EXPECT_FALSE(Halden2SpaceOf(u"", u"0~240"));
    EXPECT_TRUE(Halden2EditsGroup(u"1"));
    EXPECT_TRUE(Halden2EditsGroup(u"01"));
    EXPECT_FALSE(Halden2EditsGroup(u"2"));
    EXPECT_FALSE(Halden2EditsGroup(u""));
}

TEST(MotionPageRulesBTest, SanyoAreasAreBlocksInTheirOwnFrameAndAnEmptyMaskIsNone)
{
    const wq::MotionWindow area = SanyoAreaWindow(u"1", true, u"2,3,9,12");
    ExpectEdges(area, 3, 2, 13, 10);
    EXPECT_EQ(area.name, u"area 1");
    EXPECT_EQ(area.frameWidth, 16);
    EXPECT_EQ(SanyoAreaBlocks(area), CString(u"2,3,9,12"));
    // Rescaled by the preview to its picture: the same blocks.
    wq::MotionWindow shown = area;
    shown.frameWidth = 320;
    shown.frameHeight = 240;
    shown.left = 60;
    shown.right = 260;
    shown.top = 30;
    shown.bottom = 150;
    EXPECT_EQ(SanyoAreaBlocks(shown), CString(u"2,3,9,12"));
    shown.frameWidth = 0;
    EXPECT_FALSE(SanyoAreaBlocks(shown));
    ExpectEdges(SanyoAreaWindow(u"0", false, u"0,0,0,0"), 0, 0, 2, 2);
    EXPECT_EQ(SanyoAreaBlocks(SanyoAreaWindow(u"0", false, u"0,0,0,0")), CString(u"0,0,1,1"));
    ExpectEdges(SanyoAreaWindow(u"0", false, u"1,2"), 0, 0, 2, 2); // no blocks: a corner area

    EXPECT_FALSE(SanyoMaskBits(u""));
    ASSERT_TRUE(SanyoMaskBits(u"01"));
    EXPECT_EQ(SanyoMaskBits(u"01")->GetLength(), 256);
    EXPECT_EQ(SanyoMaskBits(u"01")->Left(3), u"100");
}

} // namespace
} // namespace pelion::settings::motion
