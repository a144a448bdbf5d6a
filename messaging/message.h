#pragma once

// One message of the message-broker protocol and its wire form: a 58-byte little-endian header,
// the message name and the payload.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "messaging/messaging_api.h"
#include "messaging/types.h"

namespace wq {

/** Payload bytes, shared between a message and whoever built or reads it. */
using WQMBBytes = std::shared_ptr<char[]>;

/** Sizes and limits of the wire form. */
struct WQ_MESSAGING_API WQMBHeader {
    static constexpr size_t kSize = 58;
    static constexpr size_t kTidOffset = 9;
    static constexpr size_t kSeqOffset = 45;
    static constexpr size_t kBodyTypeOffset = 49;
    static constexpr size_t kNameLengthOffset = 50;
    static constexpr size_t kPayloadLengthOffset = 54;
    static constexpr uint32_t kMinNameLength = 7;
    static constexpr uint32_t kMaxNameLength = 200;
    /** The largest payload accepted from a peer; a header announcing more closes the
     *  connection before anything is allocated for it. */
    static constexpr uint32_t kMaxPayloadLength = 16u * 1024u * 1024u;

    uint32_t nameLength = 0;
    uint32_t payloadLength = 0;

    /** The two lengths of the 58 header bytes. */
    static WQMBHeader Lengths(const uint8_t* header);
    /** Whether a receiver reads the rest of a message with these lengths: the name within
     *  7..200 bytes and the payload within 1..kMaxPayloadLength bytes. */
    bool acceptable() const;
};

/**
 * A broker message. The concrete kind (request, reply, notification) answers msg_type().
 * Handled through shared pointers; not thread-safe by itself (hand it over, do not share it
 * while it changes).
 */
class WQ_MESSAGING_API WQMBMessage {
public:
    WQMBMessage();
    WQMBMessage(uint8_t ver, const WQMBTransactionID& tid);
    virtual ~WQMBMessage();

    /** The payload bytes (shared with the message) and their length. */
    virtual std::pair<WQMBBytes, uint32_t> payload() const;
    /** Throws InvalidArgumentException for no bytes or a zero length. */
    virtual void setPayload(const WQMBBytes& bytes, uint32_t length);
    /** Copies the text into a new zero-terminated array; the zero is not counted. Throws
     *  InvalidArgumentException for an empty text. */
    virtual void setPayload(const std::string& text);
    virtual bool isValid() const;
    /** Formats the one-line dump; written to standard output when `quiet` is 0. Returns it. */
    virtual std::string dump(int quiet) const;
    virtual uint8_t msg_type() const = 0;

    uint8_t ver() const { return m_ver; }
    void setVer(uint8_t ver) { m_ver = ver; }
    /** The sender's IPv4 address, first octet most significant; the port is always 0. */
    uint32_t sender() const { return m_sender; }
    void setSender(uint32_t address) { m_sender = address; }
    /** The dotted text of the sender address. */
    std::string senderText() const;
    uint8_t msg_state() const { return m_msgState; }
    void setMsgState(uint8_t state) { m_msgState = state; }
    uint8_t sender_type() const { return m_senderType; }
    void setSenderType(uint8_t type) { m_senderType = type; }
    uint8_t receiver_type() const { return m_receiverType; }
    void setReceiverType(uint8_t type) { m_receiverType = type; }
    const WQMBTransactionID& tid() const { return m_tid; }
    void setTid(const WQMBTransactionID& tid) { m_tid = tid; }
    uint32_t seq() const { return m_seq; }
    void setSeq(uint32_t seq) { m_seq = seq; }
    uint8_t body_type() const { return m_bodyType; }
    void setBodyType(uint8_t type) { m_bodyType = type; }
    const WQMBMessageID& msg_id() const { return m_msgId; }
    /** Throws InvalidArgumentException when the identifier is not valid. */
    void setMsgId(const WQMBMessageID& id);
    const WQMBMessageID& async_msg_id() const { return m_asyncMsgId; }
    void setAsyncMsgId(const WQMBMessageID& id) { m_asyncMsgId = id; }
    uint32_t payload_len() const { return m_payloadLen; }
    /** The payload as text (empty without payload). */
    std::string payloadText() const;

protected:
    WQMBMessage(const WQMBMessage&) = default;
    WQMBMessage& operator=(const WQMBMessage&) = default;

private:
    uint8_t m_ver = 1;
    uint32_t m_sender = 0;
    uint8_t m_msgState = kStateNone;
    uint8_t m_senderType = 0;
    uint8_t m_receiverType = 0;
    WQMBTransactionID m_tid;
    uint32_t m_seq = 0;
    uint8_t m_bodyType = kBodyXml;
    WQMBMessageID m_msgId;
    WQMBMessageID m_asyncMsgId;
    uint32_t m_payloadLen = 0;
    WQMBBytes m_payload;
};

/** The concrete message of type N (0xA1 request, 0xA2 reply, 0xA3 notification). */
template <uint8_t N>
class WQ_MESSAGING_API WQMBXMLMessage : public WQMBMessage {
public:
    WQMBXMLMessage(const WQMBMessageID& msgId, uint8_t senderType)
    {
        setMsgId(msgId);
        setSenderType(senderType);
    }
    WQMBXMLMessage(uint8_t ver, const WQMBTransactionID& tid) : WQMBMessage(ver, tid) {}
    uint8_t msg_type() const override { return N; }
};

using WQMBRequest = WQMBXMLMessage<kMsgRequest>;
using WQMBReply = WQMBXMLMessage<kMsgReply>;
using WQMBNotification = WQMBXMLMessage<kMsgNotification>;

/** The whole wire form of a valid message: (total length, bytes). Throws
 *  InvalidArgumentException for a message that is not valid. */
WQ_MESSAGING_API std::pair<uint32_t, WQMBBytes> marshal(const WQMBMessage& message);

/** The same wire form written into `out` (resized to it, its capacity kept for the next
 *  message, so that a sender of many messages allocates once); the total length. */
WQ_MESSAGING_API uint32_t marshalInto(const WQMBMessage& message, std::vector<uint8_t>& out);

/**
 * Rebuilds a message from its 58 header bytes and the `bodyLength` bytes that followed them.
 * Empty pointer when the lengths are unacceptable (see WQMBHeader::acceptable) or `bodyLength`
 * is not their sum. Throws InvalidArgumentException for an unknown message type or a name that
 * is not valid, InitialException for a name that cannot be split.
 */
WQ_MESSAGING_API std::shared_ptr<WQMBMessage> demarshal(const uint8_t* header, const uint8_t* body, size_t bodyLength);

} // namespace wq

namespace wq {

/** The payload text with the values of credential attributes (names ending in "passphrase",
 *  "password" or "passwd", any letter case) replaced by "***", for log lines and dumps. */
WQ_MESSAGING_API std::string MaskCredentials(const std::string& xml);

} // namespace wq
