/*
 * Checks the SQLite wrapper against real databases: its exceptions, connections, queries, bound
 * values, prepared statements and the limits for files from elsewhere. The fixture gives each of
 * its tests a fresh in-memory database and captures the wrapper's log, so a test can compare the
 * exception with the record written for it. Errors reported by SQLite keep SQLite's code, while
 * the wrapper's own checks use 1000 in the tests of missing connections, statements, rows and
 * values. A query made by the connection owns its statement; one made by a CppSQLite3Statement
 * borrows it, which decides what survives an error or Finish.
 */
#include "sqlite/CppSQLite3.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "testing/support/TempDir.h"
#include "xutil/tests/LogCapture.h"

namespace wq {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

/** Runs fn, expects a CppSQLite3Exception and hands it back. */
CppSQLite3Exception Caught(const std::function<void()>& fn)
{
    try {
        // Another exception type is not caught here and reaches GoogleTest, which fails the test.
        fn();
    } catch (const CppSQLite3Exception& e) {
        return e;
    }
    // ADD_FAILURE is used because FAIL returns without a value and cannot stand in this function.
    // The stand-by exception with code -1 lets the calling test run on.
    ADD_FAILURE() << "no CppSQLite3Exception";
    return CppSQLite3Exception(-1, "none");
}

class CppSQLite3Test : public ::testing::Test {
protected:
    // A test that needs a file has to call db.Close() first, since opening an open connection
    // throws.
    void SetUp() override { db.Open(":memory:"); }

    /** The message parts of what the wrapper logged, at error priority. */
    std::vector<std::string> Logged() const
    {
        std::vector<std::string> lines;
        for (const auto& record : log.records()) {
            EXPECT_EQ(record.priority, log4cpp::Priority::ERROR);
            // "0x<thread>\t0x<code>\t<message>\t<file>:<line>"
            const auto& m = record.message;
            // The message lies between the second and the last tab, so a tab inside the message
            // itself would not cut it short.
            const auto first = m.find('\t');
            const auto second = m.find('\t', first + 1);
            const auto last = m.rfind('\t');
            // The code field reads 0x3e8, which is 1000, even when SQLite failed with another
            // code; that one appears in the text as "error_code: 14".
            EXPECT_EQ(m.substr(first + 1, second - first - 1), "0x000003e8") << m;
            lines.push_back(m.substr(second + 1, last - second - 1));
        }
        return lines;
    }

