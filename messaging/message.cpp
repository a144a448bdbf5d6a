/*
 * Converts messages between objects and their wire form: a fixed-size header, then the name, then
 * the payload. On the way out a message must pass the validity check before its length is computed
 * and its bytes written, either into a new buffer or into one the caller reuses. On the way in the
 * two lengths are read from the header first, so that the caller knows how much to receive before
 * the whole is parsed into a request, reply or notification. Masking credentials in XML text
 * stands apart and shares no state with the rest.
 */
#include "messaging/message.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "xutil/exception.h"

namespace wq {

namespace {

uint32_t ReadU32(const uint8_t* p)
{
    // Least significant byte first whatever the host's order, and at any alignment: 01 02 00 00
    // gives 513. The widening casts keep the shift by 24 out of signed arithmetic.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

} // namespace

// Fills in the two length fields only and checks neither; the caller must hold a complete header.
WQMBHeader WQMBHeader::Lengths(const uint8_t* header)
{
    WQMBHeader h;
    h.nameLength = ReadU32(header + kNameLengthOffset);
    h.payloadLength = ReadU32(header + kPayloadLengthOffset);
    return h;
}

// Stricter than the handler's check before it receives the body, which tests the upper limits and
// a zero sum: here a short name or an empty payload fails too.
bool WQMBHeader::acceptable() const
{
    return nameLength >= kMinNameLength && nameLength <= kMaxNameLength && payloadLength >= 1 &&
           payloadLength <= kMaxPayloadLength;
}

WQMBMessage::WQMBMessage() = default;

WQMBMessage::WQMBMessage(uint8_t ver, const WQMBTransactionID& tid) : m_ver(ver), m_tid(tid) {}

WQMBMessage::~WQMBMessage() = default;

std::pair<WQMBBytes, uint32_t> WQMBMessage::payload() const
{
    return {m_payload, m_payloadLen};
}

// Shares the caller's buffer instead of copying it, so the bytes must not change while the message
// is in use.
void WQMBMessage::setPayload(const WQMBBytes& bytes, uint32_t length)
{
    if (!bytes || length == 0)
        WQ_THROW(InvalidArgumentException);
    m_payload = bytes;
    m_payloadLen = length;
}

void WQMBMessage::setPayload(const std::string& text)
{
    if (text.empty())
        WQ_THROW(InvalidArgumentException);
    // The extra byte holds a terminator that the length leaves out: "abc" takes 4 bytes, has
    // length 3 and is sent as 3.
    WQMBBytes bytes(new char[text.size() + 1]);
    std::memcpy(bytes.get(), text.data(), text.size());
    bytes[text.size()] = '\0';
    m_payload = bytes;
    m_payloadLen = static_cast<uint32_t>(text.size());
}

std::string WQMBMessage::payloadText() const
{
    return m_payload ? std::string(m_payload.get(), m_payloadLen) : std::string();
}

// The condition for sending: marshalling throws when it is false. Version, sender address and
// message type are not part of it.
bool WQMBMessage::isValid() const
{
    return m_msgState != kStateNone && m_senderType != 0 && m_receiverType != 0 && m_bodyType != 0 &&
           m_tid.text().size() == WQMBTransactionID::kLength && !m_tid.isNil() && m_msgId.isValid() &&
           m_seq != 0 && m_payloadLen != 0 && m_payload;
}

void WQMBMessage::setMsgId(const WQMBMessageID& id)
{
    if (!id.isValid())
        WQ_THROW(InvalidArgumentException);
    m_msgId = id;
}

std::string WQMBMessage::senderText() const
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", m_sender >> 24, (m_sender >> 16) & 0xFF,
                  (m_sender >> 8) & 0xFF, m_sender & 0xFF);
    return text;
}

// Prints only when quiet is 0, but returns the line either way, cut to 1023 characters. Of the
// payload it shows just the length, never the content.
std::string WQMBMessage::dump(int quiet) const
{
    char line[1024];
    std::snprintf(line, sizeof line,
                  "ver[0x%02x], sender[%s:%d], msg_state[%s], sender_type[%s], receiver_type[%s], "
                  "msg_type[%s], seq[%d], body_type[%s], tid[%s], msg_id[%s], async_msg_id[%s], "
                  "payload_len[%d].\n",
                  m_ver, senderText().c_str(), 0, MsgStateText(m_msgState), PartyTypeText(m_senderType),
                  PartyTypeText(m_receiverType), MsgTypeText(msg_type()), static_cast<int>(m_seq),
                  BodyTypeText(m_bodyType), m_tid.c_str(), m_msgId.text().c_str(),
                  m_asyncMsgId.text().c_str(), static_cast<int>(m_payloadLen));
    if (quiet == 0)
        std::printf("%s\n", line);
    return line;
}

