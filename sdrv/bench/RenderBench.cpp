// Sixteen live 1080p H.264 streams of the recorder simulator (pre-encoded loops, so that encoding
// does not load the machine) through sixteen tiles' operators, decoded and drawn into one
// 1920 x 1080 offscreen wall of 16 tile windows of 480 x 270; beside it, in the same run,
// libavcodec alone decoding the same bytes: sixteen decoders, one for each stream, taking turns
// on one thread as fast as they go. Prints pictures per second per tile and CPU time per picture
// of both, and their ratio. Not a test: run by `make bench`.
//
// Two more baselines show what the sixteen streams cost by themselves: one stream decoded alone
// (its pictures stay in the caches, which sixteen decoders' pictures do not), and sixteen
// decoders on a thread each, paced at the stream's rate (the caches and the sleeps).
//
// Beside them, the CPU time and the sleeps per picture of each kind of thread (decoder, renderer
// operator, render thread, source, stream client, simulator), to show where the time goes.
//
// Environment: WQ_BENCH_SECONDS (default 10), WQ_BENCH_TILES (default 16).

#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/tests/renderer/TilePipeline.h"

#include "platform/codec/AvHolders.h"
#include "platform/d3d9/D3D9Host.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/support/ThreadUses.h"
#include "xutil/xml_routine.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QGuiApplication>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace wq;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFps = 25;
constexpr int kLoop = 2 * kFps;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

HWND Window(uintptr_t n) { return reinterpret_cast<HWND>(0x9000 + n); }

/** Plain libavcodec on one thread decoding the loop's pictures. */
class LoopDecoder {
public:
    explicit LoopDecoder(const std::vector<sim::EncodedPicture>& loop) : m_loop(loop)
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        m_context = av::MakeCodecContext(codec);
        m_context->thread_count = 1;
        if (avcodec_open2(m_context.get(), codec, nullptr) < 0)
            std::exit(1);
    }

    /** Decodes the next picture of the loop; returns how many pictures came out. */
    int next()
    {
        const sim::EncodedPicture& picture = m_loop[m_next++ % m_loop.size()];
        m_packet->data = const_cast<uint8_t*>(picture.bytes.data());
        m_packet->size = int(picture.bytes.size());
        avcodec_send_packet(m_context.get(), m_packet.get());
        int decoded = 0;
        while (avcodec_receive_frame(m_context.get(), m_frame.get()) == 0) {
            ++decoded;
            av_frame_unref(m_frame.get());
        }
        return decoded;
    }

private:
    const std::vector<sim::EncodedPicture>& m_loop;
    size_t m_next = 0;
    av::CodecContextPtr m_context;
    av::PacketPtr m_packet = av::MakePacket();
    av::FramePtr m_frame = av::MakeFrame();
};

/** CPU seconds per picture of `streams` decoders on this one thread, one picture of each in turn
 *  as fast as they go: with as many as tiles, the same bytes as the tiles decode, with the caches
 *  shared as theirs are but without a single sleep or wake-up; with one, a stream alone. */
double DecodeInTurn(const std::vector<sim::EncodedPicture>& loop, int streams, int count)
{
    std::vector<std::unique_ptr<LoopDecoder>> decoders;
    for (int s = 0; s < streams; ++s)
        decoders.push_back(std::make_unique<LoopDecoder>(loop));
    // A warm-up loop in which the decoders make their pictures' memory, as the others have.
    for (size_t i = 0; i < loop.size(); ++i)
        for (auto& decoder : decoders)
            decoder->next();
    int decoded = 0;
    const double start = CpuSeconds();
    for (int i = 0; decoded < count && i < count * 2; i += streams)
        for (auto& decoder : decoders)
            decoded += decoder->next();
    return (CpuSeconds() - start) / std::max(1, decoded);
}

/** CPU seconds per picture of `streams` decoders on a thread each, each fed the loop at `fps`
 *  pictures a second, as the tiles' decoders are fed; nothing is drawn. Like the pipeline, it is
 *  measured for `seconds` after a warm-up in which the decoders make their pictures' memory. */
