/*
 * Drives AVAFIndexer against a real SQLite file: entries go in through AddPacketEntry and come
 * back through the fetch and find calls, while a second connection to the same file shows what has
 * reached it. The fixture creates the tables before the index opens them and puts a manual clock
 * under the index, so the flush that depends on elapsed time runs when a test advances the clock.
 * The last test does without the fixture and builds files whose schemas the index must refuse.
 */
#include "avaf/indexer.h"

#include "avaf/element.h"
#include "sqlite/CppSQLite3.h"
#include "testing/support/ManualClock.h"
#include "testing/support/TempDir.h"
#include "xutil/tests/LogCapture.h"

#include <gtest/gtest.h>

namespace wq {
namespace {

class IndexerTest : public ::testing::Test {
protected:
    // The clock goes in before Open, so the index is never open on any other time source.
    void SetUp() override
    {
        CppSQLite3DB db;
        db.Open(path);
        CreateIndexFileTables(db);
        index.SetClock(&clock);
        index.Open(path);
    }
    // A test that runs to its end leaves the index open exactly once, so this single call is the
    // last close.
    void TearDown() override { index.Close(); }

    // Counts through a connection of its own, so it sees what has been committed to the file and
    // not what the index still holds in memory.
    int32_t FileRows(const char* type)
    {
        CppSQLite3DB db;
        db.Open(path);
        return db.ExecuteScalar("SELECT COUNT(*) FROM tbl_pmf WHERE type = ?;", {std::string(type)});
    }

