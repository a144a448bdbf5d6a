/*
 * Checks the counting of records and bits over a window of milliseconds, read from a tick source
 * the test sets by hand. Each call may add a record, and it returns true with figures only when
 * the window has run out; until then the record count reads -1.
 */
#include "sdrv/stream_source/StreamRateMeter.h"
#include "sdrv/stream_source/StreamData.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

/** A tick counter the test moves. */
struct Ticks {
    uint32_t now = 0;
    // The function captures this object, so the Ticks must stay in place and outlive the meter.
    StreamRateMeter::Ticks source()
    {
        return [this] { return now; };
    }
};

VideoData RecordOf(size_t bytes)
{
    auto picture = std::make_shared<UMC::VideoData>();
    picture->Alloc(bytes);
    picture->SetDataSize(bytes);
    // The same picture fills slots 0 and 2 around an empty slot. Both count, which for 500 bytes
    // gives 2 * 500 * 8 = 8000 bits.
    return VideoData(kPacketVideoP, 0.0, {}, {picture, nullptr, picture});
}

TEST(StreamRateMeterTest, RecordsFortyMillisecondsApartOverAFiveSecondWindow)
{
    Ticks ticks;
    StreamRateMeter meter(ticks.source());
    const VideoData record = RecordOf(500); // two slots: 8000 bits per record
    StreamRateMeter::Figures figures{};
    // Records at 40, 80, up to 4960 ms make 4960 / 40 = 124. The one at 5000 closes the window and
    // is left out of it.
    for (ticks.now = 40; ticks.now < 5000; ticks.now += 40) {
        ASSERT_FALSE(meter.measure(&record, 5000, figures));
        EXPECT_EQ(figures.records, -1);
    }
    ticks.now = 5000;
    ASSERT_TRUE(meter.measure(&record, 5000, figures));
    EXPECT_EQ(figures.records, 124);
    EXPECT_EQ(figures.meanIntervalMs, 40);
    EXPECT_EQ(figures.bitRate, 124 * 8000 * 1000 / 5000);
    // The record that closed the window is the next window's first.
    ticks.now = 10000;
    ASSERT_TRUE(meter.measure(nullptr, 5000, figures));
    EXPECT_EQ(figures.records, 1);
    EXPECT_EQ(figures.bitRate, 8000 * 1000 / 5000);
}

TEST(StreamRateMeterTest, WindowsEndWithoutRecordsAndAcrossTheCounterWrap)
{
    Ticks ticks;
    // This lies 4096 ticks below the wrap, so 4999 ticks later the counter reads 903. Only an
    // unsigned difference still gives 4999 there, one short of the window.
    ticks.now = 0xFFFFF000u;
    StreamRateMeter meter(ticks.source());
    StreamRateMeter::Figures figures{};
    ticks.now += 4999;
    EXPECT_FALSE(meter.measure(nullptr, 5000, figures));
    ticks.now += 1; // wraps past zero
    ASSERT_TRUE(meter.measure(nullptr, 5000, figures));
    EXPECT_EQ(figures.records, 0);
    EXPECT_EQ(figures.meanIntervalMs, 0);
    EXPECT_EQ(figures.bitRate, 0);
    ticks.now += 1;
    EXPECT_TRUE(meter.measure(nullptr, 0, figures)) << "a window is at least 1 ms";
}

} // namespace
} // namespace wq
