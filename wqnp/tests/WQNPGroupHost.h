#pragma once

// A host of a network-pattern group without the key: it reads the sessions' packets as they
// travel (session ids and sequence numbers are in clear) and writes packets of its own into the
// group, as any host on the network can. Needs no library of ours.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "wqnp/wqnp_datagram.h"
#include "wqnp/wqnp_session_gate.h"

namespace wq::testing {

inline constexpr uint16_t kGroupPort = 3056;

/** A host of the group: sends plain UDP packets to the group's port, as any host on the network
 *  can, and reads every packet of the group as it travels. */
class GroupHost {
public:
    explicit GroupHost(const char* group)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        in_addr loopback{htonl(INADDR_LOOPBACK)};
        ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
        m_group.sin_family = AF_INET;
        m_group.sin_port = htons(kGroupPort);
        inet_pton(AF_INET, group, &m_group.sin_addr);
        const int on = 1, off = 0;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
        ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off);
        ip_mreqn membership{};
        membership.imr_multiaddr = m_group.sin_addr;
        membership.imr_address = loopback;
        m_listening = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&m_group), sizeof m_group) == 0
            && ::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
    }
    ~GroupHost() { ::close(m_fd); }
    GroupHost(const GroupHost&) = delete;
    GroupHost& operator=(const GroupHost&) = delete;

    bool listening() const { return m_listening; }
    bool send(const std::vector<uint8_t>& packet)
    {
        // The group hands the host its own packets back: they are no news of the session.
        if (m_sent.size() == kSentKept)
            m_sent.erase(m_sent.begin());
        m_sent.push_back(packet);
        return ::sendto(m_fd, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&m_group),
                        sizeof m_group) == static_cast<ssize_t>(packet.size());
    }

    /** What the group shows of the session whose data packets carry datagrams claiming
     *  `sender`: the session, its last data packet's sequence and trailing edge, its last path
     *  message's counter. */
    struct SessionSeen {
        WQNPSession session;
        uint32_t sequence = 0;
        uint32_t trail = 0;
        std::optional<uint32_t> spmSequence;
    };

    /** Reads what has arrived; true when `sender`'s session showed a data packet of sequence
     *  `atLeast` or later (with `atLeast` unset: any). */
    bool learn(uint32_t sender, std::optional<uint32_t> atLeast = {})
    {
        // Read as a host of the group reads them (no library of ours): the header, a data
        // packet's sequence, trailing edge and bytes (the senders here write no options).
        uint8_t packet[4096];
        for (;;) {
            const ssize_t size = ::recv(m_fd, packet, sizeof packet, 0);
            if (size < 0)
                break;
            if (size < 24 || std::any_of(m_sent.begin(), m_sent.end(), [&](const std::vector<uint8_t>& sent) {
                    return std::equal(sent.begin(), sent.end(), packet, packet + size);
                }))
                continue;
            WQNPSession session;
            session.sourcePort = static_cast<uint16_t>(packet[0] << 8 | packet[1]);
            std::copy(packet + 8, packet + 14, session.gsi.begin());
            const uint8_t type = packet[4];
            const bool data = (type == 0x04 || type == 0x05) && (packet[5] & 0x01) == 0
                && static_cast<size_t>(size) >= 24 + kWQNPDatagramSize
                && (packet[14] << 8 | packet[15]) == kWQNPDatagramSize;
            if (data && ClaimedSender(packet + 24) == sender) {
                const uint32_t sequence = Get32(packet + 16);
                if (!m_seen || !(m_seen->session == session))
                    m_seen = SessionSeen{session, sequence, Get32(packet + 20), std::nullopt};
                if (static_cast<int32_t>(sequence - m_seen->sequence) >= 0) {
                    m_seen->sequence = sequence;
                    m_seen->trail = Get32(packet + 20);
                }
            } else if (type == 0x00 && m_seen && session == m_seen->session) {
                m_seen->spmSequence = Get32(packet + 16);
            }
        }
        return m_seen && (!atLeast || static_cast<int32_t>(m_seen->sequence - *atLeast) >= 0);
    }
    const std::optional<SessionSeen>& seen() const { return m_seen; }

private:
    static uint32_t Get32(const uint8_t* p)
    {
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8
            | p[3];
    }
    static uint32_t ClaimedSender(const uint8_t* datagram) { return Get32(datagram + kWQNPAddressOffset); }

    static constexpr size_t kSentKept = 64;

    int m_fd = -1;
    std::vector<std::vector<uint8_t>> m_sent; //< the last packets this host wrote
    bool m_listening = false;
    sockaddr_in m_group{};
    std::optional<SessionSeen> m_seen;
};

} // namespace wq::testing
