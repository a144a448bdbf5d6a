// The texts and pictures of the hardware-monitor tree.

#include "Pelion/common/rules/HwmTreeRules.h"

#include <gtest/gtest.h>

namespace {

using pelion::HwmTreeRules;

// Both lookups use 0 for a name they do not know, so an unknown device or group still gets the
// first picture.
TEST(HwmTreeRulesTest, DevicesAndGroupsHaveTheirPicturesAndOthersTheFirst)
{
    EXPECT_EQ(1, HwmTreeRules::HardwareMonitorKindBit("LPC"));
    EXPECT_EQ(3, HwmTreeRules::HardwareMonitorKindBit("DISPLAY ADAPTER"));
    EXPECT_EQ(14, HwmTreeRules::HardwareMonitorKindBit("WATER COOLER"));
    EXPECT_EQ(0, HwmTreeRules::HardwareMonitorKindBit("cpu")); // the recorder's own spelling only
    // The key is matched exactly as spelled here, and SensorUnit takes the same spelling below, so
    // correcting it in one place would break the lookup.
    EXPECT_EQ(10, HwmTreeRules::GroupImage("TEMPERTURE"));
    EXPECT_EQ(0, HwmTreeRules::GroupImage("CPU FAN"));
}

TEST(HwmTreeRulesTest, SensorTextsCarryOneDecimalAndTheGroupsUnit)
{
    // The first text wins over the second when both are given, and 45.04 is cut to one decimal,
    // 45.0.
    EXPECT_EQ(CString(u"CPU : 45.0 \u00B0C"),
              HwmTreeRules::SensorText("CPU", "CPU TEMP", 45.04, HwmTreeRules::SensorUnit("TEMPERTURE", false)));
    // The flag picks the unit's text only: 113.0 goes in and comes out unchanged, so the caller
    // converts first.
    EXPECT_EQ(CString(u"CPU TEMP : 113.0 \u00B0F"),
              HwmTreeRules::SensorText("", "CPU TEMP", 113.0, HwmTreeRules::SensorUnit("TEMPERTURE", true)));
    EXPECT_EQ(CString(u"VCORE : 1.3 V"), HwmTreeRules::SensorText("", "VCORE", 1.3, HwmTreeRules::SensorUnit("VOLTAGE", false)));
    // A group without a unit leaves the blank before it.
    EXPECT_EQ(CString(u"I1 : 2.5 "), HwmTreeRules::SensorText("", "I1", 2.5, HwmTreeRules::SensorUnit("CURRENT", false)));
    EXPECT_EQ(CString(u"CPU FAN : 1200.0 "),
              HwmTreeRules::SensorText("", "CPU FAN", 1200, HwmTreeRules::SensorUnit("CPU FAN", false)));
    // The bytes C3 A4 are the UTF-8 form of U+00E4, so the name has to be decoded as UTF-8.
    EXPECT_EQ(CString(u"H\u00E4lle (10.0.0.7)"), HwmTreeRules::RecorderText("H\xC3\xA4lle", "10.0.0.7"));
}

} // namespace
