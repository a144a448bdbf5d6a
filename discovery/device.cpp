#include "discovery/device.h"

#include <arpa/inet.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include <ace/Reactor.h>
#include <log4cpp/Category.hh>

#include "xutil/exception.h"
#include "xutil/logging.h"

namespace wq {

namespace {

constexpr size_t kDeviceDatagramSize = 65535;

int Random(int below)
{
    if (below <= 0)
        return 0;
    thread_local std::minstd_rand generator{std::random_device{}()};
    return static_cast<int>(generator() % static_cast<unsigned>(below));
}

} // namespace

DeviceMcastEventHandler::DeviceMcastEventHandler(ACE_Reactor* reactor, SSDPCachedTable* cache,
                                                 const DiscoveryConfig& config, const StopSignal& stop)
    : ACE_Event_Handler(reactor),
      m_cache(cache),
      m_config(config),
      m_stop(stop),
      m_bootId(config.now().Now().seconds),
      m_nextAnnounce(TimeValue::earliest)
{
}

DeviceMcastEventHandler::~DeviceMcastEventHandler() = default;

ACE_HANDLE DeviceMcastEventHandler::get_handle() const
{
    return m_socket.handle();
}

bool DeviceMcastEventHandler::open(const SSDPContext& context, const std::string& interfaceName)
{
    return open(context.usn_map, context.headers, context.location, interfaceName);
}

bool DeviceMcastEventHandler::open(const SSDPUsnMap& usnMap, const SSDPHeaders& headers, const std::string& location,
                                   const std::string& interfaceName)
{
    if (usnMap.empty() || location.empty())
        WQ_THROW(InvalidArgumentException);
    try {
        m_headers = headers;
        m_interface = interfaceName;
        m_location = location;
        m_writer = std::make_shared<SSDPMessage>(usnMap);
        return JoinAndSchedule(*this, m_socket, m_config, interfaceName, m_timerSet);
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        SSDP_LOG("caught std::exception, %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

void DeviceMcastEventHandler::pause()
{
    const int us = m_config.pauseBaseUs + Random(m_config.pauseSpreadUs);
    if (us > 0)
        m_stop.sleepFor(std::chrono::microseconds(us));
}

bool DeviceMcastEventHandler::sendAll(const SSDPTexts& texts, bool stopAtFailure)
{
    bool ok = true;
    for (const std::string& text : texts) {
        const ssize_t n = m_socket.sendToGroup(text);
        if (n < 0 || static_cast<size_t>(n) != text.size()) {
            SSDP_LOG("network error happened, %d.", errno);
            ok = false;
            if (stopAtFailure)
                return false;
        }
        pause();
    }
    return ok;
}

int DeviceMcastEventHandler::handle_input(ACE_HANDLE)
{
    std::vector<char> buffer(kDeviceDatagramSize + 1, 0);
    ACE_INET_Addr sender;
    const ssize_t n = m_socket.receive(buffer.data(), kDeviceDatagramSize, sender, 0);
    if (n < 0) {
        if (n != McastSocket::kTimedOut) {
            char host[INET_ADDRSTRLEN] = "0.0.0.0";
            sender.get_host_addr(host, sizeof host);
            SSDP_LOG("network error happened, address (%s:%d), %d.", host, sender.get_port_number(), errno);
        }
        return 0;
    }
    SSDPHeaders headers;
    std::string startLine;
    int result = 0;
    try {
        if (!ParseDatagram(buffer.data(), static_cast<size_t>(n), headers, startLine))
            return 0;
        if (startLine == kSSDPSearchLine) {
            result = answerSearch(headers);
        } else if (startLine == kSSDPNotifyLine) {
            ApplyNotify(*m_cache, sender, headers);
        }
    } catch (...) {
        // A datagram that cannot be used is dropped; the device keeps announcing and answering.
        LogHandlerException(__FILE__, __LINE__);
        return 0;
    }
    if (result == -1) {
        SSDP_LOG("failed to handle M-SEARCH message.");
        return -1;
    }
    return 0;
}

int DeviceMcastEventHandler::answerSearch(const SSDPHeaders& headers)
{
    if (headers.empty() || !IsAcceptableSearch(headers, DiscoveryLog()))
        return 0;
    int delayMs = LeadingNumber(headers.at("MX")) * 1000;
    if (delayMs > m_config.answerDelayCapMs)
        delayMs = m_config.answerDelayCapMs;
    if (delayMs < 1)
        delayMs = std::min(10, std::max(1, m_config.answerDelayCapMs));
    // Every search makes this thread wait: a stop must not wait for a flood of them.
    if (!m_stop.sleepFor(std::chrono::milliseconds(Random(delayMs))))
        return 0;
    int configId;
    {
        std::lock_guard<std::mutex> lock(m_configIdMutex);
        configId = m_configId;
    }
    const SSDPTexts responses = m_writer->makeSearchResponses(m_location, m_config.maxAge, headers.at("ST"),
                                                              m_bootId, configId, m_headers);
    return sendAll(responses, true) ? 1 : -1;
}

int DeviceMcastEventHandler::handle_timeout(const ACE_Time_Value&, const void*)
{
    try {
        if (!announce()) {
            SSDP_LOG("network error happened, %d.", errno);
            return -1;
        }
        SSDPCachedTable::EntryList removed;
        m_cache->removeExpired(m_config.now().Now(), removed);
        return 0;
    } catch (...) {
        LogHandlerException(__FILE__, __LINE__);
        return -1;
    }
}

bool DeviceMcastEventHandler::announce()
{
    if (m_config.now().Now() < m_nextAnnounce)
        return true;
    try {
        int configId;
        {
            std::lock_guard<std::mutex> lock(m_configIdMutex);
            configId = m_configId;
        }
        if (!sendAll(m_writer->makeAlive(m_config.maxAge, m_location, m_bootId, configId, m_headers), true))
            return false;
        m_nextAnnounce = m_config.now().Now() + m_config.announceSpacing;
        return true;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    } catch (const std::exception& e) {
        SSDP_LOG("caught std::exception, %s.", e.what());
        WQ_THROW(UnknownException);
    }
}

int DeviceMcastEventHandler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    if (!m_socket.isOpen())
        return 0;
    int configId;
    {
        std::lock_guard<std::mutex> lock(m_configIdMutex);
        configId = m_configId;
    }
    try {
        sendAll(m_writer->makeByebye(m_bootId, configId), false);
    } catch (...) {
        LogHandlerException(__FILE__, __LINE__);
    }
    LeaveAndUnregister(*this, m_socket, m_timerSet);
    return 0;
}

SSDPDevice::SSDPDevice(const DiscoveryConfig& config) : DiscoveryService(config) {}

SSDPDevice::~SSDPDevice() = default;

SSDPDevice& SSDPDevice::GetInstance()
{
    static SSDPDevice instance;
    return instance;
}

int SSDPDevice::bootId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_handler ? m_handler->bootId() : 0;
}

bool SSDPDevice::start(const SSDPContext& context)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!startService([&context](DeviceMcastEventHandler& handler) { return handler.open(context, std::string()); }))
        return false;
    m_context.uuid = context.uuid;
    m_context.location = context.location;
    m_context.device_type = context.device_type;
    m_context.usn_map = context.usn_map;
    m_context.headers = context.headers;
    return true;
}

} // namespace wq
