/*
 * Turns a list of chips and their sensors into the XML replies of a hardware monitor and keeps the
 * aliases that clients give sensors. The chips come from the function given to the constructor,
 * which is called anew for each status request and each alias change; a folder reader and a
 * computed set of chips are both here to serve as that source. The handlers that install()
 * registers end in statusContent(), aliasContent() or setAlias(). A device is known by its
 * position in the list and a sensor by its position within its kind, so an alias stays with its
 * sensor only while the source keeps its order.
 */
#include "testing/recorder-sim/HardwareSensors.h"

#include "messaging/message.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "testing/recorder-sim/SimXml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace wq::sim {
namespace {

namespace fs = std::filesystem;

/** The first line of a small file; empty when it cannot be read. */
std::string FirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    return line;
}

// Leaves `out` untouched when it returns false, so a caller can preload a default. A leading
// number is enough: "45000 x" gives 45000, while "x" is refused because `end` does not move. The
// limit of 24 characters has room for any signed 64-bit value, which takes at most 20.
bool ReadNumber(const fs::path& path, int64_t& out)
{
    const std::string text = FirstLine(path);
    if (text.empty() || text.size() > 24)
        return false;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str())
        return false;
    out = value;
    return true;
}

/** The recorder's device type of a chip, by what its name says it watches. */
std::string DeviceType(const std::string& chip)
{
    static const std::pair<const char*, const char*> kTypes[] = {
        {"coretemp", "CPU"}, {"k10temp", "CPU"}, {"zenpower", "CPU"}, {"cpu", "CPU"},     {"drivetemp", "HDD"},
        {"nvme", "HDD"},     {"acpitz", "ACPI"},  {"amdgpu", "DISPLAY ADAPTER"},         {"nouveau", "DISPLAY ADAPTER"},
        {"radeon", "DISPLAY ADAPTER"},            {"BAT", "BATTERY"},                      {"psu", "PSU"},
    };
    // A prefix counts only at the very start and in the same case: "BAT0" gives "BATTERY", while
    // "nct6775" matches no row and falls through to the motherboard.
    for (const auto& [prefix, type] : kTypes)
        if (chip.rfind(prefix, 0) == 0)
            return type;
    return "MOTHERBOARD";
}

// The names also serve as keys: setAlias() compares the client's function name with them and
// stores the alias under it, so a changed spelling here no longer matches what clients send.
const char* KindName(HwmonSensor::Kind kind)
{
    switch (kind) {
    case HwmonSensor::Kind::Temperature: return "TEMPERTURE"; // as recorders spell it
    case HwmonSensor::Kind::Fan: return "FAN";
    case HwmonSensor::Kind::Voltage: return "VOLTAGE";
    }
    return "VOLTAGE";
}

/** A reading in the unit a recorder shows, with that unit after a blank. */
std::string Reading(HwmonSensor::Kind kind, int64_t value)
{
    // Temperatures and voltages arrive in thousandths, fan speeds as they are: 48000 becomes "48.0
    // C", 12100 becomes "12.100 V" and 2400 becomes "2400 RPM".
    char text[48];
    switch (kind) {
    case HwmonSensor::Kind::Temperature: std::snprintf(text, sizeof text, "%.1f C", double(value) / 1000.0); break;
    case HwmonSensor::Kind::Fan: std::snprintf(text, sizeof text, "%lld RPM", static_cast<long long>(value)); break;
    case HwmonSensor::Kind::Voltage: std::snprintf(text, sizeof text, "%.3f V", double(value) / 1000.0); break;
    }
    return text;
}

