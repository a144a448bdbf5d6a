/*
 * Checks the recording writers by what they leave behind: the tests write small recordings, then
 * examine the raw bytes, follow the links between GOP and packet headers, or query the SQLite
 * index beside the recording. AVAFUnlimitedWriter creates its files, or continues them when opened
 * without a channel, while AVAFWriter fills a file that already has its full size. In a new file
 * the first packet must come with a GOP format, and later ones may come alone. Clips and alarms go
 * to the index file and are accepted after close().
 */
#include "avaf/writer.h"

#include "avaf/file_accessor.h"
#include "avaf/indexer.h"
#include "avaf/le_bytes.h"
#include "avaf/reader.h"
#include "avaf/tests/DiskSyncCounter.h"
#include "avaf/tests/RecordingFixture.h"
#include "testing/support/TempDir.h"
#include "sqlite/CppSQLite3.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>

namespace wq {
namespace {

using test::AppendSecond;
using test::DiskSyncCounter;
using test::GopFormat;
using test::MakePacket;

// Finds the text anywhere in a message. Which logger is searched depends on the capture, so this
// also serves the test that listens to the reader's log.
bool WriterLogged(const testing::LogCapture& log, const std::string& text)
{
    for (const auto& r : log.records())
        if (r.message.find(text) != std::string::npos)
            return true;
    return false;
}

// Where the two header versions put things: gopPos is the start of the first GOP header,
// stateOffset the state byte, and firstGopOffset an 8-byte GOP position with a second one right
// behind it. Both positions are equal while the file has a single GOP.
struct VersionCase {
    bool versionOne;
    int64_t gopPos;
    int64_t stateOffset;
    int64_t firstGopOffset;
};
// Printed by version: gtest would print the bytes of the case, and the listed test names with them.
void PrintTo(const VersionCase& c, std::ostream* os)
{
    *os << (c.versionOne ? "version 1" : "version 2");
}

class WriterVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(WriterVersionTest, FirstKeyFrameWritesHeaderGopAndPacket)
{
    const VersionCase c = GetParam();
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(7, 1), nullptr, c.versionOne), 'p');
    auto key = MakePacket(kPacketVideoI, 1500000000, 0, 100);
    EXPECT_EQ(writer.appendPacket(GopFormat(), key), 0x10);
    // Appending fills in the packet's position: it follows the GOP header, which takes 46 bytes.
    EXPECT_EQ(key->pos, c.gopPos + 46);
    ASSERT_EQ(writer.close(), 'p');

    const std::string bytes = testing::ReadFile(dir.path("a.ava"));
    // A packet is stored as a 29-byte header and its payload, so the file has 30 + 46 + 29 + 100 =
    // 205 bytes in version 1 and 1057 + 175 = 1232 in version 2.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(c.gopPos + 46 + 29 + 100));
    EXPECT_EQ(bytes[c.stateOffset], 'U');
    EXPECT_EQ(static_cast<int64_t>(le::Get64(bytes.data() + c.firstGopOffset)), c.gopPos);
    EXPECT_EQ(static_cast<int64_t>(le::Get64(bytes.data() + c.firstGopOffset + 8)), c.gopPos);
    const char* gop = bytes.data() + c.gopPos;
    EXPECT_EQ(gop[0], 'H');
    EXPECT_EQ(static_cast<int64_t>(le::Get64(gop + 10)), c.gopPos + 46); // first_pkt
    EXPECT_EQ(static_cast<int64_t>(le::Get64(gop + 18)), c.gopPos + 46); // last_pkt
    EXPECT_EQ(le::Get64(gop + 34), 0u);                                  // next_gop
    EXPECT_EQ(le::Get64(bytes.data() + c.gopPos + 46 + 13), 0u);         // prev_pkt
    if (!c.versionOne) {
        // In version 2 the 1024 bytes from 33 up to the first GOP at 1057 are zero.
        for (size_t i = 33; i < 1057; ++i)
            ASSERT_EQ(bytes[i], 0) << i;
    }
}

