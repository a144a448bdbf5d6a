/*
 * Feeds AVAExporter hand-made headers and pictures and checks what the finished recording and its
 * index give back. Tests that read back keep each writer in an inner block, so it is destroyed
 * before the same files are opened again. Read collects packets, channel name and format headers
 * through the reader and the indexer, which ties the checks to stored data and not to the writer's
 * own state. The cases run from a full export with clip information to multi-lens pictures, a
 * video loss, a resumed export and a path that cannot be opened.
 */
#include "sdrv/export/AVAExporter.h"

#include "avaf/indexer.h"
#include "avaf/reader.h"
#include "sdrv/export/tests/ExportFixture.h"
#include "sdrv/stream_source/FileTimeline.h"
#include "testing/support/TempDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>

using namespace wq;
using namespace wq::testing;

namespace {

constexpr double kAvaStart = 1300000000.0;

// A hundred equal bytes are no decodable picture: the tests count on the writer storing payloads
// as they are. The fill value tells the pictures apart.
std::shared_ptr<VideoData> Picture(double time, uint8_t fill, PacketType type = kPacketVideoI)
{
    VideoData::Pictures frames;
    frames[0] = Bytes(std::vector<uint8_t>(100, fill));
    return std::make_shared<VideoData>(type, time, MakeChannel(1, 0), frames);
}

struct ReadPacket {
    PacketType type;
    double time;
    bool multiple;
    // Filled for multi-lens packets only; empty otherwise.
    std::vector<int32_t> keys;
};

struct ReadBack {
    std::vector<ReadPacket> packets;
    std::list<AVAFGOPHeader> gops;
    std::string channelName;
};

ReadBack Read(const std::string& ava, const std::string& pmf)
{
    ReadBack out;
    AVAFReader reader;
    EXPECT_EQ(reader.Open(ava, pmf, nullptr), avaf_result::kSuccess);
    // Starts at the earliest time and filters nothing out, so stored events such as a video loss
    // are read along with the pictures.
    EXPECT_EQ(reader.Seek(TimeValue::earliest, 'F', PacketFilter::AllPackets()), avaf_result::kSuccess);
    for (;;) {
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult r = reader.ReadPacket(packet);
        // A format change or a new GOP is reported together with a packet, so those results carry
        // on; no packet or any other result ends the loop.
        if (!packet || (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged && r != avaf_result::kNewGopBegan))
            break;
        ReadPacket p{packet->packetType(), packet->pkt_time.ToSeconds(), false, {}};
        if (auto* multiple = dynamic_cast<AVAFMultipleVideoPacket*>(packet.get())) {
            p.multiple = true;
            for (const auto& [key, image] : multiple->images)
                p.keys.push_back(key);
        }
        out.packets.push_back(p);
    }
    reader.GetInfo("ChannelName", out.channelName);
    reader.Close();
    // The format headers are taken from the index file, after the reader has closed it.
    auto index = MakeSharedIndexer();
    index->Open(pmf);
    index->ReadGopHeaders(out.gops);
    index->Close();
    return out;
}

class AVAExporterTest : public ::testing::Test {
protected:
    std::string ava() const { return m_dir / "clip.ava"; }
    std::string pmf() const { return m_dir / "clip.pmf"; }
    // GoogleTest builds a new fixture for each test, so each one gets its own TempDir object.
    TempDir m_dir{"wq-ava"};
};

} // namespace

TEST_F(AVAExporterTest, PicturesHeadersAndClipInformationGoIntoTheFileAndItsIndex)
{
    {
        AVAExporter writer(ava(), pmf(), MakeChannel(3, 0), "Lobby", kAvaStart, kAvaStart + 2, 1);
        ASSERT_TRUE(writer.doExport(Header(kCodecH264)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart, 1)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 0.5, 2, kPacketVideoP)));
        // The same header again starts no GOP; another one does.
        ASSERT_TRUE(writer.doExport(Header(kCodecH264)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 1, 3)));
        ASSERT_TRUE(writer.doExport(Header(kCodecMjpeg, 320, 240, 5)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 1.5, 4)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 2, 5)));   // at the end: written
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 2.5, 6))); // after it: not
        // The last picture lies past the window, yet progress stays at 1.0 and does not become 2.5
        // / 2 = 1.25.
        EXPECT_EQ(writer.getProgress(), 1.0);
        // Accepted, but it adds no packet, as the count of five below shows.
        EXPECT_TRUE(writer.doExport(std::make_shared<InformationData>(InformationData::kBitrate, 1)));
        ASSERT_TRUE(writer.doExport(End()));
        EXPECT_TRUE(writer.isFinished());

        // The clip sticks out of the two-second window by about 50 s on both sides, so that the
        // cut can be seen; the alarm, 1 s in, lies inside it.
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->channel_id = MakeChannel(3, 0);
        clip->start_time = TimeValue(1300000000 - 50, 0);
        clip->end_time = TimeValue(1300000000 + 50, 0);
        clip->type = 'M';
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = 7;
        alarm->type = {kPacketCamVloss};
        alarm->begin_time = TimeValue(1300000001, 0);
        alarm->end_time = TimeValue(1300000001, 0);
        EXPECT_TRUE(writer.writeClipInfoData({alarm}, {}, {clip}, kAvaStart, kAvaStart + 2));
    }
    const ReadBack back = Read(ava(), pmf());
    // Six pictures went in, at 0, 0.5, 1, 1.5, 2 and 2.5 s; the one at 2.5 s is past the end.
    ASSERT_EQ(back.packets.size(), 5u);
    EXPECT_EQ(back.packets[1].type, kPacketVideoP);
    EXPECT_EQ(back.packets[4].time, kAvaStart + 2);
    EXPECT_EQ(back.channelName, "Lobby");
    ASSERT_EQ(back.gops.size(), 2u);
    EXPECT_EQ(back.gops.front().codec, 'H');
    EXPECT_EQ(back.gops.back().codec, 'J');
    EXPECT_EQ(back.gops.back().width, 320u);

    CmfRecQueue clips;
    AmfRecQueue alarms;
    ASSERT_EQ(ReadFileTimeline({ava(), pmf(), true, true}, clips, alarms), FileTimelineResult::Ok);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.front()->start_time, TimeValue(1300000000, 0)); // cut to the window
    ASSERT_EQ(alarms.size(), 1u);
    EXPECT_EQ(alarms.front()->id, 7);
}