double DecodeInterleaved(const std::vector<sim::EncodedPicture>& loop, int streams, int fps, int seconds)
{
    std::atomic<int> decoded{0};
    std::atomic<int64_t> cpuNs{0};
    const auto begin = std::chrono::steady_clock::now();
    const auto period = std::chrono::microseconds(1000000 / fps);
    const int warmUp = int(loop.size());
    std::vector<std::thread> threads;
    for (int s = 0; s < streams; ++s)
        threads.emplace_back([&, s] {
            LoopDecoder decoder(loop);
            // The streams' pictures arrive spread over the period, not all at once.
            const auto offset = period * s / streams;
            timespec start{};
            int counted = 0;
            for (int i = 0; i < warmUp + fps * seconds; ++i) {
                std::this_thread::sleep_until(begin + offset + period * i);
                if (i == warmUp)
                    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
                const int n = decoder.next();
                if (i >= warmUp)
                    counted += n;
            }
            timespec end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            cpuNs += (int64_t(end.tv_sec) - start.tv_sec) * 1000000000 + (end.tv_nsec - start.tv_nsec);
            decoded += counted;
        });
    for (std::thread& thread : threads)
        thread.join();
    return double(cpuNs.load()) * 1e-9 / std::max(1, decoded.load());
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    InitializeXmlLibrary();
    const int seconds = EnvInt("WQ_BENCH_SECONDS", 10);
    const int tiles = std::min(16, EnvInt("WQ_BENCH_TILES", 16));

    sim::StreamServiceOptions options;
    options.accounts = {{"bench", "bench"}};
    options.liveWidth = kWidth;
    options.liveHeight = kHeight;
    options.liveFps = kFps;
    options.liveLoopPictures = kLoop;
    auto recorder = std::make_unique<sim::StreamService>(options);
    if (!recorder->start("127.0.0.1", 0))
        return 1;
    const auto loop = recorder->liveLoop(); // encoded before anything is measured
    size_t bytes = 0;
    for (const auto& picture : *loop)
        bytes += picture.bytes.size();
    std::printf("render_bench: %d live H.264 streams of %dx%d at %d pictures/s (a loop of %zu pictures, %.0f KB "
                "each on average), drawn into a %dx%d wall of %d tiles\n",
                tiles, kWidth, kHeight, kFps, loop->size(), bytes / 1024.0 / loop->size(), 1920, 1080, tiles);

    auto host = std::make_shared<d3d9::ImageWindowHost>();
    host->setWindow(Window(0), 64, 48, d3d9::monitorHandle(0));
    for (int i = 1; i <= tiles; ++i)
        host->setWindow(Window(i), 480, 270, d3d9::monitorHandle(0));
    d3d9::setWindowHost(host);
    if (const char* threads = std::getenv("WQ_DRAW_THREADS"))
        d3d9::setDrawThreads(unsigned(std::atoi(threads)));
    RenderEngine* engine = RenderEngine::acquire(Window(0));

    std::vector<std::unique_ptr<std::atomic<int>>> presented;
    std::vector<std::unique_ptr<test::TilePipeline>> pipelines;
    for (int i = 1; i <= tiles; ++i) {
        presented.push_back(std::make_unique<std::atomic<int>>(0));
        auto pipeline = std::make_unique<test::TilePipeline>(Window(i), RECT{0, 0, 480, 270});
        std::atomic<int>* count = presented.back().get();
        pipeline->renderer.dataPresented.connect([count](std::shared_ptr<StreamData> record) {
            if (record->type == StreamData::kVideo)
                count->fetch_add(1);
        });
        NetworkSourceInitData params;
        params.selector1 = params.selector2 = 2;
        params.host = "127.0.0.1";
        params.port = recorder->port();
        params.rangeLow = 50000;
        params.rangeHigh = 59999;
        params.user = "bench";
        params.setPassword("bench");
        params.channel = {1, 0};
        pipeline->live(params);
        pipelines.push_back(std::move(pipeline));
    }

    // Warm up: every tile shows pictures (bounded).
    const auto warmEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < warmEnd &&
           std::any_of(presented.begin(), presented.end(), [](const auto& c) { return c->load() < 2 * kFps; }))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    std::vector<int> before;
    for (const auto& c : presented)
        before.push_back(c->load());
    std::vector<int> drawnBefore;
    for (int i = 1; i <= tiles; ++i)
        drawnBefore.push_back(host->presentCount(Window(i)));
    const auto usesBefore = wq::test::ThreadUses();
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu = CpuSeconds() - cpuStart;
    const auto usesAfter = wq::test::ThreadUses();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int total = 0;
    double slowest = 1e9;
    std::printf("\n%-6s %14s %14s\n", "tile", "presented/s", "drawn/s");
    for (int i = 0; i < tiles; ++i) {
        const int n = presented[size_t(i)]->load() - before[size_t(i)];
        const int drawn = host->presentCount(Window(uintptr_t(i + 1))) - drawnBefore[size_t(i)];
        total += n;
        slowest = std::min(slowest, n / wall);
        std::printf("%-6d %14.1f %14.1f\n", i + 1, n / wall, drawn / wall);
    }
    pipelines.clear();
    RenderEngine::release();
    (void)engine;
    recorder->stop();

    const double alone = DecodeInTurn(*loop, 1, std::max(total, kLoop * 4));
    const double roundRobin = DecodeInTurn(*loop, tiles, std::max(total, kLoop * tiles));
    const double interleaved = DecodeInterleaved(*loop, tiles, kFps, std::max(3, seconds / 2));
    const double perPicture = cpu / std::max(1, total);
    std::printf("\nslowest tile %.1f pictures/s (the stream's rate is %d): %s\n", slowest, kFps,
                slowest >= kFps * 0.95 ? "every tile at full rate" : "BELOW the stream's rate");
    // Where the time goes, by thread (the kernel's tick accounting: about 10 ms a thread).
    struct Sum {
        double cpu = 0;
        long wakeups = 0;
        long faults = 0;
        int threads = 0;
    };
    std::map<std::string, Sum> byName;
    double simulator = 0; //< the recorder simulator's threads: the camera side, not the pipeline
    for (const auto& [id, after] : usesAfter) {
        const auto it = usesBefore.find(id);
        const wq::test::ThreadUse before = it == usesBefore.end() ? wq::test::ThreadUse{} : it->second;
        Sum& sum = byName[after.name];
        sum.cpu += after.cpu - before.cpu;
        sum.wakeups += after.wakeups - before.wakeups;
        sum.faults += after.faults - before.faults;
        ++sum.threads;
        if (after.name.rfind("sim-", 0) == 0)
            simulator += after.cpu - before.cpu;
    }
    const double ownPerPicture = perPicture - simulator / std::max(1, total);
    // The simulator plays the cameras: its threads run in this process only because the bench
    // hosts it, so the pipeline's figure is given with and without them.
    std::printf("CPU per picture: pipeline %.3f ms (decode, analysis pass, present, draw), %.3f ms with the "
                "simulator's threads (the cameras)\n",
                ownPerPicture * 1e3, perPicture * 1e3);
    std::printf("baseline, libavcodec alone decoding the same bytes: %d decoders taking turns on one thread, "
                "nothing drawn, %.3f ms: ratio %.2f (target 1.3), %.2f with the simulator\n",
                tiles, roundRobin * 1e3, ownPerPicture / roundRobin, perPicture / roundRobin);
    std::printf("  one stream decoded alone %.3f ms (the %d decoders take %.2f times that: they evict each "
                "other's pictures from the caches); pipeline's ratio to it %.2f\n",
                alone * 1e3, tiles, roundRobin / alone, ownPerPicture / alone);
    std::printf("  %d decoders on a thread each, paced at %d pictures/s, nothing drawn, %.3f ms; pipeline's "
                "ratio to them %.2f\n",
                tiles, kFps, interleaved * 1e3, ownPerPicture / interleaved);
    std::printf("\n%-16s %8s %18s %16s %16s\n", "threads", "count", "CPU/picture (ms)", "sleeps/picture",
                "faults/picture");
    for (const auto& [name, sum] : byName) {
        const double ms = sum.cpu * 1e3 / std::max(1, total);
        const double sleeps = double(sum.wakeups) / std::max(1, total);
        const double faults = double(sum.faults) / std::max(1, total);
        if (ms >= 0.005 || sleeps >= 0.05)
            std::printf("%-16s %8d %18.3f %16.2f %16.2f\n", name.c_str(), sum.threads, ms, sleeps, faults);
    }
    d3d9::setWindowHost(nullptr);
    TerminateXmlLibrary();
    return 0;
}
