#include "messaging/mbc_handler.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
/** What one read asks of the socket: several small messages come in with one call. */
constexpr size_t kReadChunk = 64 * 1024;

std::chrono::microseconds ToDuration(const TimeValue& value)
{
    return std::chrono::seconds(value.seconds) + std::chrono::microseconds(value.microseconds);
}

/** Waits until the socket is ready for `events` or the deadline passes (errno ETIME then). */
bool WaitReady(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            errno = ETIME;
            return false;
        }
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<int64_t>(ms, 60000)));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

/** What a message weighs in its queue: its name, payload and a fixed share for the rest. */
uint64_t WeightOf(const WQMBMessage& message)
{
    return WQMBHeader::kSize + message.msg_id().text().size() + message.payload_len();
}

using concurrency::Overflow;
using concurrency::PopResult;
using concurrency::PushResult;
using concurrency::QueueLimits;

} // namespace

#define MBC_LOG(...) WQ_LOG(m_log, 400, kLogCode, __VA_ARGS__)

WQMBSvcHandler::WQMBSvcHandler(ACE_Reactor* reactor, const WQMBTimings& timings)
    : ACE_Event_Handler(reactor),
      m_log(log4cpp::Category::getInstance("wq.common.wqmb.client")),
      m_timings(timings),
      m_outbound(QueueLimits{timings.outboundCount, timings.outboundBytes}, Overflow::Refuse),
      m_inbound(QueueLimits{timings.inboundCount, timings.inboundBytes}, Overflow::Refuse)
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
    // Requests and replies are small and answered at once: waiting to fill a segment only
    // adds latency.
    int on = 1;
    m_stream.set_option(IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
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
    const uint64_t weight = WeightOf(*message);
    if (m_outbound.push(std::move(message), weight) != PushResult::Queued)
        return false;
    // Sending here spares a hand-off to a reactor thread per message. When another thread is
    // writing, or the socket cannot take everything at once, the notification makes a reactor
    // thread run the output step, which sends the rest in order.
    std::unique_lock<std::timed_mutex> drain(m_outputMutex, std::try_to_lock);
    if (drain.owns_lock()) {
        const Flush result = flushOutbound(false);
        drain.unlock();
        if (result == Flush::Drained)
            return true;
        if (result == Flush::Failed) {
            // As when the output step fails: the message was queued, the connection closes.
            handle_close(ACE_INVALID_HANDLE, ACE_Event_Handler::WRITE_MASK);
            return true;
        }
    }
    return reactor()->notify(this, ACE_Event_Handler::WRITE_MASK) != -1;
}

std::pair<int, WQMBSvcHandler::Message> WQMBSvcHandler::dequeueOutbound()
{
    if (!isRunning("dequeueOutbound"))
        return {-1, nullptr};
    Message message;
    switch (m_outbound.pop(message, std::chrono::milliseconds(0))) {
    case PopResult::Taken: return {static_cast<int>(m_outbound.count()), std::move(message)};
    case PopResult::TimedOut: return {0, nullptr};
    case PopResult::Closed: break;
    }
    return {-1, nullptr};
}

bool WQMBSvcHandler::enqueueInbound(Message message)
{
    if (!isRunning("enqueueInbound"))
        return false;
    // A full queue holds this step (and so the reading of the socket) until the caller retrieves
    // messages: TCP then holds the broker back instead of this process growing.
    const uint64_t weight = WeightOf(*message);
    for (;;) {
        switch (m_inbound.push(message, weight, std::chrono::milliseconds(100))) {
        case PushResult::Queued: return true;
        case PushResult::Closed: return false;
        case PushResult::Refused:
        case PushResult::Dropped: break;
        }
        if (m_interrupted || m_closed)
            return false;
        // The taker may be asleep: what the queue holds is its to take.
        if (m_onArrival)
            m_onArrival();
        if (!m_inboundFullLogged) {
            m_inboundFullLogged = true;
            MBC_LOG("Inbound queue full (%zu messages, %llu bytes): reading paused until messages are retrieved.",
                    m_inbound.count(), static_cast<unsigned long long>(m_inbound.bytes()));
        }
    }
}

void WQMBSvcHandler::interrupt()
{
    m_interrupted = true;
}

