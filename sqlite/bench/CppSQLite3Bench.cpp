// The wrapper's binary text encoding and its bulk inserts, each beside a plain baseline measured
// in the same run: copying the bytes, and the same inserts through SQLite's C interface.

#include "sqlite/CppSQLite3.h"

#include <cstring>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "testing/support/BenchRatio.h"

namespace {

// The generator is always seeded with 1, so equal sizes give equal bytes in every benchmark and
// every run; each byte is the low 8 bits of one draw.
std::vector<unsigned char> RandomBytes(size_t n)
{
    std::mt19937 random(1);
    std::vector<unsigned char> bytes(n);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

void BM_EncodeBinary(benchmark::State& state)
{
    const auto in = RandomBytes(static_cast<size_t>(state.range(0)));
    // The room EncodeBinary asks for, terminating NUL included: 64 bytes need 3 + 16448 / 254 =
    // 67, and 4096 need 4147.
    std::vector<unsigned char> out(3 + (257 * in.size()) / 254);
    for (auto _ : state)
        benchmark::DoNotOptimize(wq::EncodeBinary(in.data(), static_cast<int32_t>(in.size()), out.data()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The three byte benchmarks share these sizes so that main can pair them by name and size.
BENCHMARK(BM_EncodeBinary)->Arg(64)->Arg(4096);

void BM_DecodeBinary(benchmark::State& state)
{
    const auto in = RandomBytes(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> text(3 + (257 * in.size()) / 254);
    // Encoded once outside the timed loop. DecodeBinary is given no length, so it depends on the
    // NUL that ends this text.
    wq::EncodeBinary(in.data(), static_cast<int32_t>(in.size()), text.data());
    // Decoding never yields more bytes than the text holds, so the text's size is enough.
    std::vector<unsigned char> out(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(wq::DecodeBinary(text.data(), out.data()));
    // Counts binary bytes, not the slightly longer text, to stay comparable with the copy.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeBinary)->Arg(64)->Arg(4096);

/** The baseline of both codings: copying the bytes, what any coding costs at least. */
void BM_CopyBytes(benchmark::State& state)
{
    const auto in = RandomBytes(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> out(in.size());
    for (auto _ : state) {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the copied bytes as read; otherwise it could drop the repeated
        // memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CopyBytes)->Arg(64)->Arg(4096);

// Index flushes insert many rows in one transaction: one prepared statement reused, against
// preparing per row with bound values.
void BM_BulkInsertStatement(benchmark::State& state)
{
    wq::CppSQLite3DB db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE idx(t INTEGER, off INTEGER, kind TEXT)");
    // Prepared after the table exists, and declared after db so that it is finalised before the
    // connection closes.
    auto insert = db.CompileStatement("INSERT INTO idx VALUES(?, ?, ?)");
    for (auto _ : state) {
        // One transaction spans 1000 rows, so the commit cost is shared among them. Rows are never
        // deleted, so the table grows with each iteration.
        db.ExecuteUpdate("BEGIN");
        for (int32_t i = 0; i < 1000; ++i) {
            insert.Bind(1, i);
            insert.Bind(2, int64_t{i} * 4096);
            insert.Bind(3, "V");
            // Also resets the statement, which lets the next row bind again.
            insert.ExecuteUpdate();
        }
        db.ExecuteUpdate("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BulkInsertStatement);

void BM_BulkInsertBoundValues(benchmark::State& state)
{
    wq::CppSQLite3DB db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE idx(t INTEGER, off INTEGER, kind TEXT)");
    for (auto _ : state) {
        db.ExecuteUpdate("BEGIN");
        // Each row also pays for building a vector of three values, with "V" held as a
        // std::string.
        for (int32_t i = 0; i < 1000; ++i)
            db.ExecuteUpdate("INSERT INTO idx VALUES(?, ?, ?)", {i, int64_t{i} * 4096, "V"});
        db.ExecuteUpdate("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BulkInsertBoundValues);

/** The baseline of both: one statement prepared once, bound and stepped through the C interface. */
void BM_BulkInsertSqliteApi(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE idx(t INTEGER, off INTEGER, kind TEXT)", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO idx VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int32_t i = 0; i < 1000; ++i) {
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_int64(insert, 2, int64_t{i} * 4096);
            // The literal outlives the statement, so SQLITE_STATIC spares SQLite a copy; the
            // length 1 leaves out the NUL.
            sqlite3_bind_text(insert, 3, "V", 1, SQLITE_STATIC);
            sqlite3_step(insert);
            // Without the reset, the next row's binds would fail with SQLITE_MISUSE.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Must precede sqlite3_close, which refuses with SQLITE_BUSY while a statement remains.
    sqlite3_finalize(insert);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BulkInsertSqliteApi);

} // namespace

int main(int argc, char** argv)
{
    // Each pair is a benchmark followed by its baseline. These are plain strings, so renaming a
    // benchmark or changing its Arg sizes means editing them too.
    return wq::testing::RunWithRatios(argc, argv,
                                      {{"BM_EncodeBinary/64", "BM_CopyBytes/64"},
                                       {"BM_EncodeBinary/4096", "BM_CopyBytes/4096"},
                                       {"BM_DecodeBinary/64", "BM_CopyBytes/64"},
                                       {"BM_DecodeBinary/4096", "BM_CopyBytes/4096"},
                                       {"BM_BulkInsertStatement", "BM_BulkInsertSqliteApi"},
                                       {"BM_BulkInsertBoundValues", "BM_BulkInsertSqliteApi"}});
}