namespace {

uint32_t WireLength(const WQMBMessage& message)
{
    if (!message.isValid())
        WQ_THROW(InvalidArgumentException);
    return static_cast<uint32_t>(WQMBHeader::kSize + message.msg_id().text().size()) + message.payload_len();
}

// The buffer must have the size WireLength returned, and that call must come first: its validity
// check guarantees the full identifier length copied here. Name and payload carry no terminators;
// a reader separates them by the name length.
void WriteWire(const WQMBMessage& message, uint8_t* p)
{
    const std::string& name = message.msg_id().text();
    const uint32_t nameLength = static_cast<uint32_t>(name.size());
    const uint32_t payloadLength = message.payload_len();
    p[0] = message.ver();
    WriteU32(p + 1, message.sender());
    p[5] = message.msg_type();
    p[6] = message.msg_state();
    p[7] = message.sender_type();
    p[8] = message.receiver_type();
    std::memcpy(p + WQMBHeader::kTidOffset, message.tid().text().data(), WQMBTransactionID::kLength);
    WriteU32(p + WQMBHeader::kSeqOffset, message.seq());
    p[WQMBHeader::kBodyTypeOffset] = message.body_type();
    WriteU32(p + WQMBHeader::kNameLengthOffset, nameLength);
    WriteU32(p + WQMBHeader::kPayloadLengthOffset, payloadLength);
    std::memcpy(p + WQMBHeader::kSize, name.data(), nameLength);
    std::memcpy(p + WQMBHeader::kSize + nameLength, message.payload().first.get(), payloadLength);
}

} // namespace

// Returns length before bytes, the reverse of payload().
std::pair<uint32_t, WQMBBytes> marshal(const WQMBMessage& message)
{
    const uint32_t total = WireLength(message);
    WQMBBytes bytes(new char[total]);
    WriteWire(message, reinterpret_cast<uint8_t*>(bytes.get()));
    return {total, bytes};
}

// Resizing keeps the capacity, so a later, smaller message needs no allocation. An invalid message
// throws before the buffer is touched.
uint32_t marshalInto(const WQMBMessage& message, std::vector<uint8_t>& out)
{
    const uint32_t total = WireLength(message);
    out.resize(total);
    WriteWire(message, out.data());
    return total;
}

// Fails in two ways, and callers must handle both: an exception for an unknown type or invalid
// name, null for lengths that don't fit.
std::shared_ptr<WQMBMessage> demarshal(const uint8_t* header, const uint8_t* body, size_t bodyLength)
{
    const char* tidField = reinterpret_cast<const char*>(header + WQMBHeader::kTidOffset);
    // The field has no terminator when full, so the search stops at its fixed length; a shorter
    // identifier ends at its first zero byte.
    const WQMBTransactionID tid(std::string(tidField, strnlen(tidField, WQMBTransactionID::kLength)));
    std::shared_ptr<WQMBMessage> message;
    switch (header[5]) {
    case kMsgRequest: message = std::make_shared<WQMBRequest>(header[0], tid); break;
    case kMsgReply: message = std::make_shared<WQMBReply>(header[0], tid); break;
    case kMsgNotification: message = std::make_shared<WQMBNotification>(header[0], tid); break;
    default: WQ_THROW(InvalidArgumentException);
    }
    message->setSender(ReadU32(header + 1));
    message->setMsgState(header[6]);
    message->setSenderType(header[7]);
    message->setReceiverType(header[8]);
    message->setSeq(ReadU32(header + WQMBHeader::kSeqOffset));
    message->setBodyType(header[WQMBHeader::kBodyTypeOffset]);

    const WQMBHeader lengths = WQMBHeader::Lengths(header);
    // Must precede any read of the body, as it keeps both copies inside it: name 10 and payload
    // 100 need a body of exactly 110.
    if (!lengths.acceptable() || size_t(lengths.nameLength) + lengths.payloadLength != bodyLength)
        return nullptr;
    message->setMsgId(WQMBMessageID(std::string(reinterpret_cast<const char*>(body), lengths.nameLength)));
    // A copy of its own, because the handler reuses its read buffer for the next message.
    WQMBBytes payload(new char[lengths.payloadLength]);
    std::memcpy(payload.get(), body + lengths.nameLength, lengths.payloadLength);
    message->setPayload(payload, lengths.payloadLength);
    return message;
}

// Masks quoted values that follow one of the names and an equals sign, in any letter case and also
// at the end of a longer name: userPassword = 'abc' becomes userPassword = '***'.
std::string MaskCredentials(const std::string& xml)
{
    static const char* const kNames[] = {"passphrase", "password", "passwd"};
    std::string out;
    out.reserve(xml.size());
    size_t i = 0;
    while (i < xml.size()) {
        bool masked = false;
        for (const char* name : kNames) {
            const size_t n = std::strlen(name);
            if (i + n > xml.size())
                continue;
            bool same = true;
            for (size_t k = 0; k < n && same; ++k)
                same = std::tolower(static_cast<unsigned char>(xml[i + k])) == name[k];
            if (!same)
                continue;
            size_t j = i + n;
            while (j < xml.size() && std::isspace(static_cast<unsigned char>(xml[j])))
                ++j;
            if (j >= xml.size() || xml[j] != '=')
                continue;
            ++j;
            while (j < xml.size() && std::isspace(static_cast<unsigned char>(xml[j])))
                ++j;
            if (j >= xml.size() || (xml[j] != '\'' && xml[j] != '"'))
                continue;
            const char quote = xml[j];
            size_t end = xml.find(quote, j + 1);
            // Without a closing quote everything to the end counts as the value, so none of it is
            // copied out.
            if (end == std::string::npos)
                end = xml.size() - 1;
            // Keeps name, spacing and opening quote as written. For password="abc" at 0, j is 9
            // and end 13: ten characters are copied and the scan resumes at 14.
            out.append(xml, i, j + 1 - i);
            out += "***";
            out += quote;
            i = end + 1;
            masked = true;
            break;
        }
        if (!masked)
            out += xml[i++];
    }
    return out;
}

} // namespace wq
