#pragma once
// The in-memory packets that carry a recorder's query results (records, or counts per time slot)
// out of the stream client beside the stream's frames. They are never stored in a file.

#include "avaf/avaf_api.h"
#include "avaf/element.h"
#include "avaf/records.h"

#include <cstdint>
#include <string>

namespace wq {

/** Alarm, event and clip records of one query answer (INTERNAL:QUERY_DATA, 15:10). */
class WQ_AVAF_API AVAFQueryDataPacket : public AVAFPacket {
public:
    /** The base packet's defaults, then the status, copies of the queues (sharing their
     *  records), the packet type 15:10, `tid` and `time` into pkt_time. */
    AVAFQueryDataPacket(int16_t status, const std::string& tid, const AmfRecQueue& alarms,
                        const AmfRecQueue& events, const CmfRecQueue& clips, const TimeValue& time);
    AVAFQueryDataPacket(const AVAFQueryDataPacket&) = default;
    AVAFQueryDataPacket& operator=(const AVAFQueryDataPacket&) = default;
    ~AVAFQueryDataPacket() override;

    const std::type_info& typeId() const override { return typeid(AVAFQueryDataPacket); }
    uint32_t length() const override { return 0; }
    std::string dump(bool quiet) const override;
    /** INTERNAL:QUERY_DATA only. */
    bool isValid() const override;
    virtual int16_t& status_code() { return m_status_code; }
    int16_t status_code() const { return m_status_code; }

    AmfRecQueue alarms;
    AmfRecQueue events;
    CmfRecQueue clips;

private:
    int16_t m_status_code = 0;
};

/** Alarm, event and clip counts per time slot of one quantized query answer
 *  (INTERNAL:QUERY_QUANTIZED_DATA, 15:11). */
class WQ_AVAF_API AVAFQueryQuantizedDataPacket : public AVAFPacket {
public:
    AVAFQueryQuantizedDataPacket(int16_t status, const std::string& tid,
                                 const AmfQuantizedRecQueue& alarms,
                                 const AmfQuantizedRecQueue& events,
                                 const CmfQuantizedRecQueue& clips, const TimeValue& time);
    AVAFQueryQuantizedDataPacket(const AVAFQueryQuantizedDataPacket&) = default;
    AVAFQueryQuantizedDataPacket& operator=(const AVAFQueryQuantizedDataPacket&) = default;
    ~AVAFQueryQuantizedDataPacket() override;

    const std::type_info& typeId() const override { return typeid(AVAFQueryQuantizedDataPacket); }
    uint32_t length() const override { return 0; }
    std::string dump(bool quiet) const override;
    /** INTERNAL:QUERY_QUANTIZED_DATA only. */
    bool isValid() const override;
    virtual int16_t& status_code() { return m_status_code; }
    int16_t status_code() const { return m_status_code; }

    AmfQuantizedRecQueue alarms;
    AmfQuantizedRecQueue events;
    CmfQuantizedRecQueue clips;

private:
    int16_t m_status_code = 0;
};

} // namespace wq
