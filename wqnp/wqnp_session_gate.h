#pragma once

// Which transport sessions of the group the reliable-multicast library may keep state for, and
// which of their packets it may read.
//
// The library makes a session (a receive window, timers, a request for the sender's path
// messages) for every new sender it sees, before any datagram of it reached our checks: a host
// without the key could make hundreds of thousands of them. So the library's socket gets a
// kernel filter that lets a session's packets through only once one of its data packets carried
// a datagram that passed the checks (MAC, configured workstation, fresh stamp); until then a
// second socket on the group sees them, and the receiving thread checks their datagrams itself.
//
// A session's id and source port travel in clear, so such a host can also write packets into a
// session the library has. The MAC protects a data packet's datagram, not the sequence numbers
// around it, and the library's receive window trusts them: one jump of half the sequence space
// makes it fail an assertion and end the process, one just short of that keeps it adding
// placeholders for minutes, a jump within its window holds back what follows until the
// placeholders are given up, and a packet at the next sequence takes the sender's place. So the
// filter also bounds every sequence
// number a packet carries (data and repairs: their sequence and trailing edge; path messages:
// their trailing and leading edge and their own counter; repair confirmations: their sequence)
// by what the session has shown in datagrams that passed the checks, and a path message's address
// for requests (where the library sends its requests for repairs) by the address the session's
// first such datagram came from. A packet outside the bounds is implausible: it never reaches the
// library, and the receiving thread counts it.
//
// A session whose state in the library was disturbed all the same (a forged packet within the
// bounds, or a forged path message taken before the sender's first, whose counter nothing could
// bound yet) leaves the filter (`depart`): the library hears no more of it and forgets it after its
// peer expiry, and until then the session stays listed, so that it is let through again only
// once the library starts it anew.
//
// The gate is that list and the two filter programs; it does no I/O. The list is bounded by a
// byte budget (what the library may keep at most for one session times the sessions): sessions
// that left the filter count against it until the library has forgotten them, and when it is full
// a new session is not let through (its datagrams are still taken from the second socket). A
// session silent for longer than the library keeps a sender leaves it.
//
// Thread safety: none; the receiving thread owns the gate.

#include <linux/filter.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace wq {

/** One sender's session as its packets carry it: the global source id and the source port (both
 *  as they travel, in network byte order). */
struct WQNPSession {
    std::array<uint8_t, 6> gsi{};
    uint16_t sourcePort = 0;

    bool operator==(const WQNPSession&) const = default;
};

/** The transport packet types the gate knows. */
enum class WQNPPacketType : uint8_t {
    SourcePath = 0x00,
    Poll = 0x01,
    OriginalData = 0x04,
    RepairData = 0x05,
    RepairRequest = 0x08,
    NullRepairRequest = 0x09,
    NakConfirm = 0x0a,
    PathRequest = 0x0c,
};

/** What the admission path reads of one packet of the group (the UDP payload). */
struct WQNPPacket {
    uint8_t type = 0xff;
    WQNPSession session;
    /** For data packets: the sender's sequence number of the packet; for path messages: their
     *  own counter. */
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

/** What the gate makes of a packet of the group (the same verdict as the library's filter). */
enum class WQNPVerdict {
    Passes = 1,  //< the library reads it
    Unlisted,    //< no session on the list (or one that left the filter) owns it
    Implausible, //< a session's packet whose sequence numbers (or address for requests) are
                 //< unlike what the session has shown
    Refused,     //< a type or form the library is not given (requests about other sessions,
                 //< repair confirmations with lists, parity data, too short to tell)
};

class WQNPSessionGate {
public:
    /** How far a sequence number may lie behind the highest one a session has shown: a sender
     *  repairs, and keeps its window's trailing edge, within its transmit window (256 packets
     *  here); twice that. */
    static constexpr uint32_t kBehind = 512;
    /** How far ahead: what a sender may send before the filter follows it (the receiving thread
     *  follows at once; at the senders' rate this is more than two seconds of sending). */
    static constexpr uint32_t kAhead = 256;
    /** Path messages' own counter: a sender sends a few after each data packet and one every
     *  half minute. */
    static constexpr uint32_t kPathBehind = 512;
    static constexpr uint32_t kPathAhead = 64;

    /** The most the library keeps for one session: its own records and a full receive window of
     *  `windowPackets` packets of up to `packetBytes` each. */
    static size_t SessionBytes(size_t windowPackets, size_t packetBytes);

    /** At most `budgetBytes / sessionBytes` sessions (at least one, and no more than one filter
     *  program can name); a session not heard for `idleNs` is dropped. */
    WQNPSessionGate(size_t budgetBytes, size_t sessionBytes, int64_t idleNs);

