#pragma once

// A thread of its own that writes the newest value of each key: for saves that replace a whole
// record (a file, a user's rows) and would otherwise make the interface thread wait for the
// disk. Per key only the newest value waits (a value that waited is replaced, or merged with the
// newer one when the saver says how); keys are written in the order they first waited, one value
// at a time, by this one thread.
//
//     LatestWriter<std::string, State> writer("wq-state-file", [](const std::string& path, const State& state) {
//         if (!Write(path, state))
//             Log().error("not written");
//     });
//     writer.Save(path, state);         // returns at once
//     writer.Flush(std::chrono::seconds(5)); // before a read that must see it
//
// Threads: every member from any thread except the write itself, which runs on the writer's
// thread (it must catch what it throws: an exception ends the thread). Flush is not for the
// write's own thread. Destruction writes what waits (at most kDefaultFlushBound), then stops
// the thread, waiting for a write under way.

#include "xutil/concurrency/ActiveObject.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace wq::concurrency {

template <typename Key, typename Value>
class LatestWriter {
public:
    using Write = std::function<void(const Key&, const Value&)>;

    static constexpr std::chrono::milliseconds kDefaultFlushBound{5000};

    /** `name` names the thread; `write` writes one value, on that thread. */
    LatestWriter(std::string name, Write write) : m_state(std::make_unique<State>(std::move(name), std::move(write)))
    {
        State* state = m_state.get();
        state->worker.start([state](const StopToken& stop) { state->Run(stop); });
    }
    ~LatestWriter()
    {
        Flush(kDefaultFlushBound);
        m_state->worker.stop();
    }
    LatestWriter(const LatestWriter&) = delete;
    LatestWriter& operator=(const LatestWriter&) = delete;

    /** Queues `value` for `key`; replaces a value of the key still waiting (not one being
     *  written: that one is written, and this one after it). */
    void Save(const Key& key, Value value)
    {
        Save(key, std::move(value), [](Value&, Value&&) {});
    }
    /** As Save; a value still waiting for the key is handed to `merge(newer, std::move(older))`
     *  before the newer one takes its place (under the writer's lock: keep it short). */
    template <typename Merge>
    void Save(const Key& key, Value value, Merge merge)
    {
        {
            std::lock_guard<std::mutex> guard(m_state->lock);
            const auto found = m_state->values.find(key);
            if (found != m_state->values.end()) {
                merge(value, std::move(found->second));
                found->second = std::move(value);
            } else {
                m_state->values.emplace(key, std::move(value));
                m_state->order.push_back(key);
            }
        }
        m_state->worker.wake();
    }

    /** The newest value of `key` still waiting or being written: what the store will hold once
     *  it is written (none: the store holds it already). */
    std::optional<Value> Waiting(const Key& key) const
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        if (const auto found = m_state->values.find(key); found != m_state->values.end())
            return found->second;
        if (m_state->writing && !m_state->values.key_comp()(m_state->writing->first, key) &&
            !m_state->values.key_comp()(key, m_state->writing->first))
            return m_state->writing->second;
        return std::nullopt;
    }

    /** Waits up to `bound` until every value queued before has been written; true when so. */
    bool Flush(std::chrono::milliseconds bound = kDefaultFlushBound)
    {
        std::unique_lock<std::mutex> guard(m_state->lock);
        return m_state->written.wait_for(guard, bound, [this] { return m_state->order.empty() && !m_state->writing; });
    }

    /** As Flush, for the values whose key `matches` (a predicate on the key) only: those of
     *  other keys may still wait or be written when it returns true. */
    template <typename Matches>
    bool FlushWhere(Matches matches, std::chrono::milliseconds bound = kDefaultFlushBound)
    {
        std::unique_lock<std::mutex> guard(m_state->lock);
        return m_state->written.wait_for(guard, bound, [&] {
            if (m_state->writing && matches(m_state->writing->first))
                return false;
            for (const Key& key : m_state->order)
                if (matches(key))
                    return false;
            return true;
        });
    }

    /** True when nothing waits and nothing is being written. */
    bool Idle() const
    {
        std::lock_guard<std::mutex> guard(m_state->lock);
        return m_state->order.empty() && !m_state->writing;
    }

private:
    struct State {
        State(std::string name, Write write) : write(std::move(write)), worker(std::move(name)) {}

        void Run(const StopToken& stop)
        {
            for (;;) {
                {
                    std::lock_guard<std::mutex> guard(lock);
                    if (!order.empty()) {
                        auto found = values.find(order.front());
                        order.pop_front();
                        writing.emplace(found->first, std::move(found->second));
                        values.erase(found);
                    }
                }
                if (!writing) {
                    // The stop is asked for once what waited was written (see the destructor).
                    if (!stop.waitForWake(std::chrono::seconds(60)) && stop.stopRequested())
                        return;
                    continue;
                }
                // Only this thread changes `writing`; the others only read it (under the lock).
                write(writing->first, writing->second);
                {
                    std::lock_guard<std::mutex> guard(lock);
                    writing.reset();
                }
                written.notify_all();
            }
        }

        mutable std::mutex lock;
        std::condition_variable written;          //< a write ended
        std::map<Key, Value> values;              //< guarded by lock: the newest value of each key
        std::deque<Key> order;                    //< guarded by lock: the keys in the order they first waited
        std::optional<std::pair<Key, Value>> writing; //< guarded by lock: being written, still seen by Waiting
        const Write write;
        ActiveObject worker; //< last: its thread ends before the rest goes
    };

    std::unique_ptr<State> m_state;
};

} // namespace wq::concurrency