// In version 2 the state and the GOP positions lie three bytes further on than in version 1.
INSTANTIATE_TEST_SUITE_P(Versions, WriterVersionTest,
                         ::testing::Values(VersionCase{true, 30, 9, 10},
                                           VersionCase{false, 1057, 12, 13}));

TEST(WriterTest, KeyFramesEverySecondForTenMinutesMakeTwoLinkedGops)
{
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(1, 0), nullptr, false), 'p');
    const int32_t t0 = 1500000000;
    EXPECT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, t0, 0, 50)), 0x10);
    int newGops = 0;
    for (int32_t s = 1; s < 600; ++s) {
        // A key frame answers 0x11 when it stays in the open GOP and 0x10 when it starts a new
        // one. The first GOP begins at t0 and still takes the key frame at t0 + 300; the one at t0
        // + 301 opens the second.
        const AVAFResult r = writer.appendPacket(MakePacket(kPacketVideoI, t0 + s, 0, 50));
        if (r == 0x10) {
            ++newGops;
            EXPECT_EQ(s, 301);
        } else {
            EXPECT_EQ(r, 0x11);
        }
    }
    EXPECT_EQ(newGops, 1);
    // The same format again with an open GOP: no new header, still 0x10.
    EXPECT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoP, t0 + 600, 0, 50)), 0x10);
    ASSERT_EQ(writer.close(), 'p');

    // Reads the file back by its links alone, from the file header to the first GOP and from there
    // to the next, so a position that was not updated on disk fails here.
    LargeFileAccessor file(dir.path("a.ava"), "rb");
    AVAFFileHeader fh;
    ASSERT_EQ(readFileHeader(file, 0, fh), 'p');
    AVAFGOPHeader first, second;
    ASSERT_EQ(readGOPHeader(file, fh.first_gop, first), 'p');
    ASSERT_EQ(readGOPHeader(file, first.next_gop, second), 'p');
    EXPECT_EQ(fh.last_gop, second.pos);
    EXPECT_EQ(second.prev_gop, first.pos);
    EXPECT_EQ(second.next_gop, 0);
    AVAFPacketHolder last;
    // The P frame at t0 + 600 is the last packet of the second GOP, which shows that repeating the
    // format did not open a third.
    ASSERT_EQ(readPacket(file, second.last_pkt, last), 'p');
    EXPECT_EQ(last->pkt_time.seconds, t0 + 600);
    AVAFPacketHolder firstOfSecond;
    ASSERT_EQ(readPacket(file, second.first_pkt, firstOfSecond), 'p');
    EXPECT_EQ(firstOfSecond->pkt_time.seconds, t0 + 301);

    // The index knows both GOPs and the begin marker one millisecond early.
    auto index = MakeSharedIndexer();
    index->Open(dir.path("a.pmf"));
    std::list<AVAFGOPHeader> gops;
    ASSERT_TRUE(index->ReadGopHeaders(gops));
    EXPECT_EQ(gops.size(), 2u);
    EXPECT_EQ(index->GetRecordingState(), 'U');
    pmf_rec_t begin;
    ASSERT_TRUE(index->FindBoundary(TimeValue(t0 - 10, 0), 'F', begin, false));
    // One millisecond before t0 falls into the second before it, hence t0 - 1 with 999000
    // microseconds.
    EXPECT_EQ(begin.time, TimeValue(t0 - 1, 999000));
}

