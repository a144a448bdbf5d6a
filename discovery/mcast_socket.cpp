/*
 * Wraps one IPv4 datagram socket that is bound to a group's port and subscribed to the group.
 * join() has to succeed before the other calls do anything useful: it stores the descriptor,
 * group, port and interface index that leave() and sendToGroup() reuse. A negative m_fd means
 * closed, and sending or receiving then fails with EBADF.
 */
#include "discovery/mcast_socket.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace wq {

McastSocket::~McastSocket()
{
    close();
}

int McastSocket::join(const std::string& group, uint16_t port, const std::string& interfaceName)
{
    // Joining again drops the earlier socket first, so its descriptor does not leak.
    close();
    in_addr groupAddr{};
    // Takes dotted IPv4 text only; a host name fails with EINVAL before a socket is made.
    if (inet_pton(AF_INET, group.c_str(), &groupAddr) != 1) {
        errno = EINVAL;
        return -1;
    }
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    // Index 0 leaves the choice of interface to the system.
    m_interfaceIndex = interfaceName.empty() ? 0 : if_nametoindex(interfaceName.c_str());
    ip_mreqn request{};
    request.imr_multiaddr = groupAddr;
    request.imr_ifindex = static_cast<int>(m_interfaceIndex);
    const unsigned char loop = 1;
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0 ||
        ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_LOOP, &loop, sizeof loop) != 0) {
        // Saved because close() may overwrite the errno that the caller is to see.
        const int error = errno;
        close();
        errno = error;
        return -1;
    }
    m_group = group;
    m_port = port;
    return 0;
}

int McastSocket::leave()
{
    if (m_fd < 0)
        return -1;
    // Group and interface must be the ones given at the join, or the kernel finds no membership to
    // drop.
    ip_mreqn request{};
    inet_pton(AF_INET, m_group.c_str(), &request.imr_multiaddr);
    request.imr_ifindex = static_cast<int>(m_interfaceIndex);
    return ::setsockopt(m_fd, IPPROTO_IP, IP_DROP_MEMBERSHIP, &request, sizeof request) == 0 ? 0 : -1;
}

void McastSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ssize_t McastSocket::sendToGroup(const std::string& text)
{
    ACE_INET_Addr to(m_port, m_group.c_str());
    return sendTo(text, to);
}

ssize_t McastSocket::sendTo(const std::string& text, const ACE_INET_Addr& to)
{
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    return ::sendto(m_fd, text.data(), text.size(), 0, static_cast<const sockaddr*>(to.get_addr()),
                    static_cast<socklen_t>(to.get_size()));
}

ssize_t McastSocket::receive(char* buffer, size_t size, ACE_INET_Addr& from, int timeoutMs)
{
    if (m_fd < 0) {
        errno = EBADF;
        return -1;
    }
    // A negative timeout skips the poll, and recvfrom blocks by itself.
    if (timeoutMs >= 0) {
        pollfd p{m_fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready == 0) {
            errno = ETIME;
            return kTimedOut;
        }
        if (ready < 0)
            return -1;
    }
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t n = ::recvfrom(m_fd, buffer, size, 0, reinterpret_cast<sockaddr*>(&sender), &length);
    // The sender is filled in on success alone, an empty datagram (n of 0) included.
    if (n >= 0)
        from.set(&sender, static_cast<int>(length));
    return n;
}

} // namespace wq
