#pragma once

// The network-pattern endpoint of a workstation: joins one reliable-multicast group (PGM over
// UDP encapsulation, OpenPGM), sends control messages as authenticated datagrams and hands every
// accepted datagram to its listeners. Datagrams with a wrong MAC, from a workstation that is not
// configured, replayed or stale are dropped and logged (rate-limited).
//
// The transport keeps state (a receive window) for every sender it hears. It hears only the
// senders whose datagrams passed those checks, at most as many as a byte budget allows
// (WQNPSessionGate): a session's packets reach it through a kernel filter once the client read
// one of its datagrams on a second socket of the group and took it; those read there before are
// handed out from there. A host without the key makes no state at all.
//
// Such a host can still write into a session the transport carries (its id travels in clear):
// the filter lets through only packets whose sequence numbers lie near what the session has
// shown, and counts and logs the others (once a minute). The second socket reads the sessions'
// datagrams too; one the transport does not hand out within a moment, or a datagram from the
// transport that fails the checks, shows that its window there was disturbed: the session leaves
// the transport until it has forgotten it, and its datagrams are handed out from the second
// socket meanwhile. A configured workstation is heard whatever is written into its session.
//
// Threads:
// - connect, send, stop and disconnect may be called from any thread (the pattern window's
//   user-interface thread in the program); send calls are serialised;
// - one receiving thread ("wq-wqnp") runs every receive and dispatch step and so calls every slot
//   of the three signals. Slots must not block: while they run no datagram is read.

#include <cstdint>
#include <memory>
#include <string>

#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include "wqnp/wqnp_control.h"
#include "wqnp/wqnp_datagram.h"
#include "wqnp/wqnp_settings.h"
#include "xutil/timestamp.h"

namespace wq {

class WQNPClient : public sigc::trackable {
public:
    /** `clock` times the reminders of a missing key and the counts of implausible packets in
     *  the log; it must outlive the client. */
    explicit WQNPClient(WQNPSettings settings, const Clock& clock = SystemClock());
    /** disconnect(). */
    ~WQNPClient();
    WQNPClient(const WQNPClient&) = delete;
    WQNPClient& operator=(const WQNPClient&) = delete;

    /**
     * Joins `group` (dotted IPv4 multicast address) on data port `port` (0: the default port;
     * every member of a group uses the same) and starts the receiving thread. A second call
     * replaces the socket. False, logged, when there is no key, the group is not a multicast
     * address or the transport refuses.
     */
    bool connect(const std::string& group, uint16_t port);
    /** Sends one datagram on channel `name`; false when the body is MAX_PAYLOAD_SIZE bytes or
     *  longer, the name 128 or longer, or there is no connection and reconnecting fails. */
    bool send(const std::string& name, const std::string& body);
    /** Stops the receiving thread (bounded); true when it is gone. */
    bool stop();
    /** Stops the thread and closes the socket. */
    void disconnect();
    bool connected() const;

    /** Every accepted datagram. */
    sigc::signal<void, std::shared_ptr<WQNPMessage>> packetReceived;
    sigc::signal<void, PatternControlMessagePtr> patternCommandReceived;
    sigc::signal<void, ViewerControlMessagePtr> viewerCommandReceived;

    /** Datagrams dropped by the checks since the start (for tests and diagnostics). */
    uint64_t droppedCount() const;
    /** Senders' sessions the transport may keep state for: this workstation's own, and those
     *  whose datagrams passed the checks (bounded by a byte budget). */
    size_t sessionCount() const;
    /** Of those, the sessions whose datagrams the transport hands out now: let through, caught
     *  up with (it handed out one of theirs) and not taken off it. */
    size_t carriedCount() const;
    /** Packets the system dropped before the transport read them since the connection (those of
     *  sessions not let through, and any for which its socket had no room). */
    uint64_t transportDrops() const;
    /** Packets of sessions the transport carries whose sequence numbers lay outside what the
     *  session had shown, since the start: written into the session by someone else, they never
     *  reached the transport. Logged once a minute. */
    uint64_t implausibleCount() const;
    /** Sessions taken off the transport since the start because their window there was
     *  disturbed (someone else's packets within the bounds reached it); their datagrams are
     *  taken from the second socket as they arrive until the transport has forgotten them. */
    uint64_t distrustedCount() const;

    /** Hands one received datagram to the checks and the signals, as the receiving thread does.
     *  `nowUs`: local time in microseconds since 1970. */
    WQNPCheck dispatch(const uint8_t* data, size_t size, uint64_t nowUs);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/** Whether the reliable-multicast transport can be started in this process. */
bool is_PGM_supported();

} // namespace wq
