// The recorder's answers that rest on the whole simulator (its recordings, its cameras and its
// time) rather than on one model, and the refusal of what it cannot do: a request of a name the
// client knows but nothing here answers is refused as a recorder refuses a service it does not
// provide, never answered "unknown message".

#include "testing/recorder-sim/RecorderSim.h"

#include <algorithm>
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

} // namespace

void RecorderSim::installRecorderReplies()
{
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
