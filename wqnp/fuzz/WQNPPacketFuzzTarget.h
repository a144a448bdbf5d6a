#pragma once

// Fuzz entry for the transport packets of the network-pattern group as the admission path reads
// them: raw packets that any host of the group can send, read before any check of a key. A packet
// is read as the receiving thread reads it off the admission socket; what the reader hands out
// must lie within the packet, and a data packet's bytes go on to the datagram checks and the
// session gate as they do there. A refusal is an expected outcome; a crash, a sanitizer report,
// an exception or bytes handed out beyond the packet are findings. The seeds are the packets a
// sender on the group writes: data and repairs (one with options) carrying a datagram of a
// configured workstation, path messages, polls and confirmations.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "wqnp/fuzz/WQNPFuzzTarget.h"
#include "wqnp/tests/WQNPTransportPacket.h"
#include "wqnp/wqnp_session_gate.h"

namespace wq::fuzz {

namespace wqnp_detail {

/** The admission path's gate for the whole run: a few sessions, so that new ones make room. */
inline WQNPSessionGate& TheGate()
{
    static WQNPSessionGate* gate = new WQNPSessionGate(4 * WQNPSessionGate::SessionBytes(8, 1500),
                                                       WQNPSessionGate::SessionBytes(8, 1500), 1'000'000'000);
    return *gate;
}

} // namespace wqnp_detail

inline void FuzzWQNPPacket(const uint8_t* data, size_t size)
{
    using namespace wqnp_detail;
    WQNPPacket packet;
    if (!ReadWQNPPacket(data, size, packet))
        return;
    if (!packet.isData()) {
        if (packet.payload != nullptr || packet.payloadSize != 0) {
            std::fprintf(stderr, "a packet without data handed out %zu bytes\n", packet.payloadSize);
            std::abort();
        }
        return;
    }
    if (packet.payload < data || packet.payload > data + size ||
        packet.payloadSize > static_cast<size_t>(data + size - packet.payload)) {
        std::fprintf(stderr, "a data packet of %zu bytes handed out %zu bytes at %td\n", size, packet.payloadSize,
                     packet.payload - data);
        std::abort();
    }
    Receiver& receiver = TheReceiver();
    receiver.nowUs += 1000;
    const int64_t nowNs = static_cast<int64_t>(receiver.nowUs) * 1000;
    WQNPSessionGate& gate = TheGate();
    gate.expire(nowNs);
    if (gate.admitted(packet.session)) {
        gate.heard(packet.session, nowNs);
        return;
    }
    const WQNPCheck check = receiver.client.dispatch(packet.payload, packet.payloadSize, receiver.nowUs);
    if (check == WQNPCheck::Accepted && gate.admit(packet.session, nowNs))
        (void)gate.transportFilter(); // attached again to the transport's socket
}

/** Packets as a sender writes them, the data ones carrying datagrams of a configured workstation
 *  on both channels. */
inline std::vector<std::string> WQNPPacketSeeds()
{
    using namespace wqnp_detail;
    using wq::testing::TransportPacket;
    const WQNPSession session{{10, 0, 0, 5, 0x1e, 0x61}, 0x4d2};
    std::vector<std::vector<uint8_t>> packets;
    uint32_t sequence = 7;
    uint64_t stamp = 1'800'000'000'000'000ULL;
    for (const std::string& seed : WQNPSeeds()) {
        if (seed.size() < 2 || seed[0] != '\1' || seed[1] == 2)
            continue; // a body on a channel of the pattern or the viewers
        std::vector<uint8_t> datagram;
        if (!PackWQNPDatagram(ChannelOf(static_cast<uint8_t>(seed[1])), seed.substr(2), kSender, stamp += 1000,
                              SiteKey(), datagram))
            continue;
        packets.push_back(TransportPacket(sequence % 2 ? 0x04 : 0x05, session, sequence, datagram));
        ++sequence;
    }
    // A data packet with options between its data header and its bytes.
    std::vector<uint8_t> withOptions = packets.front();
    withOptions[5] |= 0x01;
    const uint8_t options[] = {0x00, 4, 0, 8, 0x81, 4, 0, 0};
    withOptions.insert(withOptions.begin() + 24, std::begin(options), std::end(options));
    packets.push_back(withOptions);
    for (const uint8_t type : {0x00, 0x01, 0x0a})
        packets.push_back(TransportPacket(type, session, 0, {}));
    std::vector<std::string> seeds;
    for (const std::vector<uint8_t>& packet : packets)
        seeds.emplace_back(packet.begin(), packet.end());
    return seeds;
}

} // namespace wq::fuzz
