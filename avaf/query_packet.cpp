#include "avaf/query_packet.h"
#include "xutil/string_format.h"

namespace wq {

namespace {

std::string QueryPacketDump(const AVAFPacket& p, size_t alarms, size_t events, size_t clips,
                            int16_t status, bool quiet)
{
    const TimeValue elapsed = TimeFromMicros(TimeToMicros(TimeNow()) - TimeToMicros(p.pkt_time));
    return EmitDump(
        FormatString("pkt_type[%s], pkt_time[%d.%06d], prev_pkt[0x%llx], payload_len[%d], "
                     "eph_len[%d], pos[0x%llx], seq[0x%lld], elapsed[%d.%06d], tid[%s], "
                     "alarms[%d], events[%d], clips[%d], scode[%s], channel[%s].",
                     PacketTypeName(p.packetType()).c_str(), p.pkt_time.seconds,
                     p.pkt_time.microseconds, static_cast<unsigned long long>(p.prev_pkt),
                     static_cast<int>(p.payload_len), static_cast<int>(p.eph_len),
                     static_cast<unsigned long long>(p.pos), static_cast<long long>(p.seq),
                     elapsed.seconds, elapsed.microseconds, p.tid.c_str(), static_cast<int>(alarms),
                     static_cast<int>(events), static_cast<int>(clips),
                     StatusCodeToText(status).get(), ChannelText(p.channel).c_str()),
        quiet);
}

} // namespace

AVAFQueryDataPacket::AVAFQueryDataPacket(int16_t status, const std::string& tid_,
                                         const AmfRecQueue& alarms_, const AmfRecQueue& events_,
                                         const CmfRecQueue& clips_, const TimeValue& time)
    : AVAFPacket(kPacketInternalQueryData), alarms(alarms_), events(events_), clips(clips_),
      m_status_code(status)
{
    tid = tid_;
    pkt_time = time;
}

AVAFQueryDataPacket::~AVAFQueryDataPacket() = default;

std::string AVAFQueryDataPacket::dump(bool quiet) const
{
    return QueryPacketDump(*this, alarms.size(), events.size(), clips.size(), m_status_code, quiet);
}

bool AVAFQueryDataPacket::isValid() const { return packetType() == kPacketInternalQueryData; }

AVAFQueryQuantizedDataPacket::AVAFQueryQuantizedDataPacket(int16_t status, const std::string& tid_,
                                                           const AmfQuantizedRecQueue& alarms_,
                                                           const AmfQuantizedRecQueue& events_,
                                                           const CmfQuantizedRecQueue& clips_,
                                                           const TimeValue& time)
    : AVAFPacket(kPacketInternalQueryQuantizedData), alarms(alarms_), events(events_),
      clips(clips_), m_status_code(status)
{
    tid = tid_;
    pkt_time = time;
}

AVAFQueryQuantizedDataPacket::~AVAFQueryQuantizedDataPacket() = default;

std::string AVAFQueryQuantizedDataPacket::dump(bool quiet) const
{
    return QueryPacketDump(*this, alarms.size(), events.size(), clips.size(), m_status_code, quiet);
}

bool AVAFQueryQuantizedDataPacket::isValid() const
{
    return packetType() == kPacketInternalQueryQuantizedData;
}

} // namespace wq
