// The decoding stage and the presentation timing under load, beside their baselines in the same
// run. Not a test: run by `make bench`.
//
// 1. Sixteen tiles play the same recorded 1080p H.264 stream at once, each through a decoder
//    operator (its own thread, queue, conveyer and chips) and a presenter that asks the tile's
//    presentation timing about every record (pacing off: nothing is drawn, nothing waits), fed as
//    fast as the decoders take it. Beside it, sixteen threads decode the same bytes with plain
//    libavcodec calls. Prints pictures per second and process CPU per picture of both, and their
//    ratio.
// 2. A recording served by the recorder simulator plays through the network source operator, the
//    decoder operator and a presenter paced by the presentation timing, forward at 1x, 4x and 1/4x
//    and backward at 1x; prints how far each picture's presentation lies from its time stamp
//    (scaled by the speed, from the first picture on), and the share within one frame.
//
// Environment: WQ_BENCH_ROUNDS (default 3; the best round of each way is reported).

#include "platform/codec/AvHolders.h"
#include "sdrv/decoder/DecoderOperator.h"
#include "sdrv/renderer/TimingControl.h"
#include "sdrv/stream_source/AVAFSource.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/StreamSourceOperator2.h"
#include "sdrv/viewer/MessagesProcessing.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "testing/support/ProcessFolder.h"
#include "xutil/concurrency/ActiveObject.h"
#include "xutil/wq_unicode.h"
#include "xutil/xml_routine.h"

#include <boost/filesystem.hpp>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>
#include <vector>

using namespace wq;

namespace {

using Steady = std::chrono::steady_clock;
using Records = std::vector<std::shared_ptr<StreamData>>;
constexpr int kTiles = 16;

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "decoding_bench: %s\n", what);
    std::exit(1);
}

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double WallSeconds() { return std::chrono::duration<double>(Steady::now().time_since_epoch()).count(); }

/** The wall and CPU time of one pass, best of the rounds. */
struct Cost {
    double wall = 1e30;
    double cpu = 1e30;
    void keepBest(double w, double c)
    {
        wall = std::min(wall, w);
        cpu = std::min(cpu, c);
    }
};

/** An H.264 recording of 25 pictures a second, a key picture every second, without events. */
sim::TestRecordingSpec Recording(const boost::filesystem::path& folder, const std::string& name, int width,
                                 int height, int seconds, int bitRate)
{
    sim::TestRecordingSpec spec;
    spec.avaPath = (folder / (name + ".ava")).string();
    spec.pmfPath = (folder / (name + ".pmf")).string();
    spec.width = width;
    spec.height = height;
    spec.fps = 25;
    spec.gopSize = 25;
    spec.seconds = seconds;
    spec.events = false;
    spec.bitRate = bitRate;
    return spec;
}

/** Every record of a recording file as its file source gives them: header, video, end. */
Records ReadRecording(const sim::TestRecordingSpec& spec)
{
    AVAFSource file;
    file.setParameters(Utf8ToUtf16(spec.avaPath), Utf8ToUtf16(spec.pmfPath));
    if (file.connect() != 0 || file.seek(spec.start.ToSeconds(), 1, 1, false, false) != 0)
        Fail("the file source did not open the recording");
    Records records;
    for (;;) {
        std::shared_ptr<StreamData> record;
        if (file.readFrame(record) != 0)
            Fail("the file source failed");
        if (!record)
            continue;
        if (record->type == StreamData::kEndOfStream)
            return records;
        if (const auto header = StreamDataCast<HeaderData>(record))
            header->playMode = 2; // as the source operator marks a playback header
        if (record->type == StreamData::kHeader || record->type == StreamData::kVideo)
            records.push_back(record);
    }
}

// ---- 1. sixteen tiles at once -------------------------------------------------------------------

