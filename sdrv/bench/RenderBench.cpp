// Live H.264 streams of the recorder simulator (pre-encoded loops, so that encoding does not load
// the machine) through one tile's operators each, decoded and drawn into one 1920 x 1080
// offscreen wall. Built twice: `render_bench`, sixteen 1080p streams in a wall of 4 x 4 tiles of
// 480 x 270, and `wall_bench` (WQ_WALL_BENCH), a video wall of 64 720p streams in 8 x 8 tiles of
// 240 x 135. Not a test: run by `make bench`.
//
// The figure is taken in rounds: each round measures half of libavcodec alone decoding the same
// bytes (as many decoders as tiles, taking turns on one thread as fast as they go: the caches
// shared as the tiles' are, without a single sleep or wake-up), starts every tile, lets it warm
// up, measures the pipeline for a while, tears the tiles down and then measures the other half,
// on the same machine a moment before and after. The load of a shared machine thus moves both
// alike, and the medians of the rounds are what is compared. Three more baselines show what the
// streams cost by themselves: one stream decoded alone (its pictures stay in the caches, which
// many decoders' pictures do not), as many decoders as tiles on a thread each, paced at the
// stream's rate (the caches and the sleeps), and those again reducing their pictures band by band
// as the tiles' decoders do (what is left of a decoder thread's time beyond them is its
// operator's).
//
// Beside them: per kind of thread (decoder, renderer operator, render thread, source, stream
// client, simulator) its CPU time per picture and its share of the pipeline's, sleeps and page
// faults per picture; per tile the live delay from the simulator's send of a picture to its
// present into the window (median and 99th percentile, against two frame intervals); and the
// resident memory per live tile (against 40 MB) and, per round, what stays resident once the
// tiles are gone, with the heap's blocks still allocated and its free ones.
//
// Environment: WQ_BENCH_SECONDS (measured seconds per round, default 6), WQ_BENCH_ROUNDS
// (default 5), WQ_BENCH_TILES (default and most: the bench's tile count), WQ_DRAW_THREADS,
// WQ_BENCH_PRESENT_COPY=1 (frames copied to the host at their present, for a comparison),
// WQ_BENCH_SWITCH (a way of before, in every other round; see BenchSwitch).

#include "sdrv/renderer/PictureReducer.h"
#include "sdrv/renderer/RenderEngine.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/WQSP2Source.h"
#include "sdrv/tests/renderer/TilePipeline.h"

#include "platform/codec/AvHolders.h"
#include "platform/codec/MediaData.h"
#include "platform/codec/VideoData.h"
#include "platform/codec/VideoDecoder.h"
#include "platform/d3d9/D3D9Host.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/support/ThreadUses.h"
#include "xutil/timestamp.h"
#include "xutil/xml_routine.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <QGuiApplication>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace wq;

namespace {

/** What one bench program runs: streams of one size into a grid of tiles on a 1920 x 1080 wall. */
struct BenchShape {
    const char* name;
    int tiles;
    int width, height; //< of the streams
    int columns;       //< tiles a row of the wall
};

#ifdef WQ_WALL_BENCH
constexpr BenchShape kShape{"wall_bench", 64, 1280, 720, 8};
#else
constexpr BenchShape kShape{"render_bench", 16, 1920, 1080, 4};
#endif
constexpr int kWallWidth = 1920;
constexpr int kWallHeight = 1080;
constexpr int kFps = 25;
constexpr int kLoop = 2 * kFps;
constexpr double kMemoryAimMb = 40;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/** Resident size of the process in bytes. */
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE));
}

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

/** The median of the values (the mean of the middle two of an even count); 0 when there are none. */
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/** The value below which `fraction` of the values lie (nearest rank); 0 when there are none. */
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(fraction * double(values.size()));
    return values[std::min(rank, values.size() - 1)];
}

HWND Window(uintptr_t n) { return reinterpret_cast<HWND>(0x9000 + n); }

/** The bench's window host: presents as the test host does and, while measuring, takes for each
 *  present of a tile's window the delay of the oldest picture its renderer showed and no present
 *  has taken yet (the render engine draws a window's frames in order, one a cycle). */
class DelayHost : public d3d9::ImageWindowHost {
public:
    /** `copying`: every frame is copied on its way, as before frames were handed over whole. */
    DelayHost(int tiles, bool copying) : m_tiles(size_t(tiles)), m_copying(copying) {}

