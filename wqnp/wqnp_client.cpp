#include "wqnp/wqnp_client.h"

#include <poll.h> // before the transport's header, which offers its poll helper only then

// The transport's headers spell C99's restrict, which C++ compilers know as __restrict; they
// define it away for g++ only, so clang (the fuzz build) is given the keyword it knows.
#if defined(__clang__) && !defined(restrict)
#define restrict __restrict
#define PGM_RESTRICT_DEFINED
#include <pgm/pgm.h>
#undef restrict
#else
#include <pgm/pgm.h>
#endif

#include <openssl/rand.h>
#include <linux/sock_diag.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include <log4cpp/Category.hh>

#include "messaging/local_address.h"
#include "wqnp/wqnp_receive_guard.h"
#include "wqnp/wqnp_session_gate.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/logging.h"
#include "xutil/xml_routine.h"

namespace wq {

namespace {

constexpr int kInfo = 600;
constexpr int kWarning = 400;
constexpr int kError = 300;
constexpr uint32_t kInfoCode = 0x020100B0;
constexpr uint32_t kWarningCode = 0x020100A0;
constexpr uint32_t kErrorCode = 0x020100FF;
constexpr uint16_t kDefaultDataPort = 7500;
constexpr int kRateBytesPerSecond = 512 * 1000 / 8; //< 512 kbit/s
constexpr int kMtu = 1500;
constexpr int kWindowPackets = 256;                 //< transmit window, in packets
/** Receive window per sender, in packets: control messages come a few at a time, and what one
 *  sender's window may hold is what the session budget is counted in. */
constexpr int kReceiveWindowPackets = 128;
/** A sender that sends nothing, not even its path messages, for this long is forgotten. */
constexpr int kPeerExpirySeconds = 300;
/** The gate lists a session that long and a little more: then the transport has forgotten it
 *  (it checks its senders on its timers, which the receiving thread runs every second). */
constexpr int kForgottenAfterSeconds = kPeerExpirySeconds + 10;
/** How long the transport may take to hand out a datagram the admission socket has seen and
 *  taken as good: a repair on a local network takes a few tens of milliseconds. Past that the
 *  session's window in the transport is taken as disturbed, and the datagram is handed out from
 *  the admission socket. */
constexpr int64_t kTransportGraceNs = 300'000'000;
/** Datagrams held for that grace at most (some 180 kB): past that the oldest is handed out. */
constexpr size_t kMaxHeld = 256;
/** The transport's filter follows the senders at most this often (attaching it costs the
 *  kernel a check of the whole program). */
constexpr int64_t kFollowIntervalNs = 20'000'000;
/** How often the implausible packets are counted in the log. */
constexpr TimeValue kImplausibleLogInterval(60, 0);
/** How often a client without its key says so again while it is asked to connect. */
constexpr TimeValue kNoKeyReminder(60, 0);
/** What the transport may keep for all senders' sessions together. */
constexpr size_t kSessionBudgetBytes = 16u << 20;
/** Packets the admission socket hands over per round before the transport's turn. */
constexpr int kAdmissionBatch = 256;
/** How many datagrams just taken are remembered to know a second copy of one. */
constexpr size_t kRecentDatagrams = 64;

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.wqnp");
}

WQNPSessionGate MakeGate()
{
    return WQNPSessionGate(kSessionBudgetBytes, WQNPSessionGate::SessionBytes(kReceiveWindowPackets, kMtu),
                           int64_t{kForgottenAfterSeconds} * 1000000000);
}

/** Whether sequence number `a` comes before `b` (they wrap around). */
bool SequenceBefore(uint32_t a, uint32_t b)
{
    return static_cast<int32_t>(a - b) < 0;
}

/** A session as the log names it: its id and source port. */
std::string SessionText(const WQNPSession& session)
{
    char text[24];
    const auto& g = session.gsi;
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x.%u", g[0], g[1], g[2], g[3], g[4], g[5],
                  static_cast<unsigned>(session.sourcePort));
    return text;
}

const char* PacketTypeText(uint8_t type)
{
    switch (static_cast<WQNPPacketType>(type)) {
    case WQNPPacketType::OriginalData: return "data";
    case WQNPPacketType::RepairData: return "repair";
    case WQNPPacketType::SourcePath: return "path message";
    case WQNPPacketType::NakConfirm: return "repair confirmation";
    default: return "packet";
    }
}

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool AttachFilter(int fd, const std::vector<sock_filter>& program)
{
    sock_fprog filter{static_cast<unsigned short>(program.size()), const_cast<sock_filter*>(program.data())};
    return ::setsockopt(fd, SOL_SOCKET, SO_ATTACH_FILTER, &filter, sizeof filter) == 0;
}

/** A datagram socket on the group alone, with `filter`; -1 when the system refuses. */
int OpenGroupSocket(const sockaddr_storage& group, uint32_t interfaceIndex, uint16_t udpPort,
                    const std::vector<sock_filter>& filter)
{
    if (group.ss_family != AF_INET)
        return -1;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const int on = 1, off = 0;
    sockaddr_in address = reinterpret_cast<const sockaddr_in&>(group);
    address.sin_port = htons(udpPort);
    ip_mreqn membership{};
    membership.imr_multiaddr = address.sin_addr;
    membership.imr_ifindex = static_cast<int>(interfaceIndex);
    // The transport binds the port for reuse by port (all sockets on it must); being bound to the
    // group's address, this socket is no candidate for the unicast packets of the port.
    const bool ready = AttachFilter(fd, filter) && ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0
        && ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) == 0
        && ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off) == 0
        && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
        && ::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) == 0;
    if (!ready) {
        ::close(fd);
        return -1;
    }
    return fd;
}

