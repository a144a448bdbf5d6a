#pragma once

// The snapshot response (type 143): a codec letter and one picture with its time stamp.

#include <memory>

#include "wqsp2/wqsp2_message.h"

namespace wq {

class AVAFVideoPacket;

class WQCP2SnapshotRespMessage : public WQCP2RespMessage {
public:
    static constexpr uint32_t kFixedSize = 13;

    WQCP2SnapshotRespMessage();
    ~WQCP2SnapshotRespMessage() override;

    /** Without a picture the response is not valid and cannot be marshalled
     *  (CallingSequenceException). */
    PduBytes marshal() override;
    /** Fewer than 13 bytes throws InvalidArgumentException; a picture longer than the block
     *  gives false without copying. */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    /** Header check, a picture later than 1,000,000,000 s with at least one byte. */
    bool is_valid() override;
    std::string dump(bool quiet) override;

    char codec = '?';
    std::shared_ptr<AVAFVideoPacket> picture;
};

} // namespace wq
