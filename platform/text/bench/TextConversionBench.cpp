// Throughput of the conversions on the texts they meet most: ASCII file names and attribute
// values, and mixed text with two-, three- and four-byte characters.

#include <string>

#include <benchmark/benchmark.h>

#include "platform/text/TextConversion.h"

namespace {

using namespace platform::text;

const std::string kAscii = "/var/lib/recordings/ava/channel_0012/20240101_120000_000.ava";
const std::string kMixed = "caf\xC3\xA9 \xE5\x90\x8D\xE5\x89\x8D \xF0\x9F\x98\x80 \xE2\x82\xAC"
                           "abcdefgh";

void Utf8ToUtf16Buffer(benchmark::State& state, const std::string& text)
{
    char16_t out[256];
    for (auto _ : state) {
        const size_t n = Utf8ToUtf16(text.c_str(), kUpToNul, out, 256);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void Utf16ToUtf8Buffer(benchmark::State& state, const std::string& text)
{
    const std::u16string wide = ToUtf16(text);
    char out[512];
    for (auto _ : state) {
        const size_t n = Utf16ToUtf8(wide.c_str(), kUpToNul, out, 512);
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * wide.size() * 2));
}

void Utf8ToUtf16String(benchmark::State& state, const std::string& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ToUtf16(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK_CAPTURE(Utf8ToUtf16Buffer, ascii, kAscii);
BENCHMARK_CAPTURE(Utf8ToUtf16Buffer, mixed, kMixed);
BENCHMARK_CAPTURE(Utf16ToUtf8Buffer, ascii, kAscii);
BENCHMARK_CAPTURE(Utf16ToUtf8Buffer, mixed, kMixed);
BENCHMARK_CAPTURE(Utf8ToUtf16String, ascii, kAscii);

} // namespace

BENCHMARK_MAIN();
