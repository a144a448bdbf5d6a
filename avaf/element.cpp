#include "avaf/element.h"

#include "avaf/file_accessor.h"
#include "avaf/le_bytes.h"
#include "avaf/log_codes.h"
#include "xutil/logging.h"
#include "xutil/string_format.h"

#include <log4cpp/Category.hh>

#include <cstring>
#include <exception>

namespace wq {

namespace {

using namespace avaf_log;

log4cpp::Category& ReaderLog()
{
    return log4cpp::Category::getInstance("wq.common.avaf.reader");
}

log4cpp::Category& AvafLog()
{
    return log4cpp::Category::getInstance("wq.common.avaf");
}

bool BytesEqual(const SharedBytes& a, const SharedBytes& b, uint32_t length)
{
    if (length == 0)
        return true;
    if (!a || !b)
        return a == b;
    return std::memcmp(a.get(), b.get(), length) == 0;
}

SharedBytes CopyBytes(const char* bytes, uint32_t length)
{
    SharedBytes copy = MakeBytes(length);
    if (length)
        std::memcpy(copy.get(), bytes, length);
    return copy;
}

} // namespace

InvalidDataException::InvalidDataException() : BaseException("InvalidDataException") {}
InvalidDataException::~InvalidDataException() = default;

AVAFElement::~AVAFElement() = default;

// ---- file header ----------------------------------------------------------------------------

AVAFFileHeader::AVAFFileHeader() = default;
AVAFFileHeader::~AVAFFileHeader() = default;

Marshalled AVAFFileHeader::marshal() const
{
    if (mac.size() < 6)
        return {};
    const uint32_t number = ChannelNumber(channel);
    if (number < 1 || number > 100000)
        return {};
    if (efh_len > 0 && !efh && ver == 2)
        return {};
    Marshalled out;
    if (ver == 1) {
        out.bytes = MakeBytes(kV1Size);
        out.length = kV1Size;
        char* p = out.bytes.get();
        le::Put8(p, 1);
        std::memcpy(p + 1, mac.data(), 6);
        le::Put8(p + 7, static_cast<uint8_t>(number & 0xFF));
        le::Put8(p + 8, ChannelSub(channel));
        le::Put8(p + 9, state);
        le::Put64(p + 10, static_cast<uint64_t>(first_gop));
        le::Put64(p + 18, static_cast<uint64_t>(last_gop));
        le::Put32(p + 26, efh_len);
        return out;
    }
    if (ver == 2) {
        // The extension area is 1024 bytes; a longer extension has nowhere to go.
        if (efh_len > kV2ExtensionArea)
            return {};
        out.bytes = MakeBytes(kV2Size);
        out.length = kV2Size;
        char* p = out.bytes.get();
        std::memset(p, 0, kV2Size);
        le::Put8(p, 2);
        std::memcpy(p + 1, mac.data(), 6);
        le::Put32(p + 7, number);
        le::Put8(p + 11, ChannelSub(channel));
        le::Put8(p + 12, state);
        le::Put64(p + 13, static_cast<uint64_t>(first_gop));
        le::Put64(p + 21, static_cast<uint64_t>(last_gop));
        le::Put32(p + 29, efh_len);
        if (efh_len)
            std::memcpy(p + 33, efh.get(), efh_len);
        return out;
    }
    return {};
}

bool AVAFFileHeader::demarshal(const char* bytes, uint32_t count)
{
    if (!bytes || count == 0)
        return false;
    const uint8_t version = le::Get8(bytes);
    if (version == 1) {
        if (count < kV1Size)
            return false;
        ver = 1;
        mac.assign(bytes + 1, bytes + 7);
        channel = ChannelOf(le::Get8(bytes + 7), le::Get8(bytes + 8));
        state = le::Get8(bytes + 9);
        first_gop = static_cast<int64_t>(le::Get64(bytes + 10));
        last_gop = static_cast<int64_t>(le::Get64(bytes + 18));
        efh_len = le::Get32(bytes + 26);
        efh.reset();
        return true;
    }
    if (version == 2) {
        if (count < kV2Size)
            return false;
        const uint32_t extension = le::Get32(bytes + 29);
        if (extension > kV2ExtensionArea)
            return false;
        ver = 2;
        mac.assign(bytes + 1, bytes + 7);
        channel = ChannelOf(le::Get32(bytes + 7), le::Get8(bytes + 11));
        state = le::Get8(bytes + 12);
        first_gop = static_cast<int64_t>(le::Get64(bytes + 13));
        last_gop = static_cast<int64_t>(le::Get64(bytes + 21));
        efh_len = extension;
        efh = efh_len ? CopyBytes(bytes + 33, efh_len) : SharedBytes();
        return true;
    }
    return false;
}

std::string AVAFFileHeader::dump(bool quiet) const
{
    uint8_t m[6] = {0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 6 && i < mac.size(); ++i)
        m[i] = mac[i];
    return EmitDump(
        FormatString("ver[0x%02x], mac[%02x:%02x:%02x:%02x:%02x:%02x], channel[%s], state[0x%01x], "
                     "first_gop[0x%llx], last_gop[0x%llx], efh_len[%d].",
                     ver, m[0], m[1], m[2], m[3], m[4], m[5], ChannelText(channel).c_str(), state,
                     static_cast<unsigned long long>(first_gop),
                     static_cast<unsigned long long>(last_gop), static_cast<int>(efh_len)),
        quiet);
}

bool AVAFFileHeader::isValid() const
{
    return (ver == 1 || ver == 2) && ChannelUsable(channel) && first_gop >= 30 && last_gop >= 30;
}

bool AVAFFileHeaderEqual(const AVAFFileHeader& a, const AVAFFileHeader& b)
{
    return a.ver == b.ver && a.mac == b.mac && ChannelEqual(a.channel, b.channel) &&
           a.state == b.state && a.first_gop == b.first_gop && a.last_gop == b.last_gop &&
           a.efh_len == b.efh_len && (a.ver == 1 || BytesEqual(a.efh, b.efh, a.efh_len));
}

// ---- GOP header -----------------------------------------------------------------------------

AVAFGOPHeader::AVAFGOPHeader() = default;
AVAFGOPHeader::~AVAFGOPHeader() = default;

Marshalled AVAFGOPHeader::marshal() const
{
    if (egh_len > 0 && !egh)
        return {};
    Marshalled out;
    out.length = kFixedSize + egh_len;
    out.bytes = MakeBytes(out.length);
    char* p = out.bytes.get();
    le::Put8(p, static_cast<uint8_t>(codec));
    le::Put8(p + 1, static_cast<uint8_t>(fps));
    le::Put32(p + 2, height);
    le::Put32(p + 6, width);
    le::Put64(p + 10, static_cast<uint64_t>(first_pkt));
    le::Put64(p + 18, static_cast<uint64_t>(last_pkt));
    le::Put64(p + 26, static_cast<uint64_t>(prev_gop));
    le::Put64(p + 34, static_cast<uint64_t>(next_gop));
    le::Put32(p + 42, egh_len);
    if (egh_len)
        std::memcpy(p + kFixedSize, egh.get(), egh_len);
    return out;
}

bool AVAFGOPHeader::demarshal(const char* bytes, uint32_t count)
{
    if (!bytes || count < kFixedSize)
        return false;
    const uint32_t extension = le::Get32(bytes + 42);
    if (extension > count - kFixedSize)
        return false;
    codec = static_cast<char>(bytes[0]);
    fps = le::Get8(bytes + 1);
    height = le::Get32(bytes + 2);
    width = le::Get32(bytes + 6);
    first_pkt = static_cast<int64_t>(le::Get64(bytes + 10));
    last_pkt = static_cast<int64_t>(le::Get64(bytes + 18));
    prev_gop = static_cast<int64_t>(le::Get64(bytes + 26));
    next_gop = static_cast<int64_t>(le::Get64(bytes + 34));
    egh_len = extension;
    egh = egh_len ? CopyBytes(bytes + kFixedSize, egh_len) : SharedBytes();
    return true;
}

std::string AVAFGOPHeader::dump(bool quiet) const
{
    return EmitDump(
        FormatString("codec[%c], fps[%d], wxh[%d x %d], first_pkt[0x%llx], last_pkt[0x%llx], "
                     "prev_gop[0x%llx], next_gop[0x%llx], egh_len[%d], pos[0x%llx], tid[%s].",
                     codec, static_cast<int>(fps), static_cast<int>(width), static_cast<int>(height),
                     static_cast<unsigned long long>(first_pkt),
                     static_cast<unsigned long long>(last_pkt),
                     static_cast<unsigned long long>(prev_gop),
                     static_cast<unsigned long long>(next_gop), static_cast<int>(egh_len),
                     static_cast<unsigned long long>(pos), tid.c_str()),
        quiet);
}

bool AVAFGOPHeader::isValidFormat() const
{
    return codec != '?' && fps >= 1 && fps <= 30 && height >= 1 && height <= 4000 && width >= 1 &&
           width <= 5000;
}

bool AVAFGOPHeader::isValid() const
{
    return isValidFormat() && first_pkt >= 76 && last_pkt >= 76 && (prev_gop >= 30 || pos >= 30);
}

bool AVAFGOPHeaderEqual(const AVAFGOPHeader& a, const AVAFGOPHeader& b)
{
    return a.codec == b.codec && a.fps == b.fps && a.height == b.height && a.width == b.width &&
           a.first_pkt == b.first_pkt && a.last_pkt == b.last_pkt && a.prev_gop == b.prev_gop &&
           a.next_gop == b.next_gop && a.egh_len == b.egh_len &&
           BytesEqual(a.egh, b.egh, a.egh_len);
}

bool AVAFGOPHeaderSameFormat(const AVAFGOPHeader& a, const AVAFGOPHeader& b)
{
    return a.codec == b.codec && a.fps == b.fps && a.height == b.height && a.width == b.width;
}

const AVAFFileHeader& DefaultFileHeader()
{
    static const AVAFFileHeader header;
    return header;
}

const AVAFGOPHeader& DefaultGOPHeader()
{
    static const AVAFGOPHeader header;
    return header;
}

// ---- packets --------------------------------------------------------------------------------

AVAFPacket::AVAFPacket() = default;
AVAFPacket::AVAFPacket(const PacketType& type) : m_type(type) {}
AVAFPacket::~AVAFPacket() = default;

void AVAFPacket::setPayload(SharedBytes bytes, uint32_t length)
{
    payload = std::move(bytes);
    payload_len = length;
}

void AVAFPacket::setExtension(SharedBytes bytes, uint32_t length)
{
    eph = std::move(bytes);
    eph_len = length;
}

bool AVAFPacket::marshalHeader(char* out, int64_t prevPkt) const
{
    if ((payload_len > 0 && !payload) || (eph_len > 0 && !eph))
        return false;
    if (static_cast<uint64_t>(kHeaderSize) + eph_len + payload_len > 0xFFFFFFFFull)
        return false;
    const PacketType type = packetType();
    le::Put8(out, PacketClass(type));
    le::Put32(out + 1, PacketSub(type));
    le::Put32(out + 5, static_cast<uint32_t>(pkt_time.seconds));
    le::Put32(out + 9, static_cast<uint32_t>(pkt_time.microseconds));
    le::Put64(out + 13, static_cast<uint64_t>(prevPkt));
    le::Put32(out + 21, payload_len);
    le::Put32(out + 25, eph_len);
    return true;
}

Marshalled AVAFPacket::marshal() const
{
    char header[kHeaderSize];
    if (!marshalHeader(header, prev_pkt))
        return {};
    Marshalled out;
    out.length = kHeaderSize + eph_len + payload_len;
    out.bytes = MakeBytes(out.length);
    char* p = out.bytes.get();
    std::memcpy(p, header, kHeaderSize);
    if (eph_len)
        std::memcpy(p + kHeaderSize, eph.get(), eph_len);
    if (payload_len)
        std::memcpy(p + kHeaderSize + eph_len, payload.get(), payload_len);
    return out;
}

bool AVAFPacket::parseHeader(const char* bytes, uint32_t count)
{
    // At least one byte beyond the header: a packet without extension and payload is no packet.
    if (!bytes || count <= kHeaderSize)
        return false;
    const uint32_t payloadLength = le::Get32(bytes + 21);
    const uint32_t extensionLength = le::Get32(bytes + 25);
    // The lengths inside the bytes must fit the bytes given.
    if (static_cast<uint64_t>(payloadLength) + extensionLength > count - kHeaderSize)
        return false;
    TimeValue t;
    t.seconds = static_cast<int32_t>(le::Get32(bytes + 5));
    t.microseconds = static_cast<int32_t>(le::Get32(bytes + 9));
    pkt_time = t;
    prev_pkt = static_cast<int64_t>(le::Get64(bytes + 13));
    payload_len = payloadLength;
    eph_len = extensionLength;
    setPacketType(PacketTypeOf(le::Get8(bytes), le::Get32(bytes + 1)));
    return true;
}

bool AVAFPacket::demarshal(const char* bytes, uint32_t count)
{
    try {
        if (!parseHeader(bytes, count))
            return false;
        eph = eph_len ? CopyBytes(bytes + kHeaderSize, eph_len) : SharedBytes();
        payload = payload_len ? CopyBytes(bytes + kHeaderSize + eph_len, payload_len) : SharedBytes();
        return true;
    } catch (const std::exception& e) {
        WQ_LOG(AvafLog(), 300, 0xFFFF0001, "catch exception: %s", e.what());
        throw;
    }
}

bool AVAFPacket::demarshalShared(const SharedBytes& bytes, uint32_t count)
{
    if (!bytes || !parseHeader(bytes.get(), count))
        return false;
    eph = eph_len ? SharedBytes(bytes, bytes.get() + kHeaderSize) : SharedBytes();
    payload = payload_len ? SharedBytes(bytes, bytes.get() + kHeaderSize + eph_len) : SharedBytes();
    return true;
}

std::string AVAFPacket::dump(bool quiet) const
{
    const TimeValue elapsed = TimeFromMicros(TimeToMicros(TimeNow()) - TimeToMicros(pkt_time));
    return EmitDump(
        FormatString("pkt_type[%s], pkt_time[%d.%06d], prev_pkt[0x%llx], payload_len[%d], "
                     "eph_len[%d], pos[0x%llx], seq[0x%lld], channel[%s], tid[%s], "
                     "elapsed[%d.%06d].",
                     PacketTypeName(packetType()).c_str(), pkt_time.seconds, pkt_time.microseconds,
                     static_cast<unsigned long long>(prev_pkt), static_cast<int>(payload_len),
                     static_cast<int>(eph_len), static_cast<unsigned long long>(pos),
                     static_cast<long long>(seq), ChannelText(channel).c_str(), tid.c_str(),
                     elapsed.seconds, elapsed.microseconds),
        quiet);
}

bool AVAFPacket::isValid() const
{
    return !TimeIsZero(pkt_time) && payload_len >= 1 && payload_len <= kMaxPayload;
}

AVAFVideoPacket::AVAFVideoPacket() : AVAFPacket(PacketTypeOf(kClassVideo, kPacketSubAll)) {}
AVAFAudioPacket::AVAFAudioPacket() : AVAFPacket(PacketTypeOf(kClassAudio, kPacketSubAll)) {}
AVAFEventPacket::AVAFEventPacket() : AVAFPacket(PacketTypeOf(kClassEventFirst, kPacketSubAll)) {}

AVAFNotificationPacket::AVAFNotificationPacket()
    : AVAFPacket(PacketTypeOf(kClassInternal, kPacketSubAll))
{
}

AVAFNotificationPacket::AVAFNotificationPacket(const PacketType& type) : AVAFPacket(type) {}

bool AVAFNotificationPacket::isValid() const
{
    const PacketType t = packetType();
    if (PacketClass(t) != kClassInternal)
        return false;
    switch (PacketSub(t)) {
    case 5: case 6: case 7: case 8: case 9: case 12: case 13:
        return true;
    default:
        return false;
    }
}

// ---- multiple-video packets -----------------------------------------------------------------

namespace {

constexpr uint32_t kImageEntrySize = 12;
constexpr uint32_t kImageTableHead = 5;

/** Reads the image table of a multiple-video extension and slices the payload, checking every
 *  count, length and offset against the buffers' own lengths. */
bool ParseImages(const SharedBytes& extension, uint32_t extensionLength, const SharedBytes& payload,
                 uint32_t payloadLength, AVAFImageMap& out)
{
    if (!extension || extensionLength < kImageTableHead)
        return false;
    const char* e = extension.get();
    const uint32_t count = le::Get32(e + 1);
    if (count == 0)
        return false;
    if (static_cast<uint64_t>(count) * kImageEntrySize > extensionLength - kImageTableHead)
        return false;
    AVAFImageMap images;
    uint64_t offset = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const char* entry = e + kImageTableHead + static_cast<size_t>(i) * kImageEntrySize;
        AVAFImage image;
        const auto number = static_cast<int32_t>(le::Get32(entry));
        image.tag = static_cast<int32_t>(le::Get32(entry + 4));
        image.length = le::Get32(entry + 8);
        if (offset + image.length > payloadLength)
            return false;
        if (image.length)
            image.bytes = SharedBytes(payload, payload.get() + offset);
        offset += image.length;
        images[number] = std::move(image);
    }
    out = std::move(images);
    return true;
}

} // namespace