TEST_F(AVAExporterTest, MultiLensPicturesKeepTheirLensNumbersAndAVideoLossHeaderStoresAnEvent)
{
    {
        AVAExporter writer(ava(), pmf(), MakeChannel(1, 0), "Pano", kAvaStart, kAvaStart + 10, 1);
        ASSERT_TRUE(writer.doExport(Header(kCodecH264)));
        // Slots 1 and 3 stay empty, to show that a gap between lenses survives storage.
        VideoData::Pictures frames;
        frames[0] = Bytes(std::vector<uint8_t>(40, 1));
        frames[2] = Bytes(std::vector<uint8_t>(60, 3));
        ASSERT_TRUE(writer.doExport(
            std::make_shared<VideoData>(kPacketVideoMultipleI, kAvaStart, MakeChannel(1, 0), frames, VideoData::LensWords{9, 0, 11, 0})));
        ASSERT_TRUE(writer.doExport(Header(kCodecNoVideo)));
        ASSERT_TRUE(writer.doExport(Header(kCodecH264)));
        ASSERT_TRUE(writer.doExport(Picture(kAvaStart + 1, 2)));
        ASSERT_TRUE(writer.doExport(End()));
    }
    const ReadBack back = Read(ava(), pmf());
    ASSERT_EQ(back.packets.size(), 3u);
    EXPECT_TRUE(back.packets[0].multiple);
    // A key is the slot number plus one: slots 0 and 2 come back as 1 and 3, not as the lens words
    // 9 and 11.
    EXPECT_EQ(back.packets[0].keys, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(back.packets[1].type, kPacketCamVloss);
    // The header was given no time, so the event lands 1 ms after the last picture. 1300000000.001
    // has no exact double, hence the tolerance; the whole seconds elsewhere compare exactly.
    EXPECT_NEAR(back.packets[1].time, kAvaStart + 0.001, 1e-6);
    // H.264, no video, H.264 again: the same header starts a new GOP once a video loss lies
    // between, unlike the direct repeat in the first test.
    ASSERT_EQ(back.gops.size(), 3u);
    EXPECT_EQ(std::next(back.gops.begin())->codec, 'N');
}

TEST_F(AVAExporterTest, AResumedExportContinuesThePartialFile)
{
    {
        AVAExporter first(ava(), pmf(), MakeChannel(1, 0), "cam", kAvaStart, kAvaStart + 10, 1);
        ASSERT_TRUE(first.doExport(Header(kCodecH264)));
        ASSERT_TRUE(first.doExport(Picture(kAvaStart, 1)));
        ASSERT_TRUE(first.doExport(End()));
    }
    {
        // The last argument is 0 where the first writer passed 1: the existing files are
        // continued, so the earlier picture is still there when both are read back.
        AVAExporter rest(ava(), pmf(), MakeChannel(1, 0), "cam", kAvaStart, kAvaStart + 10, 0);
        ASSERT_TRUE(rest.doExport(Header(kCodecH264)));
        ASSERT_TRUE(rest.doExport(Picture(kAvaStart + 1, 2)));
        ASSERT_TRUE(rest.doExport(End()));
    }
    const ReadBack back = Read(ava(), pmf());
    ASSERT_EQ(back.packets.size(), 2u);
    EXPECT_EQ(back.packets[1].time, kAvaStart + 1);
}

TEST_F(AVAExporterTest, AFileThatCannotBeOpenedFailsItsClose)
{
    AVAExporter writer(m_dir / "missing/clip.ava", m_dir / "missing/clip.pmf", MakeChannel(1, 0), "cam", kAvaStart,
                       kAvaStart + 10, 1);
    // Header and picture are accepted although the folder does not exist; the failure comes out
    // only at the end of the stream, so a caller has to check that last result.
    EXPECT_TRUE(writer.doExport(Header(kCodecH264)));
    EXPECT_TRUE(writer.doExport(Picture(kAvaStart, 1)));
    EXPECT_FALSE(writer.doExport(End()));
    EXPECT_FALSE(writer.isFinished());
}
