/*
 * Feeds addresses from Ask through a queue to one worker thread, which runs the query for each and
 * hands the answer to the deliver function. m_lock guards the queue, the set of addresses in
 * flight and the stop flag; it is released while a query runs, so Ask and Pending do not wait for
 * a recorder. Addresses are worked on only after Start.
 */
#include "Pelion/app/logon/SystemBasicProbe.h"

#include "Pelion/app/logon/CQueryVantorSystemBasic.h"
#include "platform/text/TextConversion.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/xml_routine.h"

namespace pelion {

SystemBasicProbe::Query SystemBasicProbe::RecorderQuery()
{
    return [](const CString& address, std::chrono::steady_clock::time_point deadline,
              const std::function<bool()>& stopping) {
        const wq::XmlLibraryUse xml; // the reply is parsed on this thread
        CQueryVantorSystemBasic query;
        // Replaces the query's own default of 5 seconds with the probe's deadline.
        query.SetDeadline(deadline);
        query.SetCancel(stopping);
        if (!query.Open(platform::text::ToUtf8(address.GetString()), CQueryVantorSystemBasic::kDefaultPort))
            return false;
        return query.QuerySystemBasic();
    };
}

SystemBasicProbe::SystemBasicProbe(Query query, Deliver deliver)
    : m_query(std::move(query)), m_deliver(std::move(deliver)),
      m_worker(std::make_unique<wq::concurrency::ActiveObject>("wq-nvr-probe"))
{
}

SystemBasicProbe::~SystemBasicProbe()
{
    Stop();
}

bool SystemBasicProbe::Start()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Cleared before the worker starts, or Run would return at once after an earlier stop.
        m_stopping = false;
    }
    return m_worker->start([this](const wq::concurrency::StopToken&) { Run(); },
                           [this] {
                               // The flag changes under the lock so that the wake-up cannot fall
                               // between Run's check and its sleep.
                               std::lock_guard<std::mutex> guard(m_lock);
                               m_stopping = true;
                               m_wake.notify_all();
                           });
}

void SystemBasicProbe::Stop()
{
    // Must come before taking m_lock: the worker needs that lock to finish, and holding it here
    // would block both.
    m_worker->shutdown();
    std::lock_guard<std::mutex> guard(m_lock);
    m_queue.clear();
    m_inFlight.clear();
}

bool SystemBasicProbe::Ask(const CString& address, const CString& product)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // The insert comes last, so a refused address leaves no entry behind. The limit of 256
    // includes the address being asked.
    if (m_stopping || m_inFlight.size() >= kMaxPending || !m_inFlight.insert(address).second)
        return false;
    m_queue.emplace_back(address, product);
    m_wake.notify_all();
    return true;
}

size_t SystemBasicProbe::Pending() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_inFlight.size();
}

void SystemBasicProbe::Run()
{
    for (;;) {
        std::pair<CString, CString> next;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            next = m_queue.front();
            m_queue.pop_front();
        }
        // The deadline counts from here, not from Ask, so time in the queue costs nothing. The
        // stop check takes m_lock, which is why the query runs without it.
        const bool answered = m_query(next.first, std::chrono::steady_clock::now() + kQueryDeadline, [this] {
            std::lock_guard<std::mutex> guard(m_lock);
            return m_stopping;
        });
        // Still held during m_deliver, so the receiver must not call Ask, Pending or Stop from
        // inside it.
        std::lock_guard<std::mutex> guard(m_lock);
        m_inFlight.erase(next.first);
        // Delivered under the lock, so that nothing arrives once Stop has returned.
        if (!m_stopping)
            m_deliver(next.first, next.second, answered);
    }
}

} // namespace pelion