// Misuse is answered with an exception, and the writer stays usable: each refused open leaves it
// closed, and the refused packets leave the GOP and the file in order, so that the final close
// still succeeds.
TEST(WriterTest, CallerErrorsThrow)
{
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    EXPECT_THROW(writer.open("", dir.path("a.pmf"), ChannelOf(1, 0), nullptr, false), InvalidArgumentException);
    // Channel numbers 0 and 100001 are both out of range.
    EXPECT_THROW(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(0, 0), nullptr, false),
                 InvalidArgumentException);
    EXPECT_THROW(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(100001, 0), nullptr, false),
                 InvalidArgumentException);
    // A version-1 header has one byte for the channel: refused at open, not at the first GOP.
    testing::LogCapture log("wq.common.avaf.writer");
    EXPECT_THROW(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(256, 0), nullptr, true),
                 InvalidArgumentException);
    EXPECT_TRUE(WriterLogged(log, "does not fit a version-1 file header"));

    // 255 is the largest number that fits the single channel byte, so this open succeeds where 256
    // was refused.
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(255, 0), nullptr, true), 'p');
    EXPECT_THROW(writer.open(dir.path("b.ava"), dir.path("b.pmf"), ChannelOf(1, 0), nullptr, false),
                 CallingSequenceException);
    // No GOP is open yet, so a packet without a format has nowhere to go. This is an error in the
    // order of calls, unlike the default header below, which is an invalid argument.
    EXPECT_THROW(writer.appendPacket(MakePacket(kPacketVideoI, 1500000000, 0, 10)), CallingSequenceException);
    EXPECT_THROW(writer.appendPacket(DefaultGOPHeader(), MakePacket(kPacketVideoI, 1500000000, 0, 10)),
                 InvalidArgumentException);
    EXPECT_THROW(writer.appendPacket(GopFormat(), nullptr), InvalidArgumentException);
    ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, 1500000000, 0, 10)), 0x10);
    // An empty payload is reported by a result code, while the internal packet type below raises
    // an exception.
    EXPECT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, 1500000000, 1, 0)), '3'); // empty payload
    EXPECT_THROW(writer.appendPacket(MakePacket(kPacketInternalEos, 1500000000, 2, 10)),
                 InvalidArgumentException);
    EXPECT_FALSE(writer.checkFull()); // an unlimited writer is never full
    ASSERT_EQ(writer.close(), 'p');
}

TEST(LimitedWriterTest, PreallocatedFileRules)
{
    testing::TempDir dir{"avaf"};
    // One byte less than the 1000000 bytes of the file that is accepted below.
    testing::WriteFile(dir.path("small.ava"), std::string(999999, '\0'));
    testing::WriteFile(dir.path("empty.ava"), "");
    testing::WriteFile(dir.path("big.ava"), std::string(1000000, '\0'));
    {
        // AVAFWriter does not create an index: without one its open returns '5'. An unlimited
        // writer therefore makes big.pmf first.
        AVAFUnlimitedWriter creator; // makes the index file
        ASSERT_EQ(creator.open(dir.path("x.ava"), dir.path("big.pmf"), ChannelOf(1, 0), nullptr, false), 'p');
        ASSERT_EQ(creator.close(), 'p');
    }
    AVAFWriter writer;
    // A file that is too small gives '2', an empty one '4' and a missing index '5', but a missing
    // recording raises an exception. The same writer is tried again after each of them, so a
    // failed open must leave it closed.
    EXPECT_EQ(writer.open(dir.path("small.ava"), dir.path("big.pmf"), ChannelOf(1, 0), nullptr, false), '2');
    EXPECT_EQ(writer.open(dir.path("empty.ava"), dir.path("big.pmf"), ChannelOf(1, 0), nullptr, false), '4');
    EXPECT_THROW(writer.open(dir.path("none.ava"), dir.path("big.pmf"), ChannelOf(1, 0), nullptr, false),
                 InitialException);
    EXPECT_EQ(writer.open(dir.path("big.ava"), dir.path("none.pmf"), ChannelOf(1, 0), nullptr, false), '5');
    ASSERT_EQ(writer.open(dir.path("big.ava"), dir.path("big.pmf"), ChannelOf(1, 0), nullptr, false), 'p');
    ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, 1500000000, 0, 1000)), 0x10);
    EXPECT_FALSE(writer.checkFull());
    // Exactly 40960 + N bytes left: a packet of N bytes does not fit.
    const int64_t here = 1057 + 46 + 29 + 1000;
    // With 1057 + 46 + 29 + 1000 = 2132 bytes used, n is 1000000 - 2132 - 40960 = 956908.
    const uint32_t n = static_cast<uint32_t>(1000000 - here - 40960);
    // With its 29-byte header this packet takes exactly n bytes and is refused with 0x01. The
    // refusal must change nothing, since the next packet, one byte shorter, is written at the same
    // place and fits.
    EXPECT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, 1500000000, 1, n - 29)), 0x01);
    EXPECT_EQ(writer.appendPacket(MakePacket(kPacketVideoP, 1500000000, 1, n - 30)), 'p');
    // 40961 bytes are left now, one more than the reserve of 40960, and that counts as full.
    EXPECT_TRUE(writer.checkFull());
    EXPECT_EQ(writer.fileHeader().state, 'F');
    ASSERT_EQ(writer.close(), 'p');
    // The full state has to reach three places: the header in memory, the state byte at 12 of the
    // version-2 file, and the index.
    EXPECT_EQ(testing::ReadFile(dir.path("big.ava"))[12], 'F');
    auto index = MakeSharedIndexer();
    index->Open(dir.path("big.pmf"));
    EXPECT_EQ(index->GetRecordingState(), 'F');
}

