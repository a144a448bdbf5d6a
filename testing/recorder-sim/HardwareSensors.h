#pragma once

// The simulated recorder's own hardware, as a recorder's hardware monitor reports it: devices
// (the motherboard, the processor, the disks), their sensor groups (voltages, temperatures,
// fans) and each sensor's current, lowest and highest reading, with the aliases a client gives
// sensors. The readings come from chips described as the operating system's hardware-monitor
// folders describe them (one folder per chip: "name", and "temp<N>_input", "fan<N>_input",
// "in<N>_input" with "_min", "_max" and "_label" beside them, in millidegrees, revolutions a
// minute and millivolts): a built-in recorder whose readings drift a little with time, or a
// real folder of such chips (the computer's own, "/sys/class/hwmon").
//
// Thread safety: every member may be called from any thread (the broker's connection threads
// answer through it); one lock guards the aliases and the readings.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace wq::sim {

class ReplyTable;

/** One sensor of a chip, in the folder's units. */
struct HwmonSensor {
    enum class Kind { Temperature, Fan, Voltage };
    Kind kind = Kind::Temperature;
    std::string label;
    int64_t input = 0; //< millidegrees Celsius, revolutions a minute or millivolts
    int64_t min = 0;
    int64_t max = 0;
};

/** One chip: a device of the recorder. */
struct HwmonChip {
    std::string name; //< the chip's "name"
    std::string type; //< the device type a recorder reports: "MOTHERBOARD", "CPU", "HDD"...
    std::vector<HwmonSensor> sensors;
};

/** The chips of a folder laid out as the hardware-monitor folders are ("hwmon0", "hwmon1"...,
 *  in name order; a chip without readable sensors is left out). Unreadable files are skipped;
 *  a value file holds at most one number. */
std::vector<HwmonChip> ReadHwmonFolder(const std::string& folder);

/** The built-in recorder: its motherboard, processor and two disks, their readings moved by
 *  `phase` (seconds since some start: the same phase gives the same readings). */
std::vector<HwmonChip> BuiltInHardware(int64_t phase);

class HardwareSensors {
public:
    /** `chips` gives the readings now (called for each status request). */
    explicit HardwareSensors(std::function<std::vector<HwmonChip>()> chips);

    /** Answers "Control.Vantor.Global.GetHardwareStatus", "Query.Vantor.Global.HardwareItemAlias",
     *  "Update.Vantor.Global.SetHardwareItemAlias" and "...RemoveHardwareItemAlias" from this
     *  model. The model must outlive the table's use. */
    void install(ReplyTable& replies);

    /** The content of the hardware-status reply: `wq:hardware_list` with one `wq:hardware` per
     *  device (id 0, 1, ... in order), a `wq:sensor_group` per kind and a `wq:sensor` per
     *  sensor (id 0, 1, ... within its group), values in degrees, RPM or volts with their unit. */
    std::string statusContent() const;
    /** The content of the alias query's reply: a `wq:sensor_item` per alias. */
    std::string aliasContent() const;
    /** Sets (non-empty) or removes the alias of a sensor; false when there is no such sensor. */
    bool setAlias(int hardwareId, const std::string& function, int sensorId, const std::string& alias);

private:
    std::function<std::vector<HwmonChip>()> m_chips;
    mutable std::mutex m_mutex;
    std::map<std::tuple<int, std::string, int>, std::string> m_aliases;
};

} // namespace wq::sim
