#pragma once

// A UDP socket joined to a multicast group: bound to the group's port on every local address,
// with address reuse, so that several listeners on one machine all receive the group.

#include <sys/types.h>

#include <cstdint>
#include <string>

#include <ace/INET_Addr.h>

namespace wq {

class McastSocket {
public:
    McastSocket() = default;
    ~McastSocket();
    McastSocket(const McastSocket&) = delete;
    McastSocket& operator=(const McastSocket&) = delete;

    /** Opens, binds and joins on the default interface (or the named one). -1 with errno set
     *  on failure. */
    int join(const std::string& group, uint16_t port, const std::string& interfaceName = std::string());
    /** Leaves the group; -1 on failure. */
    int leave();
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }

    /** Sends to the group; the bytes sent or -1. */
    ssize_t sendToGroup(const std::string& text);
    /** Sends to an address; the bytes sent or -1. */
    ssize_t sendTo(const std::string& text, const ACE_INET_Addr& to);
    static constexpr ssize_t kTimedOut = -2;
    /** Receives one datagram. `timeoutMs` < 0: block. kTimedOut when the time ran out; -1 on
     *  error. */
    ssize_t receive(char* buffer, size_t size, ACE_INET_Addr& from, int timeoutMs = -1);

private:
    int m_fd = -1;
    std::string m_group;
    uint16_t m_port = 0;
    unsigned m_interfaceIndex = 0;
};

} // namespace wq