TEST(WriterTest, ContinuingAFileDropsAGopWhoseLastPacketIsDamaged)
{
    testing::TempDir dir{"avaf"};
    const int32_t t0 = 1500000000;
    int64_t damaged = 0;
    {
        AVAFUnlimitedWriter writer;
        ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(1, 0), nullptr, false), 'p');
        ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, t0, 0, 100)), 0x10);
        AppendSecond(writer, t0 + 1, 3);
        // A second GOP through a format change.
        ASSERT_EQ(writer.appendPacket(GopFormat(320, 240), MakePacket(kPacketVideoI, t0 + 2, 0, 100)), 0x10);
        auto last = MakePacket(kPacketVideoP, t0 + 2, 5, 100);
        ASSERT_EQ(writer.appendPacket(last), 'p');
        // The position is known only after appending, which sets it in the packet.
        damaged = last->pos;
        ASSERT_EQ(writer.close(), 'p');
    }
    // Damage the payload length of the last packet.
    {
        LargeFileAccessor file(dir.path("a.ava"), "r+b");
        // The payload length follows the 8-byte prev_pkt that starts at 13 in the packet header,
        // so it lies at 21.
        ASSERT_TRUE(file.seek(damaged + 21));
        char huge[4];
        // A length of 6000000 cannot be right in this small file, so the packet no longer reads as
        // valid.
        le::Put32(huge, 6000000);
        ASSERT_TRUE(file.write(huge, 4));
    }
    testing::LogCapture log("wq.common.avaf.writer");
    AVAFUnlimitedWriter writer;
    // Opening without a channel continues the existing file. The check of the last GOP happens
    // here, before anything is appended.
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), nullptr), 'p');
    EXPECT_TRUE(WriterLogged(log, "format error, dropping GOP"));
    auto next = MakePacket(kPacketVideoP, t0 + 3, 0, 100);
    // No format is given, yet the packet is accepted: after the drop the first GOP is the open one
    // again.
    ASSERT_EQ(writer.appendPacket(next), 'p');
    ASSERT_EQ(writer.close(), 'p');

    LargeFileAccessor file(dir.path("a.ava"), "rb");
    AVAFPacketHolder packet;
    ASSERT_EQ(readPacket(file, next->pos, packet), 'p');
    AVAFPacketHolder previous;
    // The back link must skip the dropped GOP. It leads to the last P frame of second t0 + 1 and
    // not to the packets of t0 + 2.
    ASSERT_EQ(readPacket(file, packet->prev_pkt, previous), 'p');
    EXPECT_EQ(previous->pkt_time.seconds, t0 + 1); // continues after the first GOP's last packet
}

TEST(WriterTest, ContinuingAFileThatNeverGotAGopIsAFormatError)
{
    testing::TempDir dir{"avaf"};
    {
        AVAFUnlimitedWriter writer;
        ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(1, 0), nullptr, false), 'p');
        ASSERT_EQ(writer.close(), 'p');
    }
    // The failure is logged under the reader's name although a writer is being opened, so the
    // capture listens there.
    testing::LogCapture log("wq.common.avaf.reader");
    AVAFUnlimitedWriter writer;
    EXPECT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), nullptr), '2');
    EXPECT_TRUE(WriterLogged(log, "failed to demarshal FH."));
}

