/*
 * Runs a streaming client against a StreamService in the same process. The suite writes its
 * recording once and shares it through static holders, while each test gets a fresh service on a
 * port the system picks and a connected client. That client has not signed in until the test calls
 * authenticate(). After a play request readToEnd() sorts the incoming frames by kind, and
 * QueriedClips() does the same job for queries. Advancing() drives a call whose limits run on a
 * ManualClock.
 */
#pragma once

// A simulator with one recording of test pictures (written by the writer into a temporary
// folder) and a client connected to it.

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <ace/INET_Addr.h>
#include <gtest/gtest.h>
#include "xutil/xml_routine.h"

#include "avaf/query_packet.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "wqsp2/wqsp2_client.h"
#include "testing/support/ManualClock.h"
#include "testing/support/TempDir.h"

namespace wq::sim::testing {

inline const TimeValue kStart(1300000000, 0);
inline const TimeValue kLimit(5, 0);

/** The clips a time-range query of `channel` from `from` to `to` answers, over all its slices
 *  up to the closing answer; a missing or foreign answer fails the calling test. */
inline std::vector<CmfRecPtr> QueriedClips(WQSP2Client& client, const Channel::retval& channel, const TimeValue& from,
                                           const TimeValue& to)
{
    std::vector<CmfRecPtr> clips;
    const auto r = client.queryClip(channel, from, to, true, &kLimit);
    EXPECT_TRUE(r.ok);
    for (int slice = 0; r.ok && slice < 1000; ++slice) {
        AVAFElementPtr frame;
        if (!client.readFrame(frame, &kLimit)) {
            ADD_FAILURE() << "no answer to the query";
            break;
        }
        // The cast also gives null for an empty frame, so that is reported here as well.
        auto packet = std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame);
        if (!packet) {
            ADD_FAILURE() << "an answer that is not the query's";
            break;
        }
        // Status 201 closes the query; clips in that answer are not collected.
        if (packet->status_code() == 201)
            break;
        clips.insert(clips.end(), packet->clips.begin(), packet->clips.end());
    }
    return clips;
}

class SimFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wq::InitializeXmlLibrary();
        folderHolder().emplace("wq-sim");
        TestRecordingSpec spec;
        spec.avaPath = (folder() / "ch1.ava").string();
        spec.pmfPath = (folder() / "ch1.pmf").string();
        spec.start = kStart;
        content() = WriteTestRecording(spec);
    }
    static void TearDownTestSuite()
    {
        folderHolder().reset();
        wq::TerminateXmlLibrary();
    }
    static const std::filesystem::path& folder() { return folderHolder()->root(); }
    // Filled in SetUpTestSuite and emptied in TearDownTestSuite, so folder(), which dereferences
    // it, may be called only between the two.
    static std::optional<wq::testing::TempDir>& folderHolder()
    {
        static std::optional<wq::testing::TempDir> f;
        return f;
    }
    static TestRecordingContent& content()
    {
        static TestRecordingContent c;
        return c;
    }

    void SetUp() override
    {
        StreamServiceOptions options;
        options.accounts = {{"admin", "secret"}};
        options.recordings.push_back({{1, 0}, (folder() / "ch1.ava").string(), (folder() / "ch1.pmf").string()});
        service = std::make_unique<StreamService>(options);
        ASSERT_TRUE(service->start("127.0.0.1", 0));
        connectClient();
    }
    // Runs even when SetUp failed, so the client may still be null. The client goes before the
    // service it is connected to.
    void TearDown() override
    {
        if (client)
            client->close();
        client.reset();
        service.reset();
    }

    // Replaces the client. Call it again after replacing the service, because address() reads the
    // port of the current one.
    void connectClient(const Clock* clock = nullptr)
    {
        client = CreateWQSP2Client(clock);
        ASSERT_TRUE(client->connect(address(), &kLimit));
    }
    ACE_INET_Addr address() const { return ACE_INET_Addr(service->port(), "127.0.0.1"); }
    void authenticate()
    {
        // `ok` tells that an answer came, `status` what it says: a wrong password gives ok with
        // 401.
        const auto r = client->auth("admin", "secret", &kLimit, false);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(r.status, 200);
    }

    /** Reads frames until end of stream (or the limit); the video packets and events seen. */
    struct Read {
        std::vector<std::shared_ptr<AVAFPacket>> video;
        std::vector<std::shared_ptr<AVAFPacket>> events;
        int headers = 0;
        bool ended = false;
    };
    Read readToEnd(size_t maxVideo = 100000)
    {
        Read out;
        for (int i = 0; i < 100000 && out.video.size() < maxVideo; ++i) {
            AVAFElementPtr frame;
            if (!client->readFrame(frame, &kLimit) || !frame)
                break;
            // The order of the casts matters: an event packet is an AVAFPacket too, so it has to
            // be tried before the general case, which counts as video.
            if (std::dynamic_pointer_cast<AVAFGOPHeader>(frame)) {
                ++out.headers;
            } else if (std::dynamic_pointer_cast<AVAFNotificationPacket>(frame)) {
                out.ended = true;
                break;
            } else if (auto e = std::dynamic_pointer_cast<AVAFEventPacket>(frame)) {
                out.events.push_back(e);
            } else if (auto v = std::dynamic_pointer_cast<AVAFPacket>(frame)) {
                out.video.push_back(v);
            }
        }
        return out;
    }

    std::unique_ptr<StreamService> service;
    WQSP2ClientPtr client;
};

/** Moves the clock on until the call ends (bounded), so limits pass without waiting. */
template <typename Result>
Result Advancing(wq::testing::ManualClock& clock, std::future<Result>& call)
{
    // At most 2000 real waits of 5 ms, about ten seconds, with the clock moved after each one that
    // found the call still running.
    for (int i = 0; i < 2000; ++i) {
        if (call.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready)
            break;
        clock.Advance(TimeValue(0, 250000));
    }
    return call.get();
}

} // namespace wq::sim::testing