    // Declared before db and so destroyed after it: whatever closing the connection logs is still
    // captured.
    wq::testing::LogCapture log{"wq.common.cppsqlite"};
    CppSQLite3DB db;
};

// --- Exception ------------------------------------------------------------------------------

TEST(CppSQLite3ExceptionTest, ComposesNameCodeAndMessage)
{
    struct Case {
        int32_t code;
        const char* message;
        const char* expected;
        bool fileError;
    };
    // Name and file error are decided separately: 26 has no name here but counts as a file error,
    // while 13 has a name and does not. A null message leaves nothing after the colon.
    const Case cases[] = {
        {0, "ok", "SQLITE_OK[0]: ok", false},
        {1, "near \"x\": syntax error", "SQLITE_ERROR[1]: near \"x\": syntax error", false},
        {5, "database is opened", "SQLITE_BUSY[5]: database is opened", false},
        {10, "disk I/O error", "SQLITE_IOERR[10]: disk I/O error", true},
        {11, "malformed", "SQLITE_CORRUPT[11]: malformed", true},
        {12, "m", "SQLITE_NOTFOUND[12]: m", true},
        {13, "m", "SQLITE_FULL[13]: m", false},
        {14, "m", "SQLITE_CANTOPEN[14]: m", true},
        {25, "m", "SQLITE_RANGE[25]: m", false},
        {26, "file is not a database", "UNKNOWN_ERROR[26]: file is not a database", true},
        {100, "m", "SQLITE_ROW[100]: m", false},
        {101, "m", "SQLITE_DONE[101]: m", false},
        {1000, nullptr, "CPPSQLITE_ERROR[1000]: ", false},
        {-1, "m", "UNKNOWN_ERROR[-1]: m", false},
        {999, "m", "UNKNOWN_ERROR[999]: m", false},
    };
    for (const auto& c : cases) {
        const CppSQLite3Exception e(c.code, c.message);
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_STREQ(e.Message(), c.expected);
        EXPECT_STREQ(e.what(), c.expected);
        EXPECT_EQ(e.IsFileError(), c.fileError) << c.code;
        EXPECT_EQ(e.Name(), "CppSQLite3Exception");
    }
}

TEST(CppSQLite3ExceptionTest, CopiesItsMessageAndReleasesAnSQLiteText)
{
    // The text comes from SQLite's allocator, and the true passed below hands it to the exception,
    // so the test does not free it.
    char* text = sqlite3_mprintf("%s", "released after copying");
    auto original = std::make_unique<CppSQLite3Exception>(7, text, true);
    const CppSQLite3Exception copy(*original);
    // The original goes away before the copy is read, so the copy must hold its own message and
    // not point into the original.
    original.reset();
    EXPECT_EQ(copy.Code(), 7);
    EXPECT_STREQ(copy.Message(), "SQLITE_NOMEM[7]: released after copying");
}

// --- Connection -----------------------------------------------------------------------------

TEST_F(CppSQLite3Test, OpenTwiceThrowsBusyWithoutLogOrLocation)
{
    const auto e = Caught([&] { db.Open(":memory:"); });
    EXPECT_EQ(e.Code(), 5);
    EXPECT_STREQ(e.Message(), "SQLITE_BUSY[5]: database is opened");
    // Unlike the other refusals in these tests, this one carries no location and writes no log
    // record, and the open connection stays as it was.
    EXPECT_TRUE(e.GetLocations().empty());
    EXPECT_TRUE(log.records().empty());
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(CppSQLite3Test, EveryOperationWithoutConnectionThrowsDatabaseNotOpen)
{
    db.Close();
    EXPECT_FALSE(db.IsOpen());
    db.Close(); // closing twice is harmless
    // Each operation has to check the connection before it passes anything to SQLite. The list
    // covers calls with and without bound values, as both forms are public entries.
    const std::vector<std::function<void()>> operations = {
        [&] { db.ExecuteUpdate("CREATE TABLE t(a)"); },
        [&] { db.ExecuteUpdate("INSERT INTO t VALUES(?)", {1}); },
        [&] { db.ExecuteQuery("SELECT 1"); },
        [&] { db.ExecuteQuery("SELECT ?", {1}); },
        [&] { db.ExecuteScalar("SELECT 1"); },
        [&] { db.ExecuteScalar("SELECT ?", {1}); },
        [&] { db.CompileStatement("SELECT 1"); },
        [&] { db.Changes(); },
        [&] { db.LastInsertRowId(); },
    };
    for (const auto& operation : operations) {
        const auto e = Caught(operation);
        EXPECT_EQ(e.Code(), 1000);
        EXPECT_STREQ(e.Message(), "CPPSQLITE_ERROR[1000]: Database not open");
        ASSERT_FALSE(e.GetLocations().empty());
        // The location names the wrapper's source file, so it is recorded where the error is
        // thrown and not in the caller.
        EXPECT_THAT(e.GetLocations().front().first, HasSubstr("CppSQLite3.cpp"));
    }
    // One record for each operation, so no failure is logged twice or passed over in silence.
    EXPECT_EQ(Logged(), std::vector<std::string>(operations.size(), "Database not open"));
}

TEST_F(CppSQLite3Test, FailedOpenIsAFileErrorAndLeavesTheObjectClosed)
{
    db.Close();
    testing::TempDir dir{"cppsqlite3"};
    // SQLite creates a missing file but not a missing folder, which makes this open fail on any
    // platform.
    const auto missing = dir.path("no-such-folder/x.db");
    const auto e = Caught([&] { db.Open(missing); });
    EXPECT_EQ(e.Code(), SQLITE_CANTOPEN);
    EXPECT_TRUE(e.IsFileError());
    EXPECT_STREQ(e.Message(), "SQLITE_CANTOPEN[14]: unable to open database file");
    EXPECT_EQ(Logged(), std::vector<std::string>{"error_code: 14, msg: unable to open database file"});
    // A failed open holds nothing, so the object can be opened again.
    EXPECT_FALSE(db.IsOpen());
    db.Open(dir / "ok.db");
    EXPECT_TRUE(db.IsOpen());
}

TEST_F(CppSQLite3Test, OpensAUtf8PathAndAppliesTheBusyTimeout)
{
    db.Close();
    testing::TempDir dir{"cppsqlite3"};
    // The name is spelled as UTF-8 bytes, so it does not depend on the encoding the compiler
    // assumes for this source.
    const std::filesystem::path path = dir / "Aufnahme \xC3\xBC\xE6\x97\xA5.pmf"; // ü and a CJK character
    db.Open(path.string());
    // The unit is milliseconds: a locked database is retried for a minute before SQLite gives up
    // with a busy error.
    EXPECT_EQ(db.ExecuteScalar("PRAGMA busy_timeout"), 60000);
    db.ExecuteUpdate("CREATE TABLE t(a); INSERT INTO t VALUES(1);");
    db.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    // Reopening by the same path and reading the row back shows that the data went to this file
    // and not to one with a garbled name.
    db.Open(path.string());
    EXPECT_EQ(db.ExecuteScalar("SELECT a FROM t"), 1);
}

TEST_F(CppSQLite3Test, NonDatabaseFileIsAFileErrorNamedUnknown)
{
    db.Close();
    testing::TempDir dir{"cppsqlite3"};
    const std::filesystem::path path = dir / "index.pmf";
    // SQLite's header takes 100 bytes and the text is longer than that. An empty file would not
    // do, because SQLite takes it for a new database.
    std::ofstream(path) << "this is a text file, not a database, long enough to hold a header....."
                           "..........................................................\n";
    db.Open(path.string()); // SQLite reads the file only when a statement needs it
    const auto e = Caught([&] { db.ExecuteQuery("SELECT * FROM sqlite_master"); });
    EXPECT_EQ(e.Code(), 26);
    EXPECT_TRUE(e.IsFileError());
    EXPECT_STREQ(e.Message(), "UNKNOWN_ERROR[26]: file is not a database");
    EXPECT_EQ(Logged(), std::vector<std::string>{"error_code: 26, msg: file is not a database"});
}

TEST_F(CppSQLite3Test, BadSqlIsLoggedAndThrownWithSQLitesCodeAndMessage)
{
    // These fail while SQLite parses them, so its code 1 and its wording come through. The entry
    // with a value shows that a syntax error is reported ahead of any check on the number of
    // values.
    const std::vector<std::function<void()>> operations = {
        [&] { db.ExecuteUpdate("SELEC 1"); },
        [&] { db.ExecuteQuery("SELEC 1"); },
        [&] { db.ExecuteScalar("SELEC 1"); },
        [&] { db.ExecuteUpdate("SELEC ?", {1}); },
        [&] { db.CompileStatement("SELEC 1"); },
    };
    for (const auto& operation : operations) {
        const auto e = Caught(operation);
        EXPECT_EQ(e.Code(), SQLITE_ERROR);
        EXPECT_STREQ(e.Message(), "SQLITE_ERROR[1]: near \"SELEC\": syntax error");
        ASSERT_FALSE(e.GetLocations().empty());
    }
    EXPECT_EQ(Logged(), std::vector<std::string>(operations.size(),
                                                 "error_code: 1, msg: near \"SELEC\": syntax error"));
}

TEST_F(CppSQLite3Test, ExecuteUpdateRunsEveryStatementAndCountsTheLastOnesChanges)
{
    // The result is 1 although three rows were inserted, because only the last INSERT in the text
    // is counted.
    EXPECT_EQ(db.ExecuteUpdate("CREATE TABLE t(a INTEGER, b TEXT);"
                               "INSERT INTO t VALUES(1, 'x'); INSERT INTO t VALUES(2, 'y');"
                               "INSERT INTO t VALUES(3, 'z');"),
              1);
    EXPECT_EQ(db.ExecuteUpdate("UPDATE t SET b = 'w' WHERE a >= 2"), 2);
    EXPECT_EQ(db.Changes(), 2);
    // A statement that matches no row must give 0 and not the 2 left from the UPDATE before it.
    EXPECT_EQ(db.ExecuteUpdate("DELETE FROM t WHERE a = 99"), 0);
    db.ExecuteUpdate("INSERT INTO t VALUES(4, 'v')");
    // The table has no INTEGER PRIMARY KEY, so the 4 is the rowid SQLite assigned after 1, 2 and
    // 3, not the value stored in column a.
    EXPECT_EQ(db.LastInsertRowId(), 4);

    const auto e = Caught([&] { db.ExecuteUpdate("INSERT INTO missing VALUES(1)"); });
    EXPECT_EQ(e.Code(), SQLITE_ERROR);
    EXPECT_STREQ(e.Message(), "SQLITE_ERROR[1]: no such table: missing");
    EXPECT_EQ(Logged(), std::vector<std::string>{"error_code: 1, msg: no such table: missing"});
}

// --- Queries --------------------------------------------------------------------------------

TEST_F(CppSQLite3Test, QueryWalksRowsAndReportsColumnTypes)
{
    // The columns have no declared type, so SQLite keeps each value in the storage class it was
    // written with, which the type checks below rely on.
    db.ExecuteUpdate("CREATE TABLE t(i, f, s, b, n);"
                     "INSERT INTO t VALUES(7, 2.5, 'seven', x'0001ff', NULL);"
                     "INSERT INTO t VALUES(-3000000000, -0.5, '', x'', NULL);");
    auto q = db.ExecuteQuery("SELECT i, f, s, b, n FROM t ORDER BY rowid");
    ASSERT_FALSE(q.AtEnd());
    EXPECT_EQ(q.ColumnCount(), 5);
    // SQLite's own type codes: integer, float, text, blob and null, in the order of the selected
    // columns.
    const int32_t types[] = {1, 2, 3, 4, 5};
    for (int32_t column = 0; column < 5; ++column)
        EXPECT_EQ(q.ColumnType(column), types[column]);
    EXPECT_EQ(q.IntColumn(0), 7);
    EXPECT_EQ(q.Int64Column(0), 7);
    EXPECT_DOUBLE_EQ(q.DoubleColumn(1), 2.5);
    EXPECT_STREQ(q.TextColumn(2), "seven");
    EXPECT_EQ(q.CharColumn(2, '?'), 's');
    EXPECT_EQ(q.BlobColumn(3), (SQLiteBlob{0x00, 0x01, 0xff}));

    q.Step();
    ASSERT_FALSE(q.AtEnd());
    // This value does not fit into 32 bits, so it is read only through Int64Column.
    EXPECT_EQ(q.Int64Column(0), -3000000000LL);
    EXPECT_DOUBLE_EQ(q.DoubleColumn(1), -0.5);
    EXPECT_EQ(q.CharColumn(2, '?'), '?'); // empty text gives the NULL value too
    EXPECT_TRUE(q.BlobColumn(3).empty());

    q.Step();
    EXPECT_TRUE(q.AtEnd());
    // A finished cursor stays at its end instead of starting over.
    q.Step();
    EXPECT_TRUE(q.AtEnd());
}

TEST_F(CppSQLite3Test, NullColumnsGiveTheCallersValue)
{
    auto q = db.ExecuteQuery("SELECT NULL");
    EXPECT_EQ(q.IntColumn(0, 42), 42);
    EXPECT_EQ(q.Int64Column(0, -1), -1);
    // A caller with unsigned values can pass -1 as its mark for NULL, since the cast turns it into
    // the largest uint64_t.
    EXPECT_EQ(static_cast<uint64_t>(q.Int64Column(0, -1)), UINT64_MAX);
    EXPECT_DOUBLE_EQ(q.DoubleColumn(0, 1.25), 1.25);
    EXPECT_STREQ(q.TextColumn(0, "none"), "none");
    // A null default is handed through as it is, so a caller can tell NULL from empty text.
    EXPECT_EQ(q.TextColumn(0, nullptr), nullptr);
    EXPECT_EQ(q.CharColumn(0, 'N'), 'N');
    // BlobColumn takes no default. NULL and a zero-length blob both come back empty, and only
    // ColumnType tells them apart.
    EXPECT_TRUE(q.BlobColumn(0).empty());
}

TEST_F(CppSQLite3Test, ColumnIndexIsCheckedAlsoWhenNoRowWasFound)
{
    db.ExecuteUpdate("CREATE TABLE t(a, b)");
    auto q = db.ExecuteQuery("SELECT a, b FROM t");
    EXPECT_TRUE(q.AtEnd());
    EXPECT_EQ(q.ColumnCount(), 2);
    // With two columns, -1 and 2 are the nearest invalid indexes on either side. They must be
    // refused even though there is no row to read from.
    const std::vector<std::function<void()>> reads = {
        [&] { q.IntColumn(-1); },      [&] { q.IntColumn(2); },
        [&] { q.Int64Column(2); },     [&] { q.DoubleColumn(2); },
        [&] { q.TextColumn(2); },      [&] { q.CharColumn(2); },
        [&] { q.ColumnType(2); },      [&] { q.BlobColumn(2); },
    };
    for (const auto& read : reads) {
        const auto e = Caught(read);
        EXPECT_EQ(e.Code(), 1000);
        EXPECT_STREQ(e.Message(), "CPPSQLITE_ERROR[1000]: Invalid field index requested");
    }
    // The log puts "error: " before the text, while the exception message does not have it.
    EXPECT_EQ(Logged(), std::vector<std::string>(reads.size(), "error: Invalid field index requested"));
}

TEST_F(CppSQLite3Test, StepErrorFinalisesAndLeavesNoStatement)
{
    // The smallest 64-bit integer has no positive counterpart, so abs() fails on it at run time.
    // The statement still compiles and the first row still comes through.
    db.ExecuteUpdate("CREATE TABLE t(v INTEGER);"
                     "INSERT INTO t VALUES(1); INSERT INTO t VALUES(-9223372036854775808);");
    auto q = db.ExecuteQuery("SELECT abs(v) FROM t ORDER BY rowid");
    EXPECT_EQ(q.IntColumn(0), 1);
    // ExecuteQuery has already stepped to the first row, so this call moves to the second one,
    // where abs() overflows.
    const auto e = Caught([&] { q.Step(); });
    EXPECT_EQ(e.Code(), SQLITE_ERROR);
    EXPECT_STREQ(e.Message(), "SQLITE_ERROR[1]: integer overflow");

    const std::vector<std::function<void()>> uses = {
        [&] { q.AtEnd(); }, [&] { q.Step(); }, [&] { q.ColumnCount(); }, [&] { q.IntColumn(0); },
    };
    for (const auto& use : uses)
        EXPECT_STREQ(Caught(use).Message(), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    q.Finish(); // nothing left to finish
    // One record for the overflow and four for the later uses; Finish without a statement adds
    // none.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"error_code: 1, msg: integer overflow",
                                                  "Null Virtual Machine pointer",
                                                  "Null Virtual Machine pointer",
                                                  "Null Virtual Machine pointer",
                                                  "Null Virtual Machine pointer"}));

