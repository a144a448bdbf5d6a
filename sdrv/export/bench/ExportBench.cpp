// Minutes of recorded 1080p H.264 exported from the simulator to AVI by the export job (network
// source, decoding, captions, JPEG encoding, libavformat through the "ufile" protocol), beside
// two baselines in the same run: FFmpeg's libavformat remuxing the same bytes into an AVI as they
// are (no decoding), and the same decode-caption-encode-mux work done with bare libavcodec,
// TurboJPEG and libavformat calls on the bytes in memory. Not a test: run by `make bench`.
//
// Environment: WQ_EXPORT_BENCH_MINUTES (default 10), WQ_BENCH_ROUNDS (default 1; best round).

#include "avaf/element.h"
#include "avaf/writer.h"
#include "sdrv/describe_source/DescribeManager_.h"
#include "sdrv/export/AVIExporter.h"
#include "sdrv/export/ExporterSourceOperator2.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "xutil/wq_unicode.h"
#include "xutil/xml_routine.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}
#include <turbojpeg.h>

#include <QGuiApplication>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

using namespace wq;

namespace {

using Steady = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFps = 25;
constexpr int kLoopPictures = 250; // ten seconds, ten groups of pictures, encoded once
constexpr char kUser[] = "bench";
constexpr char kPassword[] = "bench";
const TimeValue kRecordingStart(1300000000, 0);

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "export_bench: %s\n", what);
    std::exit(1);
}

// Text that does not parse to a positive number counts as unset, so there is at least one round
// and one minute of pictures.
int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

/** The recording: the loop of pictures over and over, `pictures` in all. */
std::vector<sim::EncodedPicture> WriteRecording(const std::string& ava, const std::string& pmf, int pictures)
{
    sim::TestPictureEncoder encoder('H', kWidth, kHeight, kFps, kFps, 6000000);
    std::vector<sim::EncodedPicture> loop;
    for (int i = 0; i < kLoopPictures; ++i)
        loop.push_back(encoder.next());
    AVAFUnlimitedWriter writer;
    if (writer.open(ava, pmf, Channel::retval{1, 0}, nullptr, false) != avaf_result::kSuccess)
        Fail("cannot create the recording");
    AVAFGOPHeader format;
    format.codec = 'H';
    format.fps = kFps;
    format.width = kWidth;
    format.height = kHeight;
    for (int i = 0; i < pictures; ++i) {
        // The loop is made of whole groups of pictures, so picture 250, which is picture 0 again,
        // decodes without any picture before the seam.
        const sim::EncodedPicture& p = loop[static_cast<size_t>(i % kLoopPictures)];
        auto packet = std::make_shared<AVAFVideoPacket>();
        packet->setPacketType(p.keyFrame ? kPacketVideoI : kPacketVideoP);
        // Seconds and microseconds: picture 26 falls at 26 / 25 = 1 s plus 1 * 40000 us. 1000000
        // divides evenly by 25, so no rounding error builds up over a long recording.
        packet->pkt_time = kRecordingStart + TimeValue(i / kFps, (i % kFps) * (1000000 / kFps));
        packet->channel = Channel::retval{1, 0};
        SharedBytes bytes(new char[p.bytes.size()]);
        std::memcpy(bytes.get(), p.bytes.data(), p.bytes.size());
        packet->setPayload(bytes, static_cast<uint32_t>(p.bytes.size()));
        // The format goes in with the first picture only; the later ones are appended under it.
        const AVAFResult r = i == 0 ? writer.appendPacket(format, packet) : writer.appendPacket(packet);
        // Failures are named one by one, and every other result counts as written.
        if (r == avaf_result::kIoError || r == avaf_result::kInvalidPacket || r == avaf_result::kIndexError)
            Fail("cannot write a picture");
    }
    if (writer.close() != avaf_result::kSuccess)
        Fail("cannot close the recording");
    // Handed back so that the baselines work on the same bytes that were recorded.
    return loop;
}

/** An AVI file of one video stream written by libavformat to `path`. */
struct AviOut {
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    // Pictures written so far, and at the same time the next picture's timestamp in units of 1 /
    // kFps s.
    int64_t frames = 0;

