// Throughput of the conversions on the texts they meet most: ASCII file names and attribute
// values, and mixed text with two-, three- and four-byte characters; beside the C library's own
// converter (iconv) on the same texts, with the ratio.

#include <iconv.h>

#include <string>

#include <benchmark/benchmark.h>

#include "platform/text/TextConversion.h"
#include "testing/support/BenchRatio.h"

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

/** The baseline: the same conversion by iconv into a buffer of the same size. */
void IconvBuffer(benchmark::State& state, const char* to, const char* from, const std::string& text)
{
    const std::u16string wide = ToUtf16(text);
    const bool fromWide = std::string(from) == "UTF-16LE";
    const char* input = fromWide ? reinterpret_cast<const char*>(wide.data()) : text.data();
    const size_t inputBytes = fromWide ? wide.size() * 2 : text.size();
    iconv_t converter = iconv_open(to, from);
    char out[1024];
    for (auto _ : state) {
        char* in = const_cast<char*>(input);
        size_t inLeft = inputBytes;
        char* o = out;
        size_t outLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(iconv(converter, &in, &inLeft, &o, &outLeft));
        benchmark::DoNotOptimize(out);
    }
    iconv_close(converter);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * inputBytes));
}

void IconvToUtf16(benchmark::State& state, const std::string& text)
{
    IconvBuffer(state, "UTF-16LE", "UTF-8", text);
}
void IconvToUtf8(benchmark::State& state, const std::string& text)
{
    IconvBuffer(state, "UTF-8", "UTF-16LE", text);
}

BENCHMARK_CAPTURE(Utf8ToUtf16Buffer, ascii, kAscii);
BENCHMARK_CAPTURE(IconvToUtf16, ascii, kAscii);
BENCHMARK_CAPTURE(Utf8ToUtf16Buffer, mixed, kMixed);
BENCHMARK_CAPTURE(IconvToUtf16, mixed, kMixed);
BENCHMARK_CAPTURE(Utf16ToUtf8Buffer, ascii, kAscii);
BENCHMARK_CAPTURE(IconvToUtf8, ascii, kAscii);
BENCHMARK_CAPTURE(Utf16ToUtf8Buffer, mixed, kMixed);
BENCHMARK_CAPTURE(IconvToUtf8, mixed, kMixed);
BENCHMARK_CAPTURE(Utf8ToUtf16String, ascii, kAscii);

} // namespace

int main(int argc, char** argv)
{
    return wq::testing::RunWithRatios(argc, argv,
                                      {{"Utf8ToUtf16Buffer/ascii", "IconvToUtf16/ascii"},
                                       {"Utf8ToUtf16Buffer/mixed", "IconvToUtf16/mixed"},
                                       {"Utf16ToUtf8Buffer/ascii", "IconvToUtf8/ascii"},
                                       {"Utf16ToUtf8Buffer/mixed", "IconvToUtf8/mixed"},
                                       {"Utf8ToUtf16String/ascii", "IconvToUtf16/ascii"}});
}
