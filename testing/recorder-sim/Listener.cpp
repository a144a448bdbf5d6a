/*
 * Opens a non-blocking IPv4 listening socket and hands each connection it accepts to a callback.
 * open() first closes any earlier socket, and a failed open() leaves the object closed.
 */
#include "testing/recorder-sim/Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace wq::sim {

Listener::~Listener()
{
    close();
}

bool Listener::open(const std::string& address, uint16_t port)
{
    close();
    // Non-blocking so that the loop in acceptPending() ends with an error once the queue is empty,
    // instead of blocking there past its wait limit.
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0)
        return false;
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in bound{};
    bound.sin_family = AF_INET;
    bound.sin_port = htons(port);
    socklen_t length = sizeof bound;
    if (::inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1 ||
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 || ::listen(m_fd, SOMAXCONN) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        close();
        return false;
    }
    // Read back from the socket, since with port 0 the system picks the number.
    m_port = ntohs(bound.sin_port);
    return true;
}

void Listener::close()
{
    if (m_fd >= 0) {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
    }
    m_fd = -1;
    m_port = 0;
}

void Listener::acceptPending(int waitMs, const std::function<void(int fd)>& take)
{
    pollfd p{m_fd, POLLIN, 0};
    if (m_fd < 0 || ::poll(&p, 1, waitMs) <= 0)
        return;
    for (;;) {
        // The accepted socket does not inherit the listener's non-blocking mode on Linux, so
        // `take` receives a blocking one.
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return; // nothing more pending (or a transient failure: the next wake-up retries)
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        take(fd);
    }
}

} // namespace wq::sim