    AviOut(const std::string& path, AVCodecID codec, int width, int height)
    {
        if (avformat_alloc_output_context2(&format, nullptr, "avi", path.c_str()) < 0)
            Fail("no AVI muxer");
        stream = avformat_new_stream(format, nullptr);
        stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
        stream->codecpar->codec_id = codec;
        stream->codecpar->width = width;
        stream->codecpar->height = height;
        // Only a wish: avformat_write_header may choose another time base, which is why write()
        // rescales its timestamps from 1 / kFps to whatever the stream ended up with.
        stream->time_base = AVRational{1, kFps};
        if (avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(format, nullptr) < 0)
            Fail("cannot open the baseline's AVI file");
    }
    void write(const uint8_t* data, int size, bool key)
    {
        // The packet borrows the caller's bytes: it gets no buffer reference, so av_packet_free
        // leaves them alone, and they have to stay valid until av_write_frame returns.
        AVPacket* packet = av_packet_alloc();
        packet->data = const_cast<uint8_t*>(data);
        packet->size = size;
        // Decoding and presentation order are taken to be the same, so pictures must arrive
        // without reordering.
        packet->pts = packet->dts = frames++;
        packet->duration = 1;
        packet->flags = key ? AV_PKT_FLAG_KEY : 0;
        av_packet_rescale_ts(packet, AVRational{1, kFps}, stream->time_base);
        // Goes straight to the muxer without the interleaving queue, which is enough for a single
        // stream.
        if (av_write_frame(format, packet) < 0)
            Fail("the baseline's muxer failed");
        av_packet_free(&packet);
    }
    // The order is fixed: the trailer writes the AVI index through the file, so the file can be
    // closed only afterwards, and the context that holds both goes last.
    ~AviOut()
    {
        av_write_trailer(format);
        avio_closep(&format->pb);
        avformat_free_context(format);
    }
};

/** The same pictures in the same order as the recording holds them. */
template <typename Each>
void EachPicture(const std::vector<sim::EncodedPicture>& loop, int pictures, Each each)
{
    for (int i = 0; i < pictures; ++i)
        each(loop[static_cast<size_t>(i % kLoopPictures)]);
}

// The count is taken before the destructor of out finishes the file, but that still happens inside
// the call, so writing the index is part of the measured time.
size_t Remux(const std::vector<sim::EncodedPicture>& loop, int pictures, const std::string& path)
{
    AviOut out(path, AV_CODEC_ID_H264, kWidth, kHeight);
    EachPicture(loop, pictures, [&](const sim::EncodedPicture& p) {
        out.write(p.bytes.data(), static_cast<int>(p.bytes.size()), p.keyFrame);
    });
    return static_cast<size_t>(out.frames);
}

size_t BareTranscode(const std::vector<sim::EncodedPicture>& loop, int pictures, const std::string& path)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    AVCodecContext* decoder = avcodec_alloc_context3(codec);
    // One thread also rules out frame threading, which delays output; the loop below expects each
    // packet sent to give its picture at once.
    decoder->thread_count = 1;
    if (avcodec_open2(decoder, codec, nullptr) < 0)
        Fail("no H.264 decoder");
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scaler = nullptr;
    std::vector<uint8_t> bgrx(static_cast<size_t>(kWidth) * kHeight * 4);
    tjhandle encoder = tjInitCompress();
    // The largest size a 4:2:2 JPEG of these dimensions can take. TJFLAG_NOREALLOC forbids
    // TurboJPEG to grow the buffer, so it must hold any result from the start.
    unsigned long capacity = tjBufSize(kWidth, kHeight, TJSAMP_422);
    unsigned char* jpeg = tjAlloc(static_cast<int>(capacity));
    AviOut out(path, AV_CODEC_ID_MJPEG, kWidth, kHeight);
    EachPicture(loop, pictures, [&](const sim::EncodedPicture& p) {
        packet->data = const_cast<uint8_t*>(p.bytes.data());
        packet->size = static_cast<int>(p.bytes.size());
        // A picture that does not come out is left uncounted, and main notices the gap: 14999 of
        // 15000 ends the bench.
        if (avcodec_send_packet(decoder, packet) < 0 || avcodec_receive_frame(decoder, frame) < 0)
            return;
        // The scaler is rebuilt only when a parameter changes, so pictures of one size and format
        // share a single context.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      kWidth, kHeight, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        uint8_t* planes[1] = {bgrx.data()};
        const int pitches[1] = {kWidth * 4};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, pitches);
        // Goes in as the buffer's capacity and comes back as the JPEG's length, so it is set anew
        // for each picture.
        unsigned long size = capacity;
        // BGRX reads the same four-byte pixels the scaler wrote as BGRA and ignores the fourth
        // byte. A JPEG depends on no other picture, so each is written as a key picture.
        if (tjCompress2(encoder, bgrx.data(), kWidth, kWidth * 4, kHeight, TJPF_BGRX, &jpeg, &size, TJSAMP_422, 85,
                        TJFLAG_NOREALLOC) == 0)
            out.write(jpeg, static_cast<int>(size), true);
    });
    const size_t written = static_cast<size_t>(out.frames);
    tjFree(jpeg);
    tjDestroy(encoder);
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&decoder);
    return written;
}

