// The recorder's answers that rest on the whole simulator (its recordings, its cameras and its
// time) rather than on one model, and the refusal of what it cannot do: a request of a name the
// client knows but nothing here answers is refused as a recorder refuses a service it does not
// provide, never answered "unknown message".

#include "testing/recorder-sim/RecorderSim.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "messaging/message.h"
#include "testing/recorder-sim/SimXml.h"

namespace wq::sim {

namespace {

Reply Content(const std::string& content)
{
    Reply reply;
    reply.content = content;
    return reply;
}

/** The seconds of a decimal text; `fallback` when it is none. */
int64_t SecondsOf(const std::string& text, int64_t fallback)
{
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return text.empty() || *end != '\0' ? fallback : value;
}

/** One sensor of the recorder's hardware: where it is, and its reading now. */
struct Sensor {
    const char* hardware; //< the hardware's id
    const char* group;
    const char* id;
    const char* name;
    double low, high; //< its bounds
    double base, swing; //< it wanders around its base
    const char* unit;
};

constexpr Sensor kSensors[] = {
    {"0", "VOLTAGE", "0", "VCORE", 1.1, 1.3, 1.22, 0.03, "V"},
    {"0", "VOLTAGE", "1", "+12V", 11.4, 12.6, 12.05, 0.1, "V"},
    {"0", "FAN", "0", "CPU", 1500, 4500, 3000, 150, "RPM"},
    {"0", "TEMPERTURE", "0", "CPU", 10, 75, 43, 3, ""},
    {"1", "TEMPERTURE", "0", "Disk 1", 5, 55, 38, 2, ""},
};

/** A reading that moves slowly with the time, as a sensor's does. */
std::string Reading(const Sensor& sensor, int64_t seconds, size_t index)
{
    const double phase = static_cast<double>((seconds / 5 + int64_t(index) * 7) % 24) / 24.0;
    const double value = sensor.base + sensor.swing * (phase < 0.5 ? phase * 4 - 1 : 3 - phase * 4);
    char text[32];
    std::snprintf(text, sizeof text, sensor.swing < 1 ? "%.2f" : "%.0f", value);
    return std::string(text) + (sensor.unit[0] ? std::string(" ") + sensor.unit : std::string());
}

std::string AliasKey(const SimElement& item)
{
    return item.attribute("hardware_id") + "|" + item.attribute("fun_name") + "|" + item.attribute("sensor_id");
}

} // namespace

void RecorderSim::installHardwareReplies()
{
    const auto missing = [this](const char* name) { return !m_replies.has(name); };
    // The hardware monitor: the board's and the disk's sensors with their readings now.
    if (missing("Control.Vantor.Global.GetHardwareStatus"))
        m_replies.setComputed("Control.Vantor.Global.GetHardwareStatus", [](const WQMBMessage&) {
            const int64_t now = TimeValue::Now().seconds;
            std::string list = "<wq:global><wq:hardware_list>";
            const char* open = nullptr;
            std::string group;
            for (size_t i = 0; i < std::size(kSensors); ++i) {
                const Sensor& s = kSensors[i];
                if (!open || std::string(open) != s.hardware) {
                    if (open)
                        list += "</wq:sensor_group></wq:hardware>";
                    list += std::string("<wq:hardware name='") + (s.hardware[0] == '0' ? "Board" : "Disk") +
                            "' type='" + (s.hardware[0] == '0' ? "MOTHERBOARD" : "HDD") + "' id='" + s.hardware + "'>";
                    open = s.hardware;
                    group.clear();
                } else if (group != s.group) {
                    list += "</wq:sensor_group>";
                }
                if (group != s.group) {
                    list += std::string("<wq:sensor_group name='") + s.group + "'>";
                    group = s.group;
                }
                char bounds[64];
                std::snprintf(bounds, sizeof bounds, "' min_value='%g' max_value='%g'/>", s.low, s.high);
                list += std::string("<wq:sensor name='") + XmlEscape(s.name) + "' id='" + s.id + "' now_value='" +
                        Reading(s, now, i) + bounds;
            }
            list += "</wq:sensor_group></wq:hardware></wq:hardware_list></wq:global>";
            Reply reply;
            reply.content = list;
            return reply;
        });
    // The aliases the operator gave sensors: kept, listed, replaced and removed.
    if (missing("Query.Vantor.Global.HardwareItemAlias"))
        m_replies.setComputed("Query.Vantor.Global.HardwareItemAlias", [this](const WQMBMessage&) {
            std::lock_guard<std::mutex> lock(m_hardwareMutex);
            std::string list = "<wq:global>";
            for (const auto& [key, alias] : m_sensorAliases) {
                const size_t a = key.find('|'), b = key.find('|', a + 1);
                list += "<wq:sensor_item hardware_id='" + XmlEscape(key.substr(0, a)) + "' fun_name='" +
                        XmlEscape(key.substr(a + 1, b - a - 1)) + "' sensor_id='" + XmlEscape(key.substr(b + 1)) +
                        "' alias='" + XmlEscape(alias) + "'/>";
            }
            return Content(list + "</wq:global>");
        });
    const auto change = [this](bool set) {
        return [this, set](const WQMBMessage& request) {
            const std::vector<SimElement> items = ElementsOf(request.payloadText(), "sensor_item");
            std::string echoed;
            std::lock_guard<std::mutex> lock(m_hardwareMutex);
            if (!set && items.empty())
                m_sensorAliases.clear(); // every alias goes
            for (const SimElement& item : items) {
                if (set && m_sensorAliases.size() < 1024)
                    m_sensorAliases[AliasKey(item)] = item.attribute("alias");
                else if (!set)
                    m_sensorAliases.erase(AliasKey(item));
                echoed += item.whole;
            }
            return Content("<wq:global>" + echoed + "</wq:global>");
        };
    };
    if (missing("Update.Vantor.Global.SetHardwareItemAlias"))
        m_replies.setComputed("Update.Vantor.Global.SetHardwareItemAlias", change(true));
    if (missing("Update.Vantor.Global.RemoveHardwareItemAlias"))
        m_replies.setComputed("Update.Vantor.Global.RemoveHardwareItemAlias", change(false));
}

void RecorderSim::installRecorderReplies()
{
    installHardwareReplies();
    const auto missing = [this](const char* name) { return !m_replies.has(name); };
    // The recorder takes the workstation's time (the simulator keeps the machine's own).
    if (missing("Control.Vantor.Global.SyncTime"))
        m_replies.setComputed("Control.Vantor.Global.SyncTime",
                              [](const WQMBMessage&) { return Content("<wq:global><wq:sync_time result='success'/></wq:global>"); });
    // A restart or shut-down of the recorder's service: done at once, as far as a client sees.
    if (missing("Control.Vantor.Global.SystemService"))
        m_replies.setComputed("Control.Vantor.Global.SystemService", [](const WQMBMessage& request) {
            const SimElement e = FirstOf(request.payloadText(), "service_control");
            return Content("<wq:service_control cmd='" + XmlEscape(e.attribute("cmd")) + "' result='success'/>");
        });
    // The bytes a channel's recordings hold over a span: what an export of it will fetch.
    if (missing("Query.Vantor.Storage.RecordedSizeByChannel"))
        m_replies.setComputed("Query.Vantor.Storage.RecordedSizeByChannel", [this](const WQMBMessage& request) {
            std::string list;
            for (const SimElement& asked : ElementsOf(request.payloadText(), "channel")) {
                const std::string id = asked.attribute("id");
                const int64_t begin = SecondsOf(asked.attribute("begin_time"), 0);
                const int64_t end = SecondsOf(asked.attribute("end_time"), INT32_MAX);
                int64_t size = 0;
                if (m_ring && end > begin)
                    for (const RecordedSegment& s : m_ring->segments(ParseChannel(id).number)) {
                        if (s.end == TimeValue() || s.begin == TimeValue())
                            continue;
                        const int64_t from = std::max<int64_t>(begin, s.begin.seconds);
                        const int64_t to = std::min<int64_t>(end, s.end.seconds);
                        const int64_t length = std::max<int64_t>(1, s.end.seconds - s.begin.seconds);
                        if (to > from)
                            size += s.bytes * (to - from) / length; // the share of the span it holds
                    }
                list += "<wq:channel id='" + XmlEscape(id) + "' begin_time='" + std::to_string(begin) + "' end_time='" +
                        std::to_string(end) + "' size='" + std::to_string(size) + "'/>";
            }
            return Content("<wq:storage_system><wq:query_recorded_size>" + list +
                           "</wq:query_recorded_size></wq:storage_system>");
        });
    // A camera's presets, the same two the stream port lists.
    if (missing("Query.Vantor.Camera.PTZPreset"))
        m_replies.setComputed("Query.Vantor.Camera.PTZPreset", [this](const WQMBMessage& request) {
            const std::string id = FirstOf(request.payloadText(), "query_preset_list").attribute("channel_id");
            Reply reply;
            if (std::find(cameras().begin(), cameras().end(), id) == cameras().end()) {
                reply.result = "failure";
                reply.content = "<wq:error code='WQ_EC_ITEMNOTFOUND' type='content' message='no such camera'/>";
                return reply;
            }
            reply.content = "<wq:camera_server><wq:preset_list channel_id='" + XmlEscape(id) +
                            "'><wq:point id='1' name='preset 1'/><wq:point id='2' name='preset 2'/></wq:preset_list>"
                            "</wq:camera_server>";
            return reply;
        });
}

} // namespace wq::sim