    size_t capacity() const { return m_capacity; }
    /** Sessions the library may keep state for: those let through and those that left. */
    size_t size() const { return m_sessions.size(); }
    /** Of those, the sessions let through. */
    size_t admittedCount() const;
    /** Whether the library reads `session`'s packets. */
    bool admitted(const WQNPSession& session) const;
    /** Whether `session` left the filter and the library may still hold it. */
    bool departed(const WQNPSession& session) const;

    /**
     * Lets `session` through from now (`nowNs` on a steady clock), its highest sequence number
     * so far `lead` (the datagram that passed the checks; for this workstation's own session
     * before it sent anything, the one before its first). `pinned` sessions (this workstation's
     * own) never expire. True when the list changed: the library's filter must be attached again.
     * False as well when the list is full, or the session left the filter and the library may
     * still hold it.
     */
    bool admit(const WQNPSession& session, int64_t nowNs, uint32_t lead, bool pinned = false);
    /** A packet of `session` was seen at `nowNs`. */
    void heard(const WQNPSession& session, int64_t nowNs);
    /** Drops sessions not heard since `nowNs - idleNs`, and those that left the filter once
     *  the library has forgotten them; true when the list changed. */
    bool expire(int64_t nowNs);
    /** Takes `session` off the filter at `nowNs`: the library will not hear it again before
     *  it has forgotten it (`idleNs` from now). True when the filter changed. */
    bool depart(const WQNPSession& session, int64_t nowNs);

    /** What the library's filter makes of `data` (a UDP payload) as the list stands. */
    WQNPVerdict classify(const uint8_t* data, size_t size) const;
    /** `session` showed a datagram that passed the checks in a data packet of `sequence`; true
     *  when the filter should follow (`follow`). Sequences the filter calls implausible are not
     *  taken: only the library's own window could tell whether they are. */
    bool showed(const WQNPSession& session, uint32_t sequence);
    /** `session`'s packets come from IPv4 `address` (host byte order), as the first of its
     *  datagrams that passed the checks showed: its path messages must give it as the address
     *  for requests (the library sends its requests for repairs there). Learnt once; true when
     *  the filter changed. */
    bool comesFrom(const WQNPSession& session, uint32_t address);
    /** `session` showed a path message with counter `counter` that the filter passes; true
     *  when the filter should follow. */
    bool showedPath(const WQNPSession& session, uint32_t counter);
    /** Path messages in a row whose counter alone lies far behind the one the filter took that
     *  tell the taken counter was a forger's. */
    static constexpr int kPathBehindEvidence = 3;
    /** `data` (a UDP payload) is a path message of `session` that the filter calls implausible.
     *  True when it is the kPathBehindEvidence-th in a row, with no path message passing
     *  between, that is like what the session showed in everything but its counter, which lies
     *  behind the bounds: the counter taken first (a path message's counter is bounded only
     *  from the first one taken) was then a forger's, written before any of the sender's own,
     *  and the transport passes over the sender's own for good. The session must leave the
     *  filter (`depart`). A forger can make that happen as well with a data packet at the next
     *  sequence; a sender's burst runs ahead of the bounds, never behind them. */
    bool pathFellBehind(const WQNPSession& session, const uint8_t* data, size_t size);
    /** Moves every session's bounds to what it has shown; true when the filter changed. */
    bool follow();

    /** The program for the library's socket: packets of the types that make or feed a session
     *  pass only for the sessions on the list and within their bounds; requests about this
     *  workstation's own session pass; anything else, or too short to tell, is dropped. */
    std::vector<sock_filter> transportFilter() const;
    /** The program for the admission socket: only the packet types the gate looks at. */
    static std::vector<sock_filter> admissionFilter();

private:
    struct Entry {
        WQNPSession session;
        int64_t heardNs = 0;
        bool pinned = false;
        /** Set: left the filter; the library has forgotten it from then. */
        std::optional<int64_t> forgottenNs;
        uint32_t shownLead = 0;  //< the highest plausible sequence of a datagram taken
        uint32_t filterLead = 0; //< what the filter's bounds are counted from
        std::optional<uint32_t> shownPath, filterPath;
        int pathBehindRun = 0; //< path messages in a row whose counter alone lay behind the bounds
        uint32_t address = 0; //< its sender's IPv4 address; 0: not known
    };
    /** `classify`, the path messages' own counter unbounded unless `boundPathCounter`. */
    WQNPVerdict verdict(const uint8_t* data, size_t size, bool boundPathCounter) const;
    Entry* find(const WQNPSession& session);
    const Entry* find(const WQNPSession& session) const;

    size_t m_capacity;
    int64_t m_idleNs;
    std::vector<Entry> m_sessions; //< bounded by m_capacity: a linear walk is cheaper than a map
};

} // namespace wq