/** Plain libavcodec on the records' bytes, one thread per tile. */
size_t PlainPass(const Records& records)
{
    std::atomic<size_t> decoded{0};
    std::vector<std::unique_ptr<concurrency::ActiveObject>> threads;
    for (int tile = 0; tile < kTiles; ++tile) {
        threads.push_back(std::make_unique<concurrency::ActiveObject>("wq-bench-plain"));
        threads.back()->start([&](const concurrency::StopToken&) {
            const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
            av::CodecContextPtr context = av::MakeCodecContext(codec);
            context->thread_count = 1;
            if (avcodec_open2(context.get(), codec, nullptr) < 0)
                Fail("no H.264 decoder");
            av::PacketPtr packet = av::MakePacket();
            av::FramePtr frame = av::MakeFrame();
            size_t count = 0;
            for (const auto& record : records) {
                const auto video = StreamDataCast<VideoData>(record);
                if (!video || !video->frames[0])
                    continue;
                packet->data = const_cast<uint8_t*>(video->frames[0]->GetDataPointer());
                packet->size = static_cast<int>(video->frames[0]->GetDataSize());
                avcodec_send_packet(context.get(), packet.get());
                while (avcodec_receive_frame(context.get(), frame.get()) == 0) {
                    ++count;
                    av_frame_unref(frame.get());
                }
            }
            decoded += count;
        });
    }
    for (auto& thread : threads)
        if (!thread->join(std::chrono::seconds(300)))
            Fail("a plain decoding thread did not end");
    return decoded;
}

/** One tile: a feeder thread (the source's part), the decoder operator, and a presenter thread
 *  that asks the timing about every record the decoder gives out. */
class ThroughputTile {
public:
    explicit ThroughputTile(const Records& records) : m_records(records), m_timing(&m_state, &m_options)
    {
        m_options.pacing = 0;
        m_decoder.outputData.connect([this](std::shared_ptr<StreamData> record) {
            if (record->type == StreamData::kVideo)
                m_inFlight.release();
            std::lock_guard<std::mutex> lock(m_lock);
            m_queue.push_back(std::move(record));
            m_changed.notify_one();
            return true;
        });
    }

    void start()
    {
        m_decoder.start();
        m_presenter.start([this](const concurrency::StopToken& stop) { present(stop); });
        m_feeder.start([this](const concurrency::StopToken& stop) { feed(stop); });
    }

    /** Waits (bounded) until every picture was presented; the number presented. */
    size_t finish(size_t pictures)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_changed.wait_for(lock, std::chrono::seconds(300), [&] { return m_presented >= pictures; });
        const size_t presented = m_presented;
        lock.unlock();
        m_feeder.stop();
        m_presenter.stop();
        m_decoder.stop();
        return presented;
    }

private:
    /** Keeps at most eight pictures between the feeder and the presenter, below the decoder's
     *  queue limit, as the renderer's flow control keeps a source. */
    void feed(const concurrency::StopToken& stop)
    {
        m_decoder.postStreamData(std::make_shared<SeekData>(0.0, 0, 1, 1.0, 0));
        for (const auto& record : m_records) {
            if (record->type == StreamData::kVideo)
                while (!m_inFlight.try_acquire_for(std::chrono::milliseconds(100)))
                    if (stop.stopRequested())
                        return;
            m_decoder.postStreamData(record);
        }
    }

    void present(const concurrency::StopToken& stop)
    {
        while (!stop.stopRequested()) {
            std::shared_ptr<StreamData> record;
            {
                std::unique_lock<std::mutex> lock(m_lock);
                if (!m_changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return !m_queue.empty(); }))
                    continue;
                record = std::move(m_queue.front());
                m_queue.pop_front();
            }
            const bool shown = m_timing.decide(record) == TimingControl::kPresent && record->type == StreamData::kVideo;
            std::lock_guard<std::mutex> lock(m_lock);
            m_presented += shown;
            m_changed.notify_all();
        }
    }

    const Records& m_records;
    PlayState m_state;
    TimingOptions m_options;
    TimingControl m_timing;
    DecoderOperator m_decoder;
    std::counting_semaphore<64> m_inFlight{8};
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<StreamData>> m_queue;
    size_t m_presented = 0;
    concurrency::ActiveObject m_feeder{"wq-bench-feed"};
    concurrency::ActiveObject m_presenter{"wq-bench-show"};
};