AVAFMultipleVideoPacket::AVAFMultipleVideoPacket() = default;

bool AVAFMultipleVideoPacket::rebuildImages()
{
    return ParseImages(eph, eph_len, payload, payload_len, images);
}

bool AVAFMultipleVideoPacket::demarshal(const char* bytes, uint32_t count)
{
    if (!AVAFPacket::demarshal(bytes, count))
        return false;
    return eph_len != 0 && rebuildImages();
}

bool AVAFMultipleVideoPacket::demarshalShared(const SharedBytes& bytes, uint32_t count)
{
    if (!AVAFPacket::demarshalShared(bytes, count))
        return false;
    return eph_len != 0 && rebuildImages();
}

std::string AVAFMultipleVideoPacket::dump(bool quiet) const
{
    std::string text = FormatString(
        "pkt_type[%s], pkt_time[%d.%06d], prev_pkt[0x%llx], eph_len[%d], payload_len[%d], "
        "pos[0x%llu], seq[0x%llu].",
        PacketTypeName(packetType()).c_str(), pkt_time.seconds, pkt_time.microseconds,
        static_cast<unsigned long long>(prev_pkt), static_cast<int>(eph_len),
        static_cast<int>(payload_len), static_cast<unsigned long long>(pos),
        static_cast<unsigned long long>(seq));
    bool first = true;
    for (const auto& [number, image] : images) {
        text += FormatString(first ? " image[%d:%d:%d]" : ", image[%d:%d:%d]", number, image.tag,
                             static_cast<int>(image.length));
        first = false;
    }
    return EmitDump(std::move(text), quiet);
}

