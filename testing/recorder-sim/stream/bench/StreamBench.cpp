// Recorded video streamed from the simulator to the client on loopback (playback to the end of
// the stream), beside a plain TCP copy of the same bytes, sent one message at a time as the
// simulator sends them, in the same run. Both report frames/s and MB/s of those bytes. And the
// recording ring (sixteen cameras, a minute, in the writer's steps) beside plain files of the
// same pictures: camera-seconds recorded per second and MB/s.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <ace/INET_Addr.h>
#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include "xutil/xml_routine.h"

#include "avaf/reader.h"
#include "testing/recorder-sim/stream/RecordingRing.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestPictures.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "wqsp2/wqcp2_req_message.h"
#include "wqsp2/wqsp2_client.h"
#include "wqsp2/wqsp2_stream_message.h"

using namespace wq;

namespace {

// Time limit handed to each client call, so that a stream that breaks off ends the benchmark with
// an error instead of hanging it.
const TimeValue kLimit(10, 0);
// A transaction id of the form the client makes (36 characters).
const std::string kTid = "0b8a1f2e-3c4d-11ee-9a7b-0242ac120002";

// The position in kVariants is the first argument of the playback and copy benchmarks.
struct Variant {
    char codec;
    int width;
    int height;
};
// Motion JPEG gives large pictures (bytes dominate), H.264 small ones (messages dominate).
const Variant kVariants[] = {{'J', 640, 480}, {'H', 320, 240}};

/** One recording per variant, written once, and the bytes the simulator sends for its playback. */
struct Recording {
    std::string ava;
    std::string pmf;
    TimeValue first;
    // In sending order: one video header, the packets, then the end-of-stream code.
    std::vector<PduBytes> messages;
    // Sum over all messages, header and end included; the plain copy counts its received bytes
    // against it.
    size_t bytes = 0;
    // Packets only, without the header and the end message.
    size_t frames = 0;
};

// Scratch folder shared by all benchmarks; empty until the first of them needs it, and removed by
// main.
boost::filesystem::path& Folder()
{
    static boost::filesystem::path folder;
    return folder;
}

/** Reads the recording with the reader and marshals each packet as the simulator's playback
 *  does (one video header first), handing each message on; the count of packets. */
template <typename Take>
size_t ReadAsTheSimulatorDoes(const Recording& r, Take take);

// Writes the variant's recording on first use and returns the same object from then on, so the
// reference stays valid for the whole run. A filled `ava` marks an entry as made. Nothing locks
// the table; the benchmarks call this before they start a sender thread.
const Recording& RecordingFor(int variant)
{
    static Recording recordings[std::size(kVariants)];
    Recording& r = recordings[variant];
    if (!r.ava.empty())
        return r;
    if (Folder().empty()) {
        // unique_path puts a random hexadecimal digit in place of each percent sign, which keeps
        // runs apart.
        Folder() = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("wq-stream-bench-%%%%");
        boost::filesystem::create_directories(Folder());
    }
    const Variant& v = kVariants[variant];
    sim::TestRecordingSpec spec;
    spec.avaPath = (Folder() / (std::string("v") + v.codec + ".ava")).string();
    spec.pmfPath = (Folder() / (std::string("v") + v.codec + ".pmf")).string();
    spec.codec = v.codec;
    spec.width = v.width;
    spec.height = v.height;
    spec.fps = 25;
    spec.gopSize = 25;
    spec.seconds = 20;
    // Without event packets, the count of packets equals the count of video frames that the client
    // is checked against: 20 s at 25 fps, 500 frames.
    spec.events = false;
    const auto content = sim::WriteTestRecording(spec);
    r.ava = spec.avaPath;
    r.pmf = spec.pmfPath;
    r.first = content.videoTimes.front();

    r.frames = ReadAsTheSimulatorDoes(r, [&r](PduBytes pdu) {
        r.messages.push_back(std::move(pdu));
        return true;
    });
    // The reader yields only packets, so the closing message (stream code 1, end of stream) is
    // added by hand.
    WQSP2StreamCodeMessage end;
    end.tid = kTid;
    end.status_code = 200;
    end.code = 1;
    r.messages.push_back(end.marshal());
    for (const auto& m : r.messages)
        r.bytes += m.length;
    return r;
}

template <typename Take>
size_t ReadAsTheSimulatorDoes(const Recording& r, Take take)
{
    // A recording that cannot be opened or positioned counts as no packets, and `take` is not
    // called.
    AVAFReader reader;
    if (reader.Open(r.ava, r.pmf, nullptr) != avaf_result::kSuccess ||
        reader.Seek(r.first, 'F', PacketFilter::AllPackets()) != avaf_result::kSuccess)
        return 0;
    bool headerSent = false;
    size_t packets = 0;
    for (;;) {
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult result = reader.ReadPacket(packet);
        // A changed format or a new group still comes with a packet and is no reason to stop; any
        // other result, or no packet, ends the reading.
        if (!packet || (result != avaf_result::kSuccess && result != avaf_result::kFormatChanged &&
                        result != avaf_result::kNewGopBegan))
            break;
        // The header is built once the first packet has been read, from the reader's current
        // group, and still goes out ahead of that packet.
        if (!headerSent) {
            const AVAFGOPHeader& g = reader.CurrentGopHeader();
            WQRP2VHeaderMessage h;
            h.tid = kTid;
            h.status_code = 200;
            h.codec = g.codec;
            h.fps = g.fps;
            h.width = g.width;
            h.height = g.height;
            if (!take(h.marshal()))
                return packets;
            headerSent = true;
        }
        WQRP2PacketMessage p;
        p.tid = kTid;
        p.status_code = 200;
        p.packet = std::shared_ptr<AVAFPacket>(std::move(packet));
        // A false from `take` ends the reading at once, and the refused packet is not counted.
        if (!take(p.marshal()))
            return packets;
        ++packets;
    }
    return packets;
}

// Both loopback benchmarks report through this with the recording's own totals, so their figures
// compare directly. The library divides a rate counter by the measured time: 10 passes of 500
// frames in 2 s show as 2500 frames/s. MB here is 1e6 bytes, while the label counts in units of
// 1024.
void Report(benchmark::State& state, const Recording& r, const std::string& label = std::string())
{
    const double passes = static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(passes * static_cast<double>(r.frames), benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(passes * static_cast<double>(r.bytes) / 1e6, benchmark::Counter::kIsRate);
    state.SetLabel(std::string(1, kVariants[state.range(0)].codec) + " " + std::to_string(r.frames) + " frames, " +
                   std::to_string(r.bytes / 1024) + " KiB a pass" + label);
}

// Service, connection and sign-in are set up once, outside the timed loop. Each pass then plays
// the whole recording over the same session, from the playback request to the answer to stop.
void BM_ClientPlayback(benchmark::State& state)
{
    const Recording& r = RecordingFor(static_cast<int>(state.range(0)));
    sim::StreamServiceOptions options;
    options.paceLive = false;
    options.accounts = {{kTid, kTid}};
    // Recorded streams are unpaced by default, so the client's reading sets the speed.
    options.recordings.push_back({{1, 0}, r.ava, r.pmf});
    sim::StreamService service(options);
    if (!service.start("127.0.0.1", 0)) {
        state.SkipWithError("no stream port");
        return;
    }
    auto client = CreateWQSP2Client();
    if (!client->connect(ACE_INET_Addr(service.port(), "127.0.0.1"), &kLimit) ||
        client->auth(kTid, kTid, &kLimit, false).status != 200) {
        state.SkipWithError("no session");
        return;
    }
    // Parts of the pass time, also reported as averages per pass: the wait for the playback answer
    // and the stop call.
    double startSeconds = 0, stopSeconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (client->playback({1, 0}, r.first, 'F', play_speed::kX1, false, true, true, false, false, &kLimit).status !=
            200) {
            state.SkipWithError("playback refused");
            return;
        }
        const auto t1 = std::chrono::steady_clock::now();
        startSeconds += std::chrono::duration<double>(t1 - t0).count();
        size_t frames = 0;
        for (;;) {
            AVAFElementPtr frame;
            if (!client->readFrame(frame, &kLimit) || !frame) {
                state.SkipWithError("stream broke off");
                return;
            }
            // The end-of-stream code reaches the reader as a notification packet. Elements that
            // are neither this nor a video packet are passed over.
            if (frame->typeId() == typeid(AVAFNotificationPacket))
                break;
            if (frame->typeId() == typeid(AVAFVideoPacket))
                ++frames;
        }
        // A pass that lost or repeated frames would give a meaningless rate, so it fails the
        // benchmark.
        if (frames != r.frames) {
            state.SkipWithError("frames lost");
            return;
        }
        const auto t2 = std::chrono::steady_clock::now();
        // Ends the playback so that the next pass can ask for a new one on the same connection.
        client->stop(&kLimit);
        stopSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count();
    }
    state.counters["start_ms"] = startSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["stop_ms"] = stopSeconds * 1000 / static_cast<double>(state.iterations());
    client->close();
    Report(state, r);
}

// Repeats until everything is out, since send may take only part of the bytes. MSG_NOSIGNAL turns
// a closed peer into an error return instead of a SIGPIPE that would end the program.
bool SendAll(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        const ssize_t sent = ::send(fd, p, n, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        p += sent;
        n -= static_cast<size_t>(sent);
    }
    return true;
}

// One connection serves all passes; in each, a thread sends the recording's messages while the
// benchmark's own thread receives them.
void BM_PlainTcpCopy(benchmark::State& state)
{
    const Recording& r = RecordingFor(static_cast<int>(state.range(0)));
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener, 1);
    // The address was bound with port 0, so the port the system chose is read back for the connect
    // below.
    socklen_t length = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length);
    // Connecting before accepting works on one thread, because the kernel completes the handshake
    // for a listening socket.
    int in = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(in, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    int out = ::accept(listener, nullptr, nullptr);
    // Without Nagle's delay, small messages leave at once instead of waiting for earlier ones to
    // be acknowledged.
    const int on = 1;
    ::setsockopt(out, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::vector<uint8_t> buffer(256 * 1024);
    for (auto _ : state) {
        // Sending needs its own thread: a recording larger than the socket buffers would block a
        // sender that nobody reads from.
        std::thread sender([&] {
            if (state.range(1) == 0) {
                for (const auto& m : r.messages)
                    if (!SendAll(out, m.bytes.get(), m.length))
                        return;
                return;
            }
            ReadAsTheSimulatorDoes(r, [out](const PduBytes& pdu) { return SendAll(out, pdu.bytes.get(), pdu.length); });
            // ReadAsTheSimulatorDoes stops after the last packet. The end message brings the total
            // to r.bytes, without which the receiver would go on waiting.
            const PduBytes& end = r.messages.back();
            SendAll(out, end.bytes.get(), end.length);
        });
        size_t received = 0;
        // The connection stays open between passes, so the byte count, not a close, marks the end
        // of a pass.
        while (received < r.bytes) {
            const ssize_t n = ::recv(in, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            received += static_cast<size_t>(n);
        }
        // The sender must be done before the next pass starts another one on the same socket, or
        // their bytes could mix.
        sender.join();
        if (received != r.bytes) {
            state.SkipWithError("copy broke off");
            break;
        }
    }
    ::close(in);
    ::close(out);
    ::close(listener);
    Report(state, r, state.range(1) == 0 ? ", marshalled beforehand" : ", read and marshalled while sent");
}

// ---- the recording ring -------------------------------------------------------------------

constexpr int kRingCameras = 16;
// Both ring benchmarks cut this minute into 60 * 5 = 300 steps of 0.2 s, with 5 pictures per
// camera in each.
constexpr int kRingSeconds = 60;
constexpr int kRingFps = 25;

/** What the simulator's live streams send: four seconds of its 25 fps test camera, once. */
std::shared_ptr<const std::vector<sim::EncodedPicture>> RingLoop()
{
    // Encoded by the first call and shared afterwards; both callers make that call outside their
    // timed part. The 100 pictures are four groups of 25, so the loop starts again on a key
    // picture.
    static const auto loop = [] {
        sim::TestPictureEncoder encoder('H', 160, 120, kRingFps, kRingFps);
        auto pictures = std::make_shared<std::vector<sim::EncodedPicture>>();
        for (int i = 0; i < 4 * kRingFps; ++i)
            pictures->push_back(encoder.next());
        return pictures;
    }();
    return loop;
}

/** A fresh folder for one pass of a ring benchmark. */
boost::filesystem::path RingFolder(const char* name)
{
    if (Folder().empty())
        Folder() = boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("wq-stream-bench-%%%%%%");
    const boost::filesystem::path folder = Folder() / name;
    // What an earlier pass left is removed, so that each pass starts from nothing;
    // create_directories also makes the parent folder when it is new.
    boost::filesystem::remove_all(folder);
    boost::filesystem::create_directories(folder);
    return folder;
}

// `bytes` is already the sum over all passes, unlike the per-pass sizes in Report(). The recorded
// time is worked out here: 16 cameras * 60 s = 960 camera-seconds a pass.
void ReportRing(benchmark::State& state, size_t bytes)
{
    const double recorded = double(kRingCameras) * kRingSeconds * double(state.iterations());
    state.counters["camera_s_per_s"] = benchmark::Counter(recorded, benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6, benchmark::Counter::kIsRate);
}

/** The ring records a minute of sixteen cameras in the steps its writer takes (0.2 s). */
void BM_RingRecording(benchmark::State& state)
{
    size_t bytes = 0;
    for (auto _ : state) {
        // Emptying the folder, encoding the loop and setting up the ring stay out of the measured
        // time.
        state.PauseTiming();
        sim::RecordingRingOptions options;
        options.folder = RingFolder("ring").string();
        options.channelCount = kRingCameras;
        options.pictures = RingLoop();
        options.fps = kRingFps;
        sim::RecordingRing ring(options);
        const TimeValue start(1300000000, 0);
        ring.startManual(start);
        state.ResumeTiming();
        // The loop hands the ring its time, so a minute is recorded as fast as the ring can write:
        // step 7 is 1 s + 2 * 0.2 s = 1.4 s, step 300 is 60 s.
        for (int step = 1; step <= kRingSeconds * 5; ++step)
            ring.advanceTo(start + TimeValue(step / 5, (step % 5) * 200000));
        // Stopping belongs to the recording and is timed; the size is read with the clock paused.
        ring.stop();
        state.PauseTiming();
        bytes += size_t(ring.ownedBytes());
        state.ResumeTiming();
    }
    ReportRing(state, bytes);
}

/** The baseline: the same pictures appended to one plain file per camera in the same steps. */
void BM_RingPlainFiles(benchmark::State& state)
{
    const auto& loop = *RingLoop();
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const boost::filesystem::path folder = RingFolder("plain");
        std::vector<std::FILE*> files;
        for (int c = 0; c < kRingCameras; ++c)
            files.push_back(std::fopen((folder / ("ch" + std::to_string(c))).c_str(), "wb"));
        state.ResumeTiming();
        // Index of the step's first picture, the same for all cameras. It grows by 5 a step, so
        // step 21 starts at 100, which wraps to picture 0 of the loop.
        size_t picture = 0;
        for (int step = 1; step <= kRingSeconds * 5; ++step, picture += kRingFps / 5)
            for (std::FILE* f : files)
                for (int i = 0; i < kRingFps / 5; ++i) {
                    const auto& p = loop[(picture + size_t(i)) % loop.size()].bytes;
                    std::fwrite(p.data(), 1, p.size(), f);
                    bytes += p.size();
                }
        // Closing is timed, because stdio writes out its buffered bytes only then.
        for (std::FILE* f : files)
            std::fclose(f);
    }
    ReportRing(state, bytes);
}

} // namespace

// Benchmarks run in the order of registration, so the baseline's figures stand right above the
// ring's.
BENCHMARK(BM_RingPlainFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RingRecording)->Unit(benchmark::kMillisecond);

// Second argument 0: the copy sends bytes marshalled beforehand; 1: its sender reads and
// marshals them as the simulator does, so that the client's pass can be set beside the part
// of it that is the simulator's own work.
BENCHMARK(BM_PlainTcpCopy)->ArgsProduct({{0, 1}, {0, 1}})->UseRealTime()->Unit(benchmark::kMillisecond);
// The arguments 0 and 1 pick the variant. Real time is measured because much of the work runs on
// the simulator's threads, which the benchmark thread's CPU time would miss.
BENCHMARK(BM_ClientPlayback)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The XML library must be up before the simulator and client run, and is shut down only after
    // all benchmarks are done.
    wq::InitializeXmlLibrary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!Folder().empty()) {
        // With an error code, remove_all does not throw, so a folder that cannot be removed does
        // not fail the run.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(Folder(), ignored);
    }
    wq::TerminateXmlLibrary();
    return 0;
}