/** One export by the job; the pictures of the file it wrote (counted by the job's signal). */
size_t JobExport(uint16_t port, int pictures, const std::string& path)
{
    // The job keeps a pointer to the manager, so the manager is declared first and destroyed last.
    DescribeManager_ manager;
    ExporterSourceOperator2 job(&manager);
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    size_t taken = 0;
    int errors = 0;
    job.signalPacketTime.connect([&](double) { ++taken; });
    job.signalError.connect([&](int) { ++errors; });
    // The flag changes under the mutex the waiter holds while testing it, so the notification
    // cannot slip in between the test and the sleep.
    job.signalFinished.connect([&] {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
        changed.notify_all();
    });
    NetworkSourceInitData params;
    params.host = "127.0.0.1";
    params.port = port;
    params.user = kUser;
    params.setPassword(kPassword);
    params.channel = {1, 0};
    params.extra = "Bench camera";
    const double start = kRecordingStart.ToSeconds();
    // The span runs from the first picture to the last, not to the end of the last one's display:
    // 15000 pictures give 14999 / 25 = 599.96 s.
    job.exportRemoteClip(params, Utf8ToUtf16(path), start, (pictures - 1) / static_cast<double>(kFps), 0, 1);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // With the predicate, an export that finished before this wait returns at once; the two
        // hours bound one that never signals.
        if (!changed.wait_for(lock, std::chrono::hours(2), [&] { return finished; }))
            Fail("the export did not finish");
    }
    // The job is stopped and the manager closed before errors and taken are read.
    job.stopExport();
    manager.closeAll();
    if (errors)
        Fail("the export reported an error");
    return taken;
}

// One method under measurement. Its pass returns how many pictures it handled, which main compares
// with the recording's count.
struct Way {
    const char* name;
    std::function<size_t()> pass;
    // Starts at the largest double so that the first measured pass replaces it.
    double best = std::numeric_limits<double>::max();
};

} // namespace

int main(int argc, char** argv)
{
    // Lets the bench run without a display unless the caller chose a platform. Qt reads the
    // variable when the application object is built, so it has to be set before that.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv); // the captions' fonts
    const int minutes = EnvInt("WQ_EXPORT_BENCH_MINUTES", 10);
    const int rounds = EnvInt("WQ_BENCH_ROUNDS", 1);
    const int pictures = minutes * 60 * kFps;
    InitializeXmlLibrary();
    const boost::filesystem::path folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("wq-export-bench-%%%%-%%%%");
    boost::filesystem::create_directories(folder);
    const std::string ava = (folder / "rec.ava").string();
    const std::string pmf = (folder / "rec.pmf").string();
    const std::vector<sim::EncodedPicture> loop = WriteRecording(ava, pmf, pictures);
    const double megabytes = static_cast<double>(boost::filesystem::file_size(ava)) / 1e6;
    std::printf("H.264 1920x1080 at %d/s, %d minutes: %d pictures, %.1f MB recorded\n", kFps, minutes, pictures,
                megabytes);

    sim::StreamServiceOptions options;
    // The account and the channel {1, 0} must match what JobExport asks for, or the job gets no
    // stream.
    options.accounts = {{kUser, kPassword}};
    options.recordings.push_back({{1, 0}, ava, pmf});
    sim::StreamService service(options);
    // Port 0 lets the system pick a free port, which JobExport then learns from service.port().
    if (!service.start("127.0.0.1", 0))
        Fail("no stream port");

    const std::string jobPath = (folder / "job.avi").string();
    // The order matters: the report takes entry 0 as the job, 1 as the remux and 2 as the bare
    // transcoding when it forms its ratios.
    std::vector<Way> ways = {
        {"export job to AVI", [&] { return JobExport(service.port(), pictures, jobPath); }},
        {"FFmpeg remux to AVI", [&] { return Remux(loop, pictures, (folder / "remux.avi").string()); }},
        {"bare decode+JPEG+mux", [&] { return BareTranscode(loop, pictures, (folder / "bare.avi").string()); }},
    };
    // Each round runs the ways in turn, so a slow spell of the machine is less likely to hit just
    // one of them.
    for (int round = 0; round < rounds; ++round)
        for (Way& way : ways) {
            const Steady::time_point start = Steady::now();
            const size_t done = way.pass();
            const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
            // A pass that lost pictures did less work and its time would not compare, so the bench
            // ends without a report.
            if (done != static_cast<size_t>(pictures)) {
                std::fprintf(stderr, "%s handled %zu of %d pictures\n", way.name, done, pictures);
                return 1;
            }
            way.best = std::min(way.best, seconds);
        }
    for (const Way& way : ways) {
        std::printf("  %-24s %8.2f s %8.1f pictures/s", way.name, way.best, pictures / way.best);
        // Ratios of seconds, so more than 1 means that the job is slower: 30 s against 20 s prints
        // 1.50x.
        if (&way == &ways[0])
            std::printf("  %.2fx FFmpeg remux  %.2fx bare transcoding", way.best / ways[1].best, way.best / ways[2].best);
        std::printf("\n");
    }
    service.stop();
    // Takes the error so that a failed cleanup does not throw after the results are out.
    boost::system::error_code ignored;
    boost::filesystem::remove_all(folder, ignored);
    TerminateXmlLibrary();
    return 0;
}
