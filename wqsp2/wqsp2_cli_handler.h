#pragma once

// The socket side of one stream-protocol session. The session's reactor thread writes the
// queued requests to the socket and reads every incoming PDU into a typed response or stream
// message, which it appends to the inbound queue; the client's thread takes them from there.
// Nothing is matched here: everything received is queued in arrival order.
//
// Thread safety: enqueue, dequeue and the queue accessors are called on the client's thread;
// open runs on the connecting thread; the handle_* callbacks run on the reactor thread. The
// queues have their own locks and the state character its own mutex.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include <ace/SOCK_Stream.h>
#include <ace/Svc_Handler.h>
#include <ace/Synch_Traits.h>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include "wqsp2/wqsp2_cli_queue.h"
#include "wqsp2/wqsp2_message.h"

namespace log4cpp {
class Category;
}

namespace wq {

/** The category of the session, handler and client: "wq.common.wqsp2.client". */
log4cpp::Category& ClientCategory();

/** (n, message): taken, n entries still queued; (0, none): nothing in time; (-1, none): failed. */
using DequeueResult = std::pair<int, boost::shared_ptr<WQCP2RespMessage>>;

/** The handler's limits; tests shrink them. */
struct WQSP2HandlerLimits {
    /** Longest time a whole incoming message may take: header, body and the parse of its XML. */
    TimeValue receiveLimit{1, 0};
    /** Time given to the send of one request. */
    TimeValue sendLimit{0, 500000};
    /** Requests waiting to be written; a full queue refuses further requests. */
    size_t outboundCount = 1024;
    /** Received messages and their attribute bytes waiting for the client. When the queue is
     *  full the reactor thread stops reading until the client takes some, so the peer is
     *  slowed down by TCP instead of the process growing. */
    size_t inboundCount = 4096;
    uint64_t inboundBytes = 64ull * 1024 * 1024;
};

class WQSP2ClientHandler : private boost::noncopyable,
                           public ACE_Svc_Handler<ACE_SOCK_Stream, ACE_MT_SYNCH> {
public:
    using Base = ACE_Svc_Handler<ACE_SOCK_Stream, ACE_MT_SYNCH>;
    using Request = boost::shared_ptr<WQCP2ReqMessage>;
    using Response = boost::shared_ptr<WQCP2RespMessage>;

    /** `clock` (null: the system clock) measures every time limit of the handler. */
    explicit WQSP2ClientHandler(const Clock* clock = nullptr,
                                const WQSP2HandlerLimits& limits = WQSP2HandlerLimits());
    ~WQSP2ClientHandler() override;

    /** Sets the socket buffers and registers for input: 0 and state 'R', or -1 and 'I'. */
    int open(void* = nullptr) override;
    /** Queues a request for the reactor thread: the count queued, or -1. */
    int enqueue(Request request);
    /** Takes the next received message (see DequeueResult); `timeout` null waits without limit,
     *  the null time or less does not wait. */
    DequeueResult dequeue(const TimeValue* timeout);

    int handle_input(ACE_HANDLE handle) override;
    int handle_output(ACE_HANDLE handle) override;
    int handle_close(ACE_HANDLE handle, ACE_Reactor_Mask mask) override;

    /** Wakes a reactor thread that waits for room in the inbound queue and stops further puts;
     *  the session calls it first when it closes. */
    void interrupt();
    /** Called on the reactor thread whenever the client's thread is woken for received messages
     *  and when the connection closes, so that an owner that waits for other things too can
     *  wait for those as well; set before the reactor runs. It must not block. */
    void setArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }

    char state() const;
    size_t inboundCount() const { return m_inbound.count(); }
    size_t outboundCount() const { return m_outbound.count(); }
    bool inboundDeactivated() const { return m_inbound.deactivated(); }
    bool outboundDeactivated() const { return m_outbound.deactivated(); }

    /** The socket's send and receive buffer sizes. */
    static constexpr uint32_t kSocketBufferSize = 65535;
    /** Bytes read ahead from the socket: one read takes every message that has arrived, and
     *  bodies that fit are parsed where they lie. */
    static constexpr size_t kReadBufferSize = 256 * 1024;

private:
    std::pair<int, Request> take_request();
    bool send_request(const Request& request);
    Response receive_message();
    template <typename Message>
    Response receive_body(const WQCP2RespMessage::data_header_t& header, const uint8_t* headerBytes,
                          bool withAttrs, const char* label);
    /** Queues a received message; `more` when another one follows in this upcall, so that the
     *  client's thread is woken once for all of them. */
    int put_received(Response message, bool more = false);
    bool drain_queue(bool outbound);
    /** Reads exactly `length` bytes before the message deadline, the read-ahead bytes first:
     *  `length`, 0 when the peer closed before anything arrived, or -1 (errno ETIME when the
     *  time was up); `got` tells how many arrived. */
    ssize_t read_exact(uint8_t* buffer, size_t length, const TimeValue& deadline, size_t& got);
    /** Makes the read-ahead buffer hold `length` bytes (at most its size) before the deadline;
     *  the same results as read_exact. The first socket read of an upcall takes all that has
     *  arrived; later ones take only what the message still lacks, so that an upcall ends on a
     *  message boundary and never waits for a message that has not begun. */
    ssize_t fill(size_t length, const TimeValue& deadline, size_t& got);
    /** Waits until the socket is readable or the deadline passes: false with errno set. */
    bool wait_readable(const TimeValue& deadline);
    size_t buffered() const { return m_readEnd - m_readBegin; }
    bool running(bool logIfNot);
    void set_state(char state);

    log4cpp::Category& m_log;
    const Clock& m_clock;
    WQSP2HandlerLimits m_limits;
    mutable std::mutex m_stateMutex;
    char m_state = 'I';
    TimeValue m_deadline; //< of the message being read (reactor thread only)
    // Read-ahead bytes (reactor thread only): [m_readBegin, m_readEnd) not yet parsed.
    std::unique_ptr<uint8_t[]> m_readBuffer;
    size_t m_readBegin = 0;
    size_t m_readEnd = 0;
    bool m_readAhead = false; //< the next socket read may take more than the message needs
    bool m_unwoken = false;   //< messages were queued without waking the client's thread
    std::function<void()> m_arrivalHook;
    WQSP2MessageQueue<Request> m_outbound;
    WQSP2MessageQueue<Response> m_inbound;
};

} // namespace wq
