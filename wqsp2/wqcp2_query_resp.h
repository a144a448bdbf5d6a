#pragma once

// The result data of a record query (type 197) and of a quantized query (type 198): the
// recorder sends them on the stream connection with the query's tid, an XML payload and its own
// time. The client turns each into a recording-file packet and hands it out with the frames.

#include <cstdint>
#include <memory>

#include "avaf/query_packet.h"
#include "avaf/records.h"
#include "wqsp2/wqsp2_message.h"

namespace wq {

/** Alarm, event and clip records of a query answer. */
class WQCP2QueryRespData : public WQCP2RespMessage {
public:
    /** Type 197, version 2, the current time. */
    WQCP2QueryRespData();
    /** The same with a status (201 closes a query). */
    explicit WQCP2QueryRespData(int16_t status);
    ~WQCP2QueryRespData() override;

    /** Header, payload length and the payload. A record with an empty type list cannot be
     *  written: InvalidArgumentException leaves the builder. */
    PduBytes marshal() override;
    /**
     * Reads the payload. A syntax error reaches the caller as the reader's own exception. An
     * unreadable type list stops the parse and gives false (records completed before stay);
     * an alarm or event without a type is skipped with a warning.
     */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override { return check_header(); }
    std::string dump(bool quiet) override;

    /** A new packet with this message's status, tid, queues (sharing the records) and time. */
    std::shared_ptr<AVAFQueryDataPacket> to_packet() const;

    class QueryRespXMLHandler;

    uint32_t payload_len = 0;
    AmfRecQueue alarms;
    AmfRecQueue events;
    CmfRecQueue clips;
    TimeValue time;
};

/** Alarm, event and clip counts per time slot of a quantized query answer. */
class WQCP2QueryQuantizedRespData : public WQCP2RespMessage {
public:
    /** Type 198, version 2, the current time. */
    WQCP2QueryQuantizedRespData();
    explicit WQCP2QueryQuantizedRespData(int16_t status);
    ~WQCP2QueryQuantizedRespData() override;

    /** An empty channel list of a clip statistic cannot be written (InvalidArgumentException). */
    PduBytes marshal() override;
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override { return check_header(); }
    std::string dump(bool quiet) override;

    std::shared_ptr<AVAFQueryQuantizedDataPacket> to_packet() const;

    class QueryRespXMLHandler;

    uint32_t payload_len = 0;
    AmfQuantizedRecQueue alarms;
    AmfQuantizedRecQueue events;
    CmfQuantizedRecQueue clips;
    TimeValue time;
};

} // namespace wq
