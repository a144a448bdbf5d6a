// Moves small items between threads through BoundedQueue and, as the baseline, through a plain
// mutex, deque and two condition variables bounded by the same count, and prints both rates and
// their ratio. Best of several rounds per side. Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_ITEMS (items per round, default 2000000), WQ_BENCH_ROUNDS (default 3).

#include "xutil/concurrency/BoundedQueue.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace wq::concurrency;

// Both queues share this count, so producers block at the same depth on either side. KitQueue also
// derives its byte limit from it: with 8-byte items 1024 * 8 = 8192 bytes, so count and bytes run
// out on the same item.
constexpr size_t kCapacity = 1024;

/** The baseline: what a hand-made bounded queue usually is. */
class PlainQueue {
public:
    void push(long long item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits without a bound and does not look at m_closed: only a pop releases a producer
        // here, so close() must come after the last push.
        m_room.wait(lock, [this] { return m_items.size() < kCapacity; });
        m_items.push_back(item);
        m_ready.notify_one();
    }
    bool pop(long long& item)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_ready.wait(lock, [this] { return m_closed || !m_items.empty(); });
        // Reached empty only after a close; items queued before it are still handed out first.
        if (m_items.empty())
            return false;
        item = m_items.front();
        m_items.pop_front();
        m_room.notify_one();
        return true;
    }
    void close()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed = true;
        m_ready.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready, m_room;
    std::deque<long long> m_items;
    bool m_closed = false;
};

class KitQueue {
public:
    // The third argument picks the waiting form of push, so a full queue blocks the producer as
    // PlainQueue does instead of answering Refused at once.
    void push(long long item) { m_queue.push(item, sizeof item, std::chrono::hours(1)); }
    bool pop(long long& item) { return m_queue.pop(item, std::chrono::hours(1)) == PopResult::Taken; }
    void close() { m_queue.close(); }

private:
    BoundedQueue<long long> m_queue{{kCapacity, kCapacity * sizeof(long long)}, Overflow::Refuse};
};

long long EnvNumber(const char* name, long long fallback)
{
    const char* v = std::getenv(name);
    // Unset and empty both give the fallback; text that does not start with a number gives 0.
    return v && *v ? std::atoll(v) : fallback;
}

/** Items per second moving `items` from `producers` threads to `consumers` threads. */
template <class Queue>
double Rate(int producers, int consumers, long long items)
{
    Queue queue;
    std::vector<std::thread> threads;
    // One slot per consumer, so adding needs no lock; the slots are read after the joins.
    // `consumers` must not exceed 16.
    long long sums[16] = {};
    const auto start = Clock::now();
    for (int c = 0; c < consumers; ++c)
        threads.emplace_back([&, c] {
            long long item = 0;
            while (queue.pop(item))
                sums[c] += item;
        });
    std::vector<std::thread> producing;
    for (int p = 0; p < producers; ++p)
        producing.emplace_back([&, p] {
            // Producers stride through the range without overlap: of 4, producer 1 pushes 1, 5, 9
            // and so on.
            for (long long i = p; i < items; i += producers)
                queue.push(i);
        });
    for (auto& t : producing)
        t.join();
    // Ends the consumers once they have drained the queue; closing before the producers are joined
    // would turn pushes away.
    queue.close();
    for (auto& t : threads)
        t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    long long sum = 0;
    for (long long s : sums)
        sum += s;
    // The numbers 0 to items - 1 must add up: for 5 items 0+1+2+3+4 = 10 = 5 * 4 / 2.
    if (sum != items * (items - 1) / 2) {
        std::fprintf(stderr, "items lost\n");
        std::exit(1);
    }
    return static_cast<double>(items) / seconds;
}

// Takes the fastest round, as other load on the machine only slows a round down; each round gets a
// new queue.
template <class Queue>
double Best(int producers, int consumers, long long items, int rounds)
{
    double best = 0;
    for (int r = 0; r < rounds; ++r)
        best = std::max(best, Rate<Queue>(producers, consumers, items));
    return best;
}

} // namespace

int main()
{
    const long long items = EnvNumber("WQ_BENCH_ITEMS", 2000000);
    const int rounds = static_cast<int>(EnvNumber("WQ_BENCH_ROUNDS", 3));
    std::printf("%-22s %16s %16s %8s\n", "threads (prod/cons)", "BoundedQueue/s", "mutex+deque/s", "ratio");
    const int shapes[][2] = {{1, 1}, {4, 4}, {1, 4}};
    for (const auto& shape : shapes) {
        const double kit = Best<KitQueue>(shape[0], shape[1], items, rounds);
        const double plain = Best<PlainQueue>(shape[0], shape[1], items, rounds);
        // A ratio above 1 means BoundedQueue moved more items per second.
        std::printf("%10d/%-11d %16.0f %16.0f %8.2f\n", shape[0], shape[1], kit, plain, kit / plain);
    }
    return 0;
}
