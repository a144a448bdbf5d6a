// Recorded 1080p video through the sources as fast as they go, beside their plain baselines in
// the same run: the simulator's playback read by the network source beside the stream client
// alone, and a local recording file read by the file source beside the recording-file reader
// alone and plain reads of the file's bytes. Prints pictures per second, MB per second and each
// source's time against its baselines. Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_ROUNDS (default 5; the best round of each way is reported).

#include "avaf/reader.h"
#include "sdrv/stream_source/AVAFSource.h"
#include "sdrv/stream_source/NetworkSourceInitData.h"
#include "sdrv/stream_source/StreamData.h"
#include "sdrv/stream_source/WQSP2Source.h"
#include "testing/recorder-sim/stream/StreamService.h"
#include "testing/recorder-sim/stream/TestRecording.h"
#include "wqsp2/wqsp2_client.h"
#include "xutil/wq_unicode.h"
#include "xutil/xml_routine.h"

#include <ace/INET_Addr.h>
#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace wq;

namespace {

using Steady = std::chrono::steady_clock;
// Handed by address to the bare client's calls from connect to readFrame; the two sources are
// given no limit here.
const TimeValue kLimit(30, 0);
constexpr char kUser[] = "bench";
constexpr char kPassword[] = "bench";

// The codec letter also goes into the recording's file names, so the variants can share one
// folder: 'H' gives vH.ava and 'J' gives vJ.ava.
struct Variant {
    const char* title;
    char codec;
    int seconds;
    int bitRate;
};

// A pass has to start again from the first picture each time it is called, since Measure calls it
// once per round plus the warm-up. The best time starts at the largest double, so the first
// measured round always replaces it.
struct Way {
    const char* name;
    std::function<size_t()> pass; //< pictures read in one pass
    double best = std::numeric_limits<double>::max();
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "source_bench: %s\n", what);
    std::exit(1);
}

/** Runs every way once to warm up, then `rounds` rounds of all ways in turn (so that each sees
 *  the same machine load); keeps each way's best time. */
void Measure(std::vector<Way>& ways, int rounds, size_t pictures)
{
    // Round -1 is the warm-up: with 5 rounds each pass runs six times and the last five count.
    for (int round = -1; round < rounds; ++round)
        for (Way& way : ways) {
            const Steady::time_point start = Steady::now();
            const size_t read = way.pass();
            const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
            // A pass that read fewer or more pictures did different work, so its time could not be
            // compared; the bench ends, even in the warm-up.
            if (read != pictures) {
                std::fprintf(stderr, "%s read %zu of %zu pictures\n", way.name, read, pictures);
                std::exit(1);
            }
            if (round >= 0)
                way.best = std::min(way.best, seconds);
        }
}

void Print(const Way& way, size_t pictures, double megabytes, const std::vector<const Way*>& baselines)
{
    // The megabytes are the recording file's size for every way, the network ones included. 500
    // pictures in a best time of 0.5 s print as 1000.0 pictures/s.
    std::printf("  %-28s %9.1f pictures/s %8.1f MB/s", way.name, pictures / way.best, megabytes / way.best);
    // Above 1 means slower than the baseline: 0.6 s against 0.5 s prints 1.20x.
    for (const Way* baseline : baselines)
        std::printf("  %.2fx %s", way.best / baseline->best, baseline->name);
    std::printf("\n");
}

