#include "Pelion/app/frame/WallMessenger.h"

#include "TarselCommon/mailslot/CLumoViewControlHelper.h"
#include "xutil/logging.h"
#include "xutil/wq_unicode.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <chrono>

namespace pelion {

namespace {

log4cpp::Category& WallLog()
{
    return log4cpp::Category::getInstance("wq.vms.pelion");
}

/** What a queued message holds of memory: its text and the queue's own share. */
size_t Cost(const std::u16string& message)
{
    return message.size() * sizeof(char16_t) + 64;
}

} // namespace

struct WallMessenger::Queue {
    std::u16string slot;
    std::deque<std::u16string> messages;
    size_t bytes = 0;
    bool stalled = false; // the last write found the slot full
    size_t dropped = 0;   // dropped for the byte bound since the wall last caught up
};

WallMessenger::WallMessenger()
    : WallMessenger(
          [](const std::u16string& slot, const std::u16string& message, int waitMs) {
              return wq::CLumoViewControlHelper::SendWithin(slot, message, waitMs) !=
                     wq::CLumoViewControlHelper::Sent::kSlotFull;
          },
          Limits{})
{
}

WallMessenger::WallMessenger(Write write, Limits limits) : m_write(std::move(write)), m_limits(limits) {}

WallMessenger::~WallMessenger()
{
    Stop();
}

WallMessenger::Queue* WallMessenger::Find(const std::u16string& slot)
{
    for (const auto& queue : m_queues)
        if (queue->slot == slot)
            return queue.get();
    return nullptr;
}

const WallMessenger::Queue* WallMessenger::Find(const std::u16string& slot) const
{
    return const_cast<WallMessenger*>(this)->Find(slot);
}

void WallMessenger::DropOldest(Queue& queue)
{
    // The messages tell a wall what is so now (channel states, settings, windows, alarms): when
    // it has fallen this far behind, the newest serve it better than the oldest.
    if (queue.dropped == 0)
        WQ_LOG(WallLog(), 400, 0x20600A0,
               "video wall slot [%s] is not taking its messages: the oldest beyond %zu bytes are dropped",
               wq::Utf16ToUtf8(queue.slot).c_str(), m_limits.maxQueuedBytes);
    queue.bytes -= Cost(queue.messages.front());
    queue.messages.pop_front();
    ++queue.dropped;
}

void WallMessenger::Post(const std::u16string& slot, std::u16string message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    if (!m_worker.running())
        m_worker.start([this](const wq::concurrency::StopToken& stop) { Run(stop); });
    Queue* queue = Find(slot);
    if (queue == nullptr) {
        m_queues.push_back(std::make_unique<Queue>());
        queue = m_queues.back().get();
        queue->slot = slot;
    }
    queue->bytes += Cost(message);
    queue->messages.push_back(std::move(message));
    while (queue->bytes > m_limits.maxQueuedBytes && !queue->messages.empty())
        DropOldest(*queue);
    m_worker.wake();
}

void WallMessenger::Forget(const std::u16string& slot)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_queues.begin(), m_queues.end(), [&](const auto& q) { return q->slot == slot; });
    if (it == m_queues.end())
        return;
    if (!(*it)->messages.empty())
        WQ_LOG(WallLog(), 400, 0x20600A0, "%zu messages for the ended video wall slot [%s] dropped",
               (*it)->messages.size(), wq::Utf16ToUtf8(slot).c_str());
    m_queues.erase(it);
}

size_t WallMessenger::QueuedBytes(const std::u16string& slot) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Queue* queue = Find(slot);
    return queue != nullptr ? queue->bytes : 0;
}

void WallMessenger::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_worker.shutdown(); // wakes the worker's rest; waits for the write under way
}

void WallMessenger::Run(const wq::concurrency::StopToken& stop)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopped) {
        // The walls in turn, one message each, so that one wall's backlog does not hold the rest.
        Queue* queue = nullptr;
        for (size_t i = 0; i < m_queues.size() && queue == nullptr; ++i) {
            const size_t at = (m_next + i) % m_queues.size();
            if (!m_queues[at]->messages.empty()) {
                queue = m_queues[at].get();
                m_next = (at + 1) % m_queues.size();
            }
        }
        if (queue == nullptr) {
            // Nothing to write: rest until a post or the stop wakes the worker.
            lock.unlock();
            stop.waitForWake(std::chrono::hours(1));
            lock.lock();
            continue;
        }
        // A wall whose slot was full is only looked at in passing while other walls have work;
        // the full wait is spent on it when nothing else is to be done.
        const bool othersReady = std::any_of(m_queues.begin(), m_queues.end(), [&](const auto& q) {
            return q.get() != queue && !q->messages.empty() && !q->stalled;
        });
        const int waitMs = queue->stalled && othersReady ? 0 : m_limits.writeWaitMs;
        const std::u16string slot = queue->slot;
        std::u16string message = std::move(queue->messages.front());
        queue->messages.pop_front();
        queue->bytes -= Cost(message);
        lock.unlock();
        const bool done = m_write(slot, message, waitMs);
        lock.lock();
        queue = Find(slot);
        if (queue == nullptr)
            continue; // forgotten meanwhile
        queue->stalled = !done;
        if (!done) {
            // Kept at the head: a wall that reads slowly loses nothing within its byte bound.
            queue->bytes += Cost(message);
            queue->messages.push_front(std::move(message));
            while (queue->bytes > m_limits.maxQueuedBytes && !queue->messages.empty())
                DropOldest(*queue);
        } else if (queue->messages.empty() && queue->dropped != 0) {
            WQ_LOG(WallLog(), 400, 0x20600A0, "video wall slot [%s] takes its messages again; %zu were dropped",
                   wq::Utf16ToUtf8(slot).c_str(), queue->dropped);
            queue->dropped = 0;
        }
    }
    for (const auto& queue : m_queues)
        if (!queue->messages.empty())
            WQ_LOG(WallLog(), 400, 0x20600A0, "%zu messages for video wall slot [%s] dropped at shut-down",
                   queue->messages.size(), wq::Utf16ToUtf8(queue->slot).c_str());
    m_queues.clear();
}

} // namespace pelion
