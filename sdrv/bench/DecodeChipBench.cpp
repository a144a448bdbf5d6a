// Decodes a 1080p H.264 stream and a 1080p Motion JPEG stream through the decode chips and, in
// the same run and on the same single thread, with plain libavcodec calls (and TurboJPEG for the
// Motion JPEG pictures); prints pictures per second, the chip's time against the plain decoder's,
// and heap allocations per picture in steady state. Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_ROUNDS (default 5; the best round of each way is reported).

#include "platform/codec/AvHolders.h"
#include "platform/codec/tests/EncodedStream.h"
#include "sdrv/decoder/IPPVideoDecodeChip.h"
#include "sdrv/stream_source/StreamData.h"

#include <turbojpeg.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

// Every heap allocation of the process is counted, the C libraries' included, so that the
// chip's allocations per picture can be set beside plain libavcodec's.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {
// Constant-initialised, so calls to malloc that run before main can already count. Relaxed order
// is enough because only the total matters, and no other data is published through it.
std::atomic<uint64_t> g_allocations{0};
}
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
// The replacements forward to glibc's own __libc_ entry points; calling malloc by name here would
// recurse without end.
void* malloc(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, size_t size)
{
    // Counts as one allocation even when the block is resized in place.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}
void* memalign(size_t alignment, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
// Goes through memalign above, which does the counting, so one call adds one and not two.
// posix_memalign relies on the same.
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size)
{
    void* memory = memalign(alignment, size);
    // Failure is reported through the return value, as POSIX asks, and *out keeps its old value.
    if (!memory)
        return ENOMEM;
    *out = memory;
    return 0;
}
}
constexpr bool kCounting = true;
uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
#else
// The sanitizers bring their own malloc, so nothing is replaced in such a build; the count stays 0
// and Print leaves the allocation column out.
constexpr bool kCounting = false;
uint64_t Allocations() { return 0; }
#endif

namespace {

using namespace wq;
using Steady = std::chrono::steady_clock;

struct Result {
    // Starts far above any real time, so the first measured round always replaces it.
    double seconds = 1e30;
    double allocationsPerPicture = 0;
};

/** Runs `pass` (which decodes `pictures` pictures) once to warm up, then `rounds` times; keeps the
 *  best time and the allocations of the last round. */
Result Measure(int rounds, size_t pictures, const std::function<size_t()>& pass)
{
    Result result;
    // The count of this pass is ignored; it lets one-time set-up and buffer growth happen before
    // anything is measured.
    pass();
    for (int round = 0; round < rounds; ++round) {
        const uint64_t before = Allocations();
        const Steady::time_point start = Steady::now();
        const size_t decoded = pass();
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        // A pass that lost pictures would look faster than it is, so a wrong count ends the run
        // instead of being reported.
        if (decoded != pictures) {
            std::fprintf(stderr, "decoded %zu of %zu pictures\n", decoded, pictures);
            std::exit(1);
        }
        result.seconds = std::min(result.seconds, seconds);
        // Overwritten each round, unlike the time: 480 allocations over 240 pictures give 2.00.
        result.allocationsPerPicture = static_cast<double>(Allocations() - before) / static_cast<double>(pictures);
    }
    return result;
}

void Print(const char* way, const Result& result, size_t pictures, const Result* baseline)
{
    // With 240 pictures in 1.2 seconds this prints 200.0 pictures/s and 5.00 ms/picture.
    std::printf("  %-22s %8.1f pictures/s  %6.2f ms/picture", way, pictures / result.seconds,
                1000.0 * result.seconds / pictures);
    // Below 1 means faster than the baseline: 0.9 s against 1.2 s prints 0.750x.
    if (baseline)
        std::printf("  %.3fx the plain decoder's time", result.seconds / baseline->seconds);
    if (kCounting)
        std::printf("  %.2f allocations/picture", result.allocationsPerPicture);
    std::printf("\n");
}

// Builds the chip's input ahead of the timed passes, one record per encoded picture, so that this
// work does not count against the chip. Every record carries time 0.0 and the same channel.
std::vector<VideoData> Records(const std::vector<codec::testing::EncodedPicture>& stream)
{
    std::vector<VideoData> records;
    for (const auto& picture : stream) {
        auto bytes = std::make_shared<UMC::VideoData>();
        bytes->CopyFrom(picture.bytes.data(), picture.bytes.size());
        records.emplace_back(picture.key ? kPacketVideoI : kPacketVideoP, 0.0, MakeChannel(1, 0),
                             VideoData::Pictures{bytes});
    }
    return records;
}

size_t ChipPass(IPPVideoDecodeChip& chip, const std::vector<VideoData>& records)
{
    size_t decoded = 0;
    // Each call adds at most one picture, since decode gives back one result per record; null adds
    // nothing.
    for (const VideoData& record : records)
        decoded += chip.decode(record, 0) != nullptr; // released at once, as a fast renderer does
    return decoded;
}

struct PlainDecoder {
    av::CodecContextPtr context;
    av::PacketPtr packet = av::MakePacket();
    av::FramePtr frame = av::MakeFrame();

