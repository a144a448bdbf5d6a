/*
 * Turns a recorder's hardware type and group ids into picture numbers, units and item texts for a
 * tree. Both picture lookups share one exact, case-sensitive table search, and the text builders
 * convert their UTF-8 input before formatting.
 */
#include "Pelion/common/rules/HwmTreeRules.h"

namespace pelion {

namespace {

struct Image {
    const char* name;
    int image;
};

constexpr Image kDevices[] = {{"LPC", 1},  {"CPU", 2},      {"DISPLAY ADAPTER", 3}, {"HDD", 4},
                              {"BATTERY", 11}, {"RAM", 13}, {"WATER COOLER", 14}};
// The recorder spells the temperature group so.
constexpr Image kGroups[] = {{"VOLTAGE", 6}, {"TEMPERTURE", 10}, {"FAN", 9}};

// N is deduced from the array, so one search serves both tables and a new entry needs no count to
// update. The fallback 0 equals kRecorderImage, so an unknown name shows the same picture as a
// recorder.
template <size_t N>
int Find(const Image (&table)[N], const std::string& name)
{
    for (const Image& entry : table)
        if (name == entry.name)
            return entry.image;
    return 0;
}

CString FromUtf8(const std::string& text) { return CString(wq::afx::FromUtf8(text).c_str()); }

} // namespace

// The result is a picture index, not a bit mask: "LPC" gives 1 and "RAM" gives 13.
int HwmTreeRules::HardwareMonitorKindBit(const std::string& type) { return Find(kDevices, type); }

int HwmTreeRules::GroupImage(const std::string& groupId) { return Find(kGroups, groupId); }

CString HwmTreeRules::SensorUnit(const std::string& groupId, bool fahrenheit)
{
    if (groupId == "VOLTAGE")
        return u"V";
    // The id must keep the spelling used in kGroups, or temperatures lose both picture and unit.
    if (groupId == "TEMPERTURE")
        return fahrenheit ? u"\u00B0F" : u"\u00B0C";
    if (groupId == "FAN")
        return u"RPM";
    return CString();
}

CString HwmTreeRules::SensorText(const std::string& alias, const std::string& id, double value, const CString& unit)
{
    CString text;
    // An empty alias falls back to the id: id "CPU0" with 41.26 and unit "°C" gives "CPU0 : 41.3
    // °C".
    text.Format(u"%s : %.01f %s", FromUtf8(alias.empty() ? id : alias), value, unit);
    return text;
}

CString HwmTreeRules::RecorderText(const std::string& displayName, const std::string& address)
{
    CString text;
    text.Format(u"%s (%s)", FromUtf8(displayName), FromUtf8(address));
    return text;
}

} // namespace pelion