bool AVAFMultipleVideoPacket::isValid() const
{
    return AVAFPacket::isValid() && !images.empty();
}

std::shared_ptr<AVAFMultipleVideoPacket> makeMultipleVideoPacket(const AVAFImageMap& images)
{
    if (images.empty())
        WQ_THROW(InvalidArgumentException);
    const uint32_t extensionLength =
        kImageTableHead + kImageEntrySize * static_cast<uint32_t>(images.size());
    SharedBytes extension = MakeBytes(extensionLength);
    char* e = extension.get();
    le::Put8(e, 1);
    le::Put32(e + 1, static_cast<uint32_t>(images.size()));
    uint64_t total = 0;
    size_t i = 0;
    for (const auto& [number, image] : images) {
        char* entry = e + kImageTableHead + i * kImageEntrySize;
        le::Put32(entry, static_cast<uint32_t>(number));
        le::Put32(entry + 4, static_cast<uint32_t>(image.tag));
        le::Put32(entry + 8, image.length);
        total += image.length;
        ++i;
    }
    if (total == 0)
        return nullptr;
    if (total > AVAFPacket::kMaxPayload)
        WQ_THROW(InvalidArgumentException);
    SharedBytes payload = MakeBytes(total);
    size_t offset = 0;
    for (const auto& [number, image] : images) {
        if (image.length) {
            if (!image.bytes)
                WQ_THROW(InvalidArgumentException);
            std::memcpy(payload.get() + offset, image.bytes.get(), image.length);
        }
        offset += image.length;
    }
    auto packet = std::make_shared<AVAFMultipleVideoPacket>();
    packet->setPayload(payload, static_cast<uint32_t>(total));
    packet->setExtension(extension, extensionLength);
    packet->images = images;
    return packet;
}

