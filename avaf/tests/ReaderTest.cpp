#include "avaf/reader.h"

#include "avaf/tests/RecordingFixture.h"
#include "avaf/tests/TempDir.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

namespace wq {
namespace {

using test::GopFormat;
using test::MakePacket;

constexpr int32_t kT0 = 1500000000;

bool Logged(const testing::LogCapture& log, const std::string& text)
{
    for (const auto& r : log.records())
        if (r.message.find(text) != std::string::npos)
            return true;
    return false;
}

/** Three GOPs: 640x480 from t0 (an event at t0+5), 640x240 from t0+10 (a format change), and
 *  the same format again from t0+400 (a new GOP after the GOP time). */
struct Recording {
    test::TempDir dir;
    std::string ava = dir.path("r.ava");
    std::string pmf = dir.path("r.pmf");
    std::vector<std::pair<TimeValue, PacketType>> written; //< in file order

    explicit Recording(bool versionOne = false)
    {
        AVAFUnlimitedWriter writer;
        EXPECT_EQ(writer.open(ava, pmf, ChannelOf(1, 0), nullptr, versionOne), 'p');
        auto add = [&](const AVAFPacketPtr& p, const AVAFGOPHeader* gop = nullptr) {
            const AVAFResult r = gop ? writer.appendPacket(*gop, p) : writer.appendPacket(p);
            EXPECT_TRUE(r == 'p' || r == 0x10 || r == 0x11) << int(r);
            written.emplace_back(p->pkt_time, p->packetType());
        };
        const AVAFGOPHeader big = GopFormat(640, 480), small = GopFormat(640, 240);
        auto second = [&](int32_t s, const AVAFGOPHeader* gop) {
            add(MakePacket(kPacketVideoI, s, 0, 300), gop);
            for (int i = 1; i <= 4; ++i)
                add(MakePacket(kPacketVideoP, s, i * 200000, 100));
        };
        for (int32_t s = 0; s < 10; ++s) {
            second(kT0 + s, s == 0 ? &big : nullptr);
            if (s == 5)
                add(MakePacket(kPacketCamMotionBegin, kT0 + 5, 900000, 40, 'e'));
        }
        for (int32_t s = 10; s < 20; ++s)
            second(kT0 + s, s == 10 ? &small : nullptr);
        for (int32_t s = 400; s < 405; ++s)
            second(kT0 + s, nullptr);
        EXPECT_EQ(writer.close(), 'p');
    }
};

std::vector<std::pair<TimeValue, PacketType>> ReadAll(AVAFReader& reader, std::vector<AVAFResult>* results = nullptr)
{
    std::vector<std::pair<TimeValue, PacketType>> out;
    for (int guard = 0; guard < 100000; ++guard) {
        std::unique_ptr<AVAFPacket> p;
        const AVAFResult r = reader.ReadPacket(p);
        if (r == 1)
            break;
        EXPECT_TRUE(r == 'p' || r == 20 || r == 21) << int(r);
        if (!p)
            break;
        if (results)
            results->push_back(r);
        out.emplace_back(p->pkt_time, p->packetType());
    }
    return out;
}

TEST(ReaderTest, NormalPlayForwardAndBackwardGivesEveryPacketInOrder)
{
    for (bool versionOne : {false, true}) {
        SCOPED_TRACE(versionOne);
        Recording rec(versionOne);
        AVAFReader reader;
        ASSERT_EQ(reader.Open(rec.ava, rec.pmf, nullptr), 'p');

        ASSERT_EQ(reader.Seek(TimeValue(kT0 - 1, 0), 'F', PacketFilter::AllPackets()), 'p');
        EXPECT_TRUE(reader.FormatChanged());
        std::vector<AVAFResult> results;
        const auto forward = ReadAll(reader, &results);
        ASSERT_EQ(forward, rec.written);
        // The first packet of the second GOP changes the format, of the third begins a GOP.
        EXPECT_EQ(results[51], 20);
        EXPECT_EQ(results[52], 'p');
        EXPECT_EQ(results[101], 21);
        std::unique_ptr<AVAFPacket> p;
        EXPECT_EQ(reader.ReadPacket(p), 1); // and again at the end

        ASSERT_EQ(reader.Seek(TimeValue(kT0 + 404, 999999), 'B', PacketFilter::AllPackets()), 'p');
        auto backward = ReadAll(reader);
        // Backward play starts at the last key frame and walks to the start of the file.
        auto expected = std::vector<std::pair<TimeValue, PacketType>>(rec.written.begin(), rec.written.end() - 4);
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(backward, expected);
        EXPECT_EQ(reader.Close(), 'p');
    }
}

TEST(ReaderTest, SeekEdgesAndFilters)
{
    Recording rec;
    AVAFReader reader;
    ASSERT_EQ(reader.Open(rec.ava, rec.pmf, nullptr), 'p');
    testing::LogCapture log("wq.common.avaf.reader");
    EXPECT_EQ(reader.Seek(TimeValue(kT0 - 1, 0), 'B', PacketFilter::AllPackets()), 1);
    EXPECT_TRUE(Logged(log, "found no index, seek-time(1499999999)."));
    EXPECT_THROW(reader.Seek(TimeValue(kT0, 0), 'F', PacketFilter::Empty()), InvalidArgumentException);
    EXPECT_THROW(reader.Seek(TimeValue(kT0, 0), 'X', PacketFilter::AllPackets()), InvalidArgumentException);
    EXPECT_THROW(reader.SeekFast(TimeValue(kT0, 0), 'F', 1, PacketFilter::AllPackets()), InvalidArgumentException);

    // Events only: the key frame of the seek still comes first, then the one event.
    PacketFilter events;
    events.event = PacketTypeOf(0xFF, 0xFFFFFFFF);
    ASSERT_EQ(reader.Seek(TimeValue(kT0 + 3, 0), 'F', events), 'p');
    const auto got = ReadAll(reader);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].first, TimeValue(kT0 + 3, 0));
    EXPECT_EQ(got[1].second, kPacketCamMotionBegin);
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, FastPlayAtEverySpeedMovesOneWayAndEnds)
{
    Recording rec;
    AVAFReader reader;
    ASSERT_EQ(reader.Open(rec.ava, rec.pmf, nullptr), 'p');
    for (uint8_t speed : {2, 4, 8, 22, 36, 50, 64, 96, 97, 98, 122, 123, 124, 125, 200}) {
        for (char direction : {'F', 'B'}) {
            SCOPED_TRACE(std::string(SpeedCodeToText(speed).get()) + direction);
            const TimeValue start = direction == 'F' ? TimeValue(kT0, 0) : TimeValue(kT0 + 404, 999999);
            const AVAFResult r = reader.SeekFast(start, direction, speed, PacketFilter::AllPackets());
            if (r == 1)
                continue; // nothing selected at this speed
            ASSERT_EQ(r, 'p');
            const auto got = ReadAll(reader);
            ASSERT_FALSE(got.empty());
            for (size_t i = 1; i < got.size(); ++i) {
                if (direction == 'F')
                    EXPECT_LT(got[i - 1].first, got[i].first);
                else
                    EXPECT_GT(got[i - 1].first, got[i].first);
            }
            if (speed == 2 && direction == 'F') {
                EXPECT_GE(got.size(), 25u); // every key frame a second apart
            }
        }
    }
    EXPECT_EQ(std::string(SpeedCodeToText(22).get()), "X16");
    EXPECT_EQ(std::string(SpeedCodeToText(7).get()), "?");
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, GopWalkTimeQueriesAndOneGopWalk)
{
    Recording rec;
    AVAFReader reader;
    ASSERT_EQ(reader.Open(rec.ava, rec.pmf, nullptr), 'p');
    ASSERT_EQ(reader.SeekToBoundary('F'), 'p');
    std::vector<AVAFGOPHeader> gops;
    for (;;) {
        std::unique_ptr<AVAFGOPHeader> gop;
        const AVAFResult r = reader.ReadGopHeader(gop);
        if (r == 1)
            break;
        ASSERT_EQ(r, 'p');
        gops.push_back(*gop);
    }
    ASSERT_EQ(gops.size(), 3u);
    EXPECT_EQ(gops[1].height, 240u);

    TimeValue first, last;
    ASSERT_EQ(reader.GetTimeRange(gops[1], first, last), 'p');
    EXPECT_EQ(first, TimeValue(kT0 + 10, 0));
    EXPECT_EQ(last, TimeValue(kT0 + 19, 800000));
    ASSERT_EQ(reader.GetFirstPacketTime(first), 'p');
    ASSERT_EQ(reader.GetLastPacketTime(last), 'p');
    EXPECT_EQ(first, TimeValue(kT0, 0));
    EXPECT_EQ(last, TimeValue(kT0 + 404, 800000));
    std::unique_ptr<AVAFPacket> p;
    EXPECT_THROW(reader.ReadPacket(p), CallingSequenceException); // GOP walk mode

    for (char direction : {'F', 'B'}) {
        ASSERT_EQ(reader.EnterGop(gops[2], direction, PacketFilter::AllPackets()), 'p');
        EXPECT_EQ(ReadAll(reader).size(), 25u);
    }
    EXPECT_THROW(reader.EnterGop(DefaultGOPHeader(), 'F', PacketFilter::AllPackets()), InvalidArgumentException);
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, OpeningRules)
{
    Recording rec;
    std::filesystem::create_directories(rec.dir.path("ava"));
    std::filesystem::copy_file(rec.ava, rec.dir.path("ava/c1.ava"));
    std::filesystem::copy_file(rec.pmf, rec.dir.path("ava/c1.pmf"));
    AVAFReader reader;
    for (const char* bad : {"../c1", "a/b", "a\\b", ".."})
        EXPECT_THROW(reader.OpenByName(1, rec.dir.root().string(), bad, nullptr), InvalidArgumentException) << bad;
    EXPECT_THROW(reader.OpenByName(0, rec.dir.root().string(), "c1", nullptr), InvalidArgumentException);
    EXPECT_THROW(reader.OpenByName(1000, rec.dir.root().string(), "c1", nullptr), InvalidArgumentException);
    EXPECT_THROW(reader.OpenByName(1, rec.dir.path("nowhere"), "c1", nullptr), InvalidArgumentException);
    ASSERT_EQ(reader.OpenByName(1, rec.dir.root().string(), "c1", nullptr), 'p');
    EXPECT_EQ(reader.FileName(), rec.dir.path("ava/c1.ava"));
    EXPECT_THROW(reader.Open(rec.ava, rec.pmf, nullptr), CallingSequenceException);
    EXPECT_EQ(reader.Close(), 'p');

    EXPECT_EQ(reader.Open(rec.dir.path("none.ava"), rec.pmf, nullptr), '4');
    EXPECT_EQ(reader.Open(rec.ava, rec.dir.path("none.pmf"), nullptr), '5');
    EXPECT_EQ(reader.Close(), 'p');
    test::WriteFile(rec.dir.path("junk.ava"), "garbage that is no header");
    EXPECT_EQ(reader.Open(rec.dir.path("junk.ava"), rec.pmf, nullptr), '0');
    EXPECT_EQ(reader.Close(), 'p');

    // An index file without its tables.
    {
        CppSQLite3DB db;
        db.Open(rec.dir.path("bare.pmf"));
        db.ExecuteUpdate("CREATE TABLE other (x INTEGER);");
    }
    EXPECT_EQ(reader.Open(rec.ava, rec.dir.path("bare.pmf"), nullptr), '1');
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, FollowsAFileThatAWriterThreadIsAppendingTo)
{
    test::TempDir dir;
    auto index = MakeSharedIndexer();
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("g.ava"), dir.path("g.pmf"), ChannelOf(1, 0), index, false), 'p');
    ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, kT0, 0, 100)), 0x10);
    ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, kT0, 1, 100)), 'p');

    AVAFReader reader;
    ASSERT_EQ(reader.Open(dir.path("g.ava"), dir.path("g.pmf"), index), 'p');
    ASSERT_EQ(reader.Seek(TimeValue(kT0, 0), 'F', PacketFilter::AllPackets()), 'p');
    // The P frame is not published on disk until the writer's next key frame.
    EXPECT_EQ(ReadAll(reader).size(), 1u);

    constexpr int kPackets = 400;
    std::atomic<bool> failed{false};
    std::atomic<bool> closed{false};
    std::thread producer([&] {
        for (int i = 0; i < kPackets; ++i) {
            const int32_t s = kT0 + 1 + i / 10;
            const auto type = i % 10 == 0 ? kPacketVideoI : kPacketVideoP;
            AVAFResult r = i == 200 ? writer.appendPacket(GopFormat(320, 240), MakePacket(type, s, (i % 10) * 1000, 100))
                                    : writer.appendPacket(MakePacket(type, s, (i % 10) * 1000, 100));
            if (r != 'p' && r != 0x10 && r != 0x11)
                failed = true;
        }
        if (writer.close() != 'p')
            failed = true;
        closed = true;
    });
    // Everything the writer appends, the P frame held back above included, arrives in order.
    int seen = 0;
    TimeValue previous(kT0, 0);
    for (int spins = 0; spins < 5000000; ++spins) {
        const bool done = closed;
        std::unique_ptr<AVAFPacket> p;
        const AVAFResult r = reader.ReadPacket(p);
        if (r == 1) {
            if (done)
                break;
            std::this_thread::yield();
            continue;
        }
        ASSERT_TRUE(r == 'p' || r == 20 || r == 21) << int(r);
        EXPECT_LT(previous, p->pkt_time);
        previous = p->pkt_time;
        ++seen;
    }
    producer.join();
    EXPECT_FALSE(failed);
    EXPECT_EQ(seen, kPackets + 1);
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(RecordQueryTest, ClipWindowsAndEventBounds)
{
    Recording rec;
    AVAFReader reader;
    ASSERT_EQ(reader.Open(rec.ava, rec.pmf, nullptr), 'p');
    testing::LogCapture log("wq.common.avaf.reader");
    EXPECT_TRUE(reader.QueryClips(0, 1000).empty()); // no clip table in this index
    EXPECT_TRUE(Logged(log, "SQL exception:"));

    {
        CppSQLite3DB db;
        db.Open(rec.pmf);
        db.ExecuteUpdate("CREATE TABLE tbl_cmf (clip_id INTEGER PRIMARY KEY, channel_id TEXT, "
                         "start_time INTEGER, end_time INTEGER, type TEXT, repos_id INTEGER);");
        db.ExecuteUpdate("INSERT INTO tbl_cmf VALUES (1, '2:1', 100, 200, NULL, 0);");
        db.ExecuteUpdate("CREATE TABLE tbl_amf (id INTEGER, name TEXT, type TEXT, reporter TEXT, "
                         "state TEXT, begin_time INTEGER, end_time INTEGER, priority INTEGER, "
                         "ackable TEXT, description TEXT, instruction TEXT, ack_time INTEGER, "
                         "acker TEXT, ack_message TEXT, index1 TEXT, index2 TEXT, index3 TEXT, "
                         "index4 TEXT, index5 TEXT, display1 TEXT, display2 TEXT, display3 TEXT, "
                         "payload TEXT);");
        db.ExecuteUpdate("INSERT INTO tbl_amf (id, type, reporter, state, begin_time, ackable) "
                         "VALUES (1, '20:3', 'USER_ALARM_RECORD', NULL, 300, 'T');");
        db.ExecuteUpdate("INSERT INTO tbl_amf (id, type, begin_time) VALUES (2, '20:3', 149);");
        db.ExecuteUpdate("INSERT INTO tbl_amf (id, type, begin_time) VALUES (3, 'xx', 200);");
    }
    struct Window {
        int32_t from, to;
        size_t clips;
    } windows[] = {{150, 160, 1}, {200, 300, 1}, {50, 100, 1}, {201, 300, 0}};
    for (const auto& w : windows)
        EXPECT_EQ(reader.QueryClips(w.from, w.to).size(), w.clips) << w.from;
    const auto clips = reader.QueryClipsQueue(0, 1000);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0]->type, '?');
    EXPECT_EQ(ChannelSub(clips[0]->channel_id), 1);

    const auto events = reader.QueryEvents(150, 300); // 149 is outside, 300 inside, 'xx' skipped
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->id, 1);
    EXPECT_FALSE(events[0]->ackable);
    EXPECT_EQ(events[0]->state, 0);
    EXPECT_EQ(events[0]->reporter, 1);
    EXPECT_EQ(reader.QueryEventsQueue(100, 300).size(), 2u);
    EXPECT_EQ(reader.Close(), 'p');
}

} // namespace
} // namespace wq