bool WQMBSvcHandler::endSending(std::chrono::steady_clock::time_point deadline)
{
    // One deadline for the whole ending: the wait for an output step under way, every queued
    // message's send and the peer's close all end by it. Past it the connection is cut, which
    // also ends a reactor thread's wait to send, so that disconnecting does not wait either.
    {
        std::unique_lock<std::timed_mutex> drain(m_outputMutex, deadline);
        if (!drain.owns_lock() || (!m_closed && flushOutbound(true, deadline) != Flush::Drained)) {
            cut();
            return false;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        if (!m_closed && m_stream.get_handle() != ACE_INVALID_HANDLE)
            ACE_OS::shutdown(m_stream.get_handle(), ACE_SHUTDOWN_WRITE);
    }
    // The peer answers what it has read, sees the end and closes; the input step reads to that
    // end, so that no unread byte is left to turn the final close into a reset.
    std::unique_lock<std::mutex> lock(m_closeMutex);
    if (m_closedSignal.wait_until(lock, deadline, [this] { return m_closed.load(); }))
        return true;
    lock.unlock();
    cut();
    return false;
}

void WQMBSvcHandler::cut()
{
    // Without the socket lock: a writer holds it while it waits for room, and the shut-down
    // is what ends that wait. The descriptor stays open until the handler goes.
    const ACE_HANDLE handle = m_stream.get_handle();
    if (!m_closed && handle != ACE_INVALID_HANDLE)
        ACE_OS::shutdown(handle, ACE_SHUTDOWN_BOTH);
}

std::pair<int, WQMBSvcHandler::Message> WQMBSvcHandler::dequeueInbound(const TimeValue* timeout)
{
    if (!isRunning("dequeueInbound"))
        return {-1, nullptr};
    // Without a time-out the wait goes on in bounded steps until a message or the close.
    const auto step = timeout ? std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::seconds(timeout->seconds) +
                                    std::chrono::microseconds(timeout->microseconds + 999))
                              : std::chrono::milliseconds(1000);
    for (;;) {
        Message message;
        switch (m_inbound.pop(message, step)) {
        case PopResult::Taken: return {static_cast<int>(m_inbound.count()), std::move(message)};
        case PopResult::Closed: return {-1, nullptr};
        case PopResult::TimedOut:
            if (timeout)
                return {0, nullptr};
            break;
        }
    }
}

int WQMBSvcHandler::handle_output(ACE_HANDLE)
{
    try {
        std::lock_guard<std::timed_mutex> drain(m_outputMutex);
        if (flushOutbound(true) == Flush::Drained)
            return 0;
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

WQMBSvcHandler::Flush WQMBSvcHandler::flushOutbound(bool wait, Deadline by)
{
    for (;;) {
        if (m_pendingSent < m_pendingLength) {
            bool blocked = false;
            if (!sendPending(wait, blocked, by)) {
                if (blocked)
                    return Flush::Blocked;
                MBC_LOG("Failed to deliver message to WQMB server.");
                return Flush::Failed;
            }
        }
        auto [status, message] = dequeueOutbound();
        if (status == -1) {
            MBC_LOG("Failed to retrieve message, syserr: %s.", std::strerror(errno));
            return Flush::Failed;
        }
        if (!message)
            return Flush::Drained;
        try {
            m_pendingLength = marshalInto(*message, m_pending);
        } catch (const BaseException&) {
            MBC_LOG("Failed on packet marshalling");
            MBC_LOG("Failed to deliver message to WQMB server.");
            return Flush::Failed;
        }
        m_pendingSent = 0;
    }
}

bool WQMBSvcHandler::sendPending(bool wait, bool& blocked, Deadline by)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_closed)
        return false;
    const int fd = m_stream.get_handle();
    // One message may take several sends; all of them share one time limit, and none goes past
    // the caller's deadline.
    const Deadline deadline = std::min<Deadline>(std::chrono::steady_clock::now() + ToDuration(m_timings.sendLimit), by);
    while (m_pendingSent < m_pendingLength) {
        const ssize_t n = ::send(fd, m_pending.data() + m_pendingSent, m_pendingLength - m_pendingSent,
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            m_pendingSent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait) {
                blocked = true;
                return false;
            }
            if (WaitReady(fd, POLLOUT, deadline))
                continue;
        }
        return false;
    }
    m_pendingLength = m_pendingSent = 0;
    // A large message leaves a large buffer behind: give it back.
    if (m_pending.capacity() > 4 * kReadChunk)
        std::vector<uint8_t>().swap(m_pending);
    return true;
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
        // Every message that one read brought in goes to the queue in this upcall; the reactor
        // calls again only for bytes still in the socket.
        do {
            Message message = receiveMessage();
            if (!message) {
                MBC_LOG("failed to received a whole message.");
                return -1;
            }
            if (!enqueueInbound(std::move(message))) {
                MBC_LOG("failed to put message to inbound-queue.");
                return -1;
            }
        } while (m_inEnd > m_inStart);
        if (m_onArrival)
            m_onArrival();
        return 0;
    } catch (BaseException& e) {
        WQ_RETHROW(e);
    }
}

