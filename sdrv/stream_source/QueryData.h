#pragma once

// The records of one query's results (alarms, events, clips) and of one quantized (time-slot)
// query, as the describe side builds them from the stream client's result packets.

#include "avaf/records.h"
#include "sdrv/stream_source/StreamData.h"

#include <string>

namespace wq {

class AVAFQueryDataPacket;
class AVAFQueryQuantizedDataPacket;

/** Status of a query's last result packet. */
inline constexpr int16_t kQueryDone = 201;

class QueryData : public StreamData {
public:
    static constexpr int32_t kType = kQuery;

    /** No id, not done, no records. */
    QueryData();
    /** The packet's three queues (sharing their records), done when its status is kQueryDone,
     *  and its transaction id. */
    explicit QueryData(const AVAFQueryDataPacket& packet);
    QueryData(const AmfRecQueue& alarms, const AmfRecQueue& events, const CmfRecQueue& clips, bool done,
              std::string tid);
    ~QueryData() override;

    AmfRecQueue alarms;
    AmfRecQueue events;
    CmfRecQueue clips;
    bool done = false;
    std::string tid;
};

class QuantizedQueryData : public StreamData {
public:
    static constexpr int32_t kType = kQuantizedQuery;

    QuantizedQueryData();
    explicit QuantizedQueryData(const AVAFQueryQuantizedDataPacket& packet);
    ~QuantizedQueryData() override;

    AmfQuantizedRecQueue alarms;
    AmfQuantizedRecQueue events;
    CmfQuantizedRecQueue clips;
    bool done = false;
    std::string tid;
};

} // namespace wq