    // An error on the very first step throws from ExecuteQuery itself.
    const auto first = Caught([&] { db.ExecuteQuery("SELECT abs(v) FROM t ORDER BY v"); });
    // Sorting by v puts the smallest integer first, so the failing row is the one ExecuteQuery
    // steps to itself.
    EXPECT_STREQ(first.Message(), "SQLITE_ERROR[1]: integer overflow");
}

TEST_F(CppSQLite3Test, DefaultFinishedAndMovedFromQueriesHaveNoStatement)
{
    CppSQLite3Query empty;
    auto q = db.ExecuteQuery("SELECT 1");
    CppSQLite3Query moved(std::move(q));
    EXPECT_EQ(moved.IntColumn(0), 1);
    CppSQLite3Query finished = db.ExecuteQuery("SELECT 2");
    finished.Finish();
    // q is read after being moved from on purpose: the wrapper promises that it then behaves like
    // a query without a statement.
    for (auto* query : {&empty, &q, &finished})
        EXPECT_STREQ(Caught([&] { query->AtEnd(); }).Message(),
                     "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    // Assigning over a live query finishes the old statement first.
    moved = db.ExecuteQuery("SELECT 3");
    EXPECT_EQ(moved.IntColumn(0), 3);
}

TEST_F(CppSQLite3Test, QueryOfAnEmptyTextIsRefused)
{
    // SQLite compiles such texts without an error but returns no statement, so the wrapper has to
    // detect this itself; that is why the code is 1000.
    for (const char* sql : {"", "  ", "-- only a comment"}) {
        const auto e = Caught([&] { db.ExecuteQuery(sql); });
        EXPECT_EQ(e.Code(), 1000) << sql;
    }
}

TEST_F(CppSQLite3Test, ScalarReadsTheFirstColumnOfTheFirstRow)
{
    db.ExecuteUpdate("CREATE TABLE t(a, b)");
    // An aggregate without GROUP BY gives one row even for an empty table, so this is a valid 0
    // and not a missing row.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM t"), 0);
    db.ExecuteUpdate("INSERT INTO t VALUES(NULL, 5); INSERT INTO t VALUES('42abc', 6);");
    EXPECT_EQ(db.ExecuteScalar("SELECT a FROM t WHERE b = 5"), 0);  // NULL
    EXPECT_EQ(db.ExecuteScalar("SELECT a FROM t WHERE b = 6"), 42); // leading digits
    EXPECT_EQ(db.ExecuteScalar("SELECT -17, 3"), -17);

    // No row at all is an error, unlike a row holding NULL, which reads as 0 above.
    const auto e = Caught([&] { db.ExecuteScalar("SELECT a FROM t WHERE b = 7"); });
    EXPECT_EQ(e.Code(), 1000);
    EXPECT_STREQ(e.Message(), "CPPSQLITE_ERROR[1000]: Invalid scalar query");
    // DELETE returns no columns, so there is nothing a scalar could be read from.
    const auto noColumn = Caught([&] { db.ExecuteScalar("DELETE FROM t WHERE b = 7"); });
    EXPECT_STREQ(noColumn.Message(), "CPPSQLITE_ERROR[1000]: Invalid scalar query");
    EXPECT_EQ(Logged(), std::vector<std::string>(2, "Invalid scalar query"));
}

// --- Bound values ---------------------------------------------------------------------------

TEST_F(CppSQLite3Test, EachKindOfValueIsBoundAsItself)
{
    // Column v has no declared type, so SQLite does not convert the bound value and typeof()
    // reports what the binding chose.
    db.ExecuteUpdate("CREATE TABLE t(k INTEGER PRIMARY KEY, v)");
    struct Case {
        SQLiteValue value;
        const char* storedType;
    };
    // The edge cases are the ends of the integer ranges, a zero byte inside a text, and empty text
    // and blob, which must stay text and blob and not turn into NULL. The smallest int32_t is
    // written as a difference because 2147483648 does not fit into an int.
    const std::vector<Case> cases = {
        {nullptr, "null"},
        {int32_t{-2147483647 - 1}, "integer"},
        {int64_t{INT64_MAX}, "integer"},
        {2.75, "real"},
        {std::string("caf\xC3\xA9"), "text"},
        {std::string("a\0b", 3), "text"},
        {std::string(), "text"},
        {SQLiteBlob{0, 39, 255}, "blob"},
        {SQLiteBlob{}, "blob"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto key = static_cast<int32_t>(i);
        EXPECT_EQ(db.ExecuteUpdate("INSERT INTO t(k, v) VALUES(?, ?)", {key, cases[i].value}), 1);
        // The cast makes length() count bytes. On text it counts characters and stops at the first
        // NUL, so the four-letter word with an accent would give 4 instead of 5, and the text with
        // the zero byte 1 instead of 3.
        auto q = db.ExecuteQuery("SELECT typeof(v), v, length(CAST(v AS BLOB)) FROM t WHERE k = ?",
                                 {key});
        ASSERT_FALSE(q.AtEnd());
        EXPECT_STREQ(q.TextColumn(0), cases[i].storedType) << i;
        const auto& v = cases[i].value;
        // A null value matches none of these branches; for it the check of the storage class is
        // the whole test.
        if (auto* i32 = std::get_if<int32_t>(&v)) {
            EXPECT_EQ(q.IntColumn(1), *i32);
        } else if (auto* i64 = std::get_if<int64_t>(&v)) {
            EXPECT_EQ(q.Int64Column(1), *i64);
        } else if (auto* d = std::get_if<double>(&v)) {
            EXPECT_DOUBLE_EQ(q.DoubleColumn(1), *d);
        } else if (auto* s = std::get_if<std::string>(&v)) {
            EXPECT_EQ(q.IntColumn(2), static_cast<int32_t>(s->size())) << i;
        } else if (auto* b = std::get_if<SQLiteBlob>(&v)) {
            EXPECT_EQ(q.BlobColumn(1), *b);
        }
    }
    // Row 1 holds the smallest int32_t. The key was stored from an int32_t and is looked up with
    // an int64_t, as SQLite has a single integer type.
    EXPECT_EQ(db.ExecuteScalar("SELECT v FROM t WHERE k = ?", {int64_t{1}}), INT32_MIN);
}

TEST_F(CppSQLite3Test, BoundTextCannotChangeTheStatement)
{
    db.ExecuteUpdate("CREATE TABLE device(name TEXT); CREATE TABLE other(a);");
    const std::vector<std::string> hostile = {
        "x'); DROP TABLE other; --",
        "O'Brien",
        "'' OR 1=1",
        "\"; DELETE FROM device; \"",
    };
    // The names contain quotes, comments and whole statements. Pasted into the SQL they would
    // change it; as bound values they are only data.
    for (const auto& name : hostile)
        db.ExecuteUpdate("INSERT INTO device(name) VALUES(?)", {name});
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM device"), 4);
    // Table other still exists, so the DROP TABLE inside the first name was stored and not run.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM sqlite_master WHERE name = 'other'"), 1);
    for (const auto& name : hostile) {
        auto q = db.ExecuteQuery("SELECT name FROM device WHERE name = ?", {name});
        ASSERT_FALSE(q.AtEnd()) << name;
        EXPECT_EQ(q.TextColumn(0), name);
    }
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM device WHERE name = ?", {"'' OR 1=1"}), 1);
    // As part of the SQL this text would make the condition true for every row. Bound, it is
    // compared as a name, and no row has that name.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM device WHERE name = ?", {"' OR 1=1 --"}), 0);
}

TEST_F(CppSQLite3Test, WrongNumberOfValuesOrStatementsIsRefusedBeforeAnythingRuns)
{
    db.ExecuteUpdate("CREATE TABLE t(a, b)");
    struct Case {
        const char* sql;
        SQLiteValues values;
        const char* message;
    };
    // In the last row the one value fits the first statement's one placeholder, so the second
    // statement alone is the reason for the refusal.
    const std::vector<Case> cases = {
        {"INSERT INTO t VALUES(?, ?)", {1}, "CPPSQLITE_ERROR[1000]: Statement takes 2 values, 1 given"},
        {"INSERT INTO t VALUES(?, ?)", {1, 2, 3},
         "CPPSQLITE_ERROR[1000]: Statement takes 2 values, 3 given"},
        {"INSERT INTO t VALUES(1, 2)", {7}, "CPPSQLITE_ERROR[1000]: Statement takes 0 values, 1 given"},
        {"INSERT INTO t VALUES(?, 1); DELETE FROM t", {5},
         "CPPSQLITE_ERROR[1000]: More than one statement in SQL text"},
    };
    for (const auto& c : cases) {
        // The three calls must refuse in the same way, so each case runs through all of them.
        for (const auto& run : std::vector<std::function<void()>>{
                 [&] { db.ExecuteUpdate(c.sql, c.values); },
                 [&] { db.ExecuteQuery(c.sql, c.values); },
                 [&] { db.ExecuteScalar(c.sql, c.values); },
             }) {
            const auto e = Caught(run);
            EXPECT_EQ(e.Code(), 1000);
            EXPECT_STREQ(e.Message(), c.message) << c.sql;
        }
    }
    // The table is still empty, so not even the valid INSERT at the start of the two-statement
    // text was run.
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM t"), 0);
    // A trailing semicolon, blanks or comment is no second statement.
    EXPECT_EQ(db.ExecuteUpdate("INSERT INTO t VALUES(?, ?);  -- done\n", {1, 2}), 1);
}

// --- Prepared statements --------------------------------------------------------------------

TEST_F(CppSQLite3Test, StatementIsReusedForABulkInsert)
{
    db.ExecuteUpdate("CREATE TABLE idx(t INTEGER, off INTEGER, kind TEXT, extra BLOB, ratio REAL)");
    auto insert = db.CompileStatement("INSERT INTO idx VALUES(?1, ?2, ?3, ?4, ?5)");
    EXPECT_EQ(insert.ParameterCount(), 5);
    // One transaction around the loop saves SQLite from committing after each of the 500 rows.
    db.ExecuteUpdate("BEGIN");
    for (int32_t i = 0; i < 500; ++i) {
        insert.Bind(1, i);
        // The shift binds tighter than the bit-or, so this is 2 to the power of 40 plus i, a value
        // that 32 bits would cut off.
        insert.Bind(2, int64_t{1} << 40 | i);
        insert.Bind(3, i % 2 ? "odd" : "even");
        // The zero byte and the apostrophe show that the blob is bound by its length and not as
        // text. The array lives until the end of this pass, and the statement runs before that.
        const uint8_t bytes[] = {static_cast<uint8_t>(i), 0, '\''};
        insert.Bind(4, bytes, 3);
        insert.Bind(5, i / 4.0);
        // SQLite refuses new bindings on a statement that was stepped and not rewound, so
        // ExecuteUpdate must rewind it for the next pass to bind again.
        EXPECT_EQ(insert.ExecuteUpdate(), 1);
    }
    db.ExecuteUpdate("COMMIT");
    EXPECT_EQ(db.LastInsertRowId(), 500);
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM idx WHERE kind = 'odd'"), 250);

    auto q = db.ExecuteQuery("SELECT t, off, kind, extra, ratio FROM idx WHERE t = 201");
    // Row 201 is odd, its first blob byte is 201 and its ratio is 201 / 4.0 = 50.25, so these
    // checks follow from the loop above.
    EXPECT_EQ(q.Int64Column(1), (int64_t{1} << 40) | 201);
    EXPECT_STREQ(q.TextColumn(2), "odd");
    EXPECT_EQ(q.BlobColumn(3), (SQLiteBlob{201, 0, '\''}));
    EXPECT_DOUBLE_EQ(q.DoubleColumn(4), 50.25);
}

TEST_F(CppSQLite3Test, StatementBindingsAndReset)
{
    db.ExecuteUpdate("CREATE TABLE t(a, b)");
    auto insert = db.CompileStatement("INSERT INTO t VALUES(?, ?)");
    insert.BindAll({std::string("kept"), 1});
    insert.ExecuteUpdate();
    insert.ExecuteUpdate(); // bindings stay after a run
    insert.Reset();         // ... and become NULL after a reset
    // Only the second parameter is bound after the reset. The row gets NULL in column a, which
    // shows that "kept" is gone.
    insert.Bind(2, 2);
    insert.ExecuteUpdate();
    // A null text pointer binds NULL and not an empty string; without the cast the call would not
    // name the text overload.
    insert.Bind(1, static_cast<const char*>(nullptr));
    insert.Bind(2, SQLiteValue(int64_t{3}));
    insert.ExecuteUpdate();
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM t WHERE a = 'kept' AND b = 1"), 2);
    EXPECT_EQ(db.ExecuteScalar("SELECT count(*) FROM t WHERE a IS NULL AND b IN (2, 3)"), 2);

    // A single Bind leaves the index check to SQLite, hence code 25, while BindAll counts the
    // values itself and refuses with 1000.
    const auto range = Caught([&] { insert.Bind(3, 1); });
    EXPECT_EQ(range.Code(), SQLITE_RANGE);
    EXPECT_STREQ(range.Message(), "SQLITE_RANGE[25]: column index out of range");
    EXPECT_STREQ(Caught([&] { insert.BindAll({1}); }).Message(),
                 "CPPSQLITE_ERROR[1000]: Statement takes 2 values, 1 given");
    EXPECT_STREQ(Caught([&] { db.CompileStatement("SELECT 1; SELECT 2"); }).Message(),
                 "CPPSQLITE_ERROR[1000]: More than one statement in SQL text");
}

TEST_F(CppSQLite3Test, StatementErrorLeavesItReusable)
{
    db.ExecuteUpdate("CREATE TABLE t(a UNIQUE)");
    auto insert = db.CompileStatement("INSERT INTO t VALUES(?)");
    insert.Bind(1, 1);
    insert.ExecuteUpdate();
    // The binding from the first run is still in place, so the same value is inserted twice and
    // breaks the UNIQUE rule.
    const auto e = Caught([&] { insert.ExecuteUpdate(); });
    EXPECT_EQ(e.Code(), SQLITE_CONSTRAINT);
    EXPECT_STREQ(e.Message(), "SQLITE_CONSTRAINT[19]: UNIQUE constraint failed: t.a");
    EXPECT_EQ(Logged(),
              std::vector<std::string>{"error_code: 19, msg: UNIQUE constraint failed: t.a"});
    // Binding works again only if the failed run rewound the statement.
    insert.Bind(1, 2);
    EXPECT_EQ(insert.ExecuteUpdate(), 1);

    // A step error in a borrowed query rewinds the statement instead of finalising it.
    db.ExecuteUpdate("INSERT INTO t VALUES(-9223372036854775808)");
    // In descending order the rows are 2, 1 and the smallest integer, so the query yields two good
    // rows before abs() overflows on the third step.
    auto select = db.CompileStatement("SELECT abs(a) FROM t WHERE a < ? ORDER BY a DESC");
    select.Bind(1, 100);
    auto q = select.ExecuteQuery();
    EXPECT_EQ(q.IntColumn(0), 2);
    q.Step();
    EXPECT_EQ(q.IntColumn(0), 1);
    EXPECT_STREQ(Caught([&] { q.Step(); }).Message(), "SQLITE_ERROR[1]: integer overflow");
    // The failed query has let go of the statement and is of no more use, while select itself
    // still holds it.
    EXPECT_STREQ(Caught([&] { q.AtEnd(); }).Message(),
                 "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    // With the limit 2 the first row is 1, and the overflowing row is not reached because only the
    // first step is taken.
    select.Bind(1, 2);
    EXPECT_EQ(select.ExecuteQuery().IntColumn(0), 1);
}

TEST_F(CppSQLite3Test, StatementQueryBorrowsTheStatement)
{
    db.ExecuteUpdate("CREATE TABLE t(a); INSERT INTO t VALUES(1); INSERT INTO t VALUES(2);"
                     "INSERT INTO t VALUES(3);");
    auto select = db.CompileStatement("SELECT a FROM t WHERE a >= ? ORDER BY a");
    // Starting at 4 matches no row, so the query is at its end at once and the loop body does not
    // run.
    for (int32_t from : {1, 2, 4}) {
        select.Bind(1, from);
        std::vector<int32_t> rows;
        // The query lives only as long as the loop. It is gone before the next pass binds a new
        // value, which SQLite would refuse on a statement still in the middle of its rows.
        for (auto q = select.ExecuteQuery(); !q.AtEnd(); q.Step())
            rows.push_back(q.IntColumn(0));
        std::vector<int32_t> expected;
        for (int32_t v = from; v <= 3; ++v)
            expected.push_back(v);
        EXPECT_EQ(rows, expected);
    }
    // Finishing a borrowed query leaves the statement usable.
    select.Bind(1, 3);
    {
        auto q = select.ExecuteQuery();
        // Finish is followed by the destructor at the end of the block, and neither may finalise a
        // statement that belongs to select.
        q.Finish();
    }
    EXPECT_EQ(select.ExecuteQuery().IntColumn(0), 3);
}

TEST_F(CppSQLite3Test, MovedFromOrDefaultStatementHasNoStatement)
{
    CppSQLite3Statement empty;
    auto original = db.CompileStatement("SELECT 1");
    CppSQLite3Statement moved(std::move(original));
    EXPECT_EQ(moved.ExecuteQuery().IntColumn(0), 1);
    const std::vector<std::function<void()>> uses = {
        [&] { empty.ExecuteUpdate(); }, [&] { original.ExecuteQuery(); }, [&] { original.Bind(1, 1); },
        [&] { original.Reset(); },
    };
    for (const auto& use : uses)
        EXPECT_STREQ(Caught(use).Message(), "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer");
    // Move assignment gives the default object a working statement, so being without one is not a
    // final state.
    empty = std::move(moved);
    EXPECT_EQ(empty.ExecuteQuery().IntColumn(0), 1);
}

TEST_F(CppSQLite3Test, ClosingWithALiveStatementIsSafe)
{
    {
        // The inner block makes the statement outlive Close, so the connection is closed while a
        // statement compiled on it still exists.
        auto statement = db.CompileStatement("SELECT 1");
        db.Close();
        // The object counts as closed at once, even though SQLite still keeps the connection for
        // the statement.
        EXPECT_FALSE(db.IsOpen());
    } // the connection is let go once its last statement is finalised here
    db.Open(":memory:");
    EXPECT_EQ(db.ExecuteScalar("SELECT 5"), 5);
}

TEST_F(CppSQLite3Test, AFileOfElsewhereMustHoldPlainTablesOnly)
{
    // What a file's author can put beside the tables a statement names: a view without end and a
    // trigger that writes whatever it likes. Each is refused before the program's statement runs.
    struct Case {
        // what names the case in failure output. code applies only to refused files: a forbidden
        // object gives SQLITE_CORRUPT, a table that is not there gives SQLITE_ERROR.
        const char* what;
        const char* schema;
        bool plain;
        int32_t code = SQLITE_CORRUPT;
    };
    // The recursive view has no stopping condition, so counting its rows would not end; it has to
    // be refused by its kind, before it is read. An index is allowed beside the tables.
    const Case cases[] = {
        {"plain tables and an index", "CREATE TABLE t (a); CREATE INDEX i ON t (a); CREATE TABLE u (b);", true},
        {"the table is a view without end",
         "CREATE TABLE u (b); CREATE VIEW t AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
         "SELECT i AS a FROM n;",
         false},
        {"a trigger beside the tables",
         "CREATE TABLE t (a); CREATE TABLE u (b); CREATE TRIGGER w AFTER INSERT ON t BEGIN DELETE FROM u; END;", false},
        {"a view beside the tables", "CREATE TABLE t (a); CREATE TABLE u (b); CREATE VIEW v AS SELECT 1;", false},
        {"a table missing", "CREATE TABLE t (a);", false, SQLITE_ERROR},
    };
    testing::TempDir dir{"sqlite-schema"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.path("f" + std::to_string(n++) + ".db");
        {
            // The writing connection is closed at the end of this block, before the file is opened
            // read-only below.
            CppSQLite3DB author;
            author.Open(path);
            author.ExecuteUpdate(c.schema);
        }
        CppSQLite3DB reader;
        reader.OpenReadOnly(path);
        reader.DistrustSchemas();
        if (c.plain) {
            // The table was created as u and is asked for as U: names must match without regard to
            // case, as they do in SQL.
            reader.RequirePlainTables("main", {"t", "U"});
            EXPECT_EQ(reader.ExecuteScalar("SELECT COUNT(*) FROM t;"), 0);
        } else {
            EXPECT_EQ(Caught([&] { reader.RequirePlainTables("main", {"t", "u"}); }).Code(), c.code);
        }
        // The same check holds for a file attached to another connection.
        db.ExecuteUpdate("ATTACH ? AS other;", {path});
        // The plain file also holds table u, which is not named here, so further plain tables do
        // not lead to a refusal.
        if (c.plain)
            db.RequirePlainTables("other", {"t"});
        else
            EXPECT_THROW(db.RequirePlainTables("other", {"t", "u"}), CppSQLite3Exception);
        // Frees the name other for the next file; SQLite does not attach two databases under one
        // name.
        db.ExecuteUpdate("DETACH other;");
    }
}

TEST_F(CppSQLite3Test, ADistrustedFileCanMakeNoValueLargerThanTheBound)
{
    // The bound applies to the connection, so it also covers values that SQL functions produce and
    // not just those read from a file.
    db.DistrustSchemas();
    EXPECT_EQ(db.ExecuteScalar("SELECT length(zeroblob(1024));"), 1024);
    // One byte above the bound is enough to fail. The code is SQLite's own and not 1000, so SQLite
    // enforces the limit while it builds the value.
    EXPECT_EQ(Caught([&] { db.ExecuteScalar("SELECT length(zeroblob(?));", {CppSQLite3DB::kUntrustedValueBytes + 1}); })
                  .Code(),
              SQLITE_TOOBIG);
}

} // namespace
} // namespace wq
