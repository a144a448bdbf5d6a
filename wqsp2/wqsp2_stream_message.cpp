/*
 * Converts the stream's video headers, media packets and stream codes between wire bytes and the
 * objects the rest of the program uses. A media packet has a plain and an extended layout, picked
 * by the packet type at the front of the block; both readers meet in finish(), which fills the
 * fields the layouts share. The header has to be read before the attributes, because is_valid
 * includes check_header and packets copy the message's tid. When writing, the length is set and
 * validity checked before any attribute byte is written.
 */
#include "wqsp2/wqsp2_stream_message.h"
#include "xutil/string_format.h"

#include <cstring>

#include "avaf/element.h"
#include "xutil/packet_type.h"

namespace wq {

using namespace wqsp2;

namespace {

struct StreamCode {
    uint8_t code;
    const char* name;
    PacketType notification;
};
// Text and notification both come from this table, so a new row serves StreamCodeToText and
// toNotificationPacket alike. Codes must be unique, as the first match wins.
constexpr StreamCode kStreamCodes[] = {
    {1, "EOS", kPacketInternalEos},
    {2, "CROSS_GOP", kPacketInternalCrossGop},
    {3, "RENEW_GOP", kPacketInternalRenewGoph},
    {4, "VIDEO_BACK", kPacketCamVback},
    {5, "CHANNEL_REMOVED", kPacketInternalChannelRemoved},
    {6, "STORAGE_UNAVAILABLE", kPacketInternalVolumeUnavailable},
    {161, "S_ERR", kPacketInternalSErr},
    {162, "N_ERR", kPacketInternalNErr},
};

// Returns a pointer into the static table, so it stays valid; null for an unlisted code such as 7.
const StreamCode* FindStreamCode(uint8_t code)
{
    for (const auto& c : kStreamCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

// Decides the extended layout for reading and writing alike. If the two sides used different
// tests, a written packet could not be read back.
bool IsMultipleVideo(const PacketType& t)
{
    return t == kPacketVideoMultipleI || t == kPacketVideoMultipleP;
}

/** A shared copy of `count` peer bytes (the caller has checked that they are there). */
SharedBytes CopyBytes(const uint8_t* bytes, uint32_t count)
{
    SharedBytes out = MakeBytes(count);
    if (count)
        std::memcpy(out.get(), bytes, count);
    return out;
}

} // namespace

boost::shared_array<char> StreamCodeToText(uint8_t code)
{
    const StreamCode* c = FindStreamCode(code);
    boost::shared_array<char> out(new char[kCodeTextSize]());
    std::snprintf(out.get(), kCodeTextSize, "%s", c ? c->name : "UNKNOWN");
    return out;
}

// ---- video header ------------------------------------------------------------------------------

WQRP2VHeaderMessage::WQRP2VHeaderMessage() : WQCP2RespMessage(kVideoHeader, kStatusOk, kVersion) {}

PduBytes WQRP2VHeaderMessage::marshal()
{
    // The block is 1 + 1 + 4 + 4 = 10 bytes, in the order demarshal_attrs reads. marshal_header
    // has already refused an fps outside 1 to 30, so the cast to one byte loses nothing.
    return marshal_with(kAttrsSize, [this](wire::Writer& w) {
        w.u8(static_cast<uint8_t>(codec));
        w.u8(static_cast<uint8_t>(fps));
        w.u32(width);
        w.u32(height);
    });
}

bool WQRP2VHeaderMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, kAttrsSize);
    wire::Reader r(bytes, length);
    codec = static_cast<char>(r.u8());
    fps = r.u8();
    width = r.u32();
    height = r.u32();
    return is_valid();
}

bool WQRP2VHeaderMessage::is_valid()
{
    return check_header() && codec != '?' && fps >= 1 && fps <= 30 && width >= 1 && width <= 4000 &&
           height >= 1 && height <= 5000;
}

std::string WQRP2VHeaderMessage::dump(bool quiet)
{
    // Prints attrs_len under the label payload_len, and height before width, the reverse of the
    // wire order.
    return EmitDump(FormatString("version[0x%02x], msg_type[%s], tid[%s], status_code[%d], payload_len[%d], "
                           "codec[%c], fps[%d], height[%d], width[%d]",
                           version, MessageTypeToText(msg_type).get(), tid.c_str(), status_code,
                           static_cast<int>(attrs_len), codec, static_cast<int>(fps),
                           static_cast<int>(height), static_cast<int>(width)),
                    quiet);
}

AVAFGOPHeader WQRP2VHeaderMessage::toGOPHeader() const
{
    // Fields that the message does not carry keep their default values.
    AVAFGOPHeader header = DefaultGOPHeader();
    header.codec = codec;
    header.fps = fps;
    header.height = height;
    header.width = width;
    header.tid = tid;
    return header;
}

// ---- media packet ------------------------------------------------------------------------------

WQRP2PacketMessage::WQRP2PacketMessage() : WQCP2RespMessage(kPacket, kStatusOk, kVersion) {}
WQRP2PacketMessage::~WQRP2PacketMessage() = default;

bool WQRP2PacketMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kPlainFixedSize)
        WQ_THROW(InvalidArgumentException);
    // Both layouts begin with the type, so it can be read before the layout is known. The plain
    // minimum covers these bytes; demarshalExtended makes its own length check.
    const PacketType type = PacketType::Demarshal(bytes, PacketType::kWireSize);
    return IsMultipleVideo(type) ? demarshalExtended(bytes, length) : demarshalPlain(bytes, length);
}

