#include "xutil/concurrency/BoundedQueue.h"

#include <atomic>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using namespace wq::concurrency;

constexpr auto kQueueForever = std::chrono::hours(1);

std::vector<int> Drain(BoundedQueue<int>& queue)
{
    std::vector<int> items;
    int item = 0;
    while (queue.tryPop(item))
        items.push_back(item);
    return items;
}

TEST(BoundedQueueTest, RefuseKeepsBothLimitsAndTakesAnOversizedItemOnlyWhenEmpty)
{
    BoundedQueue<int> queue({3, 100}, Overflow::Refuse);
    EXPECT_EQ(queue.push(1, 40), PushResult::Queued);
    EXPECT_EQ(queue.push(2, 60), PushResult::Queued);
    EXPECT_EQ(queue.push(3, 1), PushResult::Refused); // bytes full
    EXPECT_EQ(queue.bytes(), 100u);
    EXPECT_EQ(Drain(queue), (std::vector<int>{1, 2}));

    EXPECT_EQ(queue.push(4, 0), PushResult::Queued);
    EXPECT_EQ(queue.push(5, 0), PushResult::Queued);
    EXPECT_EQ(queue.push(6, 0), PushResult::Queued);
    EXPECT_EQ(queue.push(7, 0), PushResult::Refused); // count full
    EXPECT_EQ(Drain(queue), (std::vector<int>{4, 5, 6}));

    EXPECT_EQ(queue.push(8, 500), PushResult::Queued); // alone it may exceed the byte limit
    EXPECT_EQ(queue.push(9, 1), PushResult::Refused);
    EXPECT_EQ(queue.stats().refusedItems, 3u);
    EXPECT_EQ(queue.stats().droppedItems, 0u);
}

TEST(BoundedQueueTest, DropOldestMakesRoomFromTheHeadAndCountsTheLoss)
{
    BoundedQueue<int> queue({10, 100}, Overflow::DropOldest);
    for (int i = 1; i <= 4; ++i)
        ASSERT_EQ(queue.push(i, 30), PushResult::Queued);
    EXPECT_EQ(queue.push(5, 70), PushResult::Queued); // 1, 2 and 3 go
    EXPECT_EQ(Drain(queue), (std::vector<int>{4, 5}));
    EXPECT_EQ(queue.stats().droppedItems, 3u);
    EXPECT_EQ(queue.stats().droppedBytes, 90u);
}

// The video rule, as sequences. Frames are written "K1" (key frame 1) or "d2"; each weighs its
// given bytes; "pop" takes the head as a decoder would.
struct VideoCase {
    const char* name;
    QueueLimits limits;
    std::vector<std::pair<std::string, uint64_t>> steps;
    std::vector<std::string> queued;  //< left in the queue at the end, head first
    std::vector<std::string> dropped; //< pushes answered Dropped
};
// Printed by name: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const VideoCase& c, std::ostream* os)
{
    *os << c.name;
}

class VideoRuleTest : public ::testing::TestWithParam<VideoCase> {};

TEST_P(VideoRuleTest, DropsWholeGroupsNeverAKeyFrameAlone)
{
    const VideoCase& c = GetParam();
    BoundedQueue<std::string> queue(c.limits, Overflow::DropUntilKeyFrame);
    std::vector<std::string> dropped;
    for (const auto& [frame, bytes] : c.steps) {
        if (frame == "pop") {
            std::string head;
            ASSERT_TRUE(queue.tryPop(head));
            continue;
        }
        const PushResult r = queue.push(frame, bytes, frame[0] == 'K' ? FrameKind::Key : FrameKind::Delta);
        ASSERT_NE(r, PushResult::Refused);
        if (r == PushResult::Dropped)
            dropped.push_back(frame);
    }
    std::vector<std::string> queued;
    for (std::string f; queue.tryPop(f);)
        queued.push_back(f);
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(dropped, c.dropped);
}