    /** Renderer operator's thread: tile `tile` (0-based) shows a picture sent at `time`. */
    void shown(int tile, double time)
    {
        const double now = TimeValue::Now().ToSeconds();
        std::lock_guard lock(m_mutex);
        Tile& t = m_tiles[size_t(tile)];
        if (m_measuring)
            t.shows.push_back(now - time);
        // As the window's queue of four frames: a frame submitted to a full queue replaces its
        // newest, which is then never drawn.
        if (t.pending.size() >= 4) {
            t.pending.back() = time;
            ++t.replaced;
        } else {
            t.pending.push_back(time);
        }
    }

    bool presentFrame(HWND window, d3d9::FrameBuffer& frame) override
    {
        const bool done = m_copying ? ImageWindowHost::present(window, reinterpret_cast<const uint32_t*>(frame.data.get()),
                                                               frame.width, frame.height, frame.pitchBytes)
                                    : ImageWindowHost::presentFrame(window, frame);
        const double now = TimeValue::Now().ToSeconds();
        const uintptr_t n = reinterpret_cast<uintptr_t>(window) - 0x9000;
        std::lock_guard lock(m_mutex);
        if (n >= 1 && n <= m_tiles.size()) {
            Tile& t = m_tiles[n - 1];
            if (!t.pending.empty()) {
                if (m_measuring)
                    t.delays.push_back(now - t.pending.front());
                t.pending.pop_front();
            }
        }
        return done;
    }

    void setMeasuring(bool measuring)
    {
        std::lock_guard lock(m_mutex);
        m_measuring = measuring;
    }

    /** Forgets the pictures shown and not presented: their tiles are gone. */
    void reset()
    {
        std::lock_guard lock(m_mutex);
        for (Tile& t : m_tiles)
            t.pending.clear();
    }

    /** The delays in seconds taken so far for tile `tile` (0-based), forgotten then. */
    std::vector<double> takeDelays(int tile)
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_tiles[size_t(tile)].delays, {});
    }

    /** Pictures shown into a full queue, never drawn: the presents' delays are then the queue's
     *  guess, not exact. */
    long replaced() const
    {
        std::lock_guard lock(m_mutex);
        long n = 0;
        for (const Tile& t : m_tiles)
            n += t.replaced;
        return n;
    }

    /** The delays in seconds from the send to the renderer's show, before the draw. */
    std::vector<double> showDelays(int tile) const
    {
        std::lock_guard lock(m_mutex);
        return m_tiles[size_t(tile)].shows;
    }

private:
    struct Tile {
        std::deque<double> pending;
        std::vector<double> delays, shows;
        long replaced = 0;
    };
    mutable std::mutex m_mutex;
    std::vector<Tile> m_tiles;
    const bool m_copying;
    bool m_measuring = false;
};

/** The threads of each in-turn baseline decoder: one, as the tiles' decoders have, unless the
 *  bench's switch asks for two of a kind ("frame2", "slice2") in its rounds. */
struct BaselineThreads {
    int count = 1;
    int type = FF_THREAD_SLICE;
};
BaselineThreads g_baselineThreads;

