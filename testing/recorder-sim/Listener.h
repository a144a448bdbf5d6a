#pragma once

// The listening socket of a simulator port: bound to an IPv4 address and port (0: any free
// port), with a full-size backlog, taking in every pending connection at each wake-up so that a
// client that connects and gives up in a tight loop is never made to wait for a retransmission.

#include <cstdint>
#include <functional>
#include <string>

namespace wq::sim {

class Listener {
public:
    Listener() = default;
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    /** False when the address is not IPv4 or the port cannot be bound. */
    bool open(const std::string& address, uint16_t port);
    /** Stops listening: later connects are refused. */
    void close();
    bool isOpen() const { return m_fd >= 0; }
    /** The bound port; 0 while closed. */
    uint16_t port() const { return m_port; }

    /** Waits at most `waitMs` for connections, then hands every pending one (TCP_NODELAY set,
     *  close-on-exec) to `take`, which owns it from then on. */
    void acceptPending(int waitMs, const std::function<void(int fd)>& take);

private:
    int m_fd = -1;
    uint16_t m_port = 0;
};

} // namespace wq::sim
