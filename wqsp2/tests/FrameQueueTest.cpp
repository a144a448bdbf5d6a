// The frames a client holds for its caller: arrival order across kinds, the byte bound with the
// video rule, and the frames that the rule never touches.

#include <algorithm>

#include <gtest/gtest.h>

#include "avaf/query_packet.h"
#include "avaf/values.h"
#include "wqsp2/wqsp2_frame_queue.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

std::shared_ptr<AVAFPacket> Video(bool key, int32_t second, uint32_t bytes)
{
    auto p = std::make_shared<AVAFVideoPacket>();
    p->setPacketType(key ? kPacketVideoI : kPacketVideoP);
    p->pkt_time = TimeValue(second, 0);
    p->setPayload(MakeBytes(bytes), bytes);
    return p;
}

std::shared_ptr<AVAFPacket> Event(int32_t second)
{
    auto p = std::make_shared<AVAFEventPacket>();
    p->setPacketType(kPacketCamVloss);
    p->pkt_time = TimeValue(second, 0);
    p->setPayload(MakeBytes(10), 10);
    return p;
}

/** What comes out, in order: 'I', 'P', 'E' (event), 'H' (header), 'Q' (query result). */
std::string Drain(WQSP2FrameQueue& queue, std::vector<int32_t>* seconds = nullptr)
{
    std::string out;
    WQSP2FrameQueue::Frame frame;
    while (queue.pop(frame)) {
        if (std::dynamic_pointer_cast<AVAFGOPHeader>(frame)) {
            out += 'H';
        } else if (std::dynamic_pointer_cast<AVAFQueryDataPacket>(frame)) {
            out += 'Q';
        } else if (auto p = std::dynamic_pointer_cast<AVAFPacket>(frame)) {
            out += IsEventClass(PacketClass(p->packetType())) ? 'E' : IsKeyFrameType(p->packetType()) ? 'I' : 'P';
            if (seconds)
                seconds->push_back(p->pkt_time.seconds);
        }
    }
    return out;
}

TEST(FrameQueueTest, FramesOfEveryKindLeaveInArrivalOrderClosingPacketsFirst)
{
    WQSP2FrameQueue queue;
    EXPECT_TRUE(queue.empty());
    queue.push(std::make_shared<AVAFGOPHeader>(DefaultGOPHeader()));
    queue.push(Video(true, 1, 100));
    queue.push(Event(1));
    queue.push(Video(false, 2, 100));
    queue.push(nullptr);
    queue.pushFront(std::make_shared<AVAFQueryDataPacket>(201, "t", AmfRecQueue(), AmfRecQueue(), CmfRecQueue(),
                                                          TimeValue(3, 0)));
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(Drain(queue), "QHIEP");
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(queue.dropped(), 0u);
}

TEST(FrameQueueTest, VideoBeyondItsBytesIsDroppedInWholeGroupsAndTheOtherFramesStay)
{
    // A recorder streaming 1 MB pictures to a client that does not read: 8 MB are held at most.
    testing::LogCapture log("wq.common.wqsp2.client");
    WQSP2FrameQueue::Limits limits;
    limits.videoBytes = 8u * 1024 * 1024;
    WQSP2FrameQueue queue(limits);
    queue.push(std::make_shared<AVAFGOPHeader>(DefaultGOPHeader()));
    for (int32_t s = 0; s < 40; ++s) {
        queue.push(Video(s % 4 == 0, s, 1024 * 1024));
        if (s % 10 == 0)
            queue.push(Event(s));
    }
    std::vector<int32_t> seconds;
    const std::string out = Drain(queue, &seconds);
    // The header and every event stay; the video left begins with a key frame and is the newest.
    EXPECT_EQ(out.front(), 'H');
    EXPECT_EQ(std::count(out.begin(), out.end(), 'E'), 4);
    const size_t firstVideo = out.find_first_of("IP");
    ASSERT_NE(firstVideo, std::string::npos);
    EXPECT_EQ(out[firstVideo], 'I');
    EXPECT_LE(std::count(out.begin(), out.end(), 'I') + std::count(out.begin(), out.end(), 'P'), 8);
    EXPECT_EQ(seconds.back(), 39);
    EXPECT_GT(queue.dropped(), 30u);
    size_t lines = 0;
    for (const auto& r : log.records())
        lines += r.message.find("dropped until the next key frame") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1u); // logged once, not per frame

    // A new stream arms the log again.
    queue.clear();
    for (int32_t s = 0; s < 12; ++s)
        queue.push(Video(s % 4 == 0, s, 1024 * 1024));
    lines = 0;
    for (const auto& r : log.records())
        lines += r.message.find("dropped until the next key frame") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2u);
}

TEST(FrameQueueTest, OtherFramesAloneBeyondTheirLimitLoseTheOldest)
{
    WQSP2FrameQueue::Limits limits;
    limits.otherCount = 3;
    WQSP2FrameQueue queue(limits);
    for (int32_t s = 0; s < 5; ++s)
        queue.push(Event(s));
    std::vector<int32_t> seconds;
    EXPECT_EQ(Drain(queue, &seconds), "EEE");
    EXPECT_EQ(seconds, (std::vector<int32_t>{2, 3, 4}));
}

} // namespace
} // namespace wq
