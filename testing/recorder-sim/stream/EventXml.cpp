/*
 * Builds the XML text of recorder events and, as a separate step, wraps such text in a packet. The
 * builder functions turn their arguments into attribute strings and pass one top-level element to
 * One, which hands it to EventDocument; that writes the declaration and the root, and Write
 * recurses through the children. Escaping happens in Write alone, so the builders pass raw text,
 * and a value escaped beforehand would come out escaped twice. MakeEventPacket takes the finished
 * text with the packet's type, channel and time, and nothing is kept between calls.
 */
#include "testing/recorder-sim/stream/EventXml.h"

#include <cstring>

#include "avaf/element.h"
#include "xutil/wq_namespace.h"

namespace wq::sim {

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

std::string Text(const Channel::retval& channel)
{
    return ChannelIdToString(channel).get();
}

std::string Seconds(const TimeValue& time)
{
    // The microseconds are dropped, not rounded: 100 s and 900000 µs gives "100".
    return std::to_string(time.seconds);
}

void Write(const EventElementXml& element, std::string& out)
{
    // The element name and the attribute keys go out unescaped, so both must already be valid XML
    // names. The builders below pass literals for them and put caller-chosen text in the values.
    out += "<wq:" + element.name;
    for (const auto& [key, value] : element.attributes)
        out += " " + key + "=\"" + XmlEscape(value) + "\"";
    // An element without children closes itself. MotionActivityXml(2, 40) yields a wq:mwindow
    // element with id 2 and percentage 40 and no closing tag.
    if (element.children.empty()) {
        out += "/>";
        return;
    }
    out += ">";
    for (const EventElementXml& child : element.children)
        Write(child, out);
    out += "</wq:" + element.name + ">";
}

std::string One(const std::string& name, Attributes attributes, std::vector<EventElementXml> children = {})
{
    return EventDocument({EventElementXml{name, std::move(attributes), std::move(children)}});
}

} // namespace

std::string XmlEscape(const std::string& text)
{
    std::string out;
    // This is a lower bound; the string grows further when a character is replaced.
    out.reserve(text.size());
    for (char c : text) {
        // The input is walked once and the replacements are not looked at again, so the ampersand
        // they begin with is not escaped a second time. The bytes of a multi-byte UTF-8 character
        // match no case and pass unchanged.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string EventDocument(const std::vector<EventElementXml>& elements)
{
    // The wq prefix is bound here on the root, and the elements from Write rely on it. An empty
    // list gives a root with nothing inside.
    std::string out = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><wq:event xmlns:wq=\"") +
                      kMessageNamespaceUri + "\">";
    for (const EventElementXml& element : elements)
        Write(element, out);
    return out + "</wq:event>";
}

std::shared_ptr<AVAFEventPacket> MakeEventPacket(const PacketType& type, const Channel::retval& channel,
                                                 const TimeValue& time, const std::string& xml)
{
    auto packet = std::make_shared<AVAFEventPacket>();
    packet->setPacketType(type);
    packet->pkt_time = time;
    packet->channel = channel;
    SharedBytes bytes = MakeBytes(xml.size());
    // The text is copied without its terminating zero, so the length handed to setPayload is what
    // marks its end. The caller's string may go once this returns.
    std::memcpy(bytes.get(), xml.data(), xml.size());
    packet->setPayload(bytes, static_cast<uint32_t>(xml.size()));
    return packet;
}

std::string ChannelStateXml(const Channel::retval& channel, bool avReceiving, bool withPtz, bool motion,
                            const std::string& liveCodecs, const std::string& recording)
{
    // The key travels as the value of an XML attribute named "key", not as an attribute name of
    // its own.
    const auto attribute = [](const char* key, const std::string& value) {
        return EventElementXml{"attribute", {{"key", key}, {"value", value}}, {}};
    };
    std::vector<EventElementXml> attributes = {attribute("av.receiving", avReceiving ? "Y" : "N"),
                                               attribute("with.ptz", withPtz ? "Y" : "N"),
                                               attribute("md.happening", motion ? "Y" : "N"),
                                               attribute("live.codecs", liveCodecs)};
    if (!recording.empty())
        attributes.push_back(attribute("recording.request", recording));
    // An empty `recording` decides two things together: the state is L-READY and the
    // recording.request child is absent. With "MANUAL" the state is LR-READY and that child comes
    // fifth.
    return One("channel", {{"id", Text(channel)}, {"state", recording.empty() ? "L-READY" : "LR-READY"}},
               std::move(attributes));
}

std::string SubWindowMovedXml(const Channel::retval& channel, const std::string& name, const Channel::retval& subWindow)
{
    // The sub-window's name is derived from the channel's: "Gate" with sub 2 gives "Gate 2". Its
    // position and size are fixed, whichever sub-window is named.
    return One("channel", {{"id", Text(channel)}, {"name", name}},
               {EventElementXml{"swindow",
                                {{"id", Text(subWindow)},
                                 {"name", name + " " + std::to_string(subWindow.sub)},
                                 {"xpos", "0"},
                                 {"ypos", "0"},
                                 {"width", "320"},
                                 {"height", "240"},
                                 {"enabled", "Y"}},
                                {}}});
}

std::string VideoLostXml(const Channel::retval& channel)
{
    // The document carries just the channel's id; what happened to the channel is told by the
    // packet type given to MakeEventPacket.
    return One("channel", {{"id", Text(channel)}});
}

std::string MotionActivityXml(int32_t window, int32_t percentage)
{
    return One("mwindow", {{"id", std::to_string(window)}, {"percentage", std::to_string(percentage)}});
}

std::string AlarmSummaryXml(const Channel::retval& channel, int32_t total)
{
    return One("active_alarm_summary", {{"channel", Text(channel)}, {"total", std::to_string(total)}});
}

std::string NewAlarmXml(const Channel::retval& channel, int32_t alarmId, const std::string& name, const TimeValue& time)
{
    // The alarm documents name their channel in a "channel" attribute, where the channel documents
    // use "id". Volume, type, reporter, state and priority are the same for every alarm built
    // here.
    return One("new_alarm", {{"channel", Text(channel)},
                             {"volume_id", "1"},
                             {"alarm_id", std::to_string(alarmId)},
                             {"name", name},
                             {"type", "20:3"},
                             {"reporter", "SYSTEM_ALARM_RECORD"},
                             {"state", "ACTIVE"},
                             {"time", Seconds(time)},
                             {"priority", "1"}});
}

std::string PreRecordingDoneXml(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end)
{
    // The lfr and ffr pairs are both filled from the same `begin` and `end`, so they cannot
    // differ.
    return One("channel", {{"id", Text(channel)},
                           {"lfr_begin_time", Seconds(begin)},
                           {"lfr_end_time", Seconds(end)},
                           {"ffr_begin_time", Seconds(begin)},
                           {"ffr_end_time", Seconds(end)}});
}

std::string DeviceSettingChangedXml(int32_t userId, const std::string& msgId, const Channel::retval& channel)
{
    return One("account", {{"id", std::to_string(userId)}, {"msg_id", msgId}, {"channel", Text(channel)}});
}

std::string AuthorityChangedXml(int32_t userId, const std::string& msgId)
{
    return One("account", {{"id", std::to_string(userId)}, {"msg_id", msgId}});
}

std::string KickedOutXml(int32_t userId, const std::string& name, const std::string& reason)
{
    return One("account", {{"id", std::to_string(userId)}, {"name", name}, {"force", "Y"}, {"reason", reason}});
}

} // namespace wq::sim
