#include "platform/net/NetAdapters.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace platform::net {
namespace {

TEST(NetAdaptersTest, LoopbackIsListedWithItsTypeAndAddress)
{
    std::vector<Adapter> adapters;
    std::string error;
    ASSERT_TRUE(ListAdapters(adapters, &error)) << error;
    auto lo = std::find_if(adapters.begin(), adapters.end(), [](const Adapter& a) { return a.name == "lo"; });
    ASSERT_NE(lo, adapters.end());
    EXPECT_EQ(lo->type, kAdapterLoopback);
    EXPECT_EQ(lo->description, "lo");
    EXPECT_EQ(lo->ipAddress, "127.0.0.1");
    EXPECT_EQ(lo->ipMask, "255.0.0.0");
    EXPECT_FALSE(lo->dhcpEnabled);
    EXPECT_FALSE(lo->haveWins);
    for (const Adapter& a : adapters)
        EXPECT_EQ(std::count_if(adapters.begin(), adapters.end(), [&](const Adapter& b) { return b.name == a.name; }), 1)
            << a.name;
}

TEST(NetAdaptersTest, LocalAddressComesFromAnAdapterOrIsLoopback)
{
    const std::string local = LocalIPv4Address();
    std::vector<Adapter> adapters;
    ASSERT_TRUE(ListAdapters(adapters));
    const bool fromAdapter = std::any_of(adapters.begin(), adapters.end(),
        [&](const Adapter& a) { return a.type != kAdapterLoopback && a.up && a.ipAddress == local; });
    EXPECT_TRUE(fromAdapter || local == "127.0.0.1") << local;
}

TEST(NetAdaptersTest, DefaultGatewaysAreReadFromTheRouteTable)
{
    // As the kernel prints it on a little-endian machine.
    const char* table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        "eth0\t00000000\t FE01A8C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n"
        "wlan0\t00000000\t0102000A\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "tun0\t00000000\t0103000A\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"   // not through a gateway
        "down0\t00000000\t0104000A\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"  // not up
        "net0\t0000000A\t0105000A\t0003\t0\t0\t0\t000000FF\t0\t0\t0\n"   // not a default route
        "bad0\t0000000Z\t0106000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n"   // does not parse
        "short0\t00000000\t0107000A\n";
    const std::vector<RouteGateway> gateways = ParseDefaultGateways(table);
    ASSERT_EQ(gateways.size(), 2u);
    EXPECT_EQ(gateways[0].interfaceName, "eth0");
    EXPECT_EQ(gateways[0].gateway, "192.168.1.1");
    EXPECT_EQ(gateways[1].interfaceName, "wlan0");
    EXPECT_EQ(gateways[1].gateway, "10.0.2.1");
    EXPECT_TRUE(ParseDefaultGateways("").empty());
}

} // namespace
} // namespace platform::net
