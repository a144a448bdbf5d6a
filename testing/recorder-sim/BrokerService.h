#pragma once

// The simulated recorder's message broker: accepts broker connections, answers each request
// under its transaction id from the reply table, sends notifications to subscribers, records
// what it received and plays faults on demand.
//
// Threads (active objects): the accepting thread ("sim-broker-acc", started by start) accepts and
// lets go of finished connections; one serving thread per connection ("sim-broker-con") reads
// its requests and sends their answers; a subscriber's sending thread ("sim-broker-out") sends
// its notifications from a queue of its own. The other members run on any thread; notify only
// queues, so that a subscriber that stops reading holds up neither the caller nor the others.
//
// A client that takes none of the bytes sent to it for 10 s, or that stays more than 4 MiB of
// notifications behind, is dropped (its connection closed), as a recorder drops it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "testing/recorder-sim/BrokerFaults.h"
#include "testing/recorder-sim/Listener.h"
#include "testing/recorder-sim/ReplyTable.h"
#include "xutil/concurrency/ActiveObject.h"

namespace wq::sim {

/** One request as the simulator received it. */
struct ReceivedRequest {
    std::string name;
    std::string tid;
    std::string payload;
    uint8_t type = 0;
    uint8_t state = 0;
    uint8_t senderType = 0;
    uint8_t receiverType = 0;
};

class BrokerService {
public:
    explicit BrokerService(ReplyTable& replies);
    ~BrokerService();
    BrokerService(const BrokerService&) = delete;
    BrokerService& operator=(const BrokerService&) = delete;

    /** Listens on the address and port (0: any free port). */
    bool start(const std::string& bindAddress, uint16_t port);
    void stop();
    uint16_t port() const { return m_port; }

    void setFault(const FaultSwitch& fault);
    /** Lets every reply held by the "hold" fault leave. */
    void releaseHeld();
    /** Replies the "hold" fault holds now. */
    size_t heldCount() const;
    /** Queues a notification for every connection that subscribed (sent a "Register." request)
     *  to this subject, or without naming subjects; the number of connections it was queued
     *  for. Never waits for a subscriber. */
    int notify(const std::string& messageName, const std::string& content);
    /** Closes every connection, as a recorder that restarts. */
    void dropConnections();

    /** Called on the connection's thread with each request as it arrives, before it is
     *  answered; set before start. */
    void setRequestObserver(std::function<void(const ReceivedRequest&)> observer) { m_observer = std::move(observer); }

    /** The latest requests, oldest first: at most kReceivedKept of them, so that a long run
     *  (a benchmark, a soak) does not grow without bound. */
    std::vector<ReceivedRequest> received() const;
    static constexpr size_t kReceivedKept = 256;
    /** Waits (at most `limit`) until at least `count` requests have arrived in all. */
    bool waitForRequests(size_t count, std::chrono::milliseconds limit) const;
    size_t connectionCount() const;
    size_t subscriberCount() const;

private:
    struct Connection;
    void acceptLoop(const concurrency::StopToken& stop);
    /** The serving thread: the requests of one connection until it ends, then its close. */
    void serve(Connection& connection);
    void serveRequests(Connection& connection);
    bool answer(Connection& connection, const ReceivedRequest& request, const class WQMBMessage& message);
    bool takeFault(const std::string& messageName, BrokerFault& fault);

    ReplyTable& m_replies;
    Listener m_listener;
    uint16_t m_port = 0;
    concurrency::ActiveObject m_acceptor{"sim-broker-acc"};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::function<void(const ReceivedRequest&)> m_observer;
    std::list<std::shared_ptr<Connection>> m_connections;
    std::deque<ReceivedRequest> m_received;
    size_t m_receivedCount = 0;
    FaultSwitch m_fault;
    /** Held replies wait until the release count moves on (guarded by m_mutex). */
    uint64_t m_releases = 0;
    size_t m_held = 0;
    std::condition_variable m_released;
};

} // namespace wq::sim
