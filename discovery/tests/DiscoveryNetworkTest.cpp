// Discovery over a real multicast group, inside a private network namespace made by the test
// process itself: nothing leaves the machine.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "discovery/control_point.h"
#include "discovery/device.h"
#include "discovery/mcast_socket.h"
#include "discovery/tests/PrivateNetwork.h"
#include "xutil/exception.h"
#include "testing/support/ManualClock.h"

using namespace wq;
using wq::testing::ManualClock;

namespace {

DiscoveryConfig FastConfig(const Clock* clock)
{
    DiscoveryConfig c;
    c.firstTick = TimeValue(0, 20000);
    c.tickInterval = TimeValue(0, 100000);
    c.searchWait = TimeValue(0, 200000);
    c.probeWait = TimeValue(0, 100000);
    c.answerDelayCapMs = 20;
    c.pauseBaseUs = 0;
    c.pauseSpreadUs = 0;
    c.clock = clock;
    return c;
}

/** Polls (without a fixed sleep) until the condition holds, at most 10 s. */
bool Eventually(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

int Devices(SSDPControlPoint& cp, SSDPCachedTable::DeviceMap* out = nullptr)
{
    SSDPCachedTable::DeviceMap devices;
    const int n = cp.search(devices);
    if (out)
        *out = devices;
    return n;
}

/** Datagrams of the group that satisfy `keep`, until `count` arrived or 5 s passed. */
std::vector<std::string> Collect(McastSocket& socket, size_t count, const std::function<bool(const std::string&)>& keep)
{
    std::vector<std::string> out;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    char buffer[65536];
    while (out.size() < count && std::chrono::steady_clock::now() < end) {
        ACE_INET_Addr from;
        const ssize_t n = socket.receive(buffer, sizeof buffer - 1, from, 100);
        if (n >= 0 && keep(std::string(buffer, static_cast<size_t>(n))))
            out.emplace_back(buffer, static_cast<size_t>(n));
    }
    return out;
}

/** Multicasts a datagram to the group from another loopback address, as a second machine would. */
bool SendFrom(const char* source, const std::string& text)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, source, &local.sin_addr);
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(kSSDPGroupPort);
    inet_pton(AF_INET, kSSDPGroupAddress, &group.sin_addr);
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                    ::sendto(fd, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&group), sizeof group) ==
                        static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

std::string AliveText(const std::string& usn, int maxAge, const std::string& nts = "ssdp:alive")
{
    return "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nCACHE-CONTROL: max-age=" + std::to_string(maxAge) +
           "\r\nLOCATION: http://127.0.0.1/\r\nNT: x\r\nNTS: " + nts + "\r\nSERVER: s/1 UPnP/1.1 p/1\r\nUSN: " + usn +
           "\r\nBOOTID.UPNP.ORG: 5\r\nCONFIGID.UPNP.ORG: 1\r\nNEXTBOOTID.UPNP.ORG: 6\r\n"
           "SEARCHPORT.UPNP.ORG: 1901\r\nPRODUCTNAME.ORVALIS.EXAMPLE: Orvalis NVR\r\n\r\n";
}

class DiscoveryNetworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!wq::testing::EnterPrivateNetwork(why))
            GTEST_SKIP() << "multicast tests need a private network namespace: " << why;
        ASSERT_EQ(probe.join(kSSDPGroupAddress, kSSDPGroupPort), 0);
    }

    SSDPContext context = MakeDeviceContext({}, "127.0.0.1", 80, "239.1.1.1", 2000);
    ManualClock clock{TimeValue::Now()};
    McastSocket probe; //< the test's own ear and mouth on the group
};

} // namespace

TEST_F(DiscoveryNetworkTest, AnnouncementsFillAndByebyeEmptiesTheCache)
{
    SSDPControlPoint cp(FastConfig(&clock));
    ASSERT_TRUE(cp.start());
    SSDPDevice device(FastConfig(nullptr));
    ASSERT_TRUE(device.start(context));

    SSDPCachedTable::DeviceMap devices;
    ASSERT_TRUE(Eventually([&] { return Devices(cp, &devices) == 1; }));
    const auto& entry = *devices.begin()->second;
    EXPECT_EQ(entry.productname, "Marden");
    EXPECT_EQ(entry.usn, context.usn_map.begin()->second);
    EXPECT_EQ(entry.wqnp.get_port_number(), 2000);
    EXPECT_EQ(entry.bootid, device.bootId());

    // The device hears itself as any other announcer.
    ASSERT_TRUE(Eventually([&] {
        SSDPCachedTable::DeviceMap own;
        return device.cache().findDevices(own) == 1;
    }));

    ASSERT_TRUE(device.stop());
    EXPECT_TRUE(Eventually([&] { return Devices(cp) == 0; }));
    EXPECT_THROW(device.stop(), CallingSequenceException);
    ASSERT_TRUE(cp.stop());
    EXPECT_THROW(cp.stop(), CallingSequenceException);
}