    explicit PlainDecoder(AVCodecID id)
    {
        const AVCodec* codec = avcodec_find_decoder(id);
        context = av::MakeCodecContext(codec);
        // Has to be set before avcodec_open2, which sets up the threading.
        context->thread_count = 1;
        if (avcodec_open2(context.get(), codec, nullptr) < 0)
            std::exit(1);
    }

    size_t Pass(const std::vector<codec::testing::EncodedPicture>& stream)
    {
        size_t decoded = 0;
        for (const auto& picture : stream) {
            // The packet only borrows the stream's bytes, so the stream must outlive the pass. The
            // cast is needed because AVPacket has no const data pointer; the decoder only reads
            // through it.
            packet->data = const_cast<uint8_t*>(picture.bytes.data());
            packet->size = static_cast<int>(picture.bytes.size());
            avcodec_send_packet(context.get(), packet.get());
            // Takes out every finished frame before the next send, which the decoder may refuse
            // while output is waiting.
            while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
                ++decoded;
                av_frame_unref(frame.get());
            }
        }
        // No end-of-stream packet is sent: it would put the context into draining, and the next
        // pass over the same context could not send packets without a flush.
        return decoded;
    }
};

void RunCodec(const char* title, char letter, int pictures, int gop, int rounds)
{
    const auto stream = codec::testing::EncodeStream({letter, 1920, 1080, pictures, gop, false, 6000000});
    const std::vector<VideoData> records = Records(stream);
    size_t bytes = 0;
    for (const auto& picture : stream)
        bytes += picture.bytes.size();
    std::printf("%s 1920x1080, %zu pictures (%.0f KB each on average), one decoding thread\n", title,
                stream.size(), bytes / 1024.0 / stream.size());

    PlainDecoder plain(letter == 'H' ? AV_CODEC_ID_H264 : AV_CODEC_ID_MJPEG);
    IPPVideoDecodeChip chip;
    chip.init(CodecFromLetter(letter), 4, 1920, 1080);
    // Interleaved so that both ways see the same machine load.
    Result plainBest;
    Result chipBest;
    // Measure(1, ...) makes its own warm-up pass, so every round decodes the stream twice each
    // way; five rounds of 240 pictures are 2400 decoded pictures per way.
    for (int round = 0; round < rounds; ++round) {
        const Result p = Measure(1, stream.size(), [&] { return plain.Pass(stream); });
        const Result c = Measure(1, stream.size(), [&] { return ChipPass(chip, records); });
        // The whole result is replaced, so the printed allocations belong to the same round as the
        // best time.
        if (p.seconds < plainBest.seconds)
            plainBest = p;
        if (c.seconds < chipBest.seconds)
            chipBest = c;
    }
    Print("libavcodec, plain", plainBest, stream.size(), nullptr);
    Print("decode chip (YV12)", chipBest, stream.size(), &plainBest);

    if (letter == 'J') {
        tjhandle handle = tjInitDecompress();
        // Sized for 4:2:0, with chroma halved in both directions: 2073600 + 2 * 518400 = 3110400
        // bytes. Pictures with other subsampling would need larger chroma planes.
        std::vector<uint8_t> y(1920 * 1080), u(960 * 540), v(960 * 540);
        unsigned char* planes[3] = {y.data(), u.data(), v.data()};
        int pitches[3] = {1920, 960, 960};
        Result turbo;
        for (int round = 0; round < rounds; ++round) {
            // The planes are reused for every picture, so the timed pass allocates no output.
            // TurboJPEG returns 0 on success, and only those pictures count.
            const Result t = Measure(1, stream.size(), [&] {
                size_t decoded = 0;
                for (const auto& picture : stream)
                    decoded += tjDecompressToYUVPlanes(handle, picture.bytes.data(), picture.bytes.size(), planes,
                                                       1920, pitches, 1080, TJFLAG_ACCURATEDCT) == 0;
                return decoded;
            });
            if (t.seconds < turbo.seconds)
                turbo = t;
        }
        Print("TurboJPEG, plain", turbo, stream.size(), nullptr);
        tjDestroy(handle);
    }
}

} // namespace

int main()
{
    const char* roundsText = std::getenv("WQ_BENCH_ROUNDS");
    // atoi gives 0 for text that is not a number, so unset, "abc", "0" and "-3" all fall back to
    // 5.
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 5;
    RunCodec("H.264", 'H', 240, 60, rounds);
    RunCodec("Motion JPEG", 'J', 90, 1, rounds);
    return 0;
}