std::shared_ptr<AVAFMultipleVideoPacket> parseMultipleVideoPacket(const SharedBytes& extension,
                                                                  uint32_t extensionLength,
                                                                  const SharedBytes& payload,
                                                                  uint32_t payloadLength)
{
    AVAFImageMap images;
    if (!ParseImages(extension, extensionLength, payload, payloadLength, images))
        return nullptr;
    auto packet = std::make_shared<AVAFMultipleVideoPacket>();
    packet->setExtension(extension, extensionLength);
    packet->setPayload(payload, payloadLength);
    packet->images = std::move(images);
    return packet;
}

// ---- raw packets ----------------------------------------------------------------------------

AVAFRawPacket::AVAFRawPacket() = default;

std::string AVAFRawPacket::dump(bool quiet) const
{
    return EmitDump(FormatString("resolution[%d x %d], pkt_tv[%s], type[%s], payload[%d].",
                                 static_cast<int>(width), static_cast<int>(height),
                                 TimeText(pkt_tv).c_str(), PacketTypeName(m_type).c_str(),
                                 static_cast<int>(payload_len)),
                    quiet);
}

bool AVAFRawPacket::isValid() const
{
    const int64_t t = TimeToMicros(pkt_tv);
    return width != 0 && height != 0 && t >= 1000000000LL * 1000000 &&
           t <= 2147483647LL * 1000000 + 999999 &&
           !(PacketClass(m_type) == 0 && PacketSub(m_type) == 0) && payload_len != 0 && payload;
}

