#include "TarselCommon/services/ResourceMonitor.h"

#include "testing/support/ManualClock.h"
#include "platform/win/MessagePump.h"
#include "platform/win/WinMessages.h"
#include "xutil/exception.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <tuple>
#include <vector>

namespace wq {
namespace {

using Alarm = std::tuple<int, int, int>;

class MemoryStore final : public ResourceBoundsStore {
public:
    std::optional<ResourceBounds> row;
    bool failAdd = false;
    int query(ResourceBounds& b) override
    {
        if (!row)
            return 0;
        b = *row;
        return 1;
    }
    int add(const ResourceBounds& b) override
    {
        if (failAdd)
            return 0;
        row = b;
        return 1;
    }
};

class ResourceMonitorTest : public ::testing::Test {
protected:
    ResourceMonitorTest()
        : m_tickGuard(m_ticks),
          m_meter(std::make_shared<CpuUsageMeter>([this](CpuUsageMeter::Times& t) {
              t = m_times;
              return true;
          })),
          m_monitor(m_clock, m_meter, [this](uint64_t& bytes) {
              bytes = m_workingSet;
              return m_memoryReadable;
          })
    {
        m_monitor.signalFireAlarm.connect([this](int k, int p, int s) { m_alarms.emplace_back(k, p, s); });
    }
    /** The tick count is the test's from before the meter is made until the end. */
    struct TickGuard {
        explicit TickGuard(std::atomic<uint64_t>& ticks)
        {
            win::SetTickSource([&ticks] { return ticks.load(); });
        }
        ~TickGuard() { win::SetTickSource({}); }
    };

    /** Makes the meter see `percent` load over the next sample. */
    void Load(int percent)
    {
        m_times.kernel += 1000;
        m_times.idle += 10 * (100 - percent);
        m_ticks += 300;
    }
    /** One check of the processor after `ms` of clock time at `percent` load. */
    void CpuCheck(int percent, int ms = 100)
    {
        Load(percent);
        m_clock.AdvanceMs(ms);
        m_monitor.check_cpu();
    }
    void MemoryCheck(double percent, int ms = 100)
    {
        m_workingSet = uint64_t(percent / 100.0 * 1610612736.0);
        m_clock.AdvanceMs(ms);
        m_monitor.check_memory();
    }
    void Init(ResourceBounds bounds)
    {
        auto store = std::make_shared<MemoryStore>();
        store->row = bounds;
        m_monitor.setBoundsStore(store);
        ASSERT_TRUE(m_monitor.init());
    }

