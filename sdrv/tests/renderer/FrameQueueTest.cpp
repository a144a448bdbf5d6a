#include "sdrv/renderer/FrameQueue.h"

#include "sdrv/renderer/RenderFrame.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(FrameQueueTest, HoldsFourAndOverwritesTheNewestWhenFull)
{
    FrameQueue queue;
    EXPECT_EQ(queue.pop(), nullptr);
    std::vector<std::shared_ptr<RenderFrame>> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(std::make_shared<RenderFrame>());
        frames.back()->arrowEndX = float(i);
        queue.push(frames.back());
    }
    EXPECT_EQ(queue.size(), 4u);
    // The fifth and sixth frames took the one free slot in turn: neither was queued.
    for (float expected : {0.0f, 1.0f, 2.0f, 3.0f})
        EXPECT_EQ(queue.pop()->arrowEndX, expected);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(frames[4].use_count(), 1) << "an overwritten frame is let go";

    queue.push(frames[0]);
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(frames[0].use_count(), 1);
}

} // namespace
} // namespace wq
