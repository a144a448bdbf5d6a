#pragma once

// The socket handler of a broker connection: reads whole messages into the inbound queue on a
// reactor thread. Outbound messages are written by the thread that queues them while the socket
// takes them at once and no other write is under way; whatever is left goes out on a reactor
// thread, which the queue notifies. Either way messages leave in queue order. Both queues are
// bounded by count and bytes: a full inbound queue stops the reading (the input step waits for
// room, logged once per connection), a full outbound queue refuses the request.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <ace/Event_Handler.h>
#include <ace/SOCK_Stream.h>

#include "messaging/messaging_api.h"
#include "messaging/mbc_timings.h"
#include "messaging/message.h"
#include "xutil/concurrency/BoundedQueue.h"

namespace log4cpp {
class Category;
}

namespace wq {

class WQ_MESSAGING_API WQMBSvcHandler : public ACE_Event_Handler {
public:
    using Message = std::shared_ptr<WQMBMessage>;

    WQMBSvcHandler(ACE_Reactor* reactor, const WQMBTimings& timings);
    ~WQMBSvcHandler() override;
    WQMBSvcHandler(const WQMBSvcHandler&) = delete;
    WQMBSvcHandler& operator=(const WQMBSvcHandler&) = delete;

    /** Called on a reactor thread when received messages wait in the inbound queue (once per
     *  read that brought some, and before the input step waits for room) and when the
     *  connection closes; set before open. It must be quick and must not call the handler. */
    void setArrivalListener(std::function<void()> listener) { m_onArrival = std::move(listener); }

    /** Takes the connected stream, sets its buffers and registers for reading; state 'R' on
     *  success. -1 when the registration fails (state stays 'I'). */
    int open(ACE_SOCK_Stream& stream);

    ACE_HANDLE get_handle() const override;
    /** The input step. */
    int handle_input(ACE_HANDLE handle) override;
    /** The output step. */
    int handle_output(ACE_HANDLE handle) override;
    /** The close step; runs once, later calls do nothing. */
    int handle_close(ACE_HANDLE handle, ACE_Reactor_Mask mask) override;
    /** Ends a wait of the input step for room in the inbound queue (the message it holds is
     *  dropped and the connection closes); the client calls it before ending the reactor. */
    void interrupt();
    /** Sends what is queued, ends the sending side of the socket and waits until `deadline` for
     *  the peer to close its side, the input step reading on meanwhile. True once the connection
     *  has closed; false when the deadline passed first, with the connection cut (every wait of
     *  the ending, a reactor thread's sending included, ends by the deadline). */
    bool endSending(std::chrono::steady_clock::time_point deadline);
    /** Shuts the socket down both ways: every wait on it ends and the input step sees the end. */
    void cut();

    bool enqueueOutbound(Message message);
    std::pair<int, Message> dequeueOutbound();
    bool enqueueInbound(Message message);
    /** `timeout` null: wait without limit. */
    std::pair<int, Message> dequeueInbound(const TimeValue* timeout);
    Message receiveMessage();
    bool deliverMessage(const Message& message);

    char state() const;

private:
    enum class Flush { Drained, Blocked, Failed };
    using Deadline = std::chrono::steady_clock::time_point;

    bool isRunning(const char* where);
    void setState(char state);
    /** Sends the outbound queue in order, the unsent rest of a message first. `wait` false: only
     *  what the socket takes at once (Blocked leaves the rest for the output step). Caller holds
     *  m_outputMutex. No message's send waits past `by`. */
    Flush flushOutbound(bool wait, Deadline by = Deadline::max());
    /** Sends from m_pending on; false on a closed socket, an error or when the time is up (the
     *  send limit, or `by` when sooner). */
    bool sendPending(bool wait, bool& blocked, Deadline by);
    /** Makes at least `need` unread bytes stand in the read buffer: 1, 0 when the peer closed,
     *  -1 on an error or when the deadline passed (errno ETIME). */
    int fill(size_t need, Deadline deadline);

    log4cpp::Category& m_log;
    WQMBTimings m_timings;
    mutable std::mutex m_stateMutex;
    char m_state = 'I';
    std::atomic<bool> m_closed{false};
    std::mutex m_closeMutex; //< with m_closedSignal: endSending waits for the close step
    std::condition_variable m_closedSignal;
    ACE_SOCK_Stream m_stream;
    std::mutex m_socketMutex; //< one writer at a time; shutdown waits for a write to end
    std::timed_mutex m_outputMutex; //< one output step drains the queue at a time, keeping order
    concurrency::BoundedQueue<Message> m_outbound;
    concurrency::BoundedQueue<Message> m_inbound;
    std::atomic<bool> m_interrupted{false};
    bool m_inboundFullLogged = false; //< input step only
    std::function<void()> m_onArrival;

    // The marshalled message being sent and how far; guarded by m_outputMutex. The buffer is
    // reused from message to message.
    std::vector<uint8_t> m_pending;
    size_t m_pendingLength = 0;
    size_t m_pendingSent = 0;

    // Bytes read ahead of the messages taken so far; used by the input step only, which the
    // reactor never runs on two threads at once for one handler.
    std::unique_ptr<uint8_t[]> m_in;
    size_t m_inCapacity = 0;
    size_t m_inStart = 0;
    size_t m_inEnd = 0;
};

} // namespace wq