size_t PipelinePass(const Records& records, size_t pictures)
{
    std::vector<std::unique_ptr<ThroughputTile>> tiles;
    for (int tile = 0; tile < kTiles; ++tile)
        tiles.push_back(std::make_unique<ThroughputTile>(records));
    for (auto& tile : tiles)
        tile->start();
    size_t presented = 0;
    for (auto& tile : tiles)
        presented += tile->finish(pictures);
    return presented;
}

void RunThroughput(const boost::filesystem::path& folder, int rounds)
{
    const sim::TestRecordingSpec spec = Recording(folder, "throughput", 1920, 1080, 4, 4000000);
    const sim::TestRecordingContent content = sim::WriteTestRecording(spec);
    const Records records = ReadRecording(spec);
    const size_t pictures = content.videoTimes.size();
    std::printf("%d tiles of H.264 1920x1080 at 4 Mbit/s, %zu pictures each, one decoding thread per tile\n", kTiles,
                pictures);

    Cost plain, pipeline;
    for (int round = -1; round < rounds; ++round) { // round -1 warms up
        double wall = WallSeconds(), cpu = ProcessCpuSeconds();
        if (PlainPass(records) != pictures * kTiles)
            Fail("plain libavcodec lost pictures");
        if (round >= 0)
            plain.keepBest(WallSeconds() - wall, ProcessCpuSeconds() - cpu);
        wall = WallSeconds();
        cpu = ProcessCpuSeconds();
        const size_t presented = PipelinePass(records, pictures);
        if (presented != pictures * kTiles) {
            std::fprintf(stderr, "presented %zu of %zu pictures\n", presented, pictures * kTiles);
            std::exit(1);
        }
        if (round >= 0)
            pipeline.keepBest(WallSeconds() - wall, ProcessCpuSeconds() - cpu);
    }
    const double total = static_cast<double>(pictures * kTiles);
    std::printf("  %-38s %8.1f pictures/s  %6.2f ms CPU/picture\n", "libavcodec alone", total / plain.wall,
                1000 * plain.cpu / total);
    std::printf("  %-38s %8.1f pictures/s  %6.2f ms CPU/picture  %.3fx the CPU of decoding alone\n",
                "decoder operator + timing", total / pipeline.wall, 1000 * pipeline.cpu / total,
                pipeline.cpu / plain.cpu);
}

// ---- 2. presentation times through the whole road ------------------------------------------------

/** A renderer's cycle without drawing: a queue with the renderer's marks, the timing's decision
 *  for the front record, the wait until it is due; notes when each picture is presented. */
class PacedPresenter : public MessagesProcessing {
public:
    PacedPresenter() : MessagesProcessing("wq-bench-show"), m_timing(&m_state, &m_options) {}
    ~PacedPresenter() override { stop(); }

    /** The decoder's output slot (decoder's thread). */
    bool pushData(std::shared_ptr<StreamData> record)
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        ++m_received[record->type];
        m_queue.push_back(std::move(record));
        if (static_cast<int>(m_queue.size()) <= m_high)
            return true;
        feedLater(false);
        return false;
    }

    /** The viewer's seek: drop what is queued until the seek record comes. */
    void prepareSeek(double speed)
    {
        m_options.dropAll = 1;
        m_timing.setSpeed(speed, false);
    }

    sigc::signal<void(bool)> feedControl;

    /** (stream time, wall time) of each presented picture. */
    std::vector<std::pair<double, double>> shown() const
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        return m_shown;
    }
    bool ended() const { return m_ended; }
    /** Records received by kind, for a run that went wrong. */
    std::string received() const
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        std::string text;
        for (const auto& [type, count] : m_received)
            text += " kind " + std::to_string(type) + ": " + std::to_string(count);
        return text;
    }