bool WQRP2PacketMessage::demarshalPlain(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kPlainFixedSize)
        WQ_THROW(InvalidArgumentException);
    // Cleared first so that a refused block does not leave the previous packet in place.
    packet.reset();
    wire::Reader r(bytes, length);
    const PacketType type = PacketType::Demarshal(r.take(PacketType::kWireSize), PacketType::kWireSize);
    r.take(8 + kChannelWireSize); // time and channel, read in finish()
    const uint32_t n = r.u32();
    // The announced payload has to fill the block exactly: with 100 bytes after the fixed part, n
    // = 99 or 101 is refused.
    if (n < 1 || n > kMaxPayloadLength || static_cast<uint64_t>(n) + kPlainFixedSize != length)
        return false;
    std::shared_ptr<AVAFPacket> made;
    if (type.typeClass == kPacketClassVideo)
        made = std::make_shared<AVAFVideoPacket>();
    else if (type.typeClass == kPacketClassAudio)
        made = std::make_shared<AVAFAudioPacket>();
    else if (IsEventPacketClass(type.typeClass))
        made = std::make_shared<AVAFEventPacket>();
    else
        return false;
    made->setPayload(CopyBytes(bytes + kPlainFixedSize, n), n);
    return finish(std::move(made), bytes);
}

bool WQRP2PacketMessage::demarshalExtended(const uint8_t* bytes, uint32_t length)
{
    if (!bytes || length < kExtendedFixedSize)
        WQ_THROW(InvalidArgumentException);
    packet.reset();
    wire::Reader r(bytes, length);
    r.take(PacketType::kWireSize + 8 + kChannelWireSize);
    // Both lengths come before both data parts. e has no limit of its own, but the sum must match
    // length; e = 4294967295 with n = 2 would wrap to 1 in 32 bits.
    const uint32_t e = r.u32();
    const uint32_t n = r.u32();
    // Summed in 64 bits: a peer's lengths must not wrap around to match a short block.
    if (e < 1 || n < 1 || n > kMaxPayloadLength ||
        static_cast<uint64_t>(kExtendedFixedSize) + e + n != length)
        return false;
    const uint8_t* extension = bytes + kExtendedFixedSize;
    std::shared_ptr<AVAFPacket> made = parseMultipleVideoPacket(CopyBytes(extension, e), e,
                                                                CopyBytes(extension + e, n), n);
    if (!made)
        return false;
    return finish(std::move(made), bytes);
}

// Type, time and channel lie at the same offsets in both layouts, so head is read again from the
// start. The packet is stored before is_valid, which looks at it, and remains set even if the
// result is false.
bool WQRP2PacketMessage::finish(std::shared_ptr<AVAFPacket> made, const uint8_t* head)
{
    wire::Reader r(head, kPlainFixedSize);
    const PacketType type = PacketType::Demarshal(r.take(PacketType::kWireSize), PacketType::kWireSize);
    const int32_t seconds = r.i32();
    const int32_t microseconds = r.i32();
    made->channel = r.channel();
    made->tid = tid;
    made->pkt_time = TimeValue(seconds, microseconds);
    made->setPacketType(type);
    packet = std::move(made);
    return is_valid();
}

