// The application log window's ring: the newest records, filtered by level, from any thread.

#include "Pelion/app/services/AppLogRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(AppLogRingTest, KeepsTheNewestRecordsAndFiltersByLevel)
{
    pelion::AppLogRing ring(3);
    for (int i = 0; i < 5; ++i) {
        CString text;
        text.Format(u"message %d", i);
        ring.Add(static_cast<unsigned short>(i % 2 == 0 ? 3 : 4), pelion::AppLogRing::TimeText(9, 5, i), text);
    }
    const auto all = ring.Snapshot();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text, CString(u"message 2"));
    EXPECT_EQ(all[2].text, CString(u"message 4"));
    EXPECT_EQ(all[0].time, CString(u" 9: 5: 2"));
    EXPECT_EQ(ring.AddedCount(), 5u);

    const auto errors = ring.Snapshot(1u << 3);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].text, CString(u"message 4"));
}

TEST(AppLogRingTest, WritersOnSeveralThreadsNeverExceedTheCapacity)
{
    pelion::AppLogRing ring(50);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&ring] {
            for (int i = 0; i < 1000; ++i)
                ring.Add(1, CString(u"t"), CString(u"packet"));
        });
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(ring.Size(), 50u);
    EXPECT_EQ(ring.AddedCount(), 4000u);
}

} // namespace