uint64_t NowUs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

bool InitPgm()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        // The transport's own messages go to our log, not to standard error.
        pgm_log_set_handler(
            [](const int level, const char* message, void*) {
                WQ_LOG(Log(), level >= PGM_LOG_LEVEL_ERROR ? kError : level >= PGM_LOG_LEVEL_WARNING ? 400 : kInfo,
                       level >= PGM_LOG_LEVEL_ERROR ? kErrorCode : kInfoCode, "pgm: %s", message ? message : "");
            },
            nullptr);
        pgm_error_t* error = nullptr;
        ready = pgm_init(&error);
        if (!ready) {
            WQ_LOG(Log(), kError, kErrorCode, "pgm_init failed: %s", error ? error->message : "?");
            if (error)
                pgm_error_free(error);
        }
    });
    return ready;
}

/** Frees an OpenPGM error when it goes out of scope. */
struct PgmError {
    pgm_error_t* error = nullptr;
    ~PgmError() { reset(); }
    const char* text() const { return error && error->message ? error->message : "unknown"; }
    void reset()
    {
        if (error)
            pgm_error_free(error);
        error = nullptr;
    }
};

template <typename T>
bool SetOption(pgm_sock_t* socket, int option, const T& value)
{
    return pgm_setsockopt(socket, IPPROTO_PGM, option, &value, sizeof value);
}

} // namespace

struct WQNPClient::Impl {
    Impl(WQNPClient& owner, WQNPSettings settings, const Clock& clock)
        : m_owner(owner), m_settings(settings), m_clock(clock), m_guard(std::move(settings)),
          m_gate(MakeGate())
    {
    }

    pgm_sock_t* open(const std::string& group, uint16_t port);
    void receive(const concurrency::StopToken& stop);
    /** Checks the datagrams of sessions the transport does not let through yet, and hands out
     *  those of sessions catching up. */
    void admit();
    /** A packet of a session the transport carries, read off the admission socket (sent from
     *  IPv4 `source`). */
    void inspectCarried(const uint8_t* packet, size_t size, const WQNPPacket& read, uint32_t source, int64_t nowNs);
    /** Hands out a datagram the transport delivered for `session` with sequence `sequence`. */
    void deliver(const WQNPSession& session, uint32_t sequence, const uint8_t* data, size_t size);
    /** Keeps a datagram of a session the transport carries until the transport hands it out;
     *  true when it passed the checks and was not held already. */
    bool hold(const WQNPPacket& read, int64_t nowNs);
    /** The transport handed out the datagram of `sender` stamped `stamp`: what was held of
     *  that sender up to it is done with. */
    void release(uint32_t sender, uint64_t stamp);
    /** Hands out what the transport has not handed out within its grace; `waitMs` is shortened
     *  to when the next held datagram's grace ends. */
    void takeOverdue(int64_t nowNs, int& waitMs);
    /** Takes `session` off the transport: its window there was disturbed (`why`). What was held
     *  of it is handed out, and its datagrams are taken from the admission socket as they come
     *  until the transport has forgotten it. */
    void distrust(const WQNPSession& session, const char* why);
    /** The transport's filter follows what the sessions have shown, when that is `due` (or was
     *  before), at most every kFollowIntervalNs. */
    void follow(int64_t nowNs, bool due = false);
    void noteImplausible(const WQNPPacket& read);
    bool attachTransportFilter();
    /** Closes the admission socket and empties the list (the transport's socket is closed). */
    void forgetSessions();
    void logDrop(WQNPCheck check, const uint8_t* data, size_t size);
    bool isRecentCopy(const uint8_t* datagram) const;
    void remember(const uint8_t* datagram);

    WQNPClient& m_owner;
    const WQNPSettings m_settings;
    const Clock& m_clock;
    std::mutex m_noKeyMutex;
    TimeValue m_noKeyReported; //< when the missing key was last said; zero: never
    std::string m_group;
    uint16_t m_port = 0;

    std::mutex m_socketMutex; //< guards m_socket against a close while sending
    pgm_sock_t* m_socket = nullptr;
    std::atomic<int> m_transportFd{-1}; //< the transport's receiving socket (its own)
    int m_admissionFd = -1; //< ours: every session's data on the group, for the checks
    int m_wakeFd = -1;
    concurrency::ActiveObject m_thread{"wq-wqnp"};

    std::mutex m_sendMutex;
    WQNPStamp m_stamp;

