// recorder-fixture: writes a recording of generated test pictures, for manual runs of the
// simulator.
//
//   recorder-fixture OUT.ava OUT.pmf [--channel N] [--start SECONDS] [--seconds N] [--codec H|M|J]

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "testing/recorder-sim/stream/TestRecording.h"

// Exits with 2 when the arguments are refused, 1 when writing the recording throws, and 0 once it
// is written.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: recorder-fixture OUT.ava OUT.pmf [--channel N] [--start SECONDS] "
                             "[--seconds N] [--codec H|M|J]\n");
        return 2;
    }
    wq::sim::TestRecordingSpec spec;
    spec.avaPath = argv[1];
    spec.pmfPath = argv[2];
    spec.durability = wq::IndexDurability::Synced; // the user keeps what it writes
    // Options come as name and value pairs, so the index moves by two, and i + 1 < argc keeps
    // argv[i + 1] inside the arguments.
    for (int i = 3; i + 1 < argc; i += 2) {
        // Held as a std::string so that == compares the text; two char pointers would compare
        // addresses.
        const std::string arg = argv[i];
        const char* v = argv[i + 1];
        if (arg == "--channel")
            spec.channel = {static_cast<uint32_t>(std::strtoul(v, nullptr, 10)), 0};
        else if (arg == "--start")
            spec.start = wq::TimeValue(static_cast<int32_t>(std::strtol(v, nullptr, 10)));
        else if (arg == "--seconds")
            spec.seconds = static_cast<int>(std::strtol(v, nullptr, 10));
        else if (arg == "--codec")
            spec.codec = v[0];
        else {
            std::fprintf(stderr, "recorder-fixture: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    // strtol and strtoul give 0 for text that is not a number, so --seconds abc or --channel abc
    // ends here just as a plain 0 does.
    if (spec.seconds < 1 || spec.seconds > 3600 || spec.channel.number < 1) {
        std::fprintf(stderr, "recorder-fixture: --seconds takes 1 to 3600 and --channel 1 or more\n");
        return 2;
    }
    try {
        const auto content = wq::sim::WriteTestRecording(spec);
        std::printf("wrote %zu pictures to %s\n", content.videoTimes.size(), spec.avaPath.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "recorder-fixture: %s\n", e.what());
        return 1;
    }
    return 0;
}
