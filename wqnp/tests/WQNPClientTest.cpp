#include "wqnp/wqnp_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "discovery/tests/PrivateNetwork.h"
#include "xutil/tests/LogCapture.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"

namespace wq {
namespace {

const std::vector<uint8_t> kClientKey = {'k', 'e', 'y', '-', 'o', 'f', '-', 't', 'h', 'e', '-', 's', 'i', 't', 'e'};
constexpr uint32_t kStationA = 0x7F000002; // 127.0.0.2
constexpr uint32_t kStationB = 0x7F000003; // 127.0.0.3
constexpr uint32_t kStranger = 0x7F000009;

WQNPSettings Station(uint32_t self, std::vector<uint8_t> key = kClientKey)
{
    WQNPSettings settings;
    settings.key = std::move(key);
    settings.workstations = {kStationA, kStationB};
    settings.localAddress = self;
    settings.interfaceText = "127.0.0.1";
    settings.udpPort = 3056;
    return settings;
}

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
    bool waitViewer(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return viewer.size() >= count; });
    }
};

class WQNPClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InitializeXmlLibrary(); }
    void SetUp() override
    {
        std::string why;
        if (!wq::testing::EnterPrivateNetwork(why))
            GTEST_SKIP() << "multicast tests need a private network namespace (run as root): " << why;
        ASSERT_TRUE(is_PGM_supported());
    }
};

TEST_F(WQNPClientTest, TwoWorkstationsSteerEachOtherAndDropStrangers)
{
    WQNPClient a(Station(kStationA));
    WQNPClient b(Station(kStationB));
    WQNPClient stranger(Station(kStranger));              // right key, not configured
    WQNPClient forger(Station(kStationA, {'w', 'r', 'o', 'n', 'g'})); // claims A with a wrong key
    Inbox inboxA, inboxB;
    inboxA.attach(a);
    inboxB.attach(b);
    ASSERT_TRUE(a.connect("239.192.10.1", 0));
    ASSERT_TRUE(b.connect("239.192.10.1", 0));
    ASSERT_TRUE(stranger.connect("239.192.10.1", 0));
    ASSERT_TRUE(forger.connect("239.192.10.1", 0));

    ASSERT_TRUE(stranger.send(kWQNPViewerChannel,
                              ViewerControlMessage("127.0.0.3", 1, 9, std::make_shared<WQNPControl>("live")).xml()));
    ASSERT_TRUE(forger.send(kWQNPViewerChannel,
                            ViewerControlMessage("127.0.0.3", 1, 8, std::make_shared<WQNPControl>("live")).xml()));
    ASSERT_TRUE(a.send(kWQNPViewerChannel,
                       ViewerControlMessage("127.0.0.3", 1, 4, std::make_shared<WQNPControl>("focus")).xml()));
    ASSERT_TRUE(b.send(kWQNPViewerChannel,
                       ViewerControlMessage("127.0.0.2", 2, 5, std::make_shared<WQNPControl>("pause")).xml()));

    // Each station hears both configured stations (its own copy comes back too), never the other two.
    ASSERT_TRUE(inboxB.waitViewer(2));
    ASSERT_TRUE(inboxA.waitViewer(2));
    for (Inbox* inbox : {&inboxA, &inboxB}) {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        for (const auto& message : inbox->viewer) {
            EXPECT_TRUE(message->viewer() == 4 || message->viewer() == 5) << message->viewer();
        }
    }
    // The strangers' datagrams arrived as well and were refused, not lost in transit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((a.droppedCount() < 2 || b.droppedCount() < 2) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(a.droppedCount(), 2u);
    EXPECT_GE(b.droppedCount(), 2u);

    a.disconnect();
    EXPECT_FALSE(a.connected());
    EXPECT_FALSE(a.send(kWQNPViewerChannel, "<x/>"));
}

TEST(WQNPClient, RefusesToStartWithoutKeyOrWithAUnicastGroup)
{
    testing::LogCapture log("wq.vms.lumoplayer.wqnp");
    WQNPClient noKey(Station(kStationA, {}));
    EXPECT_FALSE(noKey.connect("239.192.10.1", 0));
    EXPECT_FALSE(noKey.connect("239.192.10.1", 0)); // a retry, as the pattern's timer makes
    EXPECT_EQ(log.count("no shared key is configured"), 1u);
    WQNPClient stillNoKey(Station(kStationA, {})); // the setting read again
    EXPECT_FALSE(stillNoKey.connect("239.192.10.1", 0));
    EXPECT_EQ(log.count("no shared key is configured"), 2u);
    WQNPClient unicast(Station(kStationA));
    EXPECT_FALSE(unicast.connect("10.0.0.1", 0));
    EXPECT_FALSE(unicast.connect("not an address", 0));
    EXPECT_FALSE(unicast.send(kWQNPViewerChannel, std::string(512, 'x')));
}

} // namespace
} // namespace wq