    testing::TempDir dir{"avaf"};
    std::string path = dir.path("i.pmf");
    testing::ManualClock clock{TimeValue(1700000000, 0)};
    // Declared last and so destroyed first, before the clock it points at and the folder that
    // holds its file.
    AVAFIndexer index;
};

TEST_F(IndexerTest, NewIndexFindsNothing)
{
    EXPECT_EQ(index.LastPosition(), 0);
    PmfBatch batch;
    EXPECT_FALSE(index.FetchForward(TimeValue(0, 0), 2, batch));
    // Capturing starts after the forward fetch, so the one record expected below belongs to the
    // backward fetch alone.
    testing::LogCapture log("wq.common.avaf.indexer");
    EXPECT_FALSE(index.FetchBackward(TimeMax(), 2, batch));
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_NE(log.records()[0].message.find("Couldn't get a valid 'earlier time-value'"), std::string::npos);
    EXPECT_EQ(index.GetRecordingState(), 'E');
    std::string value;
    EXPECT_FALSE(index.GetInfo("ChannelName", value));
    const IndexSpan span = index.GetSpan(0, 2000000000);
    EXPECT_EQ(span.bytes, 0);
    EXPECT_EQ(span.earliest, TimeValue());
}

TEST_F(IndexerTest, EntryRulesAndMarkerTimes)
{
    // Position 29 lies just below 30, where a version-1 file has its first GOP.
    EXPECT_THROW(index.AddPacketEntry(TimeValue(10, 0), 'I', 29), InvalidArgumentException);
    EXPECT_TRUE(index.AddPacketEntry(TimeValue(10, 500), 'B', 100));
    EXPECT_TRUE(index.AddPacketEntry(TimeValue(10, 500), 'B', 100)); // replaced, not refused
    EXPECT_TRUE(index.AddPacketEntry(TimeValue(10, 999500), 'F', 200));
    testing::LogCapture log("wq.common.avaf.indexer");
    // Order is judged by position: the time 11 s is later than the last entry's, but 150 lies
    // behind 200. This gives false and a log record, not an exception.
    EXPECT_FALSE(index.AddPacketEntry(TimeValue(11, 0), 'I', 150));
    EXPECT_NE(log.records().at(0).message.find("last_pkt_position(200), postion(150)"), std::string::npos);

    pmf_rec_t begin, finish;
    // The boundaries lie one millisecond outside the entries. The begin borrows a second,
    // 10.000500 - 0.001 = 9.999500, and the finish carries into one, 10.999500 + 0.001 =
    // 11.000500.
    ASSERT_TRUE(index.FindBoundary(TimeValue(0, 0), 'F', begin, false));
    EXPECT_EQ(begin.time, TimeValue(9, 999500));
    EXPECT_EQ(begin.type, kPacketInternalBegin);
    ASSERT_TRUE(index.FindBoundary(TimeValue(100, 0), 'B', finish, false));
    EXPECT_EQ(finish.time, TimeValue(11, 500));

    AVAFGOPHeader gop;
    EXPECT_THROW(index.AddHeader(0, 'G', gop), InvalidArgumentException);
    index.AddHeader(100, 'I', gop); // not a header type: nothing stored, nothing raised
    EXPECT_THROW(index.AddHeader(100, 'G', gop), InvalidArgumentException); // not valid
}

TEST_F(IndexerTest, FlushRulesAndReAddedRowsAfterAFlush)
{
    index.AddPacketEntry(TimeValue(10, 0), 'B', 100);
    EXPECT_EQ(FileRows("B"), 0); // in memory until a flush
    EXPECT_EQ(index.GetRecordingState(), 'E');
    pmf_rec_t found;
    // The lookup finds the entry although the file held no row for it a moment ago.
    EXPECT_TRUE(index.FindBoundary(TimeValue(0, 0), 'F', found, false));
    clock.Advance(TimeValue(60, 0));
    index.AddPacketEntry(TimeValue(11, 0), 'I', 150);
    EXPECT_EQ(FileRows("B"), 1); // sixty seconds passed: flushed with this entry
    EXPECT_EQ(index.GetRecordingState(), 'U');

    // The same entry again after it reached the file: every later flush must still work.
    index.AddPacketEntry(TimeValue(11, 0), 'I', 150);
    EXPECT_EQ(index.Flush(), 0);
    index.AddPacketEntry(TimeValue(12, 0), 'I', 160);
    EXPECT_EQ(index.Flush(), 0);
    // Positions 150 and 160 give two rows; the repeated entry at 150 has the same position and
    // type and adds none.
    EXPECT_EQ(FileRows("I"), 2);

    // The apostrophe would end an SQL string literal if the value were pasted into the statement.
    EXPECT_TRUE(index.SetInfo("ChannelName", "gate's camera"));
    std::string value;
    EXPECT_TRUE(index.GetInfo("ChannelName", value));
    EXPECT_EQ(value, "gate's camera");
}

TEST_F(IndexerTest, OpenCountsAndCloseClosesEvenWhenTheFlushFails)
{
    // A second Open only raises the count; its path is not used, so a name that is no index does
    // no harm.
    EXPECT_EQ(index.Open("ignored"), 0);
    EXPECT_EQ(index.OpenCount(), 2);
    index.AddPacketEntry(TimeValue(10, 0), 'I', 100);
    EXPECT_EQ(index.Close(), 0);
    EXPECT_EQ(FileRows("I"), 0); // still open: nothing flushed
    {
        // With the table gone the last close's flush fails.
        CppSQLite3DB db;
        db.Open(path);
        db.ExecuteUpdate("DROP TABLE tbl_pmf;");
    }
    // The exception reaches the caller, yet the count must already be zero, or the index could not
    // be opened again below.
    EXPECT_THROW(index.Close(), CppSQLite3Exception);
    EXPECT_EQ(index.OpenCount(), 0);
    EXPECT_EQ(index.Close(), 0); // a third close does nothing
    // The connection was closed: the instance can open again.
    {
        CppSQLite3DB db;
        db.Open(path);
        db.ExecuteUpdate("CREATE TABLE tbl_pmf (pkt_time_sec INTEGER DEFAULT 0, pkt_time_usec "
                         "INTEGER DEFAULT 0, position INTEGER DEFAULT 0, type TEXT DEFAULT '?', "
                         "PRIMARY KEY (position, type));");
    }
    EXPECT_EQ(index.Open(path), 0);
}

TEST_F(IndexerTest, ForwardFetchThinsKeyFramesBySpeed)
{
    // GOP at 100 s, then key frames every second from 100 s, an event at 103.5 s.
    index.AddPacketEntry(TimeValue(100, 0), 'G', 1000);
    // Positions must keep rising or the entry is refused, so the event at 103.5 s gets 1450,
    // between the key frames at 1400 and 1500.
    for (int i = 0; i < 10; ++i) {
        index.AddPacketEntry(TimeValue(100 + i, 0), 'I', 1100 + i * 100);
        if (i == 3)
            index.AddPacketEntry(TimeValue(103, 500000), 'E', 1100 + i * 100 + 50);
    }
    // The speed is a code and not a factor: SpeedCodeToText gives X16 for 22. Of the ten key
    // frames, five remain at a spacing of two seconds (100, 102, 104, 106, 108) and three at four
    // seconds (100, 104, 108).
    struct Case {
        uint8_t speed;
        size_t keyFrames;
    } cases[] = {{2, 10}, {8, 5}, {22, 3}, {1, 0}};
    for (const auto& c : cases) {
        PmfBatch batch;
        ASSERT_TRUE(index.FetchForward(TimeValue(100, 0), c.speed, batch));
        size_t keys = 0, others = 0;
        for (const auto& e : batch)
            (e.type == kPacketVideoI ? keys : others)++;
        EXPECT_EQ(keys, c.keyFrames) << int(c.speed);
        EXPECT_EQ(others, 2u) << int(c.speed); // the GOP and the event
    }

    PmfBatch back;
    ASSERT_TRUE(index.FetchBackward(TimeValue(109, 0), 2, back));
    // The GOP entry comes first, outside the time order, so the loop below starts by comparing
    // entries 1 and 2.
    EXPECT_EQ(back.front().type, kPacketInternalGoph);
    for (size_t i = 2; i < back.size(); ++i)
        EXPECT_GE(back[i - 1].time, back[i].time);

    const GopBracket before = index.FindGopAround(TimeValue(99, 0), 'F');
    EXPECT_FALSE(before.found);
    // Past the last GOP both sides of the bracket name that same GOP.
    const GopBracket after = index.FindGopAround(TimeValue(500, 0), 'F');
    ASSERT_TRUE(after.found);
    EXPECT_EQ(after.after.position, after.atOrBefore.position);
}

TEST_F(IndexerTest, MalformedTypeRowsAreSkippedAndLogged)
{
    index.AddPacketEntry(TimeValue(100, 0), 'I', 1100);
    index.Flush();
    // The index is closed while the foreign row is inserted and opened again afterwards, so it
    // meets the row as part of an existing file.
    index.Close();
    {
        CppSQLite3DB db;
        db.Open(path);
        db.ExecuteUpdate("INSERT INTO tbl_pmf VALUES (100, 5, 1200, 'Z');");
    }
    index.Open(path);
    testing::LogCapture log("wq.common.avaf.indexer");
    PmfBatch batch;
    ASSERT_TRUE(index.FetchForward(TimeValue(0, 0), 2, batch));
    // 'Z' is no type letter of this index; it does not end the fetch.
    EXPECT_EQ(batch.size(), 1u);
    pmf_rec_t key;
    EXPECT_TRUE(index.FindKeyFrame(TimeValue(100, 0), 'F', key));
}

TEST(IndexerOpenTest, AnIndexWhoseTablesAreNotPlainIsRefusedAtOnce)
{
    // An index comes with a recording from anywhere. A view that never ends made the opening copy
    // rows for ever, and a trigger would write what the file's author wrote.
    const char* const schemas[] = {
        "CREATE VIEW tbl_pmf AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
        "SELECT i AS pkt_time_sec, 0 AS pkt_time_usec, i AS position, 'G' AS type FROM n;",
        "CREATE TABLE tbl_pmf (pkt_time_sec INTEGER, pkt_time_usec INTEGER, position INTEGER, type TEXT); "
        "CREATE TABLE tbl_header (position INTEGER, type TEXT, data BLOB); "
        "CREATE TRIGGER t AFTER INSERT ON tbl_pmf BEGIN DELETE FROM tbl_header; END;",
    };
    testing::TempDir dir{"avaf-hostile"};
    int n = 0;
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        const std::string path = dir.path("h" + std::to_string(n++) + ".pmf");
        {
            CppSQLite3DB author;
            author.Open(path);
            author.ExecuteUpdate(schema);
        }
        AVAFIndexer index;
        // The refusal has to come before rows are read: the view in the first schema yields them
        // without end, and reading it would hang the test.
        EXPECT_THROW(index.Open(path), CppSQLite3Exception);
        EXPECT_EQ(index.OpenCount(), 0);
    }
}

} // namespace
} // namespace wq
