// Writes and then reads back a recording of realistic GOPs through the library, and the same
// payload bytes with plain buffered fwrite/fread, and prints the rates side by side. The files
// live in a temporary folder that is removed afterwards. Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_MB (payload megabytes, default 256), WQ_BENCH_ROUNDS (default 5; the
// best round of each operation is reported), WQ_BENCH_DIR (parent of the temporary folder).

#include "avaf/element.h"
#include "avaf/reader.h"
#include "avaf/writer.h"

#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace wq;
using Clock = std::chrono::steady_clock;

struct Frame {
    bool key;
    uint32_t size;
    TimeValue time;
};

constexpr int kFps = 15;
constexpr int32_t kStart = 1500000000;

/** One key frame of 50-150 KB and 14 P frames of 5-20 KB per second: about 2 Mbit/s. */
std::vector<Frame> MakeFrames(uint64_t totalBytes)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> iSize(50 * 1024, 150 * 1024), pSize(5 * 1024, 20 * 1024);
    std::vector<Frame> frames;
    uint64_t bytes = 0;
    for (int32_t second = 0; bytes < totalBytes; ++second) {
        for (int i = 0; i < kFps && bytes < totalBytes; ++i) {
            const bool key = i == 0;
            const uint32_t size = key ? iSize(random) : pSize(random);
            frames.push_back({key, size, TimeValue(kStart + second, i * (1000000 / kFps))});
            bytes += size;
        }
    }
    return frames;
}

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

class TempFolder {
public:
    TempFolder()
    {
        const char* parent = std::getenv("WQ_BENCH_DIR");
        std::string pattern =
            ((parent && *parent) ? std::filesystem::path(parent) : std::filesystem::temp_directory_path()) /
            "avaf-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        m_path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string file(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

/** Before each timed step: no old file to truncate and no dirty pages of an earlier step left to
 *  write back, so that both sides start from the same state. */
void Settle(const std::string& removePath)
{
    if (!removePath.empty()) {
        std::filesystem::remove(removePath);
        std::filesystem::remove(removePath + ".pmf");
    }
    ::sync();
}

double LibraryWrite(const std::string& path, const std::vector<Frame>& frames, const SharedBytes& media)
{
    Settle(path);
    const auto start = Clock::now();
    AVAFUnlimitedWriter writer;
    if (writer.open(path, path + ".pmf", ChannelOf(1, 0), nullptr, false) != avaf_result::kSuccess) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        std::exit(1);
    }
    AVAFGOPHeader format;
    format.codec = 'H';
    format.fps = kFps;
    format.width = 1280;
    format.height = 720;
    bool first = true;
    for (const Frame& f : frames) {
        auto packet = std::make_shared<AVAFVideoPacket>();
        packet->setPacketType(f.key ? kPacketVideoI : kPacketVideoP);
        packet->pkt_time = f.time;
        packet->setPayload(media, f.size); // every packet shares one buffer of media bytes
        const AVAFResult r = first ? writer.appendPacket(format, packet) : writer.appendPacket(packet);
        first = false;
        if (r == avaf_result::kIoError || r == avaf_result::kFormatError || r == avaf_result::kInvalidPacket) {
            std::fprintf(stderr, "write failed: %d\n", r);
            std::exit(1);
        }
    }
    writer.close();
    return Seconds(start);
}

double LibraryRead(const std::string& path, const std::vector<Frame>& frames)
{
    Settle("");
    const auto start = Clock::now();
    AVAFReader reader;
    if (reader.Open(path, path + ".pmf", nullptr) != avaf_result::kSuccess ||
        reader.Seek(TimeValue(kStart - 1, 0), 'F', PacketFilter::AllPackets()) != avaf_result::kSuccess) {
        std::fprintf(stderr, "cannot open or position %s\n", path.c_str());
        std::exit(1);
    }
    size_t count = 0;
    uint64_t bytes = 0;
    for (;;) {
        std::unique_ptr<AVAFPacket> packet;
        const AVAFResult r = reader.ReadPacket(packet);
        if (r == avaf_result::kNoMore)
            break;
        if (!packet) {
            std::fprintf(stderr, "read failed: %d after %zu packets\n", r, count);
            std::exit(1);
        }
        ++count;
        bytes += packet->payload_len;
    }
    reader.Close();
    const double s = Seconds(start);
    uint64_t expected = 0;
    for (const Frame& f : frames)
        expected += f.size;
    if (count != frames.size() || bytes != expected) {
        std::fprintf(stderr, "read back %zu packets / %llu bytes, wrote %zu / %llu\n", count,
                     static_cast<unsigned long long>(bytes), frames.size(), static_cast<unsigned long long>(expected));
        std::exit(1);
    }
    return s;
}

double PlainWrite(const std::string& path, const std::vector<Frame>& frames, const SharedBytes& media)
{
    Settle(path);
    const auto start = Clock::now();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::exit(1);
    for (const Frame& frame : frames)
        if (std::fwrite(media.get(), 1, frame.size, f) != frame.size)
            std::exit(1);
    std::fclose(f);
    return Seconds(start);
}

double PlainRead(const std::string& path, const std::vector<Frame>& frames)
{
    Settle("");
    const auto start = Clock::now();
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        std::exit(1);
    // One buffer for every frame: the cheapest a sequential reader can be.
    std::unique_ptr<char[]> buffer(new char[150 * 1024]);
    for (const Frame& frame : frames)
        if (std::fread(buffer.get(), 1, frame.size, f) != frame.size)
            std::exit(1);
    std::fclose(f);
    return Seconds(start);
}

int EnvInt(const char* name, int fallback)
{
    const char* v = std::getenv(name);
    return v && std::atoi(v) > 0 ? std::atoi(v) : fallback;
}

} // namespace

