#include "discovery/control_point.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include <ace/Reactor.h>
#include <log4cpp/Category.hh>

#include "messaging/local_address.h"
#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {

namespace {

constexpr size_t kDatagramSize = 65535;

std::string HostText(const ACE_INET_Addr& address)
{
    char host[INET_ADDRSTRLEN] = "0.0.0.0";
    address.get_host_addr(host, sizeof host);
    return host;
}

/** A UDP socket of its own for one probe, bound to this computer's address. */
class ProbeSocket {
public:
    ProbeSocket() : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        if (m_fd < 0)
            return;
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(GetLocalHostAddress().get_ip_address());
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            // The adapter's address may not be usable for sending (no route): any address.
            local.sin_addr.s_addr = htonl(INADDR_ANY);
            ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        }
    }
    ~ProbeSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ProbeSocket(const ProbeSocket&) = delete;
    ProbeSocket& operator=(const ProbeSocket&) = delete;
    ssize_t sendTo(const std::string& text, const ACE_INET_Addr& to)
    {
        if (m_fd < 0)
            return -1;
        return ::sendto(m_fd, text.data(), text.size(), 0, static_cast<const sockaddr*>(to.get_addr()),
                        static_cast<socklen_t>(to.get_size()));
    }

private:
    int m_fd;
};

/** Sends a unicast search to `target` from `probe`; false (logged) when it does not go out whole. */
bool SendProbe(SSDPMessage& writer, ProbeSocket& probe, const ACE_INET_Addr& target, const std::string& searchTarget)
{
    const std::string text = writer.makeUnicastSearch(HostText(target), target.get_port_number(), searchTarget);
    const ssize_t n = probe.sendTo(text, target);
    if (n < 0 || static_cast<size_t>(n) != text.size()) {
        SSDP_LOG("network error happened, %d.", errno);
        return false;
    }
    return true;
}

} // namespace

ControlPointMcastEventHandler::ControlPointMcastEventHandler(ACE_Reactor* reactor, SSDPCachedTable* cache,
                                                             const DiscoveryConfig& config, const StopSignal& stop)
    : ACE_Event_Handler(reactor), m_cache(cache), m_config(config), m_stop(stop), m_nextSearch(TimeValue::earliest)
{
}

ControlPointMcastEventHandler::~ControlPointMcastEventHandler() = default;

ACE_HANDLE ControlPointMcastEventHandler::get_handle() const
{
    return m_socket.handle();
}

