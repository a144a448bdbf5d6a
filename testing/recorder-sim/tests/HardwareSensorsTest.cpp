// The simulated recorder's hardware: chips read from a hardware-monitor folder, the status reply
// built from them (devices, groups and sensors numbered in order, readings with their units) and
// the aliases a client sets, removes and queries.

#include <gtest/gtest.h>

#include "testing/recorder-sim/HardwareSensors.h"
#include "testing/recorder-sim/SimXml.h"
#include "testing/support/TempDir.h"

#include <filesystem>
#include <fstream>

namespace wq::sim {
namespace {

// Feeds hardware readings to the recorder's sensor report in two ways, from a folder laid out like
// the hwmon tree of Linux and from the built-in set, and reads the resulting XML back. In the
// first test files become chips, a source function hands the chips to HardwareSensors, and the
// status content is searched for devices, groups and sensors. Aliases are set on that object and
// come back in its alias content. The built-in set depends on the number passed in, so two calls
// give two moments to compare without any waiting.
void WriteHwmonFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text << "\n";
}

TEST(HardwareSensorsTest, ChipsOfAHardwareMonitorFolderAreReportedAsDevicesWithTheirSensors)
{
    testing::TempDir folder("hwmon");
    const std::filesystem::path root = folder.path();
    WriteHwmonFile(root / "hwmon0" / "name", "coretemp");
    // Inputs are in the kernel's units: thousandths of a degree, so 47500 is reported as 47.5 C,
    // and millivolts, so the 1100 below becomes 1.100 V. Fan speeds are whole turns a minute and
    // are reported unscaled.
    WriteHwmonFile(root / "hwmon0" / "temp1_input", "47500");
    WriteHwmonFile(root / "hwmon0" / "temp1_label", "Core 0");
    WriteHwmonFile(root / "hwmon0" / "temp1_max", "95000");
    // An input that holds no number makes no sensor: this chip ends with one sensor although it
    // has two input files.
    WriteHwmonFile(root / "hwmon0" / "temp2_input", "not a number");
    WriteHwmonFile(root / "hwmon1" / "name", "nct6775");
    WriteHwmonFile(root / "hwmon1" / "fan2_input", "2400");
    WriteHwmonFile(root / "hwmon1" / "in0_input", "1200");
    WriteHwmonFile(root / "hwmon1" / "in0_min", "1100");
    WriteHwmonFile(root / "hwmon2" / "name", "nothing readable");

    const std::vector<HwmonChip> chips = ReadHwmonFolder(root.string());
    ASSERT_EQ(chips.size(), 2u) << "a chip without sensors is left out";
    EXPECT_EQ(chips[0].type, "CPU");
    ASSERT_EQ(chips[0].sensors.size(), 1u);
    EXPECT_EQ(chips[0].sensors[0].label, "Core 0");
    EXPECT_EQ(chips[0].sensors[0].min, 47500) << "no lowest reading: the current one";
    EXPECT_EQ(chips[1].type, "MOTHERBOARD");
    ASSERT_EQ(chips[1].sensors.size(), 2u);
    // Without a label file the sensor is called after its input file. The fan stands first in the
    // chip's own list, whereas the status reply puts the VOLTAGE group before FAN, so a position
    // in one list is not a position in the other.
    EXPECT_EQ(chips[1].sensors[0].label, "fan2");

    // The source refers to chips and does not copy it, so chips has to outlive sensors.
    HardwareSensors sensors([&] { return chips; });
    const std::string status = sensors.statusContent();
    const std::vector<SimElement> devices = ElementsOf(status, "hardware");
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[1].attribute("id"), "1");
    EXPECT_EQ(devices[1].attribute("name"), "nct6775");
    const std::vector<SimElement> groups = ElementsOf(devices[1].inner, "sensor_group");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].attribute("name"), "VOLTAGE");
    EXPECT_EQ(groups[1].attribute("name"), "FAN");
    const SimElement core = FirstOf(devices[0].inner, "sensor");
    EXPECT_EQ(core.attribute("id"), "0");
    EXPECT_EQ(core.attribute("now_value"), "47.5 C");
    EXPECT_EQ(core.attribute("max_value"), "95.0 C");
    EXPECT_EQ(FirstOf(groups[0].inner, "sensor").attribute("min_value"), "1.100 V");
    EXPECT_EQ(FirstOf(groups[1].inner, "sensor").attribute("now_value"), "2400 RPM");
}

TEST(HardwareSensorsTest, AliasesAreKeptForSensorsThatExistAndReadBack)
{
    HardwareSensors sensors([] { return BuiltInHardware(0); });
    EXPECT_TRUE(ElementsOf(sensors.aliasContent(), "sensor_item").empty());
    // An alias is keyed by device, kind and number within that kind, all counted from 0: (0, FAN,
    // 1) is the second fan of the first device. Number 2 is past its last fan, and device 9 is
    // past the four built-in chips.
    EXPECT_TRUE(sensors.setAlias(0, "FAN", 1, "Rear & top"));
    EXPECT_TRUE(sensors.setAlias(2, "TEMPERTURE", 0, "Bay 1"));
    EXPECT_FALSE(sensors.setAlias(0, "FAN", 2, "none")) << "the motherboard has two fans";
    EXPECT_FALSE(sensors.setAlias(9, "FAN", 0, "none"));
    EXPECT_FALSE(sensors.setAlias(1, "FAN", 0, "none")) << "the processor has no fan";
    std::vector<SimElement> items = ElementsOf(sensors.aliasContent(), "sensor_item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].attribute("hardware_id"), "0");
    EXPECT_EQ(items[0].attribute("fun_name"), "FAN");
    EXPECT_EQ(items[0].attribute("sensor_id"), "1");
    EXPECT_EQ(items[0].attribute("alias"), "Rear & top");
    // This call takes the first alias away again and still reports success: one item remains, and
    // it is the other sensor's.
    EXPECT_TRUE(sensors.setAlias(0, "FAN", 1, ""));
    items = ElementsOf(sensors.aliasContent(), "sensor_item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].attribute("alias"), "Bay 1");
}

TEST(HardwareSensorsTest, TheBuiltInReadingsMoveWithTimeAndStayWithinTheirBounds)
{
    // Both calls have to list the same chips and sensors in the same order, because the loops
    // below index later with the counts of first.
    const std::vector<HwmonChip> first = BuiltInHardware(0), later = BuiltInHardware(7);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[2].type, "HDD");
    bool moved = false;
    for (size_t c = 0; c < first.size(); ++c)
        for (size_t s = 0; s < first[c].sensors.size(); ++s) {
            const HwmonSensor& sensor = later[c].sensors[s];
            // One changed reading is enough; a sensor may well show the same value at 0 and at 7.
            moved = moved || sensor.input != first[c].sensors[s].input;
            EXPECT_GE(sensor.input, sensor.min) << sensor.label;
            EXPECT_LE(sensor.input, sensor.max) << sensor.label;
        }
    EXPECT_TRUE(moved);
}

} // namespace
} // namespace wq::sim
