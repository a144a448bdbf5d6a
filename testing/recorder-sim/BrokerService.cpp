#include "testing/recorder-sim/BrokerService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "messaging/message.h"
#include "testing/recorder-sim/Connections.h"
#include "xutil/concurrency/BoundedQueue.h"
#include "xutil/exception.h"

namespace wq::sim {

namespace {

/** A client that takes none of the bytes sent to it for this long is behind: its connection is
 *  closed, as a recorder closes it. */
constexpr std::chrono::milliseconds kSendLimit{10000};
/** The notifications waiting for one subscriber, at most: one that stays behind by more is
 *  dropped. Counted by bytes (a notification's wire form and a little for its holder); the
 *  count limit only backs the bytes up, as no notification is smaller than 64 bytes. */
constexpr uint64_t kQueuedBytes = 4 * 1024 * 1024;
constexpr size_t kQueuedNotifications = kQueuedBytes / 64;
constexpr uint64_t kQueuedOverhead = 64;

enum class Sent { Whole = 1, Closed, TimedOut };

} // namespace

struct BrokerService::Connection {
    using Wire = std::shared_ptr<const std::vector<uint8_t>>;

    explicit Connection(int socket) : fd(socket) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    /** Ends the sending and serving threads and closes the socket. */
    ~Connection()
    {
        sender.shutdown();
        worker.shutdown();
        ::close(fd);
    }

    const int fd;
    std::mutex writeMutex;
    std::atomic<bool> subscriber{false};
    /** Subjects named by its subscriptions (guarded by the service mutex); none: every one. */
    std::set<std::string> subjects;
    /** Serves the requests; a stop shuts the socket down, which ends its reads. */
    concurrency::ActiveObject worker{"sim-broker-con"};
    /** The notifications on their way to a subscriber: whoever raises one only queues it. */
    concurrency::BoundedQueue<Wire> outgoing{{kQueuedNotifications, kQueuedBytes}, concurrency::Overflow::Refuse};
    /** Sends the queued notifications, from the first subscription on; its stop closes the
     *  queue and shuts the socket down, which ends a send that waits. */
    concurrency::ActiveObject sender{"sim-broker-out"};
    // Reused from message to message by the serving thread: large messages then cost no
    // allocation each.
    std::vector<uint8_t> body;
    std::string replyBody;
    std::vector<std::vector<uint8_t>> wires;

