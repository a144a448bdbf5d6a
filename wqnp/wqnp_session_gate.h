#pragma once

// Which transport sessions of the group the reliable-multicast library may keep state for.
//
// The library makes a session (a receive window, timers, a request for the sender's path
// messages) for every new sender it sees, before any datagram of it reached our checks: a host
// without the key could make hundreds of thousands of them. So the library's socket gets a
// kernel filter that lets a session's packets through only once one of its data packets carried
// a datagram that passed the checks (MAC, configured workstation, fresh stamp); until then a
// second socket on the group sees them, and the receiving thread checks their datagrams itself.
//
// The gate is that list and the two filter programs; it does no I/O. The list is bounded by a
// byte budget (what the library may keep at most for one session times the sessions), the least
// recently heard session makes room for a new one, and a session silent for longer than the
// library keeps a sender leaves it.
//
// Thread safety: none; the receiving thread owns the gate.

#include <linux/filter.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wq {

/** One sender's session as its packets carry it: the global source id and the source port (both
 *  as they travel, in network byte order). */
struct WQNPSession {
    std::array<uint8_t, 6> gsi{};
    uint16_t sourcePort = 0;

    bool operator==(const WQNPSession&) const = default;
};

/** The transport packet types that carry a session's data or path state downstream. */
enum class WQNPPacketType : uint8_t {
    SourcePath = 0x00,
    Poll = 0x01,
    OriginalData = 0x04,
    RepairData = 0x05,
    NakConfirm = 0x0a,
};

/** What the admission path reads of one packet of the group (the UDP payload). */
struct WQNPPacket {
    uint8_t type = 0xff;
    WQNPSession session;
    /** For data packets: the sender's sequence number of the packet. */
    uint32_t sequence = 0;
    /** For data packets: the application bytes after the data header and its options. */
    const uint8_t* payload = nullptr;
    size_t payloadSize = 0;

    bool isData() const
    {
        return type == static_cast<uint8_t>(WQNPPacketType::OriginalData)
            || type == static_cast<uint8_t>(WQNPPacketType::RepairData);
    }
};

/** Reads the transport header (and, for data packets, where their bytes lie) of a UDP payload.
 *  False for anything shorter than its headers claim. */
bool ReadWQNPPacket(const uint8_t* data, size_t size, WQNPPacket& out);

class WQNPSessionGate {
public:
    /** The most the library keeps for one session: its own records and a full receive window of
     *  `windowPackets` packets of up to `packetBytes` each. */
    static size_t SessionBytes(size_t windowPackets, size_t packetBytes);

    /** At most `budgetBytes / sessionBytes` sessions (at least one, and no more than one filter
     *  program can name); a session not heard for `idleNs` is dropped. */
    WQNPSessionGate(size_t budgetBytes, size_t sessionBytes, int64_t idleNs);

    size_t capacity() const { return m_capacity; }
    size_t size() const { return m_sessions.size(); }
    bool admitted(const WQNPSession& session) const;

    /**
     * Lets `session` through from now (`nowNs` on a steady clock). `pinned` sessions (this
     * workstation's own) never make room for others. True when the list changed: the library's
     * filter must be attached again.
     */
    bool admit(const WQNPSession& session, int64_t nowNs, bool pinned = false);
    /** A packet of `session` was seen at `nowNs`. */
    void heard(const WQNPSession& session, int64_t nowNs);
    /** Drops sessions not heard since `nowNs - idleNs`; true when the list changed. */
    bool expire(int64_t nowNs);

    /** The program for the library's socket: packets of the types that make or feed a session
     *  pass only for the sessions on the list; packets of other types (requests about sessions
     *  the library already has) pass; anything too short to tell is dropped. */
    std::vector<sock_filter> transportFilter() const;
    /** The program for the admission socket: only the packet types the gate looks at. */
    static std::vector<sock_filter> admissionFilter();

private:
    struct Entry {
        WQNPSession session;
        int64_t heardNs = 0;
        bool pinned = false;
    };

    size_t m_capacity;
    int64_t m_idleNs;
    std::vector<Entry> m_sessions; //< bounded by m_capacity: a linear walk is cheaper than a map
};

} // namespace wq