TEST_F(DiscoveryNetworkTest, SearchFindsASilentDeviceAndUpdatesApply)
{
    DiscoveryConfig quiet = FastConfig(nullptr);
    quiet.firstTick = TimeValue(3600, 0); // never announces within the test: only answers
    SSDPDevice device(quiet);
    ASSERT_TRUE(device.start(context));
    SSDPControlPoint cp(FastConfig(&clock));
    ASSERT_TRUE(cp.start());

    SSDPCachedTable::DeviceMap devices;
    ASSERT_TRUE(Eventually([&] { return Devices(cp, &devices) == 1; }));
    EXPECT_EQ(devices.begin()->second->location, context.location);

    // An update for the cached row changes its location.
    std::string update = "NOTIFY * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nLOCATION: http://127.0.0.1:81/\r\n"
                         "NT: x\r\nNTS: ssdp:update\r\nUSN: " + context.usn_map.begin()->second +
                         "\r\nBOOTID.UPNP.ORG: 5\r\nCONFIGID.UPNP.ORG: 1\r\nNEXTBOOTID.UPNP.ORG: 6\r\n\r\n";
    ASSERT_GT(probe.sendToGroup(update), 0);
    EXPECT_TRUE(Eventually([&] {
        return Devices(cp, &devices) == 1 && devices.begin()->second->location == "http://127.0.0.1:81/";
    }));
    cp.stop();
    device.stop();
}

TEST_F(DiscoveryNetworkTest, ExpiryRemovesSilentDevicesAfterOneProbe)
{
    SSDPControlPoint cp(FastConfig(&clock));
    ASSERT_TRUE(cp.start());
    const std::string usn = "uuid:silent::urn:schemas-orvalis-example:device:k-series:1.0";
    McastSocket searchPort; // where the silent device said it takes searches
    ASSERT_EQ(searchPort.join(kSSDPGroupAddress, 1901), 0);
    ASSERT_TRUE(SendFrom("127.0.0.3", AliveText(usn, 60)));
    ASSERT_TRUE(Eventually([&] { return Devices(cp) == 1; }));

    clock.Advance(TimeValue(61, 0));
    // The next tick deletes the row and probes its address once with a unicast search.
    const auto probes = Collect(searchPort, 1, [](const std::string& d) {
        return d.rfind("M-SEARCH * HTTP/1.1\r\nHOST: 127.0.0.3:1901\r\n", 0) == 0;
    });
    EXPECT_EQ(probes.size(), 1u);
    EXPECT_EQ(Devices(cp), 0);
    cp.stop();
}

/** How long `stop` takes. */
template <typename Owner>
std::chrono::milliseconds TimeToStop(Owner& owner)
{
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_TRUE(owner.stop());
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
}

TEST_F(DiscoveryNetworkTest, StopReturnsAtOnceWhateverPlantedDevicesMakeTheControlPointWaitFor)
{
    // A host plants 60 devices that expire at once; each expired device is probed, and probes
    // used to wait one after the other on the reactor thread, holding stop for all of them.
    DiscoveryConfig config = FastConfig(&clock);
    config.probeWait = TimeValue(30, 0);
    SSDPControlPoint cp(config);
    ASSERT_TRUE(cp.start());
    McastSocket searchPort;
    ASSERT_EQ(searchPort.join(kSSDPGroupAddress, 1901), 0);
    for (int i = 0; i < 60; ++i) {
        const std::string address = "127.0.0." + std::to_string(10 + i);
        ASSERT_TRUE(SendFrom(address.c_str(), AliveText("uuid:planted-" + std::to_string(i) +
                                                            "::urn:schemas-orvalis-example:device:k-series:1.0",
                                                        1)));
    }
    ASSERT_TRUE(Eventually([&] { return Devices(cp) == 60; }));
    clock.Advance(TimeValue(2, 0));
    // Every probe goes out at once, before the single wait for their answers.
    const auto probes = Collect(searchPort, 60, [](const std::string& d) { return d.rfind("M-SEARCH", 0) == 0; });
    EXPECT_EQ(probes.size(), 60u);
    EXPECT_LT(TimeToStop(cp), std::chrono::seconds(10)); // it waited 30 s per device
}

