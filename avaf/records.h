#pragma once
// Clip and alarm/event records: filled from a recorder's query replies and from a recording's
// index, and written into an exported recording's index.

#include "avaf/avaf_api.h"
#include "xutil/domain.h"
#include "xutil/packet_type.h"
#include "xutil/timestamp.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace wq {

/** One alarm or event. */
struct WQ_AVAF_API amf_rec_t {
    int32_t id = 0;
    std::string name;
    std::vector<PacketType> type;
    int32_t reporter = 0;     //< record-kind bits
    uint8_t state = 1;        //< alarm state (1 ACTIVE ... 10 HIDDEN, 0 unknown)
    TimeValue begin_time;
    TimeValue end_time;
    int32_t priority = 0;
    bool ackable = false;
    std::string description;
    std::string instruction;
    std::string acker;
    std::string ack_message;
    TimeValue ack_time;
    std::map<int32_t, std::string> indexes;  //< 1 to 5
    std::map<int32_t, std::string> displays; //< 1 to 3
    std::string payload;
};

/** One clip. */
struct WQ_AVAF_API cmf_rec_t {
    /** What an exported clip's index stores as the repository when no producer names one. */
    static constexpr int32_t kNoRepository = 0;

    int32_t clip_id = 63;
    Channel::retval channel_id{};
    TimeValue start_time;
    TimeValue end_time;
    char type = '?'; //< 'M', 'A', 'E', 'S', 'N', 'V', or '?' for unknown
    int32_t repos_id = kNoRepository;
};

/** Alarm or event count of one time slot. */
struct WQ_AVAF_API amf_quantized_rec_t {
    Channel::retval channel{};
    TimeValue begin;
    TimeValue end;
    int32_t total = 0;
};

/** Clip counts of one time slot, per clip-type letter. */
struct WQ_AVAF_API cmf_quantized_rec_t {
    std::vector<Channel::retval> channels;
    TimeValue begin;
    TimeValue end;
    std::map<char, int32_t> totals;
};

using AmfRecPtr = boost::shared_ptr<amf_rec_t>;
using CmfRecPtr = boost::shared_ptr<cmf_rec_t>;
using AmfQuantizedRecPtr = boost::shared_ptr<amf_quantized_rec_t>;
using CmfQuantizedRecPtr = boost::shared_ptr<cmf_quantized_rec_t>;

// The queues of a query's results; copies share the records.
using AmfRecQueue = std::deque<AmfRecPtr>;
using CmfRecQueue = std::deque<CmfRecPtr>;
using AmfQuantizedRecQueue = std::deque<AmfQuantizedRecPtr>;
using CmfQuantizedRecQueue = std::deque<CmfQuantizedRecPtr>;

} // namespace wq
