#pragma once

// Transport packets as a sender on the group writes them, for tests that play a peer (a forger
// among them) without the transport library.

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wqnp/wqnp_session_gate.h"

namespace wq::testing {

namespace transport_detail {

inline void Put32(std::vector<uint8_t>& packet, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        packet[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

/** An IPv4 address (host byte order) as the transport writes one: its family, two reserved
 *  bytes, the address. */
inline void PutAddress(std::vector<uint8_t>& packet, size_t at, uint32_t address)
{
    packet[at] = 0;
    packet[at + 1] = 1;
    Put32(packet, at + 4, address);
}

/** The transport header in front of `body`, the checksum the one receivers verify. */
inline std::vector<uint8_t> Framed(uint8_t type, uint16_t sourcePort, uint16_t destinationPort,
                                   const std::array<uint8_t, 6>& gsi, const std::vector<uint8_t>& body,
                                   size_t payloadSize)
{
    std::vector<uint8_t> packet(16);
    packet[0] = static_cast<uint8_t>(sourcePort >> 8);
    packet[1] = static_cast<uint8_t>(sourcePort);
    packet[2] = static_cast<uint8_t>(destinationPort >> 8);
    packet[3] = static_cast<uint8_t>(destinationPort);
    packet[4] = type;
    std::memcpy(&packet[8], gsi.data(), 6);
    packet[14] = static_cast<uint8_t>(payloadSize >> 8);
    packet[15] = static_cast<uint8_t>(payloadSize);
    packet.insert(packet.end(), body.begin(), body.end());
    // The ones' complement sum of the packet's 16-bit words, the checksum field zero.
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < packet.size(); i += 2) {
        uint16_t word;
        std::memcpy(&word, &packet[i], 2);
        sum += word;
    }
    if (packet.size() % 2 != 0)
        sum += packet.back(); // the odd byte in the word's first place (little-endian order)
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    uint16_t checksum = static_cast<uint16_t>(~sum);
    if (checksum == 0)
        checksum = 0xffff;
    std::memcpy(&packet[6], &checksum, 2);
    return packet;
}

} // namespace transport_detail

inline constexpr uint16_t kDataPort = 7500;

/** A data packet (original 0x04 or repair 0x05) of `session` with sequence `sequence`, the
 *  sender's window starting at `trail`, carrying `payload`. */
inline std::vector<uint8_t> DataPacket(uint8_t type, const WQNPSession& session, uint32_t sequence, uint32_t trail,
                                       const std::vector<uint8_t>& payload, uint16_t dataPort = kDataPort)
{
    std::vector<uint8_t> body(8);
    transport_detail::Put32(body, 0, sequence);
    transport_detail::Put32(body, 4, trail);
    body.insert(body.end(), payload.begin(), payload.end());
    return transport_detail::Framed(type, session.sourcePort, dataPort, session.gsi, body, payload.size());
}

/** A path message of `session`: its own counter `spmSequence`, the sender's window from `trail`
 *  to `lead`, and `sender` (IPv4, host byte order) as the address for requests. */
inline std::vector<uint8_t> PathPacket(const WQNPSession& session, uint32_t spmSequence, uint32_t trail, uint32_t lead,
                                       uint32_t sender, uint16_t dataPort = kDataPort)
{
    std::vector<uint8_t> body(20);
    transport_detail::Put32(body, 0, spmSequence);
    transport_detail::Put32(body, 4, trail);
    transport_detail::Put32(body, 8, lead);
    transport_detail::PutAddress(body, 12, sender);
    return transport_detail::Framed(0x00, session.sourcePort, dataPort, session.gsi, body, 0);
}

/** A request for a repair (0x08, upstream: the ports the other way round) or its confirmation
 *  (0x0a, from the sender) of `sequence` in `session`, with the sender's and the group's address
 *  (IPv4, host byte order). */
inline std::vector<uint8_t> RepairRequestPacket(uint8_t type, const WQNPSession& session, uint32_t sequence,
                                                uint32_t sender, uint32_t group, uint16_t dataPort = kDataPort)
{
    std::vector<uint8_t> body(20);
    transport_detail::Put32(body, 0, sequence);
    transport_detail::PutAddress(body, 4, sender);
    transport_detail::PutAddress(body, 12, group);
    const bool upstream = type == 0x08 || type == 0x09;
    return transport_detail::Framed(type, upstream ? dataPort : session.sourcePort,
                                    upstream ? session.sourcePort : dataPort, session.gsi, body, 0);
}

/** A request for `session`'s path message (upstream: the ports the other way round). */
inline std::vector<uint8_t> PathRequestPacket(const WQNPSession& session, uint16_t dataPort = kDataPort)
{
    return transport_detail::Framed(0x0c, dataPort, session.sourcePort, session.gsi, {}, 0);
}

/** A packet of `type` for `session`: the transport header, for data packets the data header
 *  (sequence and trailing edge `sequence`) and `payload`, for other types the header alone. */
inline std::vector<uint8_t> TransportPacket(uint8_t type, const WQNPSession& session, uint32_t sequence,
                                            const std::vector<uint8_t>& payload, uint16_t dataPort = kDataPort)
{
    if (type == 0x04 || type == 0x05)
        return DataPacket(type, session, sequence, sequence, payload, dataPort);
    return transport_detail::Framed(type, session.sourcePort, dataPort, session.gsi, payload, payload.size());
}

} // namespace wq::testing