TEST_F(DiscoveryNetworkTest, StopReturnsAtOnceWhateverSearchesMakeTheDeviceWaitFor)
{
    // Each search makes the device wait a random part of its MX before it answers.
    DiscoveryConfig config = FastConfig(nullptr);
    config.answerDelayCapMs = 120000;
    SSDPDevice device(config);
    ASSERT_TRUE(device.start(context));
    const auto alives = Collect(probe, 3, [](const std::string& d) { return d.find("NTS: ssdp:alive") != std::string::npos; });
    ASSERT_EQ(alives.size(), 3u); // it runs and listens
    for (int i = 0; i < 20; ++i)
        ASSERT_GT(probe.sendToGroup("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                                    "MX: 120\r\nST: ssdp:all\r\n\r\n"),
                  0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first search is taken in
    EXPECT_LT(TimeToStop(device), std::chrono::seconds(10));
}

TEST_F(DiscoveryNetworkTest, MalformedDatagramsAreDroppedAndListeningGoesOn)
{
    SSDPControlPoint cp(FastConfig(&clock));
    ASSERT_TRUE(cp.start());
    SSDPDevice device(FastConfig(nullptr));
    ASSERT_TRUE(device.start(context));
    ASSERT_TRUE(Eventually([&] { return Devices(cp) == 1; }));

    const std::string usn = "uuid:late::urn:schemas-orvalis-example:device:k-series:1.0";
    const std::string bad[] = {
        std::string(),                                         // empty
        std::string("\0NOTIFY * HTTP/1.1\r\nNTS: ssdp:alive\r\n", 38), // starts with a zero byte
        "NOTIFY",                                              // too short, no headers
        "NOTIFY * HTTP/1.1\r\nNTS: ssdp:alive\r\n\r\n",        // alive without USN or lifetime
        AliveText(usn, 0),                                     // no lifetime
        "NOTIFY * HTTP/1.1\r\nNTS: ssdp:alive\r\nUSN: u\r\nLOCATION: l\r\nSERVER: s\r\nCACHE-CONTROL: x\r\n\r\n",
        "M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMX: 1\r\nST: ssdp:all\r\n\r\n", // no MAN
        "HTTP/1.1 200 OK\r\nST: ssdp:all\r\n\r\n",             // response without its headers
    };
    for (const std::string& datagram : bad)
        ASSERT_GE(probe.sendToGroup(datagram), 0);
    ASSERT_TRUE(SendFrom("127.0.0.2", AliveText(usn, 600)));
    EXPECT_TRUE(Eventually([&] { return Devices(cp) == 2; })) << "the control point still listens";

    // The device still answers searches after the same datagrams.
    ASSERT_GT(probe.sendToGroup("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
                                "MX: 1\r\nST: " + context.device_type + "\r\n\r\n"),
              0);
    const std::string st = "\r\nST: " + context.device_type + "\r\n";
    const auto responses = Collect(probe, 3, [&](const std::string& d) {
        return d.rfind("HTTP/1.1 200 OK", 0) == 0 && d.find(st) != std::string::npos;
    });
    ASSERT_EQ(responses.size(), 3u);
    std::vector<std::string> usns;
    for (const std::string& r : responses) {
        SSDPHeaders h;
        std::string line;
        SSDPMessage::parse(r, h, line);
        usns.push_back(h["USN"]);
    }
    std::sort(usns.begin(), usns.end());
    std::vector<std::string> expected;
    for (const auto& [nt, u] : context.usn_map)
        expected.push_back(u);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(usns, expected);
    device.stop();
    cp.stop();
}

TEST_F(DiscoveryNetworkTest, StopSaysByebyeWithTheBootIdOfItsAlives)
{
    SSDPDevice device(FastConfig(nullptr));
    ASSERT_TRUE(device.start(context));
    const auto alives = Collect(probe, 3, [](const std::string& d) { return d.find("NTS: ssdp:alive") != std::string::npos; });
    ASSERT_EQ(alives.size(), 3u);
    const std::string boot = "BOOTID.UPNP.ORG: " + std::to_string(device.bootId()) + "\r\n";
    for (const std::string& a : alives)
        EXPECT_NE(a.find(boot), std::string::npos);
    ASSERT_TRUE(device.stop());
    const auto byes = Collect(probe, 3, [](const std::string& d) { return d.find("NTS: ssdp:byebye") != std::string::npos; });
    ASSERT_EQ(byes.size(), 3u);
    for (const std::string& b : byes)
        EXPECT_NE(b.find(boot), std::string::npos);
}

TEST_F(DiscoveryNetworkTest, AFailedStartLeavesNothingRunning)
{
    SSDPDevice device(FastConfig(nullptr));
    SSDPContext empty = context;
    empty.usn_map.clear();
    EXPECT_THROW(device.start(empty), InvalidArgumentException);
    EXPECT_FALSE(device.isRunning());
    EXPECT_THROW(device.stop(), CallingSequenceException);

    // The same device starts afterwards and is heard.
    SSDPControlPoint cp(FastConfig(&clock));
    ASSERT_TRUE(cp.start());
    ASSERT_TRUE(device.start(context));
    EXPECT_TRUE(Eventually([&] { return Devices(cp) == 1; }));
    ASSERT_TRUE(device.stop());
    ASSERT_TRUE(cp.stop());
}
