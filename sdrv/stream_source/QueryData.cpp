#include "sdrv/stream_source/QueryData.h"

#include "avaf/query_packet.h"

#include <utility>

namespace wq {

QueryData::QueryData() : StreamData(kType) {}

QueryData::QueryData(const AVAFQueryDataPacket& packet)
    : StreamData(kType), alarms(packet.alarms), events(packet.events), clips(packet.clips),
      done(packet.status_code() == kQueryDone), tid(packet.tid)
{
}

QueryData::QueryData(const AmfRecQueue& alarms, const AmfRecQueue& events, const CmfRecQueue& clips, bool done,
                     std::string tid)
    : StreamData(kType), alarms(alarms), events(events), clips(clips), done(done), tid(std::move(tid))
{
}

QueryData::~QueryData() = default;

QuantizedQueryData::QuantizedQueryData() : StreamData(kType) {}

QuantizedQueryData::QuantizedQueryData(const AVAFQueryQuantizedDataPacket& packet)
    : StreamData(kType), alarms(packet.alarms), events(packet.events), clips(packet.clips),
      done(packet.status_code() == kQueryDone), tid(packet.tid)
{
}

QuantizedQueryData::~QuantizedQueryData() = default;

} // namespace wq
