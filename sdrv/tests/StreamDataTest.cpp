/*
 * Pins down the records that travel from a stream source: how they are built, how they are told
 * apart by type number and class, and what they own. Video, region and event records are checked
 * for their values, query records for sharing their alarm entries instead of copying them. The
 * type numbers and codec codes are written out as literals, so a renumbering shows up here.
 */
#include "sdrv/stream_source/EventData.h"
#include "sdrv/stream_source/QueryData.h"
#include "sdrv/stream_source/StreamData.h"

#include "avaf/event_packet.h"
#include "avaf/query_packet.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace wq {
namespace {

TEST(StreamDataTest, SinglePictureVideoLeavesTheOtherSlotsEmpty)
{
    auto picture = std::make_shared<UMC::VideoData>();
    // The list fills the picture slots from 0, so one entry leaves slots 1 to 5 null. The time is
    // seconds and microseconds: 1000 s and 500000 µs give 1000.5.
    const VideoData video(kPacketVideoP, PacketTime(1000, 500000), MakeChannel(3, 1), {picture});
    EXPECT_EQ(video.type, StreamData::kVideo);
    EXPECT_EQ(video.picture(0), picture);
    for (size_t slot = 1; slot < 6; ++slot)
        EXPECT_FALSE(video.picture(slot)) << slot;
    for (uint32_t word : video.lensWords)
        EXPECT_EQ(word, 0u);
    EXPECT_DOUBLE_EQ(video.time, 1000.5);
}

TEST(StreamDataTest, KeyPicturesAreClassOneWithSubTypeOneOrTen)
{
    // Both parts of the type must match. {2, 1} and {23, 10} have the sub type of a key picture
    // but another class, and the P types fail on the sub type.
    const struct {
        PacketType type;
        bool key;
    } cases[] = {
        {kPacketVideoI, true},     {kPacketVideoMultipleI, true}, {kPacketVideoP, false},
        {kPacketVideoMultipleP, false}, {PacketType{2, 1}, false}, {PacketType{23, 10}, false},
    };
    for (const auto& c : cases) {
        const VideoData video(c.type, 0.0, {}, {});
        EXPECT_EQ(video.isKeyFrame(), c.key) << int(c.type.typeClass) << ":" << c.type.subType;
    }
}

TEST(StreamDataTest, CodecLetters)
{
    // Letters are matched by case, so 'h' is as unknown as '?'. Unknown letters give 0 and not an
    // error.
    const struct {
        char letter;
        int32_t codec;
    } cases[] = {{'J', 2}, {'M', 4}, {'H', 8}, {'N', 64}, {'?', 0}, {'h', 0}, {'\0', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CodecFromLetter(c.letter), c.codec) << c.letter;
}

TEST(StreamDataTest, CastsOnlyToTheRecordsOwnClass)
{
    // Held through the base class on purpose, so that the cast has to find out the real class. A
    // wrong class and a null pointer both give an empty pointer, which callers must test for.
    const std::shared_ptr<StreamData> header = std::make_shared<HeaderData>(kCodecH264, 0, 25, 1920, 1080);
    EXPECT_TRUE(StreamDataCast<HeaderData>(header));
    EXPECT_FALSE(StreamDataCast<VideoData>(header));
    EXPECT_FALSE(StreamDataCast<HeaderData>(nullptr));
    EXPECT_EQ(StreamDataCast<HeaderData>(header)->audioCodec, 0);
    const HeaderData copy(*StreamDataCast<HeaderData>(header));
    EXPECT_EQ(copy.width, 1920);
    EXPECT_EQ(copy.type, StreamData::kHeader);

    const std::vector<std::pair<std::shared_ptr<StreamData>, int32_t>> markers = {
        {std::make_shared<EndOfStreamData>(), 8}, {std::make_shared<MeetBoundaryData>(), 9},
        {std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0), 6}, {std::make_shared<InformationData>(10, 0), 7},
        {std::make_shared<ROIData>(), 11}, {std::make_shared<QueryData>(), 13},
        {std::make_shared<QuantizedQueryData>(), 14}};
    for (const auto& [record, type] : markers)
        EXPECT_EQ(record->type, type);
}

TEST(StreamDataTest, RegionsCopyByValueAndConvertFromEdges)
{
    // Edges are left, top, right, bottom. Width is 0.75 - 0.25 = 0.5 and height 1.0 - 0.5 = 0.5,
    // and right() adds the width back to the left edge to give 0.75.
    const ROIData region = ROIData::FromEdges(0.25f, 0.5f, 0.75f, 1.0f, 3);
    std::vector<ROIData> kept{region};
    EXPECT_FLOAT_EQ(kept[0].width, 0.5f);
    EXPECT_FLOAT_EQ(kept[0].height, 0.5f);
    EXPECT_FLOAT_EQ(kept[0].right(), 0.75f);
    EXPECT_EQ(kept[0].tag, 3);
}

TEST(StreamDataTest, EventKeepsItsOwnCopyOfTheRecord)
{
    EventSerializer::ivs_missing_object_t event;
    event.value = 1;
    event.width = 40;
    const EventData record(PacketType{23, 1}, MakeChannel(2, 0), 12.5, event);
    // Changed only after the record was built: a record that merely pointed at the caller's event
    // would now show 99.
    event.width = 99;
    ASSERT_TRUE(record.eventAs<EventSerializer::ivs_missing_object_t>());
    EXPECT_EQ(record.eventAs<EventSerializer::ivs_missing_object_t>()->width, 40);
    EXPECT_FALSE(record.eventAs<EventSerializer::motion_activity_t>());
}

TEST(StreamDataTest, QueryIsDoneOnlyWithTheLastPacketsStatus)
{
    AmfRecQueue alarms{boost::make_shared<amf_rec_t>()};
    // Both packets carry the same alarm, so results have to be taken from each one; only status
    // 201 says that no more will follow.
    for (const auto& [status, done] : {std::pair{int16_t{200}, false}, std::pair{int16_t{201}, true}}) {
        const AVAFQueryDataPacket packet(status, "tid-7", alarms, {}, {}, TimeValue(1000000000, 0));
        const QueryData query(packet);
        EXPECT_EQ(query.done, done);
        EXPECT_EQ(query.tid, "tid-7");
        ASSERT_EQ(query.alarms.size(), 1u);
        EXPECT_EQ(query.alarms.front(), alarms.front()) << "the records are shared, not copied";
    }
    const QueryData empty;
    EXPECT_FALSE(empty.done);
    EXPECT_TRUE(empty.tid.empty());
}

} // namespace
} // namespace wq