TEST(WriterTest, ClipAndAlarmRecordsGoToTheIndexFile)
{
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(3, 0), nullptr, false), 'p');
    ASSERT_EQ(writer.close(), 'p');

    auto clip = boost::make_shared<cmf_rec_t>();
    clip->clip_id = 5;
    clip->channel_id = ChannelOf(3, 1);
    clip->start_time = TimeValue(100, 0);
    clip->end_time = TimeValue(200, 0);
    clip->type = 'M';
    // The clip runs from 100 to 200 and the window from 150 to 180. The stored times are cut to
    // the window, so the row reads 150 and 180.
    ASSERT_TRUE(writer.appendClip({clip}, TimeValue(150, 0), TimeValue(180, 0)));

    auto alarm = boost::make_shared<amf_rec_t>();
    alarm->id = 9;
    alarm->name = "door";
    // A list of types goes into one text column, joined by commas in this order: 20:3,20:1.
    alarm->type = {kPacketCamMotionBegin, kPacketCamVloss};
    alarm->reporter = 8;
    alarm->state = 3;
    alarm->begin_time = TimeValue(120, 0);
    alarm->end_time = TimeValue(900, 0);
    alarm->ackable = true;
    // The quote would end an SQL string literal and let the rest run as a statement. It has to be
    // stored as text, and the comparison below expects it back unchanged.
    alarm->description = "it's open'); DROP TABLE tbl_amf; --";
    // Element 2 belongs to column index2, so the array is used from 1 and index1 stays an empty
    // string.
    alarm->indexes[2] = "second";
    auto untyped = boost::make_shared<amf_rec_t>();
    untyped->id = 10;
    testing::LogCapture log("wq.common.avaf.writer");
    // A record without a type is skipped with a log message and does not fail the call: the alarm
    // behind it is stored and the result is true. The alarm's end at 900 is cut to the limit of
    // 300.
    ASSERT_TRUE(writer.appendAlarm({untyped, alarm}, TimeValue(300, 0)));
    EXPECT_TRUE(WriterLogged(log, "without a type, skipped"));

    CppSQLite3DB db;
    db.Open(dir.path("a.pmf"));
    CppSQLite3Query c = db.ExecuteQuery("SELECT channel_id, start_time, end_time, type, repos_id FROM tbl_cmf;");
    ASSERT_FALSE(c.AtEnd());
    EXPECT_STREQ(c.TextColumn(0), "3:1");
    EXPECT_EQ(c.IntColumn(1), 150);
    EXPECT_EQ(c.IntColumn(2), 180);
    EXPECT_STREQ(c.TextColumn(3), "M");
    EXPECT_EQ(c.ColumnType(4), 1); // an integer, not NULL
    c.Finish();
    // COUNT(*) turns this into an aggregate query with a single result row. As one alarm is
    // stored, the plain columns beside the count are that alarm's.
    CppSQLite3Query a = db.ExecuteQuery(
        "SELECT type, reporter, state, end_time, ackable, description, index1, index2, COUNT(*) FROM tbl_amf;");
    EXPECT_STREQ(a.TextColumn(0), "20:3,20:1");
    EXPECT_STREQ(a.TextColumn(1), "DEVICE_EVENT_RECORD");
    EXPECT_STREQ(a.TextColumn(2), "ACKNOWLEDGE");
    EXPECT_EQ(a.IntColumn(3), 300);
    EXPECT_STREQ(a.TextColumn(4), "Y");
    EXPECT_EQ(std::string(a.TextColumn(5)), alarm->description);
    EXPECT_STREQ(a.TextColumn(6), "");
    EXPECT_STREQ(a.TextColumn(7), "second");
    EXPECT_EQ(a.IntColumn(8), 1);
}

