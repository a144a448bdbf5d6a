#pragma once

// The record of one recorder event: the parsed event record (one of the EventSerializer types of
// the recording-file library) held as a type-erased value.

#include "sdrv/stream_source/StreamData.h"

#include <boost/any.hpp>

namespace wq {

class EventData : public StreamData {
public:
    static constexpr int32_t kType = kEvent;

    /** Keeps its own copy of `event`. The network source leaves `channel` 0:0; the describe
     *  source copies the packet's channel into it. */
    EventData(const PacketType& packetType, const Channel::retval& channel, double time, const boost::any& event);
    ~EventData() override;

    /** The event as record type T, or null when it holds another type. */
    template <class T>
    const T* eventAs() const
    {
        return boost::any_cast<T>(&event);
    }

    PacketType packetType;
    Channel::retval channel;
    double time;
    boost::any event;
    /** A picture of the moment, for events made from video (the video analysis's reports carry a
     *  160 x 120 24-bit RGB picture); empty otherwise. */
    std::shared_ptr<const UMC::VideoData> snapshot;
};

} // namespace wq
