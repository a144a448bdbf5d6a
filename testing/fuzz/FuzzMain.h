#pragma once

// The libFuzzer entry points of one fuzz program. When the environment names a seed folder
// ("WQ_FUZZ_SEEDS", set by `make fuzz`) the program writes its seed inputs there before the
// corpus is read, so that fuzzing starts from inputs the readers accept.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wq::fuzz {

inline void WriteSeeds(const std::vector<std::string>& seeds)
{
    const char* dir = std::getenv("WQ_FUZZ_SEEDS");
    if (dir == nullptr || *dir == '\0')
        return;
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(std::filesystem::path(dir) / ("seed-" + std::to_string(i)), std::ios::binary);
        out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    }
}

inline void NoSetUp() {}

} // namespace wq::fuzz

/** Defines the two entry points: `setUp()` runs once first (libraries the readers need), then
 *  the seeds `seeds()` are written; each input goes to `entry(data, size)`. */
#define WQ_FUZZ_PROGRAM_WITH_SETUP(setUp, entry, seeds)                                            \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        setUp();                                                                                   \
        wq::fuzz::WriteSeeds(seeds());                                                             \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        entry(data, size);                                                                         \
        return 0;                                                                                  \
    }

#define WQ_FUZZ_PROGRAM_PLAIN(entry, seeds) WQ_FUZZ_PROGRAM_WITH_SETUP(wq::fuzz::NoSetUp, entry, seeds)
