#include "messaging/mbc_handler.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <ace/Reactor.h>
#include <log4cpp/Category.hh>

#include "messaging/message.h"
#include "xutil/exception.h"
#include "xutil/logging.h"
#include "xutil/network.h"

namespace wq {

namespace {

constexpr uint32_t kLogCode = 0x040900A0;
constexpr int kSocketBufferSize = 65535;

} // namespace

#define MBC_LOG(...) WQ_LOG(m_log, 400, kLogCode, __VA_ARGS__)

WQMBSvcHandler::WQMBSvcHandler(ACE_Reactor* reactor, const WQMBTimings& timings)
    : ACE_Event_Handler(reactor), m_log(log4cpp::Category::getInstance("wq.common.wqmb.client")), m_timings(timings)
{
}

WQMBSvcHandler::~WQMBSvcHandler()
{
    m_stream.close();
}

int WQMBSvcHandler::open(ACE_SOCK_Stream& stream)
{
    m_stream.set_handle(stream.get_handle());
    stream.set_handle(ACE_INVALID_HANDLE);
    int size = kSocketBufferSize;
    m_stream.set_option(SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    m_stream.set_option(SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    if (reactor() == nullptr || reactor()->register_handler(this, ACE_Event_Handler::READ_MASK) == -1) {
        setState('I');
        return -1;
    }
    setState('R');
    return 0;
}

ACE_HANDLE WQMBSvcHandler::get_handle() const
{
    return m_stream.get_handle();
}

char WQMBSvcHandler::state() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

void WQMBSvcHandler::setState(char state)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state = state;
}

bool WQMBSvcHandler::isRunning(const char*)
{
    if (state() == 'R')
        return true;
    MBC_LOG("Illegal state.");
    return false;
}

bool WQMBSvcHandler::enqueueOutbound(Message message)
{
    if (!isRunning("enqueueOutbound"))
        return false;
    if (!m_outbound.push(std::move(message)))
        return false;
    // The notification makes a reactor thread run the output step.
    return reactor()->notify(this, ACE_Event_Handler::WRITE_MASK) != -1;
}

std::pair<int, WQMBSvcHandler::Message> WQMBSvcHandler::dequeueOutbound()
{
    if (!isRunning("dequeueOutbound"))
        return {-1, nullptr};
    return m_outbound.pop(std::chrono::microseconds(0));
}

bool WQMBSvcHandler::enqueueInbound(Message message)
{
    if (!isRunning("enqueueInbound"))
        return false;
    return m_inbound.push(std::move(message));
}

std::pair<int, WQMBSvcHandler::Message> WQMBSvcHandler::dequeueInbound(const TimeValue* timeout)
{
    if (!isRunning("dequeueInbound"))
        return {-1, nullptr};
    std::optional<std::chrono::microseconds> wait;
    if (timeout != nullptr)
        wait = std::chrono::seconds(timeout->seconds) + std::chrono::microseconds(timeout->microseconds);
    return m_inbound.pop(wait);
}

int WQMBSvcHandler::handle_output(ACE_HANDLE)
{
    try {
        std::lock_guard<std::mutex> drain(m_outputMutex);
        for (;;) {
            auto [status, message] = dequeueOutbound();
            if (status == -1) {
                MBC_LOG("Failed to retrieve message, syserr: %s.", std::strerror(errno));
                break;
            }
            if (!message)
                return 0;
            if (!deliverMessage(message)) {
                MBC_LOG("Failed to deliver message to WQMB server.");
                break;
            }
        }
    } catch (BaseException& e) {
        e.AddLocation(__FILE__, __LINE__);
        handle_close(ACE_INVALID_HANDLE, ACE_Event_Handler::ALL_EVENTS_MASK);
        throw;
    }
    // Closed here rather than left to the reactor: a notification upcall that fails is not
    // followed by a close on every reactor.
    handle_close(ACE_INVALID_HANDLE, ACE_Event_Handler::WRITE_MASK);
    return -1;
}

bool WQMBSvcHandler::deliverMessage(const Message& message)
{
    std::pair<uint32_t, WQMBBytes> wire;
    try {
        wire = marshal(*message);
    } catch (const BaseException&) {
        MBC_LOG("Failed on packet marshalling");
        return false;
    }
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_closed)
        return false;
    // One send may take only part of a large message: go on with the rest within the same
    // time limit, so that a message above the socket buffer's size still goes out whole.
    TimedSocketWriter writer(m_stream, &m_timings.sendLimit);
    size_t sent = 0;
    while (sent < wire.first) {
        const ssize_t n = writer.write(wire.second.get() + sent, wire.first - sent);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

int WQMBSvcHandler::handle_input(ACE_HANDLE)
{
    try {
        Message message = receiveMessage();
        if (!message) {
            MBC_LOG("failed to received a whole message.");
            return -1;
        }
        if (!enqueueInbound(std::move(message))) {
            MBC_LOG("failed to put message to inbound-queue.");
            return -1;
        }
        return 0;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

WQMBSvcHandler::Message WQMBSvcHandler::receiveMessage()
{
    TimedSocketReader reader(m_stream, &m_timings.receiveLimit);
    uint8_t header[WQMBHeader::kSize];
    ssize_t n = reader.read(header, sizeof header);
    if (n == 0)
        return nullptr;
    if (n < 0) {
        MBC_LOG("Failed to receive data, syserr: %s.", std::strerror(errno));
        return nullptr;
    }
    const WQMBHeader lengths = WQMBHeader::Lengths(header);
    // Nothing is allocated for lengths that no acceptable message has: a peer could otherwise
    // make us reserve 4 GiB with one header.
    if (lengths.nameLength > WQMBHeader::kMaxNameLength || lengths.payloadLength > WQMBHeader::kMaxPayloadLength) {
        MBC_LOG("Refused a message with a name of %u and a payload of %u bytes: above the limit.",
                lengths.nameLength, lengths.payloadLength);
        return nullptr;
    }
    const size_t rest = size_t(lengths.nameLength) + lengths.payloadLength;
    if (rest == 0)
        return nullptr;
    std::vector<uint8_t> body(rest);
    n = reader.read(body.data(), rest);
    if (n == 0)
        return nullptr;
    if (n < 0) {
        const int error = errno;
        MBC_LOG("Failed to receive data, syserr: [%s], errno: [%d]", std::strerror(error), error);
        return nullptr;
    }
    try {
        Message message = demarshal(header, body.data(), rest);
        if (!message)
            MBC_LOG("Failed on demarshalling.");
        return message;
    } catch (const BaseException&) {
        MBC_LOG("Failed on demarshalling.");
        return nullptr;
    }
}

int WQMBSvcHandler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    if (m_closed.exchange(true))
        return 0;
    if (!m_outbound.close())
        MBC_LOG("Failed to close outbound-message-queue, syserr: %s.", std::strerror(errno));
    if (!m_inbound.close())
        MBC_LOG("Failed to close inbound-message-queue, syserr: %s.", std::strerror(errno));
    if (reactor() != nullptr)
        reactor()->remove_handler(this, ACE_Event_Handler::ALL_EVENTS_MASK | ACE_Event_Handler::DONT_CALL);
    {
        // The descriptor itself is closed with the handler, so that a reactor thread still
        // reading it can never read a descriptor number that the system has handed out again.
        std::lock_guard<std::mutex> lock(m_socketMutex);
        if (m_stream.get_handle() != ACE_INVALID_HANDLE)
            ACE_OS::shutdown(m_stream.get_handle(), ACE_SHUTDOWN_BOTH);
    }
    setState('I');
    return 0;
}

} // namespace wq
