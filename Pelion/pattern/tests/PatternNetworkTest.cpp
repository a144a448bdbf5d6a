// Two workstations on one multicast group, each with a pattern window behind its bridge: what one
// sends steers the other's pattern; datagrams with a wrong key are dropped on arrival.

#include "Pelion/pattern/network/CWQNPBridge.h"
#include "Pelion/pattern/store/TourlistXmlLoader.h"
#include "Pelion/pattern/window/CPatternWnd.h"
#include "discovery/tests/PrivateNetwork.h"
#include "wqnp/wqnp_client.h"
#include "xutil/wq_namespace.h"
#include "xutil/xml_routine.h"
// Qt last: its keyword macros would break the signal library's headers.
#include "platform/mfc/tests/GuiTestApp.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

const std::vector<uint8_t> kKey = {'s', 'i', 't', 'e', '-', 'k', 'e', 'y', '-', 'o', 'f', '-', 't', 'e', 's', 't'};
constexpr uint32_t kStationA = 0x7F000002; // 127.0.0.2
constexpr uint32_t kStationB = 0x7F000003; // 127.0.0.3
constexpr char16_t kGroup[] = u"239.192.10.2";

wq::WQNPSettings Station(uint32_t self, std::vector<uint8_t> key = kKey)
{
    wq::WQNPSettings settings;
    settings.key = std::move(key);
    settings.workstations = {kStationA, kStationB};
    settings.localAddress = self;
    settings.interfaceText = "127.0.0.1";
    return settings;
}

/** A pattern-control body for workstation `ip`, monitor 1, with one command element. */
std::string PatternCommand(const std::string& ip, const std::string& command)
{
    return std::string("<?xml version='1.0' encoding='UTF-8'?><wq:msgbody xmlns:wq='") + wq::kMessageNamespaceUri +
           "'><wq:pattern_control ip='" + ip + "' monitor='1'>" + command + "</wq:pattern_control></wq:msgbody>";
}

/** Delivers posted messages until `done` holds; false after 20 s. */
bool PumpUntil(const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct NoStore final : ITourListLoader {
    bool Load(const std::u16string&) override { return true; }
    bool Save(const std::u16string&) override { return true; }
};

/** One workstation: its pattern window, client and bridge. */
struct Workstation {
    Workstation(uint32_t self, const std::string& ip)
        : client(std::make_shared<wq::WQNPClient>(Station(self))), window(16, u"STANDARD-2", false)
    {
        EXPECT_TRUE(host.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1300, 800), nullptr, 0));
        window.SetTourListLoader(std::make_unique<NoStore>());
        EXPECT_TRUE(window.CreatePattern(CRect(0, 0, 1300, 800), &host, 1));
        CWQNPBridge::Addresses mine{[ip](const std::string& other) { return other == ip; }, [ip] { return ip; }};
        bridge = std::make_shared<CWQNPBridge>(&window, client, mine);
        bridge->SetMonitorID(0);
        bridge->SetGroupIP(kGroup, true);
        window.SetBridge(bridge);
    }
    ~Workstation()
    {
        bridge->Stop();
        window.SetBridge(nullptr);
        bridge.reset();
        window.DestroyWindow();
        host.DestroyWindow();
    }

    CWnd host;
    std::shared_ptr<wq::WQNPClient> client;
    CPatternWnd window;
    std::shared_ptr<CWQNPBridge> bridge;
};

class PatternNetworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { wq::InitializeXmlLibrary(); }
    void SetUp() override
    {
        std::string why;
        if (!wq::testing::EnterPrivateNetwork(why))
            GTEST_SKIP() << "multicast tests need a private network namespace: " << why;
    }
};

TEST_F(PatternNetworkTest, TwoWorkstationsSteerEachOthersPattern)
{
    Workstation a(kStationA, "127.0.0.2");
    Workstation b(kStationB, "127.0.0.3");
    ASSERT_TRUE(a.client->connected());
    ASSERT_TRUE(b.client->connected());

    // A sets B's layout and focuses B's fourth block.
    const std::u16string third = b.window.OfferedLayoutNames()[2];
    ASSERT_TRUE(a.client->send(wq::kWQNPPatternChannel, PatternCommand("127.0.0.3", "<wq:layout id='3'/>")));
    ASSERT_TRUE(PumpUntil([&] { return b.window.Display().layout == third; }));
    ASSERT_TRUE(a.client->send(wq::kWQNPViewerChannel,
                               wq::ViewerControlMessage("127.0.0.3", 1, 4, std::make_shared<wq::WQNPControl>("focus")).xml()));
    ASSERT_TRUE(PumpUntil([&] { return b.window.FocusIndex() == b.window.Display().viewerIds[3] - 1; }));
    EXPECT_TRUE(b.window.IsFocusSet());
    EXPECT_EQ(a.window.Display().layout, u"STANDARD-2"); // addressed to B only

    // B lowers A's quality.
    ASSERT_TRUE(b.client->send(wq::kWQNPPatternChannel, PatternCommand("127.0.0.2", "<wq:speed speed='L'/>")));
    ASSERT_TRUE(PumpUntil([&] { return a.window.Quality() == 2; }));

    // A datagram under a wrong key is dropped: B's layout stays.
    wq::WQNPClient forger(Station(kStationA, {'w', 'r', 'o', 'n', 'g'}));
    ASSERT_TRUE(forger.connect("239.192.10.2", 0));
    const size_t dropped = b.client->droppedCount();
    ASSERT_TRUE(forger.send(wq::kWQNPPatternChannel, PatternCommand("127.0.0.3", "<wq:layout id='1'/>")));
    ASSERT_TRUE(PumpUntil([&] { return b.client->droppedCount() > dropped; }));
    EXPECT_EQ(b.window.Display().layout, third);
    forger.disconnect();
}

} // namespace
