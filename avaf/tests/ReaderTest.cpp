#include "avaf/reader.h"

#include "avaf/tests/RecordingFixture.h"
#include "testing/support/TempDir.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace wq {
namespace {

using test::GopFormat;
using test::MakePacket;

constexpr int32_t kT0 = 1500000000;

bool ReaderLogged(const testing::LogCapture& log, const std::string& text)
{
    for (const auto& r : log.records())
        if (r.message.find(text) != std::string::npos)
            return true;
    return false;
}

/** Three GOPs: 640x480 from t0 (an event at t0+5), 640x240 from t0+10 (a format change), and
 *  the same format again from t0+400 (a new GOP after the GOP time). */
struct Recording {
    testing::TempDir dir{"avaf"};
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
    EXPECT_TRUE(ReaderLogged(log, "found no index, seek-time(1499999999)."));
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
    testing::WriteFile(rec.dir.path("junk.ava"), "garbage that is no header");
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

/** A recording being written and a reader of it sharing its index. */
struct GrowingRecording {
    GrowingRecording()
    {
        EXPECT_EQ(writer.open(dir.path("g.ava"), dir.path("g.pmf"), ChannelOf(1, 0), index, false), 'p');
    }
    AVAFResult openReader() { return reader.Open(dir.path("g.ava"), dir.path("g.pmf"), index); }

    testing::TempDir dir{"avaf"};
    std::shared_ptr<AVAFIndexer> index = MakeSharedIndexer();
    AVAFUnlimitedWriter writer;
    AVAFReader reader;
};

TEST(ReaderTest, FollowsAGrowingFileAcrossFormatChangesWhateverItFindsAtItsEnd)
{
    // The writer and the reader take turns: each time the reader has read all it knows, the
    // writer adds a step, so that the reader meets every step at the end of what it knows. The
    // last step adds two GOPs at once; play used to jump from the known end to the file's last
    // GOP, losing the one in between and the end of the GOP it was in.
    GrowingRecording rec;
    AVAFUnlimitedWriter& writer = rec.writer;
    AVAFReader& reader = rec.reader;
    std::vector<std::pair<TimeValue, PacketType>> written;
    std::vector<size_t> formatChanges; //< where in `written` a new format begins
    int32_t second = kT0;
    auto gop = [&](const AVAFGOPHeader* format, int pFrames) {
        const auto key = MakePacket(kPacketVideoI, second, 0, 100);
        if (format)
            formatChanges.push_back(written.size());
        const AVAFResult r = format ? writer.appendPacket(*format, key) : writer.appendPacket(key);
        ASSERT_TRUE(r == 'p' || r == 0x10 || r == 0x11) << int(r);
        written.emplace_back(key->pkt_time, key->packetType());
        for (int i = 1; i <= pFrames; ++i) {
            const auto p = MakePacket(kPacketVideoP, second, i * 1000, 100);
            ASSERT_EQ(writer.appendPacket(p), 'p');
            written.emplace_back(p->pkt_time, p->packetType());
        }
        ++second;
    };
    const AVAFGOPHeader big = GopFormat(640, 480), small = GopFormat(320, 240);
    gop(&big, 2);

    ASSERT_EQ(rec.openReader(), 'p');
    ASSERT_EQ(reader.Seek(TimeValue(kT0, 0), 'F', PacketFilter::AllPackets()), 'p');
    std::vector<AVAFResult> results;
    auto read = ReadAll(reader, &results);
    const std::vector<std::function<void()>> steps = {
        [&] { gop(nullptr, 3); },                      // the same GOP grows
        [&] { gop(&small, 3); },                       // a format change
        [&] { gop(&big, 2); gop(&small, 2); },         // two GOPs at once
        [&] { gop(nullptr, 1); ASSERT_EQ(writer.close(), 'p'); },
    };
    for (const auto& step : steps) {
        step();
        const auto more = ReadAll(reader, &results);
        read.insert(read.end(), more.begin(), more.end());
    }
    ASSERT_EQ(read, written);
    for (size_t i = 1; i < results.size(); ++i) {
        const bool change = std::find(formatChanges.begin(), formatChanges.end(), i) != formatChanges.end();
        EXPECT_EQ(results[i] == 20, change) << i;
    }
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, PlayFromAGopWrittenAfterOpeningFollowsTheFile)
{
    // The reader is opened while the file holds one GOP; play then starts (through the index) in
    // a GOP written afterwards. Its known end is where the file is looked at again, not a place
    // to read a next GOP header from.
    GrowingRecording rec;
    AVAFUnlimitedWriter& writer = rec.writer;
    AVAFReader& reader = rec.reader;
    ASSERT_EQ(writer.appendPacket(GopFormat(640, 480), MakePacket(kPacketVideoI, kT0, 0, 100)), 0x10);
    ASSERT_EQ(rec.openReader(), 'p');
    ASSERT_EQ(writer.appendPacket(GopFormat(320, 240), MakePacket(kPacketVideoI, kT0 + 1, 0, 100)), 0x10);
    ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, kT0 + 1, 1000, 100)), 'p');
    ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoI, kT0 + 2, 0, 100)), 0x11);
    ASSERT_EQ(reader.Seek(TimeValue(kT0 + 1, 0), 'F', PacketFilter::AllPackets()), 'p');
    EXPECT_EQ(ReadAll(reader).size(), 2u); // the key frame of the second ends what is known
    ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, kT0 + 2, 1000, 100)), 'p');
    ASSERT_EQ(writer.close(), 'p');
    EXPECT_EQ(ReadAll(reader).size(), 2u);
    EXPECT_EQ(reader.Close(), 'p');
}

