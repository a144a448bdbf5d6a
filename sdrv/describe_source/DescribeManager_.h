#pragma once

// The process-wide pool of describe sessions: one DescribeOperator per recorder (host and stream
// port) and one per recording file, shared by every listener that shows it; the manager also
// remembers which session each listener is on.
//
// Threads: any thread may call (the user-interface thread, export jobs, describe operators'
// threads inside listener calls). The manager lock guards the two maps only and is never held
// while an operator is called, so a listener call that enters the manager cannot deadlock against
// a removal waiting for the same operator.

#include "sdrv/describe_source/DescribeOperator.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace log4cpp {
class Category;
}

namespace wq {

class DescribeManager_ {
public:
    /** The process's manager, made on first use. */
    static DescribeManager_& instance();

    DescribeManager_();
    /** Stops every session. */
    ~DescribeManager_();
    DescribeManager_(const DescribeManager_&) = delete;
    DescribeManager_& operator=(const DescribeManager_&) = delete;

    /** Puts `listener` on the session of the recorder at `data`'s host and port for `data`'s
     *  channel, making and starting the session when there is none; a listener on another
     *  session leaves it first. The listener stays valid until disconnect has returned. */
    void connect(IDescribeListerner* listener, const NetworkSourceInitData& data);
    /** Takes the listener off its recorder session; the session stays, connected, until the
     *  recorder is found on another stream port. */
    void disconnect(IDescribeListerner* listener);
    /** Puts `listener` on the session of a recording file (UTF-16 paths). */
    void openPMF(IDescribeListerner* listener, const std::u16string& avaPath, const std::u16string& pmfPath);
    /** Ends the file session of `listener`: stopped and removed from the pool. */
    void closePMF(IDescribeListerner* listener);
    /** Queues a time-line request of `listener` on the session of host and port. */
    void queryProfilerData(const std::string& host, int32_t port, IDescribeListerner* listener, double begin, double end,
                           DescribeOperator::QUAN_LEVEL level);
    /** Stops every session and empties the pool. */
    void closeAll();

    /** Sessions in the pool (tests). */
    size_t sessionCount() const;
    /** The session under a key ("host:port" or the index path), or null (tests). */
    std::shared_ptr<DescribeOperator> session(const std::string& key) const;
    /** Called with every operator the manager makes, before it starts (tests shorten its waits). */
    void setOperatorSetup(std::function<void(DescribeOperator&)> setup);

private:
    /** The listener's session under the manager lock: its key, cleared in the map. */
    std::shared_ptr<DescribeOperator> takeListener(IDescribeListerner* listener, std::string& oldKey);
    std::shared_ptr<DescribeOperator> sessionFor(const std::string& key);
    /** Under the manager lock: the sessions of `host`'s former stream ports (those that lead to
     *  `port` now) without listeners, taken out of the pool to be stopped. */
    std::vector<std::shared_ptr<DescribeOperator>> takeFormerSessions(const std::string& host, int32_t port);

    std::map<std::string, std::shared_ptr<DescribeOperator>> m_pool;
    std::map<IDescribeListerner*, std::string> m_listeners;
    log4cpp::Category& m_log;
    mutable std::mutex m_lock;
    std::function<void(DescribeOperator&)> m_operatorSetup;
};

} // namespace wq
