#pragma once

// Runs the system-basic queries of recorder discovery on a thread of its own, so that the window
// that asks never waits for a recorder: one query at a time, each with one overall deadline, an
// address asked again only after its previous answer came.

#include "platform/afx/CString.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

namespace wq::concurrency {
class ActiveObject;
}

namespace pelion {

class SystemBasicProbe {
public:
    /** Asks the recorder at the address; true when it answered with success. Runs on the probe's
     *  thread; must return by the deadline, and soon after `stopping` turns true (the window is
     *  closing and waits for it). */
    using Query = std::function<bool(const CString& address, std::chrono::steady_clock::time_point deadline,
                                     const std::function<bool()>& stopping)>;
    /** The answer for an address (with the product text it was asked with). Runs on the probe's
     *  thread: the receiver posts it to its own thread. */
    using Deliver = std::function<void(const CString& address, const CString& product, bool answered)>;

    /** The whole of one query, connecting included. */
    static constexpr std::chrono::milliseconds kQueryDeadline{3000};
    /** Addresses waiting at most; more are refused until some are answered. */
    static constexpr size_t kMaxPending = 256;

    /** The query of the product: CQueryVantorSystemBasic on the broker port. */
    static Query RecorderQuery();

    SystemBasicProbe(Query query, Deliver deliver);
    /** Stops (see Stop). */
    ~SystemBasicProbe();
    SystemBasicProbe(const SystemBasicProbe&) = delete;
    SystemBasicProbe& operator=(const SystemBasicProbe&) = delete;

    bool Start();
    /** Drops the addresses not yet asked and ends the running query: it gives up its wait for
     *  the reply at once (a connection being made ends within its connect time-out); nothing is
     *  delivered after Stop returns. */
    void Stop();

    /** Queues the address unless it waits or is being asked already; false when refused. Any
     *  thread. */
    bool Ask(const CString& address, const CString& product);
    /** Addresses queued or being asked. */
    size_t Pending() const;

private:
    void Run();

    Query m_query;
    Deliver m_deliver;
    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::pair<CString, CString>> m_queue;
    std::set<CString> m_inFlight;
    bool m_stopping = false;
    std::unique_ptr<wq::concurrency::ActiveObject> m_worker;
};

} // namespace pelion
