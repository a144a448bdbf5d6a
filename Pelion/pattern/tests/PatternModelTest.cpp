/*
 * Checks the text forms and in-memory rules of the pattern model without a database or a window.
 * Free functions turn speeds, flags, channels, numbers and region rectangles into text and back,
 * and the tests pin down what unknown or incomplete text yields. The remaining tests cover an
 * empty pattern, a changed viewer count and the reset of one recorder's cameras across a whole
 * set.
 */
#include "Pelion/pattern/model/PatternSet.h"
#include "Pelion/pattern/model/PatternText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace wq::pattern;

TEST(PatternText, PlaybackSpeedTextsMatchExactly)
{
    // Code and factor are separate answers: X24 has the code 0x24 but no factor, while unmatched
    // texts such as "x1" and "X0.5" give code 0, which has no factor either.
    const struct {
        const char16_t* text;
        uint8_t code;
        double factor; //< 0: none
    } cases[] = {
        {u"X025", 0x71, 0.25}, {u"X05", 0x70, 0.5}, {u"X1", 0x01, 1}, {u"X32", 0x32, 32}, {u"X24", 0x24, 0},
        {u"G1", 0x7D, 0},      {u"X256", 0x62, 0},  {u"X0.5", 0, 0},  {u"x1", 0, 0},      {u"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpeedCodeFromText(c.text), c.code) << ToUtf8(c.text);
        // No row expects -1, so a factor that was never written fails the comparison below.
        double factor = -1;
        EXPECT_EQ(SpeedFactorOfCode(c.code, factor), c.factor != 0) << ToUtf8(c.text);
        if (c.factor != 0) {
            EXPECT_EQ(factor, c.factor);
        }
    }
}

TEST(PatternText, SharedTextForms)
{
    int32_t speed = 2;
    ReadSpeedLetter(u"m", speed);
    EXPECT_EQ(speed, 1);
    // An unknown letter leaves the value as it was, here the 1 read from "m".
    ReadSpeedLetter(u"Q", speed);
    EXPECT_EQ(speed, 1);
    EXPECT_EQ(SpeedLetter(2), u"L");
    EXPECT_EQ(SpeedLetter(3), u"");
    EXPECT_TRUE(ReadFlag(u"y"));
    EXPECT_FALSE(ReadFlag(u"1"));
    EXPECT_EQ(ChannelText(wq::MakeChannel(3, 0)), u"3:0");
    EXPECT_EQ(ReadChannelText(u"12:1"), wq::MakeChannel(12, 1));
    EXPECT_EQ(ReadChannelText(u""), wq::MakeChannel(0, 0));
    // Leading blanks are skipped and reading stops at the first character that is no digit; text
    // without a number gives 0.
    EXPECT_EQ(ReadInt(u" -12x"), -12);
    EXPECT_EQ(ReadInt(u"abc"), 0);
    EXPECT_EQ(ReadDouble(u"12.5"), 12.5);
    EXPECT_EQ(FixedText(0.5, 6), u"0.500000");

    ViewerRoi roi;
    roi.paramLeft = 0.25f;
    roi.paramBottom = 0.5f;
    // The order is left, top, right, bottom. Top and right were not set, so they show their
    // defaults 0 and 1.
    EXPECT_EQ(RoiRectText(roi), u"0.25000000,0.00000000,1.00000000,0.50000000");
    ViewerRoi read;
    ReadRoiRect(u"0.1,0.2", read); // missing numbers at the end keep their defaults
    EXPECT_FLOAT_EQ(read.paramLeft, 0.1f);
    EXPECT_FLOAT_EQ(read.paramTop, 0.2f);
    EXPECT_FLOAT_EQ(read.paramRight, 1.0f);
}

TEST(PatternInfo, DefaultsAndTable)
{
    PatternInfo empty(u"");
    EXPECT_TRUE(empty.viewers.empty());
    EXPECT_EQ(empty.duration, 5000);
    EXPECT_EQ(empty.speed, 0);
    // The block count is 1 even though the pattern has no viewers.
    EXPECT_EQ(empty.BlockCount(), 1u);

    PatternInfo pattern(u"STANDARD-4");
    pattern.SetViewerCount(16);
    // Lowering the count from 16 to 3 drops the ids above 3 and keeps the rest in order.
    pattern.SetViewerCount(3);
    EXPECT_EQ(pattern.viewerIds, (std::vector<int32_t>{1, 2, 3}));
    pattern.SetViewerCount(0);
    EXPECT_TRUE(pattern.viewerIds.empty());
    // With a count of 0 even position 0 is out of range, and the call throws.
    EXPECT_THROW(pattern.ViewerAt(0), std::out_of_range);
}

TEST(PatternSet, ResetsTheCamerasOfOneRecorderExactly)
{
    PatternSet set;
    PatternInfo pattern(u"STANDARD-2");
    pattern.AddViewers(4);
    pattern.viewers[0].SetViewerType(ViewerInfo::kTypeStream);
    pattern.viewers[0].SetConnection(u"nvr-a", 60002, wq::MakeChannel(3, 1));
    pattern.viewers[1].SetViewerType(ViewerInfo::kTypeStream);
    pattern.viewers[1].SetConnection(u"nvr-a", 60002, wq::MakeChannel(4, 1));
    set.patterns.push_back(pattern);
    // The same pattern goes in twice, so the reset has to reach every pattern of the set, not just
    // the first match.
    set.patterns.push_back(pattern);

    set.ResetViewersOf(u"NVR-A", 3); // another letter case is another recorder
    EXPECT_EQ(set.patterns[1].viewers[0].GetViewerType(), ViewerInfo::kTypeStream);
    // The 3 is matched against the first part of the channel: the camera on 3:1 is reset, the one
    // on 4:1 of the same recorder stays.
    set.ResetViewersOf(u"nvr-a", 3);
    for (const PatternInfo& each : set.patterns) {
        EXPECT_EQ(each.viewers[0].GetViewerType(), ViewerInfo::kTypeNone);
        EXPECT_EQ(each.viewers[1].GetViewerType(), ViewerInfo::kTypeStream);
    }
}

} // namespace