TEST(WriterTest, ClipAndAlarmRecordsCostOneCommitEachCallWhateverTheirNumber)
{
    // SQLite counts the write transactions of a file in its header (a big-endian number at 24):
    // a commit, and its disk syncs, per record would make a flood of alarms cost seconds.
    const auto commits = [](const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        unsigned char counter[4] = {};
        file.seekg(24);
        file.read(reinterpret_cast<char*>(counter), 4);
        // The bytes are joined by hand, so the result does not depend on the byte order of the
        // machine. Each is widened before its shift, because shifting an int by 24 could reach the
        // sign bit.
        return (uint32_t(counter[0]) << 24) | (uint32_t(counter[1]) << 16) | (uint32_t(counter[2]) << 8) | counter[3];
    };
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(3, 0), nullptr, false), 'p');
    ASSERT_EQ(writer.close(), 'p');
    std::vector<CmfRecPtr> clips;
    std::vector<AmfRecPtr> alarms;
    // Clip i runs from 100 + i to 101 + i, so all 200 lie inside the window of 0 to 1000.
    for (int32_t i = 1; i <= 200; ++i) {
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->clip_id = i;
        clip->channel_id = ChannelOf(3, 0);
        clip->start_time = TimeValue(100 + i, 0);
        clip->end_time = TimeValue(101 + i, 0);
        clips.push_back(clip);
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = i;
        alarm->type = {kPacketCamMotionBegin};
        alarm->begin_time = TimeValue(100 + i, 0);
        alarm->end_time = TimeValue(101 + i, 0);
        alarms.push_back(alarm);
    }
    // Taken after the writer has closed, so commits made while recording are not counted.
    const uint32_t before = commits(dir.path("a.pmf"));
    ASSERT_TRUE(writer.appendClip(clips, TimeValue(0, 0), TimeValue(1000, 0)));
    // The writer's open does not create the clip table, so its creation has to share this one
    // commit with the 200 rows.
    EXPECT_EQ(commits(dir.path("a.pmf")), before + 1) << "the clips";
    ASSERT_TRUE(writer.appendAlarm(alarms, TimeValue(1000, 0)));
    EXPECT_EQ(commits(dir.path("a.pmf")), before + 2) << "the alarms";

    CppSQLite3DB db;
    db.Open(dir.path("a.pmf"));
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_cmf;"), 200);
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_amf;"), 200);
}

