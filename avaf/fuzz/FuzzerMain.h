#pragma once

// The libFuzzer entry points of one fuzz program: the XML library is initialised once, and when
// the environment names a seed folder ("WQ_FUZZ_SEEDS") the program's seed inputs are written
// there before the corpus is read, so `make fuzz` starts from valid inputs.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <xercesc/util/PlatformUtils.hpp>

namespace wq::fuzz {

inline void WriteSeeds(const std::vector<std::string>& seeds)
{
    const char* dir = std::getenv("WQ_FUZZ_SEEDS");
    if (!dir || !*dir)
        return;
    std::filesystem::create_directories(dir);
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream out(std::filesystem::path(dir) / ("seed-" + std::to_string(i)), std::ios::binary);
        out.write(seeds[i].data(), static_cast<std::streamsize>(seeds[i].size()));
    }
}

} // namespace wq::fuzz

/** Defines the two entry points over `entry(data, size)` with the seeds `seeds()` gives. */
#define WQ_FUZZ_PROGRAM(entry, seeds)                                                              \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                                             \
    {                                                                                              \
        xercesc::XMLPlatformUtils::Initialize();                                                   \
        wq::fuzz::WriteSeeds(seeds());                                                             \
        return 0;                                                                                  \
    }                                                                                              \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)                        \
    {                                                                                              \
        entry(data, size);                                                                         \
        return 0;                                                                                  \
    }