    // The receiving thread's (and connect's while no thread runs).
    WQNPReceiveGuard m_guard;
    WQNPSessionGate m_gate;
    /** A session just let through. Which of its packets reached the transport's socket after the
     *  filter named it is known only when the transport hands out its first one: the transport
     *  starts its window there. Until then the admission socket (which sees them all) hands them
     *  out; from then on the transport alone, skipping by sequence number what the admission
     *  socket handed out already. */
    struct CatchingUp {
        WQNPSession session;
        uint32_t next;                //< the sequence number after the last one handed out
        bool transportStarted = false; //< the transport handed out one of the session's packets
    };
    std::vector<CatchingUp> m_catchingUp; //< bounded by the gate's capacity
    CatchingUp* catchingUp(const WQNPSession& session)
    {
        const auto found = std::find_if(m_catchingUp.begin(), m_catchingUp.end(),
                                        [&](const CatchingUp& c) { return c.session == session; });
        return found == m_catchingUp.end() ? nullptr : &*found;
    }
    /** Forgets the sessions the gate no longer lets through. */
    void forgetLeftSessions()
    {
        std::erase_if(m_catchingUp, [&](const CatchingUp& c) { return !m_gate.admitted(c.session); });
        recount();
    }
    std::array<std::array<uint8_t, kWQNPMacSize>, kRecentDatagrams> m_recent{};
    size_t m_recentNext = 0;
    int64_t m_lastExpiryNs = 0;
    std::atomic<size_t> m_sessions{0};
    std::atomic<size_t> m_carried{0};
    /** The counts that sessionCount and carriedCount give. */
    void recount()
    {
        m_sessions = m_gate.size();
        m_carried = m_gate.admittedCount()
            - static_cast<size_t>(std::count_if(m_catchingUp.begin(), m_catchingUp.end(),
                                                [](const CatchingUp& c) { return !c.transportStarted; }));
    }
    std::optional<WQNPSession> m_own; //< this workstation's own session
    /** A datagram of a session the transport carries that the admission socket read first and
     *  that passed the checks. */
    struct Held {
        WQNPSession session;
        uint32_t sender;
        uint64_t stamp;
        std::array<uint8_t, kWQNPDatagramSize> datagram;
        int64_t heldNs;
    };
    std::deque<Held> m_held; //< in the order read; bounded by kMaxHeld
    int64_t m_lastFollowNs = 0;
    bool m_followDue = false;
    std::atomic<uint64_t> m_implausible{0};
    std::atomic<uint64_t> m_distrusted{0};
    TimeValue m_implausibleLogged; //< when the implausible packets were last counted in the log; zero: never
    uint64_t m_implausibleSinceLog = 0;

    std::atomic<uint64_t> m_dropped{0};
    std::chrono::steady_clock::time_point m_lastDropLog{};
    uint64_t m_dropsSinceLog = 0;
};

