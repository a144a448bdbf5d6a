// The describe operator's time-line queries: requests cut into slices and sent one at a time,
// results routed to the listener that asked by their transaction id, and the time line of a
// recording file read from the file.

#include "sdrv/describe_source/DescribeOperator.h"

#include "sdrv/describe_source/DescribeSource.h"
#include "sdrv/stream_source/FileTimeline.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/SourceLog.h"
#include "sdrv/stream_source/StreamData.h"

#include <log4cpp/Category.hh>

namespace wq {

namespace {

constexpr double kSliceSpacingSeconds = 0.5;

} // namespace

std::vector<DescribeOperator::QuerySlice> DescribeOperator::SliceRange(IDescribeListerner* listener, double begin,
                                                                       double end, QUAN_LEVEL level)
{
    std::vector<QuerySlice> slices;
    // Newest first: each slice ends where the previous one began. A range of an exact multiple
    // of the slice width ends with a slice of no width at its begin.
    for (double sliceEnd = end; begin <= sliceEnd; sliceEnd -= kSliceSeconds)
        slices.push_back({listener, std::max(begin, sliceEnd - kSliceSeconds), sliceEnd, level, false});
    if (!slices.empty())
        slices.back().lastOfRange = true;
    return slices;
}

void DescribeOperator::queryProfilerData_i(IDescribeListerner* listener, double begin, double end, QUAN_LEVEL level)
{
    std::lock_guard<std::mutex> queries(m_queryLock);
    {
        // Only a listener of this session may queue slices: a listener that left (or never came)
        // may be gone by the time its slices are sent.
        std::lock_guard<std::mutex> lock(m_listenerLock);
        if (!listener || !knownListener(listener)) {
            SOURCE_WARN(m_log, "[DescribeOperator::queryProfilerData_i] listener : %lu is not on this session",
                        static_cast<unsigned long>(reinterpret_cast<uintptr_t>(listener)));
            return;
        }
    }
    if (!m_pendingQueries.empty()) {
        m_pendingQueries.remove_if([listener](const QuerySlice& slice) { return slice.listener == listener; });
        m_nextQueryTime = 0;
    }
    for (const QuerySlice& slice : SliceRange(listener, begin, end, level))
        m_pendingQueries.push_back(slice);
}

void DescribeOperator::processPendingQueries()
{
    // The slice is taken under the query lock and sent with neither lock held: a send may wait
    // for the recorder (a channel this session has not just described is described first), and
    // a listener that leaves meanwhile (a tile closed on the interface thread) must not wait for
    // the recorder's reply. The listener is asked for again once the send is back.
    QuerySlice slice;
    {
        std::lock_guard<std::mutex> queries(m_queryLock);
        if (m_pendingQueries.empty() || now() < m_nextQueryTime)
            return;
        slice = m_pendingQueries.front();
        m_pendingQueries.pop_front();
        m_nextQueryTime = now() + kSliceSpacingSeconds;
    }
    if (!slice.listener)
        return;
    uint64_t registration = 0;
    {
        std::lock_guard<std::mutex> lock(m_listenerLock);
        registration = registrationOf(slice.listener);
    }
    if (registration == 0)
        return; // left after its slice was taken
    bool issued = false;
    if (slice.level == 0) {
        issued = queryAlarm_i(slice.listener, registration, slice.begin, slice.end);
        issued = queryClip_i(slice.listener, registration, slice.begin, slice.end) || issued;
    } else {
        issued = queryQuanAlarm_i(slice.listener, registration, slice.begin, slice.end, slice.level);
        issued = queryQuanClip_i(slice.listener, registration, slice.begin, slice.end, slice.level) || issued;
    }
    std::lock_guard<std::mutex> lock(m_listenerLock);
    if (registrationOf(slice.listener) != registration)
        return; // it left while the slice was sent: nothing more reaches it
    if (!issued)
        slice.listener->OnQueryNotIssued(0);
    if (slice.lastOfRange)
        slice.listener->OnQueryRangeIssued();
}

bool DescribeOperator::issueQuery(const char* operation, IDescribeListerner* listener, uint64_t registration,
                                  const std::function<std::string(DescribeSource&, const Channel::retval&)>& send)
{
    if (!listener) {
        SOURCE_ERROR(m_log, "[DescribeOperator::%s] pListener is NULL", operation);
        return false;
    }
    if (!m_source) {
        SOURCE_ERROR(m_log, "[DescribeOperator::%s] pSource is NULL", operation);
        return false;
    }
    Channel::retval channel;
    {
        std::lock_guard<std::mutex> lock(m_listenerLock);
        auto found = m_listeners.find(listener);
        if (found == m_listeners.end() || registrationOf(listener) != registration) {
            SOURCE_ERROR(m_log, "[DescribeOperator::%s] pListener does not exist", operation);
            return false;
        }
        channel = found->second;
    }
    const std::string tid = send(*m_source, channel);
    if (tid.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_listenerLock);
    if (registrationOf(listener) != registration) {
        // Its results find no transaction and are dropped as those of any listener gone.
        SOURCE_INFO(m_log, "[DescribeOperator::%s] tid: %s, the listener left while it was sent", operation, tid.c_str());
        return true;
    }
    m_transactions[tid] = listener;
    listener->OnQueryIssued(tid);
    return true;
}

bool DescribeOperator::queryClip_i(IDescribeListerner* listener, uint64_t registration, double begin, double end)
{
    return issueQuery("queryClip_i", listener, registration, [&](DescribeSource& source, const Channel::retval& channel) {
        return source.queryClip(channel, begin, end, true);
    });
}

bool DescribeOperator::queryAlarm_i(IDescribeListerner* listener, uint64_t registration, double begin, double end)
{
    return issueQuery("queryAlarm_i", listener, registration, [&](DescribeSource& source, const Channel::retval& channel) {
        return source.queryAlarm(channel, begin, end, true);
    });
}

bool DescribeOperator::queryQuanClip_i(IDescribeListerner* listener, uint64_t registration, double begin, double end,
                                    QUAN_LEVEL level)
{
    return issueQuery("queryQuanClip_i", listener, registration, [&](DescribeSource& source, const Channel::retval& channel) {
        return source.queryQuantizedClip(channel, begin, end, false, level);
    });
}

bool DescribeOperator::queryQuanAlarm_i(IDescribeListerner* listener, uint64_t registration, double begin, double end,
                                    QUAN_LEVEL level)
{
    return issueQuery("queryQuanAlarm_i", listener, registration, [&](DescribeSource& source, const Channel::retval& channel) {
        return source.queryQuantizedAlarm(channel, begin, end, false, level);
    });
}

namespace {

/** Hands a result to the listener of its transaction; the texts name `operation`. */
template <typename Record, typename Deliver>
void Route(log4cpp::Category& log, const char* operation, const std::shared_ptr<StreamData>& data,
           std::mutex& listenerLock, std::map<std::string, IDescribeListerner*>& transactions,
           const std::map<IDescribeListerner*, Channel::retval>& listeners, bool logClosing, Deliver deliver)
{
    auto record = StreamDataCast<Record>(data);
    if (!record) {
        SOURCE_ERROR(log, "[DescribeOperator::%s] pQuery is NULL", operation);
        return;
    }
    std::lock_guard<std::mutex> lock(listenerLock);
    auto found = transactions.find(record->tid);
    if (found == transactions.end()) {
        SOURCE_ERROR(log, "[DescribeOperator::%s] tid%s %s is NOT recognized", operation, logClosing ? " :" : ":",
                     record->tid.c_str());
        return;
    }
    IDescribeListerner* listener = found->second;
    if (!listeners.count(listener)) {
        SOURCE_ERROR(log, "[DescribeOperator::%s] listener : %lu is NOT recognized", operation,
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(listener)));
        return;
    }
    deliver(*listener, record);
    if (record->done) {
        transactions.erase(found);
        if (logClosing)
            SOURCE_INFO(log, "[DescribeOperator::%s] tid: %s is closed", operation, record->tid.c_str());
    }
}

} // namespace