protected:
    bool process() override
    {
        const Steady::time_point start = Steady::now();
        std::shared_ptr<StreamData> front = peek();
        if (front) {
            const int32_t decision = m_timing.decide(front);
            if (decision == TimingControl::kPresent)
                dispatch(front);
            if (decision != TimingControl::kNotYet)
                pop();
            front = peek();
        }
        int64_t waitMs = 30;
        if (front) {
            const uint32_t due = m_timing.delayMs(front);
            waitMs = due > 3000 ? 1 : due;
        }
        waitMs -= std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - start).count();
        setWaitTime(static_cast<int32_t>(std::max<int64_t>(waitMs, 0)));
        return true;
    }

private:
    std::shared_ptr<StreamData> peek()
    {
        std::lock_guard<std::mutex> lock(m_queueLock);
        return m_queue.empty() ? nullptr : m_queue.front();
    }
    void pop()
    {
        size_t before = 0;
        {
            std::lock_guard<std::mutex> lock(m_queueLock);
            before = m_queue.size();
            if (!m_queue.empty())
                m_queue.pop_front();
        }
        if (static_cast<int>(before) < m_low)
            feedLater(true);
    }
    void feedLater(bool more)
    {
        double& last = more ? m_lastResume : m_lastStop;
        const double now = WallSeconds();
        if (now - last > 0.1) {
            last = now;
            feedControl.emit(more);
        }
    }
    void dispatch(const std::shared_ptr<StreamData>& record)
    {
        if (const auto seek = StreamDataCast<SeekData>(record)) {
            m_options.dropAll = 0;
            m_high = seek->direction == 1 ? 60 : 120;
            m_low = seek->direction == 1 ? 15 : 90;
            m_timing.setSpeed(m_state.speed != 0 ? m_state.speed.load() : seek->speed, true);
        } else if (const auto video = StreamDataCast<VideoData>(record)) {
            std::lock_guard<std::mutex> lock(m_queueLock);
            m_shown.emplace_back(video->time, WallSeconds());
        } else if (record->type == StreamData::kEndOfStream) {
            m_ended = true;
        }
    }

    PlayState m_state;
    TimingOptions m_options;
    TimingControl m_timing;
    mutable std::mutex m_queueLock;
    std::deque<std::shared_ptr<StreamData>> m_queue;
    std::vector<std::pair<double, double>> m_shown;
    std::map<int32_t, int> m_received;
    std::atomic<bool> m_ended{false};
    int m_high = 60;
    int m_low = 15;
    double m_lastResume = 0;
    double m_lastStop = 0;
};