pgm_sock_t* WQNPClient::Impl::open(const std::string& group, uint16_t port)
{
    PgmError error;
    const std::string network = m_settings.interfaceText + ";" + group;
    pgm_addrinfo_t* info = nullptr;
    if (!pgm_getaddrinfo(network.c_str(), nullptr, &info, &error.error)) {
        WQ_LOG(Log(), kError, kErrorCode, "connect_for_receiver: bind() failed: Error = %s", error.text());
        return nullptr;
    }
    std::unique_ptr<pgm_addrinfo_t, void (*)(pgm_addrinfo_t*)> infoHolder(info, pgm_freeaddrinfo);
    if (info->ai_recv_addrs_len == 0 || info->ai_send_addrs_len == 0) {
        WQ_LOG(Log(), kError, kErrorCode, "connect_for_receiver: no group address in %s", network.c_str());
        return nullptr;
    }
    // The admission socket is on the group before the transport is, so that no datagram of a
    // session arriving meanwhile misses both.
    m_admissionFd = OpenGroupSocket(info->ai_recv_addrs[0].gsr_group, info->ai_recv_addrs[0].gsr_interface,
                                    m_settings.udpPort, WQNPSessionGate::admissionFilter());
    for (unsigned i = 1; i < info->ai_recv_addrs_len && m_admissionFd >= 0; ++i) {
        ip_mreqn membership{};
        membership.imr_multiaddr = reinterpret_cast<const sockaddr_in&>(info->ai_recv_addrs[i].gsr_group).sin_addr;
        membership.imr_ifindex = static_cast<int>(info->ai_recv_addrs[i].gsr_interface);
        if (::setsockopt(m_admissionFd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0) {
            ::close(m_admissionFd);
            m_admissionFd = -1;
        }
    }
    if (m_admissionFd < 0) {
        WQ_LOG(Log(), kError, kErrorCode, "connect_for_receiver: admission socket: %s", std::strerror(errno));
        return nullptr;
    }
    pgm_sock_t* socket = nullptr;
    auto fail = [&](const char* what) {
        WQ_LOG(Log(), kError, kErrorCode, "%s failed: Error = %s", what, error.text());
        if (socket != nullptr)
            pgm_close(socket, false);
        forgetSessions();
        return nullptr;
    };
    if (!pgm_socket(&socket, AF_INET, SOCK_SEQPACKET, IPPROTO_UDP, &error.error))
        return fail("connect_for_sender: socket()");
    const int udpPort = m_settings.udpPort;
    const int heartbeat[] = {pgm_msecs(100), pgm_msecs(100),  pgm_msecs(100), pgm_msecs(100), pgm_msecs(1300),
                             pgm_secs(7),    pgm_secs(16),    pgm_secs(25),   pgm_secs(30)};
    const bool configured =
        SetOption(socket, PGM_UDP_ENCAP_UCAST_PORT, udpPort) && SetOption(socket, PGM_UDP_ENCAP_MCAST_PORT, udpPort)
        && SetOption(socket, PGM_MTU, kMtu) && SetOption(socket, PGM_TXW_SQNS, kWindowPackets)
        && SetOption(socket, PGM_TXW_MAX_RTE, kRateBytesPerSecond)
        && SetOption(socket, PGM_AMBIENT_SPM, static_cast<int>(pgm_secs(30)))
        && pgm_setsockopt(socket, IPPROTO_PGM, PGM_HEARTBEAT_SPM, heartbeat, sizeof heartbeat)
        && SetOption(socket, PGM_RXW_SQNS, kReceiveWindowPackets)
        && SetOption(socket, PGM_PEER_EXPIRY, static_cast<int>(pgm_secs(kPeerExpirySeconds)))
        && SetOption(socket, PGM_SPMR_EXPIRY, static_cast<int>(pgm_msecs(250)))
        && SetOption(socket, PGM_NAK_BO_IVL, static_cast<int>(pgm_msecs(50)))
        && SetOption(socket, PGM_NAK_RPT_IVL, static_cast<int>(pgm_secs(2)))
        && SetOption(socket, PGM_NAK_RDATA_IVL, static_cast<int>(pgm_secs(2)))
        && SetOption(socket, PGM_NAK_DATA_RETRIES, 50) && SetOption(socket, PGM_NAK_NCF_RETRIES, 50);
    if (!configured)
        return fail("connect_for_sender: setsockopt()");

    pgm_sockaddr_t address{};
    address.sa_port = port != 0 ? port : kDefaultDataPort;
    uint8_t identity[16];
    uint16_t sourcePort = 0;
    if (RAND_bytes(identity, sizeof identity) != 1 || RAND_bytes(reinterpret_cast<uint8_t*>(&sourcePort), 2) != 1)
        return fail("connect_for_sender: random session identity");
    address.sa_addr.sport = static_cast<uint16_t>(sourcePort | 0x400);
    // The transport refuses a source port equal to the data port (one connection in 32768 drew
    // it and failed).
    if (address.sa_addr.sport == address.sa_port)
        address.sa_addr.sport = static_cast<uint16_t>(address.sa_addr.sport ^ 1);
    if (!pgm_gsi_create_from_data(&address.sa_addr.gsi, identity, sizeof identity))
        return fail("connect_for_sender: session identity");
    pgm_interface_req_t interfaceRequest{};
    interfaceRequest.ir_interface = info->ai_recv_addrs[0].gsr_interface;
    std::memcpy(&interfaceRequest.ir_address, &info->ai_send_addrs[0].gsr_addr, sizeof(sockaddr_storage));
    if (!pgm_bind3(socket, &address, sizeof address, &interfaceRequest, sizeof interfaceRequest, &interfaceRequest,
                   sizeof interfaceRequest, &error.error))
        return fail("connect_for_sender: bind()");
    for (unsigned i = 0; i < info->ai_recv_addrs_len; ++i) {
        if (!pgm_setsockopt(socket, IPPROTO_PGM, PGM_JOIN_GROUP, &info->ai_recv_addrs[i], sizeof(group_req)))
            return fail("connect_for_receiver: setsockopt()");
    }
    if (!pgm_setsockopt(socket, IPPROTO_PGM, PGM_SEND_GROUP, &info->ai_send_addrs[0], sizeof(group_req))
        || !SetOption(socket, PGM_MULTICAST_LOOP, 1) || !SetOption(socket, PGM_MULTICAST_HOPS, 16)
        || !SetOption(socket, PGM_NOBLOCK, 1))
        return fail("connect_for_sender: setsockopt()");
    if (!pgm_connect(socket, &error.error))
        return fail("connect_for_sender: connect()");
    // From here the transport hears only sessions on the gate's list, this one's own first.
    int transportFd = -1;
    socklen_t size = sizeof transportFd;
    WQNPSession own;
    std::copy(std::begin(address.sa_addr.gsi.identifier), std::end(address.sa_addr.gsi.identifier), own.gsi.begin());
    own.sourcePort = address.sa_addr.sport;
    // Its first packet will carry sequence 0.
    m_gate.admit(own, SteadyNs(), 0xffffffffu, true);
    m_own = own;
    recount();
    if (!pgm_getsockopt(socket, IPPROTO_PGM, PGM_RECV_SOCK, &transportFd, &size))
        return fail("connect_for_receiver: getsockopt()");
    m_transportFd = transportFd;
    if (!attachTransportFilter())
        return fail("connect_for_receiver: session filter");
    // What reached the transport's socket before the filter did is dropped unread: the admission
    // socket holds it too.
    uint8_t discard[kMtu * 2];
    for (int queued = 0; queued < kAdmissionBatch * 4; ++queued)
        if (::recv(m_transportFd, discard, sizeof discard, MSG_DONTWAIT) < 0)
            break;
    WQ_LOG(Log(), kInfo, kInfoCode, "connect_for_sender success : sender : %u", static_cast<unsigned>(address.sa_addr.sport));
    return socket;
}

void WQNPClient::Impl::forgetSessions()
{
    if (m_admissionFd >= 0)
        ::close(m_admissionFd);
    m_admissionFd = -1;
    m_transportFd = -1; // the transport closes its own
    m_gate = MakeGate();
    m_catchingUp.clear();
    m_held.clear();
    m_own.reset();
    m_sessions = 0;
    m_carried = 0;
}

bool WQNPClient::Impl::attachTransportFilter()
{
    recount();
    if (AttachFilter(m_transportFd, m_gate.transportFilter()))
        return true;
    WQ_LOG(Log(), kError, kErrorCode, "recv: the session filter cannot be attached: %s", std::strerror(errno));
    return false;
}

void WQNPClient::Impl::admit()
{
    uint8_t packet[kMtu * 2];
    for (int i = 0; i < kAdmissionBatch; ++i) {
        sockaddr_in from{};
        socklen_t fromSize = sizeof from;
        const ssize_t received = ::recvfrom(m_admissionFd, packet, sizeof packet, MSG_DONTWAIT,
                                            reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (received < 0)
            return;
        const size_t size = static_cast<size_t>(received);
        const uint32_t source = from.sin_family == AF_INET ? ntohl(from.sin_addr.s_addr) : 0;
        WQNPPacket read;
        if (!ReadWQNPPacket(packet, size, read))
            continue;
        const int64_t now = SteadyNs();
        if (m_gate.admitted(read.session)) {
            inspectCarried(packet, size, read, source, now);
            continue;
        }
        if (!read.isData())
            continue;
        WQNPMessage message;
        if (read.payloadSize == kWQNPDatagramSize
            && m_guard.inspect(read.payload, read.payloadSize, NowUs(), message) == WQNPCheck::Accepted
            && m_gate.admit(read.session, now, read.sequence, m_own && read.session == *m_own)) {
            // A datagram of the session passes the checks: the transport may keep state for it
            // now (unless the list is full, or the transport may still hold a disturbed window of
            // it). It hears the session from before the datagram is handed out, so that what the
            // sender sends in answer reaches it.
            m_gate.comesFrom(read.session, source);
            m_catchingUp.push_back({read.session, read.sequence + 1});
            attachTransportFilter();
        }
        m_owner.dispatch(read.payload, read.payloadSize, NowUs());
    }
}

void WQNPClient::Impl::inspectCarried(const uint8_t* packet, size_t size, const WQNPPacket& read, uint32_t source,
                                      int64_t nowNs)
{
    const WQNPVerdict verdict = m_gate.classify(packet, size);
    if (verdict == WQNPVerdict::Implausible)
        noteImplausible(read);
    else if (verdict == WQNPVerdict::Passes)
        m_gate.heard(read.session, nowNs);
    if (read.type == static_cast<uint8_t>(WQNPPacketType::SourcePath)) {
        if (verdict == WQNPVerdict::Passes && m_gate.showedPath(read.session, read.sequence))
            follow(nowNs, true);
        else if (verdict == WQNPVerdict::Implausible && m_gate.pathFellBehind(read.session, packet, size))
            distrust(read.session, "its path messages lie behind the counter taken first");
        return;
    }
    if (!read.isData())
        return;
    CatchingUp* late = catchingUp(read.session);
    if (late == nullptr || late->transportStarted) {
        if (hold(read, nowNs) && m_gate.comesFrom(read.session, source))
            attachTransportFilter(); // this workstation's own session, whose first datagram is back
        return;
    }
    // The transport has not handed out a packet of the session yet: the admission socket does.
    if (SequenceBefore(read.sequence, late->next))
        return; // handed out already
    if (m_owner.dispatch(read.payload, read.payloadSize, NowUs()) == WQNPCheck::Accepted
        && verdict == WQNPVerdict::Passes) {
        late->next = read.sequence + 1;
        if (m_gate.showed(read.session, read.sequence))
            follow(nowNs, true);
    }
}

void WQNPClient::Impl::deliver(const WQNPSession& session, uint32_t sequence, const uint8_t* data, size_t size)
{
    if (m_gate.departed(session))
        return; // its datagrams come from the admission socket now, and what it held came from there
    if (catchingUp(session) != nullptr) {
        // The session's packets that reached the admission socket before this one did are
        // handed out first, in their order.
        admit();
        if (CatchingUp* late = catchingUp(session)) {
            late->transportStarted = true;
            const bool handedOut = SequenceBefore(sequence, late->next);
            if (!handedOut) // the transport is past what the admission socket handed out: it alone has the rest
                std::erase_if(m_catchingUp, [&](const CatchingUp& c) { return c.session == session; });
            recount();
            if (handedOut)
                return;
        }
    }
    const bool copy = data != nullptr && size == kWQNPDatagramSize && isRecentCopy(data);
    const WQNPCheck check = m_owner.dispatch(data, size, NowUs());
    if (check == WQNPCheck::Accepted) {
        release(ClaimedWQNPSender(data), ClaimedWQNPStamp(data));
        if (m_gate.showed(session, sequence))
            follow(SteadyNs(), true);
    } else if (!copy && m_gate.admitted(session)) {
        // A datagram that fails the checks in the transport's window of a session that passed
        // them: packets of someone else reached it.
        distrust(session, WQNPCheckText(check));
    }
}

bool WQNPClient::Impl::hold(const WQNPPacket& read, int64_t nowNs)
{
    WQNPMessage message;
    if (read.payloadSize != kWQNPDatagramSize
        || m_guard.inspect(read.payload, read.payloadSize, NowUs(), message) != WQNPCheck::Accepted)
        return false; // forged or taken already; the transport's copy, if any, is checked there
    for (const Held& held : m_held)
        if (held.sender == message.senderAddress && held.stamp == message.stamp)
            return false; // a second copy (in another packet)
    if (m_held.size() >= kMaxHeld) {
        distrust(m_held.front().session, "it did not hand out what it carried");
        if (!m_gate.admitted(read.session)) { // the session taken off was this one
            m_owner.dispatch(read.payload, read.payloadSize, NowUs());
            return false;
        }
    }
    Held held{read.session, message.senderAddress, message.stamp, {}, nowNs};
    std::copy_n(read.payload, kWQNPDatagramSize, held.datagram.begin());
    m_held.push_back(held);
    return true;
}

void WQNPClient::Impl::release(uint32_t sender, uint64_t stamp)
{
    std::erase_if(m_held, [&](const Held& held) { return held.sender == sender && held.stamp <= stamp; });
}

void WQNPClient::Impl::takeOverdue(int64_t nowNs, int& waitMs)
{
    while (!m_held.empty() && nowNs - m_held.front().heldNs >= kTransportGraceNs)
        distrust(m_held.front().session, "it did not hand out a datagram in time");
    if (!m_held.empty()) {
        const int64_t leftNs = kTransportGraceNs - (nowNs - m_held.front().heldNs);
        waitMs = std::min<int>(waitMs, static_cast<int>((leftNs + 999999) / 1000000));
    }
}

void WQNPClient::Impl::distrust(const WQNPSession& session, const char* why)
{
    if (m_gate.depart(session, SteadyNs())) {
        ++m_distrusted;
        attachTransportFilter();
        WQ_LOG(Log(), kWarning, kWarningCode,
               "recv: the transport's window of session %s was disturbed (%s); its datagrams are taken as they "
               "arrive until the transport has forgotten it",
               SessionText(session).c_str(), why);
    }
    std::erase_if(m_catchingUp, [&](const CatchingUp& c) { return c.session == session; });
    recount();
    std::vector<Held> taken;
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (it->session == session) {
            taken.push_back(*it);
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    // In the order they were sent: an earlier stamp after a later one would be a replay.
    std::sort(taken.begin(), taken.end(), [](const Held& x, const Held& y) { return x.stamp < y.stamp; });
    WQNPMessage unused;
    for (const Held& held : taken)
        if (m_guard.inspect(held.datagram.data(), held.datagram.size(), NowUs(), unused) == WQNPCheck::Accepted)
            m_owner.dispatch(held.datagram.data(), held.datagram.size(), NowUs());
}

void WQNPClient::Impl::follow(int64_t nowNs, bool due)
{
    m_followDue = m_followDue || due;
    if (!m_followDue || nowNs - m_lastFollowNs < kFollowIntervalNs)
        return;
    m_lastFollowNs = nowNs;
    m_followDue = false;
    if (m_gate.follow())
        attachTransportFilter();
}

void WQNPClient::Impl::noteImplausible(const WQNPPacket& read)
{
    ++m_implausible;
    ++m_implausibleSinceLog;
    const TimeValue now = m_clock.Now();
    if (m_implausibleLogged != TimeValue() && now - m_implausibleLogged < kImplausibleLogInterval)
        return;
    WQ_LOG(Log(), kError, kErrorCode,
           "recv: implausible packet dropped (%s of session %s, unlike what the session showed), %llu dropped "
           "since the last line",
           PacketTypeText(read.type), SessionText(read.session).c_str(),
           static_cast<unsigned long long>(m_implausibleSinceLog));
    m_implausibleLogged = now;
    m_implausibleSinceLog = 0;
}

bool WQNPClient::Impl::isRecentCopy(const uint8_t* datagram) const
{
    const uint8_t* mac = datagram + kWQNPMacOffset;
    return std::any_of(m_recent.begin(), m_recent.end(),
                       [&](const auto& seen) { return std::equal(seen.begin(), seen.end(), mac); });
}

void WQNPClient::Impl::remember(const uint8_t* datagram)
{
    std::copy_n(datagram + kWQNPMacOffset, kWQNPMacSize, m_recent[m_recentNext].begin());
    m_recentNext = (m_recentNext + 1) % m_recent.size();
}

void WQNPClient::Impl::logDrop(WQNPCheck check, const uint8_t* data, size_t size)
{
    ++m_dropped;
    ++m_dropsSinceLog;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDropLog < std::chrono::seconds(1))
        return;
    const uint32_t claimed = data != nullptr && size >= kWQNPAddressOffset + 4 ? ClaimedWQNPSender(data) : 0;
    WQ_LOG(Log(), kError, kErrorCode, "recv: datagram dropped (%s), claimed sender %s, %llu dropped since the last line",
           WQNPCheckText(check), IPv4Text(claimed).c_str(), static_cast<unsigned long long>(m_dropsSinceLog));
    m_lastDropLog = now;
    m_dropsSinceLog = 0;
}

void WQNPClient::Impl::receive(const concurrency::StopToken& stop)
{
    XmlLibraryUse xmlUse;
    while (!stop.stopRequested()) {
        admit();
        const int64_t now = SteadyNs();
        follow(now);
        if (now - m_lastExpiryNs > 1000000000) {
            m_lastExpiryNs = now;
            if (m_gate.expire(now)) {
                attachTransportFilter();
                forgetLeftSessions();
            }
        }
        int timeoutMs = 1000;
        size_t length = 0;
        PgmError error;
        pgm_msgv_t message{};
        const int status = pgm_recvmsg(m_socket, &message, 0, &length, &error.error);
        switch (status) {
        case PGM_IO_STATUS_NORMAL: {
            const pgm_sk_buff_t* skb = message.msgv_len == 1 ? message.msgv_skb[0] : nullptr;
            if (skb == nullptr || length != kWQNPDatagramSize || skb->len != length) {
                WQ_LOG(Log(), kError, kErrorCode, "recv: not a complete message???");
                ++m_dropped;
                continue;
            }
            WQNPSession session;
            std::copy(std::begin(skb->tsi.gsi.identifier), std::end(skb->tsi.gsi.identifier), session.gsi.begin());
            session.sourcePort = ntohs(skb->tsi.sport);
            deliver(session, skb->sequence, static_cast<const uint8_t*>(skb->data), skb->len);
            continue;
        }
        case PGM_IO_STATUS_RESET:
            WQ_LOG(Log(), kInfo, kInfoCode, "recv: Session was terminated");
            continue;
        case PGM_IO_STATUS_TIMER_PENDING:
        case PGM_IO_STATUS_RATE_LIMITED: {
            timeval remaining{};
            socklen_t size = sizeof remaining;
            const int option = status == PGM_IO_STATUS_TIMER_PENDING ? PGM_TIME_REMAIN : PGM_RATE_REMAIN;
            if (pgm_getsockopt(m_socket, IPPROTO_PGM, option, &remaining, &size))
                timeoutMs = static_cast<int>(remaining.tv_sec * 1000 + (remaining.tv_usec + 999) / 1000);
            break;
        }
        case PGM_IO_STATUS_WOULD_BLOCK:
            break;
        default:
            WQ_LOG(Log(), kError, kErrorCode, "recv: recv() failed: Error = %s", error.text());
            if (!stop.waitFor(std::chrono::milliseconds(100)))
                return;
            continue;
        }
        // The transport has handed out all it could: what it still holds back past its grace is
        // handed out from the admission socket.
        takeOverdue(SteadyNs(), timeoutMs);
        pollfd fds[9]{};
        int count = 7;
        pgm_poll_info(m_socket, fds, &count, POLLIN);
        fds[count].fd = m_wakeFd;
        fds[count].events = POLLIN;
        fds[count + 1].fd = m_admissionFd;
        fds[count + 1].events = POLLIN;
        ::poll(fds, count + 2, std::min(std::max(timeoutMs, 1), 1000));
    }
}

WQNPClient::WQNPClient(WQNPSettings settings, const Clock& clock)
    : m_impl(std::make_unique<Impl>(*this, std::move(settings), clock))
{
}

WQNPClient::~WQNPClient()
{
    disconnect();
}

bool WQNPClient::connect(const std::string& group, uint16_t port)
{
    if (m_impl->m_settings.key.empty()) {
        // Callers retry on a timer, every second or so: a missing setting is said once, then as a
        // reminder at most once a minute, the attempt with it.
        const TimeValue now = m_impl->m_clock.Now();
        std::lock_guard<std::mutex> lock(m_impl->m_noKeyMutex);
        if (m_impl->m_noKeyReported == TimeValue() || now - m_impl->m_noKeyReported >= kNoKeyReminder) {
            m_impl->m_noKeyReported = now;
            WQ_LOG(Log(), kInfo, kInfoCode, "WQNPClient::connect %s:%d", group.c_str(), static_cast<int>(port));
            WQ_LOG(Log(), kError, kErrorCode,
                   "WQNPClient::connect: no shared key is configured; the network pattern stays off");
        }
        return false;
    }
    WQ_LOG(Log(), kInfo, kInfoCode, "WQNPClient::connect %s:%d", group.c_str(), static_cast<int>(port));
    uint32_t groupAddress = 0;
    if (!ParseIPv4(group, groupAddress) || (groupAddress >> 28) != 0xE) {
        WQ_LOG(Log(), kError, kErrorCode, "WQNPClient::connect: %s is not a multicast group address", group.c_str());
        return false;
    }
    if (!InitPgm())
        return false;
    disconnect();
    m_impl->m_guard.begin(NowUs()); // no receiving thread runs until the start below
    pgm_sock_t* socket = m_impl->open(group, port);
    if (socket == nullptr) {
        WQ_LOG(Log(), kError, kErrorCode, "WQNPClient::connect: connect_for_sender failed: Error = %d", -1);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(m_impl->m_socketMutex);
        m_impl->m_socket = socket;
        m_impl->m_group = group;
        m_impl->m_port = port;
    }
    m_impl->m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int wakeFd = m_impl->m_wakeFd;
    const bool started = m_impl->m_thread.start(
        [impl = m_impl.get()](const concurrency::StopToken& stop) { impl->receive(stop); },
        [wakeFd] {
            const uint64_t one = 1;
            [[maybe_unused]] ssize_t written = ::write(wakeFd, &one, sizeof one);
        });
    if (!started) {
        disconnect();
        return false;
    }
    WQ_LOG(Log(), kInfo, kInfoCode, "WQNPClient::connect success");
    return true;
}

bool WQNPClient::send(const std::string& name, const std::string& body)
{
    std::lock_guard<std::mutex> sendLock(m_impl->m_sendMutex);
    if (body.size() >= MAX_PAYLOAD_SIZE) {
        WQ_LOG(Log(), kError, kErrorCode, "send: str.length() >= MAX_PAYLOAD_SIZE");
        return false;
    }
    uint32_t sender = m_impl->m_settings.localAddress;
    if (sender == 0)
        sender = GetLocalHostAddress().get_ip_address();
    std::vector<uint8_t> datagram;
    if (!PackWQNPDatagram(name, body, sender, m_impl->m_stamp.next(NowUs()), m_impl->m_settings.key, datagram)) {
        WQ_LOG(Log(), kError, kErrorCode, "send: the datagram cannot be built (no key, or the name is too long)");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_impl->m_socketMutex);
    if (m_impl->m_socket == nullptr) {
        WQ_LOG(Log(), kError, kErrorCode, "send: connect_for_sender failed: Error = %d", -1);
        return false;
    }
    for (int attempt = 0; attempt < 20; ++attempt) {
        size_t sent = 0;
        const int status = pgm_send(m_impl->m_socket, datagram.data(), datagram.size(), &sent);
        if (status == PGM_IO_STATUS_NORMAL) {
            WQ_LOG(Log(), kInfo, kInfoCode, "send: send() success, sender : %d", 0);
            return true;
        }
        if (status != PGM_IO_STATUS_RATE_LIMITED && status != PGM_IO_STATUS_WOULD_BLOCK
            && status != PGM_IO_STATUS_CONGESTION)
            break;
        ::usleep(10000);
    }
    WQ_LOG(Log(), kError, kErrorCode, "send: send() failed: Error = %d", -1);
    return false;
}

bool WQNPClient::stop()
{
    return m_impl->m_thread.stop();
}

void WQNPClient::disconnect()
{
    m_impl->m_thread.shutdown();
    std::lock_guard<std::mutex> lock(m_impl->m_socketMutex);
    if (m_impl->m_socket != nullptr) {
        WQ_LOG(Log(), kInfo, kInfoCode, "disconnect success");
        pgm_close(m_impl->m_socket, true);
        m_impl->m_socket = nullptr;
    }
    if (m_impl->m_wakeFd >= 0) {
        ::close(m_impl->m_wakeFd);
        m_impl->m_wakeFd = -1;
    }
    m_impl->forgetSessions();
}

bool WQNPClient::connected() const
{
    std::lock_guard<std::mutex> lock(m_impl->m_socketMutex);
    return m_impl->m_socket != nullptr;
}

uint64_t WQNPClient::droppedCount() const
{
    return m_impl->m_dropped.load();
}

size_t WQNPClient::sessionCount() const
{
    return m_impl->m_sessions.load();
}

size_t WQNPClient::carriedCount() const
{
    return m_impl->m_carried.load();
}

uint64_t WQNPClient::implausibleCount() const
{
    return m_impl->m_implausible.load();
}

uint64_t WQNPClient::distrustedCount() const
{
    return m_impl->m_distrusted.load();
}

uint64_t WQNPClient::transportDrops() const
{
    std::lock_guard<std::mutex> lock(m_impl->m_socketMutex);
    const int fd = m_impl->m_transportFd;
    if (fd < 0)
        return 0;
    uint32_t memory[SK_MEMINFO_VARS]{};
    socklen_t size = sizeof memory;
    if (::getsockopt(fd, SOL_SOCKET, SO_MEMINFO, memory, &size) != 0)
        return 0;
    return memory[SK_MEMINFO_DROPS];
}

WQNPCheck WQNPClient::dispatch(const uint8_t* data, size_t size, uint64_t nowUs)
{
    // The first datagrams of a session may come both from the admission socket and from the
    // transport: the second copy is no replay worth a line.
    if (data != nullptr && size == kWQNPDatagramSize && m_impl->isRecentCopy(data))
        return WQNPCheck::Replayed;
    auto message = std::make_shared<WQNPMessage>();
    const WQNPCheck check = m_impl->m_guard.check(data, size, nowUs, *message);
    if (check != WQNPCheck::Accepted) {
        m_impl->logDrop(check, data, size);
        return check;
    }
    m_impl->remember(data);
    WQ_LOG(Log(), kInfo, kInfoCode, "recv: success, from %s", IPv4Text(message->senderAddress).c_str());
    packetReceived.emit(message);
    if (message->name == kWQNPPatternChannel) {
        auto control = std::make_shared<PatternControlMessage>(message->body);
        if (control->valid())
            patternCommandReceived.emit(control);
        else
            WQ_LOG(Log(), kError, kErrorCode, "recv: pattern control is not well-formed XML; dropped");
    } else if (message->name == kWQNPViewerChannel) {
        auto control = std::make_shared<ViewerControlMessage>(message->body);
        if (control->valid())
            viewerCommandReceived.emit(control);
        else
            WQ_LOG(Log(), kError, kErrorCode, "recv: viewer control is not well-formed XML; dropped");
    }
    return check;
}

bool is_PGM_supported()
{
    return InitPgm();
}

} // namespace wq
