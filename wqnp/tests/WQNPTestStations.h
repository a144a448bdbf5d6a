#pragma once

// Workstations of a test's own on a group of the loopback (in a private network namespace) and
// what their receiving threads hand out.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "discovery/tests/PrivateNetwork.h"
#include "wqnp/wqnp_client.h"
#include "wqnp/wqnp_datagram.h"
#include "wqnp/tests/WQNPGroupHost.h"
#include "xutil/xml_routine.h"

namespace wq::testing {

inline const std::vector<uint8_t> kClientKey = {'k', 'e', 'y', '-', 'o', 'f', '-', 't', 'h', 'e', '-', 's', 'i', 't', 'e'};
inline constexpr uint32_t kStationA = 0x7F000002; // 127.0.0.2
inline constexpr uint32_t kStationB = 0x7F000003; // 127.0.0.3
inline constexpr uint32_t kStranger = 0x7F000009;

inline WQNPSettings Station(uint32_t self, std::vector<uint8_t> key = kClientKey)
{
    WQNPSettings settings;
    settings.key = std::move(key);
    settings.workstations = {kStationA, kStationB};
    settings.localAddress = self;
    settings.interfaceText = "127.0.0.1";
    settings.udpPort = kGroupPort;
    return settings;
}

/** A test of stations on a group: the XML library for their messages, and a private network
 *  namespace (the test is skipped where none can be made). */
template <typename Base = ::testing::Test>
class StationsTest : public Base {
protected:
    static void SetUpTestSuite() { InitializeXmlLibrary(); }
    void SetUp() override
    {
        std::string why;
        if (!EnterPrivateNetwork(why))
            GTEST_SKIP() << "multicast tests need a private network namespace: " << why;
        ASSERT_TRUE(is_PGM_supported());
    }
};

/** Collects what a client's thread hands out. */
struct Inbox {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<ViewerControlMessagePtr> viewer;
    std::vector<PatternControlMessagePtr> pattern;

    void attach(WQNPClient& client)
    {
        client.viewerCommandReceived.connect([this](ViewerControlMessagePtr m) {
            std::lock_guard<std::mutex> lock(mutex);
            viewer.push_back(std::move(m));
            changed.notify_all();
        });
        client.patternCommandReceived.connect([this](PatternControlMessagePtr m) {
            std::lock_guard<std::mutex> lock(mutex);
            pattern.push_back(std::move(m));
            changed.notify_all();
        });
    }
    bool waitViewer(size_t count, int seconds = 20)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return viewer.size() >= count; });
    }
    /** Waits for a viewer command for block `viewer`. */
    bool waitForViewer(int viewerNumber, int seconds = 20)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(seconds), [&] {
            for (const auto& message : viewer)
                if (message->viewer() == viewerNumber)
                    return true;
            return false;
        });
    }
};

/** The two configured stations on one group, each with its inbox. */
struct TwoStations {
    Inbox inboxA, inboxB; //< before the stations: their threads fill these until they stop
    WQNPClient a{Station(kStationA)};
    WQNPClient b{Station(kStationB)};

    bool connect(const char* group)
    {
        inboxA.attach(a);
        inboxB.attach(b);
        return b.connect(group, 0) && a.connect(group, 0);
    }
};

} // namespace wq::testing