// Connections and files are opened once, outside the timing, and reused by every pass. The passes
// capture these locals by reference, so they may only run before this function returns.
void Run(const Variant& v, const boost::filesystem::path& folder, int rounds)
{
    sim::TestRecordingSpec spec;
    spec.avaPath = (folder / (std::string("v") + v.codec + ".ava")).string();
    spec.pmfPath = (folder / (std::string("v") + v.codec + ".pmf")).string();
    spec.codec = v.codec;
    spec.width = 1920;
    spec.height = 1080;
    spec.fps = 25;
    spec.gopSize = 25;
    spec.seconds = v.seconds;
    spec.events = false;
    spec.bitRate = v.bitRate;
    const sim::TestRecordingContent content = sim::WriteTestRecording(spec);
    // What was really written is the count that every pass must reach.
    const size_t pictures = content.videoTimes.size();
    const double first = content.videoTimes.front().ToSeconds();
    const double megabytes = static_cast<double>(boost::filesystem::file_size(spec.avaPath)) / 1e6;
    std::printf("%s 1920x1080, %zu pictures, %.1f MB recorded (%.0f KB a picture)\n", v.title, pictures, megabytes,
                megabytes * 1000 / pictures);

    sim::StreamServiceOptions options;
    options.accounts = {{kUser, kPassword}};
    options.recordings.push_back({{1, 0}, spec.avaPath, spec.pmfPath});
    sim::StreamService service(options);
    // Port 0 lets the system pick a free port; the clients below ask the service which one it got.
    if (!service.start("127.0.0.1", 0))
        Fail("no stream port");

    auto client = CreateWQSP2Client();
    if (!client->connect(ACE_INET_Addr(service.port(), "127.0.0.1"), &kLimit) ||
        client->auth(kUser, kPassword, &kLimit, false).status != 200)
        Fail("no client session");
    const auto clientPass = [&] {
        TimeValue from;
        from.SetSeconds(first);
        // An earlier pass may have left the client in another state, so it is stopped before the
        // next playback is requested. This is part of the measured time.
        if (client->state() != 'C')
            client->stop(&kLimit);
        if (client->playback({1, 0}, from, 'F', 1, true, true, false, false, false, &kLimit).status != 200)
            Fail("playback refused");
        size_t read = 0;
        for (;;) {
            AVAFElementPtr frame;
            if (!client->readFrame(frame, &kLimit) || !frame)
                Fail("the client's stream broke off");
            // The notification packet marks the end of the playback here. Other elements are read
            // but add 0 to the count.
            if (frame->typeId() == typeid(AVAFNotificationPacket))
                return read;
            read += frame->typeId() == typeid(AVAFVideoPacket);
        }
    };

    WQSP2Source network;
    NetworkSourceInitData params;
    params.host = "127.0.0.1";
    params.port = service.port();
    params.user = kUser;
    params.setPassword(kPassword);
    params.channel = {1, 0};
    network.setParameters(params);
    if (network.connect() != 0)
        Fail("the network source did not connect");
    const auto networkPass = [&] {
        if (network.seek(first, 1, 1, false, false) != 0)
            Fail("the network source's playback was refused");
        size_t read = 0;
        for (;;) {
            std::shared_ptr<StreamData> record;
            const int32_t result = network.readFrame(record);
            // A timeout is no failure: it brings the loop round to ask again, as does a result
            // without a record.
            if (result != 0 && result != SourceInterface::RET_TIMEOUT)
                Fail("the network source's stream broke off");
            if (!record)
                continue;
            if (record->type == StreamData::kEndOfStream)
                return read;
            read += record->type == StreamData::kVideo;
        }
    };

    // Allocated once, so that no pass pays for it.
    std::vector<char> buffer(1 << 20);
    const auto plainPass = [&] {
        const int fd = ::open(spec.avaPath.c_str(), O_RDONLY);
        size_t bytes = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            bytes += static_cast<size_t>(n);
        ::close(fd);
        // No pictures are parsed here, so the expected count stands for a complete read. A short
        // read, or a file that did not open (read fails at once and bytes stays 0), returns 0 and
        // Measure ends the bench.
        return bytes == boost::filesystem::file_size(spec.avaPath) ? pictures : 0;
    };

    AVAFReader reader;
    if (reader.Open(spec.avaPath, spec.pmfPath, nullptr) != avaf_result::kSuccess)
        Fail("the reader did not open the recording");
    const auto readerPass = [&] {
        // All packets are asked for, not just pictures, so the count below has to pick out the
        // video packets.
        if (reader.Seek(content.videoTimes.front(), 'F', PacketFilter::AllPackets()) != avaf_result::kSuccess)
            Fail("the reader did not seek");
        size_t read = 0;
        for (;;) {
            std::unique_ptr<AVAFPacket> packet;
            const AVAFResult r = reader.ReadPacket(packet);
            // A changed format or a new GOP still comes with a packet to count. Any other result
            // ends the pass, so a read error shows up in Measure as a wrong number of pictures.
            if (!packet || (r != avaf_result::kSuccess && r != avaf_result::kFormatChanged &&
                            r != avaf_result::kNewGopBegan))
                return read;
            read += packet->typeId() == typeid(AVAFVideoPacket);
        }
    };

    AVAFSource file;
    file.setParameters(Utf8ToUtf16(spec.avaPath), Utf8ToUtf16(spec.pmfPath));
    if (file.connect() != 0)
        Fail("the file source did not open the recording");
    const auto filePass = [&] {
        if (file.seek(first, 1, 1, false, false) != 0)
            Fail("the file source did not seek");
        size_t read = 0;
        for (;;) {
            std::shared_ptr<StreamData> record;
            // Unlike in the network pass, any result but 0 is fatal here; a 0 without a record is
            // just passed over.
            if (file.readFrame(record) != 0)
                Fail("the file source failed");
            if (record && record->type == StreamData::kEndOfStream)
                return read;
            read += record && record->type == StreamData::kVideo;
        }
    };

    // The Print calls below pick the ways by index, so a change of order must be made there too.
    std::vector<Way> ways = {{"stream client alone", clientPass},
                             {"network source", networkPass},
                             {"plain file reads", plainPass},
                             {"recording-file reader alone", readerPass},
                             {"file source", filePass}};
    Measure(ways, rounds, pictures);
    Print(ways[0], pictures, megabytes, {});
    Print(ways[1], pictures, megabytes, {&ways[0]});
    Print(ways[2], pictures, megabytes, {});
    Print(ways[3], pictures, megabytes, {&ways[2]});
    // Two baselines: the first ratio is against the bare reads, the second against the reader
    // alone.
    Print(ways[4], pictures, megabytes, {&ways[2], &ways[3]});

    // The service is still running here; as a local declared before the client and the source, it
    // is destroyed after them.
    reader.Close();
    network.disconnect();
    client->close();
}

} // namespace

int main()
{
    const char* roundsText = std::getenv("WQ_BENCH_ROUNDS");
    // Unset, zero, negative or non-numeric text all give 5 rounds.
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::atoi(roundsText) : 5;
    InitializeXmlLibrary();
    // Each % becomes a random hex digit, so runs at the same time get folders of their own.
    const boost::filesystem::path folder =
        boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("wq-source-bench-%%%%-%%%%");
    boost::filesystem::create_directories(folder);
    // H.264 at the bit rate of a recorder's 1080p stream, and Motion JPEG for large pictures.
    Run({"H.264", 'H', 20, 6000000}, folder, rounds);
    Run({"Motion JPEG", 'J', 8, 0}, folder, rounds);
    boost::system::error_code ignored;
    // With an error code passed in, a failed removal does not throw and the bench still ends
    // normally.
    boost::filesystem::remove_all(folder, ignored);
    TerminateXmlLibrary();
    return 0;
}
