#pragma once

// The export job's way to the alarm, event and clip lists of its window: a describe listener
// that registers with the describe manager for one query, lets it issue the query on the
// recorder's describe session and blocks the job's thread until every issued query has been
// answered, a query could not be issued, the session carrying it was lost, the wait's limit
// ran out or the wait was cancelled.
//
// Threads: queryClipInfo and cancel run on any thread (the export job's; cancel from the one
// that stops the job); the listener operations on the describe operator's thread. Every change
// of the pending set and of the done notice happens under the handler's mutex.

#include "avaf/records.h"
#include "sdrv/describe_source/IDescribeListerner.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>

namespace wq {

class DescribeManager_;

class ExporterDescribeHandler : public IDescribeListerner {
public:
    /** The longest wait for the recorder's answers unless set otherwise. */
    static constexpr std::chrono::milliseconds kDefaultWaitLimit{15000};

    explicit ExporterDescribeHandler(DescribeManager_* manager = nullptr);
    ~ExporterDescribeHandler() override;
    ExporterDescribeHandler(const ExporterDescribeHandler&) = delete;
    ExporterDescribeHandler& operator=(const ExporterDescribeHandler&) = delete;

    /**
     * Asks the recorder of `data` for the alarm, event and clip records of [begin, end] of its
     * channel and waits for them. The out lists are replaced by what arrived, in arrival order.
     * True when every issued query completed or none could be issued; false (with what arrived
     * so far) when the session was lost, the wait limit ran out or the wait was cancelled.
     */
    bool queryClipInfo(const NetworkSourceInitData& data, double begin, double end, AmfRecQueue& alarms,
                       AmfRecQueue& events, CmfRecQueue& clips);
    /** Ends a wait in progress, and makes every later query return at once (false). */
    void cancel();
    void setWaitLimit(std::chrono::milliseconds limit);
    /** Queries issued and not yet complete (tests). */
    size_t pendingQueries();

    void OnEvent(const std::shared_ptr<EventData>& event) override;
    void OnInformation(const std::shared_ptr<InformationData>& information) override;
    void OnQueryData(const std::shared_ptr<QueryData>& results) override;
    void OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>& results) override;
    void OnQueryIssued(const std::string& tid) override;
    void OnAuthority(const std::shared_ptr<AuthorityData>& authority) override;
    void OnQueryNotIssued(int32_t reserved) override;
    void OnQueryFailed(const std::string& tid) override;

private:
    void signalDone();

    DescribeManager_* m_manager;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    AmfRecQueue m_alarms;
    AmfRecQueue m_events;
    CmfRecQueue m_clips;
    std::set<std::string> m_pending;
    bool m_done = false;
    bool m_failed = false;
    bool m_cancelled = false;
    std::chrono::milliseconds m_waitLimit = kDefaultWaitLimit;
};

} // namespace wq
