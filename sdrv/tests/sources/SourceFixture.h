#pragma once

// The sources' tests run against the recorder simulator on loopback: a set of recordings written
// once per test program in its folder of the build tree (plain H.264 with a channel name and
// index records, one without clip records, one of multi-sensor packets), and a simulator started
// per test with options the test may shape first. Log lines of the sources' categories are
// collected, from any thread.

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>
#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/LoggingEvent.hh>

#include "avaf/element.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "testing/support/ProcessFolder.h"
#include "wqsp2/wqcp2_req_message.h"
#include "xutil/tests/XercesEnvironment.h"

namespace wq::testing {

inline const TimeValue kRecordingStart(1300000000, 0);
inline constexpr char kUser[] = "operator";
inline constexpr char kPassword[] = "s3cret&<pass>";

/** Collects what some categories write, from any thread. */
class LockedLogCapture : public log4cpp::AppenderSkeleton {
public:
    explicit LockedLogCapture(std::vector<std::string> categories) : log4cpp::AppenderSkeleton("sources.capture")
    {
        for (const std::string& name : categories) {
            log4cpp::Category& category = log4cpp::Category::getInstance(name);
            category.setPriority(log4cpp::Priority::DEBUG);
            category.addAppender(*this);
            m_categories.push_back(&category);
        }
    }
    ~LockedLogCapture() override
    {
        for (log4cpp::Category* category : m_categories)
            category->removeAppender(this);
    }
    bool reopen() override { return true; }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    /** Whether a line holds `text`. */
    bool contains(const std::string& text) const
    {
        for (const std::string& line : lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    size_t count(const std::string& text) const
    {
        size_t n = 0;
        for (const std::string& line : lines())
            n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

protected:
    void _append(const log4cpp::LoggingEvent& event) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back(event.message);
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<log4cpp::Category*> m_categories;
};

/** The recordings every test of the program shares. */
struct Recordings {
    boost::filesystem::path folder;
    sim::TestRecordingSpec plain;     //< channel 1: H.264, named, with clip and alarm records
    sim::TestRecordingContent plainContent;
    sim::TestRecordingSpec unindexed; //< channel 2: no clip or alarm records, no name
    sim::TestRecordingSpec lenses;    //< channel 3: two pictures per packet

    static const Recordings& Get()
    {
        static Recordings r = Make();
        return r;
    }

private:
    static Recordings Make()
    {
        Recordings r;
        r.folder = MakeProcessFolder("wq-sources").string();
        const auto spec = [&](const char* name, uint32_t channel) {
            sim::TestRecordingSpec s;
            s.avaPath = (r.folder / (std::string(name) + ".ava")).string();
            s.pmfPath = (r.folder / (std::string(name) + ".pmf")).string();
            s.channel = {channel, 0};
            s.start = kRecordingStart;
            return s;
        };
        r.plain = spec("ch1", 1);
        r.plain.channelName = "Lobby <east> & \"door\"";
        r.unindexed = spec("ch2", 2);
        r.unindexed.clipRecords = false;
        r.lenses = spec("ch3", 3);
        r.lenses.lenses = 2;
        r.lenses.events = false;
        r.plainContent = sim::WriteTestRecording(r.plain);
        sim::WriteTestRecording(r.unindexed);
        sim::WriteTestRecording(r.lenses);
        // The handler reads its own copy of the path: the shared set is destroyed before the
        // handler runs (its destructor was registered later), and this copy after it.
        static std::string removedAtExit;
        removedAtExit = r.folder.string();
        std::atexit([] {
            boost::system::error_code ignored;
            boost::filesystem::remove_all(removedAtExit, ignored);
        });
        return r;
    }
};

class SimulatorTest : public ::testing::Test {
protected:
    /** The simulator's options before startSimulator; tests change them first. */
    sim::StreamServiceOptions options()
    {
        const Recordings& r = Recordings::Get();
        sim::StreamServiceOptions o;
        o.accounts = {{kUser, kPassword}};
        o.recordings = {{r.plain.channel, r.plain.avaPath, r.plain.pmfPath},
                        {r.unindexed.channel, r.unindexed.avaPath, r.unindexed.pmfPath},
                        {r.lenses.channel, r.lenses.avaPath, r.lenses.pmfPath}};
        o.paceLive = true;
        o.liveEventStream = true;
        return o;
    }
    void startSimulator(const sim::StreamServiceOptions& o)
    {
        service = std::make_unique<sim::StreamService>(o);
        ASSERT_TRUE(service->start("127.0.0.1", 0));
    }
    void startSimulator() { startSimulator(options()); }

    /** The parameters of a source of `channel` on the simulator with the test account. */
    NetworkSourceInitData params(Channel::retval channel = {1, 0}) const
    {
        NetworkSourceInitData p;
        p.selector1 = p.selector2 = 2;
        p.host = "127.0.0.1";
        p.port = service ? service->port() : 1;
        p.rangeLow = 50000;
        p.rangeHigh = 59999;
        p.user = kUser;
        p.setPassword(kPassword);
        p.channel = channel;
        return p;
    }

    /** The requests of `type` the simulator received so far. */
    std::vector<sim::StreamRequestRecord> requests(uint8_t type) const
    {
        std::vector<sim::StreamRequestRecord> out;
        for (const auto& r : service->received())
            if (r.type == type)
                out.push_back(r);
        return out;
    }
    /** The last request of `type`, parsed as `Request`. */
    template <typename Request>
    Request lastRequest(uint8_t type) const
    {
        Request request;
        const auto all = requests(type);
        if (all.empty()) {
            ADD_FAILURE() << "no request of type " << int(type);
            return request;
        }
        const auto& r = all.back();
        request.demarshal_attrs(r.attrs.data(), static_cast<uint32_t>(r.attrs.size()));
        return request;
    }
    /** Waits (bounded) until the simulator has received `count` requests of `type`. */
    bool waitForRequests(uint8_t type, size_t count) const
    {
        for (int i = 0; i < 4000; ++i) {
            if (requests(type).size() >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    /**
     * Stalls the simulator, runs `call` on another thread until the simulator holds its request
     * of `type`, then ends the simulator. The call must end at once, not when its (long) time
     * limit runs out: its result, or none when it still waits after 20 s.
     */
    std::optional<int32_t> whenTheRecorderGoesAway(uint8_t type, const std::function<int32_t()>& call)
    {
        const size_t before = requests(type).size();
        service->setStalled(true);
        auto running = std::async(std::launch::async, call);
        EXPECT_TRUE(waitForRequests(type, before + 1)) << "request " << int(type);
        service->stop();
        if (running.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "request " << int(type) << " still waits";
            running.wait(); // the call's own limit ends it
            return std::nullopt;
        }
        return running.get();
    }

    std::unique_ptr<sim::StreamService> service;
};

/** Polls `ready` every few milliseconds for up to 20 s; whether it came true. */
inline bool PollUntil(const std::function<bool()>& ready)
{
    for (int i = 0; i < 4000; ++i) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return ready();
}

/** Waits up to `seconds` for an asynchronous call; whether it ended. */
template <typename T>
bool EndsWithin(std::future<T>& call, int seconds)
{
    return call.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready;
}

} // namespace wq::testing
