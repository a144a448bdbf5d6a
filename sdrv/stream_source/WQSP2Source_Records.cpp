// The network source's conversion of received packets into stream data records: media, stream
// headers, query results, events and the client's notifications.

#include "sdrv/stream_source/WQSP2Source.h"

#include "avaf/element.h"
#include "avaf/event_packet.h"
#include "avaf/query_packet.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/EventRecords.h"
#include "sdrv/stream_source/MediaRecords.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

/** How many of the live codecs (8 H.264, 4 MPEG-4, 2 Motion JPEG) the mask names. */
int CodecCount(int32_t liveCodecs)
{
    // Each test gives 0 or 1, so the sum counts bits: 10 (8 + 2) gives 2 and 8 gives 1. Other bits
    // are ignored, and 0, the value before queryStatus() has run, gives 0.
    return ((liveCodecs & 8) != 0) + ((liveCodecs & 4) != 0) + ((liveCodecs & 2) != 0);
}

} // namespace

// Picks the conversion by the element's exact type. `out` is written only when a record results; a
// null element or an unhandled type returns RET_OK and leaves it alone, so a caller reusing the
// pointer must clear it first.
int32_t WQSP2Source::createStreamData(std::shared_ptr<StreamData>& out, const std::shared_ptr<AVAFElement>& element)
{
    if (!element)
        return RET_OK;
    // Comparing exact types is what makes the static casts below valid. A class derived from one
    // of these would not match and would yield no record.
    const std::type_info& kind = element->typeId();
    if (kind == typeid(AVAFVideoPacket) || kind == typeid(AVAFMultipleVideoPacket) || kind == typeid(AVAFAudioPacket)) {
        out = MediaRecordOf(static_cast<const AVAFPacket&>(*element), m_params.channel);
        // A media packet the converter cannot turn into a record comes back as null and is
        // reported as unknown.
        return out ? RET_OK : RET_UNKNOWN_PKT;
    }
    if (kind == typeid(AVAFGOPHeader)) {
        const auto& header = static_cast<const AVAFGOPHeader&>(*element);
        if (!header.isValidFormat()) { // a streamed header has no file positions
            SOURCE_WARN(m_log, "[WQSP2Source::createStreamData] time out occurs, ch: [%s]", ch());
            return RET_UNKNOWN_PKT;
        }
        SOURCE_INFO(m_log, "[WQSP2Source::createStreamData] HEADER : timestamp : %lf, ch: [%s]",
                    TimeValue::Now().ToSeconds(), ch());
        // The same record readHeader() builds, so a header looks alike to the receiver whether it
        // was fetched or came within the stream.
        out = std::make_shared<HeaderData>(CodecFromLetter(header.codec), 0, static_cast<int32_t>(header.fps),
                                           static_cast<int32_t>(header.width), static_cast<int32_t>(header.height));
        return RET_OK;
    }
    if (kind == typeid(AVAFEventPacket))
        return handleEventPacket(out, std::static_pointer_cast<AVAFPacket>(element));
    if (kind == typeid(AVAFNotificationPacket))
        return handleNotificationPacket(out, std::static_pointer_cast<AVAFPacket>(element));
    if (kind == typeid(AVAFQueryDataPacket)) {
        out = std::make_shared<QueryData>(static_cast<const AVAFQueryDataPacket&>(*element));
        return RET_OK;
    }
    return RET_OK; // any other element yields no record
}