void DescribeOperator::outputQueryData(const std::shared_ptr<StreamData>& record)
{
    Route<QueryData>(m_log, "outputQueryData", record, m_listenerLock, m_transactions, m_listeners, true,
                     [](IDescribeListerner& l, const std::shared_ptr<QueryData>& r) { l.OnQueryData(r); });
}

void DescribeOperator::outputQuantizedQueryData(const std::shared_ptr<StreamData>& record)
{
    Route<QuantizedQueryData>(
        m_log, "outputQuantizedQueryData", record, m_listenerLock, m_transactions, m_listeners, false,
        [](IDescribeListerner& l, const std::shared_ptr<QuantizedQueryData>& r) { l.OnQuantizedQueryData(r); });
}

void DescribeOperator::failOpenQueries()
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    for (const auto& [tid, listener] : m_transactions)
        if (m_listeners.count(listener))
            listener->OnQueryFailed(tid);
    m_transactions.clear();
}

void DescribeOperator::openPMF_i(IDescribeListerner* listener, const std::string& avaPath, const std::string& pmfPath)
{
    if (avaPath.empty() || pmfPath.empty()) {
        SOURCE_ERROR(m_log, "[DescribeOperator:openPMF_i] ava file or pmf file is empty");
        return;
    }
    auto record = std::make_shared<QueryData>();
    switch (ReadFileTimeline({avaPath, pmfPath, true, true}, record->clips, record->alarms)) {
    case FileTimelineResult::Ok:
        break;
    case FileTimelineResult::OpenFailed:
    case FileTimelineResult::NoFileNames:
        SOURCE_ERROR(m_log, "[DescribeOperator::openPMF_i] reader open file error");
        return;
    case FileTimelineResult::NoStartTime:
        SOURCE_ERROR(m_log, "[DescribeOperator:openPMF_i] query clip start time failed");
        return;
    case FileTimelineResult::NoEndTime:
        SOURCE_ERROR(m_log, "[DescribeOperator:openPMF_i] query clip end time failed");
        return;
    case FileTimelineResult::NoGroupWalk:
        SOURCE_ERROR(m_log, "[DescribeOperator:openPMF_i] fetch GOPH failed");
        return;
    }
    if (listener)
        listener->OnQueryData(record);
}

} // namespace wq