// Text without a leading number gives 0, which is also the id of the first device or sensor.
int Number(const std::string& text)
{
    return int(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

std::vector<HwmonChip> ReadHwmonFolder(const std::string& folder)
{
    std::vector<fs::path> chipFolders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_directory(error))
            chipFolders.push_back(it->path());
    // Directory iteration has no defined order, and a chip's place in the result becomes its
    // device id, so the sort keeps ids steady between calls. The order is textual: "hwmon10" comes
    // before "hwmon2".
    std::sort(chipFolders.begin(), chipFolders.end());
    constexpr size_t kChipsRead = 64, kSensorsRead = 32; // a folder cannot make the reply grow without end
    std::vector<HwmonChip> chips;
    for (const fs::path& path : chipFolders) {
        if (chips.size() >= kChipsRead)
            break;
        HwmonChip chip;
        chip.name = FirstLine(path / "name");
        if (chip.name.empty())
            chip.name = path.filename().string();
        chip.type = DeviceType(chip.name);
        static const std::pair<const char*, HwmonSensor::Kind> kFiles[] = {
            {"temp", HwmonSensor::Kind::Temperature}, {"fan", HwmonSensor::Kind::Fan}, {"in", HwmonSensor::Kind::Voltage}};
        for (const auto& [prefix, kind] : kFiles) {
            // A missing number is skipped rather than ending the search, as the numbering may
            // start at 0 or 1 and may have gaps.
            for (int n = 0; n <= int(kSensorsRead); ++n) {
                const std::string base = std::string(prefix) + std::to_string(n);
                HwmonSensor sensor;
                sensor.kind = kind;
                if (!ReadNumber(path / (base + "_input"), sensor.input))
                    continue;
                // A sensor without limit files reports its current reading as both limits, because
                // a failed ReadNumber() leaves these values alone.
                sensor.min = sensor.input;
                sensor.max = sensor.input;
                ReadNumber(path / (base + "_min"), sensor.min);
                ReadNumber(path / (base + "_max"), sensor.max);
                sensor.label = FirstLine(path / (base + "_label"));
                if (sensor.label.empty())
                    sensor.label = base;
                // The limit holds for the whole chip, not for each kind; voltages are read last,
                // so they are the first to be left out.
                if (chip.sensors.size() < kSensorsRead)
                    chip.sensors.push_back(sensor);
            }
        }
        // Leaving a chip out moves the later ones up, so ids count the chips kept and not the
        // folders.
        if (!chip.sensors.empty())
            chips.push_back(std::move(chip));
    }
    return chips;
}

std::vector<HwmonChip> BuiltInHardware(int64_t phase)
{
    // Slow waves of a few per cent, so that a client polling the status sees readings change.
    const auto wave = [phase](int64_t middle, int64_t swing, int64_t period) {
        // One full sine turn per `period`, repeated by the remainder. SYSTIN, with middle 36000,
        // swing 1500 and period 120, stands at 36000 for phase 0 and at 37500 for phase 30, a
        // quarter turn.
        return middle + int64_t(double(swing) * std::sin(double(phase % period) / double(period) * 6.283185307));
    };
    using K = HwmonSensor::Kind;
    // Sensor values follow the field order of HwmonSensor: kind, label, input, min, max. The two
    // disks share a chip name, so only the label and the device id (2 and 3) tell them apart.
    return {
        {"nct6775", "MOTHERBOARD",
         {{K::Voltage, "Vcore", wave(1200, 15, 37), 1100, 1400},
          {K::Voltage, "+3.3V", wave(3320, 10, 53), 3135, 3465},
          {K::Voltage, "+12V", wave(12100, 40, 61), 11400, 12600},
          {K::Temperature, "SYSTIN", wave(36000, 1500, 120), 0, 75000},
          {K::Fan, "CPU fan", wave(2400, 120, 29), 600, 5000},
          {K::Fan, "Case fan", wave(1350, 60, 41), 400, 3000}}},
        {"coretemp", "CPU",
         {{K::Temperature, "Core 0", wave(48000, 4000, 17), 0, 95000},
          {K::Temperature, "Core 1", wave(46000, 4000, 23), 0, 95000}}},
        {"drivetemp", "HDD", {{K::Temperature, "Disk 1", wave(38000, 1000, 300), 0, 60000}}},
        {"drivetemp", "HDD", {{K::Temperature, "Disk 2", wave(40000, 1000, 240), 0, 60000}}},
    };
}

HardwareSensors::HardwareSensors(std::function<std::vector<HwmonChip>()> chips) : m_chips(std::move(chips)) {}

// Asks the source once, so that the whole reply describes one set of chips. The source runs
// without the mutex, which covers the aliases only; it must therefore bear calls from several
// threads at once.
std::string HardwareSensors::statusContent() const
{
    const std::vector<HwmonChip> chips = m_chips();
    std::ostringstream out;
    out << "<wq:global><wq:hardware_list>";
    for (size_t device = 0; device < chips.size(); ++device) {
        const HwmonChip& chip = chips[device];
        out << "<wq:hardware name='" << XmlEscape(chip.name) << "' type='" << XmlEscape(chip.type) << "' id='" << device
            << "'>";
        for (HwmonSensor::Kind kind : {HwmonSensor::Kind::Voltage, HwmonSensor::Kind::Temperature, HwmonSensor::Kind::Fan}) {
            int id = 0;
            for (const HwmonSensor& sensor : chip.sensors) {
                if (sensor.kind != kind)
                    continue;
                // The group opens at its first sensor, so a kind the chip lacks leaves no empty
                // group. For "coretemp" only the temperature group appears, with sensor ids 0 and
                // 1.
                if (id == 0)
                    out << "<wq:sensor_group name='" << KindName(kind) << "'>";
                out << "<wq:sensor name='" << XmlEscape(sensor.label) << "' id='" << id << "' now_value='"
                    << Reading(kind, sensor.input) << "' min_value='" << Reading(kind, sensor.min) << "' max_value='"
                    << Reading(kind, sensor.max) << "'/>";
                ++id;
            }
            if (id > 0)
                out << "</wq:sensor_group>";
        }
        out << "</wq:hardware>";
    }
    out << "</wq:hardware_list></wq:global>";
    return out.str();
}

// Items come in the map's key order: device, then function name, then sensor. Without aliases the
// list element is still there, but empty.
std::string HardwareSensors::aliasContent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::ostringstream out;
    out << "<wq:global><wq:query_hardware_alias>";
    for (const auto& [key, alias] : m_aliases)
        out << "<wq:sensor_item hardware_id='" << std::get<0>(key) << "' fun_name='" << XmlEscape(std::get<1>(key))
            << "' sensor_id='" << std::get<2>(key) << "' alias='" << XmlEscape(alias) << "'/>";
    out << "</wq:query_hardware_alias></wq:global>";
    return out.str();
}

