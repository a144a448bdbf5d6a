/*
 * Runs the client end of one connection on the ACE reactor, with one queue for requests going out
 * and one for responses coming in. A client thread calls enqueue(), which notifies the reactor,
 * and handle_output() then marshals and sends until the queue is empty. Incoming bytes pass from
 * handle_input() through receive_message() and receive_body() into typed messages, which
 * put_received() queues for dequeue(). open() must succeed first, since enqueue() and dequeue()
 * refuse to work unless the state is 'R'. A callback that fails returns -1, on which the reactor
 * calls handle_close().
 */
#include "wqsp2/wqsp2_cli_handler.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <vector>

#include <ace/Reactor.h>
#include <log4cpp/Category.hh>

#include "wqsp2/wqcp2_describe_resp.h"
#include "wqsp2/wqcp2_ptz_auth_resp.h"
#include "wqsp2/wqcp2_query_resp.h"
#include "wqsp2/wqcp2_resp_message.h"
#include "wqsp2/wqcp2_snapshot_resp.h"
#include "wqsp2/wqsp2_stream_message.h"
#include "xutil/logging.h"
#include "xutil/network.h"
#include "xutil/xml_routine.h"

namespace wq {

namespace {

constexpr uint32_t kWarn = 0x040300A0;
constexpr uint32_t kCaught = 0x01A400A0;

int LastError()
{
    return errno;
}

// Every message the handler reads: type, class, whether attributes follow, label.
#define WQSP2_RECEIVED_TYPES(X)                                                                    \
    X(wqsp2::kPlayliveResp, WQCP2PlayliveRespMessage, false, "WQCPMessageType::PLAYLIVE_RESP")      \
    X(wqsp2::kPlaybackResp, WQCP2PlaybackRespMessage, false, "WQCPMessageType::PLAYBACK_RESP")      \
    X(wqsp2::kPauseResp, WQCP2PauseRespMessage, false, "WQCPMessageType::PAUSE_RESP")               \
    X(wqsp2::kResumeResp, WQCP2ResumeRespMessage, false, "WQCPMessageType::RESUME_RESP")            \
    X(wqsp2::kStopResp, WQCP2StopRespMessage, false, "WQCPMessageType::STOP_RESP")                  \
    X(wqsp2::kDescribeResp, WQCP2DescribeRespMessage, true, "WQCPMessageType::DESCRIBE_RESP")       \
    X(wqsp2::kControlResp, WQCP2ControlRespMessage, false, "WQCPMessageType::CONTROL_RESP")         \
    X(wqsp2::kAuthResp, WQCP2AuthRespMessage, false, "WQCPMessageType::AUTH_RESP")                  \
    X(wqsp2::kExportResp, WQCP2ExportRespMessage, false, "WQCPMessageType::EXPORT_RESP")            \
    X(wqsp2::kSnapshotResp, WQCP2SnapshotRespMessage, true, "WQCPMessageType::SNAPSHOT_RESP")       \
    X(wqsp2::kQueryPtzPresetResp, WQCP2QueryPTZPresetRespMessage, true,                            \
      "WQCPMessageType::QUERY_PTZ_PRESET_RESP")                                                    \
    X(wqsp2::kLogPlaybackResp, WQCP2LogPlaybackRespMessage, false,                                 \
      "WQCPMessageType::LOG_PLAYBACK_RESP")                                                        \
    X(wqsp2::kLogSnapshotResp, WQCP2LogSnapshotRespMessage, false,                                 \
      "WQCPMessageType::LOG_SNAPSHOT_RESP")                                                        \
    X(wqsp2::kPlayeventResp, WQCP2PlayeventRespMessage, false, "WQCPMessageType::PLAYEVENT_RESP")   \
    X(wqsp2::kQueryAuthResp, WQCP2QueryAuthRespMessage, true, "WQCPMessageType::QUERY_AUTH_RESP")   \
    X(wqsp2::kPlayliveTranscodeResp, WQCP2PlayliveTranscodeRespMessage, false,                     \
      "WQCPMessageType::PLAYLIVE_TRANSCODE_RESP")                                                  \
    X(wqsp2::kPlaybackTranscodeResp, WQCP2PlaybackTranscodeRespMessage, false,                     \
      "WQCPMessageType::PLAYBACK_TRANSCODE_RESP")                                                  \
    X(wqsp2::kVideoHeader, WQRP2VHeaderMessage, true, "WQCPMessageType::VIDEO_HEADER")             \
    X(wqsp2::kPacket, WQRP2PacketMessage, true, "WQCPMessageType::PACKET")                         \
    X(wqsp2::kStreamCode, WQSP2StreamCodeMessage, true, "WQCPMessageType::STREAM_CODE")           \
    X(wqsp2::kQueryRespData, WQCP2QueryRespData, true, "WQCPMessageType::QUERY_RESP_DATA")         \
    X(wqsp2::kQueryQuantizedRespData, WQCP2QueryQuantizedRespData, true,                           \
      "WQCPMessageType::QUERY_QUANTIZED_RESP_DATA")

} // namespace

// The static reference makes the lookup by name happen once, and C++ guards its first
// initialisation when several threads arrive together.
log4cpp::Category& ClientCategory()
{
    static log4cpp::Category& category = log4cpp::Category::getInstance("wq.common.wqsp2.client");
    return category;
}

// Uses the member m_log, so it works just inside the handler's own methods; the two macros below
// take the category as an argument instead.
#define HLOG(...) WQ_LOG(m_log, 400, kWarn, __VA_ARGS__)

// Internal operations pass a family exception on with their position and turn a standard one
// into an UnknownException.
#define WQSP2_PASS_ON(log)                                                                         \
    catch (BaseException & e)                                                                      \
    {                                                                                              \
        WQ_RETHROW(e);                                                                             \
    }                                                                                              \
    catch (const std::exception& e)                                                                \
    {                                                                                              \
        WQ_LOG(log, 400, kCaught, "caught std::exception: %s.", e.what());                         \
        WQ_THROW(UnknownException);                                                                \
    }

// Reactor callbacks stop every exception and end the connection.
#define WQSP2_CALLBACK_GUARD(log)                                                                  \
    catch (const BaseException& e)                                                                 \
    {                                                                                              \
        e.Report(__FILE__, __LINE__, &(log));                                                      \
        e.Report(__FILE__, __LINE__, nullptr);                                                     \
        return -1;                                                                                 \
    }                                                                                              \
    catch (const std::exception& e)                                                                \
    {                                                                                              \
        WQ_LOG(log, 400, kCaught, "caught std::exception: %s.", e.what());                         \
        return -1;                                                                                 \
    }                                                                                              \
    catch (...)                                                                                    \
    {                                                                                              \
        WQ_LOG(log, 400, kCaught, "caught unknown exception.");                                    \
        return -1;                                                                                 \
    }

// A null clock selects the system clock. The outbound queue is bounded by count alone, as its byte
// limit is the largest 64-bit value and requests are queued with weight 0; the inbound queue is
// bounded by count and by body bytes.
WQSP2ClientHandler::WQSP2ClientHandler(const Clock* clock, const WQSP2HandlerLimits& limits)
    : Base(nullptr, nullptr, ACE_Reactor::instance()),
      m_log(ClientCategory()),
      m_clock(clock ? *clock : SystemClock()),
      m_limits(limits),
      m_outbound(limits.outboundCount, UINT64_MAX),
      m_inbound(limits.inboundCount, limits.inboundBytes)
{
}

WQSP2ClientHandler::~WQSP2ClientHandler()
{
    // The reactor may already be gone when the owner deletes the handler; the base's shutdown
    // must not reach it.
    reactor(nullptr);
    // After handle_close() the ACE handle is already invalid and this has no effect; it matters
    // for a handler deleted while its connection is still open.
    peer().close();
}

// Client threads and the reactor thread both use the state, hence the lock. The answer can be out
// of date as soon as it is returned, so callers still have to handle a queue that closes after the
// check.
char WQSP2ClientHandler::state() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

void WQSP2ClientHandler::set_state(char state)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_state = state;
}