TEST(ReaderTest, FollowsAFileThatAWriterThreadIsAppendingTo)
{
    GrowingRecording rec;
    AVAFUnlimitedWriter& writer = rec.writer;
    AVAFReader& reader = rec.reader;
    ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, kT0, 0, 100)), 0x10);
    ASSERT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, kT0, 1, 100)), 'p');

    ASSERT_EQ(rec.openReader(), 'p');
    ASSERT_EQ(reader.Seek(TimeValue(kT0, 0), 'F', PacketFilter::AllPackets()), 'p');
    // The P frame is not published on disk until the writer's next key frame.
    EXPECT_EQ(ReadAll(reader).size(), 1u);

    constexpr int kPackets = 400;
    constexpr int kFormatChange = 200;
    // The format change waits until the reader has read all that was published before it
    // (the key frame at 190 published up to 189, with the held-back P frame 191 packets), so
    // that every run meets the change at the end of what the reader knows.
    constexpr int kKnownBeforeChange = 191;
    std::atomic<int> readerAtEnd{0}; //< packets read when the reader last found nothing more
    std::atomic<bool> failed{false};
    std::atomic<bool> closed{false};
    std::thread producer([&] {
        for (int i = 0; i < kPackets; ++i) {
            const int32_t s = kT0 + 1 + i / 10;
            const auto type = i % 10 == 0 ? kPacketVideoI : kPacketVideoP;
            if (i == kFormatChange) {
                const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
                while (readerAtEnd < kKnownBeforeChange && std::chrono::steady_clock::now() < limit)
                    std::this_thread::yield();
            }
            AVAFResult r = i == kFormatChange
                               ? writer.appendPacket(GopFormat(320, 240), MakePacket(type, s, (i % 10) * 1000, 100))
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
            readerAtEnd = seen;
            std::this_thread::yield();
            continue;
        }
        EXPECT_TRUE(r == 'p' || r == 20 || r == 21) << int(r);
        if (!p)
            break;
        EXPECT_EQ(r == 20, seen == kFormatChange + 1) << seen; // the first packet of the new format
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
    EXPECT_TRUE(ReaderLogged(log, "SQL exception:"));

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
