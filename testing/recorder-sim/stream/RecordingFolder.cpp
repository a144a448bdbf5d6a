/*
 * Finds recording pairs in a folder, or generates them there. FindRecordings recognises a
 * recording by its .ava name and then demands the .pmf beside it; GenerateRecordings makes files
 * that satisfy this, writing under temporary names and renaming the index before the recording.
 * The two share nothing but these naming rules.
 */
#include "testing/recorder-sim/stream/RecordingFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "testing/recorder-sim/stream/TestRecording.h"

namespace wq::sim {

namespace {

/** The channel number of "ch<N>.ava"; 0 for any other name. */
uint32_t ChannelOfName(const std::string& name)
{
    // The shortest name that fits, "ch1.ava", has seven characters.
    if (name.size() < 7 || name.compare(0, 2, "ch") != 0 || name.compare(name.size() - 4, 4, ".ava") != 0)
        return 0;
    // Two characters go in front and four behind: "ch12.ava" has eight, which leaves the two of
    // "12".
    const std::string digits = name.substr(2, name.size() - 6);
    // Requiring digits throughout shuts out the signs and spaces strtoul would accept, and six
    // digits at most keep its result from overflowing.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return 0;
    const unsigned long n = std::strtoul(digits.c_str(), nullptr, 10);
    return n >= 1 && n <= 100000 ? static_cast<uint32_t>(n) : 0;
}

} // namespace

bool FindRecordings(const std::string& folder, std::vector<StreamRecording>& recordings, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        error = "cannot read the folder " + folder + ": " + ec.message();
        return false;
    }
    // Collected apart, so that a failure below leaves the caller's list as it was.
    std::vector<StreamRecording> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            error = "cannot read the folder " + folder + ": " + ec.message();
            return false;
        }
        const fs::path path = it->path();
        const uint32_t channel = ChannelOfName(path.filename().string());
        if (channel == 0)
            continue;
        fs::path index = path;
        index.replace_extension(".pmf");
        // A missing index fails the whole search instead of passing over that one channel.
        if (!fs::is_regular_file(index, ec)) {
            error = "the recording " + path.string() + " has no index file " + index.string();
            return false;
        }
        StreamRecording recording;
        recording.channel = {channel, 0};
        recording.avaPath = path.string();
        recording.pmfPath = index.string();
        found.push_back(recording);
    }
    std::sort(found.begin(), found.end(),
              [](const StreamRecording& a, const StreamRecording& b) { return a.channel.number < b.channel.number; });
    // The finds are appended; entries already in the list keep their places and are not sorted in.
    recordings.insert(recordings.end(), found.begin(), found.end());
    return true;
}

void GenerateRecordings(const std::string& folder, uint32_t channels, int seconds, const TimeValue& end,
                        const std::function<bool(const StreamRecording&)>& written)
{
    namespace fs = std::filesystem;
    // One loop of ten seconds serves every channel: encoding every channel's pictures anew made
    // the start of sixteen cameras' recordings six times as long.
    TestRecordingSpec loop;
    const auto pictures = EncodeTestLoop(loop, std::min(seconds, 10));
    for (uint32_t n = 1; n <= channels; ++n) {
        TestRecordingSpec spec;
        spec.pictures = pictures;
        const std::string base = (fs::path(folder) / ("ch" + std::to_string(n))).string();
        // Being written it is "ch<N>.ava.part": who lists the folder sees only whole recordings.
        spec.avaPath = base + ".ava.part";
        spec.pmfPath = base + ".pmf.part";
        spec.channel = {n, 0};
        spec.seconds = seconds;
        // With `end` at 1000 s and 60 seconds the recording starts at 940 s; the microseconds of
        // `end` are dropped.
        spec.start = TimeValue(end.seconds - seconds, 0);
        WriteTestRecording(spec);
        const StreamRecording recording{spec.channel, base + ".ava", base + ".pmf"};
        std::error_code ec;
        // The index goes first because FindRecordings goes by the .ava name: once that name
        // appears, its index is already in place.
        fs::rename(spec.pmfPath, recording.pmfPath, ec);
        if (!ec)
            fs::rename(spec.avaPath, recording.avaPath, ec);
        if (ec)
            throw std::runtime_error("cannot name the recording " + recording.avaPath + ": " + ec.message());
        // Stopping here keeps the recordings already written, this one included.
        if (!written(recording))
            return;
    }
}

} // namespace wq::sim
