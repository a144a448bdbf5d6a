#include "sdrv/export/ExporterDescribeHandler.h"

#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/export/ExportLog.h"
#include "sdrv/stream_source/QueryData.h"

#include <log4cpp/Category.hh>

namespace wq {

ExporterDescribeHandler::ExporterDescribeHandler(DescribeManager_* manager)
    : m_manager(manager ? manager : &DescribeManager_::instance())
{
}

ExporterDescribeHandler::~ExporterDescribeHandler()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
    m_alarms.clear();
    m_events.clear();
    m_clips.clear();
}

void ExporterDescribeHandler::setWaitLimit(std::chrono::milliseconds limit)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waitLimit = limit;
}

size_t ExporterDescribeHandler::pendingQueries()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

bool ExporterDescribeHandler::queryClipInfo(const NetworkSourceInitData& data, double begin, double end,
                                            AmfRecQueue& alarms, AmfRecQueue& events, CmfRecQueue& clips)
{
    std::chrono::milliseconds limit;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alarms.clear();
        m_events.clear();
        m_clips.clear();
        m_pending.clear();
        m_done = false;
        m_failed = false;
        limit = m_waitLimit;
    }
    // The manager and the describe operator are called without the handler's mutex: the
    // operator calls the listener with its own lock held, so holding ours here could deadlock.
    // A notice that arrives before the wait below begins is kept in m_done.
    m_manager->connect(this, data);
    m_manager->queryProfilerData(data.host, data.port, this, begin, end, 0);
    bool complete = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool notified =
            m_condition.wait_for(lock, limit, [this] { return m_done || m_cancelled; });
        complete = notified && m_done && !m_failed && !m_cancelled;
        if (!notified)
            SOURCE_WARN(ExportLog(), "[ExporterDescribeHandler::queryClipInfo], no answer within %lld ms, host: [%s:%d]",
                        static_cast<long long>(limit.count()), data.host.c_str(), data.port);
    }
    // After disconnect no listener call follows, so the lists are ours alone.
    m_manager->disconnect(this);
    std::lock_guard<std::mutex> lock(m_mutex);
    alarms.assign(m_alarms.begin(), m_alarms.end());
    events.assign(m_events.begin(), m_events.end());
    clips.assign(m_clips.begin(), m_clips.end());
    m_pending.clear();
    return complete;
}

void ExporterDescribeHandler::cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_cancelled = true;
    m_condition.notify_all();
}

void ExporterDescribeHandler::signalDone()
{
    m_done = true;
    m_condition.notify_all();
}

void ExporterDescribeHandler::OnEvent(const std::shared_ptr<EventData>&) {}
void ExporterDescribeHandler::OnInformation(const std::shared_ptr<InformationData>&) {}
void ExporterDescribeHandler::OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>&) {}
void ExporterDescribeHandler::OnAuthority(const std::shared_ptr<AuthorityData>&) {}

void ExporterDescribeHandler::OnQueryData(const std::shared_ptr<QueryData>& results)
{
    if (!results)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_alarms.insert(m_alarms.end(), results->alarms.begin(), results->alarms.end());
    m_events.insert(m_events.end(), results->events.begin(), results->events.end());
    m_clips.insert(m_clips.end(), results->clips.begin(), results->clips.end());
    if (!results->done)
        return;
    m_pending.erase(results->tid);
    if (m_pending.empty())
        signalDone();
}

void ExporterDescribeHandler::OnQueryIssued(const std::string& tid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.insert(tid);
}

void ExporterDescribeHandler::OnQueryNotIssued(int32_t reserved)
{
    if (reserved != 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    signalDone();
}

void ExporterDescribeHandler::OnQueryFailed(const std::string& tid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.erase(tid);
    m_failed = true;
    signalDone();
}

} // namespace wq