int main()
{
    // The writer and reader log a line now and then; the benchmark measures the I/O, not them.
    log4cpp::Category::getRoot().setPriority(log4cpp::Priority::ERROR);
    const uint64_t totalBytes = static_cast<uint64_t>(EnvInt("WQ_BENCH_MB", 256)) * 1024 * 1024;
    const int rounds = EnvInt("WQ_BENCH_ROUNDS", 5);
    const std::vector<Frame> frames = MakeFrames(totalBytes);
    SharedBytes media = MakeBytes(150 * 1024);
    std::mt19937 random(11);
    for (size_t i = 0; i < 150 * 1024; ++i)
        media[i] = static_cast<char>(random());

    TempFolder dir;
    const std::string recording = dir.file("bench.ava");
    const std::string plain = dir.file("plain.bin");
    double best[4] = {1e9, 1e9, 1e9, 1e9}; // library write, plain write, library read, plain read
    for (int round = 0; round < rounds; ++round) {
        best[1] = std::min(best[1], PlainWrite(plain, frames, media));
        best[0] = std::min(best[0], LibraryWrite(recording, frames, media));
        best[3] = std::min(best[3], PlainRead(plain, frames));
        best[2] = std::min(best[2], LibraryRead(recording, frames));
    }
    const double mb = static_cast<double>(totalBytes) / (1024.0 * 1024.0);
    const auto fileMb = static_cast<double>(std::filesystem::file_size(recording)) / (1024.0 * 1024.0);
    std::printf("recording: %zu frames, %.0f MB of media in %.1f MB of file (+ %.1f MB index), best of %d\n",
                frames.size(), mb, fileMb,
                static_cast<double>(std::filesystem::file_size(recording + ".pmf")) / (1024.0 * 1024.0), rounds);
    // slowdown: the library's time over plain I/O's time for the same bytes (target: 1.5 at most).
    std::printf("%-8s %14s %14s %10s\n", "", "library MB/s", "plain MB/s", "slowdown");
    std::printf("%-8s %14.0f %14.0f %10.2f\n", "write", mb / best[0], mb / best[1], best[0] / best[1]);
    std::printf("%-8s %14.0f %14.0f %10.2f\n", "read", mb / best[2], mb / best[3], best[2] / best[3]);
    return 0;
}
