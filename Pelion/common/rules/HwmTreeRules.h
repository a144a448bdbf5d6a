#pragma once

// What the hardware-monitor tree shows of a recorder's hardware, apart from its window: the
// picture of each device, sensor group and sensor, the unit of a group's readings, and the texts
// of recorder and sensor items.

#include "platform/afx/CString.h"

#include <string>

namespace pelion {

class HwmTreeRules {
public:
    static constexpr int kRecorderImage = 0;
    static constexpr int kSensorImage = 15;

    /** The picture of a device by its type ("LPC", "CPU", "HDD"...); 0 for any other type. */
    static int HardwareMonitorKindBit(const std::string& type);
    /** The picture of a sensor group by its id ("VOLTAGE", "TEMPERTURE", "FAN"); 0 otherwise. */
    static int GroupImage(const std::string& groupId);
    /** "V", "°F" or "°C" (by the client's temperature setting), "RPM"; empty for other groups. */
    static CString SensorUnit(const std::string& groupId, bool fahrenheit);
    /** "<alias or id> : <value with one decimal> <unit>" (a trailing blank without a unit). */
    static CString SensorText(const std::string& alias, const std::string& id, double value, const CString& unit);
    /** "<display name> (<address>)", both UTF-8. */
    static CString RecorderText(const std::string& displayName, const std::string& address);
};

} // namespace pelion
