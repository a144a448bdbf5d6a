#include "sdrv/viewer/MessagesProcessing.h"

#include <algorithm>

namespace wq {

MessagesProcessing::MessagesProcessing(std::string name, concurrency::QueueLimits limits)
    : m_queue(limits, concurrency::Overflow::Refuse), m_worker(std::move(name))
{
}

MessagesProcessing::~MessagesProcessing()
{
    // The worker must end before the derived operator's parts are gone; a derived operator
    // stops it in its own destructor, this is the last guard. Queued calls die unrun with
    // the queue.
    m_stopped = true;
    wake();
    m_worker.stop();
}

bool MessagesProcessing::start()
{
    std::lock_guard<std::mutex> guard(m_startLock);
    m_stopped = false;
    if (m_worker.running())
        return true;
    // A worker whose loop ended by itself is reaped before a new one starts.
    m_worker.join(std::chrono::milliseconds(0));
    m_worker.start([this](const concurrency::StopToken& token) { svc(token); }, [this] { wake(); });
    return true;
}

bool MessagesProcessing::stop(std::chrono::milliseconds bound)
{
    std::lock_guard<std::mutex> guard(m_startLock);
    m_stopped = true;
    wake();
    return m_worker.stop(bound);
}

bool MessagesProcessing::post(Call call, uint64_t bytes)
{
    if (!call)
        return false;
    if (m_stopped)
        return true;
    if (m_queue.push(std::move(call), bytes) != concurrency::PushResult::Queued)
        return false;
    wake();
    return true;
}

void MessagesProcessing::setPeriod(std::chrono::milliseconds period)
{
    m_periodMs = std::max<int64_t>(period.count(), 0);
}

std::chrono::milliseconds MessagesProcessing::period() const { return std::chrono::milliseconds(m_periodMs.load()); }

bool MessagesProcessing::process() { return true; }

void MessagesProcessing::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeLock);
        m_woken = true;
    }
    m_wake.notify_all();
}

void MessagesProcessing::dispatchMessages(const concurrency::StopToken& token)
{
    while (!m_stopped && !token.stopRequested()) {
        Call call;
        {
            std::lock_guard<std::mutex> task(m_taskLock);
            if (!m_queue.tryPop(call))
                return;
        }
        call();
    }
}

void MessagesProcessing::svc(const concurrency::StopToken& token)
{
    while (!m_stopped && !token.stopRequested()) {
        dispatchMessages(token);
        if (m_stopped || token.stopRequested())
            return;
        if (!process())
            return;
        std::unique_lock<std::mutex> lock(m_wakeLock);
        // A post that arrived during the cycle has set the wake flag: the next cycle follows at
        // once; otherwise sleep up to the period (on the steady clock).
        // A period of 0 means the next cycle at once: no wait at all, not a zero-length one
        // (which still costs the thread a trip through the scheduler).
        const std::chrono::milliseconds wait = period();
        if (!m_woken && m_queue.count() == 0 && wait.count() > 0) {
            aboutToSleep(wait);
            m_wake.wait_for(lock, wait, [this, &token] {
                return m_woken || m_stopped || token.stopRequested();
            });
        }
        m_woken = false;
    }
}

} // namespace wq
