#pragma once

// Fuzz entry for the transport packets of the network-pattern group as the receiving thread
// reads them: raw packets that any host of the group can send, read before any check of a key.
// An input is a series of packets, each behind its length (two bytes, big-endian; a length past
// the input's end takes what is left), fed in order to one receiving side of its own: the
// admission path's reader, the datagram checks, the session gate and the gate's filter program
// for the transport's socket. A refusal is an expected outcome. Findings are a crash, a sanitizer
// report, an exception, bytes handed out beyond the packet, a filter program that decides
// otherwise than the gate, and a packet let through to the transport whose sequence numbers lie
// far from what its session's packets let through before carried (the transport's receive window
// fails an assertion, or works for minutes, on such a jump). The seeds are a session as a
// configured workstation's sender writes it (data and repairs, one with options, path messages,
// polls and confirmations), alone and followed by each forged packet of a host that read the
// session off the group.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "wqnp/fuzz/WQNPFuzzTarget.h"
#include "wqnp/tests/ClassicFilter.h"
#include "wqnp/tests/WQNPTransportPacket.h"
#include "wqnp/wqnp_session_gate.h"

namespace wq::fuzz {

namespace wqnp_detail {

/** How far a sequence number let through may lie from those let through before in its session
 *  (the gate's bounds are far tighter; the transport's window breaks near 2^31). */
inline constexpr uint32_t kFarApart = 1u << 20;

inline void Finding(const char* what, size_t size)
{
    std::fprintf(stderr, "%s (a packet of %zu bytes)\n", what, size);
    std::abort();
}

inline uint32_t Word(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

/** The sequence numbers a packet let through gives the transport's window of its session. */
inline std::vector<uint32_t> SequenceNumbers(const uint8_t* data, size_t size)
{
    switch (data[4]) {
    case 0x04:
    case 0x05: return {Word(data + 16), Word(data + 20)};
    case 0x00: return size >= 28 ? std::vector<uint32_t>{Word(data + 20), Word(data + 24)} : std::vector<uint32_t>{};
    case 0x0a: return {Word(data + 16)};
    default: return {};
    }
}

inline const WQNPSession& SeedSession()
{
    static const WQNPSession session{{10, 0, 0, 5, 0x1e, 0x61}, 0x4d2};
    return session;
}

/** The receiving side's own session (it answers requests about it). */
inline const WQNPSession& OwnSession()
{
    static const WQNPSession session{{10, 0, 0, 6, 0x1e, 0x61}, 0x4d3};
    return session;
}

/** One receiving side: the checks, the gate with room for a few sessions, and what its filter
 *  let through of each session. */
struct PacketReceiver {
    WQNPClient client{Receiver::Settings()};
    WQNPSessionGate gate{4 * WQNPSessionGate::SessionBytes(8, 1500), WQNPSessionGate::SessionBytes(8, 1500),
                         1'000'000'000};
    uint64_t nowUs = 1'800'000'000'000'000ULL;
    struct Seen {
        uint32_t first;
    };
    std::vector<std::pair<WQNPSession, Seen>> letThrough; //< bounded by the gate's capacity

    PacketReceiver() { gate.admit(OwnSession(), 0, 0xffffffffu, true); }

    void take(const uint8_t* data, size_t size)
    {
        WQNPPacket packet;
        const bool read = ReadWQNPPacket(data, size, packet);
        if (read && !packet.isData() && (packet.payload != nullptr || packet.payloadSize != 0))
            Finding("a packet without data handed out bytes", size);
        if (read && packet.isData()
            && (packet.payload < data || packet.payload > data + size
                || packet.payloadSize > static_cast<size_t>(data + size - packet.payload)))
            Finding("a data packet handed out bytes beyond its end", size);
        const WQNPVerdict verdict = gate.classify(data, size);
        const std::optional<uint32_t> kept =
            testing::RunClassicFilter(gate.transportFilter(), testing::AsFiltered(data, size));
        if (!kept)
            Finding("the transport's filter program does not run to a verdict", size);
        if ((*kept != 0) != (verdict == WQNPVerdict::Passes))
            Finding("the transport's filter program decides otherwise than the gate", size);
        nowUs += 1000;
        const int64_t nowNs = static_cast<int64_t>(nowUs) * 1000;
        if (gate.expire(nowNs))
            std::erase_if(letThrough, [&](const auto& seen) { return !gate.admitted(seen.first); });
        if (!read)
            return;
        if (gate.admitted(packet.session)) {
            if (verdict != WQNPVerdict::Passes)
                return;
            checkApart(packet.session, data, size);
            gate.heard(packet.session, nowNs);
            if (packet.type == 0x00 && size >= 20 && gate.showedPath(packet.session, Word(data + 16)))
                gate.follow();
            if (!packet.isData())
                return;
            // What the transport hands out goes to the checks; one that fails them shows that
            // someone else's packet reached the session's window, which then leaves the filter
            // (a copy of one taken is no sign of it).
            const WQNPCheck check = client.dispatch(packet.payload, packet.payloadSize, nowUs);
            if (check == WQNPCheck::Accepted) {
                if (gate.showed(packet.session, packet.sequence))
                    gate.follow();
            } else if (check != WQNPCheck::Replayed && gate.depart(packet.session, nowNs)) {
                std::erase_if(letThrough, [&](const auto& seen) { return seen.first == packet.session; });
            }
            return;
        }
        if (!packet.isData())
            return;
        if (client.dispatch(packet.payload, packet.payloadSize, nowUs) == WQNPCheck::Accepted)
            gate.admit(packet.session, nowNs, packet.sequence);
    }

    /** Every sequence number let through lies near the first one let through of its session. */
    void checkApart(const WQNPSession& session, const uint8_t* data, size_t size)
    {
        auto seen = std::find_if(letThrough.begin(), letThrough.end(), [&](const auto& s) { return s.first == session; });
        for (const uint32_t sequence : SequenceNumbers(data, size)) {
            if (seen == letThrough.end()) {
                letThrough.push_back({session, Seen{sequence}});
                seen = letThrough.end() - 1;
            }
            const uint32_t distance = sequence - seen->second.first;
            if (distance > kFarApart && -distance > kFarApart)
                Finding("a packet let through jumps far from what its session showed", size);
        }
    }
};

/** The packets of an input. */
inline std::vector<std::pair<const uint8_t*, size_t>> Packets(const uint8_t* data, size_t size)
{
    std::vector<std::pair<const uint8_t*, size_t>> packets;
    while (size >= 2) {
        const size_t length = std::min<size_t>(static_cast<size_t>(data[0]) << 8 | data[1], size - 2);
        packets.emplace_back(data + 2, length);
        data += 2 + length;
        size -= 2 + length;
    }
    return packets;
}

inline std::string Framed(const std::vector<std::vector<uint8_t>>& packets)
{
    std::string input;
    for (const std::vector<uint8_t>& packet : packets) {
        input += static_cast<char>(packet.size() >> 8);
        input += static_cast<char>(packet.size() & 0xff);
        input.append(packet.begin(), packet.end());
    }
    return input;
}

/** A session of the configured workstation kSender as its sender writes it, from sequence 7 on:
 *  every control seed as data or repair, one with options, a path message, a poll and a
 *  confirmation. `next` and `stamp` are what its next datagram gets. */
inline std::vector<std::vector<uint8_t>> SessionPackets(const WQNPSession& session, uint32_t& next, uint64_t& stamp)
{
    using wq::testing::DataPacket;
    std::vector<std::vector<uint8_t>> packets;
    next = 7;
    stamp = 1'800'000'000'000'000ULL;
    for (const std::string& seed : WQNPSeeds()) {
        if (seed.size() < 2 || seed[0] != '\1' || seed[1] == 2)
            continue; // a body on a channel of the pattern or the viewers
        std::vector<uint8_t> datagram;
        if (!PackWQNPDatagram(ChannelOf(static_cast<uint8_t>(seed[1])), seed.substr(2), kSender, stamp += 1000,
                              SiteKey(), datagram))
            continue;
        packets.push_back(DataPacket(next % 2 ? 0x04 : 0x05, session, next, 7, datagram));
        ++next;
    }
    // A data packet with options between its data header and its bytes.
    std::vector<uint8_t> withOptions = packets.front();
    withOptions[5] |= 0x01;
    const uint8_t options[] = {0x00, 4, 0, 8, 0x81, 4, 0, 0};
    withOptions.insert(withOptions.begin() + 24, std::begin(options), std::end(options));
    packets.push_back(withOptions);
    packets.push_back(wq::testing::PathPacket(session, 3, 7, next - 1, 0x0A000005));
    packets.push_back(wq::testing::TransportPacket(0x01, session, 0, std::vector<uint8_t>(16)));
    packets.push_back(wq::testing::RepairRequestPacket(0x0a, session, next - 2, 0x0A000005, 0xEFC00A01));
    stamp += 1000;
    return packets;
}

/** What a host that read the session off the group writes into it: data at its next sequence
 *  and ahead of it, trailing edges far ahead, a path message and a confirmation leading half the
 *  sequence space ahead. */
inline std::vector<std::vector<uint8_t>> ForgedPackets(const WQNPSession& session, uint32_t next)
{
    using wq::testing::DataPacket;
    const std::vector<uint8_t> junk(kWQNPDatagramSize, 'f');
    constexpr uint32_t kHalf = 0x7fffffff;
    return {
        DataPacket(0x04, session, next, 7, junk),
        DataPacket(0x04, session, next + 20, 7, junk),
        DataPacket(0x04, session, next + 1000, 7, junk),
        DataPacket(0x04, session, next + 10000, next + 10000, junk),
        DataPacket(0x04, session, next + kHalf, next + kHalf, junk),
        wq::testing::PathPacket(session, 4, 7, next + kHalf, 0x0A000009),
        wq::testing::RepairRequestPacket(0x0a, session, next + kHalf, 0x0A000009, 0xEFC00A01),
    };
}


} // namespace wqnp_detail

inline void FuzzWQNPPacket(const uint8_t* data, size_t size)
{
    wqnp_detail::PacketReceiver receiver; // each input on a receiving side of its own
    for (const auto& [packet, length] : wqnp_detail::Packets(data, size))
        receiver.take(packet, length);
}

/** The session alone, and followed by each forged packet and the session's next datagram. */
inline std::vector<std::string> WQNPPacketSeeds()
{
    using namespace wqnp_detail;
    uint32_t next = 0;
    uint64_t stamp = 0;
    const std::vector<std::vector<uint8_t>> session = SessionPackets(SeedSession(), next, stamp);
    std::vector<uint8_t> datagram;
    PackWQNPDatagram(kWQNPPatternChannel, WQNPSeeds().front().substr(2), kSender, stamp, SiteKey(), datagram);
    const std::vector<uint8_t> following = wq::testing::DataPacket(0x04, SeedSession(), next, 7, datagram);
    std::vector<std::string> seeds = {Framed(session)};
    for (const std::vector<uint8_t>& forged : ForgedPackets(SeedSession(), next)) {
        std::vector<std::vector<uint8_t>> packets = session;
        packets.push_back(forged);
        packets.push_back(following);
        seeds.push_back(Framed(packets));
    }
    return seeds;
}

} // namespace wq::fuzz