// ---- reading elements from a file -----------------------------------------------------------

std::unique_ptr<AVAFPacket> CreatePacketForType(const PacketType& type)
{
    if (IsMultipleVideoType(type))
        return std::make_unique<AVAFMultipleVideoPacket>();
    const uint8_t cls = PacketClass(type);
    if (cls == kClassVideo)
        return std::make_unique<AVAFVideoPacket>();
    if (cls == kClassAudio)
        return std::make_unique<AVAFAudioPacket>();
    if (IsEventClass(cls))
        return std::make_unique<AVAFEventPacket>();
    return nullptr;
}

AVAFResult readFileHeader(FileAccessor& file, int64_t position, AVAFFileHeader& header)
{
    char bytes[AVAFFileHeader::kV2Size];
    if (!file.seek(position) || !file.read(bytes, 1)) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
        return avaf_result::kIoError;
    }
    uint32_t size = 0;
    if (bytes[0] == 1)
        size = AVAFFileHeader::kV1Size;
    else if (bytes[0] == 2)
        size = AVAFFileHeader::kV2Size;
    else
        return avaf_result::kIoError;
    if (!file.read(bytes + 1, size - 1)) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
        return avaf_result::kIoError;
    }
    if (!header.demarshal(bytes, size) || !header.isValid()) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "failed to demarshal FH.");
        return avaf_result::kFormatError;
    }
    return avaf_result::kSuccess;
}