INSTANTIATE_TEST_SUITE_P(Sequences, VideoRuleTest, ::testing::Values(
    VideoCase{"KeyFramePushesOutTheOldestGroups", {10, 100},
              {{"K1", 30}, {"d1", 10}, {"K2", 30}, {"d2", 10}, {"K3", 50}},
              {"K2", "d2", "K3"}, {}},
    VideoCase{"DeltaPushesOutOlderGroupsButNotItsOwn", {10, 100},
              {{"K1", 40}, {"d1", 10}, {"K2", 40}, {"d2", 20}},
              {"K2", "d2"}, {}},
    VideoCase{"DeltaThatCannotFitBesideItsGroupIsDroppedWithTheRestOfTheGroup", {10, 100},
              {{"K1", 60}, {"d1", 30}, {"d2", 20}, {"d3", 1}, {"K2", 10}, {"d4", 0}},
              {"K1", "d1", "K2", "d4"}, {"d2", "d3"}},
    VideoCase{"FramesAfterATakenKeyFrameCountAsAGroup", {3, 1000},
              {{"K1", 1}, {"d1", 1}, {"d2", 1}, {"pop", 0}, {"K2", 1}, {"d3", 1}},
              {"K2", "d3"}, {}},
    VideoCase{"WithOnlyTheCurrentGroupQueuedADeltaWaitsForTheNextKeyFrame", {3, 1000},
              {{"K1", 1}, {"pop", 0}, {"d1", 1}, {"d2", 1}, {"d3", 1}, {"d4", 1}, {"K2", 1}},
              {"K2"}, {"d4"}},
    VideoCase{"AKeyFrameLargerThanTheLimitEmptiesTheQueue", {10, 100},
              {{"K1", 50}, {"d1", 10}, {"K2", 400}, {"d2", 10}},
              {"K2"}, {"d2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the load, a decoder that takes frames from the queue sees each group as a prefix that
// starts at its key frame: nothing after a gap, no frame without the frames before it.
TEST(BoundedQueueTest, ADecoderAlwaysSeesWholeGroupPrefixes)
{
    std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()));
    struct Frame {
        int group;
        int index;
    };
    BoundedQueue<Frame> queue({6, 4000}, Overflow::DropUntilKeyFrame);
    std::map<int, int> seen; // group -> frames taken so far
    int group = 0, index = 0;
    uint64_t pushedBytes = 0;
    auto take = [&] {
        Frame f{};
        if (!queue.tryPop(f))
            return;
        ASSERT_EQ(f.index, seen[f.group]) << "group " << f.group;
        ++seen[f.group];
    };
    for (int step = 0; step < 20000; ++step) {
        if (random() % 3 == 0) {
            take();
            continue;
        }
        const bool key = random() % 8 == 0;
        if (key) {
            ++group;
            index = 0;
        }
        const uint64_t bytes = key ? 500 + random() % 1500 : 50 + random() % 500;
        queue.push(Frame{group, index++}, bytes, key ? FrameKind::Key : FrameKind::Delta);
        pushedBytes += bytes;
        ASSERT_LE(queue.count(), 6u);
        ASSERT_LE(queue.bytes(), 4000u);
    }
    while (queue.count() > 0)
        take();
    EXPECT_GT(queue.stats().droppedItems, 0u); // the load did overflow
}

TEST(BoundedQueueTest, WaitsEndOnTheirBoundOnAnItemOnRoomOrOnClose)
{
    BoundedQueue<int> queue({1, 100}, Overflow::Refuse);
    int item = 0;
    EXPECT_EQ(queue.pop(item, 1ms), PopResult::TimedOut);

    ASSERT_EQ(queue.push(1, 1), PushResult::Queued);
    EXPECT_EQ(queue.push(2, 1, 1ms), PushResult::Refused); // no room came

    std::thread consumer([&] {
        int head = 0;
        EXPECT_EQ(queue.pop(head, kQueueForever), PopResult::Taken);
        EXPECT_EQ(head, 1);
    });
    EXPECT_EQ(queue.push(2, 1, kQueueForever), PushResult::Queued); // room made by the consumer
    consumer.join();

    // The queue holds 2 and is full: a waiting producer and, on a second queue, a waiting
    // consumer are both released by close.
    std::thread blockedProducer([&] { EXPECT_EQ(queue.push(3, 1, kQueueForever), PushResult::Closed); });
    BoundedQueue<int> empty({1, 100}, Overflow::Refuse);
    std::thread blockedConsumer([&] {
        int head = 0;
        EXPECT_EQ(empty.pop(head, kQueueForever), PopResult::Closed);
    });
    queue.close();
    empty.close();
    blockedProducer.join();
    blockedConsumer.join();
    EXPECT_EQ(queue.pop(item, kQueueForever), PopResult::Taken); // queued before the close
    EXPECT_EQ(item, 2);
    EXPECT_EQ(queue.pop(item, kQueueForever), PopResult::Closed);
    EXPECT_EQ(queue.push(4, 1), PushResult::Closed);
}

TEST(BoundedQueueTest, AfterClearTheVideoRuleWaitsForAKeyFrame)
{
    BoundedQueue<int> queue({4, 100}, Overflow::DropUntilKeyFrame);
    ASSERT_EQ(queue.push(1, 1, FrameKind::Key), PushResult::Queued);
    ASSERT_EQ(queue.push(2, 1), PushResult::Queued);
    queue.clear();
    EXPECT_EQ(queue.count(), 0u);
    EXPECT_EQ(queue.bytes(), 0u);
    EXPECT_EQ(queue.push(3, 1), PushResult::Dropped); // the rest of a group whose start is gone
    EXPECT_EQ(queue.push(4, 1, FrameKind::Key), PushResult::Queued);
    EXPECT_EQ(queue.stats().droppedItems, 1u); // what clear() removed is not overflow
}

// Producers and consumers hammer one small queue; with waiting pushes nothing is lost or taken
// twice. Run with --gtest_repeat under load.
TEST(BoundedQueueTest, ManyProducersAndConsumersLoseNothing)
{
    constexpr int kProducers = 4, kConsumers = 3, kPerProducer = 2000;
    BoundedQueue<std::unique_ptr<int>> queue({8, 64}, Overflow::Refuse);
    std::atomic<long long> sum{0};
    std::atomic<int> takenCount{0};
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p) {
        threads.emplace_back([&, p] {
            for (int i = 1; i <= kPerProducer; ++i)
                ASSERT_EQ(queue.push(std::make_unique<int>(p * kPerProducer + i), 1 + i % 7, kQueueForever),
                          PushResult::Queued);
        });
    }
    for (int c = 0; c < kConsumers; ++c) {
        threads.emplace_back([&] {
            std::unique_ptr<int> item;
            while (queue.pop(item, kQueueForever) == PopResult::Taken) {
                sum += *item;
                ++takenCount;
            }
        });
    }
    for (int p = 0; p < kProducers; ++p)
        threads[static_cast<size_t>(p)].join();
    queue.close();
    for (size_t c = kProducers; c < threads.size(); ++c)
        threads[c].join();
    const long long n = static_cast<long long>(kProducers) * kPerProducer;
    EXPECT_EQ(takenCount, n);
    EXPECT_EQ(sum, n * (n + 1) / 2);
    EXPECT_EQ(queue.stats().refusedItems, 0u);
}

} // namespace