/** Plain libavcodec decoding the loop's pictures, on one thread unless `threads` says more. */
class LoopDecoder {
public:
    explicit LoopDecoder(const std::vector<sim::EncodedPicture>& loop, BaselineThreads threads = {}) : m_loop(loop)
    {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
        m_context = av::MakeCodecContext(codec);
        m_context->thread_count = threads.count;
        m_context->thread_type = threads.type;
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

/** A tile's decoding without its operators: the platform's decoder handing each band it
 *  finishes to a band reducer, which averages the picture down to the tile's size while its rows
 *  are in the caches (a picture in four, 480 x 270), as a tile's decoder thread does. */
class BandLoopDecoder {
public:
    BandLoopDecoder(const std::vector<sim::EncodedPicture>& loop, int factor) : m_loop(loop), m_factor(factor)
    {
        m_decoder.SetBandHandler([this](const UMC::DecodedBand& band) { m_reducer.reduceBand(band, m_factor); });
        if (m_decoder.Init(UMC::H264_VIDEO, 1) != UMC::UMC_OK)
            std::exit(1);
    }

    /** Decodes and reduces the next picture of the loop; returns how many pictures came out. */
    int next()
    {
        const sim::EncodedPicture& picture = m_loop[m_next++ % m_loop.size()];
        m_input.SetBufferPointer(picture.bytes.data(), picture.bytes.size());
        if (m_decoder.GetFrame(&m_input, &m_decoded) != UMC::UMC_OK || !m_decoded.HasPlanes())
            return 0;
        // The reduced picture is held until the next one, as a tile holds what it shows.
        m_reduced = m_reducer.takeBands(m_decoded, m_factor);
        if (!m_reduced)
            m_reduced = m_reducer.reduce(m_decoded, m_factor);
        m_decoded.ReleaseFrame();
        return 1;
    }

private:
    const std::vector<sim::EncodedPicture>& m_loop;
    const int m_factor;
    size_t m_next = 0;
    UMC::VideoDecoder m_decoder;
    UMC::MediaData m_input;
    UMC::VideoData m_decoded;
    PictureReducer m_reducer;
    std::shared_ptr<const UMC::VideoData> m_reduced;
};

/** CPU seconds and pictures of a decoding baseline. */
struct Decoded {
    double cpu = 0;
    int pictures = 0;

    Decoded& operator+=(const Decoded& other)
    {
        cpu += other.cpu;
        pictures += other.pictures;
        return *this;
    }
    /** CPU seconds per picture. */
    double perPicture() const { return cpu / std::max(1, pictures); }
};

/** `streams` decoders on this one thread, one picture of each in turn as fast as they go, until
 *  about `count` pictures came out; with one, a stream alone. */
Decoded DecodeInTurn(const std::vector<sim::EncodedPicture>& loop, int streams, int count)
{
    std::vector<std::unique_ptr<LoopDecoder>> decoders;
    for (int s = 0; s < streams; ++s)
        decoders.push_back(std::make_unique<LoopDecoder>(loop, g_baselineThreads));
    // The decoders' own threads count too (the process's time: nothing else runs meanwhile).
    const clockid_t clock = g_baselineThreads.count > 1 ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_THREAD_CPUTIME_ID;
    // A warm-up loop in which the decoders make their pictures' memory, as the others have.
    for (size_t i = 0; i < loop.size(); ++i)
        for (auto& decoder : decoders)
            decoder->next();
    int decoded = 0;
    timespec start{}, end{};
    clock_gettime(clock, &start);
    for (int i = 0; decoded < count && i < count * 2; i += streams)
        for (auto& decoder : decoders)
            decoded += decoder->next();
    clock_gettime(clock, &end);
    return {double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9, decoded};
}

/** CPU seconds per picture of `streams` decoders on a thread each, each fed the loop at `fps`
 *  pictures a second, as the tiles' decoders are fed; nothing is drawn. Measured for `seconds`
 *  after a warm-up in which the decoders make their pictures' memory. */
template <class Decoder, class... Args>
double DecodePaced(const std::vector<sim::EncodedPicture>& loop, int streams, int fps, int seconds, Args... args)
{
    std::atomic<int> decoded{0};
    std::atomic<int64_t> cpuNs{0};
    const auto begin = std::chrono::steady_clock::now();
    const auto period = std::chrono::microseconds(1000000 / fps);
    const int warmUp = int(loop.size());
    std::vector<std::thread> threads;
    for (int s = 0; s < streams; ++s)
        threads.emplace_back([&, s] {
            Decoder decoder(loop, args...);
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

/** One kind of thread's use over a round, per picture. */
struct KindUse {
    double cpuMs = 0;
    double sleeps = 0;
    double faults = 0;
    int threads = 0;
};

/** WQ_BENCH_SWITCH: every other round (the second, the fourth, ...) is measured with it, so that
 *  before and after come from the same run. "livepacing": live pictures wait for their times as a
 *  recording's do, as the bench's tiles did before they followed the tile controller (which shows
 *  live pictures as they arrive). "anchor": live anchors stay where the first picture
 *  put them, as before they moved to the pictures' steady arrival. "readwait": the sources
 *  wait for their records in a read of half a second, as before they rested in their operator's
 *  wait that an arrival ends. "frame2", "slice2": the
 *  in-turn baselines' decoders (sixteen and alone) run two threads of that kind each instead
 *  of one, CPU time of all threads. "avx2": the band reducers use 256-bit vectors, as on a processor
 *  without 512-bit ones. "draw256": the render thread draws with 256-bit vectors only.
 *  "after": the in-turn baselines are measured wholly after the tiles, as
 *  they were before they came half before the tiles and half after (the same pictures). */
std::string BenchSwitch()
{
    const char* name = std::getenv("WQ_BENCH_SWITCH");
    return name ? name : "";
}

/** What one round measured. */
struct Round {
    double pipelineMs = 0;      //< CPU per picture without the simulator's threads
    double withSimulatorMs = 0; //< of the whole process
    double inTurnMs = 0, aloneMs = 0, pacedMs = 0;
    double bandsMs = 0; //< paced decoders reducing their pictures band by band
    double slowest = 0; //< pictures a second of the slowest tile
    double residentMb = 0; //< with the tiles live
    double afterMb = 0;    //< once they are gone and the allocator gave back what it could
    double heapMb = 0;     //< of that, the heap's blocks still allocated
    double freeMb = 0;     //< the heap's free blocks, kept by the allocator (not all of it resident)
    std::vector<double> presented, drawn; //< per tile, a second
    std::vector<std::vector<double>> delays; //< per tile, send to present, seconds
    bool switched = false; //< measured with the bench's switch (WQ_BENCH_SWITCH) on
    std::map<std::string, KindUse> kinds;
};

/** The pipelines of every tile, started and live. */
class Wall {
public:
    /** `switched`: with the bench's switch on (see BenchSwitch). */
    Wall(DelayHost& host, uint16_t port, int tiles, bool switched)
    {
        const int tileWidth = kWallWidth / kShape.columns;
        const int tileHeight = tileWidth * 9 / 16;
        host.reset();
        for (int i = 0; i < tiles; ++i) {
            presented.push_back(std::make_unique<std::atomic<int>>(0));
            auto pipeline = std::make_unique<test::TilePipeline>(Window(uintptr_t(i + 1)),
                                                                 RECT{0, 0, tileWidth, tileHeight});
            std::atomic<int>* count = presented.back().get();
            pipeline->renderer.dataPresented.connect([count](std::shared_ptr<StreamData> record) {
                if (record->type == StreamData::kVideo)
                    count->fetch_add(1);
            });
            pipeline->renderer.timeChanged.connect([&host, i](double time) { host.shown(i, time); });
            if (switched && BenchSwitch() == "anchor")
                pipeline->renderer.timingOptions().liveReanchor = 0;
            if (switched && BenchSwitch() == "livepacing")
                pipeline->renderer.modeChanged.connect(
                    [&renderer = pipeline->renderer](int) { renderer.timingOptions().pacing = 1; });
            if (switched && BenchSwitch() == "readwait")
                pipeline->source.setSourceSetup(
                    [](SourceInterface& source) { static_cast<WQSP2Source&>(source).setArrivalHook({}); });
            NetworkSourceInitData params;
            params.selector1 = params.selector2 = 2;
            params.host = "127.0.0.1";
            params.port = port;
            params.rangeLow = 50000;
            params.rangeHigh = 59999;
            params.user = "bench";
            params.setPassword("bench");
            params.channel = {1, 0};
            pipeline->live(params);
            m_pipelines.push_back(std::move(pipeline));
        }
    }

    /** Waits (bounded) until every tile has shown two seconds of pictures. */
    void warmUp()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end &&
               std::any_of(presented.begin(), presented.end(), [](const auto& c) { return c->load() < 2 * kFps; }))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    std::vector<std::unique_ptr<std::atomic<int>>> presented;

private:
    std::vector<std::unique_ptr<test::TilePipeline>> m_pipelines;
};

/** Starts the tiles, measures them for `seconds`, stops them, then measures the baselines. */
Round MeasureRound(DelayHost& host, sim::StreamService& recorder, const std::vector<sim::EncodedPicture>& loop,
                   int tiles, int seconds, bool switched)
{
    Round round;
    round.switched = switched;
    // "avx2": the band reducers of the tiles' decoders and of the baseline use 256-bit vectors.
    const PictureReducer::Vectors vectors = PictureReducer::vectors();
    if (switched && BenchSwitch() == "avx2")
        PictureReducer::setVectors(PictureReducer::Vectors::Avx2);
    // "draw256": the render thread's draws keep to 256-bit vectors.
    d3d9::setWideDrawVectors(!(switched && BenchSwitch() == "draw256"));
    // The decoders taking turns run half their pictures before the tiles and half after them,
    // so that the load of a shared machine around the tiles' measurement falls on both alike; a
    // stream alone likewise.
    const auto setBaselineThreads = [&] {
        g_baselineThreads = {};
        if (switched && BenchSwitch() == "frame2")
            g_baselineThreads = {2, FF_THREAD_FRAME};
        else if (switched && BenchSwitch() == "slice2")
            g_baselineThreads = {2, FF_THREAD_SLICE};
    };
    // Each decoder decodes whole loops, an even number of them (half on either side), so that
    // its share of key pictures is the loop's, as a tile's is over its seconds: a loop and a half
    // had a key picture in 37 pictures, not in 50, and cost a tenth more.
    const auto halfLoops = [](int pictures) { return std::max(1, (pictures + 2 * kLoop - 1) / (2 * kLoop)); };
    const int inTurnHalf = halfLoops(kFps * seconds) * kLoop * tiles;
    const int aloneHalf = std::max(2, halfLoops(kFps * seconds)) * kLoop;
    Decoded inTurn, alone;
    const bool after = switched && BenchSwitch() == "after";
    if (!after) {
        setBaselineThreads();
        inTurn = DecodeInTurn(loop, tiles, inTurnHalf);
        alone = DecodeInTurn(loop, 1, aloneHalf);
        g_baselineThreads = {};
    }
    ::malloc_trim(0); // what the decoders freed goes back before the tiles' memory is measured
    int total = 0;
    {
        Wall wall(host, recorder.port(), tiles, switched);
        wall.warmUp();
        std::vector<int> before, drawnBefore;
        for (int i = 0; i < tiles; ++i) {
            before.push_back(wall.presented[size_t(i)]->load());
            drawnBefore.push_back(host.presentCount(Window(uintptr_t(i + 1))));
        }
        host.setMeasuring(true);
        const auto usesBefore = test::ThreadUses();
        const double cpuStart = CpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double cpu = CpuSeconds() - cpuStart;
        const auto usesAfter = test::ThreadUses();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        host.setMeasuring(false);
        for (int i = 0; i < tiles; ++i)
            round.delays.push_back(host.takeDelays(i));
        round.residentMb = ResidentBytes() / 1e6;
        round.slowest = 1e9;
        for (int i = 0; i < tiles; ++i) {
            const int n = wall.presented[size_t(i)]->load() - before[size_t(i)];
            total += n;
            round.presented.push_back(n / elapsed);
            round.drawn.push_back((host.presentCount(Window(uintptr_t(i + 1))) - drawnBefore[size_t(i)]) / elapsed);
            round.slowest = std::min(round.slowest, n / elapsed);
        }
        const double pictures = std::max(1, total);
        double simulator = 0; //< the recorder simulator's threads: the cameras, not the pipeline
        for (const auto& [id, after] : usesAfter) {
            const auto it = usesBefore.find(id);
            const test::ThreadUse start = it == usesBefore.end() ? test::ThreadUse{} : it->second;
            KindUse& kind = round.kinds[after.name];
            kind.cpuMs += (after.cpu - start.cpu) * 1e3 / pictures;
            kind.sleeps += double(after.wakeups - start.wakeups) / pictures;
            kind.faults += double(after.faults - start.faults) / pictures;
            ++kind.threads;
            if (after.name.rfind("sim-", 0) == 0)
                simulator += after.cpu - start.cpu;
        }
        round.withSimulatorMs = cpu * 1e3 / pictures;
        round.pipelineMs = (cpu - simulator) * 1e3 / pictures;
    }
    ::malloc_trim(0);
    round.afterMb = ResidentBytes() / 1e6;
    const struct mallinfo2 heap = ::mallinfo2();
    round.heapMb = double(heap.uordblks + heap.hblkhd) / 1e6;
    round.freeMb = double(heap.fordblks) / 1e6;
    setBaselineThreads();
    inTurn += DecodeInTurn(loop, tiles, after ? 2 * inTurnHalf : inTurnHalf);
    alone += DecodeInTurn(loop, 1, after ? 2 * aloneHalf : aloneHalf);
    g_baselineThreads = {};
    round.inTurnMs = inTurn.perPicture() * 1e3;
    round.aloneMs = alone.perPicture() * 1e3;
    round.pacedMs = DecodePaced<LoopDecoder>(loop, tiles, kFps, std::max(3, seconds / 2)) * 1e3;
    const int tileWidth = kWallWidth / kShape.columns;
    const int factor = PictureReducer::factorFor(kShape.width, kShape.height, tileWidth, tileWidth * 9 / 16);
    round.bandsMs = DecodePaced<BandLoopDecoder>(loop, tiles, kFps, std::max(3, seconds / 2), factor) * 1e3;
    PictureReducer::setVectors(vectors);
    d3d9::setWideDrawVectors(true);
    return round;
}

/** The median over the rounds of one figure of a round. */
template <class Get>
double MedianOf(const std::vector<Round>& rounds, Get get)
{
    std::vector<double> values;
    for (const Round& r : rounds)
        values.push_back(get(r));
    return Median(values);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    InitializeXmlLibrary();
    const int seconds = EnvInt("WQ_BENCH_SECONDS", 6);
    const int rounds = EnvInt("WQ_BENCH_ROUNDS", 5);
    const int tiles = std::min(kShape.tiles, EnvInt("WQ_BENCH_TILES", kShape.tiles));
    const int tileWidth = kWallWidth / kShape.columns;
    const int tileHeight = tileWidth * 9 / 16;

    sim::StreamServiceOptions options;
    options.accounts = {{"bench", "bench"}};
    options.liveWidth = kShape.width;
    options.liveHeight = kShape.height;
    options.liveFps = kFps;
    options.liveLoopPictures = kLoop;
    auto recorder = std::make_unique<sim::StreamService>(options);
    if (!recorder->start("127.0.0.1", 0))
        return 1;
    const auto loop = recorder->liveLoop(); // encoded before anything is measured
    size_t bytes = 0;
    for (const auto& picture : *loop)
        bytes += picture.bytes.size();
    std::printf("%s: %d live H.264 streams of %dx%d at %d pictures/s (a loop of %zu pictures, %.0f KB each on "
                "average), drawn into a %dx%d wall of tiles of %dx%d; %d rounds of %d s, each followed by the "
                "baselines\n",
                kShape.name, tiles, kShape.width, kShape.height, kFps, loop->size(), bytes / 1024.0 / loop->size(),
                kWallWidth, kWallHeight, tileWidth, tileHeight, rounds, seconds);

    const bool copying = EnvInt("WQ_BENCH_PRESENT_COPY", 0) == 1;
    if (copying)
        std::printf("every presented frame is copied on its way to the window host (WQ_BENCH_PRESENT_COPY)\n");
    auto host = std::make_shared<DelayHost>(tiles, copying);
    host->setWindow(Window(0), 64, 48, d3d9::monitorHandle(0));
    for (int i = 1; i <= tiles; ++i)
        host->setWindow(Window(uintptr_t(i)), tileWidth, tileHeight, d3d9::monitorHandle(0));
    d3d9::setWindowHost(host);
    if (const char* threads = std::getenv("WQ_DRAW_THREADS"))
        d3d9::setDrawThreads(unsigned(std::atoi(threads)));
    RenderEngine* engine = RenderEngine::acquire(Window(0));
    {
        // The platform's first decoder sets how the process maps pictures' memory, as a program
        // has it from its first tile on; the baselines decoding before the first round's tiles
        // would otherwise leave their frames in the heap, counted as the tiles' memory.
        UMC::VideoDecoder first;
        first.Init(UMC::H264_VIDEO, 1);
    }
    // Before any tile: the simulator with its loop, the render engine and the libraries.
    const double baseMb = ResidentBytes() / 1e6;

    std::vector<Round> measured;
    std::printf("\n%-6s %12s %12s %12s %12s %12s %12s %8s %10s %10s %10s %10s %10s\n", "round", "pipeline ms",
                "+simulator", "in turn ms", "alone ms", "paced ms", "+bands ms", "ratio", "slowest/s", "live MB",
                "after MB", "heap MB", "free MB");
    for (int r = 0; r < rounds; ++r) {
        measured.push_back(MeasureRound(*host, *recorder, *loop, tiles, seconds, !BenchSwitch().empty() && r % 2 == 1));
        const Round& m = measured.back();
        std::printf("%-6d %12.3f %12.3f %12.3f %12.3f %12.3f %12.3f %8.2f %10.1f %10.0f %10.0f %10.0f %10.0f\n",
                    r + 1, m.pipelineMs, m.withSimulatorMs, m.inTurnMs, m.aloneMs, m.pacedMs, m.bandsMs,
                    m.pipelineMs / m.inTurnMs, m.slowest, m.residentMb, m.afterMb, m.heapMb, m.freeMb);
        std::fflush(stdout);
    }
    RenderEngine::release();
    (void)engine;
    recorder->stop();

    std::printf("\n%-6s %14s %14s %14s %14s %14s\n", "tile", "presented/s", "drawn/s", "to show ms", "delay ms",
                "delay p99 ms");
    double worstSlowest = 1e9;
    for (const Round& m : measured)
        worstSlowest = std::min(worstSlowest, m.slowest);
    std::vector<double> tileMedians, tileP99s;
    for (int i = 0; i < tiles; ++i) {
        std::vector<double> delays;
        for (const Round& m : measured)
            delays.insert(delays.end(), m.delays[size_t(i)].begin(), m.delays[size_t(i)].end());
        const double median = Median(delays) * 1e3, p99 = Percentile(delays, 0.99) * 1e3;
        tileMedians.push_back(median);
        tileP99s.push_back(p99);
        std::printf("%-6d %14.1f %14.1f %14.1f %14.1f %14.1f\n", i + 1,
                    MedianOf(measured, [i](const Round& m) { return m.presented[size_t(i)]; }),
                    MedianOf(measured, [i](const Round& m) { return m.drawn[size_t(i)]; }),
                    Median(host->showDelays(i)) * 1e3, median, p99);
    }

    const double pipeline = MedianOf(measured, [](const Round& m) { return m.pipelineMs; });
    const double withSimulator = MedianOf(measured, [](const Round& m) { return m.withSimulatorMs; });
    const double inTurn = MedianOf(measured, [](const Round& m) { return m.inTurnMs; });
    const double alone = MedianOf(measured, [](const Round& m) { return m.aloneMs; });
    const double paced = MedianOf(measured, [](const Round& m) { return m.pacedMs; });
    const double ratio = MedianOf(measured, [](const Round& m) { return m.pipelineMs / m.inTurnMs; });
    const double slowest = MedianOf(measured, [](const Round& m) { return m.slowest; });
    std::printf("\nmedians of %d rounds:\n", rounds);
    std::printf("slowest tile %.1f pictures/s (the worst round %.1f; the stream's rate is %d): %s\n", slowest,
                worstSlowest, kFps,
                worstSlowest >= kFps * 0.95 ? "every tile at full rate" : "BELOW the stream's rate");
    // The simulator plays the cameras: its threads run in this process only because the bench
    // hosts it, so the pipeline's figure is given with and without them.
    std::printf("CPU per picture: pipeline %.3f ms (decode, reduction, present, draw), %.3f ms with the "
                "simulator's threads (the cameras)\n",
                pipeline, withSimulator);
    std::printf("baseline, libavcodec alone decoding the same bytes: %d decoders taking turns on one thread, "
                "nothing drawn, %.3f ms: ratio %.2f (median of the rounds' ratios; target 1.3), %.2f with the "
                "simulator\n",
                tiles, inTurn, ratio,
                MedianOf(measured, [](const Round& m) { return m.withSimulatorMs / m.inTurnMs; }));
    std::printf("  one stream decoded alone %.3f ms (the %d decoders take %.2f times that: they evict each "
                "other's pictures from the caches); pipeline's ratio to it %.2f\n",
                alone, tiles, inTurn / alone, pipeline / alone);
    // Live pictures come at the cameras' pace: decoding them so, with nothing else done, is the
    // floor under any live pipeline's ratio to the decoders taking turns.
    std::printf("  %d decoders on a thread each, paced at %d pictures/s, nothing drawn, %.3f ms (%.2f times the "
                "decoders taking turns); pipeline's ratio to them %.2f\n",
                tiles, kFps, paced, MedianOf(measured, [](const Round& m) { return m.pacedMs / m.inTurnMs; }),
                MedianOf(measured, [](const Round& m) { return m.pipelineMs / m.pacedMs; }));
    // What a tile's decoder thread does beyond them is its operator's: records, queues, wake-ups.
    const auto decoderMs = [](const Round& m) {
        const auto it = m.kinds.find("wq-decoder");
        return it == m.kinds.end() ? 0.0 : it->second.cpuMs;
    };
    std::printf("  the same, each reducing its pictures band by band as a tile's decoder does, %.3f ms (%.2f "
                "times the paced); the tiles' decoder threads %.3f ms, %.2f times that\n",
                MedianOf(measured, [](const Round& m) { return m.bandsMs; }),
                MedianOf(measured, [](const Round& m) { return m.bandsMs / m.pacedMs; }),
                MedianOf(measured, decoderMs),
                MedianOf(measured, [&](const Round& m) { return decoderMs(m) / m.bandsMs; }));
    const double interval = 1e3 / kFps;
    std::printf("live delay, send to present: median over tiles %.1f ms, worst tile's median %.1f ms, worst "
                "tile's 99th percentile %.1f ms, against two frame intervals %.0f ms: %s\n",
                Median(tileMedians), *std::max_element(tileMedians.begin(), tileMedians.end()),
                *std::max_element(tileP99s.begin(), tileP99s.end()), 2 * interval,
                *std::max_element(tileP99s.begin(), tileP99s.end()) <= 2 * interval ? "within" : "ABOVE");
    if (const long replaced = host->replaced())
        std::printf("  (%ld pictures were shown into a full window queue and never drawn: a present's picture is "
                    "then inferred, not known)\n",
                    replaced);
    // The first round's tiles are those of a program that just started; later rounds' start on
    // what the allocator kept of the rounds before (the table shows how much).
    const double resident = measured.front().residentMb;
    std::printf("resident memory per live tile (first round): %.1f MB (growth over %.0f MB before the tiles), "
                "%.1f MB of the whole process with the simulator, against %.0f MB: %s\n",
                (resident - baseMb) / tiles, baseMb, resident / tiles, kMemoryAimMb,
                (resident - baseMb) / tiles <= kMemoryAimMb ? "within" : "ABOVE");

    if (!BenchSwitch().empty()) {
        std::printf("\nas built and with the switch \"%s\" (alternate rounds of this run, medians of each's rounds):\n",
                    BenchSwitch().c_str());
        const auto kindMs = [](const Round& m, const char* name) {
            const auto it = m.kinds.find(name);
            return it == m.kinds.end() ? 0.0 : it->second.cpuMs;
        };
        const auto kindSleeps = [](const Round& m, const char* name) {
            const auto it = m.kinds.find(name);
            return it == m.kinds.end() ? 0.0 : it->second.sleeps;
        };
        for (const bool on : {false, true}) {
            std::vector<Round> part;
            std::copy_if(measured.begin(), measured.end(), std::back_inserter(part),
                         [on](const Round& m) { return m.switched == on; });
            if (part.empty())
                continue;
            const auto delayMedian = [](const Round& m) {
                std::vector<double> medians;
                for (const auto& d : m.delays)
                    medians.push_back(Median(d));
                return Median(medians) * 1e3;
            };
            const auto worstP99 = [](const Round& m) {
                double worst = 0;
                for (const auto& d : m.delays)
                    worst = std::max(worst, Percentile(d, 0.99));
                return worst * 1e3;
            };
            std::printf("  %-8s (%zu rounds): in turn %.3f ms, alone %.3f ms; pipeline %.3f ms, ratio %.2f; decoder threads %.3f ms (%.2f times the "
                        "band-reducing paced decoders), renderer operators %.3f, render thread %.3f, sources %.3f, "
                        "stream clients %.3f; live delay median over tiles %.1f ms, worst tile's 99th percentile "
                        "%.1f ms\n",
                        on ? "switched" : "as built", part.size(),
                        MedianOf(part, [](const Round& m) { return m.inTurnMs; }),
                        MedianOf(part, [](const Round& m) { return m.aloneMs; }),
                        MedianOf(part, [](const Round& m) { return m.pipelineMs; }),
                        MedianOf(part, [](const Round& m) { return m.pipelineMs / m.inTurnMs; }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-decoder"); }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-decoder") / m.bandsMs; }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-renderer"); }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-render"); }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-source"); }),
                        MedianOf(part, [&](const Round& m) { return kindMs(m, "wq-stream-io"); }),
                        MedianOf(part, delayMedian), MedianOf(part, worstP99));
            std::printf("            sleeps a picture: sources %.2f, stream clients %.2f, renderer operators %.2f\n",
                        MedianOf(part, [&](const Round& m) { return kindSleeps(m, "wq-source"); }),
                        MedianOf(part, [&](const Round& m) { return kindSleeps(m, "wq-stream-io"); }),
                        MedianOf(part, [&](const Round& m) { return kindSleeps(m, "wq-renderer"); }));
        }
    }

    // Where the time goes, by kind of thread (the kernel's tick accounting: about 10 ms a thread).
    std::map<std::string, bool> names;
    for (const Round& m : measured)
        for (const auto& [name, use] : m.kinds)
            names[name] = true;
    std::printf("\n%-16s %8s %18s %10s %16s %16s\n", "threads", "count", "CPU/picture (ms)", "share",
                "sleeps/picture", "faults/picture");
    for (const auto& [name, unused] : names) {
        auto of = [&measured, &name = name](auto field) {
            return MedianOf(measured, [&](const Round& m) {
                const auto it = m.kinds.find(name);
                return it == m.kinds.end() ? 0.0 : field(it->second);
            });
        };
        const double ms = of([](const KindUse& u) { return u.cpuMs; });
        const double sleeps = of([](const KindUse& u) { return u.sleeps; });
        const bool simulatorKind = name.rfind("sim-", 0) == 0;
        if (ms >= 0.005 || sleeps >= 0.05)
            std::printf("%-16s %8.0f %18.3f %9.0f%% %16.2f %16.2f\n", name.c_str(),
                        of([](const KindUse& u) { return double(u.threads); }), ms,
                        simulatorKind ? 0.0 : 100 * ms / pipeline, sleeps,
                        of([](const KindUse& u) { return u.faults; }));
    }
    d3d9::setWindowHost(nullptr);
    TerminateXmlLibrary();
    return 0;
}
