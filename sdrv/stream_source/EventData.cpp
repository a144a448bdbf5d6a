#include "sdrv/stream_source/EventData.h"

namespace wq {

EventData::EventData(const PacketType& packetType, const Channel::retval& channel, double time,
                     const boost::any& event)
    : StreamData(kType), packetType(packetType), channel(channel), time(time), event(event)
{
}

EventData::~EventData() = default;

} // namespace wq
