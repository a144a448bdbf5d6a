#pragma once

// The client end of the message-broker protocol: one TCP connection to a recorder's broker,
// requests put into an outbound queue, every incoming message (replies and notifications alike)
// taken from an inbound queue in arrival order. The caller matches replies to its requests by
// transaction identifier.
//
// Threads: the reactor threads ("wq-mb-reactor", active objects started by connect, as many as
// the client was made with) run every callback of the socket handler: reading, parsing, writing
// and the handler's timers; they meet the callers only in the handler's queues. disconnect ends
// their loop and waits for them within the timings' join limit; destruction waits for them
// however long it takes, as it frees what they use.

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "messaging/messaging_api.h"
#include "messaging/mbc_timings.h"
#include "messaging/message.h"

class ACE_INET_Addr;
class ACE_Time_Value;
class ACE_Reactor;

namespace log4cpp {
class Category;
}

namespace wq {

namespace concurrency {
class ActiveObject;
}
class WQMBSvcHandler;

/**
 * Use: construct; connect; any number of request and retrieve calls from any threads;
 * disconnect; destroy. One client serves one connection: to connect again, build a new client.
 * Thread safety: request and retrieve may be called from several threads at once; connect and
 * disconnect from one thread.
 */
class WQ_MESSAGING_API WQMBPassiveClient {
public:
    using Message = std::shared_ptr<WQMBMessage>;

    /** `threads` reactor threads (InitialException for 0 or less). */
    explicit WQMBPassiveClient(int threads, const WQMBTimings& timings = WQMBTimings());
    ~WQMBPassiveClient();
    WQMBPassiveClient(const WQMBPassiveClient&) = delete;
    WQMBPassiveClient& operator=(const WQMBPassiveClient&) = delete;

    /** `listener` is called on a reactor thread whenever received messages wait to be
     *  retrieved and when the connection closes, so that a taker can sleep until then instead of
     *  polling; quick. It runs outside the client's locks and may retrieve (but not connect or
     *  disconnect). Set before connect. */
    void setArrivalListener(std::function<void()> listener) { m_onArrival = std::move(listener); }

    /** Connects within `timeout` (null: no limit) and starts the reactor threads. */
    bool connect(const ACE_INET_Addr& address, const ACE_Time_Value* timeout);
    /** Ends the reactor's event loop and joins its threads within the join limit. */
    void disconnect();
    /** Before disconnect: sends what is queued, ends the sending side and waits up to `limit`
     *  for the broker to close its side, reading (and then dropping) what it still sends. A
     *  broker may still be answering earlier requests: a close with its answers unread resets
     *  the connection, its answer fails, and it never reads the requests behind (a log-out
     *  among them). True when the connection ended within the limit; past it the connection is
     *  cut, so that disconnect does not wait on a send either. */
    bool endSending(std::chrono::milliseconds limit);
    /** The same with an end time: a stop that waited for other things first keeps its one
     *  deadline. */
    bool endSending(std::chrono::steady_clock::time_point deadline);
    /** Before disconnect, when no time is left to end in order: cuts the connection at once,
     *  which also ends a reactor thread's wait to send, so that disconnect does not wait on it. */
    void cut();

    /** Queues one request (state 'A', sequence 1, this computer's address as the sender).
     *  Throws InvalidArgumentException for a `tid` that is not 36 characters, an invalid name,
     *  no payload, a zero length or a client that never connected. (false, nil) when the
     *  connection does not take it. */
    std::pair<bool, WQMBTransactionID> request(const WQMBTransactionID& tid, const WQMBMessageID& msgId,
                                               uint8_t senderType, uint8_t receiverType,
                                               const WQMBBytes& payload, uint32_t payloadLen,
                                               uint8_t bodyType);
    /** The same under a new transaction identifier. */
    std::pair<bool, WQMBTransactionID> request(const WQMBMessageID& msgId, uint8_t senderType,
                                               uint8_t receiverType, const WQMBBytes& payload,
                                               uint32_t payloadLen, uint8_t bodyType);

    /** The oldest received message: (-1, none) when the connection is closed or failed, (0,
     *  none) when `timeout` (null: no limit) passed, else (messages left, message). Throws
     *  CallingSequenceException before any connect. */
    std::pair<int, Message> retrieve(const ACE_Time_Value* timeout);
    std::pair<int, Message> receive(const ACE_Time_Value* timeout) { return retrieve(timeout); }

    /** 'I' idle or 'R' running. */
    char state() const;

private:
    void setState(char state);
    void closeHandler();

    log4cpp::Category& m_log;
    int m_threads;
    WQMBTimings m_timings;
    std::function<void()> m_onArrival;
    std::unique_ptr<ACE_Reactor> m_reactor;
    std::vector<std::unique_ptr<concurrency::ActiveObject>> m_workers;
    mutable std::mutex m_stateMutex;
    char m_state = 'I';
    bool m_loopEnded = false;
    std::recursive_mutex m_mutex; //< guards the handler pointer
    std::unique_ptr<WQMBSvcHandler> m_handler;
};

} // namespace wq
