/*
 * Checks the rules a viewer cell is drawn and labelled by: each test calls free functions with
 * plain values and compares the results, so no window or viewer is needed.
 */
#include "Pelion/viewer/cell/CellRules.h"

#include <gtest/gtest.h>

using namespace cell_rules;

namespace {

TEST(CellRules, BorderColourByFocusActivitySyncAndRegion)
{
    // The colours passed in are 1 to 4, unlike the two fixed ones expected below, so a result
    // shows whether it came from the set or from the rule itself.
    const BorderColours colours{1, 2, 3, 4};
    struct Case {
        bool focused, active, synced, region;
        uint32_t colour;
    };
    for (const Case& c : {Case{true, true, true, false, 0x005AD8}, Case{true, true, false, true, 1}, Case{true, false, true, false, 2},
                          Case{false, true, true, true, 4}, Case{false, true, true, false, 0x000F37},
                          Case{false, false, false, false, 3}})
        EXPECT_EQ(BorderColour(c.focused, c.active, c.synced, c.region, colours), c.colour)
            << c.focused << c.active << c.synced << c.region;
}

TEST(CellRules, IdHintAndKeyboardChannel)
{
    EXPECT_EQ(IdHint(1, 4, 0), u"M01-V04");
    EXPECT_EQ(IdHint(12, 3, 7), u"M12-V03-C007");
    // Channel 22 is shown as 0 while 3 stays 3; with a first number of 0 the second becomes 0 too.
    EXPECT_EQ(KeyboardChannelText(wq::ChannelId{5, 22}), u"5:0");
    EXPECT_EQ(KeyboardChannelText(wq::ChannelId{5, 3}), u"5:3");
    EXPECT_EQ(KeyboardChannelText(wq::ChannelId{0, 3}), u"0:0");
}

TEST(CellRules, HiddenCellResumes)
{
    EXPECT_EQ(ResumeOnHide(false, true, 1), kResumeLive);
    EXPECT_EQ(ResumeOnHide(false, false, 2), kResumePlayback);
    EXPECT_EQ(ResumeOnHide(false, false, 0), kResumeNothing); //< stepping: nothing to resume
    EXPECT_EQ(ResumeOnHide(true, true, 1), kResumeNothing);
}

} // namespace
