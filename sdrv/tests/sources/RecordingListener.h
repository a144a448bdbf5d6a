#pragma once

// A describe listener that keeps what it was told, for tests on other threads: every call as a
// short text in order, and the records themselves. Waits are bounded and never on time alone.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "avaf/event_packet.h"
#include "sdrv/describe_source/IDescribeListerner.h"
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"

namespace wq::testing {

class RecordingListener : public IDescribeListerner {
public:
    void OnEvent(const std::shared_ptr<EventData>& event) override
    {
        add("event " + std::to_string(event->packetType.typeClass) + ":" + std::to_string(event->packetType.subType),
            [&] { events.push_back(event); });
    }
    void OnInformation(const std::shared_ptr<InformationData>& information) override
    {
        add("info " + std::to_string(information->code) + " " + std::to_string(information->value) + " " +
                information->text,
            [] {});
    }
    void OnQueryData(const std::shared_ptr<QueryData>& results) override
    {
        add("query " + results->tid + (results->done ? " done" : ""), [&] {
            queries.push_back(results);
            if (results->done)
                open.erase(results->tid);
        });
    }
    void OnQuantizedQueryData(const std::shared_ptr<QuantizedQueryData>& results) override
    {
        add("quantized " + results->tid + (results->done ? " done" : ""), [&] {
            quantized.push_back(results);
            if (results->done)
                open.erase(results->tid);
        });
    }
    void OnQueryIssued(const std::string& tid) override
    {
        add("issued " + tid, [&] {
            issued.push_back(tid);
            open.insert(tid);
        });
    }
    void OnAuthority(const std::shared_ptr<AuthorityData>& a) override
    {
        add(a ? "authority live " + std::to_string(a->live) + " ptz " + std::to_string(a->ptz) : "authority none",
            [&] { authorities.push_back(a); });
    }
    void OnQueryNotIssued(int32_t reserved) override { add("not issued " + std::to_string(reserved), [] {}); }
    void OnQueryFailed(const std::string& tid) override
    {
        add("failed " + tid, [&] { open.erase(tid); });
    }
    void OnQueryRangeIssued() override { add("range issued", [] {}); }

    /** Waits (bounded) until `ready` holds over the calls so far; whether it did. */
    bool waitUntil(const std::function<bool()>& ready, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, limit, ready);
    }
    /** Waits until a call whose text begins with `prefix` was made `count` times. */
    bool waitFor(const std::string& prefix, size_t count = 1)
    {
        return waitUntil([&] { return countLocked(prefix) >= count; });
    }
    size_t count(const std::string& prefix)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return countLocked(prefix);
    }
    std::vector<std::string> calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return log;
    }

    // Guarded by `mutex`.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> log;
    std::vector<std::shared_ptr<EventData>> events;
    std::vector<std::shared_ptr<QueryData>> queries;
    std::vector<std::shared_ptr<QuantizedQueryData>> quantized;
    std::vector<std::shared_ptr<AuthorityData>> authorities;
    std::vector<std::string> issued;
    std::set<std::string> open;

private:
    template <typename Keep>
    void add(std::string text, Keep keep)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            log.push_back(std::move(text));
            keep();
        }
        changed.notify_all();
    }
    size_t countLocked(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& call : log)
            n += call.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        return n;
    }
};

} // namespace wq::testing