bool HardwareSensors::setAlias(int hardwareId, const std::string& function, int sensorId, const std::string& alias)
{
    const std::vector<HwmonChip> chips = m_chips();
    if (hardwareId < 0 || size_t(hardwareId) >= chips.size() || sensorId < 0)
        return false;
    const HwmonChip& chip = chips[size_t(hardwareId)];
    // Sensor ids restart in each group, so the bound is the count of that kind alone. The built-in
    // motherboard has two fans: "FAN" accepts ids 0 and 1 and refuses 2. An unknown function name
    // counts zero sensors and is refused for every id.
    const auto inGroup = std::count_if(chip.sensors.begin(), chip.sensors.end(),
                                       [&](const HwmonSensor& s) { return function == KindName(s.kind); });
    if (sensorId >= inGroup)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    constexpr size_t kAliasBytes = 64;
    // Removing an alias that was never set also succeeds, since erasing an absent key does
    // nothing.
    if (alias.empty())
        m_aliases.erase({hardwareId, function, sensorId});
    else
        m_aliases[{hardwareId, function, sensorId}] = alias.substr(0, kAliasBytes);
    return true;
}

void HardwareSensors::install(ReplyTable& replies)
{
    replies.setComputed("Control.Vantor.Global.GetHardwareStatus", [this](const WQMBMessage&) {
        Reply reply;
        reply.content = statusContent();
        return reply;
    });
    replies.setComputed("Query.Vantor.Global.HardwareItemAlias", [this](const WQMBMessage&) {
        Reply reply;
        reply.content = aliasContent();
        return reply;
    });
    // The reply names the item it changed, as the client finds the sensor by it.
    const auto update = [this](const std::string& element, bool remove) {
        // The handler outlives this call to install(), so it holds its own copies of `element` and
        // `remove`; only the model itself is held by pointer.
        return [this, element, remove](const WQMBMessage& request) {
            bool found = false;
            const SimElement item = FirstOf(request.payloadText(), "sensor_item", &found);
            Reply reply;
            // Without an item in the request, setAlias() is not reached. Removal goes through the
            // same call with an empty alias, so a set request whose alias is empty removes it too.
            if (!found || !setAlias(Number(item.attribute("hardware_id")), item.attribute("fun_name"),
                                    Number(item.attribute("sensor_id")), remove ? std::string() : item.attribute("alias"))) {
                reply.result = "failure";
                reply.content = "<wq:error code='0x0A020001' type='argument' message='no such sensor'/>";
                return reply;
            }
            reply.content = "<wq:global><wq:" + element + ">" + item.whole + "</wq:" + element + "></wq:global>";
            return reply;
        };
    };
    replies.setComputed("Update.Vantor.Global.SetHardwareItemAlias", update("update_hardware_alias", false));
    replies.setComputed("Update.Vantor.Global.RemoveHardwareItemAlias", update("remove_hardware_alias", true));
}

} // namespace wq::sim
