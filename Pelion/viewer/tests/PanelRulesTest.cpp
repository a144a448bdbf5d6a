/*
 * Checks the lookup between playback speeds and their list positions, and the state text made from
 * state bits, speed, direction and sync.
 */
#include "Pelion/viewer/panels/PanelRules.h"

#include <gtest/gtest.h>

using namespace panel_rules;

namespace {

TEST(PanelRules, SpeedSelectionFromTheSource)
{
    EXPECT_EQ(SpeedIndexOf(3.0), -1); //< none of the eight: the selection stays
    EXPECT_EQ(SpeedIndexOf(0), 2);    //< 0 counts as 1x
    EXPECT_EQ(SpeedIndexOf(0.25), 0);
    EXPECT_EQ(SpeedIndexOf(32), 7);
    // Factors double with each position, from 1/4 at 0: position 1 is 1/2 and position 6 is 16.
    EXPECT_EQ(std::u16string(SpeedLabel(1)), u"1/2x");
    EXPECT_EQ(SpeedFactor(6), 16.0);
}

TEST(PanelRules, StateTexts)
{
    struct Case {
        uint32_t state;
        double speed;
        bool forward, sync;
        std::u16string text;
    };
    // The state is a set of bits: 1 gives LIVE beside 16, AVA beside 32 and nothing alone. Speed
    // matters for 16 | 2, where 0 shows a step sign instead of a number.
    const Case cases[] = {
        {0, 1, true, false, u""},
        {64, 1, true, false, u"ROI"},
        {128, 1, true, false, u"MAP"},
        {16 | 4 | 1, 1, true, false, u"PAUSE"}, //< paused wins over live
        {16 | 1, 1, true, false, u"LIVE"},
        {32 | 1, 1, true, false, u"AVA"},
        {1, 1, true, false, u""},
        {16 | 2, 2.0, true, false, u">>  2x"},
        {16 | 2, 0.5, false, false, u"<<  1/2x"},
        {16 | 2, 32, true, false, u">>  32x"},
        {16 | 2, 0, true, false, u">|"},
        {16 | 2, 0, false, false, u"|<"},
        {16 | 1, 1, true, true, u"LIVE   [Sync]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StateText(c.state, c.speed, c.forward, c.sync), c.text) << c.state << ' ' << c.speed;
}

} // namespace