// The null test comes before isValid(), so a message without a packet is simply invalid.
bool WQRP2PacketMessage::is_valid() { return check_header() && packet && packet->isValid(); }

PduBytes WQRP2PacketMessage::marshal()
{
    if (packet && IsMultipleVideo(packet->packetType()))
        return marshalExtended();
    // Without a packet this path is taken too; is_valid then fails and marshal_header throws
    // before the fill function touches packet.
    return marshalPlain();
}

PduBytes WQRP2PacketMessage::marshalPlain()
{
    const uint32_t n = packet ? packet->payload_len : 0;
    return marshal_with(kPlainFixedSize + n, [this, n](wire::Writer& w) {
        w.bytes(packet->packetType().Marshal().data(), PacketType::kWireSize);
        w.i32(packet->pkt_time.seconds);
        w.i32(packet->pkt_time.microseconds);
        w.channel(packet->channel);
        w.u32(n);
        w.bytes(packet->payload.get(), n);
    });
}

PduBytes WQRP2PacketMessage::marshalExtended()
{
    const uint32_t e = packet ? packet->eph_len : 0;
    const uint32_t n = packet ? packet->payload_len : 0;
    // The write order has to mirror demarshalExtended: both lengths, then the extension, then the
    // payload.
    return marshal_with(kExtendedFixedSize + e + n, [this, e, n](wire::Writer& w) {
        w.bytes(packet->packetType().Marshal().data(), PacketType::kWireSize);
        w.i32(packet->pkt_time.seconds);
        w.i32(packet->pkt_time.microseconds);
        w.channel(packet->channel);
        w.u32(e);
        w.u32(n);
        w.bytes(packet->eph.get(), e);
        w.bytes(packet->payload.get(), n);
    });
}

std::string WQRP2PacketMessage::dump(bool quiet)
{
    const std::string head = FormatString("version[0x%02x], msg_type[%s], tid[%s], status_code[%d], payload_len[%d]",
                                     version, MessageTypeToText(msg_type).get(), tid.c_str(),
                                     status_code, static_cast<int>(attrs_len));
    if (!packet)
        return EmitDump(head + ", type[none], packet_time[0.000000], payload[0]", quiet);
    // %06d pads the microseconds: 5 s and 42 us print as 5.000042, where a plain %d would give
    // 5.42.
    return EmitDump(head + FormatString(", type[%s], packet_time[%d.%06d], payload[%d]",
                                  PacketTypeToText(packet->packetType()).get(),
                                  packet->pkt_time.seconds, packet->pkt_time.microseconds,
                                  static_cast<int>(packet->payload_len)),
                    quiet);
}

// ---- stream code -------------------------------------------------------------------------------

WQSP2StreamCodeMessage::WQSP2StreamCodeMessage() : WQCP2RespMessage(kStreamCode, kStatusOk, kVersion) {}

PduBytes WQSP2StreamCodeMessage::marshal()
{
    return marshal_with(1, [this](wire::Writer& w) { w.u8(code); });
}

bool WQSP2StreamCodeMessage::demarshal_attrs(const uint8_t* bytes, uint32_t length)
{
    RequireLength(bytes, length, 1);
    code = bytes[0];
    return is_valid();
}

// Only code 0 is refused. An unlisted code such as 7 is valid here and prints as UNKNOWN.
bool WQSP2StreamCodeMessage::is_valid() { return check_header() && code != 0; }

std::string WQSP2StreamCodeMessage::dump(bool quiet)
{
    return EmitDump(FormatString("version[0x%02x], msg_type[%s], tid[%s], status_code[%d], payload_len[%d], code[%s]",
                           version, MessageTypeToText(msg_type).get(), tid.c_str(), status_code,
                           static_cast<int>(attrs_len), StreamCodeToText(code).get()),
                    quiet);
}

// Null for a code outside the table, even in a valid message, so callers have to test the result.
std::shared_ptr<AVAFNotificationPacket> WQSP2StreamCodeMessage::toNotificationPacket() const
{
    const StreamCode* c = FindStreamCode(code);
    if (!c)
        return nullptr;
    return std::make_shared<AVAFNotificationPacket>(c->notification);
}

} // namespace wq
