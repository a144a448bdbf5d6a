#pragma once

// Entries for every reader of outside bytes in the recording-file library: the element readers
// over a whole file held in memory, the event-packet parsers and the multiple-video parse.
// Refusals (a result letter, false, a null packet, an exception of the system's family) are
// expected outcomes; anything else (a crash, a sanitizer report, another exception type) is a
// finding. Each entry is bounded: a crafted file cannot make it walk for ever.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#include <boost/shared_array.hpp>

#include "avaf/element.h"
#include "avaf/event_packet.h"
#include "avaf/file_accessor.h"

namespace wq::fuzz {

namespace detail {
/** Reads every byte of a buffer so that a length larger than the buffer shows under ASan. */
inline uint32_t Touch(const char* bytes, uint32_t length)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < length; ++i)
        sum += static_cast<uint8_t>(bytes[i]);
    static volatile uint32_t sink = 0; // keeps the loads from being optimised away
    sink = sink + sum;
    return sum;
}

inline void ReadPackets(FileAccessor& file, int64_t first, int64_t last)
{
    int64_t position = first;
    for (int n = 0; n < 64 && position > 0 && (last <= 0 || position <= last); ++n) {
        AVAFPacketHolder packet;
        const AVAFResult r = readPacket(file, position, packet);
        if (r != avaf_result::kSuccess || !packet)
            return;
        packet->dump(true);
        Touch(packet->payload.get(), packet->payload_len);
        Touch(packet->eph.get(), packet->eph_len);
        if (const auto* mv = dynamic_cast<const AVAFMultipleVideoPacket*>(packet.get()))
            for (const auto& [number, image] : mv->images)
                Touch(image.bytes.get(), image.length);
        position += packet->length();
    }
}
} // namespace detail

/** The bytes as a recording file: its header, then each GOP's header and packets by their links;
 *  the GOP and packet readers also run at the fixed positions after either header size. */
inline void FuzzFileElements(const uint8_t* data, size_t size)
{
    LargeFileAccessor file;
    if (!file.openMemory(data, size))
        return;
    try {
        AVAFFileHeader header;
        int64_t gopPosition = AVAFFileHeader::kV2Size;
        if (readFileHeader(file, 0, header) == avaf_result::kSuccess) {
            header.dump(true);
            gopPosition = header.first_gop;
        }
        for (int n = 0; n < 16 && gopPosition > 0; ++n) {
            AVAFGOPHeader gop;
            if (readGOPHeader(file, gopPosition, gop) != avaf_result::kSuccess)
                break;
            gop.dump(true);
            detail::ReadPackets(file, gop.first_pkt, gop.last_pkt);
            if (gop.next_gop <= gopPosition) // links only go forward; a loop ends here
                break;
            gopPosition = gop.next_gop;
        }
        for (const int64_t fixed : {int64_t{AVAFFileHeader::kV1Size}, int64_t{AVAFFileHeader::kV2Size}}) {
            AVAFGOPHeader gop;
            readGOPHeader(file, fixed, gop);
            detail::ReadPackets(file, fixed, 0);
        }
    } catch (const BaseException&) {
    }
}

/** The event types the parsers know, and one they do not. */
inline constexpr PacketType kFuzzEventTypes[] = {
    {19, 7}, {19, 12}, {20, 5}, {20, 3}, {20, 4}, {20, 1}, {20, 9},
    {20, 10}, {20, 17}, {21, 21}, {21, 9}, {21, 1}, {17, 0},
};

/** The first byte picks the event type, the rest is the packet's XML payload. */
inline void FuzzEventPacket(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const size_t kinds = sizeof(kFuzzEventTypes) / sizeof(kFuzzEventTypes[0]);
    const PacketType type = kFuzzEventTypes[data[0] % kinds];
    const uint32_t length = static_cast<uint32_t>(size - 1);
    // Exactly the payload's bytes: the parser must not rely on a terminating NUL.
    boost::shared_array<char> payload(new char[length]);
    std::memcpy(payload.get(), data + 1, length);
    try {
        ParseEventPacket(type, payload, length);
    } catch (const BaseException&) {
    }
}

/** The first byte gives the extension length; the extension and then the payload follow. Both
 *  the parse over separate buffers and the stored packet's demarshal run. */
inline void FuzzMultipleVideo(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const uint32_t extensionLength = std::min<uint32_t>(data[0], static_cast<uint32_t>(size - 1));
    const uint32_t payloadLength = static_cast<uint32_t>(size - 1 - extensionLength);
    SharedBytes extension = MakeBytes(extensionLength);
    SharedBytes payload = MakeBytes(payloadLength);
    std::memcpy(extension.get(), data + 1, extensionLength);
    std::memcpy(payload.get(), data + 1 + extensionLength, payloadLength);
    try {
        if (auto packet = parseMultipleVideoPacket(extension, extensionLength, payload, payloadLength)) {
            packet->dump(true);
            for (const auto& [number, image] : packet->images)
                detail::Touch(image.bytes.get(), image.length);
        }
        AVAFMultipleVideoPacket stored;
        if (stored.demarshal(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size))) {
            stored.dump(true);
            for (const auto& [number, image] : stored.images)
                detail::Touch(image.bytes.get(), image.length);
        }
    } catch (const BaseException&) {
    }
}

} // namespace wq::fuzz
