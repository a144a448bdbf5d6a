#include "sdrv/stream_source/EventRecords.h"

#include "avaf/element.h"
#include "avaf/event_packet.h"
#include "xutil/exception.h"

namespace wq {

namespace {

template <typename Record>
bool ChannelOfRecord(const boost::any& record, std::optional<Channel::retval>& out)
{
    if (const Record* r = boost::any_cast<Record>(&record)) {
        out = r->channel;
        return true;
    }
    return false;
}

template <typename... Records>
std::optional<Channel::retval> ChannelOfAny(const boost::any& record)
{
    std::optional<Channel::retval> out;
    (ChannelOfRecord<Records>(record, out) || ...);
    return out;
}

} // namespace

boost::any ParseEventRecord(const AVAFPacket& packet)
{
    if (!packet.payload || packet.payload_len == 0)
        return {};
    try {
        // The parser takes the payload as a boost array; it shares the packet's buffer.
        const boost::shared_array<char> payload(packet.payload.get(), [keep = packet.payload](char*) {});
        auto [ok, record] = ParseEventPacket(packet.packetType(), payload, packet.payload_len);
        return ok ? record : boost::any();
    } catch (const BaseException&) {
        return {};
    }
}

std::optional<Channel::retval> EventRecordChannel(const boost::any& record)
{
    using E = EventSerializer;
    return ChannelOfAny<E::new_alarm_created_t, E::active_alarm_summary_t, E::camera_video_lost_t,
                        E::camera_motion_begin_t, E::camera_motion_end_t, E::swindow_moved_t, E::ch_state_changed_t,
                        E::channel_pre_recording_done_t, E::user_changed_device_setting_t, E::ivs_missing_object_t,
                        E::ivs_foreign_object_begin_t, E::ivs_foreign_object_end_t>(record);
}

} // namespace wq