int WQMBSvcHandler::fill(size_t need, Deadline deadline)
{
    if (m_inEnd - m_inStart >= need)
        return 1;
    if (m_inCapacity - m_inStart < need) {
        const size_t held = m_inEnd - m_inStart;
        if (m_inCapacity < need) {
            const size_t capacity = std::max(need, kReadChunk);
            auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
            if (held > 0)
                std::memcpy(bigger.get(), m_in.get() + m_inStart, held);
            m_in = std::move(bigger);
            m_inCapacity = capacity;
        } else {
            if (held > 0)
                std::memmove(m_in.get(), m_in.get() + m_inStart, held);
        }
        m_inStart = 0;
        m_inEnd = held;
    }
    const int fd = m_stream.get_handle();
    while (m_inEnd - m_inStart < need) {
        const ssize_t n = ::recv(fd, m_in.get() + m_inEnd, m_inCapacity - m_inEnd, MSG_DONTWAIT);
        if (n > 0) {
            m_inEnd += static_cast<size_t>(n);
            continue;
        }
        if (n == 0)
            return 0;
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || !WaitReady(fd, POLLIN, deadline))
            return -1;
    }
    return 1;
}

WQMBSvcHandler::Message WQMBSvcHandler::receiveMessage()
{
    // One time limit for the whole message, header and rest.
    const Deadline deadline = std::chrono::steady_clock::now() + ToDuration(m_timings.receiveLimit);
    int result = fill(WQMBHeader::kSize, deadline);
    if (result == 0)
        return nullptr;
    if (result < 0) {
        MBC_LOG("Failed to receive data, syserr: %s.", std::strerror(errno));
        return nullptr;
    }
    const WQMBHeader lengths = WQMBHeader::Lengths(m_in.get() + m_inStart);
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
    result = fill(WQMBHeader::kSize + rest, deadline);
    if (result == 0)
        return nullptr;
    if (result < 0) {
        const int error = errno;
        MBC_LOG("Failed to receive data, syserr: [%s], errno: [%d]", std::strerror(error), error);
        return nullptr;
    }
    const uint8_t* header = m_in.get() + m_inStart;
    m_inStart += WQMBHeader::kSize + rest;
    Message message;
    try {
        message = demarshal(header, header + WQMBHeader::kSize, rest);
        if (!message)
            MBC_LOG("Failed on demarshalling.");
    } catch (const BaseException&) {
        MBC_LOG("Failed on demarshalling.");
    }
    if (m_inStart == m_inEnd) {
        m_inStart = m_inEnd = 0;
        // A large message leaves a large buffer behind: give it back.
        if (m_inCapacity > 4 * kReadChunk) {
            m_in.reset();
            m_inCapacity = 0;
        }
    }
    return message;
}

int WQMBSvcHandler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    if (m_closed.exchange(true))
        return 0;
    // Closing discards what the queues still hold and wakes every waiter.
    for (concurrency::BoundedQueue<Message>* queue : {&m_outbound, &m_inbound}) {
        queue->clear();
        queue->close();
    }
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
    {
        std::lock_guard<std::mutex> lock(m_closeMutex);
    }
    m_closedSignal.notify_all();
    if (m_onArrival)
        m_onArrival();
    return 0;
}

} // namespace wq

#undef MBC_LOG
