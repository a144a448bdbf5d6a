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
#include <sys/eventfd.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <vector>

#include <log4cpp/Category.hh>

#include "messaging/local_address.h"
#include "wqnp/wqnp_receive_guard.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/logging.h"
#include "xutil/xml_routine.h"

namespace wq {

namespace {

constexpr int kInfo = 600;
constexpr int kError = 300;
constexpr uint32_t kInfoCode = 0x020100B0;
constexpr uint32_t kErrorCode = 0x020100FF;
constexpr uint16_t kDefaultDataPort = 7500;
constexpr int kRateBytesPerSecond = 512 * 1000 / 8; //< 512 kbit/s
constexpr int kMtu = 1500;
constexpr int kWindowPackets = 256;                 //< receive and transmit window, in packets

log4cpp::Category& Log()
{
    return log4cpp::Category::getInstance("wq.vms.lumoplayer.wqnp");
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
    explicit Impl(WQNPClient& owner, WQNPSettings settings)
        : m_owner(owner), m_settings(settings), m_guard(std::move(settings))
    {
    }

    pgm_sock_t* open(const std::string& group, uint16_t port);
    void receive(const concurrency::StopToken& stop);
    void logDrop(WQNPCheck check, const std::vector<uint8_t>& datagram);

    WQNPClient& m_owner;
    const WQNPSettings m_settings;
    std::atomic<bool> m_noKeyReported{false};
    std::string m_group;
    uint16_t m_port = 0;

    std::mutex m_socketMutex; //< guards m_socket against a close while sending
    pgm_sock_t* m_socket = nullptr;
    int m_wakeFd = -1;
    concurrency::ActiveObject m_thread{"wq-wqnp"};

    std::mutex m_sendMutex;
    WQNPStamp m_stamp;

    WQNPReceiveGuard m_guard; //< the receiving thread's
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
    pgm_sock_t* socket = nullptr;
    if (!pgm_socket(&socket, AF_INET, SOCK_SEQPACKET, IPPROTO_UDP, &error.error)) {
        WQ_LOG(Log(), kError, kErrorCode, "connect_for_sender: socket() failed: Error = %s", error.text());
        return nullptr;
    }
    auto fail = [&](const char* what) {
        WQ_LOG(Log(), kError, kErrorCode, "%s failed: Error = %s", what, error.text());
        pgm_close(socket, false);
        return nullptr;
    };
    const int udpPort = m_settings.udpPort;
    const int heartbeat[] = {pgm_msecs(100), pgm_msecs(100),  pgm_msecs(100), pgm_msecs(100), pgm_msecs(1300),
                             pgm_secs(7),    pgm_secs(16),    pgm_secs(25),   pgm_secs(30)};
    const bool configured =
        SetOption(socket, PGM_UDP_ENCAP_UCAST_PORT, udpPort) && SetOption(socket, PGM_UDP_ENCAP_MCAST_PORT, udpPort)
        && SetOption(socket, PGM_MTU, kMtu) && SetOption(socket, PGM_TXW_SQNS, kWindowPackets)
        && SetOption(socket, PGM_TXW_MAX_RTE, kRateBytesPerSecond)
        && SetOption(socket, PGM_AMBIENT_SPM, static_cast<int>(pgm_secs(30)))
        && pgm_setsockopt(socket, IPPROTO_PGM, PGM_HEARTBEAT_SPM, heartbeat, sizeof heartbeat)
        && SetOption(socket, PGM_RXW_SQNS, kWindowPackets)
        && SetOption(socket, PGM_PEER_EXPIRY, static_cast<int>(pgm_secs(300)))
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
    WQ_LOG(Log(), kInfo, kInfoCode, "connect_for_sender success : sender : %u", static_cast<unsigned>(address.sa_addr.sport));
    return socket;
}

void WQNPClient::Impl::logDrop(WQNPCheck check, const std::vector<uint8_t>& datagram)
{
    ++m_dropped;
    ++m_dropsSinceLog;
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastDropLog < std::chrono::seconds(1))
        return;
    uint32_t claimed = 0;
    if (datagram.size() >= kWQNPAddressOffset + 4)
        for (int i = 0; i < 4; ++i)
            claimed = (claimed << 8) | datagram[kWQNPAddressOffset + i];
    WQ_LOG(Log(), kError, kErrorCode, "recv: datagram dropped (%s), claimed sender %s, %llu dropped since the last line",
           WQNPCheckText(check), IPv4Text(claimed).c_str(), static_cast<unsigned long long>(m_dropsSinceLog));
    m_lastDropLog = now;
    m_dropsSinceLog = 0;
}

void WQNPClient::Impl::receive(const concurrency::StopToken& stop)
{
    XmlLibraryUse xmlUse;
    std::vector<uint8_t> buffer(kMtu * 2);
    while (!stop.stopRequested()) {
        int timeoutMs = 1000;
        size_t length = 0;
        PgmError error;
        const int status = pgm_recv(m_socket, buffer.data(), buffer.size(), 0, &length, &error.error);
        switch (status) {
        case PGM_IO_STATUS_NORMAL: {
            if (length != kWQNPDatagramSize) {
                WQ_LOG(Log(), kError, kErrorCode, "recv: not a complete message???");
                ++m_dropped;
                continue;
            }
            m_owner.dispatch(buffer.data(), length, NowUs());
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
        pollfd fds[8]{};
        int count = 7;
        pgm_poll_info(m_socket, fds, &count, POLLIN);
        fds[count].fd = m_wakeFd;
        fds[count].events = POLLIN;
        ::poll(fds, count + 1, std::min(std::max(timeoutMs, 1), 1000));
    }
}

WQNPClient::WQNPClient(WQNPSettings settings) : m_impl(std::make_unique<Impl>(*this, std::move(settings))) {}

WQNPClient::~WQNPClient()
{
    disconnect();
}

bool WQNPClient::connect(const std::string& group, uint16_t port)
{
    WQ_LOG(Log(), kInfo, kInfoCode, "WQNPClient::connect %s:%d", group.c_str(), static_cast<int>(port));
    uint32_t groupAddress = 0;
    if (m_impl->m_settings.key.empty()) {
        // Callers retry on a timer: said once per client, that is once per setting of the key.
        if (!m_impl->m_noKeyReported.exchange(true))
            WQ_LOG(Log(), kError, kErrorCode,
                   "WQNPClient::connect: no shared key is configured; the network pattern stays off");
        return false;
    }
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

WQNPCheck WQNPClient::dispatch(const uint8_t* data, size_t size, uint64_t nowUs)
{
    auto message = std::make_shared<WQNPMessage>();
    const WQNPCheck check = m_impl->m_guard.check(data, size, nowUs, *message);
    if (check != WQNPCheck::Accepted) {
        m_impl->logDrop(check, std::vector<uint8_t>(data, data + (data ? size : 0)));
        return check;
    }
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