    std::atomic<uint64_t> m_ticks{1000};
    TickGuard m_tickGuard;
    CpuUsageMeter::Times m_times;
    uint64_t m_workingSet = 0;
    bool m_memoryReadable = true;
    testing::ManualClock m_clock{TimeValue(1700000000, 0)};
    std::shared_ptr<CpuUsageMeter> m_meter;
    ResourceMonitor m_monitor;
    std::vector<Alarm> m_alarms;
};

TEST_F(ResourceMonitorTest, MeterAveragesFiveSamplesAndSkipsWithin200Ms)
{
    EXPECT_EQ(m_meter->GetSystemUsage(), 0); // within 200 ms of construction: stored value
    m_ticks += 201;
    EXPECT_EQ(m_meter->GetSystemUsage(), 0); // first measurement: the baseline
    Load(40);
    EXPECT_EQ(m_meter->GetSystemUsage(), 40);
    Load(60);
    EXPECT_EQ(m_meter->GetSystemUsage(), 50);
    m_ticks += 200; // too soon to measure
    EXPECT_EQ(m_meter->GetSystemUsage(), 50);
    for (int i = 0; i < 5; ++i) {
        Load(90);
        m_meter->GetSystemUsage();
    }
    EXPECT_EQ(m_meter->GetSystemUsage(), 90); // the five latest samples only
}

TEST_F(ResourceMonitorTest, InitWritesDefaultsOrTakesTheRow)
{
    EXPECT_THROW(m_monitor.init(), CallingSequenceException); // the settings store is not open
    auto store = std::make_shared<MemoryStore>();
    m_monitor.setBoundsStore(store);
    ASSERT_TRUE(m_monitor.init());
    ASSERT_TRUE(store->row);
    EXPECT_EQ(store->row->cpu_upper_bound, 97u);
    EXPECT_EQ(store->row->memory_burst_bound, 90u);
    EXPECT_EQ(m_monitor.getCpuDisconnectBound(), 30u);

    ResourceBounds row;
    row.cpu_disconnect_bound = 12;
    row.memory_burst_bound = 95;
    store->row = row;
    ASSERT_TRUE(m_monitor.init());
    EXPECT_EQ(m_monitor.getCpuDisconnectBound(), 12u);
    EXPECT_EQ(m_monitor.getMemoryBurstBound(), 95u);

    testing::LogCapture log("wq.vms.resource_monitor");
    store->row.reset();
    store->failAdd = true;
    EXPECT_FALSE(m_monitor.init());
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().back().message.find("add darth sidious failed") != std::string::npos, true);
}

TEST_F(ResourceMonitorTest, ProcessorAlarmsAfterThePeriodAndAccumulate)
{
    ResourceBounds b;
    b.cpu_upper_bound = 50;
    Init(b);
    m_ticks += 201;
    m_meter->GetSystemUsage(); // baseline
    // Steady 60 %: the first high check starts the period; whole-second difference 5 is
    // still inside it, 6 raises the alarm.
    CpuCheck(60, 0);
    EXPECT_TRUE(m_monitor.isExhaustedCPU());
    CpuCheck(60, 5000);
    EXPECT_TRUE(m_alarms.empty());
    CpuCheck(60, 1000);
    ASSERT_EQ(m_alarms.size(), 1u);
    EXPECT_EQ(m_alarms[0], Alarm(0, 60, 5));
    EXPECT_FALSE(m_monitor.isExhaustedCPU());
    CpuCheck(60, 0);
    CpuCheck(60, 6000);
    ASSERT_EQ(m_alarms.size(), 2u);
    EXPECT_EQ(m_alarms[1], Alarm(0, 60, 10));
    // One check at or below the bound resets the accumulation (the meter averages, so a low
    // stretch is needed for the average to come down).
    for (int i = 0; i < 5; ++i)
        CpuCheck(0, 0);
    EXPECT_FALSE(m_monitor.isExhaustedCPU());
    for (int i = 0; i < 5; ++i)
        CpuCheck(60, 0);
    CpuCheck(60, 6000);
    ASSERT_EQ(m_alarms.size(), 3u);
    EXPECT_EQ(std::get<2>(m_alarms[2]), 5);
}

TEST_F(ResourceMonitorTest, MemoryBurstPeriodAndTruncation)
{
    Init(ResourceBounds{});
    MemoryCheck(88.9, 0); // between the bounds: waits for the period
    EXPECT_TRUE(m_alarms.empty());
    MemoryCheck(88.9, 5000);
    EXPECT_TRUE(m_alarms.empty());
    MemoryCheck(88.9, 1000);
    ASSERT_EQ(m_alarms.size(), 1u);
    EXPECT_EQ(m_alarms[0], Alarm(1, 88, 5)); // truncated toward zero
    MemoryCheck(50);
    MemoryCheck(92); // at or above the burst bound: at once, and at every check
    MemoryCheck(92);
    ASSERT_EQ(m_alarms.size(), 3u);
    EXPECT_EQ(m_alarms[1], Alarm(1, 92, 5));
    EXPECT_EQ(m_alarms[2], Alarm(1, 92, 10));

    testing::LogCapture log("wq.vms.resource_monitor");
    m_memoryReadable = false;
    MemoryCheck(92);
    EXPECT_EQ(m_alarms.size(), 3u);
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().back().message.find("Cannot get memory info of current process !!") != std::string::npos,
              true);
}

// The user-interface thread learns of alarms by posted messages, at most one per kind per
// period, whatever the rate of the checks.
TEST_F(ResourceMonitorTest, AlarmsReachAWindowByRateLimitedPosts)
{
    Init(ResourceBounds{});
    std::vector<std::tuple<WPARAM, LPARAM>> posted;
    win::MessageWindow window([&](HWND, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
        if (msg == ResourceMonitor::AlarmMessage())
            posted.emplace_back(wp, lp);
        return 0;
    });
    window.Create();
    m_monitor.SetAlarmWindow(window.GetSafeHwnd(), 1000);
    for (int i = 0; i < 25; ++i)
        MemoryCheck(95); // every 100 ms: 25 alarms in 2.5 s
    EXPECT_EQ(m_alarms.size(), 25u);
    win::PumpMessagesUntil([&] { return posted.size() >= 3; }, 2000);
    win::PumpMessages();
    ASSERT_EQ(posted.size(), 3u); // at 0, 1.0 and 2.0 s
    EXPECT_EQ(std::get<0>(posted[0]), WPARAM(1));
    EXPECT_EQ(std::get<1>(posted[0]), LPARAM((uint64_t(95) << 32) | 5));
    m_monitor.SetAlarmWindow(nullptr);
}

TEST_F(ResourceMonitorTest, ThreadStartsAndStops)
{
    testing::LogCapture log("wq.vms.resource_monitor");
    EXPECT_FALSE(m_monitor.stopSVC());
    EXPECT_TRUE(log.records().empty());
    EXPECT_TRUE(m_monitor.startSVC());
    EXPECT_THROW(m_monitor.startSVC(), SystemCallException);
    EXPECT_TRUE(m_monitor.stopSVC());
    EXPECT_FALSE(m_monitor.stopSVC());
}

} // namespace
} // namespace wq