TEST(WriterTest, ARecordTheIndexRefusesKeepsTheOnesBeforeIt)
{
    testing::TempDir dir{"avaf"};
    AVAFUnlimitedWriter writer;
    ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(3, 0), nullptr, false), 'p');
    ASSERT_EQ(writer.close(), 'p');
    // An empty list stores no alarm but creates tbl_amf, which must exist before a trigger can be
    // put on it.
    ASSERT_TRUE(writer.appendAlarm({}, TimeValue(1000, 0)));
    {
        CppSQLite3DB db;
        db.Open(dir.path("a.pmf"));
        // RAISE(ABORT) undoes the failing insert alone and leaves the transaction open, so the
        // rows inserted before it can still be committed.
        db.ExecuteUpdate("CREATE TRIGGER refuse_five BEFORE INSERT ON tbl_amf WHEN NEW.id = 5 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    std::vector<AmfRecPtr> alarms;
    for (int32_t i = 1; i <= 8; ++i) {
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = i;
        alarm->type = {kPacketCamMotionBegin};
        alarms.push_back(alarm);
    }
    testing::LogCapture log("wq.common.avaf.writer");
    // The call reports failure although part of its work is kept: false does not mean that nothing
    // was stored, and passing the whole list again would meet rows 1 to 4 a second time.
    EXPECT_FALSE(writer.appendAlarm(alarms, TimeValue(1000, 0)));
    EXPECT_TRUE(WriterLogged(log, "SQL exception"));
    CppSQLite3DB db;
    db.Open(dir.path("a.pmf"));
    // A count of 4 and a highest id of 4 together show that alarms 1 to 4 were kept and that 6 to
    // 8 were not tried after the failure at 5.
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_amf;"), 4);
    EXPECT_EQ(db.ExecuteScalar("SELECT MAX(id) FROM tbl_amf;"), 4);
}


struct DurabilityCase {
    const char* name;
    IndexDurability durability;
    bool sharedIndex; //< the index given to the writer, as a recording that readers follow
    bool synced;      //< whether the index's commits wait for the disk
};
void PrintTo(const DurabilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class WriterDurabilityTest : public ::testing::TestWithParam<DurabilityCase> {};

TEST_P(WriterDurabilityTest, ScratchRecordingsNeverWaitForTheDiskAndKeptOnesDo)
{
    // A recording that is kept (an export) has every commit of its index on the disk; a scratch
    // one (a simulated recorder's) asks for no disk sync at all, which on a busy disk cost
    // seconds per camera, and reads back the same.
    const DurabilityCase c = GetParam();
    testing::TempDir dir{"avaf"};
    // Created before the writer, so the syncs of opening the files are counted too.
    DiskSyncCounter counter;
    {
        AVAFUnlimitedWriter writer;
        // Set before open, so it already holds for the index that open creates or is given.
        writer.setDurability(c.durability);
        // Without a shared index the writer gets a null pointer and looks after an index of its
        // own.
        const std::shared_ptr<AVAFIndexer> index = c.sharedIndex ? MakeSharedIndexer() : nullptr;
        ASSERT_EQ(writer.open(dir.path("a.ava"), dir.path("a.pmf"), ChannelOf(3, 0), index, false), 'p');
        ASSERT_EQ(writer.appendPacket(GopFormat(), MakePacket(kPacketVideoI, 1000, 0, 200, 'I')), 0x10);
        for (int32_t second = 1001; second <= 1010; ++second)
            AppendSecond(writer, second, 4);
        // Flushing a shared index by hand puts a commit inside the counted stretch while the
        // recording is still open.
        if (index)
            index->Flush();
        ASSERT_EQ(writer.close(), 'p');
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->clip_id = 1;
        clip->channel_id = ChannelOf(3, 0);
        clip->start_time = TimeValue(1000, 0);
        clip->end_time = TimeValue(1010, 0);
        // Clips and alarms are written after close(), so the chosen durability has to outlast it:
        // a scratch writer must not sync here either.
        ASSERT_TRUE(writer.appendClip({clip}, TimeValue(1000, 0), TimeValue(1010, 0)));
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = 1;
        alarm->type = {kPacketCamMotionBegin};
        alarm->begin_time = TimeValue(1002, 0);
        alarm->end_time = TimeValue(1003, 0);
        ASSERT_TRUE(writer.appendAlarm({alarm}, TimeValue(1010, 0)));
    }
    // The writer and the shared index are gone by now, so whatever they wrote on the way out is
    // included in the count.
    if (c.synced)
        EXPECT_GT(counter.syncs(), 0u);
    else
        EXPECT_EQ(counter.syncs(), 0u);

    AVAFReader reader;
    ASSERT_EQ(reader.Open(dir.path("a.ava"), dir.path("a.pmf"), nullptr), 'p');
    TimeValue first, last;
    EXPECT_EQ(reader.GetFirstPacketTime(first), 'p');
    EXPECT_EQ(reader.GetLastPacketTime(last), 'p');
    reader.Close();
    EXPECT_EQ(first, TimeValue(1000, 0));
    // The last of the four P frames of second 1010 lies at 4 * 200000 microseconds, so the last
    // packet still falls within that second.
    EXPECT_EQ(last.seconds, 1010);
    CppSQLite3DB db;
    db.Open(dir.path("a.pmf"));
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_cmf;"), 1);
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_amf;"), 1);
    // One key frame at 1000 and one for each of the ten seconds from 1001 to 1010 make 11.
    EXPECT_EQ(db.ExecuteScalar("SELECT COUNT(*) FROM tbl_pmf WHERE type = 'I';"), 11);
}

// The last argument makes the case's name part of the test's name, so the names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Durabilities, WriterDurabilityTest,
                         ::testing::Values(DurabilityCase{"Synced", IndexDurability::Synced, false, true},
                                           DurabilityCase{"SyncedSharedIndex", IndexDurability::Synced, true, true},
                                           DurabilityCase{"Scratch", IndexDurability::Scratch, false, false},
                                           DurabilityCase{"ScratchSharedIndex", IndexDurability::Scratch, true, false}),
                         [](const ::testing::TestParamInfo<DurabilityCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wq