bool ControlPointMcastEventHandler::open(const std::string& interfaceName)
{
    try {
        m_interface = interfaceName;
        m_writer = std::make_shared<SSDPMessage>();
        return JoinAndSchedule(*this, m_socket, m_config, interfaceName, m_timerSet);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        SSDP_LOG("caught std::exception, %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

int ControlPointMcastEventHandler::handle_input(ACE_HANDLE)
{
    std::vector<char> buffer(kDatagramSize + 1, 0);
    ACE_INET_Addr sender;
    const ssize_t n = m_socket.receive(buffer.data(), kDatagramSize, sender, 0);
    if (n < 0) {
        if (n != McastSocket::kTimedOut)
            SSDP_LOG("network error happened, address (%s:%d), %d.", HostText(sender).c_str(),
                     sender.get_port_number(), errno);
        return 0;
    }
    // A datagram that cannot be used is dropped and logged; the handler keeps listening.
    try {
        SSDPHeaders headers;
        std::string startLine;
        if (!ParseDatagram(buffer.data(), static_cast<size_t>(n), headers, startLine))
            return 0;
        if (startLine == kSSDPNotifyLine)
            ApplyNotify(*m_cache, sender, headers);
    } catch (...) {
        LogHandlerException(__FILE__, __LINE__);
    }
    return 0;
}

int ControlPointMcastEventHandler::handle_timeout(const ACE_Time_Value&, const void*)
{
    try {
        if (!removeExpiredAndProbe()) {
            SSDP_LOG("failed to removed expired records");
            return -1;
        }
        if (!searchAll()) {
            SSDP_LOG("failed to searching available device/service.");
            return -1;
        }
        return 0;
    } catch (...) {
        LogHandlerException(__FILE__, __LINE__);
        return -1;
    }
}

bool ControlPointMcastEventHandler::removeExpiredAndProbe()
{
    SSDPCachedTable::EntryList removed;
    if (m_cache->removeExpired(m_config.now().Now(), removed) == 0)
        return true;
    // One wait for all the answers: a peer that plants many short-lived devices must not hold
    // this thread for a probe wait per device.
    std::vector<std::unique_ptr<ProbeSocket>> probes;
    for (const auto& entry : removed) {
        if (probes.size() >= kMaxProbesPerTick || m_stop.raised())
            break;
        ACE_INET_Addr target(static_cast<u_short>(entry->searchport), entry->address.get_ip_address());
        probes.push_back(std::make_unique<ProbeSocket>());
        if (!SendProbe(*m_writer, *probes.back(), target, "ssdp:all")) {
            SSDP_LOG("network error happened, %d.", errno);
            return false;
        }
    }
    if (collectResponses(m_config.probeWait) == -1) {
        SSDP_LOG("network error happened, %d.", errno);
        return false;
    }
    return true;
}


bool ControlPointMcastEventHandler::searchAll()
{
    if (m_config.now().Now() < m_nextSearch)
        return true;
    if (multicastSearch(m_config.searchMx, "ssdp:all") == -1) {
        SSDP_LOG("failed to send out M-SEARCH request.");
        return false;
    }
    m_nextSearch = m_config.now().Now() + m_config.searchPeriod;
    return true;
}

int ControlPointMcastEventHandler::unicastSearch(const TimeValue& limit, const ACE_INET_Addr& target,
                                                 const std::string& searchTarget)
{
    ProbeSocket probe;
    if (!SendProbe(*m_writer, probe, target, searchTarget))
        return -1;
    return collectResponses(limit);
}

int ControlPointMcastEventHandler::multicastSearch(int mx, const std::string& searchTarget)
{
    const std::string text = m_writer->makeMulticastSearch(mx, searchTarget);
    const ssize_t n = m_socket.sendToGroup(text);
    if (n < 0 || static_cast<size_t>(n) != text.size()) {
        SSDP_LOG("network error happened, %d.", errno);
        return -1;
    }
    const TimeValue wait = m_config.searchWait > TimeValue() ? m_config.searchWait : TimeValue(mx + 1, 0);
    return collectResponses(wait);
}

int ControlPointMcastEventHandler::collectResponses(TimeValue limit)
{
    // The wait is real time whatever clock decides expiry: a test's clock may stand still.
    using Steady = std::chrono::steady_clock;
    const auto deadline = Steady::now() + std::chrono::seconds(limit.seconds) +
                          std::chrono::microseconds(limit.microseconds);
    std::vector<char> buffer(kDatagramSize + 1);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        if (left <= 0)
            return 1;
        // A stop ends the wait as if its time had run out.
        const int ready = m_stop.waitReadable(m_socket.handle(), std::chrono::milliseconds(left));
        if (ready == 0 || (ready < 0 && m_stop.raised()))
            return 1;
        std::fill(buffer.begin(), buffer.end(), 0);
        ACE_INET_Addr sender;
        const ssize_t n = ready < 0 ? -1 : m_socket.receive(buffer.data(), kDatagramSize, sender, 0);
        if (n == McastSocket::kTimedOut)
            continue;
        if (n < 0) {
            SSDP_LOG("network error happened, address (%s:%d), %d.", HostText(sender).c_str(),
                     sender.get_port_number(), errno);
            return -1;
        }
        try {
            const std::string text(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(n)));
            SSDPHeaders headers;
            if (text.size() >= 10 && text.compare(0, std::strlen(kSSDPNotifyLine), kSSDPNotifyLine) == 0) {
                // Announcements heard while waiting are kept, not lost.
                std::string startLine;
                if (SSDPMessage::parse(text, headers, startLine) > 0 && startLine == kSSDPNotifyLine)
                    ApplyNotify(*m_cache, sender, headers);
                continue;
            }
            if (!isSearchResponse(headers, text))
                continue;
            SSDPCachedTable::entry_t entry = SSDPCachedTable::entry_t::fromHeaders(headers, m_config.now());
            entry.address = DeviceAddress(sender, entry);
            if (!m_cache->putEntry(entry)) {
                SSDP_LOG("failed to create an entry into cached-DB.");
                return 0;
            }
        } catch (...) {
            // One bad datagram ends neither the wait nor the handler.
            LogHandlerException(__FILE__, __LINE__);
        }
    }
}

bool ControlPointMcastEventHandler::isSearchResponse(SSDPHeaders& headers, const std::string& text)
{
    return IsSearchResponse(text, headers, DiscoveryLog());
}

bool ControlPointMcastEventHandler::queueRequest(const SearchRequest& request)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (m_queueClosed)
            return false;
        m_queue.push_back(std::make_shared<SearchRequest>(request));
    }
    return reactor()->notify(this, ACE_Event_Handler::WRITE_MASK) != -1;
}

std::pair<int, std::shared_ptr<SearchRequest>> ControlPointMcastEventHandler::takeRequest()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_queueClosed)
        return {-1, nullptr};
    if (m_queue.empty())
        return {0, nullptr};
    auto request = m_queue.front();
    m_queue.pop_front();
    return {0, request};
}

int ControlPointMcastEventHandler::handle_output(ACE_HANDLE)
{
    try {
        for (;;) {
            auto [status, request] = takeRequest();
            if (status == -1) {
                SSDP_LOG("failed to retrieve message, errno: %d.", errno);
                return -1;
            }
            if (!request)
                return 0;
            int result = 1;
            if (request->kind == "unicast")
                result = unicastSearch(m_config.probeWait, request->target, request->searchTarget);
            else if (request->kind == "multicast")
                result = multicastSearch(request->mx, request->searchTarget);
            if (result == -1) {
                SSDP_LOG("network error happened, %d.", errno);
                return -1;
            }
            if (result == 0)
                SSDP_LOG("failed to handle M-SEARCH message.");
        }
    } catch (...) {
        LogHandlerException(__FILE__, __LINE__);
        return -1;
    }
}

int ControlPointMcastEventHandler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    if (!m_socket.isOpen())
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queueClosed = true;
        m_queue.clear();
    }
    LeaveAndUnregister(*this, m_socket, m_timerSet);
    reactor()->purge_pending_notifications(this);
    return 0;
}

SSDPControlPoint::SSDPControlPoint(const DiscoveryConfig& config) : DiscoveryService(config) {}

SSDPControlPoint::~SSDPControlPoint() = default;

SSDPControlPoint& SSDPControlPoint::GetInstance()
{
    static SSDPControlPoint instance;
    return instance;
}

bool SSDPControlPoint::start()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return startService([](ControlPointMcastEventHandler& handler) { return handler.open(std::string()); });
}

int SSDPControlPoint::search(SSDPCachedTable::DeviceMap& devices)
{
    try {
        return m_cache.findDevices(devices);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        SSDP_LOG("caught std::exception, %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

} // namespace wq