AVAFResult readGOPHeader(FileAccessor& file, int64_t position, AVAFGOPHeader& header)
{
    char fixed[AVAFGOPHeader::kFixedSize];
    if (!file.seek(position) || !file.read(fixed, sizeof fixed)) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
        return avaf_result::kIoError;
    }
    const uint32_t extension = ReadLittleEndian32(fixed + 42, 4);
    if (extension > AVAFGOPHeader::kMaxExtension)
        return avaf_result::kFormatError;
    const char* bytes = fixed;
    SharedBytes whole;
    if (extension) {
        whole = MakeBytes(AVAFGOPHeader::kFixedSize + extension);
        std::memcpy(whole.get(), fixed, sizeof fixed);
        if (!file.read(whole.get() + AVAFGOPHeader::kFixedSize, extension)) {
            WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
            return avaf_result::kIoError;
        }
        bytes = whole.get();
    }
    header.pos = position;
    if (!header.demarshal(bytes, AVAFGOPHeader::kFixedSize + extension) || !header.isValid()) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "failed to demarshal GOPH.");
        return avaf_result::kFormatError;
    }
    return avaf_result::kSuccess;
}

AVAFResult readPacket(FileAccessor& file, int64_t position, AVAFPacketHolder& holder)
{
    holder.reset();
    char head[AVAFPacket::kHeaderSize];
    if (!file.seek(position) || !file.read(head, sizeof head)) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
        return avaf_result::kIoError;
    }
    const uint32_t payloadLength = ReadLittleEndian32(head + 21, 4);
    const uint32_t extensionLength = ReadLittleEndian32(head + 25, 4);
    if (payloadLength < 1 || payloadLength > AVAFPacket::kMaxPayload) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "illegal length of packet, %d.",
               static_cast<int>(payloadLength));
        return avaf_result::kFormatError;
    }
    if (extensionLength > AVAFPacket::kMaxExtension) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "illegal length of EPH, %d.",
               static_cast<int>(extensionLength));
        return avaf_result::kFormatError;
    }
    const uint32_t total = AVAFPacket::kHeaderSize + extensionLength + payloadLength;
    SharedBytes bytes = MakeBytes(total);
    std::memcpy(bytes.get(), head, sizeof head);
    // Extension and payload lie next to each other: one read brings both.
    if (!file.read(bytes.get() + AVAFPacket::kHeaderSize, extensionLength + payloadLength)) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "I/O error happened.");
        return avaf_result::kIoError;
    }
    const PacketType type = PacketTypeOf(le::Get8(head), le::Get32(head + 1));
    std::unique_ptr<AVAFPacket> packet = CreatePacketForType(type);
    if (!packet) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "illegal packet format.");
        return avaf_result::kFormatError;
    }
    const bool ok = packet->demarshalShared(bytes, total) && packet->isValid();
    holder = std::move(packet);
    if (!ok) {
        WQ_LOG(ReaderLog(), kWarning, kAvafCode, "failed to demarshal packet.");
        return avaf_result::kFormatError;
    }
    holder->pos = position;
    return avaf_result::kSuccess;
}

} // namespace wq
