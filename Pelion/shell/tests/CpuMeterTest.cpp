// The processor meter on scripted figures: the first sample, the 200 ms cache, the five-sample
// averages, a system without its times and a clock set back.

#include "Pelion/shell/cpu/CProcessCpuMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelion::shell::test {
namespace {

/** Figures that advance by a chosen step at each read, and a tick the test moves. */
struct Script {
    CProcessCpuMeter::Readings now{1'000'000'000, 0, 0, 0, 0, 0};
    uint32_t tick = 5000;

    /** One second passes: the system busy for `systemPercent`, the process for `processPercent`
     *  of one processor. */
    void Advance(int systemPercent, int processPercent)
    {
        constexpr uint64_t kSecond = 10'000'000;
        now.wallClock += kSecond;
        now.systemKernel += kSecond;                                             // with the idle time
        now.systemIdle += kSecond * static_cast<uint64_t>(100 - systemPercent) / 100;
        now.processUser += kSecond * static_cast<uint64_t>(processPercent) / 100;
        tick += 1000;
    }
    CProcessCpuMeter::Sources Sources()
    {
        return {[this] { return now; }, [this] { return tick; }};
    }
};

TEST(CpuMeter, TheFirstSampleReadsZeroAndSamplesWithin200MsAnswerTheCache)
{
    Script script;
    CProcessCpuMeter meter(script.Sources());
    int system = -1;
    ULONGLONG busy = 1;
    EXPECT_EQ(meter.Sample(&system, &busy), 0) << "no 200 ms since the meter was made: the cache";
    EXPECT_EQ(system, 0);
    EXPECT_EQ(busy, 0u);

    script.now.systemKernel = 700;
    script.now.systemUser = 300;
    script.tick += 201;
    EXPECT_EQ(meter.Sample(&system, &busy), 0);
    EXPECT_EQ(system, 0) << "the first real sample only takes the reference figures";
    EXPECT_EQ(busy, 1000u);

    script.Advance(50, 20);
    EXPECT_EQ(meter.Sample(&system, &busy), 20);
    EXPECT_EQ(system, 50);
    script.Advance(90, 90);
    script.tick = script.tick - 1000 + 200; // only 200 ms later
    EXPECT_EQ(meter.Sample(&system, nullptr), 20) << "within 200 ms the cached figures come back";
    EXPECT_EQ(system, 50);
    EXPECT_EQ(meter.Sample(nullptr, nullptr), 20);
}

TEST(CpuMeter, AveragesAreTheMeansOfTheLastFiveSamples)
{
    Script script;
    CProcessCpuMeter meter(script.Sources());
    script.tick += 1000;
    meter.Sample(nullptr, nullptr); // the reference
    const std::vector<std::pair<int, int>> steps = {{10, 100}, {20, 250}, {60, 40}, {0, 0}, {100, 10}, {30, 30}, {40, 5}};
    std::vector<int> expectedSystem = {10, 15, 30, 22, 38, 42, 46};     // 7: mean of the last five
    std::vector<int> expectedProcess = {100, 175, 130, 97, 80, 66, 17}; // a process can pass 100
    for (size_t i = 0; i < steps.size(); ++i) {
        script.Advance(steps[i].first, steps[i].second);
        int system = -1;
        EXPECT_EQ(meter.Sample(&system, nullptr), expectedProcess[i]) << "after sample " << i + 1;
        EXPECT_EQ(system, expectedSystem[i]) << "after sample " << i + 1;
    }
}

TEST(CpuMeter, WithoutTheSystemsTimesOrWithAClockSetBackItReadsZero)
{
    Script script;
    CProcessCpuMeter meter(script.Sources());
    script.tick += 1000;
    meter.Sample(nullptr, nullptr);
    script.now.wallClock += 10'000'000;
    script.now.processUser += 5'000'000;
    script.tick += 1000;
    int system = -1;
    EXPECT_EQ(meter.Sample(&system, nullptr), 50);
    EXPECT_EQ(system, 0) << "no system times: the system reads 0";

    script.now.wallClock -= 20'000'000; // the clock was set back
    script.now.processUser += 5'000'000;
    script.tick += 1000;
    EXPECT_EQ(meter.Sample(&system, nullptr), 25) << "the set-back interval counts 0, averaged with 50";

    script.tick = 0xFFFFFF00u; // the tick wraps around
    EXPECT_NO_THROW(meter.Sample(nullptr, nullptr));
}

} // namespace
} // namespace pelion::shell::test
