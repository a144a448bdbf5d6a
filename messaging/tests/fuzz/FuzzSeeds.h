#pragma once

// Seeds of a fuzz program: when the environment names a seed folder ("WQ_FUZZ_SEEDS", set by
// `make fuzz`), the program writes its valid inputs there before the corpus is read, so that
// fuzzing starts from messages the parser accepts.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wq::fuzz {

inline void WriteSeedFiles(const std::vector<std::string>& seeds)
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

} // namespace wq::fuzz
