// The simulator's manual recordings: what a query over a range finds, a recording under way cut
// at now, and the bounds a client's controls cannot pass.

#include "testing/recorder-sim/stream/ManualRecordings.h"

#include <gtest/gtest.h>

namespace wq::sim {
namespace {

TEST(ManualRecordingsTest, ARangeFindsThePeriodsItTouchesEachCutAtNow)
{
    ManualRecordings manual;
    // Two periods on channel 1: 1000 to 1060, and 2000 to 2600 unless now comes sooner.
    ASSERT_TRUE(manual.add(1, TimeValue(1000), 60));
    ASSERT_TRUE(manual.add(1, TimeValue(2000), 600));
    EXPECT_FALSE(manual.add(1, TimeValue(3000), 0)) << "no seconds, nothing recorded";
    struct Case {
        const char* what;
        int32_t from, to, now;
        std::vector<int32_t> ends;
    };
    // A period's end still counts as touched: a range from 1060 finds the first, one from 1061
    // does not. With now at 2100 the second ends there instead of at 2600, and with now at 1500 it
    // is not listed though the range reaches 2500.
    for (const Case& k : {Case{"both, the second under way", 900, 2100, 2100, {1060, 2100}},
                          Case{"touching the first's end", 1060, 1500, 5000, {1060}},
                          Case{"between them", 1061, 1999, 5000, {}},
                          Case{"the second before it began", 1500, 2500, 1500, {}},
                          Case{"another channel", 0, 9000, 9000, {}}}) {
        SCOPED_TRACE(k.what);
        const uint32_t channel = std::string(k.what) == "another channel" ? 2 : 1;
        std::vector<int32_t> ends;
        for (const ManualRecordings::Period& p : manual.overlapping(channel, k.from, k.to, TimeValue(k.now)))
            ends.push_back(p.end.seconds);
        EXPECT_EQ(ends, k.ends);
    }
}

TEST(ManualRecordingsTest, PeriodsChannelsAndLengthsAreBounded)
{
    ManualRecordings manual;
    // Ten more than fit, beginning 10 s apart: those from 1000 to 1090 are dropped, which leaves
    // 1100 in front.
    for (size_t i = 0; i < ManualRecordings::kMaxPerChannel + 10; ++i)
        ASSERT_TRUE(manual.add(1, TimeValue(int32_t(1000 + 10 * i)), 5));
    const auto kept = manual.overlapping(1, 0, 1 << 30, TimeValue(1 << 30));
    ASSERT_EQ(kept.size(), ManualRecordings::kMaxPerChannel);
    EXPECT_EQ(kept.front().begin.seconds, 1100) << "the oldest went first";

    // Channel 1 already holds a place, so filling starts at 2.
    for (uint32_t c = 2; c <= ManualRecordings::kMaxChannels; ++c)
        ASSERT_TRUE(manual.add(c, TimeValue(1000), 5));
    EXPECT_FALSE(manual.add(ManualRecordings::kMaxChannels + 1, TimeValue(1000), 5));
    EXPECT_TRUE(manual.add(7, TimeValue(2000), 5)) << "a channel already kept takes more";

    ASSERT_TRUE(manual.add(3, TimeValue(5000), 1 << 30));
    // Asking for second 5000 alone passes by this channel's period from 1000 to 1005, and now is
    // late enough that the length limit sets the end.
    const auto longest = manual.overlapping(3, 5000, 5000, TimeValue(1 << 30));
    ASSERT_EQ(longest.size(), 1u);
    EXPECT_EQ(longest[0].end.seconds, 5000 + ManualRecordings::kMaxSeconds);
}

} // namespace
} // namespace wq::sim
