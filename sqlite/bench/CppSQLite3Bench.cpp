#include "sqlite/CppSQLite3.h"

#include <random>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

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
    std::vector<unsigned char> out(3 + (257 * in.size()) / 254);
    for (auto _ : state)
        benchmark::DoNotOptimize(wq::EncodeBinary(in.data(), static_cast<int32_t>(in.size()), out.data()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeBinary)->Arg(64)->Arg(4096);

void BM_DecodeBinary(benchmark::State& state)
{
    const auto in = RandomBytes(static_cast<size_t>(state.range(0)));
    std::vector<unsigned char> text(3 + (257 * in.size()) / 254);
    wq::EncodeBinary(in.data(), static_cast<int32_t>(in.size()), text.data());
    std::vector<unsigned char> out(text.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(wq::DecodeBinary(text.data(), out.data()));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeBinary)->Arg(64)->Arg(4096);

// Index flushes insert many rows in one transaction: one prepared statement reused, against
// preparing per row with bound values.
void BM_BulkInsertStatement(benchmark::State& state)
{
    wq::CppSQLite3DB db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE idx(t INTEGER, off INTEGER, kind TEXT)");
    auto insert = db.CompileStatement("INSERT INTO idx VALUES(?, ?, ?)");
    for (auto _ : state) {
        db.ExecuteUpdate("BEGIN");
        for (int32_t i = 0; i < 1000; ++i) {
            insert.Bind(1, i);
            insert.Bind(2, int64_t{i} * 4096);
            insert.Bind(3, "V");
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
        for (int32_t i = 0; i < 1000; ++i)
            db.ExecuteUpdate("INSERT INTO idx VALUES(?, ?, ?)", {i, int64_t{i} * 4096, "V"});
        db.ExecuteUpdate("COMMIT");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BulkInsertBoundValues);

} // namespace

BENCHMARK_MAIN();
