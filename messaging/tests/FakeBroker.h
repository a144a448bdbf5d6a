#pragma once

// A broker peer on loopback that the test drives byte by byte: it accepts one connection and
// reads or writes raw bytes, so that faulty peers can be played exactly.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wq::testing {

class FakeBroker {
public:
    FakeBroker()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listener, 4);
        socklen_t len = sizeof addr;
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~FakeBroker()
    {
        if (m_peer >= 0)
            ::close(m_peer);
        ::close(m_listener);
    }
    FakeBroker(const FakeBroker&) = delete;
    FakeBroker& operator=(const FakeBroker&) = delete;

    uint16_t port() const { return m_port; }

    /** Waits at most 5 s for the client's connection. */
    bool accept()
    {
        pollfd p{m_listener, POLLIN, 0};
        if (::poll(&p, 1, 5000) != 1)
            return false;
        m_peer = ::accept(m_listener, nullptr, nullptr);
        return m_peer >= 0;
    }

    void send(const std::vector<uint8_t>& bytes) { send(bytes.data(), bytes.size()); }
    void send(const void* data, size_t length)
    {
        const auto* p = static_cast<const uint8_t*>(data);
        while (length > 0) {
            ssize_t n = ::send(m_peer, p, length, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            p += n;
            length -= static_cast<size_t>(n);
        }
    }

    /** Reads exactly `length` bytes within 5 s; fewer when the peer closed or time ran out. */
    std::vector<uint8_t> read(size_t length)
    {
        std::vector<uint8_t> out;
        while (out.size() < length) {
            pollfd p{m_peer, POLLIN, 0};
            if (::poll(&p, 1, 5000) != 1)
                break;
            uint8_t buf[65536];
            const size_t want = std::min(sizeof buf, length - out.size());
            ssize_t n = ::recv(m_peer, buf, want, 0);
            if (n <= 0)
                break;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }

    /** True when the client closed its end within 5 s (reads hit the end of the stream). */
    bool peerClosed()
    {
        for (;;) {
            pollfd p{m_peer, POLLIN, 0};
            if (::poll(&p, 1, 5000) != 1)
                return false;
            uint8_t buf[4096];
            ssize_t n = ::recv(m_peer, buf, sizeof buf, 0);
            if (n <= 0)
                return true;
        }
    }

    /** Ends the broker's sending side: the client reads the end of the stream. */
    void shutdownSending() { ::shutdown(m_peer, SHUT_WR); }

    void closePeer()
    {
        ::close(m_peer);
        m_peer = -1;
    }

private:
    int m_listener = -1;
    int m_peer = -1;
    uint16_t m_port = 0;
};

} // namespace wq::testing
