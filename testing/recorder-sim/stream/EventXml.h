#pragma once

// Event packets as a recorder sends them on a stream: an XML document under the `wq:` namespace
// in the packet's payload. Every value is escaped, so that a name a test or a user chose cannot
// change the document's structure.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "xutil/domain.h"
#include "xutil/packet_type.h"
#include "xutil/timestamp.h"

namespace wq {
class AVAFEventPacket;
}

namespace wq::sim {

/** Escapes the five XML special characters of a text or attribute value. */
std::string XmlEscape(const std::string& text);

/** One element of an event document: `wq:<name>` with its attributes and children. */
struct EventElementXml {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<EventElementXml> children;
};

/** <wq:event xmlns:wq="..."> with the elements inside. */
std::string EventDocument(const std::vector<EventElementXml>& elements);

/** An event packet of `type` at `time` for `channel`, carrying `xml`. */
std::shared_ptr<AVAFEventPacket> MakeEventPacket(const PacketType& type, const Channel::retval& channel,
                                                 const TimeValue& time, const std::string& xml);

// The documents of the events the viewer side reads, with the fields tests set.

/** A channel's state (20:10): av receiving, PTZ, motion, live codecs ("h264", "jpeg-h264"...)
 *  and, when it records, why ("MANUAL", "SCHEDULE"...: the recording requests, comma-separated). */
std::string ChannelStateXml(const Channel::retval& channel, bool avReceiving, bool withPtz, bool motion,
                            const std::string& liveCodecs = "h264", const std::string& recording = "");
/** A sub-window moved (20:9): the channel's name and one sub-window. */
std::string SubWindowMovedXml(const Channel::retval& channel, const std::string& name,
                              const Channel::retval& subWindow);
/** Video lost (20:1). */
std::string VideoLostXml(const Channel::retval& channel);
/** Motion activity (20:5): one window with its level in per cent. */
std::string MotionActivityXml(int32_t window, int32_t percentage);
/** The active alarm summary (19:12). */
std::string AlarmSummaryXml(const Channel::retval& channel, int32_t total);
/** A new alarm (19:7). */
std::string NewAlarmXml(const Channel::retval& channel, int32_t alarmId, const std::string& name, const TimeValue& time);
/** Pre-recording done (20:17) with its four times. */
std::string PreRecordingDoneXml(const Channel::retval& channel, const TimeValue& begin, const TimeValue& end);
/** A user changed a device's settings (21:1); `msgId` names the change (".Install", ...). */
std::string DeviceSettingChangedXml(int32_t userId, const std::string& msgId, const Channel::retval& channel);
/** A user's authority changed (21:9). */
std::string AuthorityChangedXml(int32_t userId, const std::string& msgId);
/** A user was kicked out (21:21). */
std::string KickedOutXml(int32_t userId, const std::string& name, const std::string& reason);

} // namespace wq::sim
