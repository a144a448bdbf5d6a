// The recording-file clip writer (AVAExporter) exporting a clip whose range holds 1,000 alarms,
// beside the same export with no alarm in its range (the plain write: the pictures, the clip
// record and the index), in the same run and in the same folder. The alarms' rows go into the
// index after the clip's end; with a commit and a disk sync for each row they cost seconds on a
// disk, in one transaction about what one row costs. Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_ROUNDS (default 5; the best round of each export is reported),
// WQ_BENCH_DIR (the parent of the temporary folder, else $TMPDIR or /tmp: a disk, not a memory
// file system, shows what the syncs cost).

#include "avaf/records.h"
#include "platform/codec/VideoData.h"
#include "sdrv/export/AVAExporter.h"
#include "sdrv/stream_source/StreamData.h"

#include <boost/make_shared.hpp>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

using namespace wq;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kStart = 1300000000.0;
constexpr int kFps = 25;
constexpr int kSeconds = 60;
constexpr int kAlarms = 1000;
constexpr size_t kKeyBytes = 60 * 1024;
constexpr size_t kDeltaBytes = 12 * 1024;

int EnvInt(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

std::filesystem::path MakeFolder()
{
    const char* parent = std::getenv("WQ_BENCH_DIR");
    std::string pattern = ((parent && *parent) ? std::filesystem::path(parent) : std::filesystem::temp_directory_path()) /
                          "ava-export-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

std::shared_ptr<VideoData> Picture(int i, const std::shared_ptr<UMC::VideoData>& key,
                                   const std::shared_ptr<UMC::VideoData>& delta)
{
    VideoData::Pictures frames;
    const bool isKey = i % kFps == 0;
    frames[0] = isKey ? key : delta;
    return std::make_shared<VideoData>(isKey ? kPacketVideoI : kPacketVideoP, kStart + double(i) / kFps,
                                       Channel::retval{1, 0}, frames);
}

std::vector<AmfRecPtr> AlarmsInRange(int count)
{
    std::vector<AmfRecPtr> alarms;
    for (int i = 0; i < count; ++i) {
        auto alarm = boost::make_shared<amf_rec_t>();
        alarm->id = i + 1;
        alarm->name = "Motion";
        alarm->type = {kPacketCamMotionBegin};
        alarm->begin_time = TimeValue(static_cast<int32_t>(kStart) + i * kSeconds / count, 0);
        alarm->end_time = alarm->begin_time + TimeValue(1, 0);
        alarm->description = "Motion on Camera 1";
        alarm->indexes[1] = "1:0";
        alarms.push_back(alarm);
    }
    return alarms;
}

/** One export of the clip into a new file; its seconds. */
double Export(const std::filesystem::path& folder, const std::vector<std::shared_ptr<VideoData>>& pictures,
              const std::vector<AmfRecPtr>& alarms)
{
    const std::string ava = (folder / "clip.ava").string();
    const std::string pmf = (folder / "clip.pmf").string();
    std::filesystem::remove(ava);
    std::filesystem::remove(pmf);
    ::sync(); // no dirty pages of the round before to write back
    const double end = kStart + kSeconds;
    const auto start = Clock::now();
    {
        AVAExporter writer(ava, pmf, Channel::retval{1, 0}, "Camera 1", kStart, end, 1);
        writer.doExport(std::make_shared<HeaderData>(kCodecH264, 2, kFps, 1280, 720));
        for (const auto& picture : pictures)
            writer.doExport(picture);
        writer.doExport(std::make_shared<EndOfStreamData>());
        auto clip = boost::make_shared<cmf_rec_t>();
        clip->clip_id = 1;
        clip->channel_id = Channel::retval{1, 0};
        clip->start_time = TimeValue(static_cast<int32_t>(kStart), 0);
        clip->end_time = TimeValue(static_cast<int32_t>(end), 0);
        clip->type = 'S';
        const AmfRecQueue alarmQueue(alarms.begin(), alarms.end());
        if (!writer.isFinished() || !writer.writeClipInfoData(alarmQueue, {}, {clip}, kStart, end)) {
            std::fprintf(stderr, "ava_export_bench: the export failed\n");
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main()
{
    log4cpp::Category::getRoot().setPriority(log4cpp::Priority::ERROR);
    const int rounds = EnvInt("WQ_BENCH_ROUNDS", 5);
    auto key = std::make_shared<UMC::VideoData>();
    auto delta = std::make_shared<UMC::VideoData>();
    key->CopyFrom(std::vector<uint8_t>(kKeyBytes, 0x5A).data(), kKeyBytes);
    delta->CopyFrom(std::vector<uint8_t>(kDeltaBytes, 0xA5).data(), kDeltaBytes);
    std::vector<std::shared_ptr<VideoData>> pictures;
    for (int i = 0; i < kSeconds * kFps; ++i)
        pictures.push_back(Picture(i, key, delta));
    const std::vector<AmfRecPtr> alarms = AlarmsInRange(kAlarms);

    const std::filesystem::path folder = MakeFolder();
    double plain = 1e9, withAlarms = 1e9;
    for (int round = 0; round < rounds; ++round) {
        plain = std::min(plain, Export(folder, pictures, {}));
        withAlarms = std::min(withAlarms, Export(folder, pictures, alarms));
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);

    std::printf("recording-file export of %d s at %d/s (%zu pictures) into %s, best of %d\n", kSeconds, kFps,
                pictures.size(), folder.parent_path().c_str(), rounds);
    std::printf("  %-34s %8.3f s\n", "plain write (no alarm in range)", plain);
    std::printf("  %-34s %8.3f s  %.2fx the plain write, %.3f ms an alarm\n", "with 1000 alarms in range", withAlarms,
                withAlarms / plain, 1000.0 * (withAlarms - plain) / kAlarms);
    return 0;
}