void RunPlay(sim::StreamService& service, const sim::TestRecordingContent& content, int32_t direction,
             double speed, const char* title)
{
    StreamSourceOperator2 source;
    DecoderOperator decoder;
    PacedPresenter presenter;
    std::atomic<int> read{0};
    source.signal_data.connect([&](std::shared_ptr<StreamData> record) {
        read += record->type == StreamData::kVideo;
        return decoder.postStreamData(record);
    });
    decoder.readingControl.connect([&](bool more) { source.enableReadingData(more); });
    decoder.outputData.connect([&](std::shared_ptr<StreamData> record) { return presenter.pushData(record); });
    presenter.feedControl.connect([&](bool more) { decoder.onFeedControl(more); });

    std::atomic<bool> connected{false};
    source.signal_connected.connect([&] { connected = true; });
    NetworkSourceInitData params;
    params.host = "127.0.0.1";
    params.port = service.port();
    params.user = "bench";
    params.setPassword("bench");
    params.channel = {1, 0};
    presenter.start();
    decoder.start();
    source.start();
    source.createRemoteSource(params);
    const Steady::time_point deadline = Steady::now() + std::chrono::seconds(30);
    while (!connected && Steady::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!connected)
        Fail("the source did not connect");

    const double first = content.videoTimes.front().ToSeconds();
    const double last = content.videoTimes.back().ToSeconds();
    presenter.prepareSeek(speed);
    source.seek(direction, speed, direction == 1 ? first : last, -1, false, false);
    const size_t pictures = content.videoTimes.size(); // at most; fast play reads key pictures only
    const double playSeconds = (last - first) / speed + 30;
    const Steady::time_point end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                                       std::chrono::duration<double>(playSeconds));
    while (presenter.shown().size() < pictures && !presenter.ended() && Steady::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    source.stop();
    presenter.stop();
    decoder.stop();
    source.MessagesProcessing::stop();

    const auto shown = presenter.shown();
    if (shown.size() < 2) {
        std::printf("  %-24s %zu of %zu pictures presented; received%s\n", title, shown.size(), pictures,
                    presenter.received().c_str());
        return;
    }
    // Expected: the first picture's wall time plus the stream distance scaled by the speed. The
    // pictures of the first half second show how the play starts (backward, the first group of
    // pictures must be read whole and decoded before its newest picture); the rest how it keeps.
    // One frame is the distance between two pictures the source sent (fast play sends key
    // pictures only), in wall time at the speed.
    double frameStream = 1e9;
    for (size_t i = 1; i < shown.size(); ++i) {
        const double gap = std::fabs(shown[i].first - shown[i - 1].first);
        if (gap > 0)
            frameStream = std::min(frameStream, gap);
    }
    const double frameWall = frameStream / speed;
    struct Figures {
        double sum = 0, worst = 0;
        size_t count = 0, within = 0;
        void add(double off, double frame)
        {
            sum += off;
            worst = std::max(worst, off);
            ++count;
            within += off <= frame;
        }
    } all, settled;
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [time, wall] = shown[i];
        const double expected = shown.front().second + (time - shown.front().first) * direction / speed;
        const double off = std::fabs(wall - expected);
        all.add(off, frameWall);
        if (std::fabs(time - shown.front().first) >= 0.5)
            settled.add(off, frameWall);
        if (std::getenv("WQ_BENCH_TRACE"))
            std::printf("    %.3f  %+8.2f ms\n", time - first, 1000 * (wall - expected));
    }
    std::printf("  %-14s %3d pictures read, %3zu presented, %llu lost; within one frame (%3.0f ms): %5.1f%%, "
                "worst %6.1f ms, mean %5.2f ms; after the first half second: %5.1f%%, worst %6.1f ms\n",
                title, read.load(), shown.size(),
                static_cast<unsigned long long>(decoder.droppedPictures()), 1000 * frameWall,
                100.0 * all.within / all.count, 1000 * all.worst, 1000 * all.sum / all.count,
                settled.count ? 100.0 * settled.within / settled.count : 100.0, 1000 * settled.worst);
}

void RunTiming(const boost::filesystem::path& folder)
{
    const sim::TestRecordingSpec spec = Recording(folder, "timing", 1280, 720, 3, 2000000);
    const sim::TestRecordingContent content = sim::WriteTestRecording(spec);

    sim::StreamServiceOptions options;
    options.accounts = {{"bench", "bench"}};
    options.recordings.push_back({{1, 0}, spec.avaPath, spec.pmfPath});
    sim::StreamService service(options);
    if (!service.start("127.0.0.1", 0))
        Fail("no stream port");
    std::printf("\nPresentation against time stamps: H.264 1280x720, 25 pictures/s, %zu pictures, from the "
                "simulator through the network source, the decoder and the timing\n",
                content.videoTimes.size());
    RunPlay(service, content, 1, 1.0, "forward 1x");
    RunPlay(service, content, 1, 4.0, "forward 4x");
    RunPlay(service, content, 1, 0.25, "forward 1/4x");
    RunPlay(service, content, -1, 1.0, "backward 1x");
    service.stop();
}

} // namespace

int main()
{
    const char* roundsText = std::getenv("WQ_BENCH_ROUNDS");
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 3;
    // Beside the program in the build tree; what a killed run left goes at the next run.
    const boost::filesystem::path folder(wq::testing::MakeProcessFolder("wq-decoding-bench").string());
    InitializeXmlLibrary();
    RunThroughput(folder, rounds);
    RunTiming(folder);
    boost::system::error_code ignored;
    boost::filesystem::remove_all(folder, ignored);
    TerminateXmlLibrary();
    return 0;
}