// Callers that need an open connection pass true to have a refusal logged; handle_close() passes
// false because being called again after closing is normal there.
bool WQSP2ClientHandler::running(bool logIfNot)
{
    if (state() == 'R')
        return true;
    if (logIfNot)
        HLOG("illegal state.");
    return false;
}

int WQSP2ClientHandler::open(void*)
{
    int size = kSocketBufferSize;
    peer().set_option(SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    peer().set_option(SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    if (!reactor() || reactor()->register_handler(this, ACE_Event_Handler::READ_MASK) == -1) {
        set_state('I');
        return -1;
    }
    set_state('R');
    return 0;
}

// Touches just the inbound queue and leaves state and socket alone. If the reactor thread is
// waiting in put_received(), its put fails, handle_input() returns -1 and the normal path through
// handle_close() does the rest.
void WQSP2ClientHandler::interrupt()
{
    m_inbound.deactivate();
}

// Returns the count given by the queue, or -1 when not running or when the put fails. Success
// means queued, not sent: a later marshalling or sending failure shows itself as the end of the
// connection.
int WQSP2ClientHandler::enqueue(Request request)
{
    try {
        if (!running(true))
            return -1;
        const int count = m_outbound.put(std::move(request), 0, false);
        // The error is copied before any logging, because the logging calls may themselves change
        // errno.
        if (count < 0) {
            const int error = LastError();
            if (error == EWOULDBLOCK || error == ESHUTDOWN)
                HLOG("failed to enqueue message, timeout or shutdown queue happened, errno: %d.", error);
            else
                HLOG("failed to enqueue message, errno: %d.", error);
            return -1;
        }
        // Every queued request makes the reactor thread write the queue out.
        if (reactor())
            reactor()->notify(this, ACE_Event_Handler::WRITE_MASK);
        return count;
    }
    WQSP2_PASS_ON(m_log)
}

// The count is the number of messages left after this one, so 0 is ambiguous: the last message
// comes back as 0 with a message, a timeout as 0 without one. Callers must look at the message,
// not just the count. Once the connection is closed the result is -1.
DequeueResult WQSP2ClientHandler::dequeue(const TimeValue* timeout)
{
    try {
        if (!running(true))
            return {-1, {}};
        Response message;
        size_t left = 0;
        switch (m_inbound.take(message, left, timeout, m_clock)) {
        case WQSP2MessageQueue<Response>::Take::kOk:
            if (!message)
                return {-1, {}};
            return {static_cast<int>(left), message};
        case WQSP2MessageQueue<Response>::Take::kTimedOut:
            return {0, {}};
        case WQSP2MessageQueue<Response>::Take::kShutdown:
            break;
        }
        return {-1, {}};
    }
    WQSP2_PASS_ON(m_log)
}

std::pair<int, WQSP2ClientHandler::Request> WQSP2ClientHandler::take_request()
{
    try {
        if (!running(true))
            return {-1, {}};
        if (m_outbound.count() == 0)
            return {0, {}};
        Request request;
        size_t left = 0;
        const TimeValue now;
        switch (m_outbound.take(request, left, &now, m_clock)) {
        case WQSP2MessageQueue<Request>::Take::kOk:
            // One is added so that a taken request never looks like an empty queue: the last
            // request leaves 0 behind and returns 1, while 0 tells handle_output() to stop.
            return {static_cast<int>(left) + 1, request};
        case WQSP2MessageQueue<Request>::Take::kTimedOut:
            return {0, {}};
        case WQSP2MessageQueue<Request>::Take::kShutdown:
            break;
        }
        return {-1, {}};
    }
    WQSP2_PASS_ON(m_log)
}

bool WQSP2ClientHandler::send_request(const Request& request)
{
    try {
        const PduBytes pdu = request->marshal();
        // Some requests, such as the authentication request, report being invalid by an empty
        // result, others by an exception. Either way nothing has been sent yet, but
        // handle_output() still ends the connection.
        if (pdu.empty()) {
            HLOG("failed on packet marshalling");
            return false;
        }
        TimedSocketWriter writer(peer(), &m_limits.sendLimit, &m_clock);
        // One timed send of the whole PDU; a partial send counts as a failure.
        uint32_t sent = 0;
        while (sent < pdu.length) {
            const ssize_t n = writer.write(pdu.bytes.get() + sent, pdu.length - sent);
            if (n <= 0)
                return false;
            sent += static_cast<uint32_t>(n);
            // Time is checked only while bytes are missing. If 60 of 100 bytes went out and time
            // remains, the next write starts at offset 60 with 40 to go; if the time is used up,
            // the request fails. The connection cannot be used after that, since the peer would
            // take the next request for the rest of this one.
            if (writer.remaining() <= TimeValue() && sent < pdu.length)
                return false;
        }
        return true;
    }
    WQSP2_PASS_ON(m_log)
}

// The handler is registered for reading only, so this runs because of the notification in
// enqueue(). One call sends all that is queued, and the notifications left over from those
// requests find an empty queue and return 0.
int WQSP2ClientHandler::handle_output(ACE_HANDLE)
{
    try {
        for (;;) {
            auto [count, request] = take_request();
            if (count < 0) {
                HLOG("failed to retrieve message, errno: %d.", LastError());
                return -1;
            }
            if (count == 0 || !request)
                return 0;
            if (!send_request(request)) {
                HLOG("failed to deliver message to WQSP2 server.");
                return -1;
            }
        }
    }
    WQSP2_CALLBACK_GUARD(m_log)
}

// Returns true when poll reports the socket, which includes a hang-up or an error; the recv() that
// follows tells these apart. On timeout errno is set to ETIME, so that the caller's log does not
// show the EAGAIN of the last recv().
bool WQSP2ClientHandler::wait_readable(const TimeValue& deadline)
{
    // What this upcall has queued so far must not wait with it.
    if (m_unwoken) {
        // The flag is cleared so that further waits in the same upcall do not call the hook again
        // for the same messages.
        m_inbound.wake();
        m_unwoken = false;
        if (m_arrivalHook)
            m_arrivalHook();
    }
    for (;;) {
        const TimeValue left = deadline - m_clock.Now();
        if (left <= TimeValue()) {
            errno = ETIME;
            return false;
        }
        // Each wait is short so that the deadline of the whole message holds even when the
        // peer sends one byte at a time, and a replaced clock is looked at often.
        const TimeValue slice = left < TimeValue(0, 100000) ? left : TimeValue(0, 100000);
        pollfd p{peer().get_handle(), POLLIN, 0};
        // Microseconds are rounded up to whole milliseconds: 250 become (250 + 999) / 1000 = 1.
        // Rounded down they would give 0, and the loop would spin through the last millisecond.
        const int r = ::poll(&p, 1, static_cast<int>(slice.seconds * 1000 + (slice.microseconds + 999) / 1000));
        if (r > 0)
            return true;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

// Serves bodies too large for the read buffer. Bytes already read ahead are taken first: with 300
// buffered for a 70000-byte body, got starts at 300 and recv() asks for the other 69700. Skipping
// the buffered part would lose the start of the body.
ssize_t WQSP2ClientHandler::read_exact(uint8_t* buffer, size_t length, const TimeValue& deadline, size_t& got)
{
    got = std::min(buffered(), length);
    if (got > 0) {
        std::memcpy(buffer, m_readBuffer.get() + m_readBegin, got);
        m_readBegin += got;
    }
    while (got < length) {
        const ssize_t n = ::recv(peer().get_handle(), buffer + got, length - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        // A peer that closes before the first byte gives 0, an orderly end; closing part-way
        // through gives -1.
        if (n == 0)
            return got == 0 ? 0 : -1;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        if (!wait_readable(deadline))
            return -1;
    }
    return static_cast<ssize_t>(length);
}

// Makes length bytes lie in one piece at m_readBegin but does not consume them; the caller
// advances m_readBegin afterwards. The length must not exceed kReadBufferSize, which
// receive_body() checks before choosing this path.
ssize_t WQSP2ClientHandler::fill(size_t length, const TimeValue& deadline, size_t& got)
{
    if (!m_readBuffer)
        m_readBuffer = std::make_unique<uint8_t[]>(kReadBufferSize);
    if (buffered() == 0) {
        m_readBegin = m_readEnd = 0;
    } else if (kReadBufferSize - m_readBegin < length) {
        // Pointers into the buffer taken before this move no longer point at the same data.
        std::memmove(m_readBuffer.get(), m_readBuffer.get() + m_readBegin, buffered());
        m_readEnd = buffered();
        m_readBegin = 0;
    }
    while (buffered() < length) {
        // The first successful read of an upcall takes whatever fits, often several messages.
        // After that just the missing bytes are requested, so the last message is completed
        // without starting on another one and the buffer ends up empty.
        const size_t want = m_readAhead ? kReadBufferSize - m_readEnd : length - buffered();
        const ssize_t n = ::recv(peer().get_handle(), m_readBuffer.get() + m_readEnd, want, MSG_DONTWAIT);
        if (n > 0) {
            m_readEnd += static_cast<size_t>(n);
            m_readAhead = false;
            continue;
        }
        got = buffered();
        if (n == 0)
            return got == 0 ? 0 : -1;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return -1;
        if (!wait_readable(deadline))
            return -1;
    }
    got = length;
    return static_cast<ssize_t>(length);
}

// Expects the header to be consumed already and the body to be next in the stream. An empty result
// stands for every failure, and handle_input() ends the connection on it, as the position in the
// stream can no longer be relied on.
template <typename Message>
WQSP2ClientHandler::Response WQSP2ClientHandler::receive_body(const WQCP2RespMessage::data_header_t& header,
                                                              const uint8_t* headerBytes, bool withAttrs,
                                                              const char* label)
{
    (void)label;
    boost::shared_ptr<Message> message(new Message());
    if (!message->demarshal_header(headerBytes, wqsp2::kRespHeaderSize)) {
        HLOG("failed to receive message.");
        return {};
    }
    if (!withAttrs)
        return message;
    // Rejecting length 0 also keeps the later own.empty() test meaningful, since a body with its
    // own buffer is then never empty.
    if (header.attrs_len == 0) {
        HLOG("Received illegal data.");
        return {};
    }
    // A body that fits the read-ahead buffer is parsed where it lies; a larger one gets its own.
    std::vector<uint8_t> own;
    const uint8_t* body = nullptr;
    size_t got = 0;
    ssize_t n = 0;
    if (header.attrs_len <= kReadBufferSize) {
        n = fill(header.attrs_len, m_deadline, got);
        body = m_readBuffer.get() + m_readBegin;
    } else {
        own.resize(header.attrs_len);
        n = read_exact(own.data(), own.size(), m_deadline, got);
        body = own.data();
    }
    if (n != static_cast<ssize_t>(header.attrs_len)) {
        const int error = LastError();
        HLOG("failed to receive data, errno: %d, syserr: %s.", error, std::strerror(error));
        return {};
    }
    // Only the index moves, so the bytes stay in place and body remains readable for the parse
    // below; the buffer is not refilled before the next message.
    if (own.empty())
        m_readBegin += header.attrs_len;
    // Parsing the body counts against the same time limit as receiving it.
    const XmlParseDeadline parseLimit(m_clock, m_deadline);
    if (!message->demarshal_attrs(body, header.attrs_len)) {
        HLOG("failed to receive data, errno: %d.", LastError());
        return {};
    }
    return message;
}

WQSP2ClientHandler::Response WQSP2ClientHandler::receive_message()
{
    try {
        uint8_t head[wqsp2::kRespHeaderSize];
        // One deadline covers header, body and parsing of a single message. It is set anew for
        // each message, so a second one in the same upcall gets the full time.
        m_deadline = m_clock.Now() + m_limits.receiveLimit;
        size_t got = 0;
        const ssize_t n = fill(sizeof head, m_deadline, got);
        if (n != static_cast<ssize_t>(sizeof head)) {
            // When the peer closes between messages, both n and got are 0 and nothing is logged
            // here.
            if (got > 0)
                HLOG("failed to receive complete data, errno: %d.", LastError());
            else if (n < 0)
                HLOG("failed to receive data, errno: %d.", LastError());
            return {};
        }
        // The header is copied out and stepped over, which leaves fill() free to move or reuse
        // that space for the body.
        std::memcpy(head, m_readBuffer.get() + m_readBegin, sizeof head);
        m_readBegin += sizeof head;
        const auto header = WQCP2RespMessage::parse_header(head, sizeof head);
        if (!header) {
            HLOG("illegal data header.");
            return {};
        }
        Response message;
        const char* label = nullptr;
        switch (header->msg_type) {
#define WQSP2_TYPE(Type, Class, Attrs, Label)                                                      \
    case Type:                                                                                     \
        label = Label;                                                                             \
        message = receive_body<Class>(*header, head, Attrs, Label);                                \
        break;
            // Expands to one case per row of the table. The label is set before the body is read,
            // so the error below can name the type that failed.
            WQSP2_RECEIVED_TYPES(WQSP2_TYPE)
#undef WQSP2_TYPE
        default:
            HLOG("illegal data type, 0x%02x.", header->msg_type);
            return {};
        }
        if (!message)
            HLOG("parsing <%s> error.", label);
        return message;
    }
    WQSP2_PASS_ON(m_log)
}

int WQSP2ClientHandler::put_received(Response message, bool more)
{
    try {
        if (!running(true))
            return -1;
        if (!message) {
            HLOG("invalid message.");
            return -1;
        }
        // Must be read before the move below empties the pointer. It is what the message counts
        // against the inbound byte limit.
        const uint64_t weight = message->attrs_len;
        // A full queue holds the reactor thread here until the client takes messages, so the
        // socket is not read meanwhile; interrupt() ends the wait when the session closes.
        m_unwoken = more;
        if (m_inbound.put(std::move(message), weight, true, !more) < 0) {
            const int error = LastError();
            if (error == EWOULDBLOCK || error == ESHUTDOWN)
                HLOG("failed to enqueue message, timeout or shutdown queue happened, errno: %d.", error);
            else
                HLOG("failed to enqueue message, errno: %d.", error);
            return -1;
        }
        // For three messages from one read, more is true, true, false: the first two are queued
        // without waking the client, and the third wakes it and calls the hook once. The hook runs
        // on the reactor thread, so a slow one delays reading.
        if (!more && m_arrivalHook)
            m_arrivalHook();
        return 0;
    }
    WQSP2_PASS_ON(m_log)
}

int WQSP2ClientHandler::handle_input(ACE_HANDLE)
{
    try {
        // Every message that one socket read brought in is queued in this upcall; the last
        // one is completed if it came in part, so that the upcall ends on a boundary.
        m_readAhead = true;
        // The loop may not leave bytes behind: the reactor watches the socket, not this buffer, so
        // a message left here would wait until the peer sent something more.
        do {
            Response message = receive_message();
            if (!message) {
                HLOG("failed to received a whole message.");
                return -1;
            }
            if (put_received(std::move(message), buffered() > 0) == -1) {
                HLOG("failed to put message to inbound-queue.");
                return -1;
            }
        } while (buffered() > 0);
        return 0;
    }
    WQSP2_CALLBACK_GUARD(m_log)
}

// Turns exceptions into false instead of passing them on, so that handle_close() still gets to the
// other queue, the reactor and the socket.
bool WQSP2ClientHandler::drain_queue(bool outbound)
{
    try {
        if (outbound)
            m_outbound.drainAndClose();
        else
            m_inbound.drainAndClose();
        return true;
    } catch (const BaseException& e) {
        e.Report(__FILE__, __LINE__, &m_log);
    } catch (const std::exception& e) {
        WQ_LOG(m_log, 400, kCaught, "caught std::exception: %s.", e.what());
    }
    return false;
}

// Does its work once: in any state but 'R' it returns 0 at once.
int WQSP2ClientHandler::handle_close(ACE_HANDLE, ACE_Reactor_Mask)
{
    try {
        if (!running(false))
            return 0;
        if (!drain_queue(true))
            HLOG("failed to close outbound-message-queue, errno: %d.", LastError());
        if (!drain_queue(false))
            HLOG("failed to close inbound-message-queue, errno: %d.", LastError());
        // The handler leaves the reactor while its socket handle is still valid, as the reactor
        // finds it by that handle. DONT_CALL keeps ACE from calling handle_close() again from
        // inside this call.
        if (reactor())
            reactor()->remove_handler(this, ACE_Event_Handler::ALL_EVENTS_MASK | ACE_Event_Handler::DONT_CALL);
        peer().close();
        set_state('I');
        // Comes last, so that an owner reacting to the hook already sees state 'I' and closed
        // queues.
        if (m_arrivalHook)
            m_arrivalHook(); // the owner learns at once that nothing more comes
        return 0;
    }
    WQSP2_CALLBACK_GUARD(m_log)
}

} // namespace wq
