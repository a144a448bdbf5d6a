#pragma once

// One TCP connection of the stream and control protocol to a recorder's stream port: its own
// reactor, the reactor thread, the connector that opens the connection and the socket handler
// that reads and writes it. Upward a small synchronous interface: connect within a time limit,
// deliver a request under a transaction id, receive the next message within a time limit, close.
//
// Threads: connect, deliver, receive, pendingCount and close are called by one owner thread at a
// time. The reactor threads ("wq-stream-io", active objects started by connect, as many as the
// session was made with) run every callback of the handler and of the connector: reading,
// parsing and writing; they meet the owner only in the handler's queues. close ends their loop
// and waits for them within the close limit. The teardown of the reactor, connector and handler
// belongs to whichever side finishes last: a reactor thread that does not end within the close
// limit finishes the teardown itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "wqsp2/wqsp2_message.h"
#include "xutil/timestamp.h"

class ACE_INET_Addr;

namespace log4cpp {
class Category;
}

namespace wq {

class WQSP2ClientHandler;
struct WQSP2HandlerLimits;

using DequeueResult = std::pair<int, boost::shared_ptr<WQCP2RespMessage>>;

class WQSP2ClientSession {
public:
    /** Throws InitialException for a thread count of 0. `clock` (null: the system clock)
     *  measures the close limit and is handed to the handler for its limits. */
    explicit WQSP2ClientSession(uint32_t threadCount, const Clock* clock = nullptr);
    virtual ~WQSP2ClientSession();
    WQSP2ClientSession(const WQSP2ClientSession&) = delete;
    WQSP2ClientSession& operator=(const WQSP2ClientSession&) = delete;

    /** True when connected and the reactor thread runs; `limit` null: no limit. */
    bool connect(const ACE_INET_Addr& address, const TimeValue* limit);
    /** True when everything shut down within the close limit, or when not running. */
    bool close();
    /** (delivered, tid) under a fresh tid. */
    std::pair<bool, std::string> deliver(const boost::shared_ptr<WQCP2ReqMessage>& request);
    /** (delivered, tid) under the given 36-character tid. */
    std::pair<bool, std::string> deliver(const std::string& tid,
                                         const boost::shared_ptr<WQCP2ReqMessage>& request);
    DequeueResult receive(const TimeValue* limit);
    size_t pendingCount() const;

    /** The connected handler, or null. */
    WQSP2ClientHandler* handler() const;
    /** 'I' idle or 'R' running. */
    char state() const { return m_state.load(); }

    /** Handler limits of later connections (tests shrink them). */
    void setHandlerLimits(const WQSP2HandlerLimits& limits);
    /** Given to the handler of later connections (see WQSP2ClientHandler::setArrivalHook): it
     *  may run on a reactor thread until that thread ends, even after this session is gone. */
    void setArrivalHook(std::function<void()> hook) { m_arrivalHook = std::move(hook); }
    /** How long close waits for the reactor thread (3 seconds). */
    void setCloseLimit(const TimeValue& limit) { m_closeLimit = limit; }

    struct Core;

private:
    log4cpp::Category& m_log;
    const uint32_t m_threadCount;
    const Clock& m_clock;
    std::atomic<char> m_state{'I'};
    std::recursive_mutex m_lock;
    std::shared_ptr<Core> m_core;
    std::unique_ptr<WQSP2HandlerLimits> m_limits;
    TimeValue m_closeLimit{3, 0};
    std::function<void()> m_arrivalHook;
};

} // namespace wq