// Parses the packet and then filters by channel, because the session can deliver events of other
// channels. How strict the filter is depends on the kind of record. Each rejection returns
// RET_UNKNOWN_PKT and leaves `out` untouched.
int32_t WQSP2Source::handleEventPacket(std::shared_ptr<StreamData>& out, const std::shared_ptr<AVAFPacket>& packet)
{
    if (!packet) {
        SOURCE_ERROR(m_log, "[WQSP2Source::handleEventPacket] packet is NULL, ch: [%s]", ch());
        return RET_UNKNOWN_PKT;
    }
    const PacketType type = packet->packetType();
    if (!IsEventPacketType(type)) {
        SOURCE_ERROR(m_log, "[WQSP2Source::handleEventPacket] packet is NOT event type, type: [%s], ch: [%s]",
                     PacketTypeToText(type).get(), ch());
        return RET_UNKNOWN_PKT;
    }
    boost::any record = ParseEventRecord(*packet);
    // An empty result means the packet could not be parsed. It has to be caught before the type
    // comparisons, which need a record.
    if (record.empty()) {
        SOURCE_ERROR(m_log, "[WQSP2Source::handleEventPacket] failed to demarshalled event packet, ch: [%s]", ch());
        return RET_UNKNOWN_PKT;
    }

    using E = EventSerializer;
    const std::optional<Channel::retval> channel = EventRecordChannel(record);
    // Reads *channel, so it may be called only for a record that names one.
    const auto dropFor = [&](const char* recordName) {
        SOURCE_WARN(m_log,
                    "[WQSP2Source::handleEventPacket] the ch_id: [%s] of event packet [%s] NOT equals to wqsp "
                    "client ch_id: [%s]",
                    ChannelIdToString(*channel).get(), recordName, ch());
        return RET_UNKNOWN_PKT;
    };
    if (record.type() == typeid(E::ch_state_changed_t)) {
        SOURCE_INFO(m_log, "ch: [%s], received ch_state_changed_t event packet", ch());
        // A channel that streams two codecs reports its state under the sub-stream's channel.
        const bool sameCamera = channel->number == m_params.channel.number;
        // With two or more live codecs the camera number is enough; otherwise the whole channel
        // must match. For a tile on camera 3, an event from another stream of camera 3 passes when
        // m_liveCodecs is 10 and is dropped when it is 8, or still 0. An event from camera 4 is
        // dropped in each case.
        if ((CodecCount(m_liveCodecs) < 2 || !sameCamera) && *channel != m_params.channel)
            return dropFor("ch_state_changed_t");
    } else if (record.type() == typeid(E::swindow_moved_t)) {
        SOURCE_INFO(m_log, "ch: [%s], received swindow_moved_t event packet", ch());
        // Here the whole channel has to match, however many codecs the camera streams.
        if (*channel != m_params.channel)
            return dropFor("swindow_moved_t");
    } else {
        // All remaining kinds compare the camera number only. A record without a channel, or with
        // number 0, passes, and so does one from another stream of the same camera.
        if (record.type() == typeid(E::camera_video_lost_t))
            SOURCE_INFO(m_log, "ch: [%s], received camera_video_lost_t event packet", ch());
        // The stream is this channel's: an event about another camera is not this tile's.
        if (channel && channel->number != 0 && channel->number != m_params.channel.number)
            return dropFor(PacketTypeToText(type).get());
    }
    // The channel argument is left at its default value; a receiver that needs the channel finds
    // it in the parsed record handed over with it.
    out = std::make_shared<EventData>(type, Channel::retval{}, PacketRecordTime(*packet), record);
    return RET_OK;
}

// Translates the client's internal notices into result codes. Only the end of the stream becomes a
// record; the others speak through the return value alone, and readFrame() passes that on
// unchanged.
int32_t WQSP2Source::handleNotificationPacket(std::shared_ptr<StreamData>& out,
                                              const std::shared_ptr<AVAFPacket>& packet)
{
    if (!packet) {
        SOURCE_ERROR(m_log, "[WQSP2Source::handleNotificationPacket] packet is NULL, ch: [%s]", ch());
        return RET_UNKNOWN_PKT;
    }
    const PacketType type = packet->packetType();
    // Sub-type numbers have their meaning below only within the internal class, so other packets
    // must be turned away before the switch.
    if (type.typeClass != kPacketClassInternal)
        return RET_UNKNOWN_PKT;
    switch (type.subType) {
    case 8: // N_ERR
        SOURCE_WARN(m_log, "[WQSP2Source::handleNotificationPacket] INTERNAL_N_ERR, ch: [%s]", ch());
        // Returned as a plain code: the session is not closed here, so the reaction is left to the
        // caller.
        return RET_NETWORK_ERROR;
    case 9: // S_ERR
        SOURCE_WARN(m_log, "[WQSP2Source::handleNotificationPacket] INTERNAL_S_ERR, ch: [%s]", ch());
        return RET_STORAGE_ERROR;
    case 6: // CROSS_GOP
        SOURCE_WARN(m_log, "[WQSP2Source::handleNotificationPacket] INTERNAL_CROSS_GOP, ch: [%s]", ch());
        // Nothing for the receiver, so the caller gets success without a record and reads on.
        return RET_OK;
    case 7: // EOS
        // Sent as a record so that it takes its place in order behind the frames read before it.
        out = std::make_shared<EndOfStreamData>();
        return RET_OK;
    case 12:
        return RET_VOLUME_UNAVAILABLE;
    case 13:
        return RET_CHANNEL_REMOVED;
    default:
        return RET_UNKNOWN_PKT;
    }
}

} // namespace wq
