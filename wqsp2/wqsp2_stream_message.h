#pragma once

// The messages a recorder sends inside a stream, after the response header: the video header
// (type 193), the media packet carrying one recording-file packet (type 194) and the one-byte
// stream code (type 196).

#include <cstdint>
#include <memory>
#include <string>

#include <boost/shared_array.hpp>

#include "wqsp2/wqsp2_message.h"

namespace wq {

class AVAFGOPHeader;
class AVAFNotificationPacket;
class AVAFPacket;

/** The stream code's name ("EOS", "CROSS_GOP", ... "N_ERR") or "UNKNOWN", in a 50-byte array. */
boost::shared_array<char> StreamCodeToText(uint8_t code);

class WQRP2VHeaderMessage : public WQCP2RespMessage {
public:
    static constexpr uint32_t kAttrsSize = 10;

    WQRP2VHeaderMessage();
    PduBytes marshal() override;
    /** Exactly 10 bytes, else InvalidArgumentException. */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    /** Header check, a known codec, 1-30 frames per second, width 1-4000, height 1-5000. */
    bool is_valid() override;
    std::string dump(bool quiet) override;

    /** A default GOP header carrying this codec, frame rate, picture size and tid. */
    AVAFGOPHeader toGOPHeader() const;

    char codec = '?';
    uint32_t fps = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

class WQRP2PacketMessage : public WQCP2RespMessage {
public:
    static constexpr uint32_t kPlainFixedSize = 22;
    static constexpr uint32_t kExtendedFixedSize = 26;

    WQRP2PacketMessage();
    ~WQRP2PacketMessage() override;
    /** The plain form, or the extended form for a multiple-video packet. */
    PduBytes marshal() override;
    /**
     * Builds a new packet from the block. A block under the fixed part throws
     * InvalidArgumentException; lengths that do not add up, an unknown packet class or a frame
     * list that does not fit give false and leave no packet.
     */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;

    PduBytes marshalPlain();
    PduBytes marshalExtended();
    bool demarshalPlain(const uint8_t* bytes, uint32_t length);
    bool demarshalExtended(const uint8_t* bytes, uint32_t length);

    /** The packet carried; the receiver keeps this very object. */
    std::shared_ptr<AVAFPacket> packet;

private:
    bool finish(std::shared_ptr<AVAFPacket> made, const uint8_t* head);
};

class WQSP2StreamCodeMessage : public WQCP2RespMessage {
public:
    WQSP2StreamCodeMessage();
    PduBytes marshal() override;
    /** Exactly 1 byte, else InvalidArgumentException. */
    bool demarshal_attrs(const uint8_t* bytes, uint32_t length) override;
    bool is_valid() override;
    std::string dump(bool quiet) override;

    /** The notification for codes 1-6, 161 and 162; empty for any other code. */
    std::shared_ptr<AVAFNotificationPacket> toNotificationPacket() const;

    uint8_t code = 0;
};

} // namespace wq
