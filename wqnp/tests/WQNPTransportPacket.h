#pragma once

// Transport packets as a sender on the group writes them, for tests that play a peer (a forger
// among them) without the transport library.

#include <cstdint>
#include <cstring>
#include <vector>

#include "wqnp/wqnp_session_gate.h"

namespace wq::testing {

/** A packet of `type` for `session`: the transport header, for data packets the data header
 *  (sequence `sequence`) and `payload`; the checksum is the one receivers verify. */
inline std::vector<uint8_t> TransportPacket(uint8_t type, const WQNPSession& session, uint32_t sequence,
                                            const std::vector<uint8_t>& payload, uint16_t dataPort = 7500)
{
    const bool data = type == 0x04 || type == 0x05;
    std::vector<uint8_t> packet(16 + (data ? 8 : 0));
    packet[0] = static_cast<uint8_t>(session.sourcePort >> 8);
    packet[1] = static_cast<uint8_t>(session.sourcePort);
    packet[2] = static_cast<uint8_t>(dataPort >> 8);
    packet[3] = static_cast<uint8_t>(dataPort);
    packet[4] = type;
    std::memcpy(&packet[8], session.gsi.data(), 6);
    packet[14] = static_cast<uint8_t>(payload.size() >> 8);
    packet[15] = static_cast<uint8_t>(payload.size());
    if (data) {
        for (int i = 0; i < 4; ++i) {
            packet[16 + i] = static_cast<uint8_t>(sequence >> (24 - 8 * i)); // sequence
            packet[20 + i] = static_cast<uint8_t>(sequence >> (24 - 8 * i)); // trailing edge
        }
    }
    packet.insert(packet.end(), payload.begin(), payload.end());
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

} // namespace wq::testing