    /** The bytes whole, unless the peer closes or takes none of them for kSendLimit. */
    Sent sendAll(const void* data, size_t length)
    {
        std::lock_guard<std::mutex> lock(writeMutex);
        const auto* p = static_cast<const uint8_t*>(data);
        auto deadline = std::chrono::steady_clock::now() + kSendLimit;
        while (length > 0) {
            const ssize_t n = ::send(fd, p, length, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                p += n;
                length -= static_cast<size_t>(n);
                deadline = std::chrono::steady_clock::now() + kSendLimit;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
                return Sent::Closed;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return Sent::TimedOut;
            pollfd writable{fd, POLLOUT, 0};
            if (::poll(&writable, 1, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR)
                return Sent::Closed;
        }
        return Sent::Whole;
    }
    /** A reply, or part of one, on the serving thread: false when it did not leave whole. */
    bool sendReply(const void* data, size_t length)
    {
        const Sent sent = sendAll(data, length);
        if (sent == Sent::TimedOut)
            dropBehind("took no reply for 10 s");
        return sent == Sent::Whole;
    }
    bool readAll(void* data, size_t length)
    {
        auto* p = static_cast<uint8_t*>(data);
        while (length > 0) {
            const ssize_t n = ::recv(fd, p, length, 0);
            if (n <= 0)
                return false;
            p += n;
            length -= static_cast<size_t>(n);
        }
        return true;
    }
    /** Closes the connection of a client that stays behind; its serving thread then ends. */
    void dropBehind(const char* what)
    {
        subscriber = false;
        ::shutdown(fd, SHUT_RDWR);
        std::fprintf(stderr, "recorder-sim: a broker client %s: its connection is closed\n", what);
    }
    /** Starts the sender once; false when it cannot run. */
    bool startSending()
    {
        if (sender.running())
            return true;
        return sender.start(
            [this](const concurrency::StopToken& stop) {
                while (!stop.stopRequested()) {
                    Wire wire;
                    const concurrency::PopResult taken = outgoing.pop(wire, std::chrono::milliseconds(500));
                    if (taken == concurrency::PopResult::Closed)
                        return;
                    if (taken != concurrency::PopResult::Taken)
                        continue;
                    const Sent sent = sendAll(wire->data(), wire->size());
                    if (sent == Sent::TimedOut)
                        dropBehind("took no notification for 10 s");
                    if (sent != Sent::Whole) {
                        ::shutdown(fd, SHUT_RDWR);
                        outgoing.close();
                        return;
                    }
                }
            },
            [this] {
                outgoing.close();
                ::shutdown(fd, SHUT_RDWR);
            });
    }
};

namespace {

void Wire(uint8_t type, const std::string& name, const WQMBTransactionID& tid, uint8_t state, uint32_t seq,
          uint8_t receiver, const std::string& body, std::vector<uint8_t>& out, uint8_t bodyType = kBodyXml)
{
    std::shared_ptr<WQMBMessage> m;
    if (type == kMsgNotification)
        m = std::make_shared<WQMBNotification>(WQMBMessageID(name), kPartyRecorder);
    else
        m = std::make_shared<WQMBReply>(WQMBMessageID(name), kPartyRecorder);
    m->setReceiverType(receiver != 0 ? receiver : static_cast<uint8_t>(kPartyWorkstation));
    m->setMsgState(state);
    m->setSeq(seq);
    m->setTid(tid);
    m->setBodyType(bodyType);
    // The payload is only marshalled here, never kept: it can point into `body` uncopied.
    m->setPayload(WQMBBytes(WQMBBytes(), const_cast<char*>(body.data())), static_cast<uint32_t>(body.size()));
    marshalInto(*m, out);
}

// The subject attributes of a subscription body.
std::vector<std::string> SubjectsOf(const std::string& body)
{
    std::vector<std::string> subjects;
    const std::string key = "subject=";
    size_t pos = 0;
    while ((pos = body.find(key, pos)) != std::string::npos) {
        pos += key.size();
        if (pos >= body.size() || (body[pos] != '\'' && body[pos] != '"'))
            continue;
        const size_t end = body.find(body[pos], pos + 1);
        if (end == std::string::npos)
            break;
        subjects.push_back(body.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return subjects;
}

void PutU32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

} // namespace

const std::vector<FaultName<BrokerFault>>& BrokerFaultNames()
{
    static const std::vector<FaultName<BrokerFault>> kNames = {
        {"unknown-type", BrokerFault::UnknownMessageType, "the reply's message type is 0xA4"},
        {"short-name", BrokerFault::ShortName, "the reply's name is 6 bytes long"},
        {"long-name", BrokerFault::LongName, "the reply's name is 201 bytes long"},
        {"empty-payload", BrokerFault::EmptyPayload, "the reply has a payload of 0 bytes"},
        {"stall", BrokerFault::HeaderThenStall, "the reply's header, then nothing"},
        {"close-mid-message", BrokerFault::CloseMidMessage, "part of the reply, then the connection closes"},
        {"oversized-payload", BrokerFault::OversizedPayloadLength, "a header announcing a payload of 2 GiB"},
        {"hold", BrokerFault::HoldReply, "the reply waits until released (30 s at most)"},
        {"malformed-reply", BrokerFault::MalformedXml, "the reply's XML is cut short in the middle"},
    };
    return kNames;
}

BrokerFault BrokerFaultFromText(const std::string& text)
{
    return FaultFromName(BrokerFaultNames(), text, BrokerFault::None);
}

BrokerService::BrokerService(ReplyTable& replies) : m_replies(replies) {}

BrokerService::~BrokerService()
{
    stop();
}

bool BrokerService::start(const std::string& bindAddress, uint16_t port)
{
    if (!m_listener.open(bindAddress, port))
        return false;
    m_port = m_listener.port();
    if (!m_acceptor.start([this](const concurrency::StopToken& stop) { acceptLoop(stop); })) {
        m_listener.close();
        return false;
    }
    return true;
}

void BrokerService::stop()
{
    m_acceptor.shutdown(); // its wait for a connection is 100 ms at most
    m_listener.close();
    dropConnections();
}

void BrokerService::acceptLoop(const concurrency::StopToken& stop)
{
    while (!stop.stopRequested()) {
        ReapFinished(m_mutex, m_connections, [](const Connection& c) { return !c.worker.running(); });
        m_listener.acceptPending(100, [this](int fd) {
            auto connection = std::make_shared<Connection>(fd);
            std::lock_guard<std::mutex> lock(m_mutex);
            // The connection owns its thread and waits for it when it goes.
            const int socket = connection->fd;
            if (connection->worker.start([this, c = connection.get()](const concurrency::StopToken&) { serve(*c); },
                                         [socket] { ::shutdown(socket, SHUT_RDWR); }))
                m_connections.push_back(connection);
        });
    }
}

void BrokerService::dropConnections()
{
    std::list<std::shared_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        connections.swap(m_connections);
    }
    for (auto& c : connections)
        ::shutdown(c->fd, SHUT_RDWR);
    releaseHeld(); // a held reply would keep its serving thread
    connections.clear(); // joins each connection's threads and closes each socket
}

void BrokerService::serve(Connection& connection)
{
    serveRequests(connection);
    ::shutdown(connection.fd, SHUT_RDWR);
    connection.subscriber = false;
    connection.outgoing.close();
}

void BrokerService::serveRequests(Connection& connection)
{
    for (;;) {
        uint8_t header[WQMBHeader::kSize];
        if (!connection.readAll(header, sizeof header))
            return;
        const WQMBHeader lengths = WQMBHeader::Lengths(header);
        if (!lengths.acceptable())
            return;
        // The body grows as its bytes arrive: a peer that announces 16 MiB and stalls costs a
        // chunk, not the announced length.
        std::vector<uint8_t>& body = connection.body;
        const size_t total = size_t(lengths.nameLength) + lengths.payloadLength;
        constexpr size_t kChunk = 64 * 1024;
        body.clear();
        while (body.size() < total) {
            const size_t at = body.size();
            const size_t take = std::min(kChunk, total - at);
            body.resize(at + take);
            if (!connection.readAll(body.data() + at, take))
                return;
        }
        std::shared_ptr<WQMBMessage> message;
        try {
            message = demarshal(header, body.data(), body.size());
        } catch (const BaseException&) {
        }
        if (!message)
            return;
        ReceivedRequest request;
        request.name = message->msg_id().text();
        request.tid = message->tid().text();
        request.type = message->msg_type();
        request.state = message->msg_state();
        request.senderType = message->sender_type();
        request.receiverType = message->receiver_type();
        ReceivedRequest record = request;
        record.payload = message->payloadText();
        if (m_observer)
            m_observer(record);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_received.size() == kReceivedKept)
                m_received.pop_front();
            m_received.push_back(std::move(record));
            ++m_receivedCount;
        }
        m_arrived.notify_all();
        if (message->msg_id().category() == "Register" && connection.startSending()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const std::string& subject : SubjectsOf(message->payloadText()))
                connection.subjects.insert(subject);
            connection.subscriber = true;
        }
        if (!answer(connection, request, *message))
            return;
    }
}

bool BrokerService::takeFault(const std::string& messageName, BrokerFault& fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    fault = BrokerFault::None;
    if (m_fault.fault == BrokerFault::None)
        return false;
    if (!m_fault.messageName.empty() && m_fault.messageName != messageName)
        return false;
    fault = m_fault.fault;
    if (m_fault.once)
        m_fault = FaultSwitch();
    return true;
}

bool BrokerService::answer(Connection& connection, const ReceivedRequest& request, const WQMBMessage& message)
{
    const std::shared_ptr<const Reply> found = m_replies.replyTo(message);
    const Reply& reply = *found;
    const WQMBTransactionID tid(request.tid);
    std::vector<std::vector<uint8_t>>& wires = connection.wires;
    std::string& body = connection.replyBody;
    const auto messagesOf = [](const Reply& r) {
        return r.multiPart ? 2 + r.blocks.size() + (r.withProgress ? 1 : 0) : size_t(1);
    };
    size_t count = messagesOf(reply);
    for (const Reply& more : reply.followUps)
        count += messagesOf(more);
    wires.resize(count);
    size_t next = 0;
    BrokerFault fault = BrokerFault::None;
    const bool faulty = takeFault(request.name, fault);
    // A malformed reply: every XML body cut short in the middle of its markup.
    const auto Wire = [&](uint8_t type, const std::string& name, const auto& id, uint8_t state, uint32_t seq,
                          uint8_t receiver, const std::string& payload, std::vector<uint8_t>& out,
                          uint8_t bodyType = kBodyXml) {
        if (faulty && fault == BrokerFault::MalformedXml && bodyType == kBodyXml)
            return sim::Wire(type, name, id, state, seq, receiver, payload.substr(0, payload.size() / 2), out, bodyType);
        return sim::Wire(type, name, id, state, seq, receiver, payload, out, bodyType);
    };
    const auto compose = [&](const Reply& r) {
        if (r.multiPart) {
            uint32_t seq = 1;
            ComposeBodyInto(body, request.name, "reply", r.result, r.beginContent);
            Wire(kMsgReply, request.name, tid, kStateBegin, seq++, request.senderType, body, wires[next++]);
            for (const ReplyBlock& block : r.blocks)
                Wire(kMsgReply, request.name, tid, kStateProgress, seq++, request.senderType, block.bytes,
                     wires[next++], block.bodyType);
            if (r.withProgress) {
                ComposeBodyInto(body, request.name, "reply", r.result, r.content);
                Wire(kMsgReply, request.name, tid, kStateProgress, seq++, request.senderType, body, wires[next++]);
            }
            ComposeBodyInto(body, request.name, "reply", r.result, r.withProgress ? "" : r.content);
            Wire(kMsgReply, request.name, tid, kStateEnd, seq, request.senderType, body, wires[next++]);
        } else {
            ComposeBodyInto(body, request.name, "reply", r.result, r.content);
            Wire(kMsgReply, request.name, tid, kStateAtomic, 1, request.senderType, body, wires[next++]);
        }
    };
    compose(reply);
    for (const Reply& more : reply.followUps)
        compose(more);

    if (faulty) {
        std::vector<uint8_t>& first = wires.front();
        const uint32_t length = static_cast<uint32_t>(first.size());
        char* p = reinterpret_cast<char*>(first.data());
        switch (fault) {
        case BrokerFault::UnknownMessageType: p[5] = static_cast<char>(0xA4); break;
        case BrokerFault::ShortName: {
            // The header says six bytes of name; the rest of the bytes follow as payload.
            const uint32_t name = 6;
            const uint32_t payload = length - WQMBHeader::kSize - name;
            PutU32(p + WQMBHeader::kNameLengthOffset, name);
            PutU32(p + WQMBHeader::kPayloadLengthOffset, payload);
            break;
        }
        case BrokerFault::LongName: {
            std::string wire(p, WQMBHeader::kSize);
            PutU32(wire.data() + WQMBHeader::kNameLengthOffset, 201);
            PutU32(wire.data() + WQMBHeader::kPayloadLengthOffset, 1);
            wire += std::string("Query.Vantor.Global.") + std::string(181, 'x') + "p";
            return connection.sendReply(wire.data(), wire.size());
        }
        case BrokerFault::EmptyPayload: {
            const uint32_t nameLength = static_cast<uint32_t>(request.name.size());
            PutU32(p + WQMBHeader::kPayloadLengthOffset, 0);
            return connection.sendReply(p, WQMBHeader::kSize + nameLength);
        }
        case BrokerFault::HeaderThenStall:
            connection.sendReply(p, WQMBHeader::kSize);
            // Nothing more: wait for the peer to give up and close.
            {
                char sink[256];
                while (::recv(connection.fd, sink, sizeof sink, 0) > 0) {
                }
            }
            return false;
        case BrokerFault::CloseMidMessage:
            connection.sendReply(p, WQMBHeader::kSize + 5);
            return false;
        case BrokerFault::OversizedPayloadLength:
            PutU32(p + WQMBHeader::kPayloadLengthOffset, 0x7FFFFFFF);
            connection.sendReply(p, length);
            return true;
        case BrokerFault::HoldReply: {
            // The connection's later requests wait behind this reply, as behind a slow recorder.
            std::unique_lock<std::mutex> lock(m_mutex);
            const uint64_t releases = m_releases;
            ++m_held;
            m_released.wait_for(lock, std::chrono::seconds(30), [&] { return m_releases != releases; });
            --m_held;
            break;
        }
        case BrokerFault::MalformedXml:
        case BrokerFault::None: break;
        }
    }
    for (const std::vector<uint8_t>& wire : wires)
        if (!connection.sendReply(wire.data(), wire.size()))
            return false;
    return true;
}

int BrokerService::notify(const std::string& messageName, const std::string& content)
{
    auto wire = std::make_shared<std::vector<uint8_t>>();
    Wire(kMsgNotification, messageName, WQMBTransactionID::Generate(), kStateAtomic, 1, kPartyWorkstation,
         ComposeBody(messageName, "NOTIFICATION", "success", content), *wire);
    const Connection::Wire shared = std::move(wire);
    const uint64_t bytes = shared->size() + kQueuedOverhead;
    // Only queued: each subscriber's sender takes it from there, so that one that stops
    // reading holds up neither the caller (an alarm raised) nor the other subscribers.
    int queued = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& c : m_connections) {
        if (!c->subscriber || !(c->subjects.empty() || c->subjects.count(messageName) != 0))
            continue;
        const concurrency::PushResult pushed = c->outgoing.push(shared, bytes);
        if (pushed == concurrency::PushResult::Queued)
            ++queued;
        else if (pushed == concurrency::PushResult::Refused)
            c->dropBehind("stayed 4 MiB of notifications behind");
    }
    return queued;
}

void BrokerService::releaseHeld()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_releases;
    }
    m_released.notify_all();
}

size_t BrokerService::heldCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

void BrokerService::setFault(const FaultSwitch& fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_fault = fault;
}

std::vector<ReceivedRequest> BrokerService::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::vector<ReceivedRequest>(m_received.begin(), m_received.end());
}

bool BrokerService::waitForRequests(size_t count, std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_arrived.wait_for(lock, limit, [&] { return m_receivedCount >= count; });
}

size_t BrokerService::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (const auto& c : m_connections)
        n += c->worker.running() ? 1 : 0;
    return n;
}

size_t BrokerService::subscriberCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t n = 0;
    for (auto& c : m_connections)
        n += c->subscriber ? 1 : 0;
    return n;
}

} // namespace wq::sim
