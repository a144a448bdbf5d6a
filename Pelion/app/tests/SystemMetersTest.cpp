// The information panel's load figures.

#include "Pelion/app/services/SystemMeters.h"

#include <gtest/gtest.h>

namespace {

using pelion::InterfaceSample;
using pelion::NetworkLoadMeter;

TEST(SystemMetersTest, MemoryPercentIsClampedAndCountsAsThePanelAlwaysDid)
{
    constexpr uint64_t kGiB = uint64_t(1) << 30;
    EXPECT_EQ(pelion::MemoryPercent(2 * kGiB, kGiB), 51);
    EXPECT_EQ(pelion::MemoryPercent(2 * kGiB, 0), 100); // 101 before the clamp
    EXPECT_EQ(pelion::MemoryPercent(2 * kGiB, 3 * kGiB), 1);
    EXPECT_EQ(pelion::MemoryPercent(0, 0), 0);
}

TEST(SystemMetersTest, CpuLoadIsTheBusyShareBetweenSamples)
{
    pelion::CpuLoadMeter meter;
    EXPECT_EQ(meter.Sample(100, 200, 100), 0); // first sample
    EXPECT_EQ(meter.Sample(150, 300, 200), 75); // 200 passed, 50 idle
    EXPECT_EQ(meter.Sample(150, 300, 200), 0);  // no time passed
}

TEST(SystemMetersTest, NetworkLoadIsKeyedByInterfaceIndexAndTakenOverTheTimeThatPassed)
{
    NetworkLoadMeter meter;
    meter.SetInterfaceName("eth0");
    const auto t0 = NetworkLoadMeter::Clock::time_point{} + std::chrono::seconds(100);
    const uint64_t speed = 100'000'000; // 100 Mbit/s
    std::vector<InterfaceSample> first{{2, "eth0", 0, 0, speed}, {3, "wlan0", 0, 0, speed}};
    EXPECT_EQ(meter.Sample(first, t0), 0);

    // Two seconds later 25 Mbit moved: 12.5 Mbit/s of 100 is 12.5 %. The list came in another
    // order; the counters follow the index, not the place.
    std::vector<InterfaceSample> second{{3, "wlan0", 999'999'999, 0, speed}, {2, "eth0", 2'000'000, 1'125'000, speed}};
    EXPECT_DOUBLE_EQ(meter.Sample(second, t0 + std::chrono::seconds(2)), 12.5);
    EXPECT_EQ(NetworkLoadMeter::LoadText(12.5), "12.5%");

    // A counter that went back (the interface was reset) counts from its new value.
    std::vector<InterfaceSample> reset{{2, "eth0", 10, 0, speed}};
    EXPECT_EQ(meter.Sample(reset, t0 + std::chrono::seconds(3)), 0);
    // Unknown link speed, or no time passed: no load.
    std::vector<InterfaceSample> noSpeed{{2, "eth0", 1'000'000, 0, 0}};
    EXPECT_EQ(meter.Sample(noSpeed, t0 + std::chrono::seconds(4)), 0);
    EXPECT_EQ(NetworkLoadMeter::LoadText(250), "100%");
    EXPECT_EQ(NetworkLoadMeter::LoadText(0), "0.0%");
}

} // namespace
